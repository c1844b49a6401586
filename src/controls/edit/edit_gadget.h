// The record of an edit, and the operations that its source files share.
//
// A position is an index into the text, from 0 to its length. Offsets are pixels from the corner of the text rectangle.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "controls/edit.h"
#include "controls/hosted_gadget.h"
#include "controls/painting.h"

/// Between the text rectangle's left and top edges and the text.
inline constexpr int kEditMargin = 2;

/// The text is one heap block, with a terminator and a spare byte.
inline constexpr int kEditMaxLength = kMemHeapMaxBlock - 2;

inline constexpr size_t kEditColours = static_cast<size_t>(EditColour::HighlightText) + 1;

/// Only a run of typing is undone as one step.
enum class EditAction { Delete, Typing, Replace, Cut, Copy, Paste };

/// Where the view and the selection are. An undo brings all of it back.
struct EditPlace {
    int horizontalOffset = 0;  ///< The first character shown on a single line; pixels on several.
    int topLine = 0;
    int caret = 0;            ///< The fixed end of a selection.
    int selectionLength = 0;  ///< Negative when the free end lies before the caret.
    int limit = 0;
};

struct EditUndoSnapshot {
    EditPlace place;
    char* text = nullptr;  ///< Null when there is nothing to undo.
    bool openForTyping = false;
};

struct EditBar {
    static constexpr int kNotSent = -1;

    Gadget* gadget = nullptr;
    bool shown = false;
    int sentRange = 0;
    int sentPosition = 0;
};

struct EditGadget : HostedGadget, EditPlace {
    char* text = nullptr;
    int length = 0;
    bool modified = false;
    EditUndoSnapshot undo;
    EditKeyFilter keyFilter = nullptr;

    int* lineStarts = nullptr;
    int lineCount = 0;  ///< 0 for a single-line edit and for an empty text.
    int widestLine = 0;

    FontRecord* font = nullptr;
    CharWidths widths;
    int averageWidth = 0;
    int lineHeight = 1;
    std::array<std::optional<COLORREF>, kEditColours> colours;  ///< By EditColour; the system's where there is none.

    RECT textRect{};  ///< Inside the border and the scroll bars that show.
    int textWidthTrim = 0;
    int barWidth = 0;
    EditBar horizontalBar;
    EditBar verticalBar;
    bool scrolledByUser = false;  ///< The view stays away from the caret until the next key.

    bool focused = false;
    bool wantsCaret = false;
    bool caretVisible = false;
    POINT caretOffset{kEditMargin, kEditMargin};

    /// Where a line wraps, one position is both the end of the line above and the start of the next. End asks for the
    /// former, and the caret shows there until it is placed again.
    bool wantsLineEnd = false;
    bool shownAtLineEnd = false;

    bool selectingByMouse = false;
    bool focusingClick = false;
    std::optional<int> restingAnchor;  ///< Where a focusing click went down, until the pointer leaves that place.
    POINT lastPointer{};
    bool autoScrolling = false;

    bool MultiLine() const { return HasStyle(edit_style::MultiLine); }
    bool Writable() const { return !HasStyle(edit_style::ReadOnly); }
    bool ScrollsSideways() const { return HasStyle(edit_style::AutoHScroll); }
    bool ScrollsVertically() const { return HasStyle(edit_style::AutoVScroll | edit_style::VScrollBar); }

    std::string_view Text() const { return {text, static_cast<size_t>(length)}; }
    std::string_view Text(int from, int to) const { return Text().substr(from, std::max(0, to - from)); }
    int FreeEnd() const { return caret + selectionLength; }
    int SelectionStart() const { return std::min(caret, FreeEnd()); }
    int SelectionEnd() const { return std::max(caret, FreeEnd()); }

    int TextWidth() const { return Width(textRect) - textWidthTrim; }
    int TextHeight() const { return Height(textRect); }
    int VisibleLines() const { return std::max(1, TextHeight() / lineHeight); }
};

enum class Direction { Backward = -1, Forward = 1 };

// lines.cpp

int EdtLineOfPos(const EditGadget& edit, int pos);

/// The line on which the caret shows when it is at `pos`.
int EdtCaretLine(const EditGadget& edit, int pos);
int EdtLineStart(const EditGadget& edit, int line);

/// Without the line break.
int EdtLineLength(const EditGadget& edit, int line);

/// Keeps a position at a wrap on the line above: before its last character, unless the line's end is wanted.
int EdtSnapToWrap(EditGadget& edit, int pos);

/// Rebuilds the table of lines. EdtBreakLines also brings the scroll bars up to date.
void EdtRebuildLines(EditGadget& edit);
void EdtBreakLines(EditGadget& edit);

/// The position one character on; CR LF counts as one.
int EdtStep(const EditGadget& edit, int pos, Direction direction);

/// The distance to the edge of the word at `pos`, with the blanks after that word when `passBlanks`.
int EdtWordSpan(std::string_view text, int pos, Direction direction, bool passBlanks);

// editing.cpp

void EdtSetSelection(EditGadget& edit, int start, int end);
void EdtMoveFreeEnd(EditGadget& edit, int pos);
void EdtExtendSelection(EditGadget& edit, int delta);
void EdtCollapseSelection(EditGadget& edit);
void EdtMoveCaret(EditGadget& edit, int pos);

void EdtSetText(EditGadget& edit, std::string_view text);

/// False when the limit or the size of the box refuses the character. Breaking lines is left to the caller.
bool EdtInsertChar(EditGadget& edit, char character);

/// Deletes the selection or one character; false when there was nothing. Breaking lines is left to the caller.
bool EdtDeleteChar(EditGadget& edit, Direction direction);
void EdtDeleteSelection(EditGadget& edit);

/// Replaces the selection by as much of `text` as the edit takes.
void EdtInsertText(EditGadget& edit, std::string_view text);

void EdtSaveUndo(EditGadget& edit, EditAction action);
void EdtCloseUndo(EditGadget& edit);
void EdtFreeUndo(EditGadget& edit);
void EdtUndo(EditGadget& edit);

void EdtCopy(EditGadget& edit);
void EdtPaste(EditGadget& edit);

// view.cpp

/// Takes the advances from the font again, which a change of the system's settings remakes in place.
void EdtAcquireWidths(EditGadget& edit);

/// The offset at which a line begins, which is negative when the view has scrolled sideways.
int EdtLineLeft(const EditGadget& edit);

/// The position in a line that is nearest to the offset `x`.
int EdtPosAtX(EditGadget& edit, int x, int line);
int EdtPosX(const EditGadget& edit, int pos, int line);
/// The position nearest to a point given in pixels from the corner of the text rectangle.
int EdtPosFromOffset(EditGadget& edit, int dx, int dy);
int EdtPosFromPoint(EditGadget& edit, POINT point);

void EdtShowCaret(EditGadget& edit);
void EdtHideCaret(EditGadget& edit);

/// Scrolls so that a position shows, as after the keyboard has moved the free end of a selection.
void EdtScrollPosIntoView(EditGadget& edit, int pos);

/// Scrolls a position into view, and puts the caret there.
void EdtShowPos(EditGadget& edit, int pos);

/// Extends the selection to a point, scrolling one step when that lies outside.
void EdtDragTo(EditGadget& edit, POINT point);

void EdtInvalidateText(const EditGadget& edit, Erase erase = Erase::No);
void EdtInvalidateRange(const EditGadget& edit, int from, int to);
void EdtInvalidateSelection(const EditGadget& edit);

// edit_paint.cpp

void EdtPaint(EditGadget& edit, DrawContext& context);
void EdtRepaintText(EditGadget& edit);

// bars.cpp

/// False without memory.
bool EdtCreateBars(EditGadget& edit);

/// Places the text rectangle and the scroll bars in the edit's rectangle.
void EdtLayOut(EditGadget& edit);

/// Shows, hides and sizes the bars to suit the text.
void EdtUpdateBars(EditGadget& edit);
void EdtSyncBarPositions(EditGadget& edit);
void EdtVScroll(EditGadget& edit, int code, int position);

/// The scroll bar that shows at a point, or null.
Gadget* EdtBarHit(const EditGadget& edit, POINT point);

// edit_keys.cpp

void EdtTypeChar(EditGadget& edit, char character);
void EdtKey(EditGadget& edit, KeyCode code);

// edit_mouse.cpp

inline constexpr UINT kEditAutoScrollTimer = 28674;

void EdtMouse(EditGadget& edit, UINT message, WPARAM wParam, LPARAM lParam);
void EdtAutoScroll(EditGadget& edit);
