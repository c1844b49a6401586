/*
 * Resets borders and fills to their empty state, measures lines and merges the lines of a
 * selection into one.
 */
#include "document/border.h"

#include <array>

#include "document/mixed_values.h"

void WpvInitBorderEdges(std::span<BorderLine* const> lines) {
    for (BorderLine* line : lines)
        *line = kEmptyBorderLine;
}

void WpvInitShade(ShadeRecord& shade) {
    shade = {.firstPercent = 100, .secondPercent = 100, .foreground = kBlackIndex, .background = kWhiteIndex};
}

void BdrBorderSetClear(BorderBox& box) {
    box = {};
    WpvInitBorderEdges(std::array{&box.top, &box.bottom, &box.left, &box.right});
}

int BdrLineExtent(const BorderLine& line, int spacing) {
    if (!line.Present())
        return 0;
    // With widths 17, 33 and 50 and a spacing of 10, a double line takes 110 and a single one 27.
    return line.firstWidth + (line.kind == LineKind::Double ? line.gap + line.secondWidth : 0) + spacing;
}

bool DdlMixBorder(const BorderLine& next, BorderLine& merged) {
    bool differed = next.kind != merged.kind;
    if (differed)
        merged.kind = LineKind::Mixed;
    // An absent line's colour and widths mean nothing, so they leave the merged ones alone.
    if (!next.Present())
        return differed;
    differed |= MixValue(next.colour, merged.colour);
    differed |= MixValue(next.firstWidth, merged.firstWidth);
    if (next.kind == LineKind::Double)
        differed |= DdlMixShorts(next, merged, {&BorderLine::gap, &BorderLine::secondWidth});
    return differed;
}
