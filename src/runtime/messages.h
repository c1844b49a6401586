// The program's private window messages, and the form in which key strokes travel.
//
// All private messages share one range of numbers, so that any of them can pass through any window. The controls name
// their own parts of the range: edit 1143-1161, list box 1162-1188, combo box 1189-1212, static 1213, scroll bar
// 1214-1216, button 1217-1221 and item list 1227-1241. The list box also answers 1194, which a combo box passes on.
#pragma once

#include "platform/base/win32.h"

namespace msg {

// The frame and the document windows.
inline constexpr UINT PendingError = 1124;  ///< Show the pending error, then pass the message on.
inline constexpr UINT KeyStroke = 1125;     ///< A command key for the focus window; see KeyFromParam.
inline constexpr UINT MenuHelp = 1127;      ///< F1 was pressed in a menu.
inline constexpr UINT DialogHelp = 1128;    ///< F1 was pressed in a dialog.
inline constexpr UINT HandOver = 1131;      ///< A second instance has put an argument into the shared mapping.
inline constexpr UINT Forward = 1141;       ///< A request for the active document, or a record for a dialog's control.
inline constexpr UINT RepaintDocuments = 1248;   ///< Goes to every document, after the palette has changed.
inline constexpr UINT StripShown = 1252;         ///< The strip in wParam was shown or hidden.
inline constexpr UINT DeferredOleNotify = 1253;  ///< The view of an OLE object has changed.
inline constexpr UINT DatabaseChanged = 1257;    ///< A database that may be a merge source has changed.

// From a host to its gadgets.
inline constexpr UINT Relayout = 1132;      ///< System metrics or colours have changed.
inline constexpr UINT SetFont = 1133;       ///< wParam: the FontRecord, or null for the dialog font. No repaint.
inline constexpr UINT ClickThrough = 1134;  ///< A press at the point in lParam; owner-drawn buttons pass it on.
inline constexpr UINT GiveRegion = 1142;    ///< Set the region in wParam to the area covered; 0 when transparent.
inline constexpr UINT MoveGadget = 1246;    ///< lParam: the new RECT, which a combo box shortens to its box.

// From a gadget to its notify callback.
inline constexpr UINT WantFocus = 1242;        ///< wParam: 1 after a click, 0 on activation.
inline constexpr UINT ResizeHost = 1243;       ///< The gadget has changed its own size.
inline constexpr UINT UnusedKey = 1244;        ///< Parameters as for KeyStroke.
inline constexpr UINT UnusedChar = 1245;       ///< Parameters as for WM_CHAR.
inline constexpr UINT ScrollBarActive = 1247;  ///< wParam: whether the bar now has a range.
inline constexpr UINT DrawItem = 1254;         ///< lParam: a GadgetDrawItem.
inline constexpr UINT MeasureItem = 1255;      ///< lParam: a GadgetMeasureItem.

// Dialogs.
inline constexpr UINT DialogEnd = 1139;    ///< wParam: the end code.
inline constexpr UINT FieldsShown = 1140;  ///< The field values have been pushed for the first time.
inline constexpr UINT PaneLoad = 1222;     ///< lParam: the template whose items a nested pane is to show.
inline constexpr UINT PaneRecord = 1223;   ///< Answers the DialogRecord of a nested pane.
inline constexpr UINT PageSetUp = 1224;    ///< A tab page is shown for the first time.
inline constexpr UINT PageShown = 1225;
inline constexpr UINT PageHidden = 1226;
inline constexpr UINT FileTypeChanged = 1249;  ///< wParam: the new filter, counted from 1.
inline constexpr UINT FileNameAccepted = 1250;
inline constexpr UINT FileSelectionChanged = 1251;
inline constexpr UINT TakeFocus = 1256;  ///< lParam: the DialogRecord for which its window is to take the focus.

}  // namespace msg

/// A virtual key in the low byte, with the modifiers above it: `key::Ctrl | 'C'`.
using KeyCode = int;

namespace key {
inline constexpr KeyCode Shift = 0x100;
inline constexpr KeyCode Ctrl = 0x200;
inline constexpr KeyCode Alt = 0x400;
inline constexpr KeyCode Modifiers = Shift | Ctrl | Alt;
}  // namespace key

constexpr int VirtualKey(KeyCode code) {
    return code & 0xFF;
}

/// msg::KeyStroke and msg::UnusedKey carry their key code in the high word of lParam.
constexpr KeyCode KeyFromParam(LPARAM lParam) {
    return HIWORD(lParam);
}

constexpr LPARAM PackKey(KeyCode code) {
    return MAKELPARAM(0, code);
}
