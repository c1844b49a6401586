/*
 * Divides a combo box's rectangle between its box and its list, and creates, moves and resizes the
 * parts to match. CboLayOut does the arithmetic and stores `rect`, `box` and `listArea`, which the
 * other functions read, so it has to run before CboCreateParts. A simple list lives in the combo's
 * own host, any other in the popup with coordinates of its own. The button width and text height
 * are shared by all combo boxes, and a change to them reaches an existing one only when it is laid
 * out again.
 */
#include "controls/combo/combo_gadget.h"
#include "controls/edit.h"
#include "controls/scroll_bar.h"
#include "controls/upcalls.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kEditPartId = 1;
constexpr int kTextMargin = 3;  // Above and below the text in the box.

/// The old look sets an edit off from its button, and the list from the edit's left edge.
constexpr int kOldLookGap = 7;

int dropButtonWidth = kOldLookBarWidth;
int textHeight = kUnmeasuredTextHeight;

/// Whether one sunken frame surrounds both the edit and the button.
bool SharesFrame(const ComboGadget& combo) {
    return combo.Is3d() && AppHasNewLook() && combo.NeedsEdit() && !combo.IsSimple();
}

uint32_t EditStyle(const ComboGadget& combo) {
    uint32_t style = combo.style & gadget_style::Disabled;
    // An edit inside the shared frame gets no border of its own. DrawBox relies on this: a
    // borderless edit is its sign to fill the strip below.
    if (!SharesFrame(combo))
        style |= gadget_style::Border | (combo.style & gadget_style::Look3d);
    if (combo.HasStyle(combo_style::AutoHScroll))
        style |= edit_style::AutoHScroll;
    return style;
}

uint32_t ListStyle(const ComboGadget& combo) {
    constexpr std::pair<uint32_t, uint32_t> kCounterparts[] = {
        {combo_style::OwnerDrawn, list_style::OwnerDrawn},
        {combo_style::ScrollBar, list_style::ScrollBar},
        {combo_style::Sorted, list_style::Sorted},
        {combo_style::PictureButton, list_style::BevelledPictures},
        {combo_style::PictureFlat, list_style::FlatPictures},
        {combo_style::Spin, list_style::MenuLook},
        {gadget_style::Disabled, gadget_style::Disabled},
    };
    uint32_t style = 0;
    for (const auto& [ofCombo, ofList] : kCounterparts)
        style |= combo.HasStyle(ofCombo) ? ofList : 0;
    // Any other list gets its border from the popup.
    if (combo.IsSimple() || combo.IsSpin())
        style |= gadget_style::Border | (combo.style & gadget_style::Look3d);
    return style;
}

/// In the coordinates of the list's own host.
RECT ListPartRect(const ComboGadget& combo) {
    if (combo.IsSimple())
        return combo.listArea;
    // The popup's own corner is 0, 0, so only the size of `listArea` counts. An area of 100 by 80
    // with margin 1 gives 1, 1, 99, 79, while a spin's list, which has its own border, fills the
    // popup.
    const RECT popup = RectAt(0, 0, Width(combo.listArea), Height(combo.listArea));
    return combo.IsSpin() ? popup : Inflated(popup, -combo.ListMargin(), -combo.ListMargin());
}

void MoveEdit(ComboGadget& combo) {
    // The edit gets the address of a copy, so whatever it writes there cannot alter the layout.
    if (RECT box = combo.box; combo.edit)
        combo.edit->Send(msg::MoveGadget, 0, AsParam(&box));
}

/// The rectangle of a drop-down combo box has lost its list, whose height this adds again.
RECT WithList(const ComboGadget& combo, RECT rect) {
    // A rectangle no higher than the present one is taken to lack the list. With a box from 10 to
    // 30 and a list down to 130, a move to 50 to 70 gives 50 to 170.
    if (!combo.IsSimple() && !combo.HasPictures() && Height(rect) <= Height(combo.rect))
        rect.bottom = rect.top + combo.listArea.bottom - combo.rect.top;
    return rect;
}

}  // namespace

int CboDropButtonWidth() {
    return dropButtonWidth;
}

void CboSyncArrowWidth() {
    dropButtonWidth = ScbArrowWidth();
}

void CboMeasureBoxHeight() {
    textHeight = DlgGetBaseUnits().cy;
}

void CboLayOut(ComboGadget& combo, const RECT& rect) {
    combo.buttonWidth = WidthBesideContent(dropButtonWidth, Width(rect));
    RECT box = rect;
    // Picture boxes keep the height they are given; for the others a text height of 13 makes a box
    // of 13 + 6 = 19.
    if (!combo.HasPictures())
        box.bottom = box.top + textHeight + 2 * kTextMargin;
    RECT closed = box;
    // A box of 0, 0, 100, 19 puts the edit at 2, 2, 99, 18 inside the frame, and the closed height
    // becomes 20.
    if (SharesFrame(combo)) {
        box = {box.left + 2, box.top + 2, box.right - 1, box.bottom - 1};
        ++closed.bottom;
    }

    // The list begins on the last row of the box, so that their outlines coincide.
    RECT list{rect.left, closed.bottom - 1, rect.right, rect.bottom};
    if (combo.IsSpin())
        list = Inflated(list, -combo.buttonWidth, 0);
    else if (!combo.IsSimple())
        box.right -= combo.buttonWidth;
    if (combo.NeedsEdit() && !AppHasNewLook()) {
        list.left += kOldLookGap;
        box.right -= combo.IsSimple() ? 0 : kOldLookGap;
    }

    combo.rect = combo.IsSimple() ? rect : closed;
    combo.box = box;
    combo.listArea = list;
}

bool CboCreateParts(ComboGadget& combo) {
    if (combo.NeedsEdit()) {
        combo.edit = static_cast<HostedGadget*>(
            EdtCreate(*combo.host, nullptr, combo.box, kEditPartId, EditStyle(combo), &combo, CboPartNotify));
        if (!combo.edit)
            return false;
    }
    if (!combo.IsSimple() && !CboAttachPopup(combo))
        return false;

    // The popup had to be attached first, because that readies `popupHost`.
    GadgetHost& listHost = combo.IsSimple() ? *combo.host : combo.popupHost;
    combo.list = static_cast<ListGadget*>(
        LbxCreate(listHost, nullptr, ListPartRect(combo), combo.id, ListStyle(combo), &combo, CboPartNotify));
    if (!combo.list)
        return false;
    combo.dropped = combo.IsSimple();
    combo.list->Send(list_msg::SetUnlocked, combo.dropped);
    return true;
}

bool CboMoveTo(ComboGadget& combo, RECT& rect) {
    const RECT before = combo.rect;
    CboLayOut(combo, WithList(combo, rect));
    MoveEdit(combo);
    // Only a simple list moves with the combo box. A spin's list needs just its new size.
    if (RECT list = ListPartRect(combo); combo.IsSimple())
        combo.list->Send(msg::MoveGadget, 0, AsParam(&list));
    else if (combo.IsSpin())
        combo.list->Send(WM_SIZE, 0, MAKELPARAM(Width(list), Height(list)));

    // CboLayOut has already stored the new rectangle. It goes to the caller, and the old one is
    // put back so that CtlMove starts from the place the combo box still has.
    rect = std::exchange(combo.rect, before);
    return CtlMove(*combo.host, combo, rect);
}

void CboRelayout(ComboGadget& combo) {
    // Without WithList, the closed height of a drop-down would leave its list area a single row.
    CboLayOut(combo, WithList(combo, combo.rect));
    MoveEdit(combo);
    combo.list->Send(msg::Relayout);
}

bool CboGiveRegion(ComboGadget& combo, WPARAM region) {
    if (!combo.IsSimple()) {
        const int gap = !AppHasNewLook() && combo.HasStyle(combo_style::DropDown) ? kOldLookGap : 0;
        return GiveRegion(region, {combo.rect.left, combo.rect.top, combo.DropButton().left - gap, combo.rect.bottom});
    }
    if (!combo.list->Send(msg::GiveRegion, region))
        return false;
    const ScopedGdi<HRGN> box(CreateRectRgn(0, 0, 0, 0));
    // XOR keeps what exactly one of the two regions covers, so pixels common to both drop out.
    if (combo.edit && combo.edit->Send(msg::GiveRegion, AsParam(box.Get())))
        CombineRgn(reinterpret_cast<HRGN>(region), reinterpret_cast<HRGN>(region), box.Get(), RGN_XOR);
    return true;
}
