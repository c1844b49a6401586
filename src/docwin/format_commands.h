// The commands that format the selected text, and those of the format strip's lists.
#pragma once

#include "document/doc_view.h"

/// The commands that need a text tool. False for one that is not among them.
bool WcmFormatText(Document& document, DocView& view, int command);

/// Turns word underlining on or off.
void WcmToggleWordUnderline(DocView& view);

/// The lists of the format strip, which act when a choice in them is confirmed.
bool WcmIsStripList(int command);

/// These apply what a list of the strip shows.
void WcmApplyStyleList(Document& document, DocView& view);
void WcmApplyFontList(DocView& view);
void WcmApplySizeBox(DocView& view);
void WcmApplyColourList(Document& document, DocView& view);

/// A command of the two ranges that name the document's styles by number.
void WcmApplyNumberedStyle(Document& document, DocView& view, int command);
