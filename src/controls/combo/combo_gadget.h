// The record of a combo box, and the operations that its source files share.
#pragma once

#include <string>

#include "controls/combo_box.h"
#include "controls/hosted_gadget.h"
#include "controls/list/list_gadget.h"

struct ComboGadget : HostedGadget {
    RECT box{};       ///< The edit, or where the current text or picture shows.
    RECT listArea{};  ///< In the host: where a simple list lies, or where a drop-down begins and how far it may reach.
    int buttonWidth = 0;

    HostedGadget* edit = nullptr;
    ListGadget* list = nullptr;
    GadgetHost popupHost;  ///< Hosts the list of a drop-down, in the popup that all combo boxes of `host` share.

    bool focused = false;
    bool dropped = false;  ///< Always true for a simple combo box.
    bool openingPressHeld = false;
    int selectionAtOpening = kNoItem;  ///< What the box showed when the list opened, for Esc to put back.
    char* textAtOpening = nullptr;
    intptr_t pictureAtOpening = 0;

    char* text = nullptr;  ///< What a box without an edit shows: one of these two.
    intptr_t picture = 0;
    char* format = nullptr;

    bool tracking = false;
    bool pressed = false;  ///< Tracking, with the pointer over what was pressed.
    int heldArrow = 0;     ///< The step of the spin arrow that is held.

    bool IsSimple() const { return HasStyle(combo_style::Simple); }
    bool IsSpin() const { return HasStyle(combo_style::Spin); }
    bool IsDropList() const { return HasStyle(combo_style::DropList); }
    bool HasPictures() const { return HasStyle(combo_style::PictureButton | combo_style::PictureFlat); }
    bool NeedsEdit() const { return !IsDropList() && !HasPictures() && !IsSpin(); }

    /// Between the popup's edges and the rows.
    int ListMargin() const { return IsSpin() ? 2 : 1; }
    RECT DropButton() const { return {rect.right - buttonWidth, rect.top, rect.right, rect.bottom}; }
    RECT SpinMiddle() const { return Inflated(rect, -buttonWidth, 0); }
};

// combo_layout.cpp

/// Takes the height of boxes that show text from the dialog font.
void CboMeasureBoxHeight();

/// Shares `rect` out between the box and the list; a drop-down combo box keeps only the box as its own rectangle.
void CboLayOut(ComboGadget& combo, const RECT& rect);

/// Makes the edit and the list where the layout has put them.
bool CboCreateParts(ComboGadget& combo);

/// Shortens `rect` as the layout does.
bool CboMoveTo(ComboGadget& combo, RECT& rect);
void CboRelayout(ComboGadget& combo);
bool CboGiveRegion(ComboGadget& combo, WPARAM region);

// combo_text.cpp

enum class ListMatch { Leave, Select };

/// Shows a text or a picture value in the box.
LRESULT CboSetBoxText(ComboGadget& combo, LPARAM textOrValue, ListMatch match);

/// Shows the list's current item in the box. False when there is none.
bool CboShowCurrentItem(ComboGadget& combo);

/// Shows the current item, and tells the owner that it has changed.
void CboAnnounceSelection(ComboGadget& combo);

/// Notes what the box shows as the list opens.
void CboKeepOpeningEntry(ComboGadget& combo);

/// Shows again what the box showed when the list opened, and tells the owner.
void CboPutBackOpeningEntry(ComboGadget& combo);

/// Looks the edit's text up in the list: it scrolls to the first item that begins so, or makes that the choice.
void CboMatchEditText(ComboGadget& combo, ListMatch match);

/// The notify callback of the edit and the list.
LRESULT CboPartNotify(GadgetHost& host, Gadget& part, UINT message, WPARAM wParam, LPARAM lParam);

// drop_down.cpp

bool CboRegisterPopupClass(HINSTANCE module);

/// Makes the host's popup if it has none yet, and readies `popupHost`.
bool CboAttachPopup(ComboGadget& combo);

/// Does nothing in a simple combo box, or when the list is in that state already.
void CboShowDropDown(ComboGadget& combo, bool show);

/// Notes whether this is the one combo box that CboCloseDropDown acts on.
void CboTrackDropDown(ComboGadget& combo, bool tracked);

// combo_input.cpp

inline constexpr UINT kComboSpinTimer = 28677;

void CboKey(ComboGadget& combo, KeyCode code);
void CboMouse(ComboGadget& combo, UINT message, WPARAM wParam, LPARAM lParam);
void CboEndPress(ComboGadget& combo, POINT point);

/// The mouse was taken away: the press ends without a push, and a held spin arrow stops stepping.
void CboCancelPress(ComboGadget& combo);
void CboSpinRepeat(ComboGadget& combo);
void CboWheel(ComboGadget& combo, WPARAM wParam, LPARAM lParam);

// combo_paint.cpp

void CboPaint(ComboGadget& combo, DrawContext& context);
void CboLoadImages();
void CboFreeImages();

/// Fills in a spin format: %s is the text, and %d the count or, when there are two, the place and the count.
std::string CboFormatSpinText(std::string_view format, std::string_view text, int place, int count);
