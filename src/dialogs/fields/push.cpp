// Puts the values of fields into their controls.
#include <algorithm>

#include "controls/edit.h"
#include "controls/outline_tree.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/file_chooser.h"
#include "dialogs/fields/page_size.h"
#include "dialogs/fields/tab_pages.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/record.h"
#include "runtime/help.h"

namespace {

void SendTextLimit(HWND window, DialogField& field, UINT message) {
    if (!field.flags.Has(FieldFlag::SendTextLimit))
        return;
    field.flags.Clear(FieldFlag::SendTextLimit);
    DgiSend(window, field.id, message, field.textLimit);
}

void PushEdit(HWND window, DialogField& field) {
    SendTextLimit(window, field, edit_msg::SetLimit);
    if (HasSpin(field.type))
        field.value = std::max(field.min, std::min(field.value, field.max));

    if (field.IsMixed()) {
        DrtMarkPushedMixed(field);
        DgiSetText(window, field.id, "");
    } else if (field.type == FieldType::Text) {
        DgiSetText(window, field.id, field.text ? field.text : "");
    } else {
        DgiSetText(window, field.id, DrtNumberText(field, field.value).c_str());
    }
}

void PushButtons(HWND window, DialogField& field) {
    const bool mixed = field.IsMixed() && field.type != FieldType::Check;
    if (mixed)
        DrtMarkPushedMixed(field);

    if (mixed && field.type == FieldType::MixedCheck) {
        DrtSetMixedButtons(window, field, BST_INDETERMINATE);
    } else if (mixed || field.value >= 0 || field.type != FieldType::Radio) {
        DgiCheckRadio(window, field.id, field.id + field.count - 1, field.id + field.value - 1);
    }
}

void PushNumberList(HWND window, DialogField& field) {
    const ListControl list = ListControl::Of(window, field);
    if (field.data && field.count > 0) {
        ListRefill refill(list);
        for (int entry = 0; entry < field.count && refill.Complete(); ++entry)
            refill.Add(DrtNumberText(field, field.NumberAt(entry)).c_str());
    }
    if (field.IsMixed()) {
        DrtMarkPushedMixed(field);
        list.SetCurrent(kNoItem);
        list.SetBoxText("");
    } else {
        const std::string text = DrtNumberText(field, field.value);
        list.Select(text.c_str());
        list.SetBoxText(text.c_str());
    }
}

void PushMultiList(HWND window, DialogField& field) {
    if (field.data) {
        const ListControl list = ListControl::Box(window, field.id);
        ListRefill refill(list);
        for (int entry = 0; entry < field.count && refill.Complete(); ++entry)
            refill.Add(field.TextAt(entry));
    }
    if (field.IsMixed())
        DrtMarkPushedMixed(field);
    if (field.IsMixed() || field.selection)
        DgiSend(window, field.id, list_msg::SetState, FALSE, kNoItem);
    for (int i = 0; field.selection && i < field.value; ++i)
        DgiSend(window, field.id, list_msg::SetState, TRUE, field.selection[i]);
}

void PushTree(HWND window, DialogField& field) {
    if (field.Tree() && !TreeFillList(*field.Tree(), window, field.id))
        DrtEndRefused(window);
    if (field.IsMixed())
        DrtMarkPushedMixed(field);
    ListControl::Box(window, field.id).SetCurrent(field.value);
}

/// A modal dialog keeps its help context until it ends; a modeless one has it only while it is active.
void PushHelpContext(const DialogSession& session, DialogField& field) {
    if (session.kind == SessionKind::Modal) {
        const int previous = HelpSetContext(field.value);
        if (field.savedHelpContext < 0)
            field.savedHelpContext = previous;
    } else if (const HeldRecord record{DlgGetRecord(session.window)}; record && !record->helpContext) {
        record->helpContext = field.value;
        DlgAdoptHelpContext(*record);
    }
}

void PushValue(const DialogSession& session, DialogField& field, bool initial) {
    using enum FieldType;
    HWND window = session.window;
    if (field.type == TextCombo || IsChooser(field.type))
        SendTextLimit(window, field, combo_msg::SetLimit);

    if (field.type == Text || IsNumberEdit(field.type))
        PushEdit(window, field);
    else if (IsButtonGroup(field.type))
        PushButtons(window, field);
    else if (field.type == TextList || field.type == TextCombo)
        DrtFillList(ListControl::Of(window, field), field);
    else if (IsNumberListBox(field.type) || IsNumberCombo(field.type))
        PushNumberList(window, field);
    else if (field.type == MultiList)
        PushMultiList(window, field);
    else if (field.type == Tree)
        PushTree(window, field);
    else if (field.type == Static && field.text)
        DgiSetText(window, field.id, field.text);
    else if (field.type == Action && field.flags.Has(FieldFlag::DialogHelp))
        PushHelpContext(session, field);
    else if (field.type == Choice)
        DrtPushChoice(window, field);
    else if (IsPageSize(field.type))
        DrtPageSizePush(window, field);
    else if (IsChooser(field.type))
        DrtChooserPush(window, field, initial);
}

void PushState(HWND window, const DialogField& field) {
    if (IsChooser(field.type))
        return DrtChooserEnable(window, field);
    const int end = field.id + (CountsControls(field.type) ? field.count : 1);
    for (int id = field.id; id < end; ++id) {
        DgiEnable(window, id, field.IsEnabled());
        DgiShow(window, id, !field.flags.Has(FieldFlag::Hidden));
    }
}

}  // namespace

void DrtSetMixedButtons(HWND window, const DialogField& field, int state) {
    for (int button = 0; button < field.count && field.mixedMask >> button; ++button) {
        if (field.mixedMask >> button & 1)
            DgiSetCheck(window, field.id + button, state);
    }
}

void DrtPushAll(HWND window, bool initial, bool withPages) {
    const HeldSession session = DrtFindSession(window);
    if (!session)
        return;

    // The pages come first, because the controls of the other fields may lie on them.
    for (DialogField& field : session->fields) {
        if (HasTabPages(field.type) && field.flags.Has(FieldFlag::Changed)) {
            field.flags.Clear(FieldFlag::Changed);
            DrtSetupTabPages(window, field, initial);
        }
    }
    for (DialogField& field : session->fields) {
        // A list that could not be filled has ended the dialog.
        if (session->ending)
            break;
        if (withPages)
            DrtPushPages(field, initial);
        if (!field.flags.Has(FieldFlag::Changed) || HasTabPages(field.type))
            continue;
        PushValue(*session, field, initial);
        PushState(window, field);
        field.flags.Clear(FieldFlag::Changed);
    }
}

void DrtRefresh(HWND window, bool withPages) {
    DrtPushAll(window, false, withPages);
}
