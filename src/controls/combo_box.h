// The combo box: a box that shows the current choice, made of an edit where the user may type, and a list that lies
// below it or drops down in a popup window.
#pragma once

#include "controls/gadget.h"

inline constexpr char kComboBoxClass[] = "QVCOMBOBOX";
inline constexpr char kComboPopupClass[] = "QVCOMBOLB";

namespace combo_style {
inline constexpr uint32_t Simple = 0x0001;    ///< The list always shows.
inline constexpr uint32_t DropDown = 0x0002;  ///< With an edit.
inline constexpr uint32_t DropList = 0x0004;  ///< Without an edit.
inline constexpr uint32_t ScrollBar = 0x0008;
inline constexpr uint32_t OwnerDrawn = 0x0010;
inline constexpr uint32_t Sorted = 0x0040;
inline constexpr uint32_t AutoHScroll = 0x0080;
inline constexpr uint32_t NoMatching = 0x0100;     ///< Typed text is not looked up in the list.
inline constexpr uint32_t PictureButton = 0x0200;  ///< Pictures; the box is a push button.
inline constexpr uint32_t PictureFlat = 0x0400;    ///< Pictures; the box opens the list.
inline constexpr uint32_t Spin = 0x0800;           ///< Arrows at both ends step through the list.
inline constexpr uint32_t OpenAbove = 0x1000;
inline constexpr uint32_t FitItems = 0x2000;  ///< The drop-down is no higher than its items.
}  // namespace combo_style

/// Most of these are passed on, with their parameters and results, as the list or edit message of the same name.
namespace combo_msg {
inline constexpr UINT Add = 1189;
inline constexpr UINT Delete = 1190;
inline constexpr UINT SetCurrent = 1191;  ///< With -1 the box keeps its text.
inline constexpr UINT SetLimit = 1193;
inline constexpr UINT GetListRect = 1194;  ///< lParam: RECT.
inline constexpr UINT SetListSize = 1195;  ///< lParam: a RECT with the width in `right` and the height in `bottom`.
inline constexpr UINT IsShown = 1196;
inline constexpr UINT GetCurrent = 1197;
inline constexpr UINT Reset = 1198;
inline constexpr UINT SelectPrefix = 1199;
inline constexpr UINT GetItemText = 1200;
inline constexpr UINT SetEditSelection = 1201;
inline constexpr UINT FindPrefix = 1202;
inline constexpr UINT FindExact = 1203;
inline constexpr UINT GetCount = 1204;
inline constexpr UINT Insert = 1205;
inline constexpr UINT GetItemTextLength = 1206;
inline constexpr UINT SetBoxText = 1207;  ///< Like WM_SETTEXT, but leaves the list alone.
inline constexpr UINT SetRedraw = 1208;
inline constexpr UINT ShowDropDown = 1209;  ///< wParam: show.
inline constexpr UINT GetBoxValue = 1210;   ///< Without an edit: the address of the text shown, or the picture value.
inline constexpr UINT SetFormat = 1211;     ///< lParam: such as "%s (%d of %d)" for the spin look, or null.
inline constexpr UINT EndPress = 1212;
}  // namespace combo_msg

/// WM_COMMAND codes.
namespace combo_code {
inline constexpr int GotFocus = 0;
inline constexpr int LostFocus = 1;
inline constexpr int DoubleClicked = 2;
inline constexpr int SelectionChanged = 3;
inline constexpr int EditChanged = 4;
inline constexpr int DroppedDown = 5;
inline constexpr int ClosedUp = 6;
inline constexpr int Enter = 7;        ///< An answer other than 0 consumes the key.
inline constexpr int ItemClicked = 8;  ///< The drop-down has already closed.
inline constexpr int Chosen = 9;       ///< The drop-down closed on another item, or the wheel moved a closed box.
inline constexpr int Pushed = 10;      ///< PictureButton: the box was clicked, or the selection changed.
}  // namespace combo_code

/// A drop-down combo box shortens `rect` to its box; the rest becomes the size of its list.
Gadget* CboCreate(GadgetHost& host, TextOrId text, RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify);

/// When a drop-down combo box has the focus, closes its list and gives the focus back to the active document.
void CboCloseDropDown();

/// The same, leaving the focus with the combo box: a dialog's control keeps it while the dialog's own frame or system
/// menu is used.
void CboHideDropDown();

int CboDropButtonWidth();

/// Makes drop buttons as wide as scroll bars, from their next layout on.
void CboSyncArrowWidth();

/// Needs the dialog font, so the dialog class is registered first.
bool CboRegisterClasses(HINSTANCE module);
void CboCleanup();
