#include "controls/combo/combo_gadget.h"
#include "runtime/wheel.h"

namespace {

constexpr UINT kSpinMilliseconds = 200;

/// A point above the rows, so that a list which takes a press over selects nothing yet.
constexpr POINT kAboveRows{0, -1};

/// Makes the item `step` places on current. False at the end of the list.
bool StepSelection(ComboGadget& combo, int step) {
    ListGadget& list = *combo.list;
    const int index = std::min(std::max(list.selection + step, 0), list.count - 1);
    if (index == list.selection || index == kNoItem)
        return false;
    list.Send(list_msg::SetCurrent, index);
    // The arrows of a spin grey at the ends of the list.
    combo.Invalidate(combo.rect, Erase::No);
    return true;
}

void OnEnter(ComboGadget& combo, KeyCode code) {
    const bool closes = combo.dropped && !combo.IsSimple();
    CboShowDropDown(combo, false);
    if (!combo.NotifyCode(combo_code::Enter) && !closes)
        combo.Notify(msg::UnusedKey, 0, PackKey(code));
}

/// Esc leaves an open list as it found it. Whether it closes the list or does more, the host decides: a dialog only
/// closes the list, a strip also goes back to the document.
void OnEscape(ComboGadget& combo, KeyCode code) {
    if (combo.dropped && !combo.IsSimple())
        CboPutBackOpeningEntry(combo);
    combo.Notify(msg::UnusedKey, 0, PackKey(code));
}

void OnListKey(ComboGadget& combo, KeyCode code) {
    if (!combo.dropped || (code & key::Alt))
        CboShowDropDown(combo, !combo.dropped);
    else if (combo.edit && combo.list->selection == kNoItem)
        CboMatchEditText(combo, ListMatch::Select);
    else
        combo.list->Send(msg::KeyStroke, 0, PackKey(code));
}

/// A list that opens under a held button takes the press over, so that the user can drag to an item.
void ToggleByPress(ComboGadget& combo) {
    CboShowDropDown(combo, !combo.dropped);
    if (combo.dropped && !combo.IsSimple()) {
        combo.openingPressHeld = true;
        combo.list->Send(list_msg::TakeOverPress, 0, PackPoint(kAboveRows));
    }
}

/// Where a press opens or closes the list.
RECT HotArea(const ComboGadget& combo) {
    if (combo.IsSpin())
        return combo.SpinMiddle();
    return combo.HasStyle(combo_style::DropList | combo_style::PictureFlat) ? combo.rect : combo.DropButton();
}

/// The spin arrow or the push-button box that is being tracked.
RECT HeldArea(const ComboGadget& combo) {
    RECT area = combo.rect;
    if (combo.heldArrow > 0)
        return combo.DropButton();
    area.right = combo.heldArrow < 0 ? area.left + combo.buttonWidth : area.right - combo.buttonWidth;
    return area;
}

void BeginTracking(ComboGadget& combo, int heldArrow) {
    CtlSetCapture(*combo.host, combo);
    combo.tracking = combo.pressed = true;
    combo.heldArrow = heldArrow;
    combo.Invalidate(combo.rect, Erase::No);
}

void StopTracking(ComboGadget& combo) {
    CtlReleaseCapture(*combo.host);
    if (std::exchange(combo.heldArrow, 0))
        CtlKillTimer(*combo.host, combo, kComboSpinTimer);
    combo.tracking = combo.pressed = false;
    combo.Invalidate(combo.rect, Erase::No);
}

void PressSpinArrow(ComboGadget& combo, int step) {
    if (combo.tracking || !StepSelection(combo, step))
        return;
    BeginTracking(combo, step);
    combo.UpdateNow();
    CboAnnounceSelection(combo);
    // The owner ends the press when it has something to ask the user.
    if (combo.tracking)
        CtlSetTimer(*combo.host, combo, kComboSpinTimer, kSpinMilliseconds);
}

/// The edge columns of the area belong to its neighbours, which are the arrows of a spin.
bool Toggles(const RECT& hot, POINT point) {
    return hot.left < point.x && point.x < hot.right && hot.top <= point.y && point.y <= hot.bottom;
}

void OnButtonDown(ComboGadget& combo, POINT point) {
    const RECT hot = HotArea(combo);
    const bool toggles = Toggles(hot, point);
    // The arrows of a spin work without taking the focus from the document.
    if (!combo.focused && combo.IsSpin() && !combo.dropped)
        CboCloseDropDown();
    if (!combo.focused && (toggles || !combo.IsSpin()))
        combo.Notify(msg::WantFocus, kFocusByClick);

    if (toggles)
        ToggleByPress(combo);
    else if (combo.HasStyle(combo_style::PictureButton))
        BeginTracking(combo, 0);
    else if (combo.IsSpin() && ContainsWithEdges(combo.rect, point))
        PressSpinArrow(combo, point.x <= hot.left ? -1 : 1);
}

void OnMouseMove(ComboGadget& combo, POINT point) {
    SetArrowCursor();
    if (!combo.tracking)
        return;
    if (!combo.heldArrow && point.y >= combo.rect.bottom) {
        StopTracking(combo);
        ToggleByPress(combo);
    } else if (combo.pressed != Contains(HeldArea(combo), point)) {
        combo.pressed = !combo.pressed;
        combo.Invalidate(combo.rect, Erase::No);
    }
}

HostedGadget* PartAt(const ComboGadget& combo, POINT point) {
    if (combo.edit && Contains(combo.box, point))
        return combo.edit;
    return combo.IsSimple() && Contains(combo.listArea, point) ? combo.list : nullptr;
}

}  // namespace

void CboKey(ComboGadget& combo, KeyCode code) {
    switch (VirtualKey(code)) {
    case VK_RETURN: OnEnter(combo, code); break;
    case VK_ESCAPE: OnEscape(combo, code); break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN: OnListKey(combo, code); break;
    default: combo.Notify(msg::UnusedKey, 0, PackKey(code)); break;
    }
}

void CboMouse(ComboGadget& combo, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point = PointFrom(lParam);
    if (HostedGadget* part = PartAt(combo, point))
        part->Send(message, wParam, lParam);
    else if (message == WM_MOUSEMOVE)
        OnMouseMove(combo, point);
    else if (message == WM_LBUTTONUP)
        CboEndPress(combo, point);
    else
        OnButtonDown(combo, point);
}

void CboEndPress(ComboGadget& combo, POINT point) {
    if (!combo.tracking)
        return;
    const bool pushed = !combo.heldArrow && Contains(HeldArea(combo), point);
    StopTracking(combo);
    if (pushed)
        combo.NotifyCode(combo_code::Pushed);
}

void CboCancelPress(ComboGadget& combo) {
    if (combo.tracking)
        StopTracking(combo);
}

void CboSpinRepeat(ComboGadget& combo) {
    if (combo.pressed && combo.heldArrow && StepSelection(combo, combo.heldArrow)) {
        CboShowCurrentItem(combo);
        // The owner may be slow to answer, and the new item should show meanwhile.
        combo.UpdateNow();
        combo.NotifyCode(combo_code::SelectionChanged);
    }
}

void CboWheel(ComboGadget& combo, WPARAM wParam, LPARAM lParam) {
    WheelEvent event;
    if (AppWheelDelta(combo.host, &combo, WM_MOUSEWHEEL, wParam, lParam, &event) && event.notches != 0 &&
        StepSelection(combo, event.notches)) {
        CboAnnounceSelection(combo);
        combo.NotifyCode(combo_code::Chosen);
    }
}
