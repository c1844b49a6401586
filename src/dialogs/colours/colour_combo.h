// How the dialog runtime works the combo box of a colour list. Deleted colours keep their indexes but are not listed,
// so a row of the box is not the index of its colour; a field's value is always the index.
#pragma once

#include <string_view>

#include "graphics/colour_list.h"

struct DialogSession;
struct GadgetDrawItem;

/// Adds the defined entries from `start` on to a control with `addMessage`. Returns `count`, plus 1 `withDefine`, or
/// kNoItem when the control had no room for one, which leaves it short.
int ClrListFillCombo(HWND dialog, int controlId, UINT addMessage, NamedColour* entries, int count, int start,
                     int selected, bool viaStrip, bool withDefine);
/// Fills a colour-list field's control. False when an entry could not be added.
bool ClrComboFill(HWND dialog, int controlId, UINT addMessage, DialogField& field);
int ClrComboCountDefined(const DialogField& field);
int ClrComboFindName(const DialogField& field, std::string_view name);

void ClrDrawColourItem(HWND dialog, const NamedColour* entries, int count, std::string_view text,
                       COLORREF defaultColour, const GadgetDrawItem& item);

/// The owner-draw handler of a colour combo box or list box.
void ClrDrawComboItem(HWND dialog, const NamedColour* entries, int count, COLORREF defaultColour,
                      const GadgetDrawItem& item);

bool ClrComboRefresh(ColourListDesc& desc, NamedColour* entries, int count, bool ownsList);

/// Brings a new list to every combo box that shows `oldEntries`.
bool ClrComboRefreshAll(NamedColour* entries, const NamedColour* oldEntries, int count, bool ownsList);

/// Takes the colour that a row shows as the choice. "Define Colors" leaves the choice as it is.
void ClrComboTrack(DialogField& field, int row);

/// When the box shows "Define Colors", runs that dialog and brings its result to every box that shows the list.
bool ClrComboDefine(DialogSession& session, DialogField& field);
