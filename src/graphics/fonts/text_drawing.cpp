#include "graphics/fonts/text_drawing.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "foundation/util.h"
#include "graphics/fonts/decorations.h"
#include "graphics/fonts/letter_case.h"
#include "graphics/geometry.h"
#include "graphics/shapes.h"
#include "runtime/system_flags.h"

namespace {

/// The most characters that go to the system at once.
constexpr size_t kPieceLength = 1024;
constexpr uint16_t kSystemOptions = 0x0FFF;

using TextBuffer = std::array<char, kPieceLength + 1>;
using AdvanceBuffer = std::array<int, kPieceLength>;

/// What `GfxDrawText` was asked for, in logical units.
struct TextRequest {
    POINT start;
    const RECT* rect;
    std::string_view text;
    const int* widths;
};

/// A terminated copy of at most a piece, in capitals if asked.
std::string_view Buffered(std::string_view text, TextBuffer& buffer, bool capitals) {
    const size_t length = text.copy(buffer.data(), kPieceLength);
    buffer[length] = '\0';
    if (capitals)
        CharUpperBuffA(buffer.data(), static_cast<DWORD>(length));
    return {buffer.data(), length};
}

/// Where the text after a run begins.
POINT EndOf(const DrawContext& context, const PlacedRun& run) {
    const int length = FontAdvanceOnDevice(context, std::accumulate(run.advances.begin(), run.advances.end(), 0));
    const POINT step = GfxQuarterTurned({length, 0}, context.quarterTurns);
    return {run.origin.x + step.x, run.origin.y + step.y};
}

bool Output(DrawContext& context, FontVariant variant, const PlacedRun& run) {
    if (!FontSelect(context, *context.font, variant))
        return false;
    ExtTextOutA(context.dc, run.origin.x, run.origin.y, run.options.Bits() & kSystemOptions, run.rect, run.text.data(),
                static_cast<UINT>(run.text.size()), run.advances.empty() ? nullptr : run.advances.data());
    return true;
}

bool FontDrawSmallCaps(DrawContext& context, const PlacedRun& run) {
    PlacedRun stretch = run;
    size_t start = 0;
    do {
        const bool lower = start < run.text.size() && IsLowerCase(run.text[start]);
        size_t end = start;
        while (end < run.text.size() && IsLowerCase(run.text[end]) == lower)
            ++end;
        TextBuffer buffer;
        stretch.text = Buffered(run.text.substr(start, end - start), buffer, lower);
        stretch.advances = run.advances.subspan(start, end - start);
        if (!Output(context, lower ? FontVariant::SmallCaps : FontVariant::Main, stretch))
            return false;
        stretch.origin = EndOf(context, stretch);
        stretch.options.Clear(TextOption::Opaque);  // Filling again would wipe out what has been drawn.
        start = end;
    } while (start < run.text.size());
    return true;
}

/// Turns table widths into device advances. Each is the difference of two rounded positions, so that rounding never
/// adds up along a line.
class AdvanceCounter {
public:
    AdvanceCounter(const DrawContext& context, const int* widths, int64_t blankExtra)
        : context_(context), widths_(widths), blankExtra_(blankExtra) {}

    int LogicalOffset() const { return static_cast<int>(position_ >> kFixedPointBits); }

    int Next(char character) {
        position_ += int64_t{widths_[FontCharIndex(context_.font->metrics, character)]} << kFixedPointBits;
        if (character == ' ')
            position_ += blankExtra_;
        const int offset = UtilMulDiv(LogicalOffset(), context_.deviceResolution.x, context_.logicalResolution.x);
        return offset - std::exchange(deviceOffset_, offset);
    }

private:
    const DrawContext& context_;
    const int* widths_;
    int64_t blankExtra_;
    int64_t position_ = 1 << (kFixedPointBits - 1);
    int deviceOffset_ = 0;
};

void DecoratePiece(DrawContext& context, const TextRequest& request, PlacedRun piece, int logicalOffset) {
    int height = 0;
    if (request.rect && piece.options.Has(TextOption::DecorateOnRect)) {
        piece.origin = GfxLogToDevPoint(context, {request.start.x + logicalOffset, request.rect->bottom});
        height = request.rect->top;
    }
    FontDrawDecorations(context, *context.font, piece, height);
}

bool DrawFromWidthTable(DrawContext& context, const TextRequest& request, PlacedRun piece) {
    FontRecord& font = *context.font;
    const int* widths = FontGetCharWidths(context, font);
    if (!widths)
        return false;
    const bool justify = request.rect && piece.options.Has(TextOption::Justify);
    AdvanceCounter counter(context, widths,
                           justify ? FontJustifyExtra(request.text, widths, font.metrics, Width(*request.rect)) : 0);
    const bool capitals = font.flags.Has(FontFlag::AllCapitals);
    const bool smallCaps = font.smallCaps.handle && !capitals;
    std::string_view rest = request.text;
    do {
        TextBuffer buffer;
        AdvanceBuffer advances;
        const int logicalOffset = counter.LogicalOffset();
        piece.text = Buffered(rest, buffer, capitals);
        for (size_t i = 0; i < piece.text.size(); ++i)
            advances[i] = counter.Next(piece.text[i]);
        piece.advances = std::span(advances).first(piece.text.size());
        if (!(smallCaps ? FontDrawSmallCaps(context, piece) : Output(context, FontVariant::Main, piece)))
            return false;
        if (FontHasDecorations(font))
            DecoratePiece(context, request, piece, logicalOffset);
        piece.origin = EndOf(context, piece);
        piece.options.Clear(TextOption::Opaque);
        rest.remove_prefix(piece.text.size());
    } while (!rest.empty());
    return true;
}

/// The looks that the system draws itself know no rectangle, so it is filled and clipped to here.
template <typename Draw>
void DrawWithinRect(DrawContext& context, const RECT* rect, Draw draw) {
    if (rect && context.backColour != kTransparent) {
        const ScopedBrush background(BrushCreateSolid(context.backColour));
        GfxFillDevRect(context, *rect, background.Get());
    }
    const ScopedDcState state(context.dc);
    if (rect)
        IntersectClipRect(context.dc, rect->left, rect->top, rect->right, rect->bottom);
    draw();
}

void DrawInState(DrawContext& context, const PlacedRun& run) {
    const UINT kind = run.options.Has(TextOption::Mnemonic) ? DST_PREFIXTEXT : DST_TEXT;
    const UINT state = context.textColour == kNoColour ? DSS_DISABLED : DSS_NORMAL;
    DrawWithinRect(context, run.rect, [&] {
        DrawStateA(context.dc, nullptr, nullptr, AsParam(run.text.data()), run.text.size(), run.origin.x, run.origin.y,
                   0, 0, kind | state);
    });
}

void DrawGreyed(DrawContext& context, const PlacedRun& run) {
    DrawWithinRect(context, run.rect, [&] {
        GrayStringA(context.dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), nullptr, AsParam(run.text.data()),
                    static_cast<int>(run.text.size()), run.origin.x, run.origin.y, 0, 0);
    });
}

std::span<const int> AdvancesFromWidths(const DrawContext& context, std::span<const int> widths,
                                        AdvanceBuffer& buffer) {
    int logical = 0, device = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        logical += widths[i];
        const int next = GfxLogToDevCx(context, logical);
        buffer[i] = next - std::exchange(device, next);
    }
    return std::span(buffer).first(widths.size());
}

/// Decorates a run that the system has placed, for which neither the advances nor the baseline need be known yet.
void DecorateSystemRun(DrawContext& context, PlacedRun run, AdvanceBuffer& buffer) {
    FontRecord& font = *context.font;
    if (!FontGetMetrics(context, font) || !FontSelect(context, font))
        return;
    if (run.advances.empty()) {
        for (size_t i = 0; i < run.text.size(); ++i)
            FontGetCharWidthsDev(context.dc, run.text[i], font.main.overhang, {&buffer[i], 1});
        run.advances = std::span(buffer).first(run.text.size());
    }
    if ((GetTextAlign(context.dc) & TA_BASELINE) == TA_TOP) {
        const POINT drop = GfxQuarterTurned({0, GfxLogToDevCy(context, font.metrics.ascent)}, context.quarterTurns);
        run.origin = {run.origin.x + drop.x, run.origin.y + drop.y};
    }
    FontDrawDecorations(context, font, run, 0);
}

bool DrawThroughSystem(DrawContext& context, const TextRequest& request, PlacedRun run) {
    FontRecord& font = *context.font;
    if (!FontSelect(context, font))
        return false;
    TextBuffer buffer;
    AdvanceBuffer advances;
    run.text = Buffered(request.text, buffer, font.flags.Has(FontFlag::AllCapitals));
    if (request.widths)
        run.advances = AdvancesFromWidths(context, {request.widths, run.text.size()}, advances);

    const bool disabled = context.textColour == kNoColour;
    if (AppHasNewShell() && (disabled || run.options.Has(TextOption::Mnemonic))) {
        DrawInState(context, run);
        return true;
    }
    if (disabled)
        DrawGreyed(context, run);
    else
        Output(context, FontVariant::Main, run);
    if (FontHasDecorations(font))
        DecorateSystemRun(context, run, advances);
    return true;
}

}  // namespace

bool GfxDrawText(DrawContext& context, int x, int y, TextOptions options, const RECT* rect, std::string_view text,
                 const int* widths) {
    if (!context.font)
        return false;
    GfxApplyTextColour(context, context.textColour);
    GfxApplyBackColour(context, context.backColour);
    const RECT deviceRect = rect ? GfxOrderCorners(GfxLogToDevRect(context, *rect)) : RECT{};
    PlacedRun run;
    run.origin = GfxLogToDevPoint(context, {x, y});
    run.options = options;
    run.rect = rect ? &deviceRect : nullptr;

    const TextRequest request{{x, y}, rect, text, widths};
    return context.font->referenceContext && !widths ? DrawFromWidthTable(context, request, run)
                                                     : DrawThroughSystem(context, request, run);
}
