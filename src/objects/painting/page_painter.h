// Painting pages: straight into the window for WM_PAINT, and band by band through an off-screen bitmap while the
// program is idle, giving way as soon as a key is waiting.
#pragma once

#include "document/page.h"
#include "document/paint.h"

struct TextFlow;

/// Paints one band of the pass that the view's band state asks for.
void RndPaintNextBand(Document& doc, DocView& view);

/// Answers WM_PAINT.
void RndPaintWindow(Document& doc, DocView& view);

/// Paints a page that is mapped into the context; `exclude` then takes it out of the clip region.
PaintResult RndPaintPage(Document& doc, DocView& view, int page, DrawContext& dc, PaintFlags flags, bool exclude);

void RndDrawPageBackground(DrawContext& dc, const Document& doc, int page);

/// These two draw from the back to the front, and skip what lies outside the clip region.
PaintResult RndDrawPageObjects(DocView& view, const PageEntry& entry, int page, DrawContext& dc, PaintFlags flags);
PaintResult RndDrawObjectList(DocView& view, PageObject* first, int page, DrawContext& dc, PaintFlags flags);

void RndDrawPageGuides(DrawContext& dc, Document& doc, const DocView& view, int page);

/// Whether painting with these flags should stop now.
bool RndMustGiveWay(PaintFlags flags);
