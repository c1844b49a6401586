// The keyboard model of dialogs, panes and strips.
//
// The window of a record holds the system's focus; inside it the focused item holds the gadget focus. The current item
// is where Tab and the arrows start. It outlasts the focus, and gets it back when the window does.
#pragma once

#include "dialogs/manager/record.h"

/// For WM_SETFOCUS and WM_KILLFOCUS.
void DlgFocusArrived(DialogRecord& record);
void DlgFocusLeft(DialogRecord& record);

/// Focuses an item; a radio group that is entered at its head passes the focus to its checked member. Gives the index
/// that got the focus, or kNoItem.
int DlgFocusItem(DialogRecord& record, int index);

/// Focuses exactly this item. False when it has the focus already, or cannot take it.
bool DlgSetFocusIndex(DialogRecord& record, int index);

/// Also finds an id inside a pane.
bool DlgSetFocusId(DialogRecord& record, int id);
void DlgKillItemFocus(DialogRecord& record);

/// Makes an item the current one, and moves the default look to the button that Enter would now press.
void DlgSetCurrent(DialogRecord& record, int index);
void DlgSetCurrentId(DialogRecord& record, int id);

bool DlgIsTabStop(const DialogRecord& record, const DialogItem& item);

/// False when a pane has run out of tab stops, or a dialog has no items.
bool DlgTabNext(DialogRecord& record);
bool DlgTabPrev(DialogRecord& record);

/// Go to the first or last tab stop of a pane; false when it has none.
bool DlgTabFirst(DialogRecord& pane);
bool DlgTabLast(DialogRecord& pane);

/// Goes to the first tab stop in a pane or, without one, to the next after it.
void DlgTabFromPane(DialogRecord& pane);

/// Mnemonics, Tab, Enter, Esc and the arrows.
void DlgKey(DialogRecord& record, KeyCode code);
bool DlgMnemonic(DialogRecord& record, char letter);
void DlgRadioMove(DialogRecord& record, int step);

/// The notify callback of every gadget of a record.
LRESULT DlgGadgetNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam);
