/*
 * Copies a rectangle of a drawing context into a bitmap whose memory can be read, and from there
 * into a vector.
 */
#include "support/pixels.h"

#include "platform/base/scoped.h"

Pixels GrabPixels(HDC from, const RECT& rect) {
    Pixels grabbed{Width(rect), Height(rect)};
    // The negative height puts the top row first in memory, as Pixels::At expects.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), grabbed.width, -grabbed.height, 1, 32}};
    void* bits = nullptr;
    const ScopedGdi<HBITMAP> bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const ScopedDc memory(CreateCompatibleDC(nullptr));
    const ScopedSelection selection(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, grabbed.width, grabbed.height, from, rect.left, rect.top, SRCCOPY);
    // GDI may still hold the copy in its batch, so the bits are read only after a flush.
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    grabbed.rows.assign(first, first + static_cast<size_t>(grabbed.width) * grabbed.height);
    return grabbed;
}
