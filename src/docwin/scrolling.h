// Scrolling a view. Positions are snapped to whole pixels, so the pixels that are moved and the origin never drift
// apart. The scroll bars belong to the parent of the view's window.
#pragma once

#include <span>

#include "document/doc_view.h"

/// A scroll code beside the SB_ ones: move by a signed amount of units.
inline constexpr int kScrollBy = 9;

void WpvSetScrollRanges(DocView& view);

/// Follows a new size of the window: the ranges, and a zoom that depends on the size.
void WpvResized(DocView& view);

void WpvScrollTo(DocView& view, int x, int y, bool update);
void WpvHScroll(Document& document, DocView& view, int code, int amount);
void WpvVScroll(Document& document, DocView& view, int code, int amount, bool update);
void WpvScrollHome(DocView& view);
void WpvScrollEnd(DocView& view);

/// Where a rectangle that has to be scrolled to ends up in the window.
enum class ScrollAlign { Nearest = 0, Top = 1, Bottom = 2 };

/// Brings a rectangle of a flow area into view. `maxHeight`, unless 0, limits the height that counts as visible.
void WpvScrollRectIntoView(TextFlow& flow, DocView& view, int area, int x, int y, int width, int height, int maxHeight,
                           ScrollAlign align, bool update);

void WpvSetVScrollPos(DocView& view, int y);
int WpvThumbToOffset(const DocView& view, int thumb);

/// The first page that reaches into the window.
int WpvTopPageIndex(const DocView& view);
void WpvUpdateVRulerPage(DocView& view);

/// Turns points of a flow area into points of its page.
void WpvAreaToPage(const TextFlow& flow, int area, std::span<POINT> points);

/// The top of the area's page in the view's plane.
int WpvAreaPageOffset(const TextFlow& flow, int area);

/// Window pixels as units at the view's zoom, and back.
int WpvUnitsX(const DocView& view, int pixels);
int WpvUnitsY(const DocView& view, int pixels);
int WpvPixelsX(const DocView& view, int units);
int WpvPixelsY(const DocView& view, int units);
