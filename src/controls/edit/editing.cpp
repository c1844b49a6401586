// What changes an edit's selection and text: inserting, deleting, undo and the clipboard.
#include <cstring>
#include <string>

#include "controls/edit/edit_gadget.h"
#include "foundation/clipboard.h"
#include "platform/base/bytes.h"

namespace {

constexpr size_t kTextSlack = 64;

/// The buffer never shrinks, which is why an undo always has room.
bool Reserve(EditGadget& edit, int length) {
    return length <= kEditMaxLength && MemHeapEnsureArray(*edit.host->heap, edit.text, length + 2, kTextSlack);
}

/// Without memory the characters are dropped.
void InsertAtCaret(EditGadget& edit, std::string_view added) {
    // Nothing is reported when this cuts the text; the count that follows is of what is left.
    added = added.substr(0, kEditMaxLength - edit.length);
    const auto count = static_cast<int>(added.size());
    if (!Reserve(edit, edit.length + count))
        return;
    // The one extra byte takes the terminator along. Adding two characters to "abcd" at 1 moves
    // four bytes, "bcd" and the terminator, from 1 to 3.
    std::memmove(edit.text + edit.caret + count, edit.text + edit.caret, edit.length - edit.caret + 1);
    added.copy(edit.text + edit.caret, count);
    edit.length += count;
    edit.caret += count;
}

// Needs 0 <= from <= to <= length. Removing 1 to 3 from "abcde" moves "de" and its terminator to 1
// and leaves a length of 3. The line table still describes the old text afterwards, so callers
// must have the lines broken anew.
void Remove(EditGadget& edit, int from, int to) {
    std::memmove(edit.text + from, edit.text + to, edit.length - to + 1);
    edit.length -= to - from;
    edit.caret = from;
    edit.selectionLength = 0;
    // On a single line the offset counts characters, so it must not stay beyond the place where
    // the text was cut.
    if (!edit.MultiLine())
        edit.horizontalOffset = std::min(edit.horizontalOffset, from);
    EdtInvalidateText(edit);
}

// Does not reserve room, which the caller must have ensured. Caret, selection and lines are also
// left to the caller.
void StoreText(EditGadget& edit, std::string_view text) {
    std::memmove(edit.text, text.data(), text.size());
    edit.length = static_cast<int>(text.size());
    edit.text[edit.length] = '\0';
}

/// Whether the edit takes no more than its box shows.
bool IsBoundedByBox(const EditGadget& edit) {
    return edit.MultiLine() ? !edit.HasStyle(edit_style::AutoVScroll) : !edit.ScrollsSideways();
}

bool FitsInBox(const EditGadget& edit, char character) {
    if (edit.MultiLine()) {
        // With a whole row to spare anything fits, a line break too. On the last row a break is
        // refused and the width decides, measured on the last line wherever the caret stands.
        if (edit.lineCount < (edit.TextHeight() - kEditMargin) / edit.lineHeight)
            return true;
        if (character < ' ')
            return false;
    }
    const std::string_view lastLine = edit.Text(EdtLineStart(edit, edit.lineCount - 1), edit.length);
    return edit.ScrollsSideways() ||
           kEditMargin + edit.widths.Of(lastLine) + edit.widths.Of(character) < edit.TextWidth();
}

/// The part of a foreign text that the edit can hold, with tabs as blanks and without other control characters.
std::string Insertable(const EditGadget& edit, std::string_view text) {
    std::string result;
    for (char character : text) {
        const bool lineBreak = character == '\r' || character == '\n';
        // A single line takes a foreign text up to its first break, so "ab\r\ncd" gives "ab".
        if (character == '\0' || (lineBreak && !edit.MultiLine()) || std::ssize(result) > kEditMaxLength)
            break;
        if (character == '\t')
            result += ' ';
        else if (character >= ' ' || lineBreak)
            result += character;
    }
    return result;
}

bool InsertAtOnce(EditGadget& edit, std::string_view text) {
    // A limit of 0 means none. With a limit of 10, a length of 7 and five new characters, three go
    // in and the result is false.
    const size_t room = edit.limit > 0 ? std::max(0, edit.limit - edit.length) : text.size();
    InsertAtCaret(edit, text.substr(0, room));
    return text.size() <= room;
}

/// Whether a character fits depends on how those before it have wrapped.
bool InsertOneByOne(EditGadget& edit, std::string_view text) {
    // Stops at the first character refused; those before it stay in the text.
    for (; !text.empty(); text.remove_prefix(1)) {
        if (!EdtInsertChar(edit, text.front()))
            return false;
        const bool mayAddLine = text.front() < ' ' || !edit.ScrollsSideways();
        // The lines are not rebuilt between the two halves of a pair. A lone '\r' would already
        // count as a break and could use up the last row, and then its '\n' would be refused.
        if (mayAddLine && !text.starts_with("\r\n"))
            EdtRebuildLines(edit);
    }
    return true;
}

}  // namespace

// The selection

void EdtSetSelection(EditGadget& edit, int start, int end) {
    // Hiding clears wantsCaret, without which EdtShowCaret would return early and leave the caret
    // at its old place.
    EdtHideCaret(edit);
    // A start outside the text only drops the selection and leaves the caret where it is. An end
    // that is negative or too large means the end of the text: 2 and -1 in nine characters select
    // seven.
    if (start < 0 || start > edit.length) {
        edit.selectionLength = 0;
    } else {
        edit.caret = start;
        edit.selectionLength = (end < 0 || end > edit.length ? edit.length : end) - start;
    }
    EdtShowCaret(edit);
    EdtInvalidateText(edit);
}

void EdtMoveFreeEnd(EditGadget& edit, int pos) {
    // Only the text between the old and the new free end changes its look. This must come before
    // the assignment, which moves FreeEnd.
    EdtInvalidateRange(edit, std::min(pos, edit.FreeEnd()), std::max(pos, edit.FreeEnd()));
    // The length is signed, with the caret as the fixed end: caret 8 and position 3 give -5.
    edit.selectionLength = pos - edit.caret;
}

void EdtExtendSelection(EditGadget& edit, int delta) {
    EdtHideCaret(edit);
    EdtMoveFreeEnd(edit, std::clamp(edit.FreeEnd() + delta, 0, edit.length));
    // Needed because EdtShowCaret does nothing while there is a selection, so it would not scroll.
    EdtScrollPosIntoView(edit, edit.FreeEnd());
    EdtShowCaret(edit);
}

// Leaves the caret hidden; the caller has to show it again.
void EdtCollapseSelection(EditGadget& edit) {
    EdtHideCaret(edit);
    EdtMoveFreeEnd(edit, edit.caret);
}

void EdtMoveCaret(EditGadget& edit, int pos) {
    EdtCollapseSelection(edit);
    edit.caret = pos;
    // Scrolls even without the focus, when EdtShowCaret does nothing.
    EdtShowPos(edit, pos);
    EdtShowCaret(edit);
}

// The text

void EdtSetText(EditGadget& edit, std::string_view text) {
    edit.wantsLineEnd = false;
    // The view returns to the start even when the text turns out to be the same or cannot be
    // taken; caret, selection and undo then stay as they were.
    if (edit.horizontalOffset != 0 || edit.topLine != 0) {
        edit.horizontalOffset = edit.topLine = 0;
        EdtSyncBarPositions(edit);
        EdtInvalidateText(edit);
    }
    if (text == edit.Text() || text.size() > kEditMaxLength || !Reserve(edit, static_cast<int>(text.size())))
        return;

    StoreText(edit, text);
    edit.caret = edit.selectionLength = 0;
    EdtFreeUndo(edit);
    EdtBreakLines(edit);
    EdtSetSelection(edit, 0, edit.focused ? edit.length : 0);
}

bool EdtInsertChar(EditGadget& edit, char character) {
    // The box is judged by the line table, so after a character that may add a line the table has
    // to be rebuilt before the next one is tried.
    if ((edit.limit > 0 && edit.length >= edit.limit) || (IsBoundedByBox(edit) && !FitsInBox(edit, character)))
        return false;
    InsertAtCaret(edit, {&character, 1});
    // Should other lines change too, breaking them anew will notice.
    const int line = EdtLineOfPos(edit, edit.caret - 1);
    EdtInvalidateRange(edit, EdtLineStart(edit, line), EdtLineStart(edit, line) + EdtLineLength(edit, line));
    return true;
}

bool EdtDeleteChar(EditGadget& edit, Direction direction) {
    if (edit.selectionLength != 0) {
        EdtDeleteSelection(edit);
        return true;
    }
    // A "\r\n" goes as one: from the end of "a\r\n" a step back leads from 3 to 1. At either end
    // of the text the step leads nowhere and nothing is deleted.
    const int other = EdtStep(edit, edit.caret, direction);
    if (other == edit.caret)
        return false;
    Remove(edit, std::min(edit.caret, other), std::max(edit.caret, other));
    return true;
}

void EdtDeleteSelection(EditGadget& edit) {
    if (edit.selectionLength == 0)
        return;
    Remove(edit, edit.SelectionStart(), edit.SelectionEnd());
    // Must come before the caret is moved, since its line and its pixels are found through the
    // line table.
    EdtBreakLines(edit);
    EdtMoveCaret(edit, edit.caret);
}

void EdtInsertText(EditGadget& edit, std::string_view text) {
    EdtDeleteSelection(edit);
    const std::string added = Insertable(edit, text);
    const bool accepted = IsBoundedByBox(edit) ? InsertOneByOne(edit, added) : InsertAtOnce(edit, added);
    EdtInvalidateText(edit);
    EdtBreakLines(edit);
    EdtShowPos(edit, edit.caret);
    if (!accepted)
        edit.NotifyCode(edit_code::Refused);
}

// Undo

void EdtSaveUndo(EditGadget& edit, EditAction action) {
    // Has to be called before the text changes, because it copies the text and the place as they
    // are now.
    if (!edit.Writable())
        return;
    edit.modified = true;
    const bool typing = action == EditAction::Typing;
    // A run of typing keeps the state saved at its first character, so one undo takes back the
    // whole run. EdtCloseUndo ends the run, and the next character saves anew.
    if (typing && edit.undo.text && edit.undo.openForTyping)
        return;
    EdtFreeUndo(edit);
    edit.undo = {.place = edit, .openForTyping = typing};
    ReplaceHeapText(*edit.host, edit.undo.text, edit.Text());
}

void EdtCloseUndo(EditGadget& edit) {
    edit.undo.openForTyping = false;
}

void EdtFreeUndo(EditGadget& edit) {
    MemHeapFree(std::exchange(edit.undo.text, nullptr));
}

void EdtUndo(EditGadget& edit) {
    if (!edit.undo.text)
        return;
    EdtHideCaret(edit);
    StoreText(edit, edit.undo.text);
    // Only the EditPlace part of the edit is put back; the text itself was copied just before.
    static_cast<EditPlace&>(edit) = edit.undo.place;
    // The saved state is used up, so a second undo in a row does nothing.
    EdtFreeUndo(edit);
    EdtInvalidateText(edit);
    EdtBreakLines(edit);
    EdtShowPos(edit, edit.caret);
    EdtShowCaret(edit);
}

// The clipboard

void EdtCopy(EditGadget& edit) {
    const ClipScope clipboard(edit.host->window);
    if (!clipboard)
        return;
    ClipEmpty();
    const std::string_view selected = edit.Text(edit.SelectionStart(), edit.SelectionEnd());
    ScopedClipBuffer buffer(selected.empty() ? nullptr : ClipNewBuffer(CF_TEXT));
    // The buffer is handed over only when the text and its terminator were both written; otherwise
    // it stays with its scope.
    if (buffer && ClipWrite(*buffer, selected.data(), static_cast<int>(selected.size())) >= 0 &&
        ClipWriteChar(*buffer, '\0'))
        ClipPutBuffer(buffer.Release());
}

void EdtPaste(EditGadget& edit) {
    // The text is taken out first, so that the clipboard is closed again by the time the owner is notified.
    std::string text;
    // A clipboard that cannot be opened leaves text, selection and undo untouched.
    if (const ClipScope clipboard{edit.host->window}) {
        if (const ScopedClipBuffer buffer{ClipGetData(CF_TEXT)})
            text = Insertable(edit, AsText(ClipBytes(*buffer)));
    } else {
        return;
    }
    EdtSaveUndo(edit, EditAction::Paste);
    EdtInsertText(edit, text);
    edit.NotifyCode(edit_code::Changed);
}
