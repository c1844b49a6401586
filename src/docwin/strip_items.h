// Talking to the tools of the format strip, for the files that fill and read it.
#pragma once

#include "controls/combo_box.h"
#include "dialogs/strips/control_strip.h"
#include "docwin/module.h"

/// Room for the text of any list entry.
inline constexpr int kItemTextSize = 262;

/// The state of a group of buttons for a selection that has several values.
inline constexpr int kMixedButtons = -1;

/// Which side of the strip has to send all its values next time, since the strip may show something else.
struct BarsToRefresh {
    bool character, paragraph;
};

inline BarsToRefresh barsToRefresh = {true, true};

inline LRESULT SendToStrip(int command, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    const HWND strip = WpvModule().formatStrip;
    return strip ? StripItemMessage(strip, command, message, wParam, lParam) : 0;
}

/// Selects an entry of a list, or none for -1, and puts a text into its box.
inline void ShowInStripList(int command, int entry, const char* text) {
    SendToStrip(command, combo_msg::SetCurrent, entry);
    SendToStrip(command, combo_msg::SetBoxText, 0, AsParam(text));
}
