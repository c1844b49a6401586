// Objects that stand in the text like a character. The layout asks for their size and places them line by line.
#pragma once

#include "document/page_object.h"

struct DocView;
struct TextLine;

struct InlineSize {
    int width, height;
    AnchorPlacement placement;
};

/// A picture that merge data chooses is brought up to date first.
InlineSize ObjGetInlineSize(TextFlow& flow, PageObject& object);

/// Records the piece `line` of `paragraph` as the object's anchor, and moves a picture there.
void ObjPlaceAnchored(TextFlow& flow, PageObject& object, Paragraph& paragraph, const TextLine& line);

/// Adjusts `place` for a floating object, and adds the object to those that its area's text flows around.
void ObjPlaceFloating(TextFlow& flow, PageObject& object, const TextLine& line, POINT& place);

/// Puts the object into the text at the caret, which then owns it.
bool ObjInsertInline(DocView& view, PageObject& object, bool withUndo);
