// Where the lines and the words of an edit's text begin and end.
#include <cstdlib>
#include <vector>

#include "controls/edit/edit_gadget.h"

namespace {

/// In a box narrower than this the lines stay as they are.
constexpr int kMinWrapWidth = 16;
constexpr size_t kLineTableSlack = 16 * sizeof(int);

bool IsLineBreak(char character) {
    return character == '\r' || character == '\n';
}

bool IsSeparator(char character) {
    return character == ' ' || IsLineBreak(character);
}

bool IsBreakPair(std::string_view text, int pos) {
    // A negative position is allowed, so EdtStep can ask about pos - 2 near the start. A position
    // beyond the end is not.
    return pos >= 0 && text.substr(pos).starts_with("\r\n");
}

/// Where the next line begins when the character at `overflow` does not fit: at its word, if that is not the first.
int WrapPoint(std::string_view text, int lineStart, int overflow) {
    // In "ab cde" with the overflow at 5 the next line begins at 3, after the blank. "abcdef" has
    // no blank and is cut at the overflow itself.
    for (int pos = overflow; pos > lineStart; --pos) {
        if (text[pos - 1] == ' ')
            return pos;
    }
    return overflow;
}

std::vector<int> FindLineStarts(const EditGadget& edit, int available) {
    const std::string_view text = edit.Text();
    std::vector<int> starts;
    // An empty text has an empty table, so lineCount can be 0 and users of it must allow for that.
    if (!text.empty())
        starts.push_back(0);

    int width = 0;
    for (int pos = 0; pos < edit.length; ++pos) {
        const char character = text[pos];
        // The '\r' of a pair is passed over and its '\n' ends the line, so "a\r\nb" starts lines
        // at 0 and 3, not at 2 as well.
        if (IsBreakPair(text, pos))
            continue;
        width += edit.widths.Of(character);
        if (IsLineBreak(character)) {
            starts.push_back(pos + 1);
            width = 0;
        } else if (width > available && character != ' ' && pos > starts.back() && !edit.ScrollsSideways()) {
            // A blank may hang over the edge without wrapping. Each line keeps at least one
            // character, so the starts keep rising however narrow the box is.
            starts.push_back(WrapPoint(text, starts.back(), pos));
            // The word carried over already belongs to the new line, so its width is measured
            // again up to and including pos.
            width = edit.widths.Of(edit.Text(starts.back(), pos + 1));
        }
    }
    return starts;
}

int NextLineStart(const EditGadget& edit, int line) {
    return line + 1 < edit.lineCount ? EdtLineStart(edit, line + 1) : edit.length;
}

/// Leaves room for the caret after the widest line.
void MeasureWidestLine(EditGadget& edit) {
    if (edit.MultiLine())
        edit.widestLine = 0;
    for (int line = 0; line < std::max(edit.lineCount, 1); ++line) {
        const int width = edit.widths.Of(edit.Text(EdtLineStart(edit, line), NextLineStart(edit, line)));
        edit.widestLine = std::max(edit.widestLine, width + edit.averageWidth);
    }
}

void StoreLineStarts(EditGadget& edit, const std::vector<int>& starts) {
    // An unchanged table causes no repaint. Without memory the old table stays in use along with
    // its old count.
    if (std::ranges::equal(starts, std::span(edit.lineStarts, edit.lineCount)) ||
        !MemHeapEnsureArray(*edit.host->heap, edit.lineStarts, starts.size(), kLineTableSlack))
        return;
    std::ranges::copy(starts, edit.lineStarts);
    edit.lineCount = static_cast<int>(starts.size());
    EdtInvalidateText(edit);
}

}  // namespace

int EdtLineOfPos(const EditGadget& edit, int pos) {
    const int* next = std::upper_bound(edit.lineStarts, edit.lineStarts + edit.lineCount, pos);
    return std::max(0, static_cast<int>(next - edit.lineStarts) - 1);
}

int EdtCaretLine(const EditGadget& edit, int pos) {
    const bool onLineAbove = edit.shownAtLineEnd && pos > 0 && !IsLineBreak(edit.text[pos - 1]);
    return EdtLineOfPos(edit, onLineAbove ? pos - 1 : pos);
}

int EdtLineStart(const EditGadget& edit, int line) {
    // A table that could not be rebuilt may describe a longer text.
    return line > 0 && line < edit.lineCount ? std::min(edit.lineStarts[line], edit.length) : 0;
}

int EdtLineLength(const EditGadget& edit, int line) {
    const int start = EdtLineStart(edit, line);
    int end = NextLineStart(edit, line);
    // The break is not part of the length, so "ab\r\n" has length 2, but a blank before a wrap is
    // counted.
    while (end > start && edit.text[end - 1] < ' ')
        --end;
    return end - start;
}

int EdtSnapToWrap(EditGadget& edit, int pos) {
    // For a wrap at 5 this gives 5 when the line's end is wanted, and the caret is then shown on
    // the upper line. Otherwise it gives 4, since 5 would appear on the line below.
    if (pos > 0 && !IsLineBreak(edit.text[pos - 1]) && EdtLineStart(edit, EdtLineOfPos(edit, pos)) == pos)
        return edit.wantsLineEnd ? pos : pos - 1;
    edit.wantsLineEnd = false;
    return pos;
}

void EdtRebuildLines(EditGadget& edit) {
    const int available = edit.TextWidth() - kEditMargin;
    // A single line gets no table here, and a box that is too narrow keeps the one it has.
    if (edit.MultiLine() && available >= kMinWrapWidth)
        StoreLineStarts(edit, FindLineStarts(edit, available));
    if (edit.horizontalBar.gadget)
        MeasureWidestLine(edit);
}

void EdtBreakLines(EditGadget& edit) {
    // The bars are brought up to date after the lines. InsertOneByOne calls the rebuilding alone,
    // to leave the bars until all is inserted.
    EdtRebuildLines(edit);
    EdtUpdateBars(edit);
    EdtSyncBarPositions(edit);
}

int EdtStep(const EditGadget& edit, int pos, Direction direction) {
    // At an end of the text the result equals pos, which EdtDeleteChar takes as nothing to delete.
    if (direction == Direction::Forward)
        return std::min(edit.length, pos + (IsBreakPair(edit.Text(), pos) ? 2 : 1));
    return std::max(0, pos - (IsBreakPair(edit.Text(), pos - 2) ? 2 : 1));
}

int EdtWordSpan(std::string_view text, int pos, Direction direction, bool passBlanks) {
    int end = pos;
    const auto pass = [&](bool separators) {
        if (direction == Direction::Forward) {
            while (end < std::ssize(text) && IsSeparator(text[end]) == separators)
                ++end;
        } else {
            while (end > 0 && IsSeparator(text[end - 1]) == separators)
                --end;
        }
    };
    // Backward the blanks come before the word, forward after it, so both ways stop at the start
    // of a word. In "one two" the span forward from 0 is 3, or 4 with blanks; backward from 4 it
    // is 0, or 4 with blanks.
    if (passBlanks && direction == Direction::Backward)
        pass(true);
    pass(false);
    if (passBlanks && direction == Direction::Forward)
        pass(true);
    // This is a distance without a sign; callers add or subtract it themselves.
    return std::abs(end - pos);
}
