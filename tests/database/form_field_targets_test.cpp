// Each field of the dialogs that change what a database holds, changed alone in a form window, changes exactly what it
// names: the sweep of the formats' dialogs, for the dialogs of the form windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/records/sort_order.h"
#include "res/database.h"
#include "res/dialogs.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "support/field_sweep.h"
#include "support/object_kinds.h"
#include "support/test_form.h"

namespace {

const std::vector<std::string> kFriends = {"Ann\tYoung", "Zoe\tAdams", "Mo\tMiller"};

struct SortRecord {
    SortKeys keys;
    bool descending;

    explicit SortRecord(const DatabaseDocument& database)
        : keys(DbSortParse(database, database.tags.front().key)), descending(database.tags.front().descending) {}
};

MemberChanges SortChanges(const SortRecord& a, const SortRecord& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    for (size_t key = 0; key < a.keys.size(); ++key)
        note("key" + std::to_string(key + 1), a.keys[key], b.keys[key]);
    note("descending", a.descending, b.descending);
    return changed;
}

std::vector<std::string> TitlesOf(const DatabaseDocument& database) {
    std::vector<std::string> titles;
    for (const auto& field : database.fields)
        titles.emplace_back(field.title);
    return titles;
}

/// Opens a dialog of the form window with its command, on a list whose template sorts by two fields.
template <typename Record>
std::function<MemberChanges(const UserStep&)> RunFormDialog(int command,
                                                            MemberChanges (*changes)(const Record&, const Record&),
                                                            const char* answeredYes = nullptr) {
    return [command, changes, answeredYes](const UserStep& user) {
        TestForm test(kAddressList, "friends", kFriends);
        const Record before(test.database);
        RunScripted(
            user, [&] { test.Command(command); }, answeredYes);
        return changes(before, Record(test.database));
    };
}

struct TitlesRecord {
    std::vector<std::string> titles;

    explicit TitlesRecord(const DatabaseDocument& database) : titles(TitlesOf(database)) {}
};

MemberChanges TitlesChanges(const TitlesRecord& a, const TitlesRecord& b) {
    return a.titles == b.titles ? MemberChanges{} : MemberChanges{"titles"};
}

/// The page on which the records are printed.
struct RecordPageRecord {
    PageBlock page;

    explicit RecordPageRecord(const DatabaseDocument& database) : page(database.layouts.front().page) {}
};

MemberChanges RecordPageChanges(const RecordPageRecord& a, const RecordPageRecord& b) {
    MemberChanges changed;
    NoteSides("margins", AsRect(a.page.margins), AsRect(b.page.margins), changed);
    const auto note = NoteInto(changed);
    note("width", a.page.width, b.page.width);
    note("height", a.page.height, b.page.height);
    for (const auto& [name, option] : {std::pair{"landscape", LayoutOption::Landscape},
                                       {"severalAcross", LayoutOption::SeveralAcross},
                                       {"severalDown", LayoutOption::SeveralDown},
                                       {"acrossFirst", LayoutOption::AcrossFirst}})
        note(name, a.page.options.Has(option), b.page.options.Has(option));
    return changed;
}

std::vector<JudgedDialog> FormDialogs() {
    namespace sort = sort_dialog::id;
    return {
        {"Sort records",
         sort_dialog::Dialog,
         {{sort::FirstKey, "key1"},
          {sort::SecondKey, "key2"},
          {sort::ThirdKey, "key3"},
          {sort::Descending, "descending"}},
         RunFormDialog(cmd::SortRecords, SortChanges)},
        // The list chooses the field whose name is typed; a name typed and not yet changed by the dialog's own button
        // is kept when the question that OK asks is answered Yes.
        {"Rename fields",
         rename_fields_dialog::Dialog,
         {{rename_fields_dialog::id::Title, "titles"}, {rename_fields_dialog::id::Titles, ""}},
         RunFormDialog(cmd::RenameFields, TitlesChanges, "Save changes?")},
        {"Page of the records",
         record_page_dialog::Dialog,
         // Typed key by key, a side margin is two inches on the way, which leaves no room for two columns of the
         // fixture's records: the option is taken away, as after every change of a margin.
         {{record_page_dialog::id::Left, "margins.left severalAcross"},
          {record_page_dialog::id::Right, "margins.right severalAcross"},
          {record_page_dialog::id::Top, "margins.top"},
          {record_page_dialog::id::Bottom, "margins.bottom"},
          {record_page_dialog::id::Across, "severalAcross"},
          {record_page_dialog::id::Down, "severalDown"},
          {record_page_dialog::id::Order, "acrossFirst"}},
         RunFormDialog(cmd::RecordPageSetup, RecordPageChanges)},
    };
}

// What the form's menus offer that opens another window or a dialog of the system's, which no script plays.
constexpr int kLeavingCommands[] = {cmd::New, cmd::Open, cmd::SaveDatabaseAs};

/// A form with a record shown, with the commands of every popup of its menu that open dialogs, so that a popup or a
/// command that the menu gains is walked too.
void EnterForm(const PlaceVisit& visit) {
    TestForm test(kAddressList, "friends", kFriends);
    const ScopedMenu menu(AppLoadMenu(AppMainModule, menu::Database));
    std::vector<int> commands;
    for (const std::string& popup : PopupTitles(menu.Get())) {
        for (int command : PopupDialogCommands(test, menu.Get(), popup.c_str())) {
            if (std::ranges::count(kLeavingCommands, command) == 0)
                commands.push_back(command);
        }
    }
    visit(test, commands);
}

const FieldSweepAddition kFormDialogs([] {
    return FieldSweepPart{
        .judged = FormDialogs(),
        .excused =
            {
                {print_records_dialog::Dialog, "which records are printed this time, which the database does not hold"},
                {printer_dialog::Dialog, "the printer of the program, which no database holds"},
                {preferences_dialog::Dialog, "the program's preferences, which no database holds"},
            },
        .places = {{"a form", EnterForm}},
        .ownTest = true,
    };
});

}  // namespace

TEST(FormFieldTargets, EachFieldOfAFormDialogChangesOnlyWhatItNames) {
    JudgeEveryDialog(kFormDialogs);
}

TEST(FormFieldTargets, EveryDialogThatAFormCommandOpensIsJudged) {
    ExpectEveryOpenedDialogJudged();
}
