// The mouse while an object tool holds it: the rubber band of the creating tools, and the marquee, moving and resizing
// of the select tools. One drag runs at a time; its outline is drawn in XOR and its result applied on release.
//
// `keys` are the key flags of a mouse message.
#pragma once

#include <optional>

#include "document/doc_view.h"
#include "document/page_object.h"
#include "docwin/mouse.h"
#include "objects/editing/hit_test.h"

/// The state in which a drag that began with this hit goes on.
DragState ObjDragStateFor(HitCode code);

/// Whether a marquee, a move or a handle is being dragged.
constexpr bool IsObjectDrag(DragState state) {
    return state >= DragState::Marquee && state <= DragState::LastResize;
}

enum class Proportions : uint8_t { Free, SquareWithShift, Kept };

struct DragLimits {
    int minDx, maxDx, minDy, maxDy;
};

struct ObjDrag {
    HitCode hitCode;
    int guideIndex;
    bool masterGuide;  ///< The guide belongs to the master page.
    bool started;      ///< The mouse has moved far enough for a drag.
    POINT delta;       ///< From the press, in page units.
    UINT keys;
    RECT tracked;       ///< Where a move or resize began; the band of a creating tool; the bar of a guide.
    RECT bounds;        ///< What the drag must stay in.
    DragLimits limits;  ///< Of `delta`; for a creating tool, of the band's corner itself.
    Proportions proportions;
    SIZE aspect;  ///< The proportions to keep.
    int angle;    ///< Of the object; while it is being turned, the angle that it will get.

    // Only while turning, when `tracked` is the unturned box around the centre.
    POINT centre;
    int grabOffset;  ///< From the mouse's angle to the object's.
    int freeAngle;   ///< The angle without any constraint.
};

extern ObjDrag objDrag;

/// A point of the window, in units of the drag's page; nothing when the view can have no context.
std::optional<POINT> ObjDragPoint(DocView& view, POINT windowPoint);

/// The press and the moves of a creating tool, at points of the window.
void ObjBeginDrag(Document& doc, DocView& view, POINT windowPoint);
void ObjTrackDrag(Document& doc, DocView& view, POINT windowPoint, UINT keys, Tool tool);

/// Drawing a band or an outline again removes it.
void ObjDrawRubberBand(DrawContext& dc, Tool tool);
void ObjDrawResizeOutline(DrawContext& dc, DocView& view);
void ObjDrawBandRect(DrawContext& dc, const RECT& rect);
void ObjDrawRotatedOutline(DrawContext& dc, const RECT& rect, int angle);

/// Notes a press at a point of a page, with nothing hit so far.
void ObjRecordPress(POINT point, int page);

/// The press of a select tool, at a point of the page.
void ObjMouseDown(DocView& view, POINT point, int page, UINT keys);
void ObjClickObject(DocView& view, PageObject& object, POINT point, int page, UINT keys);
void ObjMouseMove(DocView& view, POINT windowPoint, UINT keys);
void ObjMouseUp(DocView& view, POINT windowPoint, UINT keys);
