// Where the areas of a flow lie in a view. The main flow's areas are the pages.
#pragma once

#include "document/paint.h"
#include "platform/base/win32.h"

struct TextFlow;

/// Makes the area's corner the context's origin, turned as the flow is. Fails, and leaves the context as it was, when
/// the page lies too far outside the window.
bool RndMapPage(const TextFlow& flow, const DocView& view, int area, DrawContext& dc);

/// The same for a page and the view's own context, which must be there.
bool RndMapViewPage(const DocView& view, int page);

RECT RndGetPageRect(const TextFlow& flow, int area);

/// The rectangle, from the area's corner, to which its text is clipped.
RECT RndFlowAreaRect(const TextFlow& flow, int area, bool useLayoutWidth = false);

enum class AreaVisibility { NoPage, Above, Visible, Below };

/// Everything lies below a view without a window.
AreaVisibility RndIsPageVisible(const TextFlow& flow, const DocView& view, int area);
