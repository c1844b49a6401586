// A plain grey bitmap file, for the tests that need a picture to choose.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

inline void WriteBitmap(const char* path, int width, int height) {
    const DWORD headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const std::string pixels(width * height * 3, '\x60');
    const BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(headers + pixels.size()), 0, 0, headers};
    const BITMAPINFOHEADER info = {sizeof info, width, height, 1, 24};
    FILE* out = std::fopen(path, "wb");
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), pixels.size(), 1, out);
    std::fclose(out);
}
