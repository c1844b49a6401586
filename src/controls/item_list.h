// The item list: the row or column of tabs that picks the page of a dialog, with the frame around the page.
//
// It starts with redrawing off. Items get their places when that is switched on.
#pragma once

#include "controls/gadget.h"

inline constexpr char kItemListClass[] = "QVITEMLIST";

namespace item_list_style {
inline constexpr uint32_t Vertical = 0x0001;
inline constexpr uint32_t TabLook = 0x0002;
inline constexpr uint32_t TakesFocus = 0x0004;
}  // namespace item_list_style

/// An item's index travels in wParam.
namespace item_list_msg {
inline constexpr UINT Clear = 1227;
inline constexpr UINT Add = 1228;     ///< lParam: text. Answers the index, or -2.
inline constexpr UINT Delete = 1229;  ///< Answers the index, or -2.
inline constexpr UINT Insert = 1230;  ///< As Add.
inline constexpr UINT GetCurrent = 1231;
inline constexpr UINT SetCurrent = 1232;        ///< Sends no notification. Answers 0, or -1.
inline constexpr UINT SetRedraw = 1233;         ///< wParam: on.
inline constexpr UINT EnableItem = 1234;        ///< lParam: enabled. Answers the previous state, or -1.
inline constexpr UINT SetItemColour = 1235;     ///< lParam: COLORREF. Answers the previous one.
inline constexpr UINT HorizontalInsets = 1236;  ///< Of the page's contents: left (high word) and right (low word).
inline constexpr UINT VerticalInsets = 1237;    ///< Top (high word) and bottom (low word).
inline constexpr UINT SetVertical = 1238;       ///< wParam: on.
inline constexpr UINT SetTabLook = 1239;        ///< wParam: on.
inline constexpr UINT SelectMnemonic = 1240;    ///< wParam: character. Answers whether an item has it.
inline constexpr UINT ShowItem = 1241;          ///< lParam: visible. Answers the previous state, or -1.
}  // namespace item_list_msg

/// WM_COMMAND codes.
namespace item_list_code {
inline constexpr int GotFocus = 0;
inline constexpr int LostFocus = 1;
inline constexpr int PageMoved = 2;
inline constexpr int Selected = 3;
}  // namespace item_list_code

Gadget* ItlCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify);

bool ItlRegisterClass(HINSTANCE module);
void ItlCleanup();
