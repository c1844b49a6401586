// Editing tab stops: in a dialog of its own, and on a page of the paragraph dialog. Both have the same fields in the
// same order. The result is a set of stops to give the paragraphs, and a list of positions to take from them.
#pragma once

#include <vector>

#include "dialogs/fields/editing.h"
#include "text/para_formatting.h"

struct TabEditState {
    DialogFields fields;  ///< From the position box on.
    std::vector<TabStop> stops = {};
    std::vector<int> cleared = {};
    bool clearAll = false;
    int minimum = 0, maximum = 0;
    bool pending = false;  ///< The position, type or leader has been edited but not set.
    bool edited = false;
};

/// Starts from the stops that the extras hold, or else from those of the change that they started with.
void TabPageInit(const Document& doc, const ParaChangeExtras& extras, TabEditState& state);
/// Brings the two lists up to date, once their controls exist.
void TabPageShow(HWND window, TabEditState& state);
/// Handles a command of one of the state's fields.
LRESULT TabPageProc(const DialogEvent& event, TabEditState& state);
/// Sets a pending stop; false, after a message, when its position is not allowed.
bool TabPagePending(HWND window, TabEditState& state);
/// Replaces the stops and the clear list of the extras; false without memory.
bool TabPageResult(const TabEditState& state, ParaChangeExtras& extras);

/// The dialog of its own, on the same extras.
bool TabDialog(HWND owner, const Document& doc, ParaChangeExtras& extras);
