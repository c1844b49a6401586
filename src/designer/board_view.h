// The geometry of a design's view: full sheet or single design, the zoom, and the rulers.
#pragma once

#include "designs/design.h"

struct DocView;

void BrdSetViewMode(Document& document, DocView& view, DesignViewMode mode);

inline constexpr int kAskForZoom = 0;

/// Takes a zoom, `kZoomToFit` or `kAskForZoom`.
void BrdSetZoom(Document& document, DocView& view, int zoom);

/// The closest zoom, in whole steps from 400% down to 30%, at which so many pixels show so many units.
int BrdZoomToHold(SIZE units, SIZE pixels, SIZE pixelsPerInch);
/// The same for the room that the board has.
int BrdFitZoom(const BoardData& board, SIZE size);

/// The pixels that the current label takes, with its bleed.
SIZE BrdNeededSurfaceSize(const DesignRecord& design, const DocView& view);

/// Lays the board out again for a current design of another size.
void BrdRelayoutView(HWND surface);

/// Brings the scroll bars, the rulers and the caret in line with a new layout of the board.
void BrdFollowLayout(BoardData& board);

/// Invalidates the surface's space in the rulers frame.
void BrdInvalidateParent(HWND surface);

void BrdRulersTrack(DocView& view, bool on);
/// Puts the rulers' zero at a point of a page.
void BrdRulersOrigin(DocView& view, POINT origin, int page);
