/*
 * Tests a sheet geometry in stages and tells the caller's callback of the problems it meets. Page
 * bounds come first, then overlaps within and between blocks, then label sizes against the base,
 * and last the number of sides. The first refusal ends the check, so a later question is put only
 * when the earlier stages have passed. For the overlap tests labels become rectangles or circles,
 * and bleed enters as a margin around one of the two shapes.
 */
#include "designs/stock_editor/stock_checks.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kRectangular = -1;

// Labels count as unlike their base when a side differs by more than this fraction.
constexpr int kToleranceDivisor = 10;

int64_t Squared(int64_t value) {
    return value * value;
}

int64_t SquaredDistance(POINT a, POINT b) {
    return Squared(a.x - b.x) + Squared(a.y - b.y);
}

POINT Centre(const RECT& box) {
    return {(box.left + box.right) >> 1, (box.top + box.bottom) >> 1};
}

// Only a positive radius grows with the box: a margin of 60 added to the marker -1 would give 59
// and turn a rectangle into a circle.
LabelShape Grown(const LabelShape& shape, int margin) {
    return {Inflated(shape.box, margin, margin), shape.radius > 0 ? shape.radius + margin : shape.radius};
}

// The boxes are known to intersect.
bool RectangleMeetsCircle(const RECT& rect, const LabelShape& circle) {
    const RECT& box = circle.box;
    // A rectangle that spans the whole height or width of the circle must cut it, given that the
    // boxes intersect.
    if ((rect.top <= box.top && box.bottom <= rect.bottom) || (rect.left <= box.left && box.right <= rect.right))
        return true;

    const POINT centre = Centre(box);
    const POINT extremes[] = {{box.right, centre.y}, {box.left, centre.y}, {centre.x, box.top}, {centre.x, box.bottom}};
    // A circle that reaches in through one side has its outermost point there inside the
    // rectangle.
    if (std::ranges::any_of(extremes, [&](POINT point) { return PtInRect(&rect, point); }))
        return true;

    // What remains is a corner of the rectangle inside the circle; only corners within the
    // circle's box are tried.
    const auto inCircle = [&](LONG x, LONG y) { return SquaredDistance({x, y}, centre) <= Squared(circle.radius); };
    const auto edgeEndsInCircle = [&](LONG x) {
        return (box.top <= rect.top && inCircle(x, rect.top)) ||
               (rect.bottom <= box.bottom && inCircle(x, rect.bottom));
    };
    return (box.left <= rect.left && edgeEndsInCircle(rect.left)) ||
           (rect.right <= box.right && edgeEndsInCircle(rect.right));
}

// An odd width rounds the radius up, so 1201 gives 601. The box leaves out the bleed, which
// callers add as a margin.
LabelShape ShapeOf(const BlockGeometry& block, int label) {
    return {DsnDesignRect(block, label, Bleed::Without),
            block.flags.Has(BlockFlag::Round) ? (block.labelWidth + 1) / 2 : kRectangular};
}

// Bleed must stay on the page too, but a label may touch the edge: `right` equal to the sheet's
// width still fits.
bool FitsPage(const SheetHeader& sheet, const BlockGeometry& block) {
    for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
            const RECT rect = CstLabelRect(block, row, column, Bleed::With);
            if (rect.left < 0 || rect.top < 0 || rect.right > sheet.width || rect.bottom > sheet.height)
                return false;
        }
    }
    return true;
}

// Whether a label of one block, grown by a margin, overlaps another label of the same or another block.
bool AnyOverlap(const BlockGeometry& first, int margin, const BlockGeometry& second) {
    // The pattern of a block repeats every two rows and is the same in every column, so its first two rows and outer
    // columns have all the neighbourhoods that it has.
    const bool sameBlock = &first == &second;
    // Blocks are told apart by address. A block compared with a copy of itself would find each
    // label overlapping its own double.
    for (int a = 0; a < first.PerSheet(); ++a) {
        const int column = a % first.columns;
        const bool typical = a / first.columns < 2;
        // With 3 columns and 5 rows, labels 0, 2, 3 and 5 are each compared with all 15.
        if (sameBlock && !(typical && (column == 0 || column == first.columns - 1)))
            continue;
        const LabelShape shape = ShapeOf(first, a);
        for (int b = 0; b < second.PerSheet(); ++b) {
            // Only the first shape grows, so bleed is measured against the other label itself, not
            // against that label's bleed.
            if (!(sameBlock && a == b) && CstOverlap(shape, margin, ShapeOf(second, b), 0))
                return true;
        }
    }
    return false;
}

// Holds references to the layout and the callback, so both must outlive it.
class GeometryCheck {
public:
    GeometryCheck(const SheetLayout& layout, const StockProblemReport& report)
        : sheet_(layout.sheet), blocks_(layout.Blocks()), report_(report) {}

    bool OnPage() const {
        for (int block = 0; block < sheet_.blockCount; ++block) {
            if (!FitsPage(sheet_, blocks_[block]))
                return Refuse(StockProblem::OffPage, block, block);
        }
        return true;
    }

    bool Apart() {
        for (int block = 0; block < sheet_.blockCount; ++block) {
            if (!PairApart(block, block, StockProblem::LabelsOverlap, StockProblem::BleedOverlaps))
                return false;
        }
        // Both orders of a pair are visited, because the bleed of one block may reach the other
        // without the reverse being true.
        for (int block = 0; block < sheet_.blockCount; ++block) {
            for (int other = 0; other < sheet_.blockCount; ++other) {
                if (block != other &&
                    !PairApart(block, other, StockProblem::BlocksOverlap, StockProblem::BleedOverlapsBlock))
                    return false;
            }
        }
        return true;
    }

    // Asks about every block for which `differs` holds.
    bool AcceptSizes(std::span<const BlockGeometry> bases, StockProblem problem,
                     bool (*differs)(const BlockGeometry& block, const BlockGeometry& base)) const {
        // There may be fewer bases than blocks, or none at all; blocks without a base raise no
        // question.
        for (int block = 0; block < std::min<int>(sheet_.blockCount, std::ssize(bases)); ++block) {
            if (differs(blocks_[block], bases[block]) && !report_(problem, block + 1, 0))
                return false;
        }
        return true;
    }

private:
    bool Refuse(StockProblem problem, int block, int other) const {
        report_(problem, block + 1, other + 1);
        return false;
    }

    bool PairApart(int block, int other, StockProblem labels, StockProblem bleed) {
        const BlockGeometry& first = blocks_[block];
        // Label overlap is the same in both directions, so one order of each pair is enough.
        if (block <= other && AnyOverlap(first, 0, blocks_[other]))
            return Refuse(labels, block, other);
        // One accepted bleed question covers all later pairs, within blocks and between them.
        if (bleedAccepted_ || first.bleed == 0 || !AnyOverlap(first, first.bleed, blocks_[other]))
            return true;
        bleedAccepted_ = report_(bleed, block + 1, other + 1);
        return bleedAccepted_;
    }

    const SheetHeader& sheet_;
    std::span<const BlockGeometry> blocks_;
    const StockProblemReport& report_;
    bool bleedAccepted_ = false;
};

// Compares sizes with bleed on both sides. Against a base 1200 wide with bleed 60, a label with
// bleed 30 must be at least 1260 wide.
bool IsSmaller(const BlockGeometry& block, const BlockGeometry& base) {
    const int bleedLost = 2 * (base.bleed - block.bleed);
    return block.labelWidth < base.labelWidth + bleedLost || block.labelHeight < base.labelHeight + bleedLost;
}

bool IsUnlike(const BlockGeometry& block, const BlockGeometry& base) {
    const auto differs = [](int length, int baseLength) {
        // The tolerance is a tenth of the edited length, rounded down: at 1000, a base of 900
        // passes and one of 899 does not.
        return std::abs(length - baseLength) > length / kToleranceDivisor;
    };
    return differs(block.labelWidth, base.labelWidth) || differs(block.labelHeight, base.labelHeight);
}

}  // namespace

RECT CstLabelRect(const BlockGeometry& block, int row, int column, Bleed bleed) {
    return DsnDesignRect(block, row * block.columns + column, bleed);
}

bool CstOverlap(const LabelShape& first, int firstMargin, const LabelShape& second, int secondMargin) {
    const LabelShape a = Grown(first, firstMargin);
    const LabelShape b = Grown(second, secondMargin);
    if (a.box.left >= b.box.right || a.box.top >= b.box.bottom || b.box.left >= a.box.right ||
        b.box.top >= a.box.bottom)
        return false;
    if (a.radius < 0 && b.radius < 0)
        return true;
    // Circles that merely touch are apart, like boxes that share an edge. Growing a box evenly
    // leaves its centre in place.
    if (a.radius >= 0 && b.radius >= 0)
        return SquaredDistance(Centre(a.box), Centre(b.box)) < Squared(a.radius + b.radius);
    return a.radius < 0 ? RectangleMeetsCircle(a.box, b) : RectangleMeetsCircle(b.box, a);
}

// True when nothing is wrong or the user accepted every question. The comparison for unlike sizes
// waits for the final check, and block numbers of 0 mean that the problem concerns the sheet as a
// whole.
bool CstCheckGeometry(const SheetLayout& layout, const StockReference& reference, StockCheck check,
                      const StockProblemReport& report) {
    GeometryCheck geometry(layout, report);
    return geometry.OnPage() && geometry.Apart() &&
           geometry.AcceptSizes(reference.sizes, StockProblem::SmallerThanBase, IsSmaller) &&
           (check != StockCheck::Final || geometry.AcceptSizes(reference.sizes, StockProblem::UnlikeBase, IsUnlike)) &&
           (reference.sides <= layout.sheet.sides || report(StockProblem::FewerSides, 0, 0));
}
