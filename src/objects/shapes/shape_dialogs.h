// The properties dialogs of the drawn shapes. Each gives true when it was confirmed.
#pragma once

#include "document/page_object.h"

struct Document;
struct DocView;

bool ObjBoxDialog(Document& doc, DocView& view, ShapeObject& shape);
bool ObjCornerDialog(HWND owner, SIZE& corner);
bool ObjLineDialog(Document& doc, DocView& view, LineObject& line);
