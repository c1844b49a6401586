// The text selection of a view: a caret and an anchor in its active flow, and the system caret that follows them.
#pragma once

#include "document/doc_view.h"

/// Completes an end from its position, and gives its x. Gives 0, and leaves the end alone, when the font fails.
int WpvLocatePosition(TextFlow& flow, DocView& view, SelectionEnd& end);

/// Moves a position that lies in the text shown for a field to the field's code.
void WpvFieldTextToCode(TextPos& position);

bool WpvStartsVisualLine(const TextPos& position);

/// Puts an end at an offset, for the layout to place. An offset inside a code, or beyond the text, moves back.
void WpvPutEnd(SelectionEnd& end, Paragraph& paragraph, int offset);

/// The same for the caret, which becomes the whole selection.
void WpvPutCaret(DocView& view, Paragraph& paragraph, int offset);

/// Whether the layout has placed both ends of the selection.
bool WpvSelectionPlaced(const DocView& view);

/// Lays out as much as is needed for the ends of the selection to be placed.
bool WpvEnsureSelectionPlaced(DocView& view);

/// Turns a range that has become empty back into a caret.
void WpvEndEmptyRange(DocView& view);

/// Drops a format chosen for typing at the old place, and has the format strip and the ruler brought up to date.
void WpvSelectionChanged(DocView& view);

/// Makes `flow` the active flow and selects in it. With `setMode`, equal positions give a caret, others a range.
bool WpvSetSelection(TextFlow& flow, DocView& view, const TextPos& caret, const TextPos& anchor, bool setMode);

/// Turns a range into a caret at one of its ends. False when no range was selected.
bool WpvCollapseSelection(DocView& view, bool toEnd, bool repaint);

/// The selection in text order; without a range, both are the caret. Gives the start's `PlaceState` as a number,
/// negated when the start is the anchor, so that 0 means "not laid out yet".
int WpvOrderSelection(const DocView& view, TextPos& start, TextPos& end);

/// The reverse: stores an ordered range back after text has moved, keeping the direction of the selection.
void WpvStoreSelectionRange(DocView& view, const TextPos& start, const TextPos& end);

/// Whether `a` comes before `b` in their flow.
bool WpvPrecedes(const TextPos& a, const TextPos& b);

/// Whether two positions stand at the same offset of the same paragraph, as the ends of an empty range do.
bool WpvSamePlace(const TextPos& a, const TextPos& b);

void WpvShowCaret(DocView& view);
void WpvHideCaret(DocView& view);

/// Where the caret is in the window, in pixels (an ordinary RECT). False when nothing of it shows.
bool WpvCaretRect(DocView& view, RECT& rect);

/// Raised by whatever moves the caret. Whoever finishes the operation scrolls the caret into view and clears it.
bool& WpvScrollToCaretPending();

void WpvScrollCaretIntoView(DocView& view, bool updateNow);

/// Does that if it is pending, and clears the flag.
void WpvHonourPendingScroll(DocView& view);

/// Moves the text inside a frame that scrolls, so that `end` shows.
void WpvScrollFrameToCaret(DocView& view, PageObject& frame, const SelectionEnd& end);

/// Moves the frame's text to a new origin: a point of the page or, when `relative`, one measured from the frame.
void WpvScrollFrameText(DocView& view, PageObject& frame, POINT origin, bool relative);
