// Named colour lists, and the combo boxes that show them with a swatch before each name and "Define Colors" at the
// end. A list is one block of the memory layer and belongs to its document, design or dialog field.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/colour.h"

struct DialogField;
struct GadgetDrawItem;

inline constexpr int kColourNameSize = 32;
inline constexpr int kMaxNamedColours = 250;

/// A name that begins with a byte up to `kLastUndefinedMark` marks an entry that no list shows.
inline constexpr char kEmptyColourMark = 0;
inline constexpr char kDeletedColourMark = 1;
inline constexpr char kLastUndefinedMark = 2;

struct NamedColour {
    char name[kColourNameSize];
    COLORREF colour;  ///< `kNoColour` stands for the user's default.

    bool IsDefined() const { return name[0] > kLastUndefinedMark; }
};

/// Is offered the list that the user has edited. Gives the array to keep, or null to refuse it.
using ColourListAccept = NamedColour* (*)(NamedColour* entries, int count, intptr_t data);

/// A colour list as a combo box of a dialog or strip shows it.
struct ColourListDesc {
    HWND dialog = nullptr;
    bool ownsList = false;  ///< The combo box frees `entries` when they are replaced.
    int selected = 0;
    int count = 0;
    int start = 0;       ///< Entries before this one are hidden.
    int extraFixed = 0;  ///< Entries from `start` on that the user cannot change.
    COLORREF defaultColour = 0;
    NamedColour* entries = nullptr;
    DialogField* field = nullptr;
    ColourListAccept accept = nullptr;
    intptr_t acceptData = 0;
    ColourListDesc* next = nullptr;
};

/// What `ClrListColourOf` gives for an unknown name.
inline constexpr COLORREF kUnknownColour = 0xFFFFFFFF;

/// The first entry with exactly this name, or -1.
int ClrListFind(const NamedColour* entries, int count, std::string_view name);
COLORREF ClrListColourOf(std::string_view name, const NamedColour* entries, int count);

/// The defined entries among the first `limit`.
int ClrListCountDefined(const NamedColour* entries, int count, int limit);

/// Takes the first empty slot or grows the list. Returns the index, or -1.
int ClrListAdd(NamedColour*& entries, int& count, std::string_view name, int red, int green, int blue);

/// Adds the defined entries from `start` on to a control with `addMessage`. Returns `count`, plus 1 `withDefine`.
int ClrListFillCombo(HWND dialog, int controlId, UINT addMessage, NamedColour* entries, int count, int start,
                     int selected, bool viaStrip, bool withDefine);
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

/// Runs the Define Colors dialog on a copy of a list. Returns the selected index when `accept` kept the copy, else -1.
int ClrDefineColoursFor(HWND owner, NamedColour* entries, int count, int fixedStart, int selected, intptr_t data,
                        ColourListAccept accept);
