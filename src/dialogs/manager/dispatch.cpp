// How the messages of a window reach its items and its callback.
#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/painting.h"
#include "dialogs/manager/tool_dialogs.h"
#include "graphics/context.h"
#include "platform/base/text.h"
#include "runtime/help.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

/// The saved context of an active dialog that has none of its own, and so has nothing to put back.
constexpr int kNothingToRestore = 0xFFFF;
constexpr LRESULT kCloseMenu = MAKELRESULT(0, MNC_CLOSE);

void ShowArrow() {
    SetCursor(AppArrowCursor());
}

bool IsToolDialog(HWND window) {
    return (GetWindowLong(window, GWL_STYLE) & dialog_style::Tool) != 0;
}

LRESULT ToCallback(const DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    return DlgCallCallback(record, record.window, message, wParam, lParam);
}

bool GadgetHasFocus(const DialogRecord& record) {
    const DialogItem* item = record.Item(record.focusedItem);
    return item && item->gadget;
}

LRESULT ToFocusedGadget(DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    return GadgetHasFocus(record) ? DlgSendToItem(record, record.focusedItem, message, wParam, lParam) : TRUE;
}

bool PaintFrame(const DialogRecord& record) {
    return DlgGet3dLook() && !record.flags.Has(DialogFlag::Strip) &&
           DlgPaintFrame3d(record.window, record.flags.Has(DialogFlag::CaptionActive));
}

/// Whether the record's own item with this id is of a kind that reports getting the focus with code 0; to the
/// others (a scroll bar's line up, say) the code means something else. An item inside one of its panes is not its own.
bool ReportsFocus(const DialogRecord& record, int id) {
    const DialogItem* item = record.Item(DlgFindItem(record, id));
    if (!item || item->id != id)
        return false;
    switch (item->kind) {
    case GadgetKind::Button:
    case GadgetKind::ComboBox:
    case GadgetKind::ListBox:
    case GadgetKind::Edit:
    case GadgetKind::ItemList: return item->gadget != nullptr;
    default: return false;
    }
}

LRESULT DlgCommand(DialogRecord& record, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == button_code::GotFocus && ReportsFocus(record, id))
        DlgSetCurrentId(record, id);
    return ToCallback(record, WM_COMMAND, wParam, lParam);
}

/// A strip hands the focus back to the document with its list; a dialog keeps it, also while its system menu is used,
/// as it is when Alt with a letter reaches the default window procedure.
void CloseDropDown(const DialogRecord& record) {
    if (record.flags.Has(DialogFlag::Strip))
        CboCloseDropDown();
    else
        CboHideDropDown();
}

LRESULT OnSystemCommand(DialogRecord& record, WPARAM wParam, LPARAM lParam) {
    switch (wParam & kSystemCommandMask) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: CloseDropDown(record); return FALSE;
    case SC_CLOSE: ToCallback(record, WM_COMMAND, MAKEWPARAM(IDCANCEL, button_code::Clicked), 0); return TRUE;
    case SC_KEYMENU:
        // A dialog has no menu bar, and its mnemonics are taken with their key strokes. Left to the system, the letter
        // would start on the system menu, which from a modeless dialog hands the keyboard to the frame.
        if (lParam != ' ')
            return TRUE;
        break;
    }
    const LRESULT handled = ToCallback(record, WM_SYSCOMMAND, wParam, lParam);
    PaintFrame(record);
    return handled;
}

/// Alt with an up or down arrow opens and closes the list of a combo box, and means nothing to any other control: a
/// radio group or a list would otherwise take it for the arrow alone.
bool IsStrayListToggle(const DialogRecord& record, KeyCode code) {
    const int pressed = VirtualKey(code);
    const DialogItem* item = record.Item(record.focusedItem);
    return (code & key::Alt) && (pressed == VK_UP || pressed == VK_DOWN) &&
           !(item && item->kind == GadgetKind::ComboBox);
}

LRESULT OnKeyStroke(DialogRecord& record, WPARAM wParam, LPARAM lParam) {
    if (KeyFromParam(lParam) == VK_F1)
        SendMessage(AppTopWindow(), msg::DialogHelp, 0, 0);
    else if (IsStrayListToggle(record, KeyFromParam(lParam)))
        return TRUE;
    else if (GadgetHasFocus(record))
        return ToFocusedGadget(record, msg::KeyStroke, wParam, lParam);
    else
        DlgKey(record, KeyFromParam(lParam));
    return TRUE;
}

void OnSize(DialogRecord& record) {
    GetClientRect(record.window, &record.client);
    DlgRebuildRegion(record.window, record);
}

void RelayoutItems(DialogRecord& record) {
    for (int i = 0; i < record.itemCount; ++i)
        DlgSendToItem(record, i, msg::Relayout);
}

void OnUnusedChar(DialogRecord& record, char character) {
    const char letter = UpperCase(character);
    // Other characters would pass for the keys that share their codes.
    if (letter >= 'A' && letter <= 'Z')
        DlgKey(record, letter);
}

int ItemUnder(const DialogRecord& record, POINT point, UINT message) {
    for (int i = 0; i < record.itemCount; ++i) {
        const DialogItem& item = record.items[i];
        const bool transparent =
            item.kind == GadgetKind::GroupBox || (item.kind == GadgetKind::Static && message != WM_MOUSEMOVE);
        if (item.gadget && item.IsVisible() && !transparent && PtInRect(&item.rect, point))
            return i;
    }
    return kNoItem;
}

LRESULT DlgMouse(DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    if (record.captureGadget) {
        CtlCallHandler(record, *record.captureGadget, message, wParam, lParam);
        return kMouseCaptured;
    }
    const int index = ItemUnder(record, PointFrom(lParam), message);
    const DialogItem* item = record.Item(index);
    const int id = item ? item->id : 0;
    if (item && item->IsEnabled() && item->kind != GadgetKind::Static)
        DlgSendToItem(record, index, message, wParam, lParam);
    else if (message == WM_MOUSEMOVE)
        ShowArrow();
    else if (message == WM_LBUTTONDOWN && item)
        DlgSendToItem(record, index, msg::ClickThrough, wParam, lParam);

    if (!item && message == WM_LBUTTONDOWN)
        CloseDropDown(record);
    if (!item && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP))
        ToCallback(record, message, wParam, lParam);
    return id;
}

bool DlgTimer(DialogRecord& record, WPARAM wParam, LPARAM lParam) {
    if (!record.timerGadget)
        return false;
    CtlCallHandler(record, *record.timerGadget, WM_TIMER, wParam, lParam);
    return true;
}

void SwitchHelpContext(DialogRecord& record, bool active) {
    if (active && !record.savedHelpContext) {
        record.savedHelpContext = kNothingToRestore;
        DlgAdoptHelpContext(record);
    } else if (!active && record.savedHelpContext) {
        if (const int saved = std::exchange(record.savedHelpContext, 0); saved != kNothingToRestore)
            HelpSetContext(saved);
    }
}

void OnActivate(DialogRecord& record, HWND window, bool active) {
    SwitchHelpContext(record, active);
    if (IsToolDialog(window)) {
        record.flags.Assign(DialogFlag::ToolActive, active);
        SendMessage(AppTopWindow(), WM_NCACTIVATE, active, 0);
    }
}

/// For the messages after which the system has drawn its own frame, which the 3-D one must then cover.
LRESULT RedrawFrame(DialogRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCACTIVATE && IsToolDialog(window)) {
        wParam = wParam || DlgKeepCaptionActive();
        record.flags.Assign(DialogFlag::ToolActive, wParam);
    }
    LRESULT ignored;
    DefWindowProc(window, message, wParam, lParam);
    DlgDispatch(record, message, wParam, lParam, ignored);
    return TRUE;
}

void OnPaint(DialogRecord& record, HWND window) {
    if (const ScopedPaint paint{window})
        DlgPaint(record, *paint);
}

void OnDestroy(DialogRecord& record, HWND window, WPARAM wParam, LPARAM lParam) {
    ToCallback(record, WM_DESTROY, wParam, lParam);
    DlgRemoveToolDialog(window);
    SwitchHelpContext(record, false);
    DlgAttachRecord(window, nullptr);
}

void TakeFocusOnClick(HWND window) {
    if (!IsToolDialog(window))
        SetFocus(window);
}

LRESULT HandleMessage(DialogRecord& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: OnDestroy(record, window, wParam, lParam); break;
    case WM_ACTIVATE: OnActivate(record, window, LOWORD(wParam) != WA_INACTIVE); break;
    case WM_PAINT: OnPaint(record, window); return 0;
    case WM_CLOSE: DlgEnd(window, 0); return 0;
    case WM_NCACTIVATE:
    case WM_SETTEXT: return RedrawFrame(record, window, message, wParam, lParam);
    case WM_MENUCHAR: return PointerFrom<HMENU__>(lParam) == GetSystemMenu(window, FALSE) ? 0 : kCloseMenu;
    }

    LRESULT result;
    if (DlgDispatch(record, message, wParam, lParam, result))
        return result;

    switch (message) {
    case WM_NCLBUTTONDOWN: TakeFocusOnClick(window); break;
    case WM_LBUTTONDOWN:
        ShowArrow();
        TakeFocusOnClick(window);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_WININICHANGE: ToCallback(record, message, wParam, lParam); break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void DlgAdoptHelpContext(DialogRecord& record) {
    if (!record.helpContext || record.savedHelpContext != kNothingToRestore)
        return;
    const int previous = HelpSetContext(record.helpContext);
    record.savedHelpContext = previous ? previous : kNoHelpTopic;
}

LRESULT DlgDispatch(DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK)
        return DlgMouse(record, message, wParam, lParam);

    switch (message) {
    case WM_DESTROY: DlgDestroyItems(record); return TRUE;
    case WM_SIZE: OnSize(record); return TRUE;
    case WM_SETFOCUS: DlgFocusArrived(record); return TRUE;
    case WM_KILLFOCUS: DlgFocusLeft(record); return TRUE;
    case WM_PAINT: DlgPaint(record, *PointerFrom<DrawContext>(wParam)); return TRUE;
    case WM_NCACTIVATE: record.flags.Assign(DialogFlag::CaptionActive, wParam); [[fallthrough]];
    case WM_SETTEXT:
    case WM_NCPAINT: return PaintFrame(record);
    case WM_NCLBUTTONDOWN: CloseDropDown(record); return FALSE;
    case WM_INITMENU: CloseDropDown(record); return TRUE;
    case WM_COMMAND: result = DlgCommand(record, wParam, lParam); return TRUE;
    case WM_SYSCOMMAND: return OnSystemCommand(record, wParam, lParam);
    case WM_TIMER: return DlgTimer(record, wParam, lParam);
    case WM_CAPTURECHANGED: CtlCaptureLost(record, reinterpret_cast<HWND>(lParam)); return FALSE;
    case WM_MOUSEWHEEL:
    case WM_CHAR: return ToFocusedGadget(record, message, wParam, lParam);
    case msg::KeyStroke: return OnKeyStroke(record, wParam, lParam);
    case msg::UnusedKey: DlgKey(record, KeyFromParam(lParam)); return TRUE;
    case msg::UnusedChar: OnUnusedChar(record, static_cast<char>(wParam)); return TRUE;
    case msg::Relayout: RelayoutItems(record); return TRUE;
    case msg::ClickThrough: ToCallback(record, message, wParam, lParam); return TRUE;
    case msg::DrawItem:
    case msg::MeasureItem: return ToCallback(record, message, wParam, lParam);
    }
    return FALSE;
}

LRESULT CALLBACK DlgWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE && IsToolDialog(window))
        DlgAddToolDialog(window);
    if (const HeldRecord record{DlgGetRecord(window)})
        return HandleMessage(*record, window, message, wParam, lParam);
    return message == WM_MENUCHAR ? kCloseMenu : DefWindowProc(window, message, wParam, lParam);
}
