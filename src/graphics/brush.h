// Brushes: the system's fills, and the program's own tints and gradients. A brush belongs to whoever created it;
// contexts that still refer to a destroyed brush fall back to the black stock brush.
#pragma once

#include <cstdint>
#include <type_traits>

#include "graphics/context.h"
#include "graphics/pen.h"

enum class BrushStyle : int {
    Solid = 0,
    Hollow = 1,
    Hatch = 2,
    Pattern = 3,  ///< A monochrome bitmap: the first colour on its 0 bits, the second on its 1 bits.
    Indexed = 4,
    DibPattern = 5,
    Tint = 6,        ///< A percentage of the first colour over the second.
    ExactSolid = 7,  ///< Never snapped to the palette.
    GradientAcross = 8,
    GradientDown = 9,
    GradientToCentre = 10,
    GradientToVerticalMiddle = 11,
    GradientToHorizontalMiddle = 12,
};

/// Has no padding, so that two of them can be compared as bytes.
struct BrushDesc {
    BrushStyle style = BrushStyle::Solid;
    COLORREF colour = 0;
    uintptr_t hatch = 0;  ///< The hatch index, bitmap or packed DIB, or `BrushPercents` for tints and gradients.
    COLORREF secondColour = 0;
    uint32_t padding = 0;

    bool operator==(const BrushDesc&) const = default;
};
// Descriptors are also compared as bytes, so no byte of one may be left unset.
static_assert(std::has_unique_object_representations_v<BrushDesc>);

/// The `hatch` of a tint or gradient: how strong its first and its second colour are.
constexpr uintptr_t BrushPercents(int first, int second = 0) {
    return MAKEWORD(first, second);
}

constexpr bool IsGradient(BrushStyle style) {
    return style >= BrushStyle::GradientAcross && style <= BrushStyle::GradientToHorizontalMiddle;
}

struct Brush {
    BrushDesc desc;
    HBRUSH handle = nullptr;
    POINT patternAlignment{};  ///< Screen position of the last context's device origin, on the 8-pixel grid.
    POINT deviceAlignment{};   ///< That device origin itself, on the same grid.
    HGLOBAL ditherPattern = nullptr;
    HBRUSH ditherBrush = nullptr;
};

inline bool IsGradient(const Brush* brush) {
    return brush && IsGradient(brush->desc.style);
}

enum class StockBrush {
    HalfGrey = 0,  ///< Every other pixel black.
    LightGrey = 1,
    Grey = 2,  ///< The same record as `LightGrey`.
    DarkGrey = 3,
    White = 4,
    Black = 5,
    Hollow = 6,
    Workspace = 7,
    Window = 8,
    ButtonFace = 9,
    ButtonShadow = 10,
    ButtonHighlight = 11,
    EditBackground = 12,  ///< The same record as `Window`.
    ScrollBar = 13,
    ListBackground = 14,  ///< The same record as `Window`.
    WindowFrame = 15,
    WindowText = 16,
    ActiveCaption = 17,
    InactiveCaption = 18,
    Menu = 19,
    Highlight = 37,
};

Brush* BrushCreate(const BrushDesc& desc);
Brush* BrushCreateSolid(COLORREF colour);

/// Null is allowed.
void BrushDestroy(Brush* brush);

/// A null brush describes itself as a `DibPattern` without a pattern.
BrushDesc BrushGetDesc(const Brush* brush);

/// Changes a brush in place, or creates one for null. A change of the second colour alone is not taken over.
Brush* BrushUpdate(Brush* brush, const BrushDesc& desc);

Brush* BrushGetStock(StockBrush which);
Brush* BrushGetSysStock(StockBrush which, StockRequest request);
void BrushFreeStock(StockScope scope = StockScope::All);

/// Puts a brush into the device; null fills nothing. The drawing functions do this themselves.
bool GfxSelectBrush(DrawContext& context, Brush* brush);

/// The device brush that stands for a brush on this context.
HBRUSH BrushDeviceHandle(const DrawContext& context, const Brush* brush);

/// Remakes the stock brushes, pens and fonts that follow the system's settings, in place.
void GfxRefreshSysColours();

using ScopedBrush = ScopedHandle<Brush*, BrushDestroy>;
