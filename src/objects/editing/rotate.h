// The rotate tool: a corner of the current object is dragged around the object's centre.
#pragma once

#include "objects/editing/hit_test.h"

/// The body or a corner of an object that can be turned, else nothing. Sets the cursor and the status text.
HitCode ObjRotateHitTest(DocView& view, const PageObject& object, POINT point);

void ObjRotateMouseDown(Document& doc, DocView& view, POINT point, int page);
void ObjRotateMouseMove(DocView& view, POINT windowPoint, UINT keys);
void ObjRotateMouseUp(Document& doc, DocView& view, POINT windowPoint, UINT keys);

/// The angle that the object takes when the mouse asks for `angle`; the previous one if it would leave the bounds.
int ObjConstrainAngle(const PageObject& object, int angle, UINT keys);
