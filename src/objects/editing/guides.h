// Guide lists, and adding, grabbing and dropping guides with the mouse. A list stays sorted, and null is an empty one.
#pragma once

#include <optional>

#include "document/page.h"
#include "objects/editing/hit_test.h"

/// Horizontal guides lie at a fixed y, vertical ones at a fixed x.
enum class GuideKind { Horizontal, Vertical };

inline GuideList*& SnapGuidesOf(PageEntry& entry, GuideKind kind) {
    return kind == GuideKind::Horizontal ? entry.horizontalGuides : entry.verticalGuides;
}

/// The coordinate of a point that guides of this kind fix.
constexpr int SnapCoordinate(POINT point, GuideKind kind) {
    return kind == GuideKind::Horizontal ? point.y : point.x;
}

/// The list with the position added, unless a guide lies that close already. Null when memory runs out, and then the
/// old list is still valid.
GuideList* SnapGuideInsert(Document& doc, GuideList* list, int position);

/// A guide that is moved exactly onto another merges with it.
void SnapGuideMove(GuideList& list, int index, int position);
void SnapGuideRemoveNear(GuideList& list, int position);
int SnapGuideAt(const GuideList& list, int index);

/// The copy of a null list is an empty one; null when memory runs out.
GuideList* SnapGuideListCopy(Document& doc, const GuideList* list);

/// The nearest position that is at most `tolerance` away.
std::optional<int> SnapNearestGuide(int value, const GuideList* list, int tolerance);

/// The index of the nearest position that is less than `tolerance` away, or -1.
int SnapNearestGuideIndex(const GuideList* list, int value, int tolerance);

/// Adds a guide at a coordinate of the page to its master page, with undo. One outside the label is refused.
bool SnapAddHGuide(Document& doc, int page, int y);
bool SnapAddVGuide(Document& doc, int page, int x);

/// Finds the guide at the point, and records it as the one being dragged.
HitCode SnapHitGuide(Document& doc, const DocView& view, int page, POINT point);

/// Moves a dragged guide; one that is dropped outside the window or the label is deleted.
bool SnapDropHGuide(Document& doc, DocView& view, int page, int index, bool master, int y);
bool SnapDropVGuide(Document& doc, DocView& view, int page, int index, bool master, int x);
