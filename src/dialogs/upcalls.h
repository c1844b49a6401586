// What dialogs, strips and menus need of the layers above them. Each owner includes this header and defines its
// functions.
#pragma once

#include "platform/base/win32.h"

// shell/

/// The window that holds the document windows; null before the frame exists.
HWND FrameMdiClient();
/// The status strip that the frame has at present, shown or not.
HWND FrameStatusStrip();
bool FrameShowsStatusStrip();
int FrameGripWidth();
/// Tells the size grip whether it covers a field of the status strip. True when that is news.
bool FrameSetGripOverlap(bool overlap);
