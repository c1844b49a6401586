// The marks that show which objects are selected. `draw` false removes them.
#pragma once

#include "document/page_object.h"
#include "document/paint.h"

/// These two map the page into the view's own context.
void ObjDrawHandles(DocView& view, const PageObject& object, bool draw);
void ObjDrawAllHandles(DocView& view, bool draw);

void ObjDrawSelectedHandles(DocView& view, DrawContext& dc, bool draw);

/// `memberMarks` asks for the frame that every member of the selection's group shows.
void ObjPaintHandles(DocView& view, const PageObject& object, DrawContext& dc, bool memberMarks, bool draw);
