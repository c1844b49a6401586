// A document window that only takes notes, and a way to let the frame catch up.
#pragma once

#include <vector>

#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "shell/frame.h"
#include "support/test_frame.h"

// Stores its own address in the window, so it must not be moved or copied while the window is in
// use.
struct FakeDocument {
    struct Command {
        int id;
        int code;
        LPARAM lParam;
        bool operator==(const Command&) const = default;
    };

    HWND window = nullptr;
    bool refuses = false;
    std::vector<Command> commands;

    FakeDocument() {
        StartFrameForTests();
        const WNDCLASSA windowClass{.lpfnWndProc = Proc, .hInstance = AppMainModule, .lpszClassName = "FakeDocument"};
        // A second object finds the class already registered; this call then fails and the first
        // registration serves.
        RegisterClassA(&windowClass);
        window = CreateMDIWindowA("FakeDocument", "Fake", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                  FrameMdiClient(), AppMainModule, 0);
        // Messages sent during creation come before this and find no object, so they go unnoted to
        // the default handling.
        SetWindowLongPtr(window, GWLP_USERDATA, AsParam(this));
    }
    // Detaches the object but leaves the window, whose later messages then find null.
    ~FakeDocument() { SetWindowLongPtr(window, GWLP_USERDATA, 0); }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = PointerFrom<FakeDocument>(GetWindowLongPtr(window, GWLP_USERDATA));
        if (self && message == WM_COMMAND)
            self->commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam});
        // Zero keeps the window open on a close request and says no to the end of the session.
        if (self && self->refuses && (message == WM_CLOSE || message == WM_QUERYENDSESSION))
            return 0;
        return DefMDIChildProc(window, message, wParam, lParam);
    }
};

// Handles what is already waiting and returns once nothing is left.
inline void Settle() {
    while (AppPumpMessage(nullptr, PumpMode::NoWait, nullptr)) {
    }
}

inline RECT RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}
