#include "controls/edit/edit_gadget.h"

namespace {

/// How far Shift takes the selection towards an end of the text with one stroke.
constexpr int kLongestJump = 10000;

void ShowChange(EditGadget& edit, int code) {
    EdtBreakLines(edit);
    EdtShowPos(edit, edit.FreeEnd());
    edit.NotifyCode(code);
}

void Delete(EditGadget& edit, Direction direction) {
    EdtSaveUndo(edit, EditAction::Delete);
    if (EdtDeleteChar(edit, direction))
        ShowChange(edit, edit_code::Changed);
    else
        EdtShowPos(edit, edit.caret);
}

/// Typing over a selection removes it even when what was typed does not fit, and the owner must hear of that.
template <typename Insert>
void ReplaceSelectionBy(EditGadget& edit, Insert insert) {
    EdtSaveUndo(edit, EditAction::Typing);
    const bool hadSelection = edit.selectionLength != 0;
    EdtDeleteSelection(edit);
    if (insert()) {
        ShowChange(edit, edit_code::Changed);
        return;
    }
    if (hadSelection)
        edit.NotifyCode(edit_code::Changed);
    ShowChange(edit, edit_code::Refused);
}

void BreakLine(EditGadget& edit) {
    if (edit.limit > 0 && edit.length + 2 > edit.limit) {
        edit.NotifyCode(edit_code::Refused);
        return;
    }
    // The limit has room for both, and the box decides by lines, which are only counted again afterwards.
    ReplaceSelectionBy(edit, [&] { return EdtInsertChar(edit, '\r') && EdtInsertChar(edit, '\n'); });
}

/// Moves the free end of the selection when Shift is held, else the caret.
void GoTo(EditGadget& edit, KeyCode code, int pos) {
    EdtCloseUndo(edit);
    if (code & key::Shift)
        EdtExtendSelection(edit, pos - edit.FreeEnd());
    else
        EdtMoveCaret(edit, pos);
}

/// Without Shift, an arrow key only leaves a selection at one of its ends. True when it did that.
bool LeaveSelection(EditGadget& edit, KeyCode code, Direction direction) {
    if ((code & key::Shift) || edit.selectionLength == 0)
        return false;
    GoTo(edit, code, direction == Direction::Forward ? edit.SelectionEnd() : edit.SelectionStart());
    return true;
}

void MoveSideways(EditGadget& edit, KeyCode code, Direction direction) {
    if (LeaveSelection(edit, code, direction))
        return;
    const int from = edit.FreeEnd();
    if (code & key::Ctrl)
        GoTo(edit, code, from + static_cast<int>(direction) * EdtWordSpan(edit.Text(), from, direction, true));
    else
        GoTo(edit, code, EdtStep(edit, from, direction));
}

void MoveByLines(EditGadget& edit, KeyCode code, int lines) {
    if (LeaveSelection(edit, code, lines > 0 ? Direction::Forward : Direction::Backward))
        return;
    EdtCloseUndo(edit);
    const int line = EdtCaretLine(edit, edit.FreeEnd());
    const int target = std::max(0, std::min(line + lines, edit.lineCount - 1));
    if (target != line)
        GoTo(edit, code, EdtPosAtX(edit, EdtPosX(edit, edit.FreeEnd(), line), target));
}

void MoveToEdge(EditGadget& edit, KeyCode code, Direction direction) {
    const bool forward = direction == Direction::Forward;
    if (!edit.MultiLine() || (code & key::Ctrl)) {
        const int reach = (code & key::Shift) ? kLongestJump : edit.length;
        GoTo(edit, code, std::clamp(edit.FreeEnd() + (forward ? reach : -reach), 0, edit.length));
        return;
    }
    const int line = EdtCaretLine(edit, edit.FreeEnd());
    int pos = EdtLineStart(edit, line);
    if (forward) {
        edit.wantsLineEnd = !(code & key::Shift);
        pos = EdtSnapToWrap(edit, pos + EdtLineLength(edit, line));
    }
    GoTo(edit, code, pos);
}

bool HandleMovement(EditGadget& edit, KeyCode code) {
    switch (VirtualKey(code)) {
    case VK_LEFT: MoveSideways(edit, code, Direction::Backward); return true;
    case VK_RIGHT: MoveSideways(edit, code, Direction::Forward); return true;
    case VK_HOME: MoveToEdge(edit, code, Direction::Backward); return true;
    case VK_END: MoveToEdge(edit, code, Direction::Forward); return true;
    }
    if (!edit.MultiLine())
        return false;
    const int halfPage = std::max(1, edit.VisibleLines() / 2);
    switch (VirtualKey(code)) {
    case VK_UP: MoveByLines(edit, code, -1); return true;
    case VK_DOWN: MoveByLines(edit, code, 1); return true;
    case VK_PRIOR: MoveByLines(edit, code, -halfPage); return true;
    case VK_NEXT: MoveByLines(edit, code, halfPage); return true;
    default: return false;
    }
}

/// The message that a clipboard or undo key stands for, or 0.
UINT ShortcutMessage(const EditGadget& edit, KeyCode code) {
    const KeyCode modifiers = code & key::Modifiers;
    switch (VirtualKey(code)) {
    case VK_BACK: return (code & key::Alt) ? edit_msg::Undo : 0;
    case VK_INSERT: return modifiers == key::Ctrl ? WM_COPY : modifiers == key::Shift ? WM_PASTE : 0;
    case VK_DELETE: return (code & key::Shift) && edit.Writable() ? WM_CUT : 0;
    case 'C': return (code & key::Ctrl) ? WM_COPY : 0;
    case 'V': return (code & key::Ctrl) ? WM_PASTE : 0;
    case 'X': return (code & key::Ctrl) ? WM_CUT : 0;
    case 'Z': return (code & key::Ctrl) ? edit_msg::Undo : 0;
    default: return 0;
    }
}

bool HandleEditing(EditGadget& edit, KeyCode code) {
    if (const UINT message = ShortcutMessage(edit, code)) {
        edit.Send(message);
        return true;
    }
    const int virtualKey = VirtualKey(code);
    const bool wantsReturn = (code & (key::Shift | key::Ctrl)) || edit.HasStyle(edit_style::WantReturn);
    if (virtualKey == VK_RETURN && wantsReturn && edit.MultiLine() && edit.Writable())
        BreakLine(edit);
    else if (virtualKey == VK_DELETE && edit.Writable())
        Delete(edit, Direction::Forward);
    else
        return virtualKey == VK_BACK || virtualKey == VK_INSERT;  // Backspace does its work as a character.
    return true;
}

/// The codes of the keypad and of F1 to F11 read as small letters, and count as such.
bool CountsAsLetter(int virtualKey) {
    return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= 'a' && virtualKey <= 'z');
}

}  // namespace

void EdtTypeChar(EditGadget& edit, char character) {
    if (!edit.Writable())
        return;
    if (character == '\b') {
        Delete(edit, Direction::Backward);
    } else if (character >= ' ') {
        ReplaceSelectionBy(edit, [&] { return EdtInsertChar(edit, character); });
    }
}

void EdtKey(EditGadget& edit, KeyCode code) {
    if (HandleMovement(edit, code) || HandleEditing(edit, code))
        return;
    if ((code & key::Alt) || !CountsAsLetter(VirtualKey(code)))
        edit.Notify(msg::UnusedKey, 0, PackKey(code));
}
