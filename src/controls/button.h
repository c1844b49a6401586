// Push buttons, check boxes, radio buttons, owner-drawn buttons and group boxes.
//
// A button never changes its own check state: its owner does, on hearing of the click.
#pragma once

#include "controls/gadget.h"
#include "runtime/control_classes.h"

namespace button_style {
inline constexpr uint32_t TypeMask = 0x0007;
inline constexpr uint32_t Push = 0;
inline constexpr uint32_t DefaultPush = 1;
inline constexpr uint32_t CheckBox = 2;
inline constexpr uint32_t GroupBox = 3;
inline constexpr uint32_t Radio = 4;
inline constexpr uint32_t ThreeState = 5;
inline constexpr uint32_t OwnerDrawn = 6;
inline constexpr uint32_t Invisible = 7;

inline constexpr uint32_t PushLook = 0x0008;
/// Not zero when the button shows images. As a number: how many a caption such as "1200 Text" loads, from 1200 up.
inline constexpr uint32_t ImageMask = 0x0070;
inline constexpr int ImageShift = 4;
inline constexpr uint32_t NoFocus = 0x0080;
inline constexpr uint32_t SquareCorners = 0x0400;
inline constexpr uint32_t OwnerBackground = 0x0800;
inline constexpr uint32_t CentreImage = 0x1000;
}  // namespace button_style

namespace button_msg {
inline constexpr UINT GetCheck = 1217;
inline constexpr UINT SetCheck = 1218;    ///< wParam: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
inline constexpr UINT SetDefault = 1219;  ///< wParam: whether a push button is the default one.
inline constexpr UINT SetImage = 1220;    ///< wParam: image; lParam: slot (low word), owned by the button (high word).
inline constexpr UINT SetImageSize = 1221;  ///< lParam: width (low word) and height (high word).
}  // namespace button_msg

/// A slot holds a strip image number when the button has the push look, otherwise a bitmap handle. The pressed form of
/// each state lies in the slot after it.
namespace button_slot {
inline constexpr int Normal = 0;
inline constexpr int Pressed = 1;
inline constexpr int PushDisabled = 2;  ///< The last slot of a push button.
inline constexpr int Checked = 2;
inline constexpr int CheckedPressed = 3;
inline constexpr int Disabled = 4;  ///< The last slot of a check box or radio button.
inline constexpr int Mixed = 5;
inline constexpr int MixedPressed = 6;
}  // namespace button_slot

/// WM_COMMAND codes.
namespace button_code {
inline constexpr int GotFocus = 0;
inline constexpr int LostFocus = 1;
inline constexpr int Clicked = 2;
}  // namespace button_code

Gadget* BtnCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify);

/// Image numbers in captions are looked up in `module`.
bool BtnRegisterClass(HINSTANCE module);
void BtnCleanup();
