#include "runtime/window_creation.h"

#include <string_view>
#include <utility>

#include "runtime/control_classes.h"
#include "runtime/idle_jobs.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "runtime/upcalls.h"

namespace {

bool nextWindowIsTop = true;
HWND topWindow = nullptr;
WNDPROC topWindowProc = nullptr;
WNDPROC buttonProc = nullptr;

bool IsClass(const char* className, std::string_view name) {
    return !IS_INTRESOURCE(className) && className == name;
}

/// Gives the procedure that the window had before.
WNDPROC Subclass(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

bool RealizeProgramPalette(HWND window) {
    if (PalRealizeForWindow(window) <= 0)
        return false;
    CallWindowProcA(topWindowProc, window, msg::RepaintDocuments, 0, 0);
    return true;
}

/// A menu or one of the system's dialogs owns the message loop, so ours cannot run the jobs.
void RunIdleJobsUntilMessage(HWND window) {
    while (AppRunIdleJob() && !AppMessageWaiting()) {
    }
    // A menu's loop then sleeps until new input comes, and a key that came while the jobs ran, which their looks into
    // the queue have met, need not count as new: the menu would sleep on it until the mouse moved. A posted message is.
    if (AppMessageWaiting())
        PostMessageA(window, WM_NULL, 0, 0);
}

LRESULT CALLBACK AppTopWindowSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: topWindow = nullptr; break;
    case WM_SYSCOLORCHANGE: PalRefreshSystemEntries(); break;
    case WM_ENTERIDLE: RunIdleJobsUntilMessage(window); return 0;
    case WM_PALETTECHANGED: return reinterpret_cast<HWND>(wParam) != window && RealizeProgramPalette(window);
    case WM_QUERYNEWPALETTE: return RealizeProgramPalette(window);
    case msg::DeferredOleNotify: return CntOnDeferredNotify(message, wParam, lParam);
    }
    return CallWindowProcA(topWindowProc, window, message, wParam, lParam);
}

/// Lets a dialog move the focus or press its default button while a button window has the focus.
LRESULT CALLBACK AppButtonSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR || message == msg::KeyStroke) {
        const int pressed = message == WM_CHAR ? static_cast<int>(wParam) : VirtualKey(KeyFromParam(lParam));
        if (pressed == VK_TAB || pressed == VK_RETURN)
            return AppSendToParent(window, message, wParam, lParam);
    }
    return CallWindowProcA(buttonProc, window, message, wParam, lParam);
}

}  // namespace

HWND AppCreateWindowEx(DWORD extendedStyle, const char* className, const char* caption, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menuOrId, HINSTANCE module, void* creationData) {
    // Decided before creating, because the top window makes its children during its WM_CREATE.
    const bool isTop = std::exchange(nextWindowIsTop, false);
    if (!module)
        module = IsClass(className, kStaticClass) ? AppSharedModule : AppMainModule;

    HWND window = CreateWindowExA(extendedStyle, className, caption, style, x, y, width, height, parent, menuOrId,
                                  module, creationData);
    if (!window)
        return nullptr;
    if (IsClass(className, kButtonClass))
        buttonProc = Subclass(window, AppButtonSubclass);
    if (isTop) {
        topWindow = window;
        topWindowProc = Subclass(window, AppTopWindowSubclass);
    }
    return window;
}

HWND AppCreateWindow(const char* className, const char* caption, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menuOrId, HINSTANCE module, void* creationData) {
    const DWORD extendedStyle = (style & kStyleModalFrame) ? WS_EX_DLGMODALFRAME : 0;
    return AppCreateWindowEx(extendedStyle, className, caption, style & ~kStyleModalFrame, x, y, width, height, parent,
                             menuOrId, module, creationData);
}

HWND AppTopWindow() {
    return topWindow;
}

LRESULT AppSendToParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND parent = GetParent(window);
    return parent ? SendMessageA(parent, message, wParam, lParam) : 0;
}

void AppSetScrollRange(HWND window, int bar, int minimum, int maximum, int page, bool redraw) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = minimum;
    info.nMax = maximum + page;
    info.nPage = page;
    SetScrollInfo(window, bar, &info, redraw);
}
