// Copying page objects, within a document or into another, and finding their colours in the other's table by name.
#pragma once

#include <cstdint>

#include "document/border.h"

struct Document;
struct PageObject;

/// An unlinked copy in the target's heaps, or null.
PageObject* WpvCopyObject(Document& target, Document& source, PageObject& object, bool withContents);

/// An array in the target's object heap with a copy of each object; null, with nothing left allocated, on failure.
PageObject** WpvCopyObjectList(Document& target, Document& source, PageObject* const* list, int count);
void WpvFreeObjectList(Document& document, PageObject** list, int count);

/// Takes the flows of an object that lies on no page, and is only being kept, out of the layout's queue.
void WpvShelveObject(PageObject& object);

/// While it is set, a copied colour gets a name of its own that marks it as a template's.
bool& WpvTemplateColourMode();

/// The target's index of a source colour, which is added when it is new. 0 when the table is full, -1 when it
/// cannot grow. With `update`, a colour of the same name takes the source's value.
int WpvMapColor(const Document& source, Document& target, int index, bool update);

/// These rewrite colour indexes in place, and fail when the target's table cannot grow.
bool WpvRemapColors(const Document& source, Document& target, uint8_t* colours, int count);
bool WpvRemapEdgeColors(const Document& source, Document& target, BorderLine* lines, int count);
bool WpvRemapBoxColors(const Document& source, Document& target, BorderBox& box);
bool WpvRemapShadeColors(const Document& source, Document& target, ShadeRecord* shades, int count);
