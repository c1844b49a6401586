#include "platform/base/win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int show) {
    const WNDCLASSA frameClass{.lpfnWndProc = DefWindowProcA, .hInstance = instance, .lpszClassName = "Frame"};
    RegisterClassA(&frameClass);
    HWND window = CreateWindowA("Frame", "Plumtag", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    while (IsWindow(window) && GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
