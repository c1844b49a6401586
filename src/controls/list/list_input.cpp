/*
 * Turns keys, typed characters and mouse events into moves of the caret, the selection and the
 * item states, and then notifies the owner. A key acts at once. A press runs from LbxButtonDown
 * through TrackTo, which follows the pointer, to a release or a loss of the mouse, where Choose
 * settles the result and LbxCancelTracking clears the state of the press. The `tracking` flag ties
 * these steps together: without it, moves, releases and timer ticks do nothing here.
 */
#include "controls/list/list_gadget.h"

namespace {

constexpr UINT kAutoScrollMilliseconds = 50;

/// The item that keys start from.
int KeyboardItem(const ListGadget& list) {
    // The caret moves apart from the selection when several items can be selected. In a single
    // selection list the answer may be kNoItem.
    return list.SelectsSeveral() ? list.caret : list.selection;
}

void MoveCaret(ListGadget& list, int index) {
    LbxSetCaret(list, index, list.selection);
}

void Toggle(ListGadget& list, int index) {
    // The caret may lie beyond the items after a deletion, so the index is checked before the item
    // is read.
    if (list.HasItem(index))
        LbxSetStates(list, index, index, !list.items[index]->state);
    LbxUpdate(list);
}

/// Selects `index` alone and anchors there, or selects everything from the anchor to it.
void SelectExtended(ListGadget& list, int index, bool fromAnchor) {
    // Without a valid anchor the range shrinks to `index`. With the anchor at 7 and `index` 3,
    // items 3 to 7 are selected and the anchor stays at 7, so a following Shift to 9 selects 7 to
    // 9.
    if (!fromAnchor || !list.HasItem(list.anchor))
        list.anchor = index;
    LbxSetStates(list, 0, list.count - 1, false);
    LbxSetStates(list, std::min(list.anchor, index), std::max(list.anchor, index), true);
    LbxUpdate(list);
}

void ChooseByKey(ListGadget& list, int index) {
    // LbxSetCurrent refuses an index past the end, so a key in an empty list notifies nobody.
    if (LbxSetCurrent(list, index))
        list.NotifyCode(list_code::SelectionChanged);
}

void MoveByKey(ListGadget& list, KeyCode code, int distance) {
    const int from = KeyboardItem(list);
    if (from == kNoItem || list.count == 0) {
        ChooseByKey(list, 0);
        return;
    }
    // Clamping also brings back a start that lies past the end. With 10 items, a move of 5 from
    // item 8 lands on 9.
    const int target = std::clamp(from + distance, 0, list.count - 1);
    if (target == from)
        return;
    if (!list.SelectsSeveral()) {
        ChooseByKey(list, target);
        return;
    }
    MoveCaret(list, target);
    // In a toggling list the arrows move only the caret, and Space changes the state.
    if (!list.Toggles()) {
        SelectExtended(list, target, code & key::Shift);
        list.NotifyCode(list_code::SelectionChanged);
    }
}

void SetAutoScroll(ListGadget& list, int step) {
    // The timer starts when the step leaves 0 and stops when it returns to 0. A change from -1 to
    // 1 leaves it running.
    const int before = std::exchange(list.autoScrollStep, step);
    if (step != 0 && before == 0)
        CtlSetTimer(*list.host, list, kListAutoScrollTimer, kAutoScrollMilliseconds);
    else if (step == 0 && before != 0)
        CtlKillTimer(*list.host, list, kListAutoScrollTimer);
}

/// Notes where the pointer is, and gives the item nearest to it.
int FollowPointer(ListGadget& list, POINT point) {
    list.lastPointer = point;
    list.pointerInside = ContainsWithEdges(list.itemRect, point);
    if (list.pointerInside) {
        // This stays set until tracking ends, so a press that began outside the rows scrolls
        // nothing before the pointer has reached them.
        list.pointerEntered = true;
        // The focus frame is withheld while `handedOver` is set, so the rows are repainted to
        // bring it out.
        if (std::exchange(list.handedOver, false))
            LbxInvalidateRows(list);
    }
    const int row = (point.y - list.itemRect.top) / list.itemHeight;
    // Division rounds towards zero, so a point just above the rows also gives row 0. That is why
    // the upper edge is tested by itself.
    const int beyond = point.y < list.itemRect.top ? -1 : row >= list.Rows() ? 1 : 0;
    SetAutoScroll(list, list.pointerEntered ? beyond : 0);
    // With top 4, 5 rows and 20 items, row 9 is cut to 4 and gives item 8. An empty list gives -1,
    // which LbxSetCaret accepts as no item.
    return std::min(list.top + std::max(0, std::min(row, list.Rows() - 1)), list.count - 1);
}

void TrackTo(ListGadget& list, POINT point) {
    const int index = FollowPointer(list, point);
    // Where several items can be selected, their states wait for the release. Otherwise the
    // selection follows the pointer, and falls back to the one before the press while the pointer
    // is outside.
    if (list.SelectsSeveral())
        MoveCaret(list, index);
    else
        LbxSetCaret(list, index, list.pointerInside ? index : list.anchor);
}

/// Does to the item under the caret what the release means. True when that counts as a change of the selection.
bool Choose(ListGadget& list, WPARAM keyState) {
    const int index = list.caret;
    if (!list.SelectsSeveral()) {
        // The caret went along with the pointer, so it is brought back to the restored selection.
        if (!list.pointerInside)
            LbxSetCurrent(list, list.selection);
        return list.selection != list.anchor || (list.pointerInside && list.HasStyle(list_style::BevelledPictures));
    }
    // A toggling list ignores a release outside the rows, while an extended one takes the nearest
    // item.
    if (!list.HasItem(index) || (list.Toggles() && !list.pointerInside))
        return false;
    if (list.Toggles()) {
        // The key state is compared as a whole: Ctrl and Shift together select the item alone.
        Toggle(list, index);
    } else if (keyState == MK_CONTROL) {
        Toggle(list, index);
        list.anchor = index;
    } else {
        SelectExtended(list, index, keyState == MK_SHIFT);
    }
    return true;
}

}  // namespace

void LbxKey(ListGadget& list, KeyCode code) {
    // One row of the old page stays in view: 10 rows give a step of 9.
    const int page = std::max(1, list.Rows() - 1);
    switch (VirtualKey(code)) {
    case VK_RETURN:
        if (!list.NotifyCode(list_code::Enter))
            list.Notify(msg::UnusedKey, 0, PackKey(code));
        break;
    case VK_SPACE:
        if (list.Toggles()) {
            Toggle(list, list.caret);
            list.NotifyCode(list_code::SelectionChanged);
        }
        break;
    case VK_UP: MoveByKey(list, code, -1); break;
    case VK_DOWN: MoveByKey(list, code, 1); break;
    case VK_PRIOR: MoveByKey(list, code, -page); break;
    case VK_NEXT: MoveByKey(list, code, page); break;
    // The distance exceeds any index, so clamping in MoveByKey ends at the first or last item.
    case VK_HOME: MoveByKey(list, code, -kListMaxItems); break;
    case VK_END: MoveByKey(list, code, kListMaxItems); break;
    default: PassOnUnlessCharacter(list, code); break;
    }
}

void LbxTypeAhead(ListGadget& list, char character) {
    if (!IsCharAlphaNumericA(character))
        return;
    const char prefix[] = {character, '\0'};
    const int from = KeyboardItem(list);
    // The search wraps around. From item 3 of 10 it tries 4 to 9, then 0 to 2.
    int found = LbxFindPrefix(list, from, list.count, AsParam(prefix));
    if (found == kNoItem)
        found = LbxFindPrefix(list, kNoItem, from, AsParam(prefix));
    if (found != kNoItem)
        ChooseByKey(list, found);
}

void LbxButtonDown(ListGadget& list, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point = PointFrom(lParam);
    if (list.scrollBarShown && point.x >= list.itemRect.right && point.x < list.rect.right) {
        CtlCallHandler(*list.host, *list.scrollBar, message, wParam, lParam);
        return;
    }
    if (message == WM_LBUTTONDBLCLK && ContainsWithEdges(list.itemRect, point)) {
        list.NotifyCode(list_code::DoubleClicked);
        return;
    }

    if (!list.HasStyle(list_style::NoFocus))
        list.Notify(msg::WantFocus, kFocusByClick);
    CtlSetCapture(*list.host, list);
    if (list.focusFrame == FocusFrame::None) {
        // Set before the frame is shown, because InvertFocusFrame reads it.
        list.handedOver = message == list_msg::TakeOverPress;
        LbxShowFocusFrame(list, FocusFrame::Tracking);
    }
    // A single selection list keeps the earlier selection here, for TrackTo to restore and Choose
    // to compare with. In the other styles the anchor is the start of a range and must survive the
    // press.
    if (!list.SelectsSeveral())
        list.anchor = list.selection;
    list.tracking = true;
    TrackTo(list, point);
}

void LbxMouseMove(ListGadget& list, POINT point) {
    SetArrowCursor();
    if (list.tracking)
        TrackTo(list, point);
}

void LbxCancelTracking(ListGadget& list) {
    // Clearing the flag first makes a further call do nothing, even one made during the steps
    // below.
    if (!std::exchange(list.tracking, false))
        return;
    // The frame goes while `handedOver` still has the value it was drawn under. Cleared earlier,
    // the inversion would draw a frame that was never shown.
    if (list.focusFrame == FocusFrame::Tracking)
        LbxShowFocusFrame(list, FocusFrame::None);
    list.handedOver = list.pointerEntered = false;
    SetAutoScroll(list, 0);
    CtlReleaseCapture(*list.host);
}

bool LbxButtonUp(ListGadget& list, POINT point, WPARAM keyState) {
    if (!list.tracking)
        return false;
    TrackTo(list, point);
    const bool inside = list.pointerInside;
    const bool changed = Choose(list, keyState);
    // Tracking ends before the owner is told, so its handlers find no press in progress.
    LbxCancelTracking(list);
    if (changed)
        list.NotifyCode(list_code::SelectionChanged);
    if (inside)
        list.NotifyCode(list_code::Clicked);
    return inside;
}

void LbxCancelPress(ListGadget& list) {
    if (!list.tracking)
        return;
    // With no keys given, an extended list selects the item under the caret alone.
    const bool changed = Choose(list, 0);
    LbxCancelTracking(list);
    if (changed)
        list.NotifyCode(list_code::SelectionChanged);
}

void LbxAutoScroll(ListGadget& list) {
    if (!list.tracking)
        return;
    LbxScrollTo(list, list.top + list.autoScrollStep);
    // The pointer has not moved, but another item now lies under it.
    TrackTo(list, list.lastPointer);
}
