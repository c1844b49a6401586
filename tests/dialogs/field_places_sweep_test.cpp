// Every property and preference dialog, opened through its command on an object or a state whose values all differ
// (a box that is not square, margins that are not alike, settings on and off), must show each value in its own field.
// OK with nothing changed leaves the saved document, the object and every setting as they were; then each field,
// changed alone and confirmed, is the only one that shows something else when the dialog is opened again.
//
// `./test` changes every fifth field; PLUMTAG_FIELD_PLACES=all changes every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/fields/field.h"
#include "dialogs/fields/session.h"
#include "dialogs/manager/dialog.h"
#include "document/document.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "foundation/undo_slot.h"
#include "objects/object_layout.h"
#include "objects/page_lists.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/resources.h"
#include "support/context_dialogs.h"
#include "support/dialog_script.h"
#include "support/document_state.h"
#include "support/object_kinds.h"
#include "support/sweep_slice.h"
#include "support/test_board.h"
#include "support/test_editor.h"

namespace {

constexpr int kSliceEvery = 5;

bool SweepsAll() {
    return ::SweepsAll("PLUMTAG_FIELD_PLACES");
}

// What OK does in these dialogs is an action of its own rather than keeping what they show: printing, searching,
// inserting, copying or deleting designs, or running a check.
constexpr int kActionDialogs[] = {
    cmd::Print,        cmd::Find,      cmd::Replace,       cmd::DuplicateDesign, cmd::DeleteDesign,
    cmd::InsertSymbol, cmd::WordCount, cmd::Field,         cmd::Calibrate,       cmd::AboutTemplate,
    cmd::About,        cmd::ShowItem,  cmd::ChoosePrinter,
};

/// Where a field's value decides what another field shows, by design.
struct Follower {
    std::string_view dialog;
    int control;             ///< The field changed.
    std::vector<int> shown;  ///< What follows it.
};
constexpr int kAny = -1;
const Follower kFollowers[] = {
    // A frame that fits its text takes the width that its text needs, and then text cannot flow around it.
    {"Text Frame Properties", 29, {12, 25}},
    {"Text Frame Properties", 30, {13, 25}},
    {"Text Frame Properties", 31, {13, 25}},
    // The kind of fill follows what is chosen of it: a tint, a pattern, a gradient or a colour of a fill that had none;
    // a fill of no tint shows no percentage, and a pattern no tint.
    {"Shading", kAny, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
    // Raised or lowered text has an amount and a size; normal text has neither.
    {"Character", 42, {45, 47}},
    {"Character", 43, {45, 47}},
    {"Character", 44, {45, 47}},
    // Small capitals are on at 75 % unless another amount is typed.
    {"Character", 17, {18}},
    // Whatever is touched of a kind of bullet chooses that kind.
    {"Bullets", kAny, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
    // The kind of line gives its widths, and the widths choose the kind.
    {"Line Style", kAny, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
    {"Border", kAny, {11, 21, 22, 23, 24, 25, 26, 27, 28}},
    // The shape of a text effect brings the spacing that suits it.
    {"Text Effect Properties", 19, {22}},
    // An object frame that follows its object, or keeps its proportions, takes the size that its margins leave.
    {"Object Frame", kAny, {17, 18, 19, 20}},
};

/// Fields that tell the dialog what to do once, rather than showing a value: they start off every time.
struct Instruction {
    std::string_view dialog;
    int control;
};
// clang-format off
constexpr Instruction kInstructions[] = {
    {"Bullets", bullet_dialog::id::Remember},        // Use this bullet for the Bullet button.
    {"Bullets", bullet_dialog::id::RoundSamples},    // The samples choose a size, which the size fields show.
    {"Bullets", bullet_dialog::id::DiamondSamples},
    {"Preferences", 41},       // Make these three the default.
    {"Border", 10},            // Which side the choices below are for.
    {"Shading", 35},           // Only a fill has colours: one of none shows black over white, whatever was chosen.
    {"Object Frame", 17},      // Scales the size that it shows, and then shows 100 % again.
    {"Object Frame", 18},
    {"Group Properties", group_dialog::id::Member},  // Which member the choices below are for, and which edge.
    {"Group Properties", group_dialog::id::Edge},
    {"Tabs", 12},              // The kind and leader of the tab stop being typed, which Set keeps.
    {"Tabs", 13},
    // A style's definition, which only Add or Change keeps: its size relative to another and its shortcut, where Ctrl
    // and Shift count only together with a key.
    {"Character", 32},
    {"Character", 34},
    {"Character", 35},
    {"Character", 36},
    {"Paragraph", 33},
    {"Paragraph", 34},
    {"Paragraph", 35},
};
// clang-format on

/// Fields that the object works out again on OK, by design, so that what was typed is not what it keeps.
constexpr Instruction kRecomputed[] = {
    // A group's box is fitted to its members again, whatever its placement: its width and height are theirs.
    {"Group Properties", group_dialog::id::BoxWidth},
    {"Group Properties", group_dialog::id::BoxHeight},
};

/// Dialogs whose OK may write the saved design differently once while it means the same; they are judged on a second
/// OK, which must write it as the first did.
constexpr int kRefilesUnseen[] = {
    // OK files the bullet character's format again, also for a round or a diamond bullet, which has no use for it.
    // It may take an entry of the format table that an earlier change left free; nothing refers to it, so the save
    // frees it again, and only the bytes of an unused entry differ.
    cmd::FormatBullets,
};

/// What the sweep has found and that waits to be mended: the dialog, and the control, or 0 for OK with nothing
/// changed. The sweep names each when it meets it, and fails on anything else.
struct KnownFault {
    std::string_view dialog;
    int control;
};
constexpr std::array<KnownFault, 0> kKnownFaults{};

bool IsKnownFault(std::string_view dialog, int control) {
    const bool known = std::ranges::any_of(
        kKnownFaults, [&](const KnownFault& fault) { return fault.dialog == dialog && fault.control == control; });
    if (known)
        std::printf("known fault: %s, control %d\n", std::string(dialog).c_str(), control);
    return known;
}

bool Follows(std::string_view dialog, int changed, int other) {
    return std::ranges::any_of(kFollowers, [&](const Follower& follower) {
        return follower.dialog == dialog && (follower.control == changed || follower.control == kAny) &&
               std::ranges::count(follower.shown, other);
    });
}

bool IsInstruction(std::string_view dialog, int control) {
    const auto same = [&](const Instruction& instruction) {
        return instruction.dialog == dialog && instruction.control == control;
    };
    return std::ranges::any_of(kInstructions, same) || std::ranges::any_of(kRecomputed, same);
}

/// Whether a field shows what was typed into it, as its own number form rounds it.
bool ShowsTyped(const std::string& shown, const std::string& typed) {
    if (shown == typed)
        return true;
    const size_t start = shown.find_first_of("-0123456789.");
    const size_t typedStart = typed.find_first_of("-0123456789.");
    if (start == std::string::npos || typedStart == std::string::npos)
        return false;
    const size_t end = shown.find_first_not_of("-0123456789.", start);
    const size_t typedEnd = typed.find_first_not_of("-0123456789.", typedStart);
    const std::string number = shown.substr(start, end - start);
    const size_t point = number.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
    const double step = std::pow(10.0, -decimals);
    const bool sameRest = shown.substr(end == std::string::npos ? shown.size() : end) ==
                          typed.substr(typedEnd == std::string::npos ? typed.size() : typedEnd);
    return sameRest && std::abs(std::atof(number.c_str()) - std::atof(typed.c_str() + typedStart)) <= step / 2 + 1e-9;
}

/// What a dialog shows, control by control: the text, and whether it is checked. Which controls can be used follows
/// from the values by design.
using Looks = std::map<int, std::string>;

void NoteControl(const DialogUser& dialog, int id, Looks& looks) {
    looks[id] = dialog.Text(id) + (dialog.IsChecked(id) ? " [x]" : "");
}

/// The fields of a running dialog, its tab pages' included, each once.
std::vector<DialogField> FieldsOf(const DialogUser& dialog) {
    std::vector<DialogField> fields;
    const HeldSession session = DrtFindSession(dialog.Window());
    if (!session)
        return fields;
    const auto note = [&](std::span<DialogField> some, auto& self) -> void {
        for (DialogField& field : some) {
            if (field.type == FieldType::TabPages) {
                for (TabPageEntry& page : field.Pages())
                    self(std::span(page.fields, static_cast<size_t>(page.fieldCount)), self);
            } else if (field.id > 0 && field.type != FieldType::Action && field.type != FieldType::Static) {
                fields.push_back(field);
            }
        }
    };
    note(session->fields, note);
    return fields;
}

bool IsGroup(const DialogField& field) {
    return (field.type == FieldType::Check || field.type == FieldType::Radio || field.type == FieldType::MixedCheck) &&
           field.count > 1;
}

Looks LooksOf(const DialogUser& dialog) {
    Looks looks;
    for (const DialogField& field : FieldsOf(dialog)) {
        for (int id = field.id; id < field.id + (IsGroup(field) ? field.count : 1); ++id)
            NoteControl(dialog, id, looks);
    }
    return looks;
}

/// The number in a text changed to another that lies nearer zero, or 1 for zero, with the rest of the text kept.
std::string OtherNumber(const std::string& text) {
    const size_t start = text.find_first_of("-0123456789.");
    if (start == std::string::npos)
        return "";
    size_t end = start + 1;
    while (end < text.size() && std::strchr("0123456789.", text[end]))
        ++end;
    const std::string number = text.substr(start, end - start);
    const double value = std::atof(number.c_str());
    char other[32];
    if (number.find('.') == std::string::npos)
        std::snprintf(other, sizeof other, "%d", value > 1 ? static_cast<int>(value) - 1 : static_cast<int>(value) + 1);
    else
        std::snprintf(other, sizeof other, "%g", value != 0 ? value / 2 : 1.0);
    return text.substr(0, start) + other + text.substr(end);
}

/// Changes one field as a user would; false for a field that cannot be changed so, or not now.
bool ChangeAlone(const DialogUser& dialog, const DialogField& field) {
    using enum FieldType;
    if (!dialog.IsEnabled(field.id))
        return false;
    switch (field.type) {
    case Check:
    case Radio:
    case MixedCheck: {
        if (!IsGroup(field)) {
            dialog.Click(field.id);
            return true;
        }
        int checked = 0;
        while (checked < field.count && !dialog.IsChecked(field.id + checked))
            ++checked;
        const int other = field.id + (checked + 1) % field.count;
        if (!dialog.IsEnabled(other))
            return false;
        dialog.Click(other);
        return true;
    }
    case TextList:
    case IntegerList:
    case DecimalList:
    case MeasureList:
    case TextCombo:
    case IntegerCombo:
    case DecimalCombo:
    case MeasureCombo: {
        const size_t entries = dialog.Entries(field.id).size();
        if (entries < 2)
            return false;
        dialog.Choose(field.id, (std::max(dialog.Current(field.id), 0) + 1) % static_cast<int>(entries));
        return true;
    }
    case Integer:
    case Decimal:
    case Measure:
    case IntegerSpin:
    case DecimalSpin:
    case MeasureSpin: {
        const std::string other = OtherNumber(dialog.Text(field.id));
        if (other.empty())
            return false;
        dialog.Type(field.id, other);
        return true;
    }
    case Text: dialog.Type(field.id, dialog.Text(field.id) + "q"); return true;
    default: return false;
    }
}

/// Every setting that a dialog may keep outside the saved document: the program's, the view's and the document's
/// own switches.
std::string Settings(const Document& doc, const DocView& view) {
    std::string settings(reinterpret_cast<const char*>(&AppPrefs()), sizeof(AppPreferences));
    settings += std::to_string(view.flags.Bits()) + " " + std::to_string(doc.flags.Bits());
    for (const FrameStrip strip : {FrameStrip::SpeedTools, FrameStrip::Control, FrameStrip::Status})
        settings += FrameShowsStrip(strip) ? '1' : '0';
    return settings;
}

struct Tally {
    std::set<std::string> dialogs;
    int fields = 0;
    int cases = 0;
};

/// One context: what the user works on, and the design when it is one.
struct Context {
    ViewUser& user;
    Document& doc;
    DocView& view;
    DesignRecord* design;
    std::string name;
};

/// Closes what comes on the way with No or Cancel, or with OK where that is all that a message box offers.
void Decline(const DialogUser& dialog) {
    DismissDialog(dialog);
    if (IsWindowVisible(dialog.Window()) && DlgModalWindow() == dialog.Window())
        dialog.Answer(IDOK);
}

/// Gives a command as the user does, runs `first` in the first dialog that it opens, if any, and `later` in those
/// that come after it.
void GiveCommand(Context& context, int command, const std::function<void(const DialogUser&)>& first,
                 const std::function<void(const DialogUser&)>& later = Decline) {
    bool opened = false;
    DialogScript script;
    script.ThenEvery([&](const DialogUser& dialog) {
        if (std::exchange(opened, true))
            return later(dialog);
        first(dialog);
        if (DlgModalWindow() == dialog.Window())
            dialog.Cancel();
    });
    constexpr UINT kLookEvery = 100;
    const UINT_PTR timer = SetTimer(nullptr, 0, kLookEvery, CancelSystemDialogs);
    context.user.Command(command);
    context.user.Settle();
    KillTimer(nullptr, timer);
}

/// OK with nothing changed.
void JudgeUnchangedOk(Context& context, int command, Tally& tally) {
    if (std::ranges::count(kRefilesUnseen, command))
        GiveCommand(context, command, [](const DialogUser& dialog) { dialog.Ok(); });
    const DocumentState before(context.doc, context.design);
    const std::string settings = Settings(context.doc, context.view);
    std::string title;
    std::vector<std::string> messages;
    GiveCommand(
        context, command,
        [&](const DialogUser& dialog) {
            title = dialog.Title();
            dialog.Ok();
        },
        [&](const DialogUser& box) {
            messages.push_back(box.Message());
            Decline(box);
        });
    SCOPED_TRACE(context.name + ", command " + std::to_string(command) + ", " + title);
    tally.dialogs.insert(title);
    ++tally.cases;
    const std::string change = DocumentState(context.doc, context.design).Change(before);
    const bool kept = messages.empty() &&
                      (change.empty() || change == "an undo was recorded" || change == "the changed flag moved") &&
                      Settings(context.doc, context.view) == settings;
    if (kept || IsKnownFault(title, 0))
        return;
    EXPECT_EQ(messages, std::vector<std::string>()) << "OK without a change asked or complained";
    EXPECT_TRUE(change.empty() || change == "an undo was recorded" || change == "the changed flag moved") << change;
    EXPECT_TRUE(Settings(context.doc, context.view) == settings) << "a setting changed";
}

/// Each field changed alone: opened again, the dialog shows the change in that field and nowhere else.
void JudgeEachField(Context& context, int command, Tally& tally, int& seen) {
    std::vector<DialogField> fields;
    std::string title;
    GiveCommand(context, command, [&](const DialogUser& dialog) {
        fields = FieldsOf(dialog);
        title = dialog.Title();
    });
    for (const DialogField& field : fields) {
        if (!SweepsAll() && seen++ % kSliceEvery != 0)
            continue;
        if (IsInstruction(title, field.id))
            continue;
        Looks before, changed, after;
        bool taken = false;
        const UndoSlot undo = UndoGetSlot() ? *UndoGetSlot() : UndoSlot{};
        // A value that the dialog refuses, or a question on the way, ends the case.
        GiveCommand(context, command, [&](const DialogUser& dialog) {
            before = LooksOf(dialog);
            if (!ChangeAlone(dialog, field))
                return;
            changed = LooksOf(dialog);
            dialog.Ok();
            taken = DlgModalWindow() != dialog.Window();
        });
        if (!taken || changed == before)
            continue;
        tally.dialogs.insert(title);
        ++tally.fields;
        ++tally.cases;
        GiveCommand(context, command, [&](const DialogUser& dialog) { after = LooksOf(dialog); });
        SCOPED_TRACE(context.name + ", command " + std::to_string(command) + ", " + title + ", control " +
                     std::to_string(field.id));
        for (const auto& [id, shown] : after) {
            const bool own = id >= field.id && id < field.id + (IsGroup(field) ? field.count : 1);
            if (own && !ShowsTyped(shown, changed[id]) && IsKnownFault(title, field.id))
                break;
            if (own) {
                EXPECT_TRUE(ShowsTyped(shown, changed[id]))
                    << "shows \"" << shown << "\" in place of \"" << changed[id] << "\"";
            } else if (!Follows(title, field.id, id)) {
                EXPECT_EQ(shown, before[id]) << "control " << id << " changed with it";
            }
        }
        // Back to the values that differ, for the fields that follow.
        const UndoSlot* now = UndoGetSlot();
        if (now && (now->action != undo.action || now->data != undo.data))
            context.user.Undo();
    }
}

/// Sets the dialog's check boxes through the dialog to the bits of `pattern` at their places: the n-th box to bit n.
/// Over the patterns 1, 2, 4 and so on, any two boxes differ in one of them, so that a box that shows another's
/// setting shows a value that is not its own.
void SetChecks(Context& context, int command, int pattern) {
    GiveCommand(context, command, [&](const DialogUser& dialog) {
        int place = 0;
        for (const DialogField& field : FieldsOf(dialog)) {
            if (field.type != FieldType::Check || IsGroup(field) || !dialog.IsEnabled(field.id))
                continue;
            if (dialog.IsChecked(field.id) != ((place++ & pattern) != 0))
                dialog.Click(field.id);
        }
        dialog.Ok();
    });
}

int CheckBoxCount(Context& context, int command) {
    int boxes = 0;
    GiveCommand(context, command, [&](const DialogUser& dialog) {
        for (const DialogField& field : FieldsOf(dialog))
            boxes += field.type == FieldType::Check && !IsGroup(field);
    });
    return boxes;
}

void SweepDialogs(Context& context, std::span<const int> commands, Tally& tally, int& seen) {
    for (int command : commands) {
        if (std::ranges::count(DesignerLeavingCommands(), command) || std::ranges::count(kActionDialogs, command))
            continue;
        bool opens = false;
        GiveCommand(context, command, [&](const DialogUser& dialog) {
            opens = DlgModalWindow() == dialog.Window() && !FieldsOf(dialog).empty();
        });
        if (!opens)
            continue;
        JudgeUnchangedOk(context, command, tally);
        for (int pattern = 1; pattern < CheckBoxCount(context, command); pattern <<= 1) {
            SetChecks(context, command, pattern);
            JudgeUnchangedOk(context, command, tally);
        }
        JudgeEachField(context, command, tally, seen);
    }
}

void PrintTally(const char* what, const Tally& tally) {
    std::string names;
    for (const std::string& name : tally.dialogs)
        names += (names.empty() ? "" : ", ") + name;
    std::printf("field-places sweep of %s%s: %zu dialogs (%s), %d fields changed, %d cases\n", what,
                SweepsAll() ? "" : " (a slice)", tally.dialogs.size(), names.c_str(), tally.fields, tally.cases);
    EXPECT_GT(tally.cases, 0);
}

/// Settings that are not alike: some on, some off, none the default.
void MixSettings() {
    AppPreferences& prefs = AppPrefs();
    prefs.docFlags.Assign(DocPref::Backup, true);
    prefs.docFlags.Assign(DocPref::StickyTools, false);
    prefs.designFlags.Assign(DesignPref::ShowBackground, true);
    prefs.designFlags.Assign(DesignPref::DefaultZoom, false);
    prefs.designFlags.Assign(DesignPref::StartupButtonBar, true);
    prefs.designFlags.Assign(DesignPref::StartupVariationBar, false);
    prefs.defaultDesignType = 2;
}

/// A box that is not square, with margins that all differ, where the object was made on the label. A group takes
/// the size of its members, and a text effect that of its text: they keep theirs.
void Unsquare(Document& doc, PageObject& object) {
    if (object.type == ObjectType::Line)
        return;
    const RECT box = object.Box();
    object.wrap = {24, 36, 48, 60};
    const bool ownSize = object.type != ObjectType::Group && object.type != ObjectType::TextEffect;
    object.SetBox(ownSize ? RectAt(box.left, box.top, 1500, 700) : box);
    ObjUpdateLayout(doc, object, kNoPage, {ObjectUpdate::Relayout, ObjectUpdate::Reflow, ObjectUpdate::Group});
}

}  // namespace

TEST(FieldPlacesSweep, DialogsOfTheDesignerShowAndKeepEachValueInItsPlace) {
    MixSettings();
    TestBoard board;
    board.Type("Ada ");
    board.Command(cmd::InsertDate);
    GiveABullet(board);
    board.Command(cmd::FieldCodes);
    // What the document notes of its fields is brought up to date, as when the user information was last confirmed.
    board.Command(cmd::UserInfoChanged);
    Context context{board, board.doc, board.view, &board.Design(), "design"};
    Tally tally;
    int seen = 0;
    SweepDialogs(context, MenuCommandIds(menu::Designer), tally, seen);
    PrintTally("the designer's dialogs", tally);
}

TEST(FieldPlacesSweep, DialogsOfTheEditorShowAndKeepEachValueInItsPlace) {
    TestEditor editor("one two\nthree");
    editor.Select(0, 0, 0, 3);
    GiveABullet(editor);
    Context context{editor, editor.doc, editor.view, nullptr, "text"};
    Tally tally;
    int seen = 0;
    SweepDialogs(context, MenuCommandIds(menu::EditorContext), tally, seen);
    PrintTally("the editor's dialogs", tally);
}

TEST(FieldPlacesSweep, DialogsOfEachDrawnObjectShowAndKeepEachValueInItsPlace) {
    Tally tally;
    int seen = 0;
    for (const ObjectKind& kind : DrawnObjectKinds()) {
        SCOPED_TRACE(kind.name);
        TestBoard board;
        PageObject& made = kind.Make(board);
        Unsquare(board.doc, made);
        board.Settle();
        std::vector<int> commands = PopupDialogCommands(board, board.doc.menu, "Edit");
        std::ranges::copy(PopupDialogCommands(board, board.doc.menu, "Format"), std::back_inserter(commands));
        Context context{board, board.doc, board.view, &board.Design(), "designer " + kind.name};
        SweepDialogs(context, commands, tally, seen);
    }
    PrintTally("the drawn objects' dialogs", tally);
}
