// What follows a change of an object: its own layout, the reflow of the text around it, and its repainting.
#pragma once

#include <cstdint>

#include "document/page_object.h"

struct Document;
struct DocView;

enum class ObjectUpdate : uint8_t {
    Relayout = 0x1,  ///< The size changed.
    Reflow = 0x2,    ///< Lay the text around the object out again.
    Group = 0x4,     ///< Fit the object's group to it.
    Redraw = 0x8,
};
using ObjectUpdates = FlagSet<ObjectUpdate>;

/// Called after every change of an object's geometry or content. Moves it to `page`, unless that is `kNoPage`.
bool ObjUpdateLayout(Document& doc, PageObject& object, int page, ObjectUpdates updates);

/// Marks for layout the text that the object's place affects.
void ObjReflowAround(Document& doc, PageObject& object);

/// Draws the object at once, and invalidates it for whatever lies in front.
void ObjRedraw(DocView& view, PageObject& object);
void ObjInvalidate(DocView& view, const PageObject& object);

/// Clears the place that an object is about to leave.
void ObjRepaint(DocView& view, const PageObject& object);

/// Shows and selects an object that a tool has just put on a page, records the undo and reflows the text around it.
void ObjIntroduce(DocView& view, PageObject& object);

/// Puts a newly made object in front of the others on its page and introduces it. An object that cannot be linked
/// is destroyed, so the caller holds nothing after a failure.
bool ObjPlaceNew(Document& doc, DocView& view, PageObject& object, int page);
