// Every command of the design board that records an undo, on text and on each kind of object (and there also the Delete
// key and the drags of the mouse), every list of the variation bar, and opening, saving, printing, linking a merge file
// and pasting, with the memory layer and the disk refusing at one place after another: each run ends as without
// refusals, or leaves the design as it was, says so once and leaves nothing over. `./test` refuses a fixed slice of the
// places, on text and on a few kinds of object; PLUMTAG_REFUSALS=all refuses every one, on every kind of object, or on
// those that PLUMTAG_REFUSAL_KINDS names ("Line,Mixed selection").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/merge/merge_link.h"
#include "designer/life_cycle.h"
#include "designs/design_file.h"
#include "designs/upcalls.h"
#include "dialogs/manager/dialog.h"
#include "document/document.h"
#include "docwin/view.h"
#include "foundation/path.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "ole/container.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/context_dialogs.h"
#include "support/dialog_changes.h"
#include "support/environment_lists.h"
#include "support/object_kinds.h"
#include "support/refusal_sweep.h"
#include "support/refused_windows.h"
#include "support/test_board.h"
#include "support/test_editor.h"

namespace {

constexpr char kProbe[] = "probe.lbn";
// The slice refuses every so many places of memory and of the disk, and the places of the known faults.
constexpr int kSlice = 47;
constexpr int kDiskSlice = 7;
// Opening a design makes the board's windows in its first allocations, and the slice refuses each of them.
constexpr int kBoardPlaces = 30;
// A gesture meets few allocations, its undo record among them: the slice refuses every one of them.
constexpr int kGesturePlaces = 64;

// The kinds of object that the slice sweeps: what was found on one kind was mostly found on every kind.
constexpr std::string_view kSliceKinds[] = {"Text Effect", "Group"};

// What opens a window of the system's own, which no script plays, or leaves the board, or is swept on its own below.
constexpr int kLeftOut[] = {
    cmd::Exit,         cmd::Close,
    cmd::CloseAll,     cmd::Open,
    cmd::SaveAs,       cmd::SetMergeFile,
    cmd::Print,        cmd::ChoosePrinter,
    cmd::Send,         cmd::HelpContents,
    cmd::HelpCommands, cmd::HelpKeyboard,
    cmd::HelpOnHelp,   cmd::InsertPicture,
    cmd::PictureTool,  cmd::OleTool,
    cmd::ObjectLinks,  cmd::PasteSpecial,
    cmd::FirstVerb,    cmd::About,
    cmd::SpellCheck,   cmd::CustomiseSpeedTools,
    cmd::New,          cmd::Calibrate,
    cmd::Save,
};

std::string BytesOf(const char* path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

/// The design as a save would write it, without saving it.
std::string DesignBytes(Document& doc) {
    const bool compound = doc.container && CntHasObjects(*doc.container);
    doc.flags2.Set(DocFlag2::SavingCopy);
    const bool written = DsnWriteFile(doc, *doc.design, kProbe, ByteOrder::Little,
                                      compound ? DesignFileForm::Compound : DesignFileForm::Plain);
    doc.flags2.Clear(DocFlag2::SavingCopy);
    EXPECT_TRUE(written);
    return BytesOf(kProbe);
}

std::string DesignBytes(TestBoard& test) {
    return DesignBytes(test.doc);
}

void CollectCommands(HMENU menu, std::vector<int>& commands) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (HMENU popup = GetSubMenu(menu, position)) {
            CollectCommands(popup, commands);
            continue;
        }
        const auto id = static_cast<int>(GetMenuItemID(menu, position));
        if (id > 0 && id < cmd::FirstWindow && std::ranges::count(kLeftOut, id) == 0 &&
            std::ranges::count(commands, id) == 0)
            commands.push_back(id);
    }
}

bool IsGreyedNow(TestBoard& test, int command) {
    std::vector<int> unused;
    HMENU menu = test.doc.menu;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        HMENU popup = GetSubMenu(menu, position);
        test.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), position);
        const UINT state = GetMenuState(popup, command, MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1))
            return state & MF_GRAYED;
    }
    return true;
}

/// Gives the dialogs of the Design menu a change, and those of the format and property commands theirs; others are
/// cancelled. Whether it knew the dialog.
bool ChangeDesignIfKnown(const DialogUser& dialog) {
    const std::string title = dialog.Title();
    if (title == "Stocks") {
        const auto stocks = static_cast<int>(dialog.Entries(stocks_dialog::id::Stocks).size());
        dialog.Choose(stocks_dialog::id::Stocks, (dialog.Current(stocks_dialog::id::Stocks) + 1) % stocks);
    } else if (title == "Show Items") {
        dialog.Press(VK_SPACE);
    } else if (title != "Duplicate Design" && title != "Delete Design") {
        return ChangeSomethingIfKnown(dialog);
    }
    dialog.Ok();
    return true;
}

void ChangeDesign(const DialogUser& dialog) {
    const std::string title = dialog.Title();
    if (!ChangeDesignIfKnown(dialog))
        ADD_FAILURE() << "no change is known for the dialog " << title;
}

/// A saved design, and how a run selects what the commands work on.
struct Selection {
    std::string name;
    std::string file;
    std::function<void(TestBoard&)> select;
};

/// Selects the `count` objects in front of the first page, those made last.
std::function<void(TestBoard&)> SelectingFront(size_t count) {
    return [count](TestBoard& test) {
        test.Command(cmd::SelectTool);
        PageObject* object = test.doc.pages[0].first;
        for (size_t selected = 0; selected < count && object; ++selected, object = object->next)
            ObjSelect(test.view, object, selected == 0 ? Selecting::Alone : Selecting::Extend);
        test.Settle();
    };
}

std::vector<Selection> Selections() {
    std::vector<Selection> selections;
    {
        TestBoard test;
        EXPECT_TRUE(test.SaveAs("text.lbn"));
    }
    selections.push_back({"text", "text.lbn", [](TestBoard& test) {
                              test.Command(cmd::TextTool);
                              test.Command(cmd::SelectAll);
                              // What a paste brings, from another program, differs from what it replaces.
                              PutForeignText("Quinces");
                          }});
    std::vector<ObjectKind> kinds;
    {
        const TestBoard probe;
        kinds = ObjectKinds(probe.doc.menu);
    }
    for (const ObjectKind& kind : kinds) {
        const std::string file = "kind-" + std::to_string(selections.size()) + ".lbn";
        {
            TestBoard test;
            kind.Make(test);
            EXPECT_TRUE(test.SaveAs(file.c_str()));
        }
        // The one made last is in front.
        selections.push_back({kind.name, file, SelectingFront(1)});
    }
    // One of every kind that a tool makes, selected together.
    {
        TestBoard test;
        size_t made = 0;
        for (const ObjectKind& kind : kinds) {
            if (kind.tool != 0) {
                kind.Make(test);
                ++made;
            }
        }
        EXPECT_TRUE(test.SaveAs("mixed.lbn"));
        selections.push_back({"Mixed selection", "mixed.lbn", SelectingFront(made)});
    }
    return selections;
}

class Board {
public:
    explicit Board(const Selection& selection) : selection_(selection) {}

    TestBoard& operator*() const { return *test_; }

    /// What each start does after selecting, such as choosing a tool: it is not part of what the sweep refuses.
    void Prepare(std::function<void(TestBoard&)> prepare) { prepare_ = std::move(prepare); }

    void Restart() {
        test_.reset();
        test_ = std::make_unique<TestBoard>(selection_.file.c_str());
        selection_.select(*test_);
        if (prepare_)
            prepare_(*test_);
        UndoDiscard();
    }

    RefusalSubject Giving(std::function<void(TestBoard&)> action) {
        return {.restart = [this] { Restart(); },
                .act = [this, action] { action(*test_); },
                .bytes = [this] { return DesignBytes(*test_); },
                .modified = [this] { return test_->doc.modified; },
                .selection = [this] { return test_->Selection(); },
                .dialogs = ChangeDesign};
    }

private:
    const Selection& selection_;
    std::function<void(TestBoard&)> prepare_;
    std::unique_ptr<TestBoard> test_;
};

/// What the sweep gives: a command of the menu, or what a user does with the keys or the mouse.
struct Action {
    std::string name;
    int command = 0;  ///< 0 for a gesture.
    std::function<void(TestBoard&)> act;
    std::function<void(TestBoard&)> prepare;  ///< Before the action, unrefused.
};

std::vector<Action> MenuActions(const std::vector<int>& commands, HMENU menu) {
    std::vector<Action> actions;
    for (const int command : commands)
        actions.push_back(
            {PlainItemText(menu, command), command, [command](TestBoard& test) { test.Command(command); }});
    return actions;
}

/// Drags the current object's bottom right corner, where a size handle and a turning point lie.
void DragCorner(TestBoard& test, int by) {
    const RECT box = ObjGetRect(*test.view.currentObject, ObjectRect::BoxOnPage);
    test.Drag({box.right, box.bottom}, {box.right + by, box.bottom + by});
}

/// What works on selected objects without a command of the menu: the Delete key, and dragging them by the middle, by
/// a corner, and by a corner with the rotate tool.
std::vector<Action> ObjectGestures() {
    constexpr int kDragBy = 120;
    return {
        {"Delete key", 0, [](TestBoard& test) { test.Press(VK_DELETE); }},
        {"Move by dragging", 0,
         [](TestBoard& test) {
             const RECT bounds = ObjSelectionBounds(test.view);
             const POINT middle = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
             test.Drag(middle, {middle.x + kDragBy, middle.y + kDragBy});
         }},
        {"Resize by a corner", 0, [](TestBoard& test) { DragCorner(test, kDragBy); }},
        // On an object that the rotate tool cannot turn, or on more than one, its press selects what lies under the
        // point and the drag moves that. What the press selects is the user's choice, which a refused move does not
        // take back: a click there comes first, so that a refused run is judged against the selection it made.
        {"Turn by a corner", 0, [](TestBoard& test) { DragCorner(test, kDragBy); },
         [](TestBoard& test) {
             test.Command(cmd::RotateTool);
             DragCorner(test, 0);
         }},
    };
}

/// Whether an action, given once in the selection, records an undo.
bool RecordsUndo(Board& board, const Action& action) {
    board.Restart();
    TestBoard& test = *board;
    if (action.command != 0 && IsGreyedNow(test, action.command))
        return false;
    DialogScript script;
    script.ThenEvery([](const DialogUser& dialog) { ChangeDesignIfKnown(dialog); });
    action.act(test);
    test.Settle();
    return UndoGetSlot() != nullptr;
}

/// Sweeps those of the actions that record an undo, on those of the selections that `wanted` takes, and expects more
/// than `least` of them.
void SweepActions(const std::function<bool(size_t index, const Selection&)>& wanted, const std::vector<Action>& actions,
                  int least) {
    const int stride = RefusalStride(kSlice);
    const std::vector<Selection> selections = Selections();
    int swept = 0;
    for (size_t index = 0; index < selections.size(); ++index) {
        const Selection& selection = selections[index];
        if (!wanted(index, selection))
            continue;
        Board board(selection);
        std::string covered;
        for (const Action& action : actions) {
            board.Prepare(action.prepare);
            if (!RecordsUndo(board, action))
                continue;
            RefusalSubject subject = board.Giving([&action](TestBoard& test) {
                action.act(test);
                test.Settle();
            });
            if (action.command == 0)
                subject.firstPlaces = kGesturePlaces;
            SweepRefusals(selection.name + ", " + action.name, subject, Refuser::Memory, stride);
            covered += (covered.empty() ? "" : ", ") + action.name;
            ++swept;
        }
        std::printf("%s: %s\n", selection.name.c_str(), covered.c_str());
    }
    std::printf("%d commands swept, every %d-th allocation refused\n", swept, stride);
    EXPECT_GT(swept, least);
}

std::vector<Action> CommandsOfTheMenu() {
    const TestBoard probe;
    std::vector<int> commands;
    CollectCommands(probe.doc.menu, commands);
    return MenuActions(commands, probe.doc.menu);
}

/// The kinds of object of the slice, or those that PLUMTAG_REFUSAL_KINDS names when every place is refused.
bool IsObjectKindSwept(size_t index, const Selection& selection) {
    const bool all = RefusalStride(kSlice) == 1;
    return index > 0 && (all ? EnvironmentListHas("PLUMTAG_REFUSAL_KINDS", selection.name)
                             : std::ranges::count(kSliceKinds, selection.name) > 0);
}

/// Every other action, from the first (share 0) or from the second (share 1): the commands on text go in two tests, so
/// that each keeps well within the time that a test may take, also on a loaded machine.
std::vector<Action> ActionsOfShare(const std::vector<Action>& actions, size_t share) {
    constexpr size_t kShares = 2;
    std::vector<Action> taken;
    for (size_t index = share; index < actions.size(); index += kShares)
        taken.push_back(actions[index]);
    return taken;
}

/// Of the kinds of object that are swept, every other one, from the first (share 0) or from the second (share 1): the
/// commands on objects go in two tests, so that each keeps well within the time that a test may take, also on a loaded
/// machine.
std::function<bool(size_t, const Selection&)> ObjectKindsOfShare(int share) {
    constexpr int kShares = 2;
    return [share, swept = 0](size_t index, const Selection& selection) mutable {
        return IsObjectKindSwept(index, selection) && swept++ % kShares == share;
    };
}

/// The gestures on objects from `first` up to `last`, or to the end. They go in two tests, so that each keeps well
/// within the time that a test may take, also on a loaded machine.
std::vector<Action> Gestures(size_t first, size_t last = std::numeric_limits<size_t>::max()) {
    std::vector<Action> gestures = ObjectGestures();
    gestures.erase(gestures.begin() + static_cast<std::ptrdiff_t>(std::min(last, gestures.size())), gestures.end());
    gestures.erase(gestures.begin(), gestures.begin() + static_cast<std::ptrdiff_t>(std::min(first, gestures.size())));
    return gestures;
}

/// Deleting and moving go first, then resizing and turning.
constexpr size_t kSecondGestureTest = 2;

// Enough to show that the sweep has not passed everything over.
constexpr int kLeastCommands = 5;
constexpr int kLeastGestures = 2;

bool IsText(size_t index, const Selection&) {
    return index == 0;
}

}  // namespace

TEST(RefusalSweep, EveryCommandThatRecordsAnUndoOnTextIsRefusedCleanlyShare1) {
    SweepActions(IsText, ActionsOfShare(CommandsOfTheMenu(), 0), kLeastCommands);
}

TEST(RefusalSweep, EveryCommandThatRecordsAnUndoOnTextIsRefusedCleanlyShare2) {
    SweepActions(IsText, ActionsOfShare(CommandsOfTheMenu(), 1), kLeastCommands);
}

TEST(RefusalSweep, EveryCommandThatRecordsAnUndoOnAnObjectIsRefusedCleanlyShare1) {
    SweepActions(ObjectKindsOfShare(0), CommandsOfTheMenu(), kLeastCommands);
}

TEST(RefusalSweep, EveryCommandThatRecordsAnUndoOnAnObjectIsRefusedCleanlyShare2) {
    SweepActions(ObjectKindsOfShare(1), CommandsOfTheMenu(), kLeastCommands);
}

// The last of these takes the gestures that follow, too.
TEST(RefusalSweep, DeletingAndMovingObjectsAreRefusedCleanly) {
    SweepActions(IsObjectKindSwept, Gestures(0, kSecondGestureTest), kLeastGestures);
}

TEST(RefusalSweep, ResizingAndTurningObjectsAreRefusedCleanly) {
    SweepActions(IsObjectKindSwept, Gestures(kSecondGestureTest), kLeastGestures);
}

// Every list of the variation bar, on a design of its own and on two designs that vary alike, each with text or
// objects selected, with the memory layer refusing: a choice that fails part of the way is taken back whole, and gives
// the user back what they had selected.
namespace {

/// On the boards from `first` up to `last`, or up to the end: the boards go in two tests, so that each keeps well
/// within the time that a test may take, also on a loaded machine.
void SweepChoices(size_t first, size_t last = std::numeric_limits<size_t>::max()) {
    const int stride = RefusalStride(kSlice);
    // The undo is recorded and the first design is built.
    constexpr int kFirstBuild = 6;
    const auto one = [](TestBoard& test) { test.Type("Ada"); };
    const auto twoAlike = [](TestBoard& test) {
        test.Type("Ada");
        test.Command(cmd::NewDesign);
        test.Type("Bob");
        test.Command(cmd::VaryAll);
    };
    // A design opens with the whole text of its first frame selected.
    const auto asOpened = [](TestBoard&) {};
    const struct {
        const char* name;
        std::function<void(TestBoard&)> make;
        std::function<void(TestBoard&)> select;
    } boards[] = {
        {"one design", one, asOpened},
        {"one design, caret in the text", one,
         [](TestBoard& test) {
             test.Press(VK_LEFT);
             test.Press(VK_RIGHT);
         }},
        {"two designs alike", twoAlike, asOpened},
        {"two designs alike, objects selected", twoAlike,
         [](TestBoard& test) {
             test.Command(cmd::SelectTool);
             test.Command(cmd::SelectAll);
         }},
    };
    const struct {
        const char* name;
        int id;
    } lists[] = {{"Stock", cmd::StockList},     {"Layout", cmd::LayoutList},   {"Accent", cmd::AccentList},
                 {"Font", cmd::FontChoiceList}, {"Size", cmd::SizeChoiceList}, {"Colour", cmd::ColourChoiceList}};
    int swept = 0;
    for (size_t index = first; index < std::min(last, std::size(boards)); ++index) {
        const auto& kind = boards[index];
        {
            TestBoard test;
            kind.make(test);
            ASSERT_TRUE(test.SaveAs("varied.lbn"));
        }
        std::unique_ptr<TestBoard> board;
        {
            TestBoard test("varied.lbn");
            kind.select(test);
            test.Settle();
            std::printf("%s: %s\n", kind.name, test.Selection().c_str());
        }
        for (const auto& list : lists) {
            const RefusalSubject subject{.restart =
                                             [&] {
                                                 board.reset();
                                                 board = std::make_unique<TestBoard>("varied.lbn");
                                                 kind.select(*board);
                                                 board->Settle();
                                                 UndoDiscard();
                                             },
                                         .act = [&] { board->Choose(list.id, 1); },
                                         .bytes = [&] { return DesignBytes(*board); },
                                         .modified = [&] { return board->doc.modified; },
                                         .selection = [&] { return board->Selection(); },
                                         .dialogs = ChangeSomething,
                                         .firstPlaces = kFirstBuild};
            const RefusalTally tally =
                SweepRefusals(std::string(kind.name) + ", " + list.name, subject, Refuser::Memory, stride);
            swept += tally.runs > 0 ? 1 : 0;
        }
        board.reset();
    }
    std::printf("%d choices swept, every %d-th allocation refused\n", swept, stride);
    EXPECT_GT(swept, 4);
}

/// One design first, then two that vary alike.
constexpr size_t kSecondBoards = 2;

}  // namespace

// The last of these takes the boards that follow, too.
TEST(RefusalSweep, EveryChoiceOfTheVariationBarIsRefusedCleanlyOnOneDesign) {
    SweepChoices(0, kSecondBoards);
}

TEST(RefusalSweep, EveryChoiceOfTheVariationBarIsRefusedCleanlyOnDesignsThatVaryAlike) {
    SweepChoices(kSecondBoards);
}

// The system may refuse a dialog's window for want of memory of its own. A command whose dialog cannot be made says so
// once, and leaves the design as it was; on text, and with every place refused on the last kind of object too.
TEST(RefusalSweep, CommandsWhoseDialogWindowIsRefusedSaySoOnce) {
    std::vector<int> commands;
    {
        const TestBoard probe;
        CollectCommands(probe.doc.menu, commands);
    }
    std::vector<Selection> selections = Selections();
    if (RefusalStride(kSlice) == 1)
        selections = {selections.front(), selections.back()};
    else
        selections.resize(1);
    for (const Selection& selection : selections) {
        Board board(selection);
        std::string covered;
        for (const int command : commands) {
            board.Restart();
            TestBoard& test = *board;
            if (IsGreyedNow(test, command))
                continue;
            const std::string before = DesignBytes(test);
            const RefusedDialog outcome = WithDialogWindowRefused([&] {
                test.Command(command);
                test.Settle();
            });
            if (!outcome.asked)
                continue;
            const std::string name = PlainItemText(test.doc.menu, command);
            SCOPED_TRACE(selection.name + ", " + name);
            EXPECT_EQ(outcome.said, std::vector<std::string>{"Out of memory"});
            EXPECT_EQ(DesignBytes(test), before);
            EXPECT_FALSE(test.doc.modified);
            EXPECT_FALSE(UndoGetSlot()) << "an undo for what was not done";
            covered += (covered.empty() ? "" : ", ") + name;
        }
        std::printf("%s, commands whose dialog was refused: %s\n", selection.name.c_str(), covered.c_str());
        EXPECT_FALSE(covered.empty());
    }
}

// Saving under the design's own name and under another, and printing, with the memory layer and the disk refusing.
TEST(RefusalSweep, SavingAndPrintingAreRefusedCleanly) {
    const int stride = RefusalStride(kSlice);
    {
        TestBoard test;
        ASSERT_TRUE(test.SaveAs("saved.lbn"));
    }
    const std::string saved = BytesOf("saved.lbn");
    std::unique_ptr<TestBoard> board;
    const auto restart = [&] {
        board.reset();
        std::ofstream("saved.lbn", std::ios::binary) << saved;
        std::remove("other.lbn");
        board = std::make_unique<TestBoard>("saved.lbn");
        board->Command(cmd::TextTool);
        board->Type("new ");
        UndoDiscard();
    };
    // What a save changes: the files, the name of the document and its modified flag.
    const auto outcome = [&] {
        return BytesOf("saved.lbn") + "|" + BytesOf("other.lbn") + "|" + board->doc.path + "|" +
               (board->doc.modified ? "modified" : "saved");
    };
    const auto modified = [&] { return board->doc.modified; };
    const auto confirm = [](const DialogUser& dialog) { dialog.Ok(); };
    const struct {
        const char* what;
        std::function<void()> act;
        bool printing;
    } actions[] = {
        {"Save", [&] { board->Command(cmd::Save); }, false},
        // The name dialog gives the name; a save that fails gives the document its own back, as after that dialog.
        {"Save As",
         [&] {
             const std::string own = board->doc.path;
             if (!board->SaveAs("other.lbn"))
                 CopyText(board->doc.path, own.c_str());
         },
         false},
        // Printing keeps its settings with the design.
        {"Print", [&] { board->Command(cmd::Print); }, true},
    };
    for (const auto& action : actions) {
        const RefusalSubject subject{
            .restart = restart,
            .act = action.act,
            .bytes = action.printing ? std::function<std::string()>([&] { return DesignBytes(*board); }) : outcome,
            .modified = modified,
            .selection = [&] { return board->Selection(); },
            .dialogs = confirm};
        SweepRefusals(action.what, subject, Refuser::Memory, stride);
        SweepRefusals(action.what, subject, Refuser::Disk, RefusalStride(kDiskSlice));
    }
}

// Opening a design, linking a merge file and pasting what another program put on the clipboard, with the memory layer
// and the disk refusing. The file commands are given through what they call once their dialogs have given a name.
TEST(RefusalSweep, OpeningLinkingAMergeFileAndPastingAreRefusedCleanly) {
    const int stride = RefusalStride(kSlice);
    {
        TestBoard test;
        test.Command(cmd::TextTool);
        test.Type("Plums");
        ASSERT_TRUE(test.SaveAs("opened.lbn"));
    }
    std::ofstream("list.txt") << "Name\tTown\nAda\tLondon\nBob\tParis\n";
    char list[kPathSize];
    PathFull(list, "list.txt");
    std::unique_ptr<TestBoard> board;
    // The design that the run has opened, besides the board.
    const auto opened = [&]() -> Document* {
        for (DocView* view = WpvFirstView(); view; view = view->nextView) {
            if (view->document && view->document != &board->doc && view->document->design)
                return view->document;
        }
        return nullptr;
    };
    std::function<void()> prepare;
    const auto restart = [&] {
        while (Document* other = opened()) {
            other->modified = false;
            SendMessageA(other->design->board->board, WM_CLOSE, 0, 0);
        }
        board.reset();
        board = std::make_unique<TestBoard>();
        prepare();
        board->Settle();
        UndoDiscard();
        board->doc.modified = false;
    };
    const auto withText = [&] {
        board->Command(cmd::TextTool);
        PutForeignText("Quinces");
    };
    // A picture pasted is painted at once, and the painting meets the places that follow the paste's own.
    constexpr int kPastedAndPainted = 22;
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> act;
        int firstPlaces = 0;
    } actions[] = {
        {"Open", withText, [&] { AppOpenDocument("opened.lbn", true, false); }, kBoardPlaces},
        {"Set Merge File", withText, [&] { MrgSetFile(board->doc, board->view, list, MergeKind::TabText, true); }},
        {"Paste text", withText, [&] { board->Command(cmd::Paste); }},
        {"Paste picture",
         [&] {
             board->Command(cmd::SelectTool);
             PutForeignPicture();
         },
         [&] { board->Command(cmd::Paste); }, kPastedAndPainted},
    };
    for (const auto& action : actions) {
        prepare = action.prepare;
        const RefusalSubject subject{.restart = restart,
                                     .act =
                                         [&] {
                                             action.act();
                                             board->Settle();
                                         },
                                     .bytes =
                                         [&] {
                                             Document* other = opened();
                                             // The board in front gives way to one that opens, and only then.
                                             return DesignBytes(*board) + "|" +
                                                    (other ? DesignBytes(*other) : std::string("none")) + "|" +
                                                    (IsZoomed(board->window) ? "maximised" : "normal");
                                         },
                                     .modified = [&] { return board->doc.modified; },
                                     .selection = [&] { return board->Selection(); },
                                     .dialogs = ChangeSomething,
                                     .firstPlaces = action.firstPlaces,
                                     .paintPlaceholders = [&] { return PaintPlaceholders(board->view, *board); }};
        SweepRefusals(action.what, subject, Refuser::Memory, stride);
        SweepRefusals(action.what, subject, Refuser::Disk, RefusalStride(kDiskSlice));
    }
    restart();
    board.reset();
}
