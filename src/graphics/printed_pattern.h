// Pattern fills on paper. A printer's driver cannot be trusted with a pattern brush: some take only 8 x 8 bits of it,
// and all repeat it dot for dot, so that it turns into a plain grey as the resolution rises. Printers are therefore
// sent the pattern as a two-colour picture of a fixed fineness, cut to the shape.
#pragma once

#include <functional>

#include "graphics/brush.h"

/// Fills what `trace` draws into the device, all of which lies within `bounds` (device pixels). False, with nothing
/// drawn, when the device is to do the filling: for any other brush or kind of context, and when memory runs out.
bool GfxPrintPattern(DrawContext& context, const Brush* brush, const RECT& bounds, const std::function<void()>& trace);
