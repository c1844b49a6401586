// Where the areas of a flow lie in a view. The main flow's areas are the pages.
#pragma once

#include "document/paint.h"
#include "docwin/view.h"
#include "platform/base/scoped.h"

struct TextFlow;

/// Makes the area's corner the context's origin, turned as the flow is. Fails, and leaves the context as it was, when
/// the page lies too far outside the window.
bool RndMapPage(const TextFlow& flow, const DocView& view, int area, DrawContext& dc);

/// Holds the context of a view's window, with a page mapped into it. False when the page cannot be drawn on there.
class MappedPage {
public:
    MappedPage(DocView& view, int page);

    explicit operator bool() const { return mapped_; }
    DrawContext& operator*() const { return *dc_; }

private:
    ViewDc dc_;
    bool mapped_;
};

/// Makes `corner` the context's origin, and turns the axes by `angle` more, while the scope lasts.
class ScopedAxes : NonCopyable {
public:
    ScopedAxes(DrawContext& dc, POINT corner, int angle = 0);
    ~ScopedAxes();

private:
    DrawContext& dc_;
    POINT origin_;
    int angle_;
};

/// Makes the context's logical coordinates its pixels while the scope lasts.
class ScopedPixels : NonCopyable {
public:
    explicit ScopedPixels(DrawContext& dc);
    ~ScopedPixels();

private:
    DrawContext& dc_;
    POINT resolution_, logicalOrigin_, deviceOrigin_;
    int angle_;
};

/// So many pixels, across and down, in the context's units.
SIZE RndPixels(const DrawContext& dc, int pixels);

/// A length rounded to whole pixels of that direction, at least one, in the context's units. Bars and shapes are
/// measured so, so that none of them vanishes.
int RndMinDevExtent(const DrawContext& dc, int length, bool vertical);
RECT RndInflatedByPixels(const DrawContext& dc, const RECT& rect, int pixels);

/// The nearest point that lies on a whole pixel.
POINT RndSnapPoint(const DrawContext& dc, POINT point);

/// Has a rectangle, in the coordinates mapped into `dc`, painted again with `margin` pixels around it.
void RndInvalidateRect(const DocView& view, const DrawContext& dc, const RECT& rect, int margin);

RECT RndGetPageRect(const TextFlow& flow, int area);

/// The rectangle, from the area's corner, to which its text is clipped.
RECT RndFlowAreaRect(const TextFlow& flow, int area, bool useLayoutWidth = false);

enum class AreaVisibility { NoPage, Above, Visible, Below };

/// Everything lies below a view without a window.
AreaVisibility RndIsPageVisible(const TextFlow& flow, const DocView& view, int area);
