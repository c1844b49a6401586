// Statics: word-wrapped texts, frames, filled rectangles and strip images that take no input.
#pragma once

#include "controls/gadget.h"
#include "runtime/control_classes.h"

namespace static_style {
inline constexpr uint32_t TypeMask = 0x000F;
inline constexpr uint32_t Text = 0;
inline constexpr uint32_t BlackFrame = 1;  ///< Etched on the 3-D look.
inline constexpr uint32_t BlackRect = 2;
inline constexpr uint32_t GreyFrame = 3;
inline constexpr uint32_t GreyRect = 4;
inline constexpr uint32_t WhiteFrame = 5;
inline constexpr uint32_t WhiteRect = 6;
inline constexpr uint32_t Image = 7;  ///< The image that was set, or the one whose id the text spells.

inline constexpr uint32_t Centre = 0x0010;
inline constexpr uint32_t Right = 0x0020;
inline constexpr uint32_t Sunken = 0x0040;
inline constexpr uint32_t Panel = 0x0100;
inline constexpr uint32_t NoWrap = 0x0200;
inline constexpr uint32_t ButtonText = 0x0400;  ///< For a static on the button-face colour.
inline constexpr uint32_t Inset = 0x0800;
}  // namespace static_style

namespace static_msg {
inline constexpr UINT SetImage = 1213;  ///< wParam: image number; high word of lParam: owned by the static.
}

Gadget* StcCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify);

/// String numbers and image ids are looked up in `module`.
bool StcRegisterClass(HINSTANCE module);
