// Takes the values of fields back from their controls, and validates them.
#include "controls/outline_tree.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/file_chooser.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/page_size.h"
#include "dialogs/fields/tab_pages.h"
#include "dialogs/manager/items.h"
#include "graphics/colour_list.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"

namespace {

constexpr int kTypedTextSize = 150;
constexpr int kLimitPlaces = 3;

/// Whether the user has left a field as mixed as it was shown.
bool IsLeftMixed(HWND window, const DialogField& field) {
    using enum FieldType;
    // Only a field that was shown mixed can still be mixed. Emptying one that showed a value is an
    // ordinary edit, so its blank text goes on to ReadValue.
    if (!field.flags.Has(FieldFlag::PushedMixed))
        return false;
    const auto noText = [&] { return DgiSend(window, field.id, WM_GETTEXTLENGTH) <= 0; };
    if (field.type == Text || IsNumberEdit(field.type) || IsNumberCombo(field.type))
        return noText();
    if (field.type == TextCombo)
        return noText() && ListControl::Of(window, field).Current() < 0;
    // These types are judged by the stored value, not by the control, so a click must have
    // replaced the -1 before the field is read; otherwise DrtReadField returns without asking the
    // control.
    const bool chosenByClicks =
        IsButtonGroup(field.type) || IsNumberListBox(field.type) || field.type == TextList || field.type == MultiList;
    return chosenByClicks && field.value == -1;
}

bool ReadLength(HWND window, std::string_view text, DialogField& field, Messages messages) {
    return NumberFormOf(field.type) == NumberForm::Decimal ? DrtReadFixedText(window, text, field, messages)
                                                           : DrtReadMeasureText(window, text, field, messages);
}

void RefuseRange(HWND window, const DialogField& field) {
    const HeldSession session = DrtFindSession(window);
    const bool integer = NumberFormOf(field.type) == NumberForm::Integer;
    RangeMessage message{nullptr, integer ? shared_str::NumberRange : shared_str::ValueRange, shared_str::ErrorCaption};
    // The field's own text is looked up in the dialog's module, so without a session the shared
    // text stands. The caption is the shared one either way.
    if (field.rangeMessage && session)
        message = {session->module, field.rangeMessage, message.caption};

    DialogField limits = field;
    if (NumberFormOf(field.type) == NumberForm::Measure)
        limits.places = kLimitPlaces;
    DrtRefuseRange(window, field.id, message, DrtNumberText(limits, field.min).c_str(),
                   DrtNumberText(limits, field.max).c_str());
}

// Stores the value before the range is tested: with a checked range of 1 to 10, a typed 12 gives
// false, yet field.value is 12 afterwards. Text that is no integer leaves the old value.
bool ReadNumberEdit(HWND window, DialogField& field, Messages messages) {
    char text[kTypedTextSize];
    DgiGetText(window, field.id, text);
    bool checked = HasSpin(field.type) || field.flags.Has(FieldFlag::CheckRange);

    if (NumberFormOf(field.type) == NumberForm::Integer) {
        int number;
        if (!DrtParseInteger(text, number)) {
            DrtRefuseNumber(window, field.id, messages);
            return false;
        }
        field.value = number;
        checked = checked && field.IsEnabled();
    } else if (text != DrtNumberText(field, field.value) && !ReadLength(window, text, field, messages)) {
        // An untouched text is not parsed, since it is rounded and the value is not.
        return false;
    }

    if (!checked || (field.value >= field.min && field.value <= field.max))
        return true;
    if (messages == Messages::Show)
        RefuseRange(window, field);
    return false;
}

bool ReadNumberList(HWND window, DialogField& field, Messages messages) {
    const ListControl list = ListControl::Of(window, field);
    char text[kTypedTextSize];
    if (IsNumberCombo(field.type))
        DgiGetText(window, field.id, text);
    else
        CopyText(text, list.TextAt(list.Current()));

    if (NumberFormOf(field.type) == NumberForm::Integer) {
        // A blank combo keeps its previous number. The result of the parse is not looked at, so
        // integer lists and combos count as valid whatever they hold.
        if (text[0] || field.type == FieldType::IntegerList)
            DrtParseInteger(text, field.value);
        return true;
    }
    // A list box with nothing selected counts as valid and keeps its value. This test must stand
    // first, since ReadLength would otherwise be run without a chosen entry.
    return (IsNumberListBox(field.type) && list.Current() < 0) || ReadLength(window, text, field, messages);
}

void ReadTextList(HWND window, DialogField& field) {
    const ListControl list = ListControl::Of(window, field);
    field.value = list.Current();
    if (!field.Buffer().empty())
        CopyText(field.Buffer(), list.TextAt(field.value));
}

void ReadTextCombo(HWND window, DialogField& field) {
    char scratch[kTypedTextSize];
    // The text is fetched even when the field has no buffer, because with field.data the value is
    // found by exact text. Typing something that is not listed then gives -1.
    const std::span<char> text = field.Buffer().empty() ? scratch : field.Buffer();
    DgiGetText(window, field.id, text);
    field.value = field.data ? DrtFindListText(field, text.data()) : ListControl::Of(window, field).Current();
    // "Define Colors" is no colour: while the box shows that, the choice is still the previous one.
    if (IsColourList(field) && field.value < 0)
        field.value = field.Colours().selected;
}

void ReadTree(HWND window, DialogField& field) {
    field.value = ListControl::Of(window, field).Current();
    field.node = field.Tree() && field.value >= 0 ? TreeVisibleNode(*field.Tree(), field.value) : nullptr;
}

bool ReadValue(HWND window, DialogField& field, Messages messages) {
    // Must come first: number edits have a number form too, and the next test would send them to
    // ReadNumberList.
    if (IsNumberEdit(field.type))
        return ReadNumberEdit(window, field, messages);
    if (NumberFormOf(field.type) != NumberForm::None)
        return ReadNumberList(window, field, messages);
    if (IsChooser(field.type))
        return DrtChooserRead(window, field, messages);
    if (IsPageSize(field.type))
        return DrtPageSizeRead(window, field, messages);

    switch (field.type) {
    case FieldType::Text: DgiGetText(window, field.id, field.Buffer()); return true;
    case FieldType::TextList: ReadTextList(window, field); return true;
    case FieldType::TextCombo: ReadTextCombo(window, field); return true;
    case FieldType::MultiList: DrtReadSelection(window, field); return true;
    case FieldType::Tree: ReadTree(window, field); return true;
    case FieldType::TabPages: return DrtReadPages(field, messages);
    default: return true;
    }
}

}  // namespace

void DrtReadSelection(HWND window, DialogField& field) {
    field.value = static_cast<int>(DgiSend(window, field.id, list_msg::GetSelectedCount));
    // The selection array must have room for as many entries as can be selected at once, since the
    // count just read is the number asked for.
    if (field.selection && field.value > 0)
        DgiSend(window, field.id, list_msg::GetSelectedItems, field.value, AsParam(field.selection));
}

bool DrtReadField(HWND window, DialogField& field, Messages messages) {
    // A Changed field holds a value that its control does not show yet, so reading now would
    // overwrite it with the old one.
    if (field.flags.Has(FieldFlag::Changed))
        return true;
    field.flags.Clear(FieldFlag::Invalid);
    // The orientation of a page stays mixed until one of its buttons is clicked.
    if (!IsPageSize(field.type)) {
        field.flags.Assign(FieldFlag::Mixed, IsLeftMixed(window, field));
        if (field.IsMixed())
            return true;
    }
    const bool valid = ReadValue(window, field, messages);
    field.flags.Assign(FieldFlag::Invalid, !valid);
    return valid;
}

bool DrtReadAll(HWND window, Messages messages) {
    const HeldSession session = DrtFindSession(window);
    // Until the first push the controls do not show the fields, and reading them back would
    // replace the caller's values.
    if (!session || !session->initialised)
        return false;
    bool allValid = true;
    for (DialogField& field : session->fields) {
        // The read comes first in this test, so an Optional field is read and flagged too; it just
        // cannot make the result false.
        if (DrtReadField(window, field, messages) || field.flags.Has(FieldFlag::Optional))
            continue;
        allValid = false;
        // Stopping here gives one refusal at a time and leaves the later fields unread. A quiet
        // pass goes through the whole table, so the fields after an invalid one are still brought
        // up to date.
        if (messages == Messages::Show)
            break;
    }
    return allValid;
}
