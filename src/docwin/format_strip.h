// Keeps the format strip and the horizontal ruler in step with the selection. Editing code only asks for it with
// the two `Defer` functions; the idle job does the work, and touches only the controls whose values have changed.
#pragma once

#include "document/doc_view.h"

struct FontDesc;
struct FontMetrics;
struct GadgetDrawItem;

bool FmtCharBarDeferSync(DocView& view);
void FmtFormatBarDeferSync(DocView& view);

/// Makes the next showing of either bar send every value, changed or not.
void FmtBarsForceRefresh();

/// Takes the view's caret format from the selection and, for the active view, shows it.
void FmtCharBarSync(Document& document, DocView& view);

/// The view's caret format, brought up to date first when the idle job has not got to it yet.
const CharFormat& FmtCurrentCharFormat(DocView& view);

void FmtCharBarShow(Document& document, const CharFormat& format);
void FmtFontBarShow(Document& document, int face);
int FmtSizeBarShow(int size);
void FmtColourBarShow(Document& document, int colour);

/// The colour list leaves out deleted colours. A row that is no colour, or a colour that has no row, gives -1.
int FmtColourOfRow(const Document& document, int row);
int FmtRowOfColour(const Document& document, int colour);

void FmtRulerBarSync(Document& document, DocView& view);
void FmtRulerTextExtent(const DocView& view, int& origin, int& width);
void FmtRulerSyncLineMark(DocView& view);

/// A list of point sizes being filled: a dialog's, or without a dialog the format strip's.
struct SizeList {
    HWND dialog = nullptr;
    int item = 0;
    bool hasStandardSizes = false;
};

/// Adds the sizes that a font offers; for enumerating a face, with a `SizeList` as the parameter.
bool FmtSizeEnumProc(const FontDesc& font, const FontMetrics& metrics, int fontType, void* list);
void FmtSizeListAdd(const SizeList& list, int size);
void FmtSizeListAddStandard(SizeList& list);

/// Fills the font and style lists, and shows the caret's formats.
void WpvFillFormatStrip(Document& document, DocView& view);
void WpvFillStyleCombo(Document& document);

/// Draws an entry of a font list: the format strip's when a document is given, otherwise a dialog's.
void WpvSetFontCombo(HWND window, const GadgetDrawItem& item, const Document* document);
void WpvDrawColourCombo(HWND strip, const GadgetDrawItem& item, const Document& document);
