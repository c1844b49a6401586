// Every number, decimal and length field of every field table, given bad values: nothing, letters, a value below its
// range and one above, a very long text, and for lengths a unit that nobody knows. Each is typed into the running
// dialog and confirmed with Enter through the program's message loop, and must give exactly one message, keep the
// dialog open and leave the focus on the field. A value exactly at either limit is accepted.
//
// `./test` runs every seventh field; PLUMTAG_BAD_VALUES=all runs every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>

#include "controls/combo_box.h"
#include "controls/edit.h"
#include "designs/design_file.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/session.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/strips/control_strip.h"
#include "dialogs/strips/strip_record.h"
#include "document/body/body.h"
#include "docwin/strip_items.h"
#include "foundation/file_stream.h"
#include "foundation/resource_file.h"
#include "foundation/test_files.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/page_lists.h"
#include "ole/container.h"
#include "res/database.h"
#include "res/designer.h"
#include "res/dialogs.h"
#include "res/docwin.h"
#include "res/shared_resources.h"
#include "res/shell.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"
#include "support/context_dialogs.h"
#include "support/dialog_script.h"
#include "support/document_state.h"
#include "support/layout_walk.h"
#include "support/object_kinds.h"
#include "support/sweep_slice.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "support/test_form.h"
#include "text/dialogs/format_fields.h"

namespace {

constexpr int kSliceEvery = 7;
constexpr int kLongText = 300;

bool SweepsAll() {
    return ::SweepsAll("PLUMTAG_BAD_VALUES");
}

struct Tally {
    std::set<std::string> dialogs;
    int controls = 0;
    int cases = 0;
};

/// Where a field lies: in the dialog's own table, or on one of its tab pages.
struct FieldPlace {
    int page = -1;  ///< Position of the tab-page field, or -1.
    int entry = 0;  ///< The page among its pages.
    int position = 0;
};

DialogField& FieldAt(const FieldTable& table, const FieldPlace& place) {
    if (place.page < 0)
        return table[place.position];
    return table[place.page].Pages()[place.entry].fields[place.position];
}

bool IsSwept(const DialogField& field) {
    using enum FieldType;
    const bool number = IsNumberEdit(field.type) || field.type == DecimalCombo || field.type == MeasureCombo;
    return number && field.IsEnabled() && !field.flags.Has(FieldFlag::Hidden) && !field.flags.Has(FieldFlag::Optional);
}

std::vector<FieldPlace> SweptFields(const FieldTable& table) {
    std::vector<FieldPlace> places;
    for (int i = 0; i < static_cast<int>(table.All().size()); ++i) {
        const DialogField& field = table[i];
        if (IsSwept(field))
            places.push_back({-1, 0, i});
        if (field.type != FieldType::TabPages)
            continue;
        const std::span<TabPageEntry> pages = field.Pages();
        for (int entry = 0; entry < static_cast<int>(pages.size()); ++entry) {
            for (int p = 0; p < pages[entry].fieldCount; ++p) {
                if (IsSwept(pages[entry].fields[p]))
                    places.push_back({i, entry, p});
            }
        }
    }
    return places;
}

std::string Formatted(HMODULE module, int textId, const std::string& low, const std::string& high, bool integer) {
    char pattern[256] = "";
    AppLoadTextOrId(module, TextOrId(textId), pattern);
    char text[512] = "";
    if (integer)
        std::snprintf(text, sizeof text, pattern, std::atoi(low.c_str()), std::atoi(high.c_str()));
    else
        std::snprintf(text, sizeof text, pattern, low.c_str(), high.c_str());
    return text;
}

std::string BadNumber() {
    char text[128] = "";
    AppLoadTextOrId(nullptr, TextOrId(shared_str::BadNumber), text);
    return text;
}

/// What a user types, and the message that it must give; an empty message means that it is accepted.
struct BadValue {
    std::string name;
    std::string typed;
    std::string message;
};

bool ChecksRange(const DialogField& field) {
    return HasSpin(field.type) || (field.flags.Has(FieldFlag::CheckRange) && IsNumberEdit(field.type));
}

/// The message of a value outside the field's limits, as the field's own text or the standard one gives it.
std::string RangeMessage(HMODULE module, const DialogField& field) {
    const bool integer = NumberFormOf(field.type) == NumberForm::Integer;
    DialogField limits = field;
    if (NumberFormOf(field.type) == NumberForm::Measure)
        limits.places = 3;
    const std::string low = DrtNumberText(limits, field.min);
    const std::string high = DrtNumberText(limits, field.max);
    if (field.rangeMessage)
        return Formatted(module, field.rangeMessage, low, high, integer);
    return Formatted(nullptr, integer ? shared_str::NumberRange : shared_str::ValueRange, low, high, integer);
}

/// The text of a value that a field reads back as exactly `value`, in the field's own unit.
std::optional<std::string> TextOf(const DialogField& field, int value) {
    DialogField exact = field;
    exact.places = field.places + 4;
    const std::string text = DrtNumberText(exact, value);
    int read = 0;
    switch (NumberFormOf(field.type)) {
    case NumberForm::Integer:
        if (!DrtParseInteger(text.c_str(), read))
            return std::nullopt;
        break;
    case NumberForm::Decimal:
        if (!DrtParseFixed(text, field.scale, read))
            return std::nullopt;
        break;
    default:
        if (!DrtParseMeasure(text, field.scale, field.flags, read))
            return std::nullopt;
    }
    return read == value ? std::optional(text) : std::nullopt;
}

/// The first value beyond a limit, by steps of `direction`, that has a text of its own.
std::optional<std::string> Beyond(const DialogField& field, int limit, int direction) {
    for (int value = limit + direction; value >= -32767 && value <= 32767 && std::abs(value - limit) < 200;
         value += direction) {
        if (auto text = TextOf(field, value))
            return text;
    }
    return std::nullopt;
}

std::vector<BadValue> BadValuesOf(HMODULE module, const DialogField& field) {
    const std::string refused = BadNumber();
    std::vector<BadValue> values = {
        {"nothing", "", refused},
        {"letters", "plum", refused},
        {"long", std::string(kLongText, '9'), refused},
    };
    // An edit that keeps only a few digits of the long text holds a number, which the limits judge.
    if (NumberFormOf(field.type) == NumberForm::Integer && field.textLimit > 0 && field.textLimit < 5) {
        int kept = 0;
        for (int digit = 0; digit < field.textLimit; ++digit)
            kept = kept * 10 + 9;
        if (kept > field.max && ChecksRange(field))
            values[2].message = RangeMessage(module, field);
    }
    if (NumberFormOf(field.type) == NumberForm::Measure)
        values.push_back({"unknown unit", "2 furlongs", refused});
    // Beyond what a field can hold at all, every number is refused as a number.
    const bool ranged = ChecksRange(field);
    const std::optional<std::string> below = ranged ? Beyond(field, field.min, -1) : std::nullopt;
    const std::optional<std::string> above = ranged ? Beyond(field, field.max, 1) : std::nullopt;
    values.push_back({"below", below.value_or("-99999"), below ? RangeMessage(module, field) : refused});
    values.push_back({"above", above.value_or("99999"), above ? RangeMessage(module, field) : refused});
    if (ranged) {
        if (auto at = TextOf(field, field.min))
            values.push_back({"at the minimum", *at, ""});
        if (auto at = TextOf(field, field.max))
            values.push_back({"at the maximum", *at, ""});
    }
    return values;
}

/// A table just loaded holds what its resource says, which need not lie within the limits; a caller fills in values
/// that do, as the sweep does before it runs the dialog.
void StartWithinLimits(std::span<DialogField> fields) {
    for (DialogField& field : fields) {
        if (ChecksRange(field) ||
            (field.flags.Has(FieldFlag::CheckRange) && NumberFormOf(field.type) != NumberForm::None))
            field.value = std::clamp(field.value, field.min, field.max);
        if (field.type == FieldType::TabPages) {
            for (TabPageEntry& page : field.Pages())
                StartWithinLimits({page.fields, static_cast<size_t>(page.fieldCount)});
        }
    }
}

/// Presses Enter on the OK button, as a user does who has gone there from the field, so that a refusal has to bring the
/// focus back.
void ConfirmFromOk(const DialogUser& dialog) {
    DgiSetFocus(dialog.Window(), IDOK);
    PressKey(VK_RETURN);
}

HWND Owner() {
    static HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return owner;
}

/// Opens the dialog afresh, types the value into the field and presses Enter; reports what went wrong, if anything.
/// `judge` looks at what an accepted value left in the field.
/// `control` is the edit of a field of several controls, or 0 for the field's own.
std::string RunCase(HMODULE module, int dialogId, const FieldPlace& place, const BadValue& bad,
                    const std::function<std::string(const DialogField&)>& judge = {}, int control = 0) {
    std::vector<std::string> messages;
    std::string failure;
    const FieldTable table(module, dialogId);
    StartWithinLimits(table);
    const DialogField& field = FieldAt(table, place);
    const int id = control ? control : field.id;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        dialog.Type(id, bad.typed);
        ConfirmFromOk(dialog);
        const bool open = DlgModalWindow() == dialog.Window();
        if (bad.message.empty()) {
            if (!messages.empty())
                failure = "an accepted value gave \"" + messages[0] + "\"";
            else if (open)
                failure = "an accepted value kept the dialog open";
        } else if (messages.size() != 1) {
            failure = std::to_string(messages.size()) + " messages in place of one";
        } else if (messages[0] != bad.message) {
            failure = "the message was \"" + messages[0] + "\" in place of \"" + bad.message + "\"";
        } else if (!open) {
            failure = "the dialog closed";
        } else if (dialog.FocusId() != id) {
            failure = "the focus went to control " + std::to_string(dialog.FocusId());
        }
        if (!failure.empty() && open)
            dialog.Screenshot(("bad-value-" + std::to_string(dialogId) + "-" + std::to_string(id)).c_str());
        if (DlgModalWindow() == dialog.Window())
            dialog.Cancel();
    });
    script.ThenEvery([&](const DialogUser& box) {
        messages.push_back(box.Message());
        box.Answer(IDOK);
    });
    RegisterStandInClasses(module, dialogId);
    const int end = DrtRunModal(module, dialogId, Owner(), nullptr, table.All().data(),
                                static_cast<int>(table.All().size()), nullptr);
    if (end < 0)
        std::printf("dialog %d cannot be shown\n", dialogId);
    if (failure.empty() && judge)
        failure = judge(field);
    return failure;
}

/// A length typed in a unit of the other system than the one the field shows, such as centimetres in an inch field, is
/// taken in that unit, which the field then shows.
std::string RunOtherUnit(HMODULE module, int dialogId, const FieldPlace& place) {
    const FieldTable table(module, dialogId);
    const DialogField& field = FieldAt(table, place);
    const bool metric = field.flags.HasAny({FieldFlag::Centimetres, FieldFlag::Millimetres});
    const FieldFlag other = metric ? FieldFlag::Inches : FieldFlag::Centimetres;
    const int middle = field.min / 2 + field.max / 2 != 0 ? field.min / 2 + field.max / 2 : field.max / 2;
    constexpr int kPlaces = 3;
    char text[kNumberTextSize] = "";
    DrtFormatMeasure(middle, field.scale, kPlaces, field.flags.Without(kUnitFlags) | FieldFlags(other), text);
    int expected = 0;
    if (DrtParseMeasure(text, field.scale, field.flags, expected) != other || expected < field.min ||
        expected > field.max)
        return "";
    return RunCase(module, dialogId, place, {"another unit", text, ""}, [&](const DialogField& taken) -> std::string {
        if (taken.value != expected)
            return std::string(text) + " was read as " + std::to_string(taken.value) + " in place of " +
                   std::to_string(expected);
        if ((taken.flags & kUnitFlags) != FieldFlags(other))
            return std::string(text) + " did not make its unit the field's";
        return "";
    });
}

/// The width and height of a page size refuse what is no length, and a length outside 0 to 22 inches.
std::vector<BadValue> PageLengthValues(const DialogField& field) {
    constexpr int kLongestPageInches = 22;
    const auto shown = [&](int length) {
        char text[kNumberTextSize] = "";
        DrtFormatMeasure(length, field.scale, field.places, field.flags & kUnitFlags, text);
        return std::string(text);
    };
    const std::string refused = BadNumber();
    const std::string outside =
        Formatted(nullptr, shared_str::ValueRange, shown(0), shown(kLongestPageInches * field.scale), false);
    std::vector<BadValue> values = {
        {"letters", "plum", refused},
        {"long", std::string(kLongText, '9'), refused},
        {"unknown unit", "2 furlongs", refused},
        {"below", "-1 in", outside},
        {"above", "23 in", outside},
    };
    if (!field.flags.HasAny({FieldFlag::Mixed, FieldFlag::PushedMixed}))
        values.push_back({"nothing", "", refused});
    return values;
}

/// The page sizes of a table, whose width and height are the last two of their controls.
void SweepPageSizes(HMODULE module, int dialogId, const std::string& name, Tally& tally, int& seen) {
    const FieldTable table(module, dialogId);
    for (int position = 0; position < static_cast<int>(table.All().size()); ++position) {
        const DialogField& field = table[position];
        if (!IsPageSize(field.type) || !field.IsEnabled() || (!SweepsAll() && seen++ % kSliceEvery != 0))
            continue;
        tally.dialogs.insert(name);
        for (const int control : {field.id + field.count - 2, field.id + field.count - 1}) {
            ++tally.controls;
            for (const BadValue& bad : PageLengthValues(field)) {
                ++tally.cases;
                EXPECT_EQ(RunCase(module, dialogId, {-1, 0, position}, bad, {}, control), "")
                    << name << ", control " << control << ", " << bad.name;
            }
        }
    }
}

void SweepTable(HMODULE module, int dialogId, const std::string& name, Tally& tally, int& seen) {
    const FieldTable table(module, dialogId);
    if (!table)
        return;
    for (const FieldPlace& place : SweptFields(table)) {
        if (!SweepsAll() && seen++ % kSliceEvery != 0)
            continue;
        const DialogField& field = FieldAt(table, place);
        tally.dialogs.insert(name);
        ++tally.controls;
        for (const BadValue& bad : BadValuesOf(module, field)) {
            ++tally.cases;
            const std::string failure = RunCase(module, dialogId, place, bad);
            EXPECT_EQ(failure, "") << name << ", control " << field.id << ", " << bad.name << " \""
                                   << bad.typed.substr(0, 20) << "\"";
        }
        if (NumberFormOf(field.type) == NumberForm::Measure && ChecksRange(field)) {
            ++tally.cases;
            EXPECT_EQ(RunOtherUnit(module, dialogId, place), "") << name << ", control " << field.id;
        }
    }
    SweepPageSizes(module, dialogId, name, tally, seen);
}

/// The dialogs that are pages of another are swept inside it.
std::set<std::pair<HMODULE, int>> Pages() {
    std::set<std::pair<HMODULE, int>> pages;
    EachLayoutId([&](HMODULE module, int id) {
        const FieldTable table(module, id);
        for (const DialogField& field : table ? table.All() : std::span<DialogField>()) {
            if (HasTabPages(field.type)) {
                for (const TabPageEntry& page : field.Pages())
                    pages.insert({module, page.pageId});
            }
        }
    });
    return pages;
}

}  // namespace

TEST(BadValueSweep, EveryNumberFieldRefusesBadValuesAndTakesItsLimits) {
    Tally tally;
    int seen = 0;
    const auto pages = Pages();
    EachLayoutId([&](HMODULE module, int id) {
        if (pages.contains({module, id}))
            return;
        SweepTable(module, id, (module ? "dialog_" : "shared_dialog_") + std::to_string(id), tally, seen);
    });
    std::printf("bad-value sweep%s: %zu dialogs, %d controls, %d cases\n", SweepsAll() ? "" : " (a slice)",
                tally.dialogs.size(), tally.controls, tally.cases);
    EXPECT_GT(tally.cases, 0);
}

namespace {

bool IsSweptText(const DialogField& field) {
    return (field.type == FieldType::Text || field.type == FieldType::TextCombo) && field.text && field.textSize > 0 &&
           field.IsEnabled() && !field.flags.Has(FieldFlag::Hidden);
}

/// Types a text far longer than any field takes into a text field, and confirms it: the control keeps no more than the
/// field's limit, and what the field then holds fits its limit and its buffer, or a message refuses it.
std::string RunLongText(HMODULE module, int dialogId, int position) {
    std::string failure;
    int messages = 0;
    const FieldTable table(module, dialogId);
    StartWithinLimits(table);
    DialogField& field = table[position];
    const int limit = field.textLimit > 0 ? std::min(field.textLimit, field.textSize - 1) : field.textSize - 1;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        dialog.Type(field.id, std::string(kLongText, 'm'));
        if (const size_t shown = dialog.Text(field.id).size(); shown > static_cast<size_t>(limit))
            failure = "the control holds " + std::to_string(shown) + " characters, past its limit of " +
                      std::to_string(limit);
        // A dialog without OK, such as a search, takes its text in another way.
        if (!DgiIsEnabled(dialog.Window(), IDOK))
            return dialog.Cancel();
        ConfirmFromOk(dialog);
        const bool open = DlgModalWindow() == dialog.Window();
        if (open && messages != 1)
            failure = std::to_string(messages) + " messages, and the dialog stays open";
        if (open)
            dialog.Cancel();
    });
    script.ThenEvery([&](const DialogUser& box) {
        ++messages;
        box.Answer(IDOK);
    });
    RegisterStandInClasses(module, dialogId);
    const int end = DrtRunModal(module, dialogId, Owner(), nullptr, table.All().data(),
                                static_cast<int>(table.All().size()), nullptr);
    if (end > 0 && failure.empty()) {
        const size_t kept = strnlen(field.text, field.textSize);
        if (kept >= static_cast<size_t>(field.textSize))
            failure = "the text has no end within its buffer";
        else if (kept > static_cast<size_t>(limit))
            failure =
                "the field holds " + std::to_string(kept) + " characters, past its limit of " + std::to_string(limit);
    }
    return failure;
}

}  // namespace

// Where no rule of a dialog's own bounds a text, its field's limit does: a very long text is cut to it or refused, and
// never stored past it.
TEST(BadValueSweep, EveryTextFieldKeepsToItsLimit) {
    Tally tally;
    int seen = 0;
    const auto pages = Pages();
    EachLayoutId([&](HMODULE module, int id) {
        if (pages.contains({module, id}))
            return;
        const FieldTable table(module, id);
        if (!table)
            return;
        for (int position = 0; position < static_cast<int>(table.All().size()); ++position) {
            if (!IsSweptText(table[position]) || (!SweepsAll() && seen++ % kSliceEvery != 0))
                continue;
            const std::string name = (module ? "dialog_" : "shared_dialog_") + std::to_string(id);
            tally.dialogs.insert(name);
            ++tally.controls;
            ++tally.cases;
            EXPECT_EQ(RunLongText(module, id, position), "") << name << ", control " << table[position].id;
        }
    });
    std::printf("long-text sweep%s: %zu dialogs, %d controls, %d cases\n", SweepsAll() ? "" : " (a slice)",
                tally.dialogs.size(), tally.controls, tally.cases);
    EXPECT_GT(tally.cases, 0);
}

namespace {

/// What a box of the strip takes: the size box a number, the style list the name of a style, the font list any name,
/// which it gives the text as a face. A box that the strip gains has to be added here, or the sweep fails.
enum class BoxTakes { Size, Style, Face };
struct StripBox {
    int command;
    BoxTakes takes;
};
constexpr StripBox kStripBoxes[] = {
    {cmd::SizeBox, BoxTakes::Size},
    {cmd::StyleList, BoxTakes::Style},
    {cmd::FontList, BoxTakes::Face},
};

/// What changes nothing in a box, and with which message.
std::vector<BadValue> BadValuesOf(BoxTakes takes, const std::string& refused) {
    switch (takes) {
    case BoxTakes::Size:
        return {{"nothing", "", refused},   {"letters", "plum", refused},
                {"below", "0", refused},    {"negative", "-12", refused},
                {"above", "1000", refused}, {"long", std::string(kLongText, '9'), refused}};
    case BoxTakes::Style:
        return {{"nothing", "", ""}, {"no style", "plum", ""}, {"long", std::string(kLongText, '9'), ""}};
    default: return {{"nothing", "", ""}};
    }
}

/// Types a text into a box of the strip, key by key, and confirms it with Enter through the program's message loop.
void EnterInStrip(HWND strip, int command, std::string_view text, const AccelTable* table) {
    StripFocusTool(strip, command);
    SendToStrip(command, combo_msg::SetEditSelection, 0, kSelectAll);
    for (char character : text.empty() ? "\b" : text)
        SendMessage(strip, WM_CHAR, static_cast<unsigned char>(character), 0);
    PressKey(VK_RETURN, AppTopWindow(), table);
}

}  // namespace

TEST(BadValueSweep, TheFormatStripRefusesBadSizesAndKeepsTheDocument) {
    TestEditor editor("one two");
    editor.Select(0, 0, 0, 3);
    const HWND strip = editor.doc.formatStrip;
    const DialogRecord& record = *DlgGetRecord(strip);
    const AccelTable* table = AppSetLoopAccelTable(nullptr);
    AppSetLoopAccelTable(table);
    char refused[128] = "";
    AppLoadTextOrId(AppMainModule, TextOrId(str::BadPointSize), refused);
    const std::string shown = editor.StripText(cmd::SizeBox);

    Tally tally;
    tally.dialogs.insert("format strip");
    const ControlStrip& definition = *static_cast<const ControlStrip*>(record.ownerData);
    for (const StripGroup& group : definition.groups) {
        // Only the boxes that can be typed into; a drop-down list takes no text.
        if (group.kind != StripGroupKind::TextCombo && group.kind != StripGroupKind::TextCombo2)
            continue;
        const DialogItem item{.id = group.firstCommand};
        const auto box = std::ranges::find(kStripBoxes, item.id, &StripBox::command);
        ASSERT_NE(box, std::end(kStripBoxes)) << "the sweep does not know what box " << item.id << " takes";
        ++tally.controls;
        const std::vector<BadValue> values = BadValuesOf(box->takes, refused);
        for (const BadValue& bad : values) {
            SCOPED_TRACE("box " + std::to_string(item.id) + ", " + bad.name);
            ++tally.cases;
            const DocumentState before(editor.doc);
            DialogScript script;
            if (!bad.message.empty())
                script.ThenMessage(bad.message);
            EnterInStrip(strip, item.id, bad.typed, table);
            editor.Settle();
            const std::string change = DocumentState(editor.doc).Change(before);
            EXPECT_EQ(change, "");
            if (box->takes == BoxTakes::Size) {
                EXPECT_EQ(editor.StripText(item.id), shown) << "the box does not show the size again";
            }
        }
        if (box->takes != BoxTakes::Size)
            continue;
        // Either limit itself is a size, and Undo takes it back.
        for (const auto& [typed, points] : {std::pair{"1", 1}, {"999", 999}}) {
            ++tally.cases;
            const int size = editor.view.caretCharFormat.size;
            EnterInStrip(strip, item.id, typed, table);
            editor.Settle();
            EXPECT_EQ(editor.view.caretCharFormat.size, FmtFromPoints(points)) << typed;
            EXPECT_EQ(editor.StripText(item.id), typed);
            editor.Undo();
            EXPECT_EQ(editor.view.caretCharFormat.size, size) << typed;
        }
    }
    std::printf("bad-value sweep of the format strip: %d controls, %d cases\n", tally.controls, tally.cases);
    EXPECT_GT(tally.controls, 0);
}

namespace {

/// A number field of a dialog that a command opens, as it was when the dialog was shown.
struct OpenedField {
    int command;
    std::vector<int> path;  ///< The buttons that open the dialog from the command's one, outermost first.
    std::string dialog;
    HMODULE module;
    DialogField field;
};

const struct OwnRange* OwnRangeOf(const OpenedField& opened);

/// The swept fields of a running dialog, its tab pages' included.
void NoteFields(const DialogUser& dialog, int command, const std::vector<int>& path, std::vector<OpenedField>& found,
                std::vector<OpenedField>& texts) {
    const HeldSession session = DrtFindSession(dialog.Window());
    if (!session)
        return;
    const auto note = [&](std::span<DialogField> fields, auto& self) -> void {
        for (DialogField& field : fields) {
            const OpenedField opened{command, path, dialog.Title(), session->module, field};
            const bool swept = IsSwept(field) || (OwnRangeOf(opened) && field.IsEnabled());
            if (swept && DgiIsEnabled(dialog.Window(), field.id))
                found.push_back(opened);
            else if (IsSweptText(field) && DgiIsEnabled(dialog.Window(), field.id))
                texts.push_back(opened);
            if (field.type == FieldType::TabPages) {
                for (TabPageEntry& page : field.Pages())
                    self(std::span(page.fields, static_cast<size_t>(page.fieldCount)), self);
            }
        }
    };
    note(session->fields, note);
}

/// Where a dialog checks a range of its own after the fields have been read: the texts just beyond it, and the start of
/// its message.
struct OwnRange {
    std::string_view dialog;
    int control;
    const char* below;
    const char* above;
    std::string_view message;
};
constexpr OwnRange kOwnRanges[] = {
    {"Character", 12, "0", "1000", "The point size must be between 1 and 999"},
    {"Bullets", 19, "2 pt", "128 pt", "The bullet must be between 3 and 127 points"},
    {"Bullets", 25, "2 pt", "128 pt", "The bullet must be between 3 and 127 points"},
    {"Bullets", 29, "2 pt", "128 pt", "The bullet must be between 3 and 127 points"},
    {"Bullets", 31, "-2.1 in", "2.1 in", "The horizontal position must be between "},
    {"Bullets", 32, "-21 pt", "21 pt", "The vertical position must be between -20 and +20 points"},
    {"Tabs", 10, "-99", "99", "Tab position must be between "},
    {"Zoom", 10, "29", "401", "Zoom factor must be between 30% and 400%"},
    {"Page Setup", 17, "-0.01", "12", "Margins must be between "},
    {"Page Setup", 18, "-0.01", "12", "Margins must be between "},
    {"Page Setup", 19, "-0.01", "12", "Margins must be between "},
    {"Page Setup", 20, "-0.01", "12", "Margins must be between "},
};

const OwnRange* OwnRangeOf(const OpenedField& opened) {
    for (const OwnRange& range : kOwnRanges) {
        if (range.dialog == opened.dialog && range.control == opened.field.id)
            return &range;
    }
    return nullptr;
}

/// The bad values of a field of a dialog in its place: an empty field that was shown empty leaves the value alone,
/// and a range of the dialog's own is checked once the runtime has taken the text.
std::vector<BadValue> BadValuesOf(const OpenedField& opened) {
    const DialogField& field = opened.field;
    std::vector<BadValue> values;
    if (IsNumberEdit(field.type) || IsNumberCombo(field.type))
        values = BadValuesOf(opened.module, field);
    if (const OwnRange* range = OwnRangeOf(opened)) {
        // What the runtime takes without a word, the dialog's own check refuses.
        const bool runtimeRefuses = (IsNumberEdit(field.type) || field.type == FieldType::DecimalCombo ||
                                     field.type == FieldType::MeasureCombo) &&
                                    !field.flags.Has(FieldFlag::Optional);
        if (!runtimeRefuses) {
            values = {{"nothing", "", ""}, {"letters", "plum", ""}, {"long", std::string(kLongText, '9'), ""}};
            if (field.flags.Has(FieldFlag::Optional))
                values.clear();
        }
        std::erase_if(values, [](const BadValue& bad) { return bad.name == "below" || bad.name == "above"; });
        values.push_back({"below", range->below, ""});
        values.push_back({"above", range->above, ""});
        for (BadValue& bad : values) {
            if (bad.message.empty() || bad.name == "below" || bad.name == "above")
                bad.message = range->message;
        }
    }
    std::erase_if(values, [&](const BadValue& bad) {
        return bad.message.empty() || (bad.name == "nothing" && field.flags.Has(FieldFlag::PushedMixed));
    });
    return values;
}

void PrintTally(const char* what, const Tally& tally) {
    std::string names;
    for (const std::string& name : tally.dialogs)
        names += (names.empty() ? "" : ", ") + name;
    std::printf("bad-value sweep of %s%s: %zu dialogs (%s), %d controls, %d cases\n", what,
                SweepsAll() ? "" : " (a slice)", tally.dialogs.size(), names.c_str(), tally.controls, tally.cases);
    EXPECT_GT(tally.controls, 0);
}

constexpr size_t kDeepestDialog = 3;

void SweepFields(ViewUser& user, Document& doc, std::span<const OpenedField> found, const std::string& context,
                 Tally& tally, int& seen, DesignRecord* design, const std::function<std::string()>& more);

void SweepTexts(ViewUser& user, std::span<const OpenedField> texts, const std::string& context, Tally& tally,
                int& seen);

/// The buttons of a dialog that open another, as their "..." says, and that can be pressed now.
std::vector<int> DialogButtons(const DialogUser& dialog) {
    std::vector<int> buttons;
    const DialogRecord* record = DlgGetRecord(dialog.Window());
    for (const DialogItem& item : record ? record->Items() : std::span<DialogItem>()) {
        if (item.pushButton && item.IsVisible() && item.IsEnabled() && dialog.Text(item.id).ends_with("..."))
            buttons.push_back(item.id);
    }
    return buttons;
}

/// Notes the fields of a dialog and, through the buttons that open further dialogs, of those.
void Explore(const DialogUser& dialog, int command, std::vector<int>& path, std::vector<OpenedField>& found,
             std::vector<OpenedField>& texts) {
    NoteFields(dialog, command, path, found, texts);
    const HWND window = dialog.Window();
    if (path.size() < kDeepestDialog && DrtFindSession(window) && DlgModalWindow() == window) {
        for (int button : DialogButtons(dialog)) {
            // A button may have closed it.
            if (!IsWindow(window) || !IsWindowVisible(window))
                break;
            path.push_back(button);
            dialog.Click(button);
            path.pop_back();
        }
    }
    if (DlgModalWindow() == dialog.Window())
        DismissDialog(dialog);
}

/// Opens each dialog of a menu's commands, as `user` gives them to what is selected now in `doc`, and the dialogs
/// that their buttons open, and gives each of their number fields the bad values, with the dialogs' own callbacks.
/// `skipped` are the commands that would leave the document.
void SweepCommandDialogs(ViewUser& user, Document& doc, std::span<const int> commands, std::span<const int> skipped,
                         const std::string& context, Tally& tally, int& seen, DesignRecord* design = nullptr,
                         const std::function<std::string()>& more = {}) {
    // Each command's cases follow its own look, while what is selected is still what the command saw.
    for (int command : commands) {
        if (std::ranges::count(skipped, command))
            continue;
        std::vector<OpenedField> found;
        std::vector<OpenedField> texts;
        std::vector<int> path;
        DialogScript script;
        script.ThenEvery([&](const DialogUser& dialog) { Explore(dialog, command, path, found, texts); });
        constexpr UINT kLookEvery = 100;
        const UINT_PTR timer = SetTimer(nullptr, 0, kLookEvery, CancelSystemDialogs);
        user.Command(command);
        user.Settle();
        KillTimer(nullptr, timer);
        SweepFields(user, doc, found, context, tally, seen, design, more);
        SweepTexts(user, texts, context, tally, seen);
    }
}

/// Gives each field the bad values, each in the dialog opened afresh as the user opens it.
void SweepFields(ViewUser& user, Document& doc, std::span<const OpenedField> found, const std::string& context,
                 Tally& tally, int& seen, DesignRecord* design, const std::function<std::string()>& more) {
    for (const OpenedField& opened : found) {
        if (!SweepsAll() && seen++ % kSliceEvery != 0)
            continue;
        tally.dialogs.insert(opened.dialog);
        ++tally.controls;
        for (const BadValue& bad : BadValuesOf(opened)) {
            ++tally.cases;
            std::string way = "command " + std::to_string(opened.command);
            for (int button : opened.path)
                way += ", button " + std::to_string(button);
            SCOPED_TRACE(context + ", " + way + ", " + opened.dialog + ", control " + std::to_string(opened.field.id) +
                         ", " + bad.name);
            const DocumentState before(doc, design, more);
            std::vector<std::string> messages;
            std::string failure;
            DialogScript script;
            // Through the dialogs on the way, which are cancelled once the one of the field has been closed.
            for (int button : opened.path) {
                script.Then([button](const DialogUser& dialog) {
                    dialog.Click(button);
                    if (DlgModalWindow() == dialog.Window())
                        dialog.Cancel();
                });
            }
            script.Then([&](const DialogUser& dialog) {
                dialog.Type(opened.field.id, bad.typed);
                ConfirmFromOk(dialog);
                const bool open = DlgModalWindow() == dialog.Window();
                if (messages.size() != 1)
                    failure = std::to_string(messages.size()) + " messages in place of one";
                else if (!messages[0].starts_with(bad.message))
                    failure = "the message was \"" + messages[0] + "\" in place of \"" + bad.message + "\"";
                else if (!open)
                    failure = "the dialog closed";
                else if (dialog.FocusId() != opened.field.id)
                    failure = "the focus went to control " + std::to_string(dialog.FocusId());
                if (open)
                    dialog.Cancel();
            });
            // A question on the way, such as whether a typed tab stop is to be set, is answered yes.
            script.ThenEvery([&](const DialogUser& box) {
                bool question = false;
                for (int id = message_box::id::Button1; id <= message_box::id::Button4; ++id)
                    question = question || box.Text(id) == "&Yes";
                if (!question)
                    messages.push_back(box.Message());
                box.Answer(question ? IDYES : IDOK);
            });
            user.Command(opened.command);
            user.Settle();
            EXPECT_EQ(failure, "");
            EXPECT_EQ(DocumentState(doc, design, more).Change(before), "");
        }
    }
}

/// A name or another text of a dialog in its place, given a text far longer than it takes: the control keeps no more
/// than the field's limit, which its buffer holds. The dialog is cancelled, so that what a taken text would change
/// does not move the cases that follow; the field tables' sweep above confirms such texts.
void SweepTexts(ViewUser& user, std::span<const OpenedField> texts, const std::string& context, Tally& tally,
                int& seen) {
    for (const OpenedField& opened : texts) {
        if (!SweepsAll() && seen++ % kSliceEvery != 0)
            continue;
        const DialogField& field = opened.field;
        SCOPED_TRACE(context + ", command " + std::to_string(opened.command) + ", " + opened.dialog + ", text " +
                     std::to_string(field.id));
        tally.dialogs.insert(opened.dialog);
        ++tally.controls;
        ++tally.cases;
        const int limit = field.textLimit > 0 ? field.textLimit : field.textSize - 1;
        EXPECT_LT(limit, field.textSize) << "the limit lets more be typed than the buffer holds";
        DialogScript script;
        for (int button : opened.path) {
            script.Then([button](const DialogUser& dialog) {
                dialog.Click(button);
                if (DlgModalWindow() == dialog.Window())
                    dialog.Cancel();
            });
        }
        script.Then([&](const DialogUser& dialog) {
            dialog.Type(field.id, std::string(kLongText, 'm'));
            EXPECT_LE(dialog.Text(field.id).size(), static_cast<size_t>(limit)) << "the control takes more";
            dialog.Cancel();
        });
        script.ThenEvery(DismissDialog);
        user.Command(opened.command);
        user.Settle();
    }
}

void SweepMenuDialogs(ViewUser& user, Document& doc, int menuId, std::span<const int> skipped,
                      const std::string& context, Tally& tally, int& seen, DesignRecord* design = nullptr) {
    SweepCommandDialogs(user, doc, MenuCommandIds(menuId), skipped, context, tally, seen, design);
}

}  // namespace

TEST(BadValueSweep, DialogsOfTheEditorRefuseBadValuesAndKeepTheDocument) {
    TestEditor editor("one two\nthree");
    editor.Select(0, 0, 0, 3);
    GiveABullet(editor);
    Tally tally;
    int seen = 0;
    SweepMenuDialogs(editor, editor.doc, menu::EditorContext, {}, "text", tally, seen);
    SelectPastedPicture(editor);
    SweepMenuDialogs(editor, editor.doc, menu::EditorContext, {}, "picture", tally, seen);
    PrintTally("the editor's dialogs", tally);
}

// The designer's menu on a design of its board; what would close the board or start another, and
// what opens a file dialog of the system, is left out.
TEST(BadValueSweep, DialogsOfTheDesignerRefuseBadValuesAndKeepTheDesign) {
    TestBoard board;
    const std::span<const int> kLeavingCommands = DesignerLeavingCommands();
    Tally tally;
    int seen = 0;
    GiveABullet(board);
    SweepMenuDialogs(board, board.doc, menu::Designer, kLeavingCommands, "design", tally, seen, &board.Design());
    // The properties of a picture of the design, and what the Format menu opens on it.
    SelectPastedPicture(board);
    const int onObject[] = {cmd::ObjectProperties, cmd::Borders, cmd::Lines, cmd::Shades};
    SweepCommandDialogs(board, board.doc, onObject, kLeavingCommands, "picture", tally, seen, &board.Design());
    PrintTally("the designer's dialogs", tally);
}

namespace {

int CountObjects(const Document& doc) {
    int count = 0;
    for (int page = 0; page < doc.pageCount; ++page) {
        for ([[maybe_unused]] const PageObject& object : ObjectChain(doc.pages[page].first))
            ++count;
    }
    return count;
}

/// Makes an object of the kind and checks that it is there, selected, and one more object (a group takes the place
/// of its two members).
const PageObject* MakeAndCheck(const ObjectKind& kind, ViewUser& user, Document& doc, DocView& view, POINT corner) {
    const int before = CountObjects(doc);
    const PageObject& made = kind.Make(user, doc, view, corner);
    EXPECT_EQ(CountObjects(doc), before + 1) << "no " << kind.name << " was made";
    EXPECT_EQ(view.currentObject, &made) << kind.name << " is not selected";
    return &made;
}

/// Sweeps each command's dialogs on the object, which must still be there and selected afterwards: a command that
/// found it gone would have opened its dialogs on something else.
void SweepOnObject(ViewUser& user, Document& doc, DocView& view, const PageObject* made, std::span<const int> commands,
                   const std::string& context, Tally& tally, int& seen, DesignRecord* design = nullptr) {
    const int count = CountObjects(doc);
    for (const int command : commands) {
        SweepCommandDialogs(user, doc, std::span(&command, 1), DesignerLeavingCommands(), context, tally, seen, design);
        EXPECT_EQ(CountObjects(doc), count) << "after command " << command;
        EXPECT_EQ(view.currentObject, made) << "the object is no longer selected after command " << command;
    }
}

}  // namespace

// Each kind of drawn object, made with its tool in the editor, selected, and the dialogs of the object's context menu
// opened on it. An object of another program is kept in the storage of a design file, which this document has not:
// the designer's sweep below gives it its values.
TEST(BadValueSweep, DialogsOfEachDrawnObjectInTheEditorRefuseBadValues) {
    std::vector<ObjectKind> kinds = DrawnObjectKinds();
    std::erase_if(kinds, [](const ObjectKind& kind) { return kind.tool == cmd::OleTool; });
    ASSERT_GE(kinds.size(), 6u);
    Tally tally;
    int seen = 0;
    for (const ObjectKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TestEditor editor("one two\nthree");
        const PageObject* made = MakeAndCheck(kind, editor, editor.doc, editor.view, {1600, 2250});
        HMENU menu = AppLoadMenu(AppMainModule, menu::EditorContext);
        const std::vector<int> commands = PopupDialogCommands(editor, menu, "Object");
        AppDestroyMenu(menu);
        SweepOnObject(editor, editor.doc, editor.view, made, commands, "editor " + kind.name, tally, seen);
    }
    PrintTally("the editor's drawn objects", tally);
}

// The same in the designer, with what the Edit and Format menus offer on the object.
TEST(BadValueSweep, DialogsOfEachDrawnObjectInTheDesignerRefuseBadValues) {
    const std::vector<ObjectKind> kinds = DrawnObjectKinds();
    ASSERT_GE(kinds.size(), 7u);
    Tally tally;
    int seen = 0;
    for (const ObjectKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TestBoard board;
        const PageObject* made = MakeAndCheck(kind, board, board.doc, board.view, board.doc.gridOrigin);
        std::vector<int> commands = PopupDialogCommands(board, board.doc.menu, "Edit");
        std::ranges::copy(PopupDialogCommands(board, board.doc.menu, "Format"), std::back_inserter(commands));
        SweepOnObject(board, board.doc, board.view, made, commands, "designer " + kind.name, tally, seen,
                      &board.Design());
    }
    PrintTally("the designer's drawn objects", tally);
}

namespace {

/// The guide dialogs check the position when a button of theirs adds, deletes or moves a guide, not on OK: each of
/// those buttons is pressed with each bad value, and must refuse it as OK would, leaving the list as it was.
void SweepGuideButtons(ViewUser& user, Document& doc, int command, Tally& tally) {
    const FieldTable table(AppMainModule, guides_dialog::Dialog);
    std::vector<int> buttons;
    for (const DialogField& field : table.All()) {
        if (field.type == FieldType::Action)
            buttons.push_back(field.id);
    }
    const int position = table[guides_dialog::Position].id;
    char refused[128] = "";
    AppLoadTextOrId(AppMainModule, TextOrId(str::BadGuide), refused);
    const std::string outside = std::string(refused).substr(0, std::string_view(refused).find('%'));
    // The dialog's own message answers every value that is no position within the page.
    const std::vector<BadValue> values = {
        {"nothing", "", outside},
        {"letters", "plum", outside},
        {"long", std::string(kLongText, '9'), outside},
        {"unknown unit", "2 furlongs", outside},
        {"below", "-20 in", outside},
        {"above", "20 in", outside},
    };
    for (const int button : buttons) {
        std::string name;
        {
            DialogScript probe;
            probe.Then([&](const DialogUser& dialog) {
                name = dialog.Text(button);
                dialog.Cancel();
            });
            user.Command(command);
        }
        std::erase(name, '&');
        if (name == "Help")
            continue;
        tally.dialogs.insert("guides " + std::to_string(command));
        ++tally.controls;
        for (const BadValue& bad : values) {
            ++tally.cases;
            SCOPED_TRACE("command " + std::to_string(command) + ", " + name + ", " + bad.name);
            const DocumentState before(doc);
            std::vector<std::string> messages;
            DialogScript script;
            script.Then([&](const DialogUser& dialog) {
                const std::vector<std::string> listed = dialog.Entries(position);
                dialog.Choose(position, 0);
                dialog.Type(position, bad.typed);
                DgiSetFocus(dialog.Window(), button);
                PressKey(VK_SPACE);
                EXPECT_EQ(messages.size(), 1u);
                if (!messages.empty()) {
                    EXPECT_TRUE(messages[0].starts_with(bad.message)) << messages[0];
                }
                EXPECT_EQ(DlgModalWindow(), dialog.Window()) << "the dialog closed";
                EXPECT_EQ(dialog.FocusId(), position);
                EXPECT_EQ(dialog.Entries(position), listed) << "the guides changed";
                if (DlgModalWindow() == dialog.Window())
                    dialog.Cancel();
            });
            script.ThenEvery([&](const DialogUser& box) {
                messages.push_back(box.Message());
                box.Answer(IDOK);
            });
            user.Command(command);
            user.Settle();
            EXPECT_EQ(DocumentState(doc).Change(before), "");
        }
    }
}

/// Gives the page a guide of each direction, so that there is one to delete or move.
void GiveGuides(ViewUser& user, std::span<const int> commands) {
    for (const int command : commands) {
        DialogScript script;
        script.Then([](const DialogUser& dialog) {
            dialog.Type(guides_dialog::id::Position, "1");
            dialog.Click(guides_dialog::id::Add);
            dialog.Ok();
        });
        user.Command(command);
    }
}

}  // namespace

TEST(BadValueSweep, TheGuideButtonsRefuseBadPositionsAndKeepTheGuides) {
    TestEditor editor("one two");
    const int commands[] = {cmd::HorizontalGuides, cmd::VerticalGuides};
    GiveGuides(editor, commands);
    Tally tally;
    for (const int command : commands)
        SweepGuideButtons(editor, editor.doc, command, tally);
    PrintTally("the guide dialogs' buttons", tally);
}

// A database's page set-up, as its own command opens it and as the Print dialog's button does; its margins are
// checked against the page, and the layout of the records is judged with the database's document.
TEST(BadValueSweep, TheRecordPageSetupRefusesBadMarginsAndKeepsTheLayout) {
    TestForm test(kAddressList, "friends", {"Ann\tYoung", "Bob\tAdams"});
    DatabaseDocument& database = test.database;
    const auto layout = [&] {
        const PageBlock& page = database.layouts.front().page;
        return std::string(reinterpret_cast<const char*>(&page), sizeof page);
    };
    Tally tally;
    int seen = 0;
    const int commands[] = {cmd::RecordPageSetup, cmd::Print};
    SweepCommandDialogs(test, *database.document, commands, {}, "records", tally, seen, nullptr, layout);
    PrintTally("the record page set-up", tally);
}
