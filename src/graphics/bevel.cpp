/*
 * Draws a bevel as flat rectangles in stock brushes. The flags are first turned into a BevelLook,
 * by NewLook or OldLook according to the system's look, and GfxDrawBevel paints from that
 * description. It paints the border, then the face, then the top-left bands and last the
 * bottom-right ones.
 */
#include "graphics/bevel.h"

#include "graphics/shapes.h"
#include "runtime/system_flags.h"

namespace {

constexpr StockBrush kHighlight = StockBrush::ButtonHighlight;
constexpr StockBrush kFace = StockBrush::ButtonFace;
constexpr StockBrush kShadow = StockBrush::ButtonShadow;
constexpr StockBrush kFrame = StockBrush::WindowFrame;

/// One-pixel bands along two sides, from the outside in.
struct Edge {
    // How many of the bands are drawn; those beyond the count are not read.
    int count;
    StockBrush bands[2];
};

struct BevelLook {
    int border;
    bool squareCorners;
    Edge topLeft;
    Edge bottomRight;
};

BevelLook OldLook(FlagSet<BevelFlag> flags) {
    // In this look the three flags give the same picture: one shadow band at the top left and none
    // at the bottom right, where the face reaches the border.
    const bool sunken = flags.HasAny({BevelFlag::Sunken, BevelFlag::Pushed, BevelFlag::Latched});
    return {.border = flags.Has(BevelFlag::Framed) ? 2 : 1,
            .squareCorners = flags.Has(BevelFlag::SquareCorners),
            .topLeft = {1, {sunken ? kShadow : kHighlight}},
            .bottomRight = {sunken ? 0 : 2, {kShadow, kShadow}}};
}

BevelLook NewLook(FlagSet<BevelFlag> flags) {
    // Only a square bevel is truly sunken; a rounded one is a button, and looks pushed.
    const bool sunken = flags.HasAll({BevelFlag::Sunken, BevelFlag::SquareCorners}) && !flags.Has(BevelFlag::Latched);
    const bool pushed =
        flags.HasAny({BevelFlag::Pushed, BevelFlag::Latched}) || (flags.Has(BevelFlag::Sunken) && !sunken);
    const int border = flags.Has(BevelFlag::Framed) ? 1 : 0;
    // Tested first because both can hold: a square sunken bevel that is also pushed gets shadow at
    // the top left and highlight at the bottom right, while a pushed button gets shadow all round.
    if (pushed)
        return {border, true, {1, {kShadow}}, {1, {sunken ? kHighlight : kShadow}}};
    if (sunken)
        return {border, true, {2, {kFrame, kShadow}}, {1, {kHighlight}}};
    const Edge light =
        flags.Has(BevelFlag::SwapInnerColours) ? Edge{2, {kFace, kHighlight}} : Edge{2, {kHighlight, kFace}};
    return {border, true, light, {2, {kFrame, kShadow}}};
}

void Fill(DrawContext& context, StockBrush brush, std::initializer_list<RECT> strips) {
    for (const RECT& strip : strips)
        GfxFillRect(context, strip, BrushGetStock(brush));
}

// `cornerGap` shortens each strip at both ends, so a gap of 1 leaves the four corner pixels
// unpainted.
void DrawBorder(DrawContext& context, const RECT& r, int width, int cornerGap) {
    Fill(context, kFrame,
         {{r.left + cornerGap, r.top, r.right - cornerGap, r.top + width},
          {r.left + cornerGap, r.bottom - width, r.right - cornerGap, r.bottom},
          {r.left, r.top + cornerGap, r.left + width, r.bottom - cornerGap},
          {r.right - width, r.top + cornerGap, r.right, r.bottom - cornerGap}});
}

}  // namespace

void GfxDrawBevel(DrawContext& context, const RECT& rect, FlagSet<BevelFlag> flags) {
    const BevelLook look = AppHasNewLook() ? NewLook(flags) : OldLook(flags);
    if (look.border > 0)
        DrawBorder(context, rect, look.border, look.squareCorners ? 0 : 1);

    const RECT inner = Inflated(rect, -look.border, -look.border);
    const int light = look.topLeft.count, dark = look.bottomRight.count;
    // The face fills what the bands leave: a raised, framed bevel of 20 x 20 in the new look loses
    // 1 pixel of border and 2 of bands on each side, which leaves 14 x 14.
    Fill(context, flags.Has(BevelFlag::Latched) ? kHighlight : kFace,
         {{inner.left + light, inner.top + light, inner.right - dark, inner.bottom - dark}});
    for (int band = 0; band < light; ++band) {
        const RECT r = Inflated(inner, -band, -band);
        Fill(context, look.topLeft.bands[band],
             {{r.left, r.top, r.left + 1, r.bottom}, {r.left, r.top, r.right, r.top + 1}});
    }
    // Both sets of bands reach the top-right and bottom-left corners, so the order decides that
    // dark covers light there.
    for (int band = 0; band < dark; ++band) {
        const RECT r = Inflated(inner, -band, -band);
        Fill(context, look.bottomRight.bands[band],
             {{r.left, r.bottom - 1, r.right, r.bottom}, {r.right - 1, r.top, r.right, r.bottom}});
    }
}
