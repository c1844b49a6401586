// The background and the frame of a dialog.
#pragma once

#include "platform/base/win32.h"

struct Brush;
struct DialogRecord;
struct DrawContext;

/// Button face with the 3-D look, else the window colour.
Brush* DlgBackgroundBrush();

/// Paints the whole client area at once, so that a new dialog never shows what lay behind it.
void DlgFillBackground(HWND window);

/// The background and the gadgets that meet the clip box.
void DlgPaint(DialogRecord& record, DrawContext& context);

/// On the old shell, paints a 3-D frame and caption over the system's. False when it painted nothing.
bool DlgPaintFrame3d(HWND window, bool active);
