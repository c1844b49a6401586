// The popup in which a combo box drops its list down. It is a child of the desktop, so that it can reach beyond the
// host's edges without ever being activated. One popup serves all the combo boxes of a host in turn.
#include "controls/combo/combo_gadget.h"
#include "controls/control_window.h"
#include "controls/painting.h"
#include "controls/upcalls.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kPopupId = 1000;
constexpr int kShownComboWord = 0;
constexpr int kHostWord = sizeof(LONG_PTR);
constexpr char kMdiClientClass[] = "MDIClient";

/// The combo box that has the focus or an open list.
ComboGadget* trackedCombo = nullptr;

ComboGadget* ShownCombo(HWND popup) {
    return PointerFrom<ComboGadget>(GetWindowLongPtrA(popup, kShownComboWord));
}

/// Makes the list no higher than its items, nor than the room that the combo box was given for it.
void FitListToItems(ComboGadget& combo) {
    ListGadget& list = *combo.list;
    const int rowsInRoom = (Height(combo.listArea) - 2 * combo.ListMargin()) / list.itemHeight;
    const int rows = std::max(1, std::min(list.count, rowsInRoom));
    const int ownFrame = Height(list.rect) - Height(list.itemRect);
    list.Send(WM_SIZE, 0, MAKELPARAM(Width(list.rect), rows * list.itemHeight + ownFrame));
}

RECT PopupRectOnScreen(const ComboGadget& combo) {
    // A spin's list has its own frame, and the edge of a picture cell serves as one.
    const int border = combo.IsSpin() || combo.HasPictures() ? 0 : combo.ListMargin();
    const SIZE size{combo.list->rect.right + border, combo.list->rect.bottom + border};
    POINT origin = TopLeft(combo.listArea);
    ClientToScreen(combo.host->window, &origin);

    const int rise = Height(combo.rect) + size.cy - (combo.IsSpin() ? combo.ListMargin() : 0);
    const bool above =
        combo.HasStyle(combo_style::OpenAbove) ? origin.y >= rise : origin.y + size.cy > GetSystemMetrics(SM_CYSCREEN);
    return RectAt(origin.x, above ? origin.y - rise : origin.y, size.cx, size.cy);
}

void Show(ComboGadget& combo) {
    HWND popup = combo.popupHost.window;
    if (ComboGadget* other = ShownCombo(popup))
        CboShowDropDown(*other, false);

    combo.dropped = true;
    combo.list->Send(list_msg::SetUnlocked, true);
    PopHelpLock(true);
    if (combo.HasStyle(combo_style::FitItems))
        FitListToItems(combo);
    const RECT place = PopupRectOnScreen(combo);
    MoveWindow(popup, place.left, place.top, Width(place), Height(place), TRUE);
    combo.NotifyCode(combo_code::DroppedDown);
    if (!combo.dropped)
        return;

    SetWindowLongPtrA(popup, kShownComboWord, AsParam(&combo));
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CboTrackDropDown(combo, true);
    if (combo.edit && !combo.HasStyle(combo_style::NoMatching))
        CboMatchEditText(combo, combo.list->selection == kNoItem ? ListMatch::Leave : ListMatch::Select);
    CboKeepOpeningEntry(combo);
}

void Hide(ComboGadget& combo) {
    combo.dropped = combo.openingPressHeld = false;
    // A hidden list would never hear of the button's release, and keep the mouse for good.
    LbxCancelTracking(*combo.list);
    combo.list->Send(list_msg::SetUnlocked, false);
    PopHelpLock(false);
    ShowWindow(combo.popupHost.window, SW_HIDE);
    SetWindowLongPtrA(combo.popupHost.window, kShownComboWord, 0);

    combo.NotifyCode(combo_code::ClosedUp);
    if (combo.list->selection != combo.selectionAtOpening)
        combo.NotifyCode(combo_code::Chosen);
}

void PaintPopup(HWND popup, ComboGadget& combo) {
    ScopedPaint paint(popup);
    if (!paint)
        return;
    GfxSetBackColour(*paint, kTransparent);
    combo.list->Send(WM_PAINT, AsParam(paint.Get()));
    if (RECT client; !combo.IsSpin() && GetClientRect(popup, &client))
        Outline(*paint, client, StockBrush::WindowFrame);
}

/// The press that opened the list may end where it began, which leaves the list open for a second click.
void OnReleaseOutsideRows(ComboGadget& combo, POINT point) {
    MapWindowPoints(combo.popupHost.window, combo.host->window, &point, 1);
    RECT opener = combo.DropButton();
    if (combo.IsSpin())
        opener = combo.SpinMiddle();
    else if (combo.IsDropList() || combo.HasPictures())
        opener = combo.rect;
    if (!std::exchange(combo.openingPressHeld, false) || !ContainsWithEdges(opener, point))
        CboShowDropDown(combo, false);
}

void PassToList(ComboGadget& combo, UINT message, WPARAM wParam, LPARAM lParam) {
    GadgetHost& host = combo.popupHost;
    const bool endsListPress = message == WM_LBUTTONUP && host.captureGadget == combo.list;
    if (!CtlCallHandler(host, CtlRecipient(host, *combo.list, message), message, wParam, lParam) && endsListPress)
        OnReleaseOutsideRows(combo, PointFrom(lParam));
}

/// A list that loses the mouse in the middle of a press closes, as it would for a click elsewhere.
void OnCaptureLost(ComboGadget& combo, HWND newCapture) {
    const bool pressed = combo.popupHost.captureGadget != nullptr;
    CtlCaptureLost(combo.popupHost, newCapture);
    if (pressed && !combo.popupHost.captureGadget)
        CboShowDropDown(combo, false);
}

void ForgetPopup(HWND popup) {
    auto* host = PointerFrom<GadgetHost>(GetWindowLongPtrA(popup, kHostWord));
    if (host && host->dropDownPopup == popup)
        host->dropDownPopup = nullptr;
}

LRESULT CALLBACK CboPopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        ForgetPopup(popup);
    if (message == WM_ACTIVATE)
        return 0;
    if (ComboGadget* combo = ShownCombo(popup)) {
        // The list lives in the heap of the combo box's host, which a notification may destroy.
        HandlerScope scope(*combo->host);
        switch (message) {
        case WM_PAINT: PaintPopup(popup, *combo); return 0;
        case WM_TIMER:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: PassToList(*combo, message, wParam, lParam); return 0;
        case WM_CAPTURECHANGED: OnCaptureLost(*combo, reinterpret_cast<HWND>(lParam)); return 0;
        }
    }
    return DefWindowProcA(popup, message, wParam, lParam);
}

/// The active document's window, or else the frame.
HWND HomeOfFocus() {
    HWND frame = AppTopWindow();
    HWND client = frame ? FindWindowExA(frame, nullptr, kMdiClientClass, nullptr) : nullptr;
    HWND active = client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
    return active ? active : frame;
}

}  // namespace

bool CboRegisterPopupClass(HINSTANCE module) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = CboPopupProc;
    windowClass.cbWndExtra = kHostWord + sizeof(LONG_PTR);
    windowClass.hInstance = module;
    windowClass.lpszClassName = kComboPopupClass;
    return AppRegisterClass(windowClass) != 0;
}

bool CboAttachPopup(ComboGadget& combo) {
    GadgetHost& host = *combo.host;
    if (!host.dropDownPopup) {
        const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(host.window, GWLP_HINSTANCE));
        host.dropDownPopup = AppCreateWindowEx(WS_EX_TOOLWINDOW, kComboPopupClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS,
                                               0, 0, 0, 0, GetDesktopWindow(), ChildId(kPopupId), module, nullptr);
        if (!host.dropDownPopup)
            return false;
        SetWindowLongPtrA(host.dropDownPopup, kHostWord, AsParam(&host));
    }
    combo.popupHost.window = host.dropDownPopup;
    combo.popupHost.heap = host.heap;
    return true;
}

void CboShowDropDown(ComboGadget& combo, bool show) {
    if (combo.IsSimple() || combo.dropped == show)
        return;
    combo.Invalidate(combo.rect, Erase::No);
    (show ? Show : Hide)(combo);
}

void CboTrackDropDown(ComboGadget& combo, bool tracked) {
    if (tracked && !combo.IsSimple())
        trackedCombo = &combo;
    else if (trackedCombo == &combo)
        trackedCombo = nullptr;
}

void CboHideDropDown() {
    if (!trackedCombo || !trackedCombo->focused)
        return;
    HandlerScope scope(*trackedCombo->host);
    CboShowDropDown(*trackedCombo, false);
}

void CboCloseDropDown() {
    if (!trackedCombo || !trackedCombo->focused)
        return;
    HWND home = HomeOfFocus();
    CboHideDropDown();
    SetFocus(home);
}
