// The fonts of the program's controls, strips and dialogs, as the system's settings describe them.
#pragma once

#include "graphics/fonts/font.h"

enum class UiFontKind { SmallCaption = 1, Menu = 2, StatusBar = 3, Message = 4, Dialog = 5 };

/// The size is in screen pixels. False for an unknown kind.
bool FontUiDescription(UiFontKind kind, FontDesc& desc);
FontDesc FontDescFromLogFont(const LOGFONTA& logFont);

/// Any stock font but the system font. Refreshing one that was never asked for gives null.
FontRecord* FontGetUiFont(StockFont which, StockRequest request);
void FontFreeUiFonts();
