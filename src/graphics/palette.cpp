/*
 * Holds the one logical palette and what is derived from it: the colours in DIB order, the palette
 * index of each standard colour, and a cache of dither patterns. PalInstall loads the entries and
 * makes the palette, then PalRefreshSystemEntries takes over the system's entries and recomputes
 * the derived data. While the palette is null, colours pass through unchanged and no patterns are
 * made. Patterns are counted: what PalDitherPattern returns has to go back through
 * PalDitherRelease.
 */
#include "graphics/palette.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/dither.h"
#include "res/shared_resources.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;

/// The system keeps this many entries for itself at each end.
constexpr int kSystemEntries = 10;
constexpr int kUpperSystemStart = kPaletteSize - kSystemEntries;

/// How near an entry must be, as the square of the distance, to stand for a colour.
constexpr int kSnapDistance = 36;
constexpr int kCachedPatterns = 64;
constexpr int kIndexedDepth = 8;
constexpr int kFewColoursDepth = 4;
constexpr int kTrueColourDepth = 24;

/// Rows of a DIB are padded to whole 32-bit words.
uint64_t DibRowBytes(int depth, int width) {
    // At 8 bits a width of 10 needs 80 bits, which round up to 3 words or 12 bytes. The 64-bit
    // type keeps large sizes from overflowing before the caller checks them.
    constexpr int kRowAlignmentBits = 32;
    return (uint64_t{static_cast<unsigned>(depth)} * static_cast<unsigned>(width) + kRowAlignmentBits - 1) /
           kRowAlignmentBits * sizeof(DWORD);
}

// A packed DIB: header, colour table and pixels follow each other in one block, as
// CreateDIBPatternBrush expects.
struct DitherDib {
    PaletteDibHead head;
    uint8_t pixels[kDitherPixels];
};

// An entry with no references is free, and its other fields are then meaningless.
struct CachedPattern {
    int references = 0;
    COLORREF colour = 0;
    HGLOBAL pattern = nullptr;
};

HPALETTE palette = nullptr;
// What DIB colour tables are filled from. It is kept apart from the palette object, and PalDestroy
// leaves it as it is.
std::array<RGBQUAD, kPaletteSize> paletteColours{};
std::array<uint8_t, kStandardColours> standardIndices{};
std::array<CachedPattern, kCachedPatterns> patternCache;

// The fields are copied by name because the two structures store red and blue in opposite order.
void KeepColours(std::span<const PALETTEENTRY> entries, int first) {
    std::ranges::transform(entries, paletteColours.begin() + first, [](const PALETTEENTRY& entry) {
        return RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
    });
}

/// Leaves the entries black when the resource is missing.
void ReadPaletteResource(std::span<PALETTEENTRY, kPaletteSize> entries) {
    HRSRC resource =
        AppSharedModule ? FindResourceA(AppSharedModule, MAKEINTRESOURCEA(data_id::Palette), RT_RCDATA) : nullptr;
    const void* data = resource ? LockResource(LoadResource(AppSharedModule, resource)) : nullptr;
    // A resource that is too short is ignored as a whole, so the entries are never filled in part.
    if (data && SizeofResource(AppSharedModule, resource) >= entries.size_bytes())
        std::memcpy(entries.data(), data, entries.size_bytes());
}

void FillPattern(HGLOBAL pattern, COLORREF colour) {
    // A null handle gives no lock and is skipped, which lets the refresh run over free cache
    // entries as well.
    if (const LockedGlobal<DitherDib> dib(pattern); dib)
        std::ranges::transform(DitherColour(colour), dib->pixels,
                               [](uint8_t number) { return standardIndices[number]; });
}

HGLOBAL MakePattern(COLORREF colour) {
    HGLOBAL pattern = GlobalAlloc(GHND, sizeof(DitherDib));
    if (const LockedGlobal<DitherDib> dib(pattern); dib) {
        dib->head = PalDibHead(kDitherSize, kDitherSize);
        dib->head.header.biSizeImage = kDitherPixels;
        dib->head.header.biClrUsed = kPaletteSize;
        // This locks the block a second time. Locks on a movable block are counted, so the outer
        // one stays valid.
        FillPattern(pattern, colour);
    }
    return pattern;
}

HGLOBAL PalDitherCacheFind(COLORREF colour) {
    for (CachedPattern& entry : patternCache) {
        // The reference test is essential: a free entry has colour 0, which would otherwise match
        // black and return a null pattern. A hit counts as a new reference that the caller must
        // release.
        if (entry.references > 0 && entry.colour == colour) {
            ++entry.references;
            return entry.pattern;
        }
    }
    return nullptr;
}

/// When the cache is full the pattern simply stays outside it.
void PalDitherCacheAdd(COLORREF colour, HGLOBAL pattern) {
    const auto free = std::ranges::find(patternCache, 0, &CachedPattern::references);
    // The count starts at 1 for the caller that asked for the pattern.
    if (free != patternCache.end())
        *free = {1, colour, pattern};
}

BITMAPINFOHEADER DibHeader(int width, int height, int depth) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(depth);
    header.biCompression = BI_RGB;
    return header;
}

// One bit per pixel becomes 8, 2 to 4 become 4, 5 to 8 become 8, and anything deeper becomes 24.
// Planes count too: 4 planes of 1 bit make a depth of 4.
int DibDepthFor(const BITMAP& bitmap) {
    const int depth = bitmap.bmPlanes * bitmap.bmBitsPixel;
    if (depth > kIndexedDepth)
        return kTrueColourDepth;
    return depth >= 2 && depth <= kFewColoursDepth ? kFewColoursDepth : kIndexedDepth;
}

}  // namespace

bool PalCreate() {
    const ScopedWindowDc screen(nullptr);
    // A screen that does not work with a palette counts as success, with none installed.
    return screen.Get() && (!(GetDeviceCaps(screen.Get(), RASTERCAPS) & RC_PALETTE) || PalInstall());
}

bool PalInstall() {
    // Laid out like LOGPALETTE, which itself declares room for only one entry.
    struct {
        WORD version = kPaletteVersion;
        WORD count = kPaletteSize;
        PALETTEENTRY entries[kPaletteSize]{};
    } logical;
    ReadPaletteResource(logical.entries);
    // PC_NOCOLLAPSE asks for a system slot of the entry's own instead of a match with a colour
    // that is already there. The system's entries at both ends go without it. The assignment also
    // overwrites whatever flags the resource held.
    for (int i = 0; i < kPaletteSize; ++i)
        logical.entries[i].peFlags = i < kSystemEntries || i >= kUpperSystemStart ? 0 : PC_NOCOLLAPSE;
    KeepColours(logical.entries, 0);
    PalDestroy();
    palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical));
    return palette && PalRefreshSystemEntries();
}

void PalDestroy() {
    if (palette)
        DeleteObject(std::exchange(palette, nullptr));
}

HPALETTE PalHandle() {
    return palette;
}

std::span<const RGBQUAD, kPaletteSize> PalColours() {
    return paletteColours;
}

PaletteDibHead PalDibHead(int width, int height) {
    PaletteDibHead head{DibHeader(width, height, kIndexedDepth), {}};
    std::ranges::copy(paletteColours, head.colours);
    return head;
}

void PalSelectIntoDc(HDC dc) {
    if (!palette)
        return;
    SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
}

// Returns 0 without a palette, the number of changed entries when there are any, and -1 when
// nothing changed or realizing failed.
int PalRealizeForWindow(HWND window) {
    if (!palette)
        return 0;
    const ScopedWindowDc dc(window);
    HPALETTE previous = SelectPalette(dc.Get(), palette, FALSE);
    const int changed = static_cast<int>(RealizePalette(dc.Get()));
    // The former palette goes back before the window's device is released, so ours does not stay
    // selected in it.
    SelectPalette(dc.Get(), previous, TRUE);
    return changed > 0 ? changed : -1;
}

bool PalRefreshSystemEntries() {
    if (!palette)
        return true;
    const ScopedWindowDc screen(nullptr);
    if (!screen.Get())
        return false;
    for (const int first : {0, kUpperSystemStart}) {
        PALETTEENTRY entries[kSystemEntries];
        // If the system does not deliver all ten entries, that end keeps its earlier colours.
        if (GetSystemPaletteEntries(screen.Get(), first, kSystemEntries, entries) == kSystemEntries) {
            SetPaletteEntries(palette, first, kSystemEntries, entries);
            KeepColours(entries, first);
        }
    }
    // The order matters: the nearest indices depend on the entries just set, and the cached
    // patterns depend on the indices. The patterns are rewritten in place, so handles already
    // given out stay valid.
    for (int number = 0; number < kStandardColours; ++number)
        standardIndices[number] = static_cast<uint8_t>(GetNearestPaletteIndex(palette, DitherStandardColour(number)));
    for (const CachedPattern& entry : patternCache)
        FillPattern(entry.pattern, entry.colour);
    return true;
}

COLORREF PalNearestRgb(int red, int green, int blue) {
    const COLORREF colour = RGB(red, green, blue);
    if (!palette || colour == kWhite)
        return colour;
    // A failed lookup returns CLR_INVALID, and the remainder keeps even that inside the table.
    const RGBQUAD& nearest = paletteColours[GetNearestPaletteIndex(palette, colour) % kPaletteSize];
    const int dr = nearest.rgbRed - red, dg = nearest.rgbGreen - green, db = nearest.rgbBlue - blue;
    // Differences of 4, 4 and 2 add up to 36 and still count as near; 5, 4 and 0 give 41 and do
    // not. The result carries the requested colour, not that of the entry.
    return dr * dr + dg * dg + db * db <= kSnapDistance ? colour | kPaletteRelative : colour;
}

COLORREF PalRelativeColour(COLORREF colour, bool relative) {
    if (!palette || colour == kNoColour)
        return colour;
    return (colour & kRgbMask) | (relative ? kPaletteRelative : 0);
}

HGLOBAL PalDitherPattern(COLORREF colour) {
    // A palette-relative colour is already matched to an entry and needs no dithering.
    if (!palette || (colour & kPaletteRelative))
        return nullptr;
    if (HGLOBAL cached = PalDitherCacheFind(colour))
        return cached;
    HGLOBAL pattern = MakePattern(colour);
    if (pattern)
        PalDitherCacheAdd(colour, pattern);
    return pattern;
}

HBRUSH PalCreateDitherBrush(HGLOBAL pattern) {
    return CreateDIBPatternBrush(pattern, DIB_RGB_COLORS);
}

bool PalDitherRelease(HGLOBAL pattern) {
    // Must come before the search, because free cache entries hold a null pattern and would be
    // found.
    if (!pattern)
        return false;
    const auto entry = std::ranges::find(patternCache, pattern, &CachedPattern::pattern);
    if (entry == patternCache.end()) {
        GlobalFree(pattern);
        return false;
    }
    // The last release frees the block and resets the entry, which makes it available again.
    if (--entry->references == 0)
        GlobalFree(std::exchange(*entry, {}).pattern);
    return true;
}

int PalColourTableSize(int bitsPerPixel) {
    // Four bytes for each possible index: 64 at 4 bits and 1024 at 8 bits. Deeper DIBs have no
    // table.
    return bitsPerPixel > kIndexedDepth ? 0 : static_cast<int>(sizeof(RGBQUAD)) << bitsPerPixel;
}

HGLOBAL PalDibFromBitmap(HDC dc, HBITMAP bitmap) {
    BITMAP info;
    if (!GetObjectA(bitmap, sizeof info, &info))
        return nullptr;
    BITMAPINFOHEADER header = DibHeader(info.bmWidth, info.bmHeight, DibDepthFor(info));
    const uint64_t imageSize = DibRowBytes(header.biBitCount, info.bmWidth) * static_cast<unsigned>(info.bmHeight);
    // Checked while the size still has 64 bits, since the header field and the sums below are
    // narrower.
    if (imageSize > INT32_MAX)
        return nullptr;
    header.biSizeImage = static_cast<DWORD>(imageSize);
    const size_t bitsOffset = sizeof header + PalColourTableSize(header.biBitCount);

    ScopedGlobal dib(GlobalAlloc(GHND, bitsOffset + header.biSizeImage));
    const LockedGlobal<BITMAPINFO> contents(dib.Get());
    if (!contents)
        return nullptr;
    contents->bmiHeader = header;
    uint8_t* bits = reinterpret_cast<uint8_t*>(contents.Get()) + bitsOffset;
    // GetDIBits reads the header to learn the wanted format and writes the colour table along with
    // the pixels, so the header has to be in place.
    if (!GetDIBits(dc, bitmap, 0, info.bmHeight, bits, contents.Get(), DIB_RGB_COLORS))
        return nullptr;
    // Only now does the bitmap change hands. After any earlier return the caller still owns it. It
    // must not be selected in a device, or it can be neither read reliably nor deleted.
    DeleteObject(bitmap);
    return dib.Release();
}

void PalSetDibColourTable(DrawContext& context) {
    if (palette)
        SetDIBColorTable(context.dc, 0, kPaletteSize, paletteColours.data());
}
