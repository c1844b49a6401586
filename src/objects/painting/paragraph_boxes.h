// The borders and shadings of paragraphs. Neighbours with the same border share one box.
#pragma once

#include "document/formats.h"
#include "document/page_object.h"
#include "document/paint.h"
#include "document/text_flow.h"

const BorderSet& RndBorderSetOf(const Document& doc, const Paragraph& paragraph);

/// Draws the box that begins at the piece, as far as it lies in that piece's area. With `avoidWrapObjects` it keeps off
/// the page's objects, other than `frame`, that text flows around.
void RndDrawParaGroupBox(DrawContext& dc, const TextFlow& flow, Paragraph& paragraph, int line, bool avoidWrapObjects,
                         const TextFrame* frame, Medium medium);

/// Draws on the screen the lines of the box that lie directly above and below one line of text.
void RndDrawLineBorders(const Document& doc, DrawContext& dc, const BorderSet& set, const TextLine& line);
