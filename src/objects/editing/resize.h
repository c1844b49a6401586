// Giving objects a new place, size or wrap margins. `keys` are the key flags of a mouse message: Ctrl crops a picture,
// and Shift moves the border while the content stays.
#pragma once

#include "document/page_object.h"
#include "document/undo_action.h"

struct Document;
struct DocView;

/// The key flags of a change that no mouse made.
inline constexpr UINT kNoKeys = 0;

/// These two record their undo first, and change nothing when that fails.
bool ObjMoveSelected(DocView& view, int dx, int dy, UndoAction action);
bool ObjApplyResize(DocView& view, PageObject& object, const RECT& rect, UINT keys);

/// Sets the box (a slanted object's unturned box, a line's ends) and updates the layout; `reformat` does so at once.
void ObjApplyBox(Document& doc, PageObject& object, const RECT& box, UINT keys, bool reformat);

/// Has the line in which an anchored object stands made anew by the next layout.
void ObjTouchAnchor(const PageObject& object);
