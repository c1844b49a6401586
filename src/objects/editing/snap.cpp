/*
 * Moves one coordinate at a time to a guide or a grid line, with GuideKind choosing the axis:
 * Vertical for x, Horizontal for y. The public functions fix the axis and pass on to the shared
 * helpers. A drag tries the guides first and falls back to the grid, and distances are taken from
 * the grid's origin, which is added back to the result.
 */
#include "objects/editing/snap.h"

#include <algorithm>

#include "document/document.h"
#include "foundation/util.h"
#include "graphics/context.h"
#include "objects/editing/guides.h"
#include "objects/page_lists.h"

namespace {

int SnapToGrid(const Document& doc, GuideKind kind, int value) {
    if (!doc.snapToGrid)
        return value;
    const int origin = SnapCoordinate(doc.gridOrigin, kind);
    const int rounded = SnapRoundToStep(value - origin, SnapCoordinate({doc.gridStepX, doc.gridStepY}, kind));
    // The upper limit is applied last, so it wins if the two limits cross.
    return std::min(std::max(origin + rounded, SnapCoordinate(doc.cellBleed, kind)),
                    origin + SnapCoordinate(doc.cellLimit, kind));
}

std::optional<int> SnapToGuide(const DrawContext& dc, Document& doc, int page, GuideKind kind, int value) {
    const int origin = SnapCoordinate(doc.gridOrigin, kind);
    // The tolerance is kept in device units; converting it gives the same reach on the screen at
    // each scale.
    const int tolerance =
        SnapCoordinate({GfxDevToLogCx(dc, doc.snapTolerance), GfxDevToLogCy(dc, doc.snapTolerance)}, kind);
    // The page's own guides come first: one within reach wins even over a nearer guide of the
    // master page.
    for (PageEntry* entry : {ObjPageEntry(doc, page), ObjGetMasterList(doc, page)}) {
        if (!entry)
            continue;
        if (const std::optional<int> guide = SnapNearestGuide(value - origin, SnapGuidesOf(*entry, kind), tolerance))
            return origin + *guide;
    }
    return std::nullopt;
}

int SnapDrag(const DrawContext& dc, Document& doc, int page, GuideKind kind, int value, int extent) {
    if (doc.snapFlags.Has(SnapFlag::Guides)) {
        // Tries the leading edge, the trailing edge and the centre. Without the Centres flag the
        // third offset is 0, which repeats the first try. With value 100, extent 40 and a guide at
        // 143 in reach of the trailing edge, the result is 143 - 40 = 103.
        for (const int offset : {0, extent, doc.snapFlags.Has(SnapFlag::Centres) ? extent / 2 : 0}) {
            if (const std::optional<int> guide = SnapToGuide(dc, doc, page, kind, value + offset))
                return *guide - offset;
        }
    }
    return SnapToGrid(doc, kind, value);
}

}  // namespace

int SnapRoundToStep(int value, int32_t step) {
    const int whole = step >> kFixedPointBits;
    if (whole < 1)
        return value;
    const int remainder = value % whole;
    // With a whole step of 10, 15 gives 10, 16 gives 20, and -16 gives -10, as its remainder is
    // -6.
    return value - remainder + (2 * remainder > whole ? whole : 0);
}

int SnapToGridX(const Document& doc, int x) {
    return SnapToGrid(doc, GuideKind::Vertical, x);
}

int SnapToGridY(const Document& doc, int y) {
    return SnapToGrid(doc, GuideKind::Horizontal, y);
}

std::optional<int> SnapToVGuide(const DrawContext& dc, int x, Document& doc, int page) {
    return SnapToGuide(dc, doc, page, GuideKind::Vertical, x);
}

std::optional<int> SnapToHGuide(const DrawContext& dc, int y, Document& doc, int page) {
    return SnapToGuide(dc, doc, page, GuideKind::Horizontal, y);
}

int SnapDragX(const DrawContext& dc, Document& doc, int page, int x, int extent) {
    return SnapDrag(dc, doc, page, GuideKind::Vertical, x, extent);
}

int SnapDragY(const DrawContext& dc, Document& doc, int page, int y, int extent) {
    return SnapDrag(dc, doc, page, GuideKind::Horizontal, y, extent);
}
