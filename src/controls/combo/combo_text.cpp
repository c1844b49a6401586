// Keeps the box of a combo box and its list in step, whichever of them changes.
#include "controls/combo/combo_gadget.h"
#include "controls/edit.h"
#include "controls/edit/edit_gadget.h"

namespace {

constexpr int kMatchedTextSize = 100;

/// Searching from the current item on keeps that one current among equal items.
void SelectExactMatch(ListGadget& list, LPARAM textOrValue) {
    int found = LbxFindExact(list, std::max(list.selection, 0) - 1, textOrValue);
    if (found == kNoItem)
        found = LbxFindExact(list, kNoItem, textOrValue);
    list.Send(list_msg::SetCurrent, IndexParam(found));
}

void SelectEditText(ComboGadget& combo) {
    if (combo.edit)
        combo.edit->Send(edit_msg::SetSelection, 0, kSelectAll);
}

/// A push-button box tells of a new item as of a push.
int SelectionCode(const ComboGadget& combo) {
    return combo.HasStyle(combo_style::PictureButton) ? combo_code::Pushed : combo_code::SelectionChanged;
}

std::string_view ShownText(const ComboGadget& combo) {
    if (combo.edit)
        return static_cast<const EditGadget&>(*combo.edit).Text();
    return combo.text ? combo.text : "";
}

void OnEditCode(ComboGadget& combo, int code) {
    if (code != edit_code::Changed)
        return;
    if (!combo.HasStyle(combo_style::NoMatching))
        CboMatchEditText(combo, ListMatch::Leave);
    combo.NotifyCode(combo_code::EditChanged);
}

void OnListCode(ComboGadget& combo, int code) {
    switch (code) {
    case list_code::Clicked:
        if (!combo.IsSimple()) {
            CboShowDropDown(combo, false);
            combo.NotifyCode(combo_code::ItemClicked);
        }
        break;
    case list_code::DoubleClicked: combo.NotifyCode(combo_code::DoubleClicked); break;
    case list_code::SelectionChanged: CboAnnounceSelection(combo); break;
    case list_code::Enter: combo.NotifyCode(combo_code::Enter); break;
    }
}

/// The owner knows only the combo box, so the list's request goes on in that name.
template <typename Request>
LRESULT PassOnRequest(ComboGadget& combo, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& request = *PointerFrom<Request>(lParam);
    request.controlType = OwnerDrawType::ComboBox;
    request.controlId = static_cast<int>(combo.id);
    return combo.Notify(message, wParam, lParam);
}

}  // namespace

LRESULT CboSetBoxText(ComboGadget& combo, LPARAM textOrValue, ListMatch match) {
    if (match == ListMatch::Select)
        SelectExactMatch(*combo.list, textOrValue);
    if (combo.edit)
        return combo.edit->Send(WM_SETTEXT, 0, textOrValue);
    if (combo.HasPictures())
        combo.picture = textOrValue;
    else if (!ReplaceHeapText(*combo.host, combo.text, TextFromParam(textOrValue)))
        return false;
    combo.Invalidate(Inflated(combo.box, -1, -1), Erase::No);
    return true;
}

bool CboShowCurrentItem(ComboGadget& combo) {
    const LRESULT value = combo.list->Send(list_msg::GetValue, IndexParam(combo.list->selection));
    const bool clears = combo.list->selection == kNoItem && combo.HasStyle(combo_style::PictureFlat);
    if (!value && !clears)
        return false;
    CboSetBoxText(combo, value, ListMatch::Leave);
    return true;
}

void CboAnnounceSelection(ComboGadget& combo) {
    CboShowCurrentItem(combo);
    SelectEditText(combo);
    combo.NotifyCode(SelectionCode(combo));
}

void CboKeepOpeningEntry(ComboGadget& combo) {
    combo.selectionAtOpening = combo.list->selection;
    combo.pictureAtOpening = combo.picture;
    // Without memory for the copy, Esc can still put back the item.
    if (!ReplaceHeapText(*combo.host, combo.textAtOpening, ShownText(combo)))
        MemHeapFree(std::exchange(combo.textAtOpening, nullptr));
}

void CboPutBackOpeningEntry(ComboGadget& combo) {
    ListGadget& list = *combo.list;
    const bool moved = list.selection != combo.selectionAtOpening;
    const bool retyped = combo.edit && combo.textAtOpening && ShownText(combo) != combo.textAtOpening;
    list.Send(list_msg::SetCurrent, IndexParam(combo.selectionAtOpening));
    if (combo.HasPictures())
        CboSetBoxText(combo, combo.pictureAtOpening, ListMatch::Leave);
    else if (combo.textAtOpening)
        CboSetBoxText(combo, AsParam(combo.textAtOpening), ListMatch::Leave);
    else
        CboShowCurrentItem(combo);
    SelectEditText(combo);
    if (moved)
        combo.NotifyCode(SelectionCode(combo));
    else if (retyped)
        combo.NotifyCode(combo_code::EditChanged);
}

void CboMatchEditText(ComboGadget& combo, ListMatch match) {
    ListGadget& list = *combo.list;
    char text[kMatchedTextSize] = "";
    combo.edit->Send(WM_GETTEXT, sizeof text, AsParam(text));

    if (match == ListMatch::Select) {
        if (list.Send(list_msg::SelectPrefix, IndexParam(kNoItem), AsParam(text)) == kNoItem)
            list.Send(list_msg::SetCurrent, 0);
        CboAnnounceSelection(combo);
        return;
    }
    if (list.selection != kNoItem) {
        list.Send(list_msg::SetCurrent, IndexParam(kNoItem));
        combo.NotifyCode(combo_code::SelectionChanged);
    }
    list.Send(list_msg::ShowPrefix, IndexParam(kNoItem), AsParam(text));
}

LRESULT CboPartNotify(GadgetHost&, Gadget& part, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& combo = static_cast<ComboGadget&>(*part.owner);
    const bool fromEdit = part.kind == GadgetKind::Edit;
    switch (message) {
    case WM_COMMAND: (fromEdit ? OnEditCode : OnListCode)(combo, HIWORD(wParam)); return 0;
    case msg::WantFocus: return combo.focused ? 0 : combo.Notify(message, wParam, lParam);
    case msg::UnusedKey: return fromEdit ? combo.Send(message, wParam, lParam) : 0;
    case msg::DrawItem: return PassOnRequest<GadgetDrawItem>(combo, message, wParam, lParam);
    case msg::MeasureItem: return PassOnRequest<GadgetMeasureItem>(combo, message, wParam, lParam);
    default: return 0;
    }
}
