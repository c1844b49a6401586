#include "runtime/message_loop.h"

#include <chrono>
#include <utility>

#include "runtime/idle_jobs.h"
#include "runtime/upcalls.h"

namespace {

/// Long work serves the queue no more often than this. Under some systems each look into an empty queue is a round
/// trip to a server and a yield, which costs more than an item of the work; a click still waits no longer than this
/// and one item.
constexpr std::chrono::milliseconds kServeInterval{15};

bool quitRequested = false;
std::chrono::steady_clock::time_point lastServed;
const AccelTable* loopTable = nullptr;
HWND captureWindow = nullptr;
HeldCommands* holder = nullptr;

/// What a user gives with a menu, a key or a close box.
bool IsCommand(UINT message) {
    return message == WM_COMMAND || message == WM_SYSCOMMAND || message == WM_CLOSE;
}

bool Waiting(UINT first, UINT last) {
    MSG message;
    return PeekMessageA(&message, nullptr, first, last, PM_NOREMOVE);
}

void Dispatch(const MSG& message) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

/// The system opens the menu bar when Alt goes up with no other key pressed since it went down, and it learns of the
/// keys in between as they reach a window. A key with Alt that the program takes for a command of its own reaches none,
/// so the system hears of it here: else the menu bar would take the letters typed after Alt+Left or Alt+Backspace.
void TellSystemOfTakenKey(const MSG& message) {
    const bool withAlt = message.message == WM_SYSKEYDOWN && (HIWORD(message.lParam) & KF_ALTDOWN) != 0;
    // Alt+F4 would also close the window: a table never holds it, but a key that is taken must do one thing only.
    if (withAlt && message.wParam != VK_F4)
        DefWindowProcA(message.hwnd, message.message, message.wParam, message.lParam);
}

void DispatchKeyDown(MSG message, HWND commandWindow, const AccelTable* table) {
    const int virtualKey = static_cast<int>(message.wParam);
    if (captureWindow && (virtualKey == VK_CONTROL || virtualKey == VK_MENU))
        SendMessageA(captureWindow, msg::KeyStroke, VK_MENU, 0);
    PopHelpSuppress();

    const KeyCode code = AppKeyCode(message.message == WM_SYSKEYDOWN, virtualKey);
    if (const int command = commandWindow && table ? AccelLookup(*table, code) : 0) {
        TellSystemOfTakenKey(message);
        SendMessageA(commandWindow, WM_COMMAND, command, 0);
        return;
    }

    Dispatch(message);
    // The keys beside the numeric pad that share its codes come with the extended flag.
    const bool numericPad = (HIWORD(message.lParam) & KF_EXTENDED) == 0;
    if (AppIsCommandKey(code, numericPad)) {
        message.message = msg::KeyStroke;
        message.wParam = 0;
        message.lParam = PackKey(code);
        DispatchMessageA(&message);
    }
}

/// Takes the table by reference because fetching a message delivers sent ones, which may replace and free it.
bool Pump(HWND commandWindow, PumpMode mode, const AccelTable* const& table) {
    if (!AppMessageWaiting() && (AppRunIdleJob() || mode == PumpMode::NoWait))
        return false;

    MSG message;
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
        AppSetQuitFlag();
        return false;
    }
    if (holder && holder->Hold(message))
        return true;
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        DispatchKeyDown(message, commandWindow, table);
        return true;
    }
    if (message.message == WM_LBUTTONDOWN)
        PopHelpSuppress();
    Dispatch(message);
    return true;
}

}  // namespace

bool AppPumpMessage(HWND commandWindow, PumpMode mode, const AccelTable* table) {
    return Pump(commandWindow, mode, table);
}

void AppServeQueue(HWND commandWindow) {
    if (std::chrono::steady_clock::now() - lastServed < kServeInterval)
        return;
    do {
        Pump(commandWindow, PumpMode::NoWait, nullptr);
    } while (AppMessageWaiting());
    lastServed = std::chrono::steady_clock::now();
}

void AppRunMessageLoop(HWND commandWindow, PumpMode mode, const AccelTable* table) {
    loopTable = table;
    while (!quitRequested)
        Pump(commandWindow, mode, loopTable);
    quitRequested = false;
}

const AccelTable* AppSetLoopAccelTable(const AccelTable* table) {
    return std::exchange(loopTable, table);
}

void AppSetQuitFlag() {
    quitRequested = true;
}

bool AppQuitRequested() {
    return quitRequested;
}

bool AppMessageWaiting() {
    return Waiting(0, 0);
}

bool AppKeyWaiting() {
    return Waiting(WM_KEYFIRST, WM_KEYLAST);
}

void AppSetCapture(HWND window) {
    captureWindow = window;
    SetCapture(window);
}

void AppReleaseCapture() {
    captureWindow = nullptr;
    ReleaseCapture();
}

HeldCommands::HeldCommands() : outer_(std::exchange(holder, this)) {}

HeldCommands::~HeldCommands() {
    holder = outer_;
    for (const MSG& message : held_)
        PostMessageA(message.hwnd, message.message, message.wParam, message.lParam);
}

bool HeldCommands::Hold(const MSG& message) {
    if (!message.hwnd || !IsCommand(message.message) || IsWindowEnabled(GetAncestor(message.hwnd, GA_ROOT)))
        return false;
    held_.push_back(message);
    return true;
}
