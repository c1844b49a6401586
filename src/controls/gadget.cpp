/*
 * Creates windowless gadgets and links them to their host window. Messages enter through
 * CtlCallHandler, whose HandlerScope counts nested calls in the host, and reports leave through
 * CtlNotify. The host's single slots for capture, timer and cached context are shared by its
 * gadgets. The nesting count decides when a condemned heap may go, so a handler can bring down its
 * own host and still return through valid memory.
 */
#include "controls/gadget.h"

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/item_list.h"
#include "controls/list_box.h"
#include "controls/scroll_bar.h"
#include "controls/static.h"
#include "foundation/memory_heap.h"
#include "graphics/context.h"
#include "runtime/window_creation.h"

namespace {

/// Sunken borders reach one pixel beyond the right and bottom edges, so that much is included.
void InvalidateFootprint(const GadgetHost& host, const RECT& rect) {
    CtlInvalidate(host, {rect.left, rect.top, rect.right + 1, rect.bottom + 1}, true);
}

void ResizeClientArea(HWND window, int width, int height) {
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    // The frame's share is the window size less the client size. If a window 110 wide has a client
    // area of 104, asking for 200 makes it 206 wide.
    SetWindowPos(window, nullptr, 0, 0, width + Width(frame) - Width(client), height + Height(frame) - Height(client),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void CtlInvalidate(const GadgetHost& host, const RECT& area, bool erase) {
    // A null window would stand for every window on the screen.
    if (host.window && IsWindowVisible(host.window))
        InvalidateRect(host.window, &area, erase);
}

Gadget* CtlCreate(GadgetHost& host, TextOrId text, RECT& rect, intptr_t id, uint32_t style, GadgetKind kind,
                  Gadget* owner, GadgetProc notify) {
    switch (kind) {
    case GadgetKind::Button:
    case GadgetKind::GroupBox: return BtnCreate(host, text, rect, id, style, owner, notify);
    case GadgetKind::ComboBox: return CboCreate(host, text, rect, id, style, owner, notify);
    case GadgetKind::ListBox: return LbxCreate(host, text, rect, id, style, owner, notify);
    case GadgetKind::Edit: return EdtCreate(host, text, rect, id, style, owner, notify);
    case GadgetKind::Static: return StcCreate(host, text, rect, id, style, owner, notify);
    case GadgetKind::ScrollBar: return ScbCreate(host, text, rect, id, style, owner, notify);
    case GadgetKind::ItemList: return ItlCreate(host, text, rect, id, style, owner, notify);
    default: return nullptr;
    }
}

HandlerScope::~HandlerScope() {
    // An inner call leaves the cleanup to the outermost scope, whose decrement takes the depth
    // from 1 to 0.
    if (--host_.nestingDepth > 0)
        return;
    CtlReleaseHostDC(host_);
    // The depth is 0 by now, so this call really frees the heap. The host may lie in it, so host_
    // must not be touched afterwards.
    if (host_.heapCondemned)
        CtlDestroyHostHeap(host_);
}

LRESULT CtlCallHandler(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    HandlerScope scope(host);
    return gadget.handler(host, gadget, message, wParam, lParam);
}

// This opens no HandlerScope, so the heap outlasts the callback only if the caller is already
// inside one.
LRESULT CtlNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler may outlive its window, but then nobody is left to hear from it.
    return host.heapCondemned ? 0 : gadget.notify(host, gadget, message, wParam, lParam);
}

LRESULT CtlNotifyCommand(GadgetHost& host, Gadget& gadget, int code) {
    // The id is cut to 16 bits: 0x12345 arrives as 0x2345.
    return CtlNotify(host, gadget, WM_COMMAND, MAKEWPARAM(gadget.id, code));
}

LRESULT CtlDefaultNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case msg::WantFocus: SetFocus(host.window); return 0;
    // The size comes from the gadget's rect and not from the parameters, so a sender must change
    // its rect before it notifies. Right and bottom equal width and height for a gadget at the
    // client area's origin.
    case msg::ResizeHost: ResizeClientArea(host.window, gadget.rect.right, gadget.rect.bottom); return 0;
    default: return AppSendToParent(host.window, message, wParam, lParam);
    }
}

DrawContext* CtlHostDC(GadgetHost& host) {
    // A condemned host gets no new context, since its heap is about to go.
    if (!host.cachedContext && !host.heapCondemned)
        host.cachedContext = GfxGetWindowContext(host.window);
    return host.cachedContext;
}

void CtlReleaseHostDC(GadgetHost& host) {
    if (host.cachedContext)
        GfxReleaseContext(std::exchange(host.cachedContext, nullptr));
}

HWND CtlSetCapture(GadgetHost& host, Gadget& gadget) {
    host.captureGadget = &gadget;
    return SetCapture(host.window);
}

void CtlReleaseCapture(GadgetHost& host) {
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
    // CtlCaptureLost then finds no gadget and does not mistake an ordinary release for a loss.
    host.captureGadget = nullptr;
    // Another window that has taken the mouse meanwhile keeps it.
    if (GetCapture() == host.window)
        ReleaseCapture();
}

void CtlCaptureLost(GadgetHost& host, HWND newCapture) {
    // The mouse has only passed between gadgets of this host, and captureGadget may already name
    // the new holder.
    if (newCapture == host.window)
        return;
    if (Gadget* gadget = std::exchange(host.captureGadget, nullptr))
        CtlCallHandler(host, *gadget, WM_CANCELMODE, 0, 0);
}

bool CtlSetTimer(GadgetHost& host, Gadget& gadget, UINT id, UINT milliseconds) {
    // The running id may be set again, even by another gadget, which then takes the timer over
    // with the new interval.
    if (host.timerGadget && id != host.timerId)
        return false;
    host.timerGadget = &gadget;
    host.timerId = id;
    SetTimer(host.window, id, milliseconds, nullptr);
    return true;
}

bool CtlKillTimer(GadgetHost& host, Gadget&, UINT id) {
    if (id != host.timerId)
        return false;
    host.timerGadget = nullptr;
    host.timerId = 0;
    KillTimer(host.window, id);
    return true;
}

bool CtlEnable(GadgetHost& host, Gadget& gadget, bool enable) {
    if (gadget.Enabled() != enable) {
        // The flip is right only because the test above has found the state to differ.
        gadget.style ^= gadget_style::Disabled;
        InvalidateFootprint(host, gadget.rect);
    }
    return true;
}

bool CtlMove(GadgetHost& host, Gadget& gadget, const RECT& rect) {
    // The old place is marked too, or the gadget's former image would stay on the host.
    InvalidateFootprint(host, gadget.rect);
    gadget.rect = rect;
    InvalidateFootprint(host, gadget.rect);
    return true;
}

void CtlDestroyHostPopup(GadgetHost& host) {
    if (host.dropDownPopup)
        DestroyWindow(host.dropDownPopup);
}

void CtlDestroyHostHeap(GadgetHost& host) {
    CtlReleaseHostDC(host);
    host.heapCondemned = true;
    // The field is emptied before the heap goes, as the host itself may lie in it. At a greater
    // depth the outermost HandlerScope calls this function again.
    if (host.nestingDepth == 0)
        MemHeapDestroy(std::exchange(host.heap, nullptr));
}
