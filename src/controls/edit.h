// The text-entry field: plain text on one line or several, with a selection, the clipboard and one level of undo.
#pragma once

#include "controls/gadget.h"

inline constexpr char kEditClass[] = "QVEDIT";

namespace edit_style {
inline constexpr uint32_t AutoHScroll = 0x0004;  ///< No word wrap; the text may be wider than the box.
inline constexpr uint32_t AutoVScroll = 0x0008;  ///< There may be more lines than fit.
inline constexpr uint32_t MultiLine = 0x0020;
inline constexpr uint32_t WantReturn = 0x0040;     ///< Enter breaks the line without Shift or Ctrl.
inline constexpr uint32_t KeepSelection = 0x0080;  ///< Gaining the focus leaves the caret and the selection alone.
inline constexpr uint32_t ReadOnly = 0x0100;
inline constexpr uint32_t HScrollBar = WS_HSCROLL;
inline constexpr uint32_t VScrollBar = WS_VSCROLL;
}  // namespace edit_style

namespace edit_msg {
inline constexpr UINT SetColour = 1143;     ///< wParam: an EditColour; lParam: COLORREF.
inline constexpr UINT SetSelection = 1144;  ///< lParam: see PackSelection.
inline constexpr UINT SetLimit = 1145;      ///< wParam: the most characters that the user may enter; 0 for any.
inline constexpr UINT CanUndo = 1146;
inline constexpr UINT SetKeyFilter = 1147;  ///< lParam: an EditKeyFilter, or null.
inline constexpr UINT FreeUndo = 1148;
inline constexpr UINT GetLine = 1149;  ///< wParam: line; lParam: buffer, which gets no terminator. Answers the length.
inline constexpr UINT GetLineCount = 1150;
inline constexpr UINT GetModified = 1151;
inline constexpr UINT GetTextRect = 1152;       ///< lParam: RECT.
inline constexpr UINT GetSelection = 1153;      ///< Answers the lower end (low word) and the upper end (high word).
inline constexpr UINT LineOfPosition = 1154;    ///< wParam: position, or kEditAtSelection.
inline constexpr UINT LineStart = 1155;         ///< wParam: line, or kEditAtSelection.
inline constexpr UINT ReplaceSelection = 1159;  ///< lParam: text. Works on a read-only edit too.
inline constexpr UINT SetModified = 1160;
inline constexpr UINT Undo = 1161;
}  // namespace edit_msg

/// WM_COMMAND codes.
namespace edit_code {
inline constexpr int GotFocus = 0;
inline constexpr int LostFocus = 1;
inline constexpr int Refused = 2;  ///< The text is at its limit, or fills a box that does not scroll.
inline constexpr int Changed = 3;
inline constexpr int SelectionChanged = 4;
}  // namespace edit_code

enum class EditColour { Background, Text, HighlightBackground, HighlightText };

inline constexpr WPARAM kEditAtSelection = 0xFFFF;

/// The parameter of SetSelection. An end of -1 is the end of the text; a start of -1 drops the selection.
constexpr LPARAM PackSelection(int start, int end) {
    return MAKELPARAM(start, end);
}

inline constexpr LPARAM kSelectAll = PackSelection(0, -1);

/// Sees WM_CHAR and msg::KeyStroke before the edit does, and answers true to consume them.
using EditKeyFilter = bool (*)(HWND hostWindow, int controlId, UINT message, WPARAM wParam, LPARAM lParam);

Gadget* EdtCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify);

bool EdtRegisterClass(HINSTANCE module);
