// The rotate tool: a corner of the current object is dragged around the object's centre.
#pragma once

#include "objects/editing/hit_test.h"

void ObjRotateMouseDown(Document& doc, DocView& view, POINT point, int page);
void ObjRotateMouseMove(DocView& view, POINT windowPoint, UINT keys);
void ObjRotateMouseUp(Document& doc, DocView& view, POINT windowPoint, UINT keys);
