/*
 * Plays the part of a dialog: gadgets and child windows sit in one popup window, and made-up input
 * reaches them as messages to it. The window procedure first offers a message to the gadget that
 * should have it by focus, capture or position; of the rest, input, commands and private messages
 * go into a list. Gadgets report through a callback into that same list, which a test takes and
 * thereby empties. A request for the focus is answered at once and not listed.
 */
#include "support/test_host.h"

#include <cstdlib>

#include "controls/hosted_gadget.h"
#include "graphics/context.h"
#include "runtime/message_loop.h"
#include "runtime/window_creation.h"
#include "support/program_start.h"

namespace {
constexpr char kClassName[] = "TestHost";
constexpr DWORD kLongWaitMilliseconds = 20000;
}  // namespace

TestHost::TestHost(RECT place) {
    StartProgramForTests();
    const WNDCLASSA windowClass{
        .style = CS_DBLCLKS, .lpfnWndProc = WindowProc, .hInstance = AppMainModule, .lpszClassName = kClassName};
    RegisterClassA(&windowClass);
    heap = MemHeapCreate(heap_params::Dialog);
    window = AppCreateWindow(kClassName, "", WS_POPUP | WS_CLIPCHILDREN, place.left, place.top, Width(place),
                             Height(place), nullptr, nullptr, nullptr, nullptr);
    // Messages sent while the window is being created come before this line, so WindowProc finds
    // no host for them and leaves them to Windows.
    SetWindowLongPtrA(window, GWLP_USERDATA, AsParam(this));
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

TestHost::~TestHost() {
    // A test's callback may refer to locals that have already gone, so nothing that the gadgets
    // notify while they are destroyed may reach it.
    onNotify = nullptr;
    focused_ = nullptr;
    // The list is emptied before the first gadget goes, so a paint or a click that arrives
    // meanwhile finds no half-destroyed gadget. The window still stands at this point, and the
    // heap goes last.
    for (Gadget* gadget : std::exchange(gadgets_, {}))
        Send(*gadget, WM_DESTROY, kDestroyWithHost);
    CtlDestroyHostPopup(*this);
    DestroyWindow(window);
    CtlDestroyHostHeap(*this);
}

Gadget& TestHost::Add(GadgetKind kind, RECT rect, uint32_t style, TextOrId text) {
    Gadget* gadget = CtlCreate(*this, text, rect, nextId_++, style, kind, nullptr, OnNotify);
    if (!gadget)
        std::abort();
    gadgets_.push_back(gadget);
    InvalidateRect(window, nullptr, TRUE);
    return *gadget;
}

HWND TestHost::AddWindow(const char* className, const RECT& rect, DWORD style, const char* text) {
    return AppCreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, Width(rect),
                             Height(rect), window, ChildId(nextId_++), nullptr, nullptr);
}

LRESULT TestHost::Send(Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    return CtlCallHandler(*this, gadget, message, wParam, lParam);
}

LRESULT TestHost::SendText(Gadget& gadget, UINT message, int index, const char* text) {
    return Send(gadget, message, index, AsParam(text));
}

std::string TestHost::TextOf(Gadget& gadget) {
    // The buffer starts zeroed, so a gadget that writes nothing reads as an empty text.
    std::vector<char> text(kMemHeapMaxBlock);
    Send(gadget, WM_GETTEXT, text.size(), AsParam(text.data()));
    return text.data();
}

void TestHost::Focus(Gadget* gadget) {
    if (gadget == focused_)
        return;
    // The new focus is stored before either message is sent: a handler that asks for the same
    // focus again returns early instead of recursing.
    if (Gadget* previous = std::exchange(focused_, gadget))
        Send(*previous, WM_KILLFOCUS);
    if (gadget)
        Send(*gadget, WM_SETFOCUS);
}

void TestHost::Key(KeyCode code) {
    SendMessageA(window, msg::KeyStroke, 0, PackKey(code));
}

void TestHost::Type(std::string_view text) {
    for (char character : text)
        SendMessageA(window, WM_CHAR, character, 0);
}

void TestHost::Mouse(UINT message, POINT point, WPARAM keys) {
    // The point is given in this window's client area. If another window, such as a popup, holds
    // the capture, the message goes there with the point converted, as Windows would do it.
    HWND target = GetCapture() ? GetCapture() : window;
    MapWindowPoints(window, target, &point, 1);
    SendMessageA(target, message, keys, PackPoint(point));
}

void TestHost::Click(POINT point, WPARAM keys) {
    Mouse(WM_LBUTTONDOWN, point, keys | MK_LBUTTON);
    Mouse(WM_LBUTTONUP, point, keys);
}

bool TestHost::PumpUntil(const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + kLongWaitMilliseconds;
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        // The real pointer must not disturb the presses that a test makes up.
        MSG ignored;
        while (PeekMessageA(&ignored, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        }
        // With nothing to pump, it sleeps until input comes or 10 ms pass, so the loop does not
        // spin and a condition that depends on time alone is still checked again.
        if (!AppPumpMessage(nullptr, PumpMode::NoWait, nullptr))
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

std::vector<TestHost::Notification> TestHost::Take(UINT message) {
    auto taken = std::exchange(heard, {});
    // With WM_COMMAND, WM_HSCROLL, WM_COMMAND heard, Take(WM_COMMAND) gives two entries and the
    // scroll is lost. Take one kind only when the others no longer matter.
    std::erase_if(taken, [&](const Notification& notification) { return notification.message != message; });
    return taken;
}

std::vector<int> TestHost::TakeCodes() {
    std::vector<int> codes;
    for (const Notification& notification : Take(WM_COMMAND))
        codes.push_back(HIWORD(notification.wParam));
    return codes;
}

LRESULT TestHost::Hear(const Notification& notification) {
    // Written down before the callback runs, so the callback finds its own notification at the end
    // of the list.
    heard.push_back(notification);
    return onNotify ? onNotify(notification) : 0;
}

LRESULT TestHost::OnNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& self = static_cast<TestHost&>(host);
    if (message != msg::WantFocus)
        return self.Hear({message, wParam, lParam});
    self.Focus(&gadget);
    return 0;
}

// Null means that the window deals with the message itself. Typing with no gadget focused
// therefore ends up in the list as WM_CHAR.
Gadget* TestHost::Recipient(UINT message, LPARAM lParam) {
    if (message == WM_CHAR || message == msg::KeyStroke || message == WM_MOUSEWHEEL)
        return focused_;
    if (message == WM_TIMER)
        return timerGadget;
    if (message < WM_MOUSEMOVE || message > WM_LBUTTONDBLCLK)
        return nullptr;
    // The capture comes before the hit test, so a gadget being dragged keeps getting moves and the
    // release outside its rectangle.
    if (captureGadget)
        return captureGadget;
    for (Gadget* gadget : gadgets_) {
        if (Contains(gadget->rect, PointFrom(lParam)))
            return gadget;
    }
    return nullptr;
}

void TestHost::Paint() {
    const ScopedPaint paint(window);
    FillRect(paint.Info().hdc, &paint.Info().rcPaint, GetSysColorBrush(background));
    for (Gadget* gadget : gadgets_)
        Send(*gadget, WM_PAINT, AsParam(paint.Get()));
}

LRESULT CALLBACK TestHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = PointerFrom<TestHost>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    if (Gadget* gadget = self->Recipient(message, lParam))
        return self->Send(*gadget, message, wParam, lParam);
    if (message == WM_PAINT) {
        self->Paint();
        return 0;
    }
    if (message == WM_CAPTURECHANGED)
        CtlCaptureLost(*self, reinterpret_cast<HWND>(lParam));
    // WM_COMMAND and the scroll messages of child windows lie between WM_KEYDOWN and WM_VSCROLL
    // and are recorded; WM_SIZE lies below and goes to Windows.
    const bool ofInterest = message >= WM_USER || (message >= WM_KEYDOWN && message <= WM_VSCROLL);
    return ofInterest ? self->Hear({message, wParam, lParam}) : DefWindowProcA(window, message, wParam, lParam);
}
