// The mouse of the text tools: placing the caret, and selecting by dragging. Points are in the units of `page`.
#pragma once

#include "document/doc_view.h"

void WpvTextMouseDown(DocView& view, POINT point, int page, int keys);
void WpvSelectLineAt(TextFlow& flow, DocView& view, POINT point, int page);

/// Extends the selection while `dragging`, and chooses the cursor.
void WpvTrackTextMouse(TextFlow& flow, DocView& view, POINT point, int page, bool dragging);
void WpvTextMouseUp(TextFlow& flow, DocView& view);

/// Opens the field or the object under the point, or selects the word at the caret.
bool WpvDoubleClickText(DocView& view, POINT windowPoint);
bool WpvEditInlineObject(DocView& view, Paragraph& paragraph, const TextLine& line, POINT point);

enum class PointHolds { Text = 0, OtherObject = 1, CurrentObject = 2 };

PointHolds WpvTextObjectHit(DocView& view, POINT point, int page, PageObject*& object);
bool WpvPointOverText(DocView& view, POINT point, int page);
bool WpvPointInLine(const TextFlow& flow, const TextPos& position, POINT point);
