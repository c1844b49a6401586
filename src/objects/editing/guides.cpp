/*
 * Keeps the guides of a page as sorted positions in heap blocks, and adds, finds, moves and
 * deletes them. Positions count from the grid origin, while callers pass coordinates of the page,
 * so the origin is subtracted on the way in and added for drawing. Adding a guide can move its
 * block, so the returned pointer has to replace the stored one; moving and deleting work in place.
 * SnapHitGuide leaves the guide it found in `objDrag`, as an index that holds only while the list
 * is unchanged. Adding and dropping record undo before they touch the list.
 */
#include "objects/editing/guides.h"

#include <algorithm>
#include <cstdlib>

#include "document/document.h"
#include "docwin/undo.h"
#include "foundation/memory_heap.h"
#include "foundation/undo_slot.h"
#include "graphics/context.h"
#include "objects/editing/drag.h"
#include "objects/page_lists.h"
#include "objects/painting/page_mapping.h"

namespace {

// Guides this close are one.
constexpr int kSameGuide = 7;

// Gives the first guide within reach, not the nearest: in a list of 100 and 112, the position 106
// finds 100.
int IndexOfSame(const GuideList& list, int position) {
    const auto positions = list.Positions();
    const auto same =
        std::ranges::find_if(positions, [&](int other) { return std::abs(other - position) <= kSameGuide; });
    return same == positions.end() ? -1 : static_cast<int>(same - positions.begin());
}

// The block must have room for one more.
void InsertSorted(GuideList& list, int position) {
    // The count goes up first, so that Positions() takes in the new last slot.
    ++list.count;
    const auto positions = list.Positions();
    const auto last = positions.end() - 1;
    *last = static_cast<int16_t>(position);
    // The new position is turned from the end into its place: 35 after 10, 30, 40 gives 10, 30,
    // 35, 40. The search stops before the last slot, since the part before it is what is sorted.
    std::rotate(std::upper_bound(positions.begin(), last, *last), last, positions.end());
}

// `position` counts from the grid origin. The label's far edge is left to the callers.
bool IsUsablePosition(const Document& doc, int page, GuideKind kind, int position) {
    const RECT& rect = doc.mainFlow.areas[page].rect;
    // In page coordinates, the guide must lie beyond the bleed: with a bleed of 20 and an origin
    // of 50, positions from -29 upwards pass.
    return position > SnapCoordinate(doc.cellBleed, kind) - SnapCoordinate(doc.gridOrigin, kind) &&
           position < SnapCoordinate({rect.right, rect.bottom}, kind);
}

bool AddGuide(Document& doc, int page, GuideKind kind, int coordinate) {
    const int position = coordinate - SnapCoordinate(doc.gridOrigin, kind);
    // The order matters: the views are dereferenced for undo further down, and the page must exist
    // before IsUsablePosition indexes its area. A position right on the cell limit is accepted.
    if (!doc.views || !ObjPageEntry(doc, page) || position > SnapCoordinate(doc.cellLimit, kind) ||
        !IsUsablePosition(doc, page, kind, position))
        return false;
    // One on a guide that is there already adds nothing, and has nothing to undo.
    PageEntry* existing = ObjGetMasterList(doc, page);
    // Looked up without creating anything, so that a refused guide leaves no new master list
    // behind.
    const GuideList* old = existing ? SnapGuidesOf(*existing, kind) : nullptr;
    if (old && IndexOfSame(*old, position) >= 0)
        return false;

    PageEntry* master = ObjGetMasterList(doc, page, MasterMode::Create);
    GuideList* list = nullptr;
    if (master && UndRecordGuides(*doc.views, page, kind == GuideKind::Horizontal, true, UndoAction::AddGuide))
        list = SnapGuideInsert(doc, SnapGuidesOf(*master, kind), position);
    // Reached when the master list, the undo record or the memory for the guide could not be had.
    // A master list that was made for this guide alone is dropped again; one that existed before
    // stays, with its old guides.
    if (!list) {
        UndoDiscard();
        if (!existing)
            ObjDropNewMasterList(doc, page);
        return false;
    }
    SnapGuidesOf(*master, kind) = list;
    doc.modified = true;
    return true;
}

// A guide shows only across the current label, and is taken only there: level with it in the next label is no hit.
bool InCurrentLabel(const Document& doc, POINT point) {
    // The label includes its borders: with a bleed of 20 and a limit of 300, x may be from 20 to
    // 320.
    const POINT corner = {doc.cellBleed.x + doc.cellLimit.x, doc.cellBleed.y + doc.cellLimit.y};
    return point.x >= doc.cellBleed.x && point.y >= doc.cellBleed.y && point.x <= corner.x && point.y <= corner.y;
}

HitCode SnapHitGuideList(const Document& doc, const DocView& view, const PageEntry& entry, POINT point) {
    const POINT position = {point.x - doc.gridOrigin.x, point.y - doc.gridOrigin.y};
    if (!InCurrentLabel(doc, point))
        return HitCode::None;
    const SIZE tolerance = ObjTolerance(view, doc.snapTolerance);

    // Horizontal guides are tried first, so at a crossing the horizontal one is taken. A distance
    // equal to the tolerance is a miss.
    objDrag.guideIndex = SnapNearestGuideIndex(entry.horizontalGuides, position.y, tolerance.cy);
    if (objDrag.guideIndex >= 0) {
        // The bar has an extent only along the guide; its place across is left at zero.
        objDrag.tracked = {doc.cellBleed.x, 0, doc.gridOrigin.x + doc.cellLimit.x, 0};
        return HitCode::HorizontalGuide;
    }
    objDrag.guideIndex = SnapNearestGuideIndex(entry.verticalGuides, position.x, tolerance.cx);
    if (objDrag.guideIndex >= 0) {
        objDrag.tracked = {0, doc.cellBleed.y, 0, doc.gridOrigin.y + doc.cellLimit.y};
        return HitCode::VerticalGuide;
    }
    return HitCode::None;
}

// The strip runs across the whole page rather than the label, and takes a page coordinate, not a
// position in the list.
void InvalidateGuide(const DocView& view, const DrawContext& dc, int page, GuideKind kind, int coordinate) {
    const RECT rect = RndGetPageRect(view.document->mainFlow, page);
    const RECT line = kind == GuideKind::Horizontal ? RECT{0, coordinate, rect.right, coordinate}
                                                    : RECT{coordinate, 0, coordinate, rect.bottom};
    RndInvalidateRect(view, dc, line, 1);
}

// The block keeps its size, so a slot is free afterwards; SnapGuideMove depends on that. The index
// must be in range.
void SnapGuideDeleteAt(GuideList& list, int index) {
    const auto rest = list.Positions().subspan(index);
    std::shift_left(rest.begin(), rest.end(), 1);
    --list.count;
}

bool DropGuide(Document& doc, DocView& view, int page, GuideKind kind, int index, bool master, int coordinate) {
    const MappedPage dc(view, page);
    PageEntry* entry = master ? ObjGetMasterList(doc, page) : ObjPageEntry(doc, page);
    GuideList* list = entry ? SnapGuidesOf(*entry, kind) : nullptr;
    // Undo comes last in the condition, so nothing is recorded for a drop that cannot be carried
    // out.
    if (!dc || !list || index < 0 || index >= list->count ||
        !UndRecordGuides(view, page, kind == GuideKind::Horizontal, master, UndoAction::MoveGuide))
        return false;

    const int origin = SnapCoordinate(doc.gridOrigin, kind);
    // Must come before the list changes, while the index still leads to the old position.
    InvalidateGuide(view, *dc, page, kind, origin + SnapGuideAt(*list, index));
    InvalidateGuide(view, *dc, page, kind, coordinate);

    const RECT window = GfxDevToLogRect(*dc, WpvClientRect(view));
    const bool inWindow = coordinate >= SnapCoordinate(TopLeft(window), kind) &&
                          coordinate <= SnapCoordinate({window.right, window.bottom}, kind);
    const int position = coordinate - origin;
    // With an origin of 50 and a cell limit of 300, a drop at 349 can move the guide, and one at
    // 350 deletes it.
    if (inWindow && position < SnapCoordinate(doc.cellLimit, kind) && IsUsablePosition(doc, page, kind, position))
        SnapGuideMove(*list, index, position);
    else
        SnapGuideDeleteAt(*list, index);
    doc.modified = true;
    return true;
}

}  // namespace

GuideList* SnapGuideInsert(Document& doc, GuideList* list, int position) {
    // The caller cannot tell this from a successful insertion, because a list comes back either
    // way; AddGuide therefore checks beforehand.
    if (list && IndexOfSame(*list, position) >= 0)
        return list;
    // A new block has to come zeroed from the heap, since InsertSorted raises its count without
    // setting it first.
    void* block = list ? MemHeapRealloc(list, GuideList::SizeFor(list->count + 1))
                       : MemHeapAlloc(*doc.objectHeap, GuideList::SizeFor(1));
    list = static_cast<GuideList*>(block);
    if (list)
        InsertSorted(*list, position);
    return list;
}

void SnapGuideMove(GuideList& list, int index, int position) {
    // Taking the guide out first frees the slot that InsertSorted needs, so no memory is asked for
    // and this cannot fail. Moving 10 in the list 10, 30, 50 to 28 gives 28, 30, 50; moving it to
    // 30 leaves 30, 50.
    SnapGuideDeleteAt(list, index);
    if (std::ranges::count(list.Positions(), position) == 0)
        InsertSorted(list, position);
}

void SnapGuideRemoveNear(GuideList& list, int position) {
    // Removes at most one guide, the first within kSameGuide, and does nothing when there is none.
    if (const int index = IndexOfSame(list, position); index >= 0)
        SnapGuideDeleteAt(list, index);
}

int SnapGuideAt(const GuideList& list, int index) {
    return list.Positions()[index];
}

GuideList* SnapGuideListCopy(Document& doc, const GuideList* list) {
    auto* copy = static_cast<GuideList*>(MemHeapAlloc(*doc.objectHeap, GuideList::SizeFor(list ? list->count : 0)));
    if (copy && list) {
        // The count must be set before the positions are copied, because Positions() of the copy
        // depends on it.
        copy->count = list->count;
        std::ranges::copy(list->Positions(), copy->Positions().begin());
    }
    return copy;
}

std::optional<int> SnapNearestGuide(int value, const GuideList* list, int tolerance) {
    // The index search wants a distance below its tolerance, and this one allows it to be equal:
    // for a tolerance of 5, a guide 5 away passes as less than 6.
    const int index = SnapNearestGuideIndex(list, value, tolerance + 1);
    return index < 0 ? std::nullopt : std::optional(SnapGuideAt(*list, index));
}

int SnapNearestGuideIndex(const GuideList* list, int value, int tolerance) {
    int nearest = -1;
    for (int i = 0; list && i < list->count; ++i) {
        if (const int distance = std::abs(SnapGuideAt(*list, i) - value); distance < tolerance) {
            nearest = i;
            // Later guides must now be strictly nearer, so on a tie the lower position wins: 15
            // between 10 and 20 finds 10.
            tolerance = distance;
        }
    }
    return nearest;
}

bool SnapAddHGuide(Document& doc, int page, int y) {
    return AddGuide(doc, page, GuideKind::Horizontal, y);
}

bool SnapAddVGuide(Document& doc, int page, int x) {
    return AddGuide(doc, page, GuideKind::Vertical, x);
}

HitCode SnapHitGuide(Document& doc, const DocView& view, int page, POINT point) {
    // Guides can be grabbed only on the page that holds the current label.
    if (page != doc.cellPage || !ObjPageEntry(doc, page))
        return HitCode::None;
    const HitCode own = SnapHitGuideList(doc, view, doc.pages[page], point);
    const PageEntry* master = doc.flags2.Has(DocFlag2::NoMasterHits) ? nullptr : ObjGetMasterList(doc, page);
    // The page's own guides go first. Searching the master list overwrites the index and the bar
    // in `objDrag`, so it is done only after a miss. The flag is also set when the master list
    // yields nothing; it has a meaning only together with a hit.
    objDrag.masterGuide = own == HitCode::None && master;
    return objDrag.masterGuide ? SnapHitGuideList(doc, view, *master, point) : own;
}

bool SnapDropHGuide(Document& doc, DocView& view, int page, int index, bool master, int y) {
    return DropGuide(doc, view, page, GuideKind::Horizontal, index, master, y);
}

bool SnapDropVGuide(Document& doc, DocView& view, int page, int index, bool master, int x) {
    return DropGuide(doc, view, page, GuideKind::Vertical, index, master, x);
}
