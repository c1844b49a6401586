/*
 * Selects text with the mouse: a press places the caret and captures the mouse, moves carry the
 * free end of the selection along, and a release or a cancel ends it. The flag selectingByMouse
 * joins these steps, since dragging happens only while it is set. When the pointer leaves the
 * text, a timer starts, and EdtAutoScroll repeats the drag with the last point, so the text
 * scrolls on while the mouse rests.
 */
#include "controls/edit/edit_gadget.h"

namespace {

constexpr UINT kAutoScrollMilliseconds = 25;

void SetAutoScroll(EditGadget& edit, bool on) {
    if (std::exchange(edit.autoScrolling, on) == on)
        return;
    if (on)
        CtlSetTimer(*edit.host, edit, kEditAutoScrollTimer, kAutoScrollMilliseconds);
    else
        CtlKillTimer(*edit.host, edit, kEditAutoScrollTimer);
}

void Drag(EditGadget& edit, POINT point) {
    // A click that only brought the focus must not disturb a selection that the edit keeps.
    if (edit.restingAnchor) {
        // While the pointer is still at the clicked position the kept selection stays; the first
        // other position turns the clicked one into the caret, and the drag starts there.
        if (EdtPosFromPoint(edit, point) == *edit.restingAnchor)
            return;
        // The exchange empties the anchor, so this happens once per press. The cap covers a text
        // that has become shorter since.
        EdtMoveCaret(edit, std::min(*std::exchange(edit.restingAnchor, {}), edit.length));
    }
    edit.lastPointer = point;
    EdtDragTo(edit, point);
    SetAutoScroll(edit, !Contains(edit.textRect, point));
}

void BeginSelection(EditGadget& edit, POINT point) {
    edit.wantsLineEnd = false;
    EdtCloseUndo(edit);
    if (edit.selectingByMouse)
        return;

    const int pos = EdtPosFromPoint(edit, point);
    if (edit.focused || !edit.HasStyle(edit_style::KeepSelection))
        EdtMoveCaret(edit, pos);
    if (!edit.focused) {
        ScopedValue focusing(edit.focusingClick, true);
        edit.Notify(msg::WantFocus, kFocusByClick);
        edit.restingAnchor = pos;
    }
    CtlSetCapture(*edit.host, edit);
    edit.lastPointer = point;
    edit.selectingByMouse = true;
}

void EndSelection(EditGadget& edit) {
    if (!std::exchange(edit.selectingByMouse, false))
        return;
    edit.wantsLineEnd = false;
    edit.restingAnchor.reset();
    EdtCloseUndo(edit);
    SetAutoScroll(edit, false);
    CtlReleaseCapture(*edit.host);
}

void EdtSelectWord(EditGadget& edit) {
    edit.wantsLineEnd = false;
    EdtSetSelection(edit, edit.caret - EdtWordSpan(edit.Text(), edit.caret, Direction::Backward, false),
                    edit.caret + EdtWordSpan(edit.Text(), edit.caret, Direction::Forward, false));
}

}  // namespace

void EdtMouse(EditGadget& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point = PointFrom(lParam);
    // During a selection the bars are not asked, so a drag across a bar goes on and its release
    // still reaches EndSelection.
    if (Gadget* bar = edit.selectingByMouse ? nullptr : EdtBarHit(edit, point)) {
        CtlCallHandler(*edit.host, *bar, message, wParam, lParam);
        return;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
        if (edit.selectingByMouse)
            Drag(edit, point);
        break;
    case WM_LBUTTONDOWN: BeginSelection(edit, point); break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: EndSelection(edit); break;
    case WM_LBUTTONDBLCLK: EdtSelectWord(edit); break;
    }
}

void EdtAutoScroll(EditGadget& edit) {
    if (edit.selectingByMouse)
        Drag(edit, edit.lastPointer);
}
