#include "controls/control_window.h"

#include <algorithm>

#include "graphics/context.h"
#include "runtime/resources.h"

namespace {

constexpr int kRecordWord = 0;
constexpr int kWindowTextSize = 128;

bool InRange(const MessageRange& range, UINT message) {
    return message >= range.first && message <= range.last;
}

void CreateRecord(const ControlWindowClass& description, HWND window) {
    ScopedHeap heap(MemHeapCreate(description.heap));
    auto* record = heap ? MemHeapNew<GadgetWindowRecord>(*heap) : nullptr;
    if (!record)
        return;
    record->host.window = window;
    record->host.heap = heap.Get();

    const auto windowStyle = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
    // The scroll bars that the style asks for are the gadget's, so the system's own must not show beside them.
    if (windowStyle & (WS_HSCROLL | WS_VSCROLL))
        ShowScrollBar(window, SB_BOTH, FALSE);

    char text[kWindowTextSize] = "";
    GetWindowTextA(window, text, sizeof text);
    RECT client;
    GetClientRect(window, &client);
    const uint32_t style = (windowStyle & ~description.stylesDropped) | description.stylesAdded;
    record->gadget =
        CtlCreate(record->host, text, client, GetDlgCtrlID(window), style, description.kind, nullptr, CtlDefaultNotify);
    if (!record->gadget) {
        CtlDestroyHostPopup(record->host);
        return;
    }
    SetWindowLongPtrA(window, kRecordWord, AsParam(record));
    heap.Release();
}

void DestroyRecord(HWND window, GadgetWindowRecord& record) {
    HandlerScope scope(record.host);
    CtlCallHandler(record.host, *record.gadget, WM_DESTROY, kDestroyWithHost);
    CtlDestroyHostPopup(record.host);
    SetWindowLongPtrA(window, kRecordWord, 0);
    CtlDestroyHostHeap(record.host);
}

LRESULT Paint(HWND window, GadgetWindowRecord& record) {
    ScopedPaint paint(window);
    if (!paint)
        return 0;
    GfxSetBackColour(*paint, kTransparent);
    return CtlCallHandler(record.host, *record.gadget, WM_PAINT, AsParam(paint.Get()), AsParam(&paint.Info()));
}

}  // namespace

bool CtlRegisterWindowClass(const ControlWindowClass& description, WNDPROC procedure, HINSTANCE module) {
    WNDCLASSA windowClass{};
    // Global, because a window may be created with another module than the one that registered its class.
    windowClass.style = description.classStyle | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = module;
    windowClass.lpszClassName = description.name;
    if (description.arrowCursor)
        windowClass.hCursor = AppArrowCursor();
    if (description.windowBackground)
        windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    return AppRegisterClass(windowClass) != 0;
}

GadgetWindowRecord* CtlWindowRecord(HWND window) {
    return PointerFrom<GadgetWindowRecord>(GetWindowLongPtrA(window, kRecordWord));
}

Gadget& CtlRecipient(const GadgetHost& host, Gadget& usual, UINT message) {
    if (host.captureGadget && InRange(kLeftMouseMessages, message))
        return *host.captureGadget;
    if (host.timerGadget && message == WM_TIMER)
        return *host.timerGadget;
    return usual;
}

LRESULT CtlWindowProc(const ControlWindowClass& description, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GadgetWindowRecord* record = CtlWindowRecord(window);
    if (!record) {
        if (message == WM_CREATE)
            CreateRecord(description, window);
    } else if (message == WM_DESTROY) {
        DestroyRecord(window, *record);
    } else if (message == WM_PAINT) {
        return Paint(window, *record);
    } else if (message == WM_CAPTURECHANGED) {
        CtlCaptureLost(record->host, reinterpret_cast<HWND>(lParam));
    } else if (std::ranges::any_of(description.forwarded, [&](auto& range) { return InRange(range, message); })) {
        Gadget& recipient = CtlRecipient(record->host, *record->gadget, message);
        return CtlCallHandler(record->host, recipient, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
