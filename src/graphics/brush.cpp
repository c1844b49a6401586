/*
 * Creates, changes and selects brush records that carry their GDI objects with them.
 * MakeDeviceObjects gives a record its plain brush and perhaps a dither pattern; the dither brush
 * is made from that pattern only when GfxSelectBrush first needs it. A context remembers its
 * selected record, so a brush is taken out of the contexts before its GDI objects are realigned or
 * deleted.
 */
#include "graphics/brush.h"

#include <algorithm>

#include "foundation/memory.h"
#include "graphics/context_list.h"
#include "graphics/palette.h"

namespace {

constexpr int kPatternSize = 8;

/// What a gradient brush shows where an operation has no gradient form, by style.
constexpr COLORREF kGradientPlaceholders[] = {0x000080, 0x008000, 0x008080, 0x800000, 0x800080};

/// The colour of the styles that the device draws as a solid brush.
COLORREF SolidColour(const BrushDesc& desc) {
    if (desc.style == BrushStyle::Tint)
        return ClrMix(desc.colour, desc.secondColour, LOBYTE(desc.hatch));
    // The table is indexed by the distance from GradientAcross, so its order has to follow that of
    // the gradient styles.
    if (IsGradient(desc.style))
        return kGradientPlaceholders[static_cast<int>(desc.style) - static_cast<int>(BrushStyle::GradientAcross)];
    if (desc.style == BrushStyle::Solid && !(desc.colour & kPaletteRelative))
        return PalNearestRgb(GetRValue(desc.colour), GetGValue(desc.colour), GetBValue(desc.colour));
    return desc.colour;
}

/// Gives a fresh record its device brush and dither pattern.
bool MakeDeviceObjects(Brush& brush) {
    const BrushDesc& desc = brush.desc;
    // These styles go to Windows by number, so their values have to match its BS_ constants.
    if (desc.style > BrushStyle::Solid && desc.style <= BrushStyle::DibPattern) {
        // For a DIB the colour member says how to read its colour table.
        const LOGBRUSH logBrush{static_cast<UINT>(desc.style), desc.colour, desc.hatch};
        brush.handle = CreateBrushIndirect(&logBrush);
        return brush.handle != nullptr;
    }
    const COLORREF colour = SolidColour(desc);
    brush.handle = CreateSolidBrush(colour);
    if (brush.handle && desc.style <= BrushStyle::ExactSolid)
        brush.ditherPattern = PalDitherPattern(colour);
    return brush.handle != nullptr;
}

void DeselectEverywhere(const Brush& brush) {
    GfxDeselectEverywhere(&DrawContext::selectedBrush, brush, GfxDeselectBrush);
}

void ReleaseDeviceObjects(Brush& brush) {
    // Comes first, because a brush must not be deleted while it is selected into a device context.
    DeselectEverywhere(brush);
    DeleteObject(brush.handle);
    if (brush.ditherBrush)
        DeleteObject(brush.ditherBrush);
    if (brush.ditherPattern)
        PalDitherRelease(brush.ditherPattern);
}

POINT OnPatternGrid(POINT point) {
    // The mask works because the size is a power of two, and it holds for negative coordinates
    // too: -3 becomes 5, and 10 becomes 2.
    return {point.x & (kPatternSize - 1), point.y & (kPatternSize - 1)};
}

/// Keeps a pattern fixed to the drawing when that is scrolled or its window has moved.
void Align(const DrawContext& context, Brush& brush) {
    POINT onScreen = context.deviceOrigin;
    if (context.window)
        ClientToScreen(context.window, &onScreen);
    const POINT deviceAlignment = OnPatternGrid(context.deviceOrigin);
    const POINT patternAlignment = OnPatternGrid(onScreen);
    // Only the remainders count, so scrolling by 8 pixels leaves the brush as it is.
    if (brush.deviceAlignment == deviceAlignment && brush.patternAlignment == patternAlignment)
        return;
    DeselectEverywhere(brush);
    UnrealizeObject(brush.handle);
    if (brush.ditherBrush)
        UnrealizeObject(brush.ditherBrush);
    brush.deviceAlignment = deviceAlignment;
    brush.patternAlignment = patternAlignment;
}

}  // namespace

Brush* BrushCreate(const BrushDesc& desc) {
    ScopedMem<Brush> brush(MemNew<Brush>());
    if (!brush)
        return nullptr;
    brush->desc = desc;
    return MakeDeviceObjects(*brush) ? brush.Release() : nullptr;
}

Brush* BrushCreateSolid(COLORREF colour) {
    return BrushCreate({.colour = colour, .secondColour = kWhite});
}

void BrushDestroy(Brush* brush) {
    if (!brush)
        return;
    // No drawing state may keep the freed record as its fill brush. Black takes its place, or null
    // when black itself is being destroyed.
    Brush* black = BrushGetStock(StockBrush::Black);
    GfxReplaceCurrent(&ContextState::fillBrush, brush, black == brush ? nullptr : black);
    ReleaseDeviceObjects(*brush);
    MemFree(brush);
}

BrushDesc BrushGetDesc(const Brush* brush) {
    return brush ? brush->desc : BrushDesc{.style = BrushStyle::DibPattern};
}

Brush* BrushUpdate(Brush* brush, const BrushDesc& desc) {
    if (!brush)
        return BrushCreate(desc);
    if (desc.style == brush->desc.style && desc.hatch == brush->desc.hatch && desc.colour == brush->desc.colour)
        return brush;
    // The new objects are made first, so a failure leaves the old brush usable. The record is
    // overwritten in place, so pointers to it stay valid, and the same pointer comes back either
    // way.
    Brush successor{.desc = desc};
    if (MakeDeviceObjects(successor)) {
        ReleaseDeviceObjects(*brush);
        *brush = successor;
    }
    return brush;
}

HBRUSH BrushDeviceHandle(const DrawContext& context, const Brush* brush) {
    if (!brush)
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // An information context gets the plain brush, and GfxSelectBrush makes no dither brush for
    // one either.
    return brush->ditherBrush && !GfxIsInfoContext(context) ? brush->ditherBrush : brush->handle;
}

bool GfxSelectBrush(DrawContext& context, Brush* brush) {
    if (brush) {
        Align(context, *brush);
        if (brush->ditherPattern && !brush->ditherBrush && !GfxIsInfoContext(context))
            brush->ditherBrush = PalCreateDitherBrush(brush->ditherPattern);
        // Done even when the brush is already selected, because the context's colours may have
        // changed since.
        if (brush->desc.style == BrushStyle::Pattern) {
            GfxApplyTextColour(context, brush->desc.colour);
            GfxApplyBackColour(context, brush->desc.secondColour);
        }
    }
    if (context.selectedBrush == brush)
        return true;
    // Windows gives a new origin to the brush that is selected next, so it is set before
    // SelectObject.
    const POINT origin = brush ? brush->deviceAlignment : POINT{};
    SetBrushOrgEx(context.dc, origin.x, origin.y, nullptr);
    if (!SelectObject(context.dc, BrushDeviceHandle(context, brush)))
        return false;
    // Recorded only after success, so that a failed selection is not taken for done the next time.
    context.selectedBrush = brush;
    return true;
}
