// The arithmetic of a drag: where it may go, and the rectangle that it has produced so far.
#pragma once

#include "document/upcalls.h"
#include "objects/editing/drag.h"

struct DesignBounds {
    RECT rect;     ///< The objects of the page must lie inside it.
    POINT origin;  ///< From its top-left to the point from which the dialogs count positions.
};

DesignBounds ObjGetDesignBounds(DocView& view, int page, DesignFocus focus = DesignFocus::OfSelection);

/// The part of the page to which a drag is confined: master frames may be bound to a margin.
enum class DragZone { Page, TopMargin, BottomMargin };

/// Sets the bounds of the drag, and the limits that keep its tracked rectangle inside them.
void ObjComputeDragLimits(DocView& view, DragZone zone);

/// The limits that keep `rect` inside `bounds`.
constexpr DragLimits ObjLimitsWithin(const RECT& bounds, const RECT& rect) {
    return {bounds.left - rect.left, bounds.right - rect.right, bounds.top - rect.top, bounds.bottom - rect.bottom};
}

/// The nearest displacement within the limits of the drag. Where they contradict each other, the lower one holds.
POINT ObjClampDelta(POINT delta);

/// Sets up the drag of the part of the object that was hit, or of the whole selection.
void ObjPrepareDrag(DocView& view, const PageObject& object);

/// `object` is null for a marquee or several objects.
RECT ObjComputeDragRect(const DrawContext& dc, Document& doc, const PageObject* object);

/// The nearest horizontal, vertical or diagonal vector.
POINT ObjConstrain45(POINT vector);
