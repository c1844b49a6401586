// The 3-D edge and face of the program's own controls, in the look of the system that it runs on.
#pragma once

#include "graphics/context.h"
#include "platform/base/flag_set.h"

enum class BevelFlag : uint16_t {
    Sunken = 0x01,
    Latched = 0x02,  ///< Pushed in, with the face in the highlight colour.
    Framed = 0x04,
    SquareCorners = 0x08,
    Disabled = 0x10,  ///< Makes no difference to the bevel.
    Pushed = 0x20,
    SwapInnerColours = 0x40,
};

void GfxDrawBevel(DrawContext& context, const RECT& rect, FlagSet<BevelFlag> flags);
