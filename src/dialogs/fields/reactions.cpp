// How fields follow what the user does to their controls.
#include <algorithm>

#include "controls/button.h"
#include "controls/outline_tree.h"
#include "controls/spin.h"
#include "dialogs/colours/colour_combo.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/file_chooser.h"
#include "dialogs/fields/page_size.h"
#include "dialogs/fields/tab_pages.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "graphics/strip_drawing.h"
#include "res/dialogs.h"
#include "runtime/help.h"

namespace {

/// The picture follows the two buttons of a choice.
constexpr int kChoicePicture = 2;

void ButtonClicked(HWND window, DialogField& field, int controlId) {
    const bool pushedMixed = field.flags.Has(FieldFlag::PushedMixed);
    if (field.type == FieldType::MixedCheck && pushedMixed) {
        // The clicks go round: off, mixed, on.
        if (field.value == 0) {
            field.value = -1;
            return DrtSetMixedButtons(window, field, BST_INDETERMINATE);
        }
        if (field.value == -1)
            DrtSetMixedButtons(window, field, BST_UNCHECKED);
    }

    const int clicked = controlId - field.id + 1;
    const int previous = field.value;
    if (clicked != previous)
        field.value = clicked;
    else if (field.type != FieldType::Radio)
        field.value = 0;
    else if (pushedMixed)
        field.value = -1;

    if (previous > 0 && previous != clicked)
        DgiSetCheck(window, field.id + previous - 1, BST_UNCHECKED);
    DgiSetCheck(window, controlId, field.value == clicked);
}

void Expand(const DialogSession& session, DialogField& button) {
    DlgSizeWindow(session.window, button.width, button.height, !button.flags.Has(FieldFlag::ExpandInPlace));
    for (DialogField& field : session.fields) {
        if (!field.flags.Has(FieldFlag::ShownOnExpand))
            continue;
        field.flags.Clear(FieldFlag::Hidden);
        for (int id = field.id; id < field.id + (CountsControls(field.type) ? field.count : 1); ++id)
            DgiShow(session.window, id, true);
    }
    if (!button.flags.Has(FieldFlag::ShownOnExpand))
        DgiEnable(session.window, button.id, false);
    button.flags.Clear(FieldFlag::Expand);
}

void ActionClicked(const DialogSession& session, DialogField& field) {
    if (field.flags.Has(FieldFlag::Expand))
        Expand(session, field);
    else if (field.flags.Has(FieldFlag::DialogHelp))
        HelpCommand(session.window, HELP_CONTEXT);
    else if (field.flags.Has(FieldFlag::OwnHelp))
        HelpShowTopic(session.window, field.value);
}

void TrackSelection(HWND window, DialogField& field) {
    const int entry = ListControl::Of(window, field).Current();
    if (field.type == FieldType::MultiList)
        DrtReadSelection(window, field);
    else if (IsColourList(field))
        ClrComboTrack(field, entry);
    else
        field.value = entry;
}

Reaction OnListCommand(HWND window, DialogField& field, int code, int doubleClicked, int selectionChanged) {
    if (code == doubleClicked && field.flags.Has(FieldFlag::ConfirmOnDoubleClick))
        return Reaction::Confirm;
    if (code == selectionChanged)
        TrackSelection(window, field);
    return Reaction::Notify;
}

Reaction OnTreeCommand(DialogSession& session, DialogField& field, int code) {
    const int entry = ListControl::Of(session.window, field).Current();
    if ((code != list_code::DoubleClicked && code != list_code::Enter) || entry < 0 || !field.Tree())
        return Reaction::Notify;
    if (!TreeToggleNode(*field.Tree(), entry)) {
        const bool confirms = code == list_code::Enter || field.flags.Has(FieldFlag::ConfirmOnDoubleClick);
        return confirms ? Reaction::Confirm : Reaction::Notify;
    }
    if (!TreeFillList(*field.Tree(), session.window, field.id)) {
        DrtEndRefused(session.window);
        return Reaction::Consumed;
    }
    DrtNotify(session, field, field.id, code, 0);
    // Or the Enter that opened a folder would go on to press the default button.
    return Reaction::Consumed;
}

Reaction OnSpinCommand(HWND window, DialogField& field, int controlId, int code) {
    if (controlId == field.id || (code != spin_code::Up && code != spin_code::Down))
        return Reaction::Notify;
    DrtSpin(window, field, code == spin_code::Up ? 1 : -1);
    return Reaction::NotifyAsEdit;
}

}  // namespace

void DrtSpin(HWND window, DialogField& field, int steps) {
    // First, because the callback may hear of the focus and have the old text read back.
    DrtFocusField(window, field.id);
    if (DrtReadField(window, field, Messages::Quiet))
        field.value = std::max(field.min, std::min(field.value + steps * field.step, field.max));
    else
        field.value = field.value < field.min ? field.min : field.max;
    DgiSetText(window, field.id, DrtNumberText(field, field.value).c_str());
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void DrtPushChoice(HWND window, const DialogField& field) {
    const int chosen = field.flags.Has(FieldFlag::FirstChoice) ? field.id : field.id + 1;
    const bool none = field.IsMixed() && field.type == FieldType::OrientedPageSize;
    DgiCheckRadio(window, field.id, field.id + 1, none ? kNoItem : chosen);
    if (field.count > kChoicePicture)
        DgiInvalidate(window, field.id + kChoicePicture);
}

void DrtChoiceClicked(HWND window, DialogField& field, int controlId) {
    if (controlId >= field.id + kChoicePicture)
        return;
    const bool first = controlId == field.id;
    if (field.type == FieldType::OrientedPageSize && !field.IsMixed() && first != field.flags.Has(FieldFlag::Portrait))
        DrtSwapPageSize(window, field);
    field.flags.Assign(FieldFlag::FirstChoice, first);
    field.flags.Clear(FieldFlag::Mixed);
    DrtPushChoice(window, field);
}

void DrtDrawChoicePicture(const DialogField& field, const GadgetDrawItem& item) {
    if (!item.action.HasAny({DrawAction::Entire, DrawAction::Selection}))
        return;
    const int picture = field.flags.Has(FieldFlag::FirstChoice) ? image::PortraitPage : image::LandscapePage;
    GfxDrawStripImage(*item.context, item.rect.left + 1, item.rect.top + 1, AppStripImageIndex(nullptr, picture));
}

Reaction DrtReact(DialogSession& session, DialogField& field, int controlId, int code) {
    using enum FieldType;
    HWND window = session.window;
    if (IsColourList(field) && code == combo_code::Chosen && ClrComboDefine(session, field))
        return Reaction::Nothing;
    if (field.type == TextCombo || IsNumberCombo(field.type))
        return OnListCommand(window, field, code, combo_code::DoubleClicked, combo_code::SelectionChanged);
    if (field.type == TextList || field.type == MultiList || IsNumberListBox(field.type))
        return OnListCommand(window, field, code, list_code::DoubleClicked, list_code::SelectionChanged);
    if (field.type == Tree)
        return OnTreeCommand(session, field, code);
    if (HasSpin(field.type))
        return OnSpinCommand(window, field, controlId, code);
    if (IsChooser(field.type))
        return DrtChooserCommand(session, field, controlId, code);

    if (IsPageSize(field.type))
        DrtPageSizeCommand(window, field, controlId, code);
    else if (HasTabPages(field.type) && controlId == field.id)
        DrtTabNotify(window, field, code);
    else if (code == button_code::Clicked && IsButtonGroup(field.type))
        ButtonClicked(window, field, controlId);
    else if (code == button_code::Clicked && field.type == Choice)
        DrtChoiceClicked(window, field, controlId);
    else if (code == button_code::Clicked && field.type == Action)
        ActionClicked(session, field);
    return Reaction::Notify;
}
