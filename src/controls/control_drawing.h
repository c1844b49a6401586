// Drawing that several controls share. In a caption a single '&' marks the next character as the mnemonic, and "&&"
// stands for one '&'.
#pragma once

#include <string_view>

#include "platform/base/win32.h"

struct DrawContext;
struct Pen;

/// The size of a caption as it is drawn, in the context's current font.
SIZE CtlTextExtent(DrawContext& context, std::string_view text);

/// Draws a caption in the current font and colours, clipped to `clip` when that is given. `pen` draws the underline.
void CtlDrawMnemonicText(DrawContext& context, int x, int y, const RECT* clip, std::string_view text, Pen* pen);

/// The two-pixel sunken border of edits, lists and combo boxes. It includes the column `right` and the row `bottom`.
void DlgDrawSunkenFrame(DrawContext& context, int left, int top, int right, int bottom);
