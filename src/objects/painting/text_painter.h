// Drawing laid-out text, into a context whose origin is the corner of the text's area.
#pragma once

#include "document/doc_view.h"
#include "document/page_object.h"
#include "document/paint.h"

/// Paints an area's text with its borders, shadings and anchored objects. `avoidWrapObjects` keeps the paragraphs'
/// boxes off the page's objects, other than `frame`, that text flows around.
PaintResult RndPaintFlowText(TextFlow& flow, DocView& view, int page, int area, DrawContext& dc, bool avoidWrapObjects,
                             const TextFrame* frame, PaintFlags flags);

/// Whether any of the area's text sticks out of the rectangle, to the right or below.
bool RndAreaOverflows(const TextFlow& flow, int area, const RECT& rect);

/// Draws one piece of a line, with its bullet and tab leader.
bool RndDrawLineText(TextFlow& flow, DocView& view, int page, DrawContext& dc, Paragraph& paragraph, int line,
                     bool paragraphMark, PaintFlags flags);

void RndSetTextColour(const Document& doc, int charFormat, Medium medium, DrawContext& dc);

/// Puts the line that the layout has just made on the screen, without flicker.
void RndDrawTextLine(TextFlow& flow, DocView& view, const TextPos& position);

bool RndPosBefore(const TextPos& a, const TextPos& b);

/// Inverts the text between two ends, in either order. `mappedArea` is the area that is mapped into the context
/// already, if any; the others are mapped as they are reached.
inline constexpr int kNoAreaMapped = -1;
void RndDrawSelection(DrawContext& dc, TextFlow& flow, DocView& view, int mappedArea, const SelectionEnd& anchor,
                      const SelectionEnd& caret);

/// The same for the part that lies on a page being painted, which is mapped into the context and stays so.
void RndDrawSelectionOnPage(DrawContext& dc, TextFlow& flow, int page, const SelectionEnd& anchor,
                            const SelectionEnd& caret);
