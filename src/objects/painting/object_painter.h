// Drawing one object, on the screen or on the printer, into a context in which its page is mapped. Previews have no
// view, and take their colours from the preview's own table.
#pragma once

#include "document/page_object.h"
#include "document/paint.h"
#include "graphics/context.h"

PaintResult RndDrawObject(Document& doc, DocView& view, PageObject& object, int page, DrawContext& dc, PaintFlags flags,
                          const RECT* clip = nullptr);

/// A view of a single label design shows only that design's objects.
bool RndViewShows(const Document& doc, const DocView& view, const PageObject& object);

/// Fills the object's place, and a little more, with the page's colour. A line's place is left alone.
void RndEraseObjectArea(const Document& doc, const PageObject& object, DrawContext& dc);

void RndDrawLine(const LineObject& line, const DocView* view, DrawContext& dc, Medium medium);
bool RndDrawRectangle(const ShapeObject& shape, const DocView* view, DrawContext& dc, Medium medium);
bool RndDrawEllipse(const ShapeObject& shape, const DocView* view, DrawContext& dc, Medium medium);

/// Fails only when the picture cannot be printed and the user does not want the page without it.
PaintResult RndDrawPicture(PictureObject& object, DocView* view, DrawContext& dc, Medium medium);

/// Says that memory is too short for the picture. When printing it asks whether to go on without pictures.
bool RndAskPictureMemory(HWND owner, const PictureRecord& picture, Medium medium);

bool RndDrawRectShape(const Document* doc, DrawContext& dc, const RECT& rect, const BorderLine& outline,
                      const ShadeRecord& fill, Medium medium);
bool RndDrawRoundRectShape(const Document* doc, DrawContext& dc, const RECT& rect, SIZE corner,
                           const BorderLine& outline, const ShadeRecord& fill, Medium medium);
bool RndDrawEllipseShape(const Document* doc, DrawContext& dc, const RECT& rect, const BorderLine& outline,
                         const ShadeRecord& fill, Medium medium);

/// Draw and invert the segment from (left, top) to (right, bottom).
void RndDrawSegment(DrawContext& dc, const RECT& ends, Pen* pen);
void RndXorSegment(DrawContext& dc, const RECT& ends);

/// The outline of a rectangle that is turned about its first corner. Drawing it again removes it.
void RndXorTurnedRect(DrawContext& dc, const RECT& rect, int angle, Pen* pen);

/// What is drawn while the scope lasts is removed by drawing it again.
class ScopedXor : NonCopyable {
public:
    explicit ScopedXor(DrawContext& dc) : dc_(dc), previous_(GfxSetRop(dc, RasterCode::Xor)) {}
    ~ScopedXor() { GfxSetRop(dc_, previous_); }

private:
    DrawContext& dc_;
    RasterCode previous_;
};
