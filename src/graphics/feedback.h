// What the user sees while dragging and selecting. Drawing any of these a second time takes it away again.
#pragma once

#include "graphics/context.h"

enum class FrameWeight { Thin, Thick };

bool GfxInvertRect(DrawContext& context, const RECT& rect);

/// The dotted outline of a rectangle; also the focus mark.
void GfxDrawTrackingFrame(DrawContext& context, const RECT& rect);

/// The grey outline of a window being moved: one pixel, or as thick as a sizing border.
void GfxXorWindowFrame(DrawContext& context, const RECT& rect, FrameWeight weight);

/// Invalidates what `GfxXorWindowFrame` paints, in client coordinates.
bool GfxInvalidateFrame(HWND window, const RECT& rect, FrameWeight weight);
