// Scroll bars, alone or as parts of edits and lists. A bar whose range is 0 to 0 is inactive: it draws nothing and
// takes no input.
//
// A bar notifies WM_HSCROLL or WM_VSCROLL with its id in lParam and SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN or,
// all through a drag, SB_THUMBPOSITION. It never changes its own position, and reports no end of scrolling.
#pragma once

#include "controls/gadget.h"

inline constexpr char kScrollBarClass[] = "QVSCROLLBAR";

namespace scroll_style {
inline constexpr uint32_t Vertical = 0x0001;
}

namespace scroll_msg {
inline constexpr UINT SetRange = 1214;     ///< wParam: minimum, which becomes the position; lParam: maximum.
inline constexpr UINT SetPosition = 1215;  ///< wParam: the position, in 16 signed bits.
inline constexpr UINT SetPage = 1216;      ///< lParam: the visible amount (low word) and the whole (high word).
}  // namespace scroll_msg

/// The thickness of a bar on the old look, which also stands until the system has been asked.
inline constexpr int kOldLookBarWidth = 16;

enum class ArrowDirection { None, Up, Down, Left, Right };

Gadget* ScbCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify);

/// The standard thickness of a bar, as last read from the system.
int ScbArrowWidth();

/// Reads the standard thickness again. True when it has changed.
bool ScbUpdateArrowWidth();

/// Draws an arrow in the middle of a button's box.
void ScbDrawGlyph(DrawContext& context, const RECT& box, bool pressed, bool enabled, ArrowDirection direction);

bool ScbRegisterClass(HINSTANCE module);
void ScbCleanup();
