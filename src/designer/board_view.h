// The geometry of a design's view: full sheet or single design, the zoom, and the rulers.
#pragma once

#include "designs/design.h"

struct DocView;

void BrdSetViewMode(Document& document, DocView& view, DesignViewMode mode);

/// `kZoomToFit` fits, 0 asks the user, anything else is the zoom.
void BrdSetZoom(Document& document, DocView& view, int zoom);

void BrdRelayoutView(HWND surface, const RECT* rect);

/// Invalidates the surface's space in the rulers frame.
void BrdInvalidateParent(HWND surface);

void BrdRulersTrack(DocView& view, bool on);
void BrdRulersOrigin(HWND surface, DocView& view, int x, int y, int page);
