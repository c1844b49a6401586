/*
 * Copies a window's pixels, or the whole screen's for null, into a 32-bit DIB section and writes
 * them out as a bitmap file: file header, info header, pixels.
 */
#include "support/screenshot.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/scoped.h"

// A test may go to another folder, but the runner looks here.
static const std::filesystem::path kStartFolder = std::filesystem::current_path();

void SaveScreenshot(HWND window, const char* name) {
    RECT box;
    GetWindowRect(window ? window : GetDesktopWindow(), &box);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    // Drawing reaches the screen with a delay, but is in the window's own surface at once.
    HDC source = GetWindowDC(window);
    ScopeExit release([&] { ReleaseDC(window, source); });
    // The positive height makes the rows run bottom-up, the usual order in a bitmap file, so the
    // memory can be written as it lies.
    const BITMAPINFO format{{sizeof format.bmiHeader, Width(box), Height(box), 1, 32, BI_RGB}};
    void* pixels = nullptr;
    ScopedGdi<HBITMAP> bitmap(CreateDIBSection(source, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
    ScopedDc memory(CreateCompatibleDC(source));
    ScopedSelection selection(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, Width(box), Height(box), source, 0, 0, SRCCOPY);
    // GDI may batch the BitBlt; `pixels` is read directly below, so the batch must be carried out
    // first.
    GdiFlush();

    constexpr WORD kBitmapSignature = 0x4D42;
    constexpr DWORD kPixelOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // Rows of 4-byte pixels need no padding: 100 by 50 gives 20000 bytes.
    const DWORD pixelBytes = Width(box) * Height(box) * sizeof(RGBQUAD);
    const BITMAPFILEHEADER head{kBitmapSignature, kPixelOffset + pixelBytes, 0, 0, kPixelOffset};
    std::ofstream file(kStartFolder / (std::string(name) + ".shot.bmp"), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&head), sizeof head);
    file.write(reinterpret_cast<const char*>(&format.bmiHeader), sizeof format.bmiHeader);
    file.write(static_cast<const char*>(pixels), pixelBytes);
}
