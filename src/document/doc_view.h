// One view of a document: the window that shows it (or none, for laying out and printing), the tool in use, the
// selection, the scroll position and the zoom. All editing works on a view; docwin/view.h makes and frees them.
//
// Lengths are in 1/1200 inch. The pages of the main flow are stacked vertically in one plane, and the view's origin
// is the point of that plane at the window's top-left corner.
#pragma once

#include <cstdint>

#include "document/formats.h"
#include "document/paragraph.h"
#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

struct Document;
struct DrawContext;
struct PageObject;
struct TextFlow;

/// The zoom is the number of units shown in one inch of the screen, so a smaller value magnifies.
inline constexpr int kZoomActualSize = 1200;

enum class ViewFlag : uint16_t {
    ParagraphMarks = 0x0001,
    FrameOutlines = 0x0002,
    DesignerMode = 0x0004,  ///< Laid out for the designer's view mode; only such a view scrolls during a drag.
    HRuler = 0x0010,
    VRuler = 0x0020,
    HideIdleScrollBars = 0x0040,  ///< A scroll bar is removed when everything fits.
    GuidesHidden = 0x0080,
    NoHandles = 0x0200,
    RepaintOnScroll = 0x0400,  ///< Scrolling repaints the window instead of moving its pixels.
};

/// The value is also the index of the tool's cursor.
enum class Tool : int8_t {
    None = 0,
    Text = 1,
    Text2 = 2,
    Text3 = 3,
    LineSelect = 4,  ///< The text tool while the mouse is in the bar left of a line.
    Select = 5,
    TextFrame = 6,
    Picture = 7,
    ZoomArea = 8,
    Line = 10,
    Rectangle = 11,
    RoundedRectangle = 12,
    Ellipse = 13,
    TextEffect = 14,
    GroupSelect = 15,  ///< Selects the members of a group.
    GroupLink = 16,    ///< Links the edges of a group's members.
    Rotate = 17,
    RotatePick = 18,  ///< The rotate tool while nothing that can be turned is selected.
    OleObject = 19,
    Variation = 21,  ///< Held by the variation engine while it moves the focus.
};

constexpr bool IsTextTool(Tool tool) {
    return tool >= Tool::Text && tool <= Tool::LineSelect;
}

/// The tools that work on selected objects and show their handles.
constexpr bool ShowsHandles(Tool tool) {
    return tool == Tool::Select || tool == Tool::GroupSelect || tool == Tool::GroupLink || tool == Tool::Rotate;
}

/// The tools whose drag draws the rectangle of something new.
constexpr bool IsCreatingTool(Tool tool) {
    return (tool >= Tool::TextFrame && tool <= Tool::ZoomArea) || (tool >= Tool::Line && tool <= Tool::TextEffect) ||
           tool == Tool::OleObject;
}

enum class SelectionMode {
    Caret = 0,
    Range = 1,    ///< The text between anchor and caret.
    Objects = 3,  ///< A text tool is chosen, but the view works on objects.
};

enum class PlaceState {
    Unplaced = 0,  ///< The line that holds the position has not been laid out yet.
    Placed = 1,    ///< The layout has filled in the position's line, column and format.
    Located = 2,   ///< The geometry is valid too.
};

/// `SelectionEnd::pageY` before a page motion has worked it out.
inline constexpr int kNoPageY = 0x7fff;

/// One end of a text selection. Coordinates are relative to the flow area.
struct SelectionEnd {
    PlaceState state;
    TextPos position;
    int area;
    int x;
    int top;
    int desiredX;  ///< The x that motions up and down try to keep.
    int pageY;     ///< The window y, in pixels, that page motions try to keep.
    int height;

    bool IsPlaced() const { return state != PlaceState::Unplaced; }
    bool IsLocated() const { return state == PlaceState::Located; }
};

enum class ZoomMode : uint8_t { Explicit = 0, FitPage = 1, FitWidth = 2, Host = 3 };

enum class BandState { Idle = 0, Requested = 2, Painting = 3 };

/// How far the origin of a view may go.
struct ScrollLimits {
    int minX, maxX, minY, maxY;
};

struct DocView {
    HWND window;
    HWND hRuler;
    HWND vRuler;
    DrawContext* dc;  ///< Valid between `WpvGetDC` and `WpvReleaseDC`.
    Document* document;
    FlagSet<ViewFlag> flags;
    Tool tool;
    Tool previousTool;
    bool textTool;  ///< A text tool is chosen and there is text for a caret to stand in.
    int dcUses;

    int originX, originY;
    int hMin, hMax, vMin, vMax;  ///< The part of the plane that can be shown.
    int hRange, vRange;          ///< How far the origin may move beyond the lower scroll limits.
    ScrollLimits scrollLimits;
    int zoom;
    ZoomMode zoomMode;

    bool hasFocus;
    bool active;  ///< The view's window is the active document window.

    PageObject* currentObject;  ///< The object selected last.
    int selectedCount;
    int currentPage;
    PageObject* groupScope;  ///< Stands in for the current object while a properties dialog runs.

    BandState bandState;
    int bandTop;  ///< Window y where the next band begins.
    int bandPage;

    CharFormat caretCharFormat;  ///< The selection's merged format, and the format that typing takes.
    ParaFormat caretParaFormat;
    bool charBarDirty;
    bool paraBarDirty;
    bool typingFormatSet;  ///< Typed characters take `caretCharFormat`, not the format of the text around them.
    bool selectionShown;
    SelectionMode selectionMode;
    SelectionEnd caret;
    SelectionEnd anchor;  ///< The end that stays put; stale unless a range is selected.
    TextFlow* activeFlow;
    TextFlow* findFlow;  ///< The flow in which find and spelling continue.

    int designIndex, blockIndex;  ///< Keys of the label design being worked on; new objects take them.
    int side;                     ///< 0 outside, 1 inside.
    int designerState;            ///< Belongs to the designer's windows.
    uint32_t newObjectFlags;
    RECT bounds;  ///< Objects are kept inside it.
    POINT boundsOffset;

    DocView* nextInDocument;
    DocView* nextView;  ///< In the list of all views.

    bool HasRange() const { return selectionMode == SelectionMode::Range; }

    /// A text tool that is working on text. After its frame has been removed from a design, there is none.
    bool EditsText() const { return IsTextTool(tool) && textTool && selectionMode != SelectionMode::Objects; }

    /// The tool whose handlers apply: a text tool with objects selected acts as the select tool.
    Tool EffectiveTool() const {
        return IsTextTool(tool) && selectionMode == SelectionMode::Objects ? Tool::Select : tool;
    }
};
