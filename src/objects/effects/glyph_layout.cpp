/*
 * Breaks an effect's text into lines, divides them among the parts of its shape and pushes the
 * letters' polygons. TfxLayoutGlyphs chooses the context to measure on and computes the box in
 * device pixels. LayOutOn selects the font and measures the lines before it lays out a part,
 * because a part's mapping depends on the bounds of all its lines. LayOutPart then sets the pen
 * for each line, and TfxGlyphPolygons advances it letter by letter. A failure at one of these
 * steps ends the whole layout with false.
 */
#include "objects/effects/glyph_layout.h"

#include <vector>

#include "objects/effects/glyph_outline.h"
#include "platform/base/text.h"

namespace {

constexpr size_t kMaxLines = 20;
constexpr int kMaxMargins = 800;

struct LineMeasure {
    std::string_view text;
    RECT ink = {};  ///< From the start of the baseline, y downwards; empty for an empty line.
};

struct Layout {
    DrawContext& dc;  ///< Holds the font.
    EffectBox box;
    Margins margins;
    EffectAlignment alignment;
    RECT shapeBounds;
    int lineHeight;
};

// The second margin of a pair gives way first.
Margins Limited(Margins margins) {
    // With 700 and 300 the second becomes 100: a pair never adds up to more than 800, which bounds
    // from below the divisor in MarginsAround and the font size in LayOutOn.
    for (auto [first, second] : {std::pair(&margins.left, &margins.right), std::pair(&margins.top, &margins.bottom)}) {
        *first = std::clamp(*first, -kMaxMargins, kMaxMargins);
        *second = std::clamp(*second, -kMaxMargins, kMaxMargins - *first);
    }
    return margins;
}

bool MeasureLine(DrawContext& dc, LineMeasure& line) {
    int pen = 0;
    for (const char character : line.text) {
        if (character == '\r')
            continue;
        const std::optional<Glyph> glyph = TfxMeasureGlyph(dc, character);
        if (!glyph)
            return false;
        const GLYPHMETRICS& metrics = glyph->metrics;
        // GDI gives the top of the black box as a height above the baseline, hence the minus sign.
        // UnionRect ignores an empty rectangle, so the initial empty ink does not draw the origin
        // into the bounds.
        const RECT ink = RectAt(pen + metrics.gmptGlyphOrigin.x, -metrics.gmptGlyphOrigin.y,
                                static_cast<int>(metrics.gmBlackBoxX), static_cast<int>(metrics.gmBlackBoxY));
        UnionRect(&line.ink, &line.ink, &ink);
        pen += metrics.gmCellIncX;
    }
    return true;
}

// No lines when a character cannot be measured.
std::vector<LineMeasure> TfxMeasureLines(DrawContext& dc, std::string_view text) {
    std::vector<LineMeasure> lines;
    // An empty text still gives one empty line, and "A\n" gives two, so an empty result can only
    // mean a failure. Lines after the twentieth are dropped.
    for (size_t start = 0; start <= text.size() && lines.size() < kMaxLines;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (!MeasureLine(dc, lines.emplace_back(LineMeasure{text.substr(start, end - start)})))
            return {};
        start = end + 1;
    }
    return lines;
}

RECT TfxLinesBounds(std::span<const LineMeasure> lines, int lineHeight) {
    RECT bounds = {};
    for (int baseline = 0; const LineMeasure& line : lines) {
        const RECT ink = Moved(line.ink, 0, baseline);
        UnionRect(&bounds, &bounds, &ink);
        baseline += lineHeight;
    }
    return bounds;
}

// The margins in pixels of the text, such that the text with them has the margins' share of the whole.
Margins MarginsAround(const RECT& ink, const Margins& margins) {
    // Shares of a tenth on both sides leave eight tenths for the text: 80 pixels of ink get 10 on
    // each side, a tenth of 100.
    const auto across = [&](int share) { return UtilMulDiv(Width(ink), share, kEffectScale - margins.Horizontal()); };
    const auto down = [&](int share) { return UtilMulDiv(Height(ink), share, kEffectScale - margins.Vertical()); };
    return {across(margins.left), down(margins.top), across(margins.right), down(margins.bottom)};
}

Fixed Indent(EffectAlignment alignment, int spare) {
    switch (alignment) {
    case EffectAlignment::Centre: return ToFixed(spare) / 2;
    case EffectAlignment::Right: return ToFixed(spare);
    default: return 0;
    }
}

bool LayOutPart(const Layout& layout, const EnvelopePart& part, std::span<const LineMeasure> lines,
                GlyphPolygons& polygons) {
    const RECT ink = TfxLinesBounds(lines, layout.lineHeight);
    const Margins margins = MarginsAround(ink, layout.margins);
    const RECT text = Outset(ink, margins);
    // Having nothing to draw is no failure, and an envelope could not be scaled to an empty
    // rectangle.
    if (IsRectEmpty(&text))
        return true;
    std::optional<EnvelopeState> state = TfxSetupPart(part, layout.box, text, layout.shapeBounds);
    if (!state)
        return false;

    const int available = state->AvailableWidth() - margins.Horizontal();
    for (const LineMeasure& line : lines) {
        // With ink from -2 to 98 and 100 pixels available, a line whose ink ends at 58 has 100 -
        // 60 = 40 to spare. It starts at 20 when centred and at 40 when set to the right, where
        // its ink ends at 98.
        state->pen.x = Indent(layout.alignment, available - (line.ink.right - ink.left));
        for (const char character : line.text) {
            if (character != '\r' && !TfxGlyphPolygons(layout.dc, character, *state, polygons))
                return false;
        }
        // The pen's y counts upwards, unlike the baselines in TfxLinesBounds.
        state->pen.y -= ToFixed(layout.lineHeight);
    }
    return true;
}

// The first parts get the lines that are left over; with too few lines, the last one is repeated.
std::span<const LineMeasure> LinesOfPart(std::span<const LineMeasure> lines, size_t part, size_t partCount) {
    if (lines.size() < partCount)
        return lines.subspan(std::min(part, lines.size() - 1), 1);
    // Five lines for three parts go as 2, 2 and 1, starting at 0, 2 and 4.
    const size_t each = lines.size() / partCount;
    const size_t over = lines.size() % partCount;
    return lines.subspan(part * each + std::min(part, over), part < over ? each + 1 : each);
}

FontDesc FontFor(const EffectDrawing& drawing, int pixels) {
    FontDesc desc = {.size = pixels, .flags = drawing.style, .charset = drawing.charset, .trueTypeOnly = true};
    CopyText(desc.faceName, drawing.face);
    return desc;
}

// The context is not turned, and has the resolutions of the one that will be drawn on.
bool LayOutOn(DrawContext& dc, const EffectDrawing& drawing, const EffectBox& box, GlyphPolygons& polygons) {
    const Margins margins = Limited(drawing.margins);
    const int pixels = UtilMulDiv(box.size.cy, kEffectScale - margins.Vertical(), kEffectScale);
    const ScopedFont font(FontCreate(nullptr, FontFor(drawing, pixels)));
    if (!font)
        return false;
    // Declared after `font`, so it runs first: the previous font is back in the context before
    // this one is released.
    const ScopeExit deselect([&dc, previous = FontSetCurrent(dc, font.Get())] { FontSetCurrent(dc, previous); });
    FontMetrics metrics;
    if (!FontGetMetrics(dc, *font, &metrics))
        return false;
    const std::vector<LineMeasure> lines = TfxMeasureLines(dc, drawing.text);
    if (lines.empty())
        return false;

    const EffectShape& shape = drawing.shape;
    const Layout layout = {dc, box, margins, shape.alignment, TfxShapeBounds(shape), GfxLogToDevCy(dc, metrics.height)};
    const std::span<const EnvelopePart> parts = shape.TextParts();
    for (size_t part = 0; part < parts.size(); ++part) {
        if (!LayOutPart(layout, parts[part], LinesOfPart(lines, part, parts.size()), polygons))
            return false;
    }
    return true;
}

}  // namespace

bool TfxLayoutGlyphs(DrawContext& dc, const EffectDrawing& drawing, SIZE size, GlyphPolygons& polygons) {
    // The box is converted and the letters are measured unturned; the angle travels in the box,
    // and turnBack restores it on every way out.
    const int angle = GfxSetRotation(dc, 0);
    const ScopeExit turnBack([&] { GfxSetRotation(dc, angle); });
    const int across = GfxLogToDevCx(dc, size.cx);
    const EffectBox box = {{across, GfxLogToDevCy(dc, size.cy)}, angle, {across, GfxLogToDevCy(dc, size.cx)}};
    if (box.size.cx <= 0 || box.size.cy <= 0 || box.extents.cy <= 0)
        return true;
    if (!GfxIsInfoContext(dc) && !GfxIsMetafileContext(dc))
        return LayOutOn(dc, drawing, box, polygons);

    // A printer may answer with a font of its own, and a metafile with none: the screen's fonts have outlines.
    const ScopedContext screen(GfxGetWindowContext(GetDesktopWindow()));
    if (!screen)
        return false;
    GfxSetLogicalResolution(*screen, dc.logicalResolution.x, dc.logicalResolution.y);
    GfxSetDeviceResolution(*screen, dc.deviceResolution.x, dc.deviceResolution.y);
    return LayOutOn(*screen, drawing, box, polygons);
}
