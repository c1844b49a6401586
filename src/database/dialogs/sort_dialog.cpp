/*
 * Asks for the sort keys and the direction, then sorts the records of the form that is shown.
 * KeyChooser starts from the first sort order of the database and keeps the lists consistent,
 * while DbSortProc passes it each new choice and allows OK only with a first key. The keys and the
 * check box are read after the dialog has ended, so the chooser and the fields must outlive the
 * run.
 */
#include <algorithm>

#include "controls/combo_box.h"
#include "database/dialogs/definition_dialogs.h"
#include "database/forms/form.h"
#include "database/records/sort_order.h"
#include "designs/texts.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "res/database.h"
#include "runtime/modules.h"

namespace {

constexpr int kKeyCount = std::tuple_size_v<SortKeys>;

/// The three lists. Each offers "(none)" and the fields that no earlier one has taken.
class KeyChooser {
public:
    KeyChooser(const DatabaseDocument& database, std::span<DialogField> fields)
        : database_(database), lists_(fields.subspan(sort_dialog::FirstKey, kKeyCount)) {
        // Needs at least one sort order, which DbSortDialog checks before it makes a chooser.
        Show(DbSortParse(database, database.tags.front().key));
    }

    const SortKeys& Keys() const { return keys_; }

    /// True when the lists have changed.
    bool FollowChoice() {
        SortKeys chosen;
        // A list value is a position among the fields offered there, not a field number. The
        // positions must be translated before Show rebuilds the offers, and a list without a
        // selection counts as "(none)".
        for (int index = 0; index < kKeyCount; ++index)
            chosen[index] = offered_[index][std::max(lists_[index].value, 0)];
        if (chosen == keys_)
            return false;
        Show(chosen);
        return true;
    }

private:
    void Show(const SortKeys& keys) {
        for (int index = 0; index < kKeyCount; ++index) {
            // This looks at the keys settled earlier in the same pass, so the loop has to run from
            // the first key to the last.
            const std::span earlier(keys_.data(), index);
            const auto missing = std::ranges::count(earlier, kNoSortKey);
            // A key is dropped when it repeats an earlier one or follows an empty one, which
            // leaves no gaps. Choosing fields 2, 2 and 5 keeps 2 alone: the second is a repeat,
            // and the third follows the gap that this made.
            keys_[index] = missing > 0 || std::ranges::count(earlier, keys[index]) > 0 ? kNoSortKey : keys[index];
            Fill(index, earlier);
            lists_[index].Enable(missing <= 1);
        }
    }

    void Fill(int index, std::span<const int> taken) {
        std::vector<int>& offered = offered_[index] = {kNoSortKey};
        std::vector<const char*>& texts = texts_[index] = {none_.c_str()};
        for (int field = 0; field < std::ssize(database_.fields); ++field) {
            if (std::ranges::count(taken, field) == 0) {
                offered.push_back(field);
                texts.push_back(database_.fields[field].title);
            }
        }
        lists_[index].SetTexts(texts.data(), static_cast<int>(texts.size()));
        // With four fields and field 2 taken, the offers are "(none)", 0, 1 and 3, so key 3 is
        // selected at position 3.
        lists_[index].SetValue(static_cast<int>(std::ranges::find(offered, keys_[index]) - offered.begin()));
    }

    const DatabaseDocument& database_;
    std::span<DialogField> lists_;
    const std::string none_ = DsnText(str::NoSortKey);
    SortKeys keys_{};
    std::array<std::vector<int>, kKeyCount> offered_;
    std::array<std::vector<const char*>, kKeyCount> texts_;
};

LRESULT DbSortProc(const DialogEvent& event) {
    auto& chooser = event.State<KeyChooser>();
    const bool chosen = event.IsCommand() && event.field &&
                        (event.Code() == combo_code::SelectionChanged || event.Code() == combo_code::Chosen);
    const bool changed = chosen && chooser.FollowChoice();
    // The first pass comes with WM_INITDIALOG, so that OK is right before anything has been
    // chosen.
    if (changed || event.message == WM_INITDIALOG)
        DgiEnable(event.window, IDOK, chooser.Keys().front() != kNoSortKey);
    return changed ? dialog_reply::PushChanged : DrtDefaultCallback(event);
}

}  // namespace

bool DbSortDialog(HWND owner, DatabaseDocument& database) {
    const FieldTable fields(AppMainModule, sort_dialog::Dialog);
    if (!fields || database.tags.empty())
        return false;
    fields[sort_dialog::Descending].SetChecked(database.tags.front().descending);
    KeyChooser chooser(database, fields);
    if (!fields.Run(owner, DbSortProc, &chooser))
        return false;

    const TagDefinition sort = DbSortDefinition(database, chooser.Keys(), fields[sort_dialog::Descending].IsChecked());
    // Sorting works through a form, so without one that is shown a confirmed dialog still gives
    // false.
    FormView* form = FrmShown(database);
    return form && DbSortRecords(*form, sort);
}
