// Every number, decimal and length field of every field table, given bad values: nothing, letters, a value below its
// range and one above, a very long text, and for lengths a unit that nobody knows. Each is typed into the running
// dialog and confirmed with Enter through the program's message loop, and must give exactly one message, keep the
// dialog open and leave the focus on the field. A value exactly at either limit is accepted.
//
// `./test` runs every seventh field; PLUMTAG_BAD_VALUES=all runs every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "controls/combo_box.h"
#include "controls/edit.h"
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
#include "support/layout_walk.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "text/dialogs/format_fields.h"

namespace {

constexpr int kSliceEvery = 7;
constexpr int kLongText = 300;

bool SweepsAll() {
    const char* setting = std::getenv("PLUMTAG_BAD_VALUES");
    return setting && std::string_view(setting) == "all";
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
std::string RunCase(HMODULE module, int dialogId, const FieldPlace& place, const BadValue& bad) {
    std::vector<std::string> messages;
    std::string failure;
    const FieldTable table(module, dialogId);
    StartWithinLimits(table);
    const DialogField& field = FieldAt(table, place);
    const int id = field.id;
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
    return failure;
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
    }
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

/// The document as it would be saved, with what Undo would take back and whether it counts as changed.
struct DocumentState {
    std::string saved;
    UndoSlot undo;
    bool modified;

    explicit DocumentState(Document& doc) {
        {
            ScopedFile file(FileOpen("saved.bin", FileMode::Write));
            EXPECT_TRUE(RecWriteBody(doc, *file, false));
        }
        saved = ReadWholeFile("saved.bin");
        undo = UndoGetSlot() ? *UndoGetSlot() : UndoSlot{};
        modified = doc.modified;
    }

    std::string Change(const DocumentState& before) const {
        if (saved != before.saved)
            return "the saved design changed";
        if (undo.action != before.undo.action || undo.data != before.undo.data)
            return "an undo was recorded";
        if (modified != before.modified)
            return "the changed flag moved";
        return "";
    }
};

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
    std::string dialog;
    HMODULE module;
    DialogField field;
};

const struct OwnRange* OwnRangeOf(const OpenedField& opened);

/// The swept fields of a running dialog, its tab pages' included.
void NoteFields(const DialogUser& dialog, int command, std::vector<OpenedField>& found) {
    const HeldSession session = DrtFindSession(dialog.Window());
    if (!session)
        return;
    const auto note = [&](std::span<DialogField> fields, auto& self) -> void {
        for (DialogField& field : fields) {
            const OpenedField opened{command, dialog.Title(), session->module, field};
            const bool swept = IsSwept(field) || (OwnRangeOf(opened) && field.IsEnabled());
            if (swept && DgiIsEnabled(dialog.Window(), field.id))
                found.push_back(opened);
            if (field.type == FieldType::TabPages) {
                for (TabPageEntry& page : field.Pages())
                    self(std::span(page.fields, static_cast<size_t>(page.fieldCount)), self);
            }
        }
    };
    note(session->fields, note);
}

constexpr int kRoundBulletSample = 14;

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

}  // namespace

void PrintTally(const char* what, const Tally& tally) {
    std::string names;
    for (const std::string& name : tally.dialogs)
        names += (names.empty() ? "" : ", ") + name;
    std::printf("bad-value sweep of %s%s: %zu dialogs (%s), %d controls, %d cases\n", what,
                SweepsAll() ? "" : " (a slice)", tally.dialogs.size(), names.c_str(), tally.controls, tally.cases);
    EXPECT_GT(tally.controls, 0);
}

/// Opens each dialog of a menu's commands, as `user` gives them to what is selected now in `doc`, and gives each
/// of its number fields the bad values, with the dialog's own callback. `skipped` are the commands that would leave
/// the document.
void SweepCommandDialogs(ViewUser& user, Document& doc, std::span<const int> commands, std::span<const int> skipped,
                         const std::string& context, Tally& tally, int& seen) {
    std::vector<OpenedField> found;
    OpenCommandDialogs(user, commands, skipped,
                       [&](const DialogUser& dialog, int command) { NoteFields(dialog, command, found); });

    for (const OpenedField& opened : found) {
        if (!SweepsAll() && seen++ % kSliceEvery != 0)
            continue;
        tally.dialogs.insert(opened.dialog);
        ++tally.controls;
        for (const BadValue& bad : BadValuesOf(opened)) {
            ++tally.cases;
            SCOPED_TRACE(context + ", " + opened.dialog + ", control " + std::to_string(opened.field.id) + ", " +
                         bad.name);
            const DocumentState before(doc);
            std::vector<std::string> messages;
            std::string failure;
            DialogScript script;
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
            EXPECT_EQ(DocumentState(doc).Change(before), "");
        }
    }
}

void SweepMenuDialogs(ViewUser& user, Document& doc, int menuId, std::span<const int> skipped,
                      const std::string& context, Tally& tally, int& seen) {
    SweepCommandDialogs(user, doc, MenuCommandIds(menuId), skipped, context, tally, seen);
}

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
    SweepMenuDialogs(board, board.doc, menu::Designer, kLeavingCommands, "design", tally, seen);
    // The properties of a picture of the design, and what the Format menu opens on it.
    SelectPastedPicture(board);
    const int onObject[] = {cmd::ObjectProperties, cmd::Borders, cmd::Lines, cmd::Shades};
    SweepCommandDialogs(board, board.doc, onObject, kLeavingCommands, "picture", tally, seen);
    PrintTally("the designer's dialogs", tally);
}
