// A partial character format in the fields of the character dialog, and the sample that shows it.
#pragma once

#include "dialogs/fields/editing.h"
#include "document/document.h"

struct DrawContext;

/// Shows a format, and the settings of the style that it names. The lists of styles are the caller's business.
void FmtCharFormatToFields(DialogFields fields, Document& doc, const CharFormat& format);
/// All but the face, which only a name stands for until it is interned.
void FmtFieldsToCharFormat(DialogFields fields, const Document& doc, CharFormat& format);

/// Follows a click on Normal, Raised or Lowered.
void FmtPositionChosen(DialogFields fields);

void FmtDrawSample(DrawContext& dc, const RECT& rect, std::string_view text, DialogFields fields, const Document& doc);

/// The `..._FONTTYPE` bits of a face; 0 when it is not there.
int DlgGetFontType(DrawContext& context, const char* face);
/// Tells in a control how the face will look on screen and paper.
void FmtShowFontNote(HWND dialog, int id, const char* face);
