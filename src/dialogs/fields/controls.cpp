#include "dialogs/fields/controls.h"

#include <algorithm>
#include <cstring>

#include "dialogs/colours/colour_combo.h"
#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/manager/items.h"
#include "platform/base/text.h"

namespace {

void AddEntries(ListRefill& refill, const ListControl& list, DialogField& field) {
    if (IsColourList(field)) {
        if (!ClrComboFill(list.window, list.id, list.messages.add, field))
            refill.NoteShort();
    } else if (field.data) {
        if (field.stride == 0 && field.flags.Has(FieldFlag::Sorted))
            LbxSortStrings(std::span(static_cast<const char**>(field.data), field.count), field.value);
        for (int entry = 0; entry < field.count && refill.Complete(); ++entry)
            refill.Add(field.TextAt(entry));
    }
}

}  // namespace

ListControl ListControl::Of(HWND window, const DialogField& field) {
    return field.type == FieldType::TextCombo || IsNumberCombo(field.type) ? Combo(window, field.id)
                                                                           : Box(window, field.id);
}

bool ListControl::Add(const char* text) const {
    return DgiSend(window, id, messages.add, 0, AsParam(text)) >= 0;
}

int ListControl::Count() const {
    return static_cast<int>(DgiSend(window, id, messages.getCount));
}

int ListControl::Current() const {
    return static_cast<int>(DgiSend(window, id, messages.getCurrent));
}

void ListControl::SetCurrent(int entry) const {
    DgiSend(window, id, messages.setCurrent, IndexParam(entry));
}

std::string ListControl::TextAt(int entry) const {
    const LRESULT length = entry < 0 ? 0 : DgiSend(window, id, messages.getTextLength, entry);
    std::string text(std::max<LRESULT>(length, 0), '\0');
    if (length > 0)
        DgiSend(window, id, messages.getText, entry, AsParam(text.data()));
    return text;
}

int ListControl::Find(const char* text) const {
    return static_cast<int>(DgiSend(window, id, messages.findExact, IndexParam(kNoItem), AsParam(text)));
}

void ListControl::Select(const char* text) const {
    if (const int entry = Find(text); entry >= 0)
        SetCurrent(entry);
    else
        DgiSend(window, id, messages.selectPrefix, IndexParam(kNoItem), AsParam(text));
}

void ListControl::SetBoxText(const char* text) const {
    if (&messages == &kComboMessages)
        DgiSetText(window, id, text);
}

ListRefill::ListRefill(const ListControl& list) : list_(list) {
    DgiSend(list.window, list.id, list.messages.setRedraw, FALSE);
    DgiSend(list.window, list.id, list.messages.reset);
}

ListRefill::~ListRefill() {
    if (!complete_)
        DgiSend(list_.window, list_.id, list_.messages.reset);
    DgiSend(list_.window, list_.id, list_.messages.setRedraw, TRUE);
    if (!complete_)
        DrtEndRefused(list_.window);
}

void ListRefill::Add(const char* text) {
    complete_ = complete_ && list_.Add(text);
}

void DrtFillList(const ListControl& list, DialogField& field) {
    {
        ListRefill refill(list);
        AddEntries(refill, list, field);
    }
    if (field.IsMixed()) {
        DrtMarkPushedMixed(field);
        list.SetCurrent(kNoItem);
        list.SetBoxText("");
    } else if (field.text && field.text[0] && !IsColourList(field)) {
        list.Select(field.text);
        list.SetBoxText(field.text);
    } else {
        const int entry = IsColourList(field) && field.value >= 0 ? ClrComboCountDefined(field) : field.value;
        list.SetCurrent(entry);
        if (entry < 0 || entry >= field.count)
            list.SetBoxText("");
    }
}

int DrtFindListText(const DialogField& field, const char* text) {
    if (IsColourList(field))
        return ClrComboFindName(field, text);
    for (int entry = 0; field.data && entry < field.count; ++entry) {
        if (std::strcmp(field.TextAt(entry), text) == 0)
            return entry;
    }
    return kNoItem;
}

std::string DrtNumberText(const DialogField& field, int value) {
    char text[kNumberTextSize];
    switch (NumberFormOf(field.type)) {
    case NumberForm::Integer: FormatText(text, "%d", value); break;
    case NumberForm::Decimal: DrtFormatFixed(value, field.scale, field.places, text); break;
    default: DrtFormatMeasure(value, field.scale, field.places, field.flags, text); break;
    }
    return text;
}

void DrtMarkPushedMixed(DialogField& field) {
    field.value = -1;
    field.flags.Set(FieldFlag::PushedMixed);
}
