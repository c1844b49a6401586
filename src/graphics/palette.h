// The program's palette on 256-colour screens. A colour close to an entry is drawn as that entry, any other solid fill
// as an ordered dither of the sixteen standard colours. On other screens there is no palette and colours stay as they
// are.
#pragma once

#include <span>

#include "graphics/context.h"
#include "runtime/upcalls.h"  // PalRealizeForWindow and PalRefreshSystemEntries, which the runtime calls

inline constexpr int kPaletteSize = 256;

/// Makes the palette if the screen works with one. False when that fails.
bool PalCreate();

/// Makes the palette whatever the screen is.
bool PalInstall();
void PalDestroy();

/// Null when no palette is in use.
HPALETTE PalHandle();

inline bool PalInUse() {
    return PalHandle() != nullptr;
}

/// The colour table of every 8-bit DIB that the program makes.
std::span<const RGBQUAD, kPaletteSize> PalColours();

/// The header and colour table of such a DIB.
struct PaletteDibHead {
    BITMAPINFOHEADER header;
    RGBQUAD colours[kPaletteSize];
};
PaletteDibHead PalDibHead(int width, int height);

void PalSelectIntoDc(HDC dc);

/// The colour, marked palette-relative when it lies close to an entry.
COLORREF PalNearestRgb(int red, int green, int blue);

/// Sets or clears the palette-relative mark when a palette is in use.
COLORREF PalRelativeColour(COLORREF colour, bool relative);

/// The 8 x 8 packed DIB that stands for a colour, or null when none is needed. Give it back with `PalDitherRelease`.
HGLOBAL PalDitherPattern(COLORREF colour);

/// Null when the system refuses.
HBRUSH PalCreateDitherBrush(HGLOBAL pattern);

/// False for a pattern that was made while the cache was full; that one is freed at once.
bool PalDitherRelease(HGLOBAL pattern);

/// Bytes in the colour table of a DIB of this depth.
int PalColourTableSize(int bitsPerPixel);

/// Turns a bitmap into a packed DIB. On success the bitmap is deleted.
HGLOBAL PalDibFromBitmap(HDC dc, HBITMAP bitmap);

/// Loads the palette into the DIB section of a memory context.
void PalSetDibColourTable(DrawContext& context);
