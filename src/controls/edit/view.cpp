// Which part of its text an edit shows: positions as pixels and back, the caret, and the scrolling that follows it.
#include "controls/edit/edit_gadget.h"

namespace {

/// The first character of a line that counts for offsets.
int FirstShown(const EditGadget& edit, int line) {
    // horizontalOffset has two units: characters on a single line, pixels in a multi-line edit.
    // Here it is an index; EdtLineLeft uses it as pixels.
    return edit.MultiLine() ? EdtLineStart(edit, line) : std::min(edit.horizontalOffset, edit.length);
}

int LineTop(const EditGadget& edit, int line) {
    // Measured from the top of textRect, and negative for lines that are scrolled out above.
    return kEditMargin + (line - edit.topLine) * edit.lineHeight;
}

void SetCaretVisible(EditGadget& edit, bool visible) {
    // The system counts these calls, so they must alternate.
    if (std::exchange(edit.caretVisible, visible) != visible)
        (visible ? ShowCaret : HideCaret)(edit.host->window);
}

void EdtPlaceCaret(EditGadget& edit) {
    // wantsCaret says that the edit should have a caret, caretVisible that it is shown at present.
    // They differ while the caret is scrolled out of the box.
    if (!edit.wantsCaret)
        return;
    auto [x, y] = edit.caretOffset;
    // Holds the caret at the right edge when its line ends just beyond it, instead of letting it
    // vanish.
    if (edit.ScrollsSideways())
        x = std::min<LONG>(x, edit.TextWidth());
    // In a multi-line edit a row that is cut off at the bottom shows no caret.
    const bool belowBox = edit.MultiLine() && y + edit.lineHeight > edit.TextHeight();
    const bool inside = x >= 0 && x <= edit.TextWidth() && y >= 0 && !belowBox;
    if (inside)
        SetCaretPos(edit.textRect.left + x - 1, edit.textRect.top + y);
    SetCaretVisible(edit, inside);
}

/// Scrolls a single line by whole characters, as little as will show `pos`.
void FollowOnSingleLine(EditGadget& edit, int pos) {
    if (!edit.ScrollsSideways())
        return;
    int first = pos;
    int room = edit.TextWidth() - kEditMargin;
    // Walks left from pos while the characters fit, but not past the present offset. With 50
    // pixels of room, characters of 8 and pos 10, six fit and the offset becomes 4. A pos to the
    // left of the offset becomes the offset itself.
    while (first > edit.horizontalOffset && (room -= edit.widths.Of(edit.text[first - 1])) >= 0)
        --first;
    edit.horizontalOffset = first;
}

/// Keeps the room of one character between `pos` and either side.
void FollowSideways(EditGadget& edit, int pos, int line) {
    // x already includes the present offset, so the difference to either bound can be applied to
    // it directly.
    const int x = EdtPosX(edit, pos, line);
    const int nearest = edit.averageWidth + kEditMargin;
    const int farthest = edit.TextWidth() - edit.averageWidth;
    if (x <= nearest)
        edit.horizontalOffset = std::max(0, edit.horizontalOffset - (nearest - x));
    else if (x >= farthest)
        edit.horizontalOffset += x - farthest;
}

void FollowVertically(EditGadget& edit, int line) {
    const int wholeLines = std::max(1, (edit.TextHeight() - kEditMargin) / edit.lineHeight);
    edit.topLine = std::clamp(edit.topLine, line - wholeLines + 1, line);
}

/// Makes a change to the view; when that scrolled, the bars follow and the text is repainted at once.
template <typename Change>
void Scroll(EditGadget& edit, Change change) {
    // These are copies, taken before the change so that it can be noticed.
    const std::pair before{edit.horizontalOffset, edit.topLine};
    change();
    if (before != std::pair{edit.horizontalOffset, edit.topLine}) {
        EdtSyncBarPositions(edit);
        EdtRepaintText(edit);
    }
}

void StepTowards(EditGadget& edit, POINT point) {
    // Each call moves the view by one step at most: a character or a pixel sideways, a line up or
    // down. Holding the pointer outside goes on because the timer repeats the drag.
    if (edit.ScrollsSideways()) {
        const int line = EdtLineOfPos(edit, edit.FreeEnd());
        // Scrolling to the right ends once the line's end and the room for a caret are inside the
        // box.
        const int lineRight = EdtPosX(edit, EdtLineStart(edit, line) + EdtLineLength(edit, line), line);
        if (point.x < edit.textRect.left && edit.horizontalOffset > 0)
            --edit.horizontalOffset;
        else if (point.x >= edit.textRect.right && lineRight + edit.averageWidth > edit.TextWidth())
            ++edit.horizontalOffset;
    }
    if (edit.ScrollsVertically()) {
        if (point.y < edit.textRect.top && edit.topLine > 0)
            --edit.topLine;
        else if (point.y >= edit.textRect.bottom && edit.topLine + edit.VisibleLines() < edit.lineCount)
            ++edit.topLine;
    }
}

/// Invalidates from `left` to `right` on the rows of the lines from `first` to `last`.
void EdtInvalidateSpan(const EditGadget& edit, int first, int last, int left, int right) {
    // One pixel more on either side, and the top of the line after the last one serves as the
    // bottom. What falls outside the text area is cut off below.
    const RECT offsets{left - 1, LineTop(edit, first), right + 1, LineTop(edit, last + 1)};
    RECT area = Moved(offsets, edit.textRect.left, edit.textRect.top);
    if (IntersectRect(&area, &area, &edit.textRect))
        edit.Invalidate(area, Erase::No);
}

}  // namespace

void EdtAcquireWidths(EditGadget& edit) {
    // Without a context the old widths stay in use.
    if (DrawContext* context = CtlHostDC(*edit.host))
        edit.widths = WidthsOf(*context, edit.font);
}

int EdtLineLeft(const EditGadget& edit) {
    return kEditMargin - (edit.MultiLine() && edit.ScrollsSideways() ? edit.horizontalOffset : 0);
}

int EdtPosX(const EditGadget& edit, int pos, int line) {
    // Counted from the left of textRect and dependent on the present scrolling, so it must be
    // asked again after the view has moved.
    return EdtLineLeft(edit) + edit.widths.Of(edit.Text(FirstShown(edit, line), pos));
}

int EdtPosAtX(EditGadget& edit, int x, int line) {
    const int end = EdtLineStart(edit, line) + EdtLineLength(edit, line);
    int left = EdtLineLeft(edit);
    for (int pos = FirstShown(edit, line); pos < end; ++pos) {
        const int width = edit.widths.Of(edit.text[pos]);
        // The middle of a character decides: for one from 10 to 18, an x of 13 gives the position
        // before it and 14 the one after.
        if (left + width / 2 > x)
            return pos;
        left += width;
    }
    // Right of the last character the end of the line may be a wrap, which needs the choice made
    // there.
    return EdtSnapToWrap(edit, end);
}

int EdtPosFromOffset(EditGadget& edit, int dx, int dy) {
    // Points outside are drawn to the nearest edge, so a drag above the box reaches the top line
    // shown and not a line further up.
    const int x = std::clamp(dx, 0, std::max(0, edit.TextWidth()));
    const int y = std::clamp(dy - kEditMargin, 0, std::max(0, edit.TextHeight()));
    const int line = std::max(0, std::min(edit.topLine + y / edit.lineHeight, edit.lineCount - 1));
    return EdtPosAtX(edit, x, line);
}

int EdtPosFromPoint(EditGadget& edit, POINT point) {
    return EdtPosFromOffset(edit, point.x - edit.textRect.left, point.y - edit.textRect.top);
}

void EdtShowCaret(EditGadget& edit) {
    if (!edit.focused || edit.wantsCaret || edit.selectionLength != 0)
        return;
    // Set first, because EdtPlaceCaret does nothing without it.
    edit.wantsCaret = true;
    EdtShowPos(edit, edit.caret);
}

void EdtHideCaret(EditGadget& edit) {
    edit.wantsCaret = false;
    SetCaretVisible(edit, false);
}

void EdtScrollPosIntoView(EditGadget& edit, int pos) {
    // Copied before the line is looked up, since EdtCaretLine reads the copy to choose between the
    // two sides of a wrap.
    edit.shownAtLineEnd = edit.wantsLineEnd;
    const int line = EdtCaretLine(edit, pos);
    // A single line follows pos in any case, a multi-line edit only while scrolledByUser is not
    // set.
    Scroll(edit, [&] {
        if (!edit.MultiLine()) {
            FollowOnSingleLine(edit, pos);
        } else if (!edit.scrolledByUser) {
            if (edit.ScrollsSideways())
                FollowSideways(edit, pos, line);
            if (edit.ScrollsVertically())
                FollowVertically(edit, line);
        }
    });
}

void EdtShowPos(EditGadget& edit, int pos) {
    EdtScrollPosIntoView(edit, pos);
    const int line = EdtCaretLine(edit, pos);
    // Both values depend on the offsets, so they are taken only after the scrolling.
    edit.caretOffset = {EdtPosX(edit, pos, line), LineTop(edit, line)};
    EdtPlaceCaret(edit);
}

void EdtDragTo(EditGadget& edit, POINT point) {
    EdtHideCaret(edit);
    Scroll(edit, [&] {
        // The view moves first, so that the point is read against what is now under it. Both
        // changes share one Scroll, and its repaint already shows the new selection.
        StepTowards(edit, point);
        EdtMoveFreeEnd(edit, EdtPosFromPoint(edit, point));
    });
    EdtShowCaret(edit);
}

void EdtInvalidateText(const EditGadget& edit, Erase erase) {
    edit.Invalidate(edit.textRect, erase);
}

void EdtInvalidateRange(const EditGadget& edit, int from, int to) {
    // Callers give the smaller position first, as EdtMoveFreeEnd does.
    if (from == to)
        return;
    const int first = EdtLineOfPos(edit, from);
    const int last = EdtLineOfPos(edit, to);
    const int fullWidth = Width(edit.textRect);
    EdtInvalidateSpan(edit, first, first, EdtPosX(edit, from, first),
                      first == last ? EdtPosX(edit, to, last) : fullWidth);
    if (last > first)
        EdtInvalidateSpan(edit, first + 1, last, 0, fullWidth);
}

void EdtInvalidateSelection(const EditGadget& edit) {
    EdtInvalidateRange(edit, edit.SelectionStart(), edit.SelectionEnd());
}
