/*
 * Drives dialogs through scripted users and compares the record members that each change altered
 * with those written down for it. JudgeEachField opens a dialog once to copy its changeable
 * fields, then runs it again for each trial. DialogsOpenedAt walks the commands of a place and the
 * "..." buttons of what they open, and ExpectEveryOpenedDialogJudged holds the result against the
 * layouts that the registered parts name. Parts register through a shared list of pointers while
 * static objects are constructed, and are made only on request.
 */
#include "support/field_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "dialogs/fields/session.h"
#include "dialogs/manager/dialog.h"
#include "objects/geometry.h"
#include "support/context_dialogs.h"

namespace {

// The list is a static inside the function, so it exists before the first addition registers,
// whatever order the test files' statics are constructed in. It holds addresses, so each addition
// must stay alive and in place while the list is in use.
std::vector<const FieldSweepAddition*>& Additions() {
    static std::vector<const FieldSweepAddition*> additions;
    return additions;
}

// A kind not listed here, such as Action or TabPages, gets no trial. State counts as it is at the
// call: a field that is disabled until another is set is left out.
bool IsChangeable(const DialogField& field) {
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::Decimal:
    case FieldType::Measure:
    case FieldType::IntegerSpin:
    case FieldType::DecimalSpin:
    case FieldType::MeasureSpin:
    case FieldType::IntegerCombo:
    case FieldType::DecimalCombo:
    case FieldType::MeasureCombo:
    case FieldType::Check:
    case FieldType::Radio:
    case FieldType::MixedCheck:
    case FieldType::TextList:
    case FieldType::TextCombo:
    case FieldType::IntegerList:
    case FieldType::DecimalList:
    case FieldType::MeasureList:
    case FieldType::MultiList:
    case FieldType::Text: return field.IsEnabled() && !field.flags.Has(FieldFlag::Hidden);
    default: return false;
    }
}

/// Calls `visit` with each field of the running dialog and of its tab pages, and the index of the page or -1; notes
/// the id of the tab control in `pagesId`.
void VisitFields(const DialogUser& dialog, int& pagesId,
                 const std::function<void(int page, const DialogField&)>& visit) {
    // Without a session nothing is visited and `pagesId` keeps the caller's value.
    const HeldSession session = DrtFindSession(dialog.Window());
    if (!session)
        return;
    for (const DialogField& field : session->fields) {
        visit(-1, field);
        if (field.type != FieldType::TabPages)
            continue;
        pagesId = field.id;
        const std::span<TabPageEntry> pages = field.Pages();
        for (int entry = 0; entry < static_cast<int>(pages.size()); ++entry) {
            for (const DialogField& onPage :
                 std::span(pages[entry].fields, static_cast<size_t>(pages[entry].fieldCount)))
                visit(entry, onPage);
        }
    }
}

/// Gives the field a value other than the one it shows. `step` differs from field to field, so that no two fields
/// are given the same number.
void ChangeAlone(const DialogUser& dialog, const DialogField& field, int step) {
    switch (field.type) {
    case FieldType::Check:
    case FieldType::Radio:
    case FieldType::MixedCheck:
        // A count above 1 means a group of controls with consecutive ids from `field.id`, whose
        // value is the chosen one counted from 1.
        if (field.count <= 1) {
            dialog.Click(field.id);
        } else {
            // With 3 buttons and value 1 this clicks id + 1, the second; with value 3, 3 % 3 = 0
            // leads back to the first. A value of 0 is taken as 1.
            const int shown = std::max(1, field.value);
            dialog.Click(field.id + shown % field.count);
        }
        return;
    case FieldType::MultiList:
        // The current entry changes sides: chosen or not.
        dialog.Choose(field.id, std::max(0, dialog.Current(field.id)));
        dialog.Press(VK_SPACE);
        return;
    case FieldType::Text: dialog.Type(field.id, "Plum " + std::to_string(step)); return;
    case FieldType::TextList:
    case FieldType::TextCombo:
    case FieldType::IntegerList:
    case FieldType::DecimalList:
    case FieldType::MeasureList: {
        const int entries = static_cast<int>(dialog.Entries(field.id).size());
        // Takes the next entry and wraps round: at index 3 of 4, (3 + 1) % 4 gives 0. A negative
        // index, for no current entry, counts as 0. A list with fewer than two entries is left as
        // it is.
        if (entries > 1)
            dialog.Choose(field.id, (std::max(0, dialog.Current(field.id)) + 1) % entries);
        return;
    }
    case FieldType::Measure:
    case FieldType::MeasureSpin:
    // Step 0 types "2 pt" and step 5 "7 pt". The field's range is not consulted here, so a measure
    // that would refuse such a value needs an entry in `typed`.
    case FieldType::MeasureCombo: dialog.Type(field.id, std::to_string(2 + step) + " pt"); return;
    default: {
        // A whole number as the field shows it, inside its range where it has one, and off its present value.
        const int scale = std::max(field.scale, 1);
        const bool ranged = field.max > field.min;
        // The range and value are kept multiplied by the scale, the typed number is not. With min
        // 0, max 1000 and scale 10, step 3 gives 4, and step 120 gives 121, which is cut to 100.
        int number = ranged ? field.min / scale + 1 + step : 90 + step;
        if (ranged && number > field.max / scale)
            number = field.max / scale;
        // Steps off the present value without leaving the range: a field at its maximum of 100
        // gets 99, one at its minimum goes up by one.
        if (number * scale == field.value)
            number = ranged && number > field.min / scale ? number - 1 : number + 1;
        dialog.Type(field.id, std::to_string(number));
    }
    }
}

/// Dialogs opened from dialogs opened from dialogs are as deep as the walk goes.
constexpr int kDeepestNesting = 3;
// Milliseconds between two calls of CancelSystemDialogs by the timer in DialogsOpenedAt.
constexpr UINT kLookForSystemDialogsEvery = 100;

// Goes by the label that the control shows now; a button without the three dots is not followed.
bool OpensADialog(const DialogUser& dialog, const DialogField& field) {
    const std::string text = dialog.Text(field.id);
    return field.type == FieldType::Action && field.IsEnabled() && !field.flags.Has(FieldFlag::Hidden) &&
           text.ends_with("...");
}

/// Clicks each button of the dialog that says it opens one, with the page that holds it in front.
void ClickDialogButtons(const DialogUser& dialog) {
    struct Button {
        int page;
        int control;
    };
    // Page and id are copied before the first click, so that no click happens while VisitFields is
    // still walking the session's fields.
    std::vector<Button> buttons;
    int pagesId = 0;
    VisitFields(dialog, pagesId, [&](int page, const DialogField& field) {
        if (OpensADialog(dialog, field))
            buttons.push_back({page, field.id});
    });
    // Settled before any click, because it decides how the loop tells that the dialog is still
    // there: a modal one by being the modal window, another by its window existing.
    const bool modal = DlgModalWindow() == dialog.Window();
    for (const Button& button : buttons) {
        // A button may have ended the dialog.
        if (modal ? DlgModalWindow() != dialog.Window() : !IsWindow(dialog.Window()))
            return;
        if (button.page >= 0)
            dialog.Choose(pagesId, button.page);
        dialog.Click(button.control);
    }
}

}  // namespace

// `make` is only stored here, not called, so it may use statics of other files that are not
// constructed yet.
FieldSweepAddition::FieldSweepAddition(std::function<FieldSweepPart()> make) : make_(std::move(make)) {
    Additions().push_back(this);
}

// Each call makes all parts afresh. Their order is that of registration, which is not fixed across
// source files, so nothing may depend on it.
std::vector<FieldSweepPart> FieldSweepParts() {
    std::vector<FieldSweepPart> parts;
    for (const FieldSweepAddition* addition : Additions())
        parts.push_back(addition->Make());
    return parts;
}

void JudgeEveryDialog(const FieldSweepAddition& addition) {
    // The loop names the member of the returned part directly, which keeps that temporary alive
    // until the loop ends. Zero means that every field was skipped or lacked a target.
    for (const JudgedDialog& judged : addition.Make().judged)
        EXPECT_GT(JudgeEachField(judged), 0) << judged.name;
}

// Fields are copied, not pointed to, because JudgeEachField uses them after the dialog has closed.
std::vector<PlacedField> ChangeableFields(const DialogUser& dialog, int& pagesId) {
    std::vector<PlacedField> found;
    VisitFields(dialog, pagesId, [&](int page, const DialogField& field) {
        if (IsChangeable(field))
            found.push_back({page, field});
    });
    return found;
}

bool RunsFieldsOf(const DialogUser& dialog, int dialogId) {
    const HeldSession session = DrtFindSession(dialog.Window());
    if (!session)
        return false;
    const FieldTable table(session->module, dialogId);
    // A list's count is that of the entries that the dialog gives it.
    const std::span<const DialogField> running = session->fields;
    // Both must have the same length and the same ids and types in the same order. Two layouts
    // that agree in this both match.
    return table && std::ranges::equal(table.All(), running, [](const DialogField& a, const DialogField& b) {
               return a.id == b.id && a.type == b.type;
           });
}

void RunScripted(const UserStep& user, const std::function<void()>& open, const char* answeredYes) {
    DialogScript script;
    script.Then(user);
    // Takes every dialog after the first. With `answeredYes` null each of them is a failure, but
    // it is still answered, so that it does not stay open.
    script.ThenEvery([answeredYes](const DialogUser& box) {
        if (answeredYes && box.Message().find(answeredYes) != std::string::npos)
            return box.Answer(IDYES);
        ADD_FAILURE() << "another dialog or a message: " << box.Title() << ": " << box.Message();
        box.Answer(IDOK);
    });
    open();
}

MemberChanges Members(std::string_view names) {
    MemberChanges members;
    while (!names.empty()) {
        // For "left wrap.top" the first space is at 4, so "left" is added and 5 characters go.
        // Then no space is found, the end becomes the size, 8, and the last name is taken whole.
        // Names need exactly one space between them, since two would add an empty name.
        const size_t end = std::min(names.find(' '), names.size());
        members.emplace(names.substr(0, end));
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return members;
}

void NoteSides(const char* name, const RECT& a, const RECT& b, MemberChanges& changed) {
    const std::string prefix = std::string(name) + ".";
    // The first element spells out std::pair so that the type of the list can be deduced; bare
    // braces do for the others.
    for (const auto& [side, member] :
         {std::pair{"left", &RECT::left}, {"top", &RECT::top}, {"right", &RECT::right}, {"bottom", &RECT::bottom}}) {
        if (a.*member != b.*member)
            changed.insert(prefix + side);
    }
}

RECT AsRect(const Margins& margins) {
    return {margins.left, margins.top, margins.right, margins.bottom};
}

void NoteLine(const char* side, const BorderLine& a, const BorderLine& b, MemberChanges& changed) {
    // Two absent lines count as equal, even if their colours or widths differ.
    if (a == b || (!a.Present() && !b.Present()))
        return;
    changed.insert(side);
    const auto note = NoteInto(changed);
    note("kind", static_cast<int>(a.kind), static_cast<int>(b.kind));
    note("colour", a.colour, b.colour);
    // The three comparisons fold into one truth value, held against 0, so a gap that goes from 2
    // to 3 notes "widths" once.
    if (b.Present())
        note("widths", a.firstWidth != b.firstWidth || a.gap != b.gap || a.secondWidth != b.secondWidth, 0);
}

void NoteShade(const ShadeRecord& a, const ShadeRecord& b, MemberChanges& changed) {
    const auto note = NoteInto(changed);
    note("kind", a.kind, b.kind);
    // The state afterwards decides what is compared, so taking a fill away notes "kind" at most.
    if (!b.Present())
        return;
    note("firstPercent", a.firstPercent, b.firstPercent);
    if (b.kind != shade_kind::Tint)
        note("secondPercent", a.secondPercent, b.secondPercent);
    note("foreground", a.foreground, b.foreground);
    note("background", a.background, b.background);
}

MemberChanges PlacementChanges(const PageObject& a, const PageObject& b, const Margins& insetsA,
                               const Margins& insetsB) {
    MemberChanges changed;
    const RECT boxA = ObjGetInnerBox(a);
    const RECT boxB = ObjGetInnerBox(b);
    const auto note = NoteInto(changed);
    note("left", boxA.left, boxB.left);
    note("top", boxA.top, boxB.top);
    // Size is compared apart from position: a box moved from 10..50 to 20..60 notes "left" but not
    // "width".
    note("width", Width(boxA), Width(boxB));
    note("height", Height(boxA), Height(boxB));
    NoteSides("wrap", AsRect(a.wrap), AsRect(b.wrap), changed);
    NoteSides("insets", AsRect(insetsA), AsRect(insetsB), changed);
    note("wrapping", static_cast<int>(a.Wrapping()), static_cast<int>(b.Wrapping()));
    return changed;
}

namespace {

/// One change of a field alone: an entry of a list that is tried entry by entry, or else the sweep's own change.
struct Trial {
    PlacedField placed;
    int entry;  ///< -1 for the sweep's own change
};

std::vector<Trial> TrialsOf(const JudgedDialog& judged, const std::vector<PlacedField>& fields,
                            const std::map<int, int>& entryCounts) {
    std::vector<Trial> trials;
    for (const PlacedField& placed : fields) {
        const auto counted = entryCounts.find(placed.field.id);
        // A list counted at 3 entries gives trials 0, 1 and 2; one counted at 0 gives none, which
        // JudgeEachField has already reported.
        if (!judged.eachEntry.contains(placed.field.id) || counted == entryCounts.end()) {
            trials.push_back({placed, -1});
            continue;
        }
        for (int entry = 0; entry < counted->second; ++entry)
            trials.push_back({placed, entry});
    }
    return trials;
}

}  // namespace

int JudgeEachField(const JudgedDialog& judged) {
    SCOPED_TRACE(judged.name);
    std::vector<PlacedField> fields;
    std::map<int, int> entryCounts;
    int pagesId = 0;
    // This run only looks: it takes the fields and the entry counts, cancels, and ignores the
    // changes that come back.
    judged.run([&](const DialogUser& dialog) {
        EXPECT_TRUE(RunsFieldsOf(dialog, judged.dialogId)) << "the dialog runs with the fields of another layout";
        fields = ChangeableFields(dialog, pagesId);
        for (int list : judged.eachEntry)
            entryCounts[list] = static_cast<int>(dialog.Entries(list).size());
        dialog.Cancel();
    });
    EXPECT_FALSE(fields.empty()) << "the dialog showed no fields";
    for (int list : judged.eachEntry)
        EXPECT_GT(entryCounts[list], 1) << "the list " << list << " offered no choice";
    // Grows only with trials that were run, and gives ChangeAlone a different number for each.
    int step = 0;
    // Ids in a set, so that a list tried entry by entry counts as one field.
    std::set<int> judgedFields;
    for (const Trial& trial : TrialsOf(judged, fields, entryCounts)) {
        const PlacedField& placed = trial.placed;
        const int control = placed.field.id;
        SCOPED_TRACE("control " + std::to_string(control) +
                     (trial.entry >= 0 ? ", entry " + std::to_string(trial.entry) : std::string()));
        const auto target = judged.targets.find(control);
        if (target == judged.targets.end()) {
            ADD_FAILURE() << "no member is written down for this field";
            continue;
        }
        // Compared as text; two plain pointers would compare addresses.
        if (target->second == std::string_view(kNotJudged))
            continue;
        const MemberChanges changed = judged.run([&](const DialogUser& dialog) {
            if (placed.page >= 0)
                dialog.Choose(pagesId, placed.page);
            // An entry to try comes first, then a value written down in `typed`, and only then the
            // sweep's own choice.
            if (trial.entry >= 0)
                dialog.Choose(control, trial.entry);
            else if (const auto typed = judged.typed.find(control); typed != judged.typed.end())
                dialog.Type(control, typed->second);
            else
                ChangeAlone(dialog, placed.field, step);
            dialog.Ok();
            // A dialog still in front after OK has not accepted the value, and is cancelled so
            // that it does not stay open.
            if (DlgModalWindow() == dialog.Window()) {
                ADD_FAILURE() << "the dialog refused the value";
                dialog.Cancel();
            }
        });
        ++step;
        // The sets must be equal, so a member changed too many fails like one too few. The field
        // counts as judged either way.
        EXPECT_EQ(changed, Members(target->second));
        judgedFields.insert(control);
    }
    std::printf("%s: %zu of %zu fields judged\n", judged.name, judgedFields.size(), fields.size());
    return static_cast<int>(judgedFields.size());
}

std::vector<OpenedDialog> DialogsOpenedAt(const CommandPlace& place, const std::vector<int>& layouts) {
    std::vector<OpenedDialog> opened;
    int depth = 0;
    // A timer without a window gets its id from the system, and KillTimer needs that id. Any
    // message loop of this thread delivers its calls, a modal dialog's too.
    const UINT_PTR timer = SetTimer(nullptr, 0, kLookForSystemDialogsEvery, CancelSystemDialogs);
    place.enter([&](ViewUser& user, const std::vector<int>& commands) {
        OpenCommandDialogs(user, commands, {}, [&](const DialogUser& dialog, int command) {
            int pagesId = 0;
            // A dialog without changeable fields is not recorded, and its buttons are not
            // followed.
            if (ChangeableFields(dialog, pagesId).empty())
                return;
            OpenedDialog found{place.name, command, dialog.Title(), {}};
            std::ranges::copy_if(layouts, std::back_inserter(found.layouts),
                                 [&](int layout) { return RunsFieldsOf(dialog, layout); });
            // Recorded before its buttons are clicked, since a click may end the dialog.
            opened.push_back(found);
            // A command's dialog is met at depth 0 and one opened by its button at 1. At depth 3 a
            // dialog is recorded but not clicked through, which also ends a circle of dialogs that
            // open each other.
            if (depth < kDeepestNesting) {
                ++depth;
                ClickDialogButtons(dialog);
                --depth;
            }
        });
    });
    KillTimer(nullptr, timer);
    return opened;
}

void ExpectEveryOpenedDialogJudged() {
    const std::vector<FieldSweepPart> parts = FieldSweepParts();
    // Gathered from all parts before any place is entered, because a dialog met at one file's
    // place may be judged or excused by another file.
    std::vector<int> layouts;
    for (const FieldSweepPart& part : parts) {
        for (const JudgedDialog& judged : part.judged)
            layouts.push_back(judged.dialogId);
        for (const ExcusedDialog& excused : part.excused)
            layouts.push_back(excused.dialogId);
    }
    // Where each dialog was met, "command at place", and whether a sweep knows it.
    std::map<std::string, std::set<std::string>> unknown;
    std::set<std::string> seen;
    for (const FieldSweepPart& part : parts) {
        for (const CommandPlace& place : part.places) {
            for (const OpenedDialog& opened : DialogsOpenedAt(place, layouts)) {
                seen.insert(opened.title);
                // An empty list means that no known layout matched. Dialogs are grouped by title,
                // so one that several commands open gives a single failure naming each place.
                if (opened.layouts.empty())
                    unknown[opened.title].insert("command " + std::to_string(opened.command) + " at " + opened.place);
            }
        }
    }
    for (const auto& [title, where] : unknown) {
        std::string places;
        for (const std::string& place : where)
            places += "\n  " + place;
        ADD_FAILURE() << "\"" << title << "\" is neither judged nor excused; it was opened by" << places;
    }
    std::string names;
    for (const std::string& title : seen)
        names += (names.empty() ? "" : ", ") + title;
    std::printf("format commands opened %zu dialogs with fields: %s\n", seen.size(), names.c_str());
    // Keeps a walk that met no dialog at all from passing.
    EXPECT_FALSE(seen.empty());
}
