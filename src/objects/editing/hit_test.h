// Which object, and which part of it, lies at a point of a page. Tolerances are a few pixels of the view's context.
#pragma once

#include <cstdint>

#include "document/page_object.h"

struct Document;
struct DocView;

/// The handles run clockwise from the top-left corner.
enum class HitCode {
    AnchoredBody = -1,
    None,
    Body,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    WrapTopLeft = 11,
    WrapTop,
    WrapTopRight,
    WrapRight,
    WrapBottomRight,
    WrapBottom,
    WrapBottomLeft,
    WrapLeft,
    HorizontalGuide,
    VerticalGuide,

    LineStart = TopLeft,
    LineEnd = BottomRight,
};

inline constexpr int kHandleCount = 8;

constexpr bool IsSizeHandle(HitCode code) {
    return code >= HitCode::TopLeft && code <= HitCode::Left;
}

constexpr bool IsWrapHandle(HitCode code) {
    return code >= HitCode::WrapTopLeft && code <= HitCode::WrapLeft;
}

constexpr bool IsGuide(HitCode code) {
    return code == HitCode::HorizontalGuide || code == HitCode::VerticalGuide;
}

/// The position, from 0 to 7, of a handle of either kind.
constexpr int HandleIndex(HitCode code) {
    return static_cast<int>(code) - static_cast<int>(IsWrapHandle(code) ? HitCode::WrapTopLeft : HitCode::TopLeft);
}

/// The position at which a size handle appears when its object is slanted by `angle`.
int ObjTurnedHandleIndex(HitCode code, int angle);

/// The types that a search finds only at their border. The text tools look through frames, to reach their text.
enum class SeeThrough : uint8_t { Nothing, TextFrames };

/// So many of the view's pixels, across and down, in page units.
SIZE ObjTolerance(const DocView& view, int pixels);

/// The handles are bands along the edges, `tolerance` wide.
HitCode ObjHitRect(POINT point, const RECT& rect, SIZE tolerance);
HitCode ObjHitInnerRotated(const PageObject& object, POINT point, SIZE tolerance, int angle);
HitCode ObjHitHandles(const DocView& view, const PageObject& object, POINT point);
HitCode ObjHitTest(const DocView& view, const PageObject& object, POINT point);

bool ObjPointTest(const DocView& view, const PageObject& object, POINT point, SeeThrough mask);

/// The front-most object of the view's design at the point: on the page (under the group tools, the member rather than
/// its group), or standing in the text of the area.
PageObject* ObjFindOnPage(Document& doc, const DocView& view, int page, POINT point, SeeThrough mask);
PageObject* ObjFindAnchoredAt(TextFlow& flow, DocView& view, int areaIndex, POINT point);

/// Tries the current object, then the objects in the active text, then the page.
PageObject* ObjFindAt(DocView& view, POINT point, int page, SeeThrough mask);

/// The same for a point of the window.
PageObject* ObjFindAtPoint(DocView& view, POINT windowPoint, SeeThrough mask);

/// The innermost member of a group under the last mouse press, or else the object itself.
PageObject& ObjFindGroupMemberAt(PageObject& object);

/// Sets the cursor and the status text that go with a hit. The object may be null.
void ObjSetHandleCursor(DocView& view, const PageObject* object, HitCode code);
HitCode ObjHoverCursor(DocView& view, const PageObject& object, POINT point);
