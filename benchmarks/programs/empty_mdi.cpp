// The yardstick of the start-up benchmark: a maximised MDI frame and nothing else.
#include "platform/base/win32.h"

namespace {

// Still null while the frame is being created, so the messages of that time reach DefFrameProcA
// without a client window.
HWND client = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefFrameProcA(window, client, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
    const WNDCLASSA frameClass{.lpfnWndProc = FrameProc, .hInstance = instance, .lpszClassName = "EmptyMdi"};
    RegisterClassA(&frameClass);
    const HWND frame = CreateWindowA("EmptyMdi", "Empty", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                                     nullptr, nullptr, instance, nullptr);
    CLIENTCREATESTRUCT creation{};
    // Created with no size: DefFrameProcA fits the client into the frame on WM_SIZE, which showing
    // the frame brings about.
    client = CreateWindowA("MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame, nullptr, instance, &creation);
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    UpdateWindow(frame);
    // GetMessageA returns 0 for WM_QUIT and -1 on failure, and both end the loop.
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;)
        DispatchMessageA(&message);
    return 0;
}
