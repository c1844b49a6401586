// Every command of the Design menu and every list of the variation bar, on the boards that change what they do: what
// they record is taken back byte for byte and done again, and what changes nothing records nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "controls/combo_box.h"
#include "designer/variation_bar.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "support/command_walk.h"
#include "support/test_board.h"
#include "support/undo_judge.h"

namespace {

/// What changes nothing leaves the undo of the command before, but for these, which record theirs before their dialog
/// opens: the stock dialog and the choice of the items shown.
const std::string kDropEarlierUndo[] = {std::to_string(cmd::Stocks), std::to_string(cmd::ShowItem)};

struct BoardKind {
    const char* name;
    const char* templateFile;
    std::function<void(TestBoard&)> make;
};

const BoardKind kBoards[] = {
    {"the only design", kAddressTemplate, [](TestBoard& test) { test.Type("Ada"); }},
    {"the second of two designs", kAddressTemplate,
     [](TestBoard& test) {
         test.Type("Ada");
         test.Command(cmd::NewDesign);
         test.Type("Bob");
     }},
    {"the second side", kTwoBlockTemplate,
     [](TestBoard& test) {
         test.Command(cmd::SingleDesign);
         test.Command(cmd::OtherSide);
         test.Type("back");
     }},
    {"the second block", kTwoBlockTemplate,
     [](TestBoard& test) {
         test.Command(cmd::NextBlock);
         test.Command(cmd::NewDesign);
         test.Type("next");
     }},
};

/// The lists of the variation bar, for the stock, layout, accent, font, size and colour.
constexpr int kVariationLists[] = {cmd::StockList,      cmd::LayoutList,     cmd::AccentList,
                                   cmd::FontChoiceList, cmd::SizeChoiceList, cmd::ColourChoiceList};

void ChooseNext(TestBoard& test, int list) {
    const auto count = static_cast<int>(VbarSend(test.Design(), list, combo_msg::GetCount, 0, 0));
    const auto current = static_cast<int>(VbarSend(test.Design(), list, combo_msg::GetCurrent, 0, 0));
    test.Choose(list, count > 0 ? (current + 1) % count : 0);
}

}  // namespace

TEST(UndoSweep, TakesBackAndRedoesEveryDesignCommandOnEveryBoard) {
    StartDesignerForTests();
    std::vector<int> commands;
    for (const MenuEntry& entry : MenuCommands(menu::Designer)) {
        if (entry.popup == "Design" || entry.id == cmd::Stocks)
            commands.push_back(entry.id);
    }
    int cases = 0, recorded = 0, greyed = 0;
    std::vector<std::string> faults;
    const auto judge = [&](const BoardKind& kind, const std::string& what, const std::function<void(TestBoard&)>& run,
                           int command) {
        TestBoard test(kind.templateFile);
        kind.make(test);
        if (command) {
            const std::map<int, bool> enabled = EnabledItems(test.window, menu::Designer);
            if (!enabled.at(command))
                return void(++greyed);
        }
        ++cases;
        const UndoVerdict verdict = JudgeUndo(test, [&] { run(test); });
        if (!verdict.fault.empty())
            faults.push_back(what + " on " + kind.name + ": " + verdict.fault);
        else if (verdict.droppedEarlierUndo && std::ranges::count(kDropEarlierUndo, what) == 0)
            faults.push_back(what + " on " + kind.name +
                             ": changed nothing, but took away the undo of the command before");
        recorded += verdict.outcome == UndoOutcome::Recorded;
    };
    for (const BoardKind& kind : kBoards) {
        for (int command : commands)
            judge(
                kind, std::to_string(command), [&](TestBoard& test) { RunAsUser(test, command); }, command);
        for (int list : kVariationLists)
            judge(
                kind, "list " + std::to_string(list), [&](TestBoard& test) { ChooseNext(test, list); }, 0);
    }
    std::printf(
        "undo sweep: %zu design commands and %zu variation lists on %zu boards, %d cases (%d recorded, %d "
        "greyed)\n",
        commands.size(), std::size(kVariationLists), std::size(kBoards), cases, recorded, greyed);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}
