// The mouse in a view. The text tools are served here; for the others the event goes on to the page objects.
// `keys` are the MK_ flags of a mouse message.
#pragma once

#include "document/doc_view.h"

enum class DragState {
    Idle = 0,
    ButtonDown = 1,  ///< No drag decided yet; also the whole drag of text, of a creating tool or out of a ruler.
    Marquee = 2,
    Move = 3,
    FirstResize = 4,  ///< One state for each of the eight handles.
    LastResize = 11,
    LeftIndent = 12,
    FirstIndent = 13,
    RightIndent = 14,
    BothIndents = 15,
    TabStop = 16,
    HGuide = 17,
    VGuide = 18,
    ForeignDrag = 19,  ///< Another program drags data over the view, and its mark is shown.
};

/// One drag runs at a time, in whichever pane or ruler.
struct MouseTrack {
    DragState state = DragState::Idle;
    POINT last{};  ///< In window pixels.
    int dragPage = 0;
    POINT start{};  ///< Of the press, in units of that page.
    /// A tool has finished its work at `last`, and the pointer has not moved since.
    bool resting = false;
};

MouseTrack& WpvMouseTrack();

/// `isMove` is false when the idle job replays the last move to keep the view scrolling.
void WpvMouseMove(Document& document, TextFlow& flow, DocView& view, POINT windowPoint, int keys, bool isMove);
void WpvMouseDown(DocView& view, int keys, POINT windowPoint);
void WpvMouseUp(DocView& view, int keys, POINT windowPoint);
/// Ends a drag whose release cannot be carried out: it comes to nothing, and the view is painted again over what the
/// drag had drawn.
void WpvAbandonDrag(DocView& view);
/// For WM_CAPTURECHANGED: a drag whose mouse another window has taken (a popup, another program, WM_CANCELMODE) is
/// abandoned, and the next press is one of its own.
void WpvMouseCaptureLost(DocView& view, HWND newCapture);
void WpvMouseDoubleClick(DocView& view, int keys, POINT windowPoint);
void WpvRightClick(DocView& view, int keys, POINT windowPoint);

/// The submenus of the context menu.
enum class ContextMenu { Text, Object, RulerIndents, RulerGuides, VRuler, VRulerGuides, ObjectInText };

/// Opens one of them at a point of `window`. Its commands go to the frame.
void WpvOpenContextMenu(ContextMenu menu, HWND window, POINT point);

/// Scrolls a designer's view while a drag is outside it. Gives whether it did.
bool WpvAutoScroll(Document& document, DocView& view, POINT windowPoint);
