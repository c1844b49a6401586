// The list box: rows of texts or of strip images, with single, multiple or extended selection.
//
// Inserting and deleting leave the indexes of the selection, the caret and the top row as they are. To add many items,
// switch redrawing off first: a sorted list is then sorted once, when it comes back on.
#pragma once

#include <span>

#include "controls/gadget.h"

inline constexpr char kListBoxClass[] = "QVLISTBOX";

namespace list_style {
inline constexpr uint32_t Multiple = 0x0001;  ///< A click or Space toggles an item.
inline constexpr uint32_t NoIntegralHeight = 0x0004;
inline constexpr uint32_t OwnerDrawn = 0x0010;
inline constexpr uint32_t Sorted = 0x0040;
inline constexpr uint32_t Extended = 0x0080;  ///< Shift extends, Ctrl toggles.
inline constexpr uint32_t NoFocus = 0x0100;
inline constexpr uint32_t CheckMarks = 0x0200;
inline constexpr uint32_t BevelledPictures = 0x0400;
inline constexpr uint32_t FlatPictures = 0x0800;
inline constexpr uint32_t MenuLook = 0x1000;
inline constexpr uint32_t ScrollBar = WS_VSCROLL;
}  // namespace list_style

/// Unless said otherwise wParam is an index, and lParam a text or, in a picture list, a value whose low word is a strip
/// image number. Searches begin after the index given.
namespace list_msg {
inline constexpr UINT Add = 1162;         ///< Answers the index, or kListNoSpace.
inline constexpr UINT Delete = 1163;      ///< Answers the index, or kListNoSpace when there is no such item.
inline constexpr UINT Insert = 1164;      ///< At -1 it adds.
inline constexpr UINT SetCurrent = 1165;  ///< -1 for none.
inline constexpr UINT GetTextLength = 1166;
inline constexpr UINT GetText = 1167;  ///< lParam: a buffer that is large enough. Answers the length.
inline constexpr UINT SelectPrefix = 1168;
inline constexpr UINT FindPrefix = 1169;
inline constexpr UINT GetCurrent = 1170;
inline constexpr UINT FindExact = 1171;
inline constexpr UINT GetCount = 1172;
inline constexpr UINT Reset = 1173;
inline constexpr UINT GetState = 1174;
inline constexpr UINT GetSelectedCount = 1175;
inline constexpr UINT GetSelectedItems = 1176;  ///< wParam: room; lParam: an array of int. Answers the number written.
inline constexpr UINT SetStateRange = 1177;     ///< wParam: state; lParam: first (low word) and last (high word).
inline constexpr UINT SetState = 1178;          ///< wParam: state; lParam: index, or -1 for all.
inline constexpr UINT GetValue = 1181;       ///< Answers the value or the address of the text; 0 without such an item.
inline constexpr UINT ShowPrefix = 1182;     ///< Scrolls the match to the top. Answers its index, or 0 for none.
inline constexpr UINT SetRedraw = 1183;      ///< wParam: on.
inline constexpr UINT SetUnlocked = 1184;    ///< wParam: 0 while the list's window is hidden.
inline constexpr UINT TakeOverPress = 1185;  ///< From a combo box; parameters as for WM_LBUTTONDOWN.
inline constexpr UINT GetTop = 1186;
inline constexpr UINT SetTop = 1187;  ///< Unchecked.
inline constexpr UINT GetMaxTop = 1188;
inline constexpr UINT GetRect = 1194;  ///< lParam: RECT. The number is that of combo_msg::GetListRect.
}  // namespace list_msg

/// WM_COMMAND codes.
namespace list_code {
inline constexpr int GotFocus = 0;
inline constexpr int LostFocus = 1;
inline constexpr int Clicked = 2;
inline constexpr int DoubleClicked = 4;
inline constexpr int SelectionChanged = 6;
inline constexpr int Enter = 7;  ///< An answer other than 0 consumes the key.
}  // namespace list_code

/// No item, no match, or an index out of range.
inline constexpr int kNoItem = -1;
inline constexpr int kListNoSpace = -2;
inline constexpr int kListMaxItems = 16320;

/// An index, which may be -1, as a message parameter.
constexpr WPARAM IndexParam(int index) {
    return static_cast<WPARAM>(index);
}

Gadget* LbxCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify);

/// Sorts texts as a sorted list would, and moves `index` along with the text that it names.
void LbxSortStrings(std::span<const char*> texts, int& index);

enum class CellLook : uint8_t { Pressed = 0x01, NoBevel = 0x02, Look3d = 0x04, Flat = 0x08, Disabled = 0x10 };

/// Draws one cell of a picture list, or the box of a picture combo box.
void LbxDrawPictureCell(DrawContext& context, const RECT& cell, FlagSet<CellLook> look, int image);

/// Needs the dialog font, so the dialog class is registered first.
bool LbxRegisterClass(HINSTANCE module);
void LbxCleanup();
