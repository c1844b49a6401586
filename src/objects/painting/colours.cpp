/*
 * Turns a document's colour numbers and shade records into RGB values, and those into brushes and
 * pens. A request first resolves its colours for the medium, then settles the brush style, then
 * asks one of two caches that all documents share. A cache hands out the tool it holds for an
 * equal description, or makes a new one and drops the one unused for longest. The module's basic
 * brushes bypass the caches. A flush destroys what the caches hold, so pointers from earlier
 * requests are dead after it.
 */
#include "objects/painting/colours.h"

#include <algorithm>
#include <array>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/colour_list.h"
#include "graphics/pen.h"

namespace {

constexpr int kFullStrength = 100;
constexpr int kMixedStrength = 255;

// The last few pens or brushes, by their description. A new one that cannot be made for want of memory leaves the
// cache as it was: the one it would have replaced may still be asked for.
template <typename Desc, typename Tool, Tool* (*Create)(const Desc&), void (*Destroy)(Tool*)>
class ToolCache {
public:
    // A hit and a miss both stamp the entry with a rising count, so the smallest stamp marks the
    // tool unused for longest. Unfilled entries have stamp 0 and used ones at least 1, so all 16
    // places fill up before a tool is replaced.
    Tool* Get(const Desc& desc) {
        auto entry = std::ranges::find_if(entries_, [&](const Entry& e) { return e.tool && e.desc == desc; });
        if (entry == entries_.end()) {
            Tool* made = Create(desc);
            if (!made)
                return nullptr;
            entry = std::ranges::min_element(entries_, {}, &Entry::lastUse);
            Destroy(entry->tool);
            *entry = {made, desc};
        }
        entry->lastUse = ++uses_;
        return entry->tool;
    }

    void Flush() {
        for (Entry& entry : entries_) {
            Destroy(entry.tool);
            entry = {};
        }
    }

private:
    struct Entry {
        Tool* tool = nullptr;
        Desc desc;
        uint64_t lastUse = 0;
    };

    std::array<Entry, 16> entries_;
    uint64_t uses_ = 0;
};

ToolCache<BrushDesc, Brush, BrushCreate, BrushDestroy> brushes;
ToolCache<PenDesc, Pen, PenCreate, PenDestroy> pens;

COLORREF ColourOf(const Document* doc, int colour, Medium medium) {
    return doc ? RndGetColor(*doc, colour, medium) : PrvGetColour(colour);
}

Brush* Solid(COLORREF colour) {
    return brushes.Get({.style = BrushStyle::Solid, .colour = colour});
}

Brush* TwoColours(BrushStyle style, uintptr_t detail, COLORREF foreground, COLORREF background) {
    return brushes.Get({.style = style, .colour = foreground, .hatch = detail, .secondColour = background});
}

Brush* Pattern(HBITMAP bitmap, COLORREF foreground, COLORREF background) {
    return TwoColours(BrushStyle::Pattern, reinterpret_cast<uintptr_t>(bitmap), foreground, background);
}

Brush* Tint(int percent, COLORREF foreground, COLORREF background) {
    // Tested first, since 255 would also pass the full-strength test below and come out as plain
    // foreground. Of the rest, 0 gives the background, 40 a tint and 100 the foreground.
    if (percent == kMixedStrength)
        return Pattern(WpvModule().brushes.screenPatterns.back(), foreground, background);
    if (percent == 0 || percent >= kFullStrength)
        return Solid(percent == 0 ? background : foreground);
    return TwoColours(BrushStyle::Tint, BrushPercents(percent), foreground, background);
}

}  // namespace

COLORREF RndGetColor(const Document& doc, int colour, Medium medium) {
    // Screen white comes from the document's own setting, even when its colour table is empty.
    // Otherwise a number outside the table falls back to entry 0.
    if (colour == kWhiteIndex && medium == Medium::Screen)
        return doc.screenWhite;
    if (doc.colours.count == 0)
        return kBlack;
    return doc.colours[doc.colours.Has(colour) ? colour : 0].colour;
}

Brush* WpvGetSolidBrush(const Document* doc, int colour, Medium medium) {
    const DocModule& module = WpvModule();
    if (colour == kMixedColourIndex)
        return module.brushes.basic[kBlackIndex];
    const COLORREF rgb = ColourOf(doc, colour, medium);
    // The range test has to precede the two array accesses. A document may define a basic colour
    // differently, so the ready-made brush serves only while both values agree.
    if (colour >= 0 && colour < kBaseColourCount && rgb == module.basicColours[colour] && module.brushes.basic[colour])
        return module.brushes.basic[colour];
    return Solid(rgb);
}

Brush* WpvGetShadeBrush(const Document* doc, const ShadeRecord& shade, Medium patterns, Medium medium) {
    if (!shade.Present())
        return nullptr;
    const COLORREF foreground =
        shade.foreground == kMixedColourIndex ? kLightGrey : ColourOf(doc, shade.foreground, medium);
    const COLORREF background =
        shade.background == kMixedColourIndex ? kDarkGrey : ColourOf(doc, shade.background, medium);

    if (shade.kind == shade_kind::Tint)
        return Tint(shade.firstPercent, foreground, background);
    if (shade.kind <= shade_kind::LastPattern) {
        const ModuleBrushes& module = WpvModule().brushes;
        const auto& bitmaps = patterns == Medium::Printer ? module.printerPatterns : module.screenPatterns;
        return Pattern(bitmaps[shade.kind - shade_kind::FirstPattern], foreground, background);
    }
    // Kinds between the patterns and the gradients fill nothing; those beyond the gradients fill
    // with the plain foreground.
    if (shade.kind < shade_kind::FirstGradient)
        return nullptr;
    if (shade.kind > shade_kind::LastGradient)
        return Solid(foreground);
    // The gradient styles must keep the same order as the gradient kinds: FirstGradient + 2
    // becomes GradientAcross + 2.
    const int style = static_cast<int>(BrushStyle::GradientAcross) + shade.kind - shade_kind::FirstGradient;
    return TwoColours(static_cast<BrushStyle>(style), BrushPercents(shade.firstPercent, shade.secondPercent),
                      foreground, background);
}

Pen* WpvGetPen(const Document* doc, int width, int colour, Medium medium) {
    return pens.Get({.style = PS_SOLID, .widthX = width, .widthY = width, .colour = ColourOf(doc, colour, medium)});
}

void WpvFlushBrushCache() {
    brushes.Flush();
    pens.Flush();
}
