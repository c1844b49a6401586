/*
 * Drives a whole board as a user would, by commands, keys, mouse messages and dialogs, and
 * compares the designs, the texts of menus and bars and the pending undo with what is expected.
 * There is a single undo: performing it turns it into its redo, so a second Undo does the change
 * again. Answers to a dialog are queued in a DialogScript before the command that opens it. Tests
 * of memory shortage make requests fail for a stretch, then switch that off and set the reserve
 * aside again before the board is used normally.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "designer/sheet_painting.h"
#include "designer/variation_bar.h"
#include "designer/windows/board_windows.h"
#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/record.h"
#include "document/document.h"
#include "docwin/scrolling.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/object_kinds.h"
#include "support/refusal_sweep.h"
#include "support/screenshot.h"
#include "support/test_board.h"

namespace {

// Enough refusals to reach setting the reserve aside, after what a choice asks for before it.
constexpr int kMaxRefusedForReserve = 20;

// The names of all designs of the first block.
std::string Names(const TestBoard& test) {
    // The names are joined without a separator, so designs named by one letter each read as a word
    // that shows their order, such as "abcd".
    std::string names;
    for (int index = 0; index < test.Design().blocks[0].designCount; ++index)
        names += test.designs.Text(0, index, "Name");
    return names;
}

// Leaves the last design current.
void MakeDesigns(TestBoard& test, std::string_view names) {
    for (const char& name : names) {
        // The board begins with one design, which takes the first letter. Each later design starts
        // as a repeat of the one before, and the typed letter replaces the name it brought along.
        if (&name != names.data())
            test.Command(cmd::NewDesign);
        test.Type({&name, 1});
    }
    test.Settle();
}

// Through the Delete Design dialog, `count` designs from the `first`, counted from 1.
void DeleteDesigns(TestBoard& test, int first, int count) {
    // The answers are queued first, because the dialog opens and closes while the command runs.
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        dialog.Type(delete_design_dialog::id::First, std::to_string(first));
        dialog.Type(delete_design_dialog::id::Count, std::to_string(count));
        dialog.Ok();
    });
    test.Command(cmd::DeleteDesign);
}

// Counts on the list opening at its first entry, which it does while the first frame is being
// edited; a caller in another frame has to go back first. Comparing with a std::string compares
// the text, not the pointer.
void ToggleItem(TestBoard& test, const char* name) {
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        const std::vector<std::string> entries = dialog.Entries(show_items_dialog::id::Items);
        EXPECT_EQ(entries, (std::vector<std::string>{"Name", "Street"}));
        if (name == entries[1])
            dialog.Press(VK_DOWN);
        dialog.Press(VK_SPACE);
        dialog.Ok();
    });
    test.Command(cmd::ShowItem);
}

}  // namespace

TEST(Board, VariesWhatWasTypedAndUndoesTheLastChoice) {
    TestBoard test;
    test.Type("Ada");
    test.Choose(cmd::LayoutList, 1);
    test.Choose(cmd::FontChoiceList, 1);
    test.Choose(cmd::StockList, 1);
    EXPECT_EQ(test.Chosen(cmd::LayoutList), "Layout 2 of 3");
    EXPECT_EQ(test.Chosen(cmd::FontChoiceList), "Font 2 of 2");
    EXPECT_EQ(test.Chosen(cmd::StockList), "Yellow of 2");
    EXPECT_EQ(Names(test), "Ada");
    EXPECT_NE(test.doc.screenWhite, kWhitePaper);
    EXPECT_EQ(test.StripText(cmd::TemplateField), "Plum 102");
    EXPECT_EQ(test.StripText(cmd::ObjectField), "Name");
    EXPECT_EQ(test.MenuItem(cmd::Undo), "&Undo Variation\tCtrl+Z");

    // Takes back the stock alone: the choices of layout and font before it gave up their undo to
    // it. The menu then offers the redo.
    test.Undo();
    EXPECT_EQ(test.doc.screenWhite, kWhitePaper);
    EXPECT_EQ(test.Chosen(cmd::StockList), "White of 2");
    EXPECT_EQ(test.StripText(cmd::TemplateField), "Plum 101");
    EXPECT_EQ(test.MenuItem(cmd::Undo), "&Redo Variation\tCtrl+Z");

    // Entries count from 0, so 2 is the third layout. The first undo returns to the second layout,
    // and the next one redoes the choice.
    test.Choose(cmd::LayoutList, 2);
    test.Undo();
    EXPECT_EQ(test.Chosen(cmd::LayoutList), "Layout 2 of 3");
    test.Undo();
    EXPECT_EQ(test.Chosen(cmd::LayoutList), "Layout 3 of 3");
    test.Type("!");
    EXPECT_NE(Names(test).find('!'), std::string::npos) << "the caret is back in the design";
}

// Undo gives back what was selected before the choice, and redo what the choice left selected, though the objects
// that come back are copies.
TEST(Board, UndoingAChoiceGivesTheSelectionBack) {
    const struct {
        const char* name;
        std::function<void(TestBoard&)> select;
    } selections[] = {
        {"text of the second frame, backwards",
         [](TestBoard& test) {
             test.Press(VK_TAB);
             test.Type("Elm");
             test.Press(key::Shift | VK_LEFT, 2);
         }},
        {"a caret", [](TestBoard& test) { test.Press(VK_LEFT, 2); }},
        {"the objects",
         [](TestBoard& test) {
             test.Command(cmd::SelectTool);
             test.Command(cmd::SelectAll);
         }},
    };
    for (const auto& selection : selections) {
        TestBoard test;
        test.Type("Ada");
        selection.select(test);
        test.Settle();
        const std::string before = test.Selection();
        test.Choose(cmd::LayoutList, 1);
        const std::string after = test.Selection();
        // Were the selection the same before and after the choice, the comparisons below would
        // hold without anything having been given back.
        EXPECT_NE(after, before) << selection.name;
        test.Undo();
        EXPECT_EQ(test.Selection(), before) << selection.name;
        test.Undo();
        EXPECT_EQ(test.Selection(), after) << selection.name;
    }
}

TEST(Board, UndoesAndRedoesChangesToTheListOfDesigns) {
    TestBoard test;
    MakeDesigns(test, "abcd");
    const auto expectReversible = [&](const std::string& before, const std::string& after) {
        // Each round looks and then undoes, which gives an undo, a redo and another undo. The
        // designs thus end as they were before the change, ready for the next one.
        for (const std::string& names : {after, before, after}) {
            EXPECT_EQ(Names(test), names);
            test.Undo();
        }
        EXPECT_EQ(Names(test), before);
    };

    test.Command(cmd::PreviousDesign);
    test.Command(cmd::InsertDesign);
    expectReversible("abcd", "abccd");
    // The current design is the third again, as PreviousDesign had gone from d to c before the
    // insertion.
    EXPECT_EQ(test.BarText(cmd::DesignCounter), "3 of 4");
    // The copies are made of c, the current design, and go to the end of the block, not behind the
    // design they repeat.
    test.Duplicate(30);
    expectReversible("abcd", "abcd" + std::string(30, 'c'));
    EXPECT_EQ(test.doc.pageCount, 1);

    DialogScript script;
    // The first OK asks for all four designs to go, which is refused, since a block keeps at least
    // one. The dialog stays open, so the same step corrects the numbers to two designs from the
    // second, and "ad" remains.
    script.Then([](const DialogUser& dialog) {
        dialog.Type(delete_design_dialog::id::First, "1");
        dialog.Type(delete_design_dialog::id::Count, "4");
        dialog.Ok();
        dialog.Type(delete_design_dialog::id::Count, "2");
        dialog.Type(delete_design_dialog::id::First, "2");
        dialog.Ok();
    });
    script.ThenMessage("");
    test.Command(cmd::DeleteDesign);
    expectReversible("abcd", "ad");

    test.Command(cmd::FirstDesign);
    // A move to another design gives up the pending redo.
    EXPECT_EQ(UndoGetSlot(), nullptr);
    EXPECT_EQ(test.MenuItem(cmd::PreviousDesign), "(Item)");
}

// An undo of a change to the list of designs that memory stops is told once, whichever request is refused, and can
// still be done once there is memory again: a new design, and two designs deleted, which are not lost.
TEST(Board, AnUndoOfTheListOfDesignsThatMemoryStopsIsTold) {
    const struct {
        const char* change;
        std::function<void(TestBoard&)> make;
        std::string after;
        const char* undoItem;
    } changes[] = {
        {"new", [](TestBoard& test) { test.Command(cmd::NewDesign); }, "abcdd", "&Undo New Design\tCtrl+Z"},
        {"delete", [](TestBoard& test) { DeleteDesigns(test, 2, 2); }, "ad", "&Undo Delete Design\tCtrl+Z"},
    };
    for (const auto& change : changes) {
        int stopped = 0;
        // Each round starts afresh and grants one request more before the refusal. The loop ends
        // when the undo finishes without meeting it, so every request that the undo makes has been
        // refused once.
        for (int granted = 0;; ++granted) {
            TestBoard test;
            MakeDesigns(test, "abcd");
            change.make(test);
            test.Settle();
            ASSERT_EQ(Names(test), change.after) << change.change;
            const RefusedRun run = RunWithMemoryRefused(granted, [] { UndoPerform(); });
            if (!run.met)
                break;
            test.Settle();
            // The undo got through in spite of the refusal, so there is nothing more to look at in
            // this round.
            if (Names(test) == "abcd")
                continue;
            ++stopped;
            EXPECT_EQ(Names(test), change.after) << change.change << ", request " << granted;
            EXPECT_EQ(run.told, std::vector<std::string>{"Out of memory"}) << change.change << ", request " << granted;
            EXPECT_EQ(test.MenuItem(cmd::Undo), change.undoItem) << change.change << ", request " << granted;
            // With memory back, the same undo has to succeed, which shows that its record outlived
            // the failed attempt.
            test.Undo();
            EXPECT_EQ(Names(test), "abcd") << change.change << ", request " << granted;
        }
        // Without a single stopped undo the checks above would not have run at all.
        EXPECT_GT(stopped, 0) << change.change;
    }
}

// A block that holds all the designs it can takes no more, and says so rather than that memory ran out.
TEST(Board, AFullBlockTakesNoMoreDesignsAndSaysWhy) {
    TestBoard test;
    // Fills the block by a direct call instead of commands. The board already holds one design,
    // hence one fewer than the limit.
    ASSERT_TRUE(DsnInsertDesigns(test.Design(), 0, 1, kMaxDesignsPerBlock - 1, 0));
    for (const int command : {cmd::NewDesign, cmd::InsertDesign, cmd::DuplicateDesign}) {
        DialogScript script;
        // This command asks for the number of copies before it can find the block full, so its
        // dialog comes ahead of the message.
        if (command == cmd::DuplicateDesign) {
            script.Then([](const DialogUser& dialog) {
                dialog.Type(duplicate_design_dialog::id::Copies, "1");
                dialog.Ok();
            });
        }
        script.ThenMessage("This block holds no more designs.");
        test.Command(command);
        EXPECT_EQ(test.Design().blocks[0].designCount, kMaxDesignsPerBlock) << command;
        EXPECT_EQ(UndoGetSlot(), nullptr) << command;
    }
}

// The counter names the current design and the total; the total moves on its own when later designs go or come back.
TEST(Board, TheDesignCounterFollowsTheTotalWhileTheCurrentDesignStays) {
    TestBoard test;
    MakeDesigns(test, "abcd");
    test.Command(cmd::FirstDesign);
    EXPECT_EQ(test.BarText(cmd::DesignCounter), "1 of 4");
    // The designs deleted lie behind the current one, so just the total may change, from 4 to 1.
    DeleteDesigns(test, 2, 3);
    EXPECT_EQ(Names(test), "a");
    EXPECT_EQ(test.BarText(cmd::DesignCounter), "1 of 1");
    test.Undo();
    EXPECT_EQ(test.BarText(cmd::DesignCounter), "1 of 4");
    test.Undo();
    EXPECT_EQ(test.BarText(cmd::DesignCounter), "1 of 1");
}

// A design is inserted and deleted at the first, a middle and the last place, and undone back to where it was.
TEST(Board, DesignsAreInsertedAndDeletedAtEveryPlace) {
    const struct {
        int place;  ///< Counted from 1.
        const char* inserted;
        const char* deleted;
    } cases[] = {{1, "aabc", "bc"}, {2, "abbc", "ac"}, {3, "abcc", "ab"}};
    for (const auto& c : cases) {
        TestBoard test;
        MakeDesigns(test, "abc");
        // Starts from the first design each time, so that it does not matter where the insertion
        // and its undo left the user.
        const auto goTo = [&] {
            test.Command(cmd::FirstDesign);
            for (int step = 1; step < c.place; ++step)
                test.Command(cmd::NextDesign);
        };
        goTo();
        test.Command(cmd::InsertDesign);
        EXPECT_EQ(Names(test), c.inserted) << "inserted at " << c.place;
        test.Undo();
        EXPECT_EQ(Names(test), "abc");
        goTo();
        DeleteDesigns(test, c.place, 1);
        EXPECT_EQ(Names(test), c.deleted) << "deleted at " << c.place;
        // The design that moves up becomes current: the first after deleting at 1, the second
        // after deleting at 2. After deleting at 3 none follows, so the last one left is current,
        // again the second.
        EXPECT_EQ(test.BarText(cmd::DesignCounter), std::to_string(std::min(c.place, 2)) + " of 2");
        test.Undo();
        EXPECT_EQ(Names(test), "abc");
    }
}

TEST(Board, VaryAllAndTheStockDialogReachEveryDesign) {
    TestBoard test;
    MakeDesigns(test, "ab");
    // The second design is current, so this leaves the first with its own layout. That difference
    // is what VaryAll removes and its undo has to restore.
    test.Choose(cmd::LayoutList, 2);
    const int ownLayout = test.designs.Cell(0, 0).choices.layout;
    test.Command(cmd::VaryAll);
    EXPECT_EQ(test.designs.Cell(0, 0).choices, test.designs.Cell(0, 1).choices);
    test.Undo();
    EXPECT_EQ(test.designs.Cell(0, 0).choices.layout, ownLayout);
    EXPECT_FALSE(test.Design().blocks[0].allAlike);

    // What a stock does to the first design has to be taken back as well.
    test.doc.modified = false;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        // Apply has nothing to do until another stock than the present one is chosen.
        EXPECT_FALSE(dialog.IsEnabled(stocks_dialog::id::Apply));
        dialog.Choose(stocks_dialog::id::Stocks, "Yellow");
        dialog.Click(stocks_dialog::id::Apply);
        EXPECT_EQ(test.Design().stock, 1);
        // Stands for a change that applying the stock makes to the first design. Cancel has to
        // restore the name as well as the stock number.
        test.designs.Type(0, 0, "Name", "rebuilt");
        dialog.Cancel();
    });
    test.Command(cmd::Stocks);
    EXPECT_EQ(test.Design().stock, 0);
    EXPECT_EQ(Names(test), "ab");
    EXPECT_FALSE(test.doc.modified);
    EXPECT_EQ(UndoGetSlot(), nullptr);
}

// The first refusal costs the emergency reserve, and whatever copies much gives up while it is gone.
TEST(Board, VariationsFindingTheEmergencyReserveGoneSetItAsideAgainAndGoThrough) {
    TestBoard test;
    MakeDesigns(test, "ab");
    test.Choose(cmd::LayoutList, 2);
    const auto loseReserve = [] {
        // One request is enough to use up both refusals: the memory layer gives the reserve back
        // after the first and asks again. No refusal is then left over for the command under test.
        MemSimulateFailures(2);
        MemFree(MemAlloc(1));
        EXPECT_TRUE(MemReserveGone());
    };
    const DialogScript nothingSaid;

    loseReserve();
    test.Command(cmd::VaryAll);
    EXPECT_TRUE(test.Design().blocks[0].allAlike);
    EXPECT_EQ(test.designs.Cell(0, 0).choices, test.designs.Cell(0, 1).choices);
    EXPECT_NE(UndoGetSlot(), nullptr);

    // Once the undo has been recorded, showing that the designs are being built may cost it.
    const int layout = test.designs.Cell(0, 0).choices.layout;
    loseReserve();
    EXPECT_TRUE(VarApplyChoice(test.Design(), test.doc, test.view, VariationCommand::Layout, 0));
    EXPECT_NE(test.designs.Cell(0, 0).choices.layout, layout);
    // VaryAll made the block alike, so a choice for the current design must reach the other one
    // too.
    EXPECT_EQ(test.designs.Cell(0, 0).choices, test.designs.Cell(0, 1).choices);
    EXPECT_FALSE(MemReserveGone());
}

// A choice that cannot have the reserve back gives up before it has built anything, and what it noted for the builds
// goes with it: the next build of the block would otherwise make the design afresh, throwing the user's changes away.
TEST(Board, AVariationThatCannotHaveTheReserveBackLeavesNothingForTheNextBuild) {
    bool gaveUp = false;
    // How many requests come before the reserve is not known here, so each round refuses one more
    // until the choice gives up. The limit keeps the loop from running on if it never does.
    for (int refused = 1; !gaveUp && refused < kMaxRefusedForReserve; ++refused) {
        TestBoard test;
        MakeDesigns(test, "a");
        const DesignChoices before = test.designs.Cell(0, 0).choices;
        DialogScript answered;
        answered.ThenEvery([](const DialogUser& dialog) { dialog.Answer(IDOK); });
        // Two refusals lose the reserve beforehand; the count set after them is what the choice
        // itself meets.
        MemSimulateFailures(2);
        MemFree(MemAlloc(1));
        MemSimulateFailures(refused);
        gaveUp = !VarApplyChoice(test.Design(), test.doc, test.view, VariationCommand::Layout, 1);
        // Refusals end and the reserve returns before anything is checked, so that neither the
        // checks nor closing the board runs short.
        MemSimulateFailures(0);
        MemSetReserve();
        if (gaveUp) {
            EXPECT_EQ(test.designs.Cell(0, 0).choices, before);
            EXPECT_TRUE(test.Design().blocks[0].pending.Empty()) << refused << " requests refused";
        }
    }
    EXPECT_TRUE(gaveUp);
}

TEST(Board, AHiddenItemKeepsItsTextInTheFile) {
    {
        // The inner block closes this board before the design is opened again, so the text found
        // later can have come only from the saved file.
        TestBoard test;
        test.Duplicate(31);
        test.Command(cmd::LastDesign);
        EXPECT_EQ(test.BarText(cmd::DesignCounter), "32 of 32");
        test.Press(VK_TAB);
        test.Type("Elm");
        // Back to the first frame, because ToggleItem expects the list to open at the first item.
        test.Press(key::Shift | VK_TAB);
        ToggleItem(test, "Street");
        EXPECT_EQ(test.designs.Item(0, 31, "Street"), nullptr);
        ASSERT_TRUE(test.SaveAs("hidden.lbn"));
    }
    TestBoard test("hidden.lbn");
    test.Command(cmd::LastDesign);
    ToggleItem(test, "Street");
    // Showing the item again finds the text it had when it was hidden, on the last of 32 designs.
    EXPECT_EQ(test.designs.Text(0, 31, "Street"), "Elm");
    EXPECT_TRUE(test.doc.modified);
    test.Undo();
    EXPECT_EQ(test.designs.Item(0, 31, "Street"), nullptr);
}

// The list begins at the item whose frame is being edited, and may leave every item out.
TEST(Board, ShowItemsBeginsAtTheItemBeingEditedAndCanHideThemAll) {
    TestBoard test;
    test.Type("Ada");
    test.Press(VK_TAB);
    test.Type("Elm");
    std::string current;
    DialogScript script;
    // Street is current, so the first Space hides it; Up and another Space hide Name. The entry is
    // noted before the keys move it.
    script.Then([&](const DialogUser& dialog) {
        current = dialog.Entries(show_items_dialog::id::Items).at(dialog.Current(show_items_dialog::id::Items));
        dialog.Press(VK_SPACE);
        dialog.Press(VK_UP);
        dialog.Press(VK_SPACE);
        dialog.Ok();
    });
    test.Command(cmd::ShowItem);
    EXPECT_EQ(current, "Street");
    EXPECT_EQ(test.designs.Item(0, 0, "Name"), nullptr);
    EXPECT_EQ(test.designs.Item(0, 0, "Street"), nullptr);
    // With both items hidden there is no frame to type in. The letter must leave the pending undo
    // alone, which then brings both items back with their texts.
    test.Type("x");
    test.Undo();
    EXPECT_EQ(test.designs.Text(0, 0, "Name") + test.designs.Text(0, 0, "Street"), "AdaElm");
}

TEST(Board, TabGoesRoundTheFramesOfTheCurrentDesign) {
    TestBoard test;
    MakeDesigns(test, "ab");
    test.Press(VK_TAB);
    EXPECT_EQ(test.view.activeFlow->owner, test.designs.Item(0, 1, "Street"));
    test.Type("one\ntwo");
    // With Ctrl the key types a tab into the text, while Tab and Shift+Tab alone go from frame to
    // frame.
    test.Press(key::Ctrl | VK_TAB);
    test.Press(key::Shift | VK_TAB);
    // Entering a frame selects its whole text, so the letter replaces the name b instead of adding
    // to it.
    test.Type("c");
    test.Press(VK_TAB);
    EXPECT_EQ(test.Text(), "one\ntwo\t");
    EXPECT_TRUE(test.view.HasRange());
    // Street is the last frame, so Tab goes round to the first one of the same design, not on to
    // another design.
    test.Press(VK_TAB);
    EXPECT_EQ(test.Text(), "c");
    EXPECT_EQ(Names(test), "ac");
}

TEST(Board, ADesignOpensWithTheWholeTextOfItsFirstFrameSelected) {
    // Typing straight away replaces all that the first frame says, in a new design and in one opened again.
    {
        TestBoard test;
        EXPECT_EQ(test.view.activeFlow->owner, test.designs.Item(0, 0, "Name"));
        test.Type("Ada\nLovelace");
        EXPECT_EQ(test.Text(), "Ada\nLovelace");
        ASSERT_TRUE(test.SaveAs("two.lbn"));
    }
    TestBoard test("two.lbn");
    EXPECT_EQ(test.view.activeFlow->owner, test.designs.Item(0, 0, "Name"));
    test.Type("Z");
    EXPECT_EQ(test.Text(), "Z");
}

TEST(Board, ObjectsAreDrawnMovedAndKeptWithinTheLabel) {
    TestBoard test;
    // Positions are counted from the corner of the first label, so the numbers below do not depend
    // on the margins of the sheet.
    const POINT corner = test.doc.gridOrigin;
    const auto at = [&](int x, int y) { return POINT{corner.x + x, corner.y + y}; };
    test.Command(cmd::RectangleTool);
    test.Drag(at(400, 400), at(1000, 800));
    PageObject* shape = test.view.currentObject;
    ASSERT_TRUE(shape && shape->type == ObjectType::Rectangle);
    EXPECT_EQ(test.StripText(cmd::ObjectField), "User Object");
    const auto statusOver = [&](POINT point) {
        test.Send(WM_MOUSEMOVE, 0, PackPoint(test.InWindow(point)));
        return test.StripText(cmd::StatusText);
    };
    EXPECT_EQ(statusOver(at(700, 600)), "Click and drag to move object(s), Double click to edit object");
    EXPECT_EQ(statusOver(at(1000, 800)), "Click and drag to size object");

    const RECT before = shape->Box();
    // Two pixels, converted to units at the present zoom, stay below the distance at which a press
    // becomes a drag.
    test.Drag(at(700, 600), at(700 + WpvUnitsX(test.view, 2), 600));
    EXPECT_EQ(shape->Box(), before) << "a slip of the hand is no drag";
    test.Command(cmd::SnapToGrid);
    test.Drag(at(700, 600), at(1130, 600));
    EXPECT_EQ((shape->Box().left - corner.x) % 300, 0);
    EXPECT_NE(shape->Box().left, before.left);
    EXPECT_EQ(test.MenuItem(cmd::Undo), "&Undo Move Objects\tCtrl+Z");
    test.Undo();
    // Read through the view, because the undo puts a copy in place of the object that shape points
    // to.
    EXPECT_EQ(test.view.currentObject->Box(), before);

    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        namespace id = rectangle_dialog::id;
        // An inch is 1200 units. Left at 2 inches and 1 inch wide, the rectangle would reach 3600
        // units on a label of 3000, so the first OK is refused; with Left at a quarter of an inch
        // it fits.
        for (const auto& [control, inches] :
             {std::pair<int, const char*>(id::Left, "2"), {id::Top, ".25"}, {id::Width, "1"}, {id::Height, ".5"}})
            dialog.Type(control, inches);
        dialog.Ok();
        dialog.Type(id::Left, ".25");
        dialog.Ok();
    });
    script.ThenMessage("The object exceeds the design bounds");
    test.Command(cmd::ObjectProperties);

    ASSERT_TRUE(test.SaveAs("shape.lbn"));
    const TestBoard reopened("shape.lbn");
    const PageObject& saved = *reopened.doc.pages[0].first;
    // A quarter of an inch is 300 units, and 1 by .5 inch is 1200 by 600. The width and height
    // stored with the object are 240 more each way than this box.
    EXPECT_EQ(saved.Box(), RectAt(corner.x + 300, corner.y + 300, 1200, 600));
    EXPECT_EQ(std::tuple(saved.type, saved.width, saved.height, saved.Wrapping()),
              std::tuple(ObjectType::Rectangle, 1440, 840, WrapMode::Beside));
}

// An object that was copied is pasted by Ctrl+V while the user types, as the select tool pastes it: onto the page, with
// its undo; a picture goes into the text at the caret. One object or two, and every kind of object.
TEST(Board, ObjectsArePastedWhileTyping) {
    std::vector<ObjectKind> kinds;
    {
        // This board serves only to read the kinds of object from its menu, and is closed before
        // the first case opens its own.
        const TestBoard probe;
        kinds = ObjectKinds(probe.doc.menu);
    }
    AccelTable* table = AccelLoad(AppMainModule, accel::Editor);
    ASSERT_TRUE(table);
    for (const ObjectKind& kind : kinds) {
        for (const bool two : {false, true}) {
            SCOPED_TRACE(kind.name + (two ? ", two of them" : ""));
            TestBoard test;
            kind.Make(test);
            // Copying and pasting the object makes the second one; selecting all makes sure that
            // both are copied below.
            if (two) {
                test.Command(cmd::Copy);
                test.Command(cmd::Paste);
                test.Command(cmd::SelectAll);
            }
            test.Command(cmd::Copy);
            test.Command(cmd::TextTool);
            ASSERT_TRUE(test.view.EditsText());
            // Only a single picture goes into the text. Two pictures are pasted onto the page like
            // other objects, so the undo has another name and the number of objects grows.
            const bool inText = kind.tool == cmd::PictureTool && !two;
            EXPECT_EQ(test.MenuItem(cmd::Paste), two ? "&Paste Objects\tCtrl+V" : "&Paste Object\tCtrl+V");
            const std::vector<PageObject*> before = test.designs.Objects(0, 0);
            // Making and pasting the objects has set the mark already. Cleared here, it shows what
            // the key alone does.
            test.doc.modified = false;
            // The key goes through the accelerator table, as it would while the user types,
            // instead of the command being sent directly.
            PressKey(key::Ctrl | 'V', AppTopWindow(), table);
            test.Settle();
            EXPECT_TRUE(test.doc.modified);
            if (kind.name == "Ellipse" && !two)
                SaveScreenshot(test.window, "ellipse-pasted-while-typing");
            if (inText) {
                EXPECT_EQ(test.MenuItem(cmd::Undo), "&Undo Insert Object\tCtrl+Z");
            } else {
                EXPECT_GT(test.designs.Objects(0, 0).size(), before.size());
                EXPECT_EQ(test.MenuItem(cmd::Undo), "&Undo Paste\tCtrl+Z");
                test.Undo();
                EXPECT_EQ(test.designs.Objects(0, 0).size(), before.size());
            }
        }
    }
    MemFree(table);
}

TEST(Board, ZoomsAndChangesItsView) {
    TestBoard test;
    const auto surfaceWidth = [&] {
        RECT rect;
        GetClientRect(test.board.surface, &rect);
        return rect.right;
    };
    test.Command(cmd::ZoomActualSize);
    // At actual size a label of 3000 units, 1200 to the inch, is 2.5 inches or 240 pixels wide at
    // 96 to the inch.
    EXPECT_EQ(surfaceWidth(), 3000 * 96 / 1200);
    EXPECT_EQ(test.MenuItem(cmd::ZoomIn), "&+ Zoom In (150%)\tCtrl +");
    // Two steps lead from 100 to 150 and 200 percent. The third finds no larger step and changes
    // nothing.
    test.Command(cmd::ZoomIn);
    test.Command(cmd::ZoomIn);
    test.Command(cmd::ZoomIn);
    EXPECT_EQ(test.MenuItem(cmd::ZoomCaption), "(Zoom (200%))");
    EXPECT_EQ(surfaceWidth(), 2 * 3000 * 96 / 1200);

    // Resizing must not lose the user's place in a long document.
    test.Duplicate(70);
    test.Command(cmd::FullPage);
    test.Command(cmd::LastDesign);
    const int top = test.view.originY;
    // The last of the 71 designs lies on the third page, so the view must have come to within an
    // inch of that page's top or beyond it. Without this, the comparison after the resize could
    // hold at the top of the document.
    EXPECT_GT(top, test.doc.pages[2].top - 1200);
    test.Command(cmd::ShowButtonBar);
    EXPECT_EQ(test.view.originY, top);

    test.Command(cmd::ZoomToFit);
    EXPECT_NEAR(test.view.originY, test.doc.pages[2].top, 100);
    test.Command(cmd::SingleDesign);
    EXPECT_EQ(test.view.originX, test.doc.gridOrigin.x);
}

// Ctrl+W is the designer's own Zoom to Fit, in both views: the board, the rulers, the bar's button and what a resize
// does afterwards all come out as when View > Zoom to fit in Window is chosen, and so does a second press.
TEST(Board, CtrlWZoomsToFitAsTheViewMenuDoes) {
    // Puts everything that counts into one text, so that a single comparison of the two runs shows
    // which part differs.
    const auto state = [](TestBoard& test) {
        RECT surface;
        GetClientRect(test.board.surface, &surface);
        const bool pressed = BrdDesignBarSend(test.Design(), cmd::ZoomToFit, button_msg::GetCheck, 0, 0) != 0;
        return "zoom " + std::to_string(test.view.zoom) + ", kept " + std::to_string(test.Design().storedZoom) +
               ", surface " + std::to_string(surface.right) + " x " + std::to_string(surface.bottom) +
               (pressed ? ", Zoom Fit pressed" : "");
    };
    for (const int view : {cmd::SingleDesign, cmd::FullPage}) {
        std::string byMenu, byKey;
        for (const bool pressing : {false, true}) {
            TestBoard test;
            test.Command(view);
            test.Command(cmd::ZoomActualSize);
            std::string& states = pressing ? byKey : byMenu;
            // The second time must leave the view fitted: the command sets the fit and does not
            // switch it off again.
            for (int time = 0; time < 2; ++time) {
                if (pressing)
                    PressKey(key::Ctrl | 'W', theFrame.window, theFrame.currentAccel);
                else
                    test.Command(cmd::ZoomToFit);
                test.Settle();
                states += state(test) + "; ";
            }
            // A fitted view fits again when the window changes its size; one at a chosen zoom keeps it.
            RECT rect;
            GetWindowRect(test.window, &rect);
            // The window grows and is fitted at that size, so that the return to the old size is a
            // real change, after which the view has to fit again by itself.
            SetWindowPos(test.window, nullptr, 0, 0, Width(rect) + 90, Height(rect) + 60, SWP_NOMOVE | SWP_NOZORDER);
            test.Command(cmd::ZoomToFit);
            SetWindowPos(test.window, nullptr, 0, 0, Width(rect), Height(rect), SWP_NOMOVE | SWP_NOZORDER);
            test.Settle();
            states += "resized: " + state(test);
        }
        EXPECT_EQ(byKey, byMenu) << (view == cmd::FullPage ? "full page" : "single design");
    }
}

TEST(Board, TheBarsFollowTheDesign) {
    TestBoard cards(kTwoBlockTemplate);
    EXPECT_EQ(cards.BarText(cmd::OtherSide), "Outside");
    // Back belongs to the second block and the other side, so both moves come before the typing.
    cards.Command(cmd::NextBlock);
    cards.Command(cmd::OtherSide);
    EXPECT_EQ(cards.BarText(cmd::OtherSide), "Inside");
    cards.Type("back");
    EXPECT_EQ(cards.designs.Text(1, 0, "Back"), "back");

    const std::string cardStock = cards.StripText(cmd::TemplateField);
    // Opened while the cards are still open, so that a strip left with their template would be
    // noticed.
    TestBoard labels;
    EXPECT_EQ(labels.BarText(cmd::OtherSide), "");
    EXPECT_EQ(labels.StripText(cmd::TemplateField), "Plum 101") << "a fresh board, after " << cardStock;
    const int oneRow = labels.board.variationBarHeight;
    // The window is restored first, so that the narrow size applies to an ordinary window. At 260
    // pixels the variation bar has to break into more rows than the one measured before.
    ShowWindow(labels.window, SW_RESTORE);
    MoveWindow(labels.window, 0, 0, 260, 400, TRUE);
    EXPECT_GT(labels.board.variationBarHeight, oneRow);

    // The five categories shown at first are switched off one by one; without any left the bar
    // itself goes.
    for (int toggle : {cmd::VaryStock, cmd::VaryLayout, cmd::VaryAccent, cmd::VaryFont, cmd::VarySize})
        labels.Command(toggle);
    EXPECT_FALSE(labels.board.flags.Has(BoardFlag::VariationBarShown));
    // With a single choice, switching a category on takes the place of the one before: Font goes
    // when Layout comes, and the bar is back.
    labels.Design().singleChoice = true;
    labels.Command(cmd::VaryFont);
    labels.Command(cmd::VaryLayout);
    EXPECT_EQ(labels.Design().varyMask, VaryCategory::Layout);
    EXPECT_TRUE(labels.board.flags.Has(BoardFlag::VariationBarShown));
}

TEST(Board, SearchOrderFollowsTheDesigns) {
    TestBoard test;
    MakeDesigns(test, "abc");
    // Noted before sorting, because the sort may bring the designs into order but must keep the
    // objects of one design as they were stacked.
    const std::vector<PageObject*> stacking = test.designs.Objects(0, 1);
    DsnSortPageObjects(test.Design());
    // Each link must lead back, and the design number may stay the same or grow from one object to
    // the next.
    for (const PageObject& object : ObjectChain(test.doc.pages[0].first))
        EXPECT_TRUE(!object.next || (object.next->prev == &object && object.designIndex <= object.next->designIndex));
    EXPECT_EQ(test.designs.Objects(0, 1), stacking);
}

TEST(Board, AFrameWhereTheSearchStoppedCanGo) {
    TestBoard test;
    test.Type("Ada");
    test.Duplicate(1);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(find_dialog::id::FindWhat, "Ada");
        dialog.Click(find_dialog::id::FindNext);
        dialog.Cancel();
    });
    test.Command(cmd::Find);
    // Goes on after the dialog has been cancelled, so the view has to remember the frame where the
    // search stopped.
    test.Command(cmd::FindNext);
    ASSERT_NE(test.view.findFlow, nullptr);
    // The frame goes when the undo of its deletion gives way to another.
    test.Command(cmd::SelectTool);
    ObjSelect(test.view, test.view.findFlow->owner);
    test.Press(VK_DELETE);
    test.Command(cmd::TextTool);
    // Until now the undo of the deletion kept the frame. The typing records its own undo, the
    // frame is freed, and the view's pointer to it must be cleared with it.
    test.Type("x");
    EXPECT_EQ(test.view.findFlow, nullptr);

    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    test.Command(cmd::DeleteDesign);
    EXPECT_EQ(test.Design().blocks[0].designCount, 1);
}

// Over each item of either bar the status strip tells what it does, and a tip names it: below the design bar's items,
// above the variation bar's, where the design would otherwise hide them.
TEST(Board, EveryItemOfTheBarsExplainsItself) {
    TestBoard test;
    // Both bars must be complete before the items are counted: this shows the design bar, and the
    // colour category adds its list to the other.
    test.Command(cmd::ShowButtonBar);
    test.Command(cmd::VaryColour);
    // A design on one side of the sheet has no Inside/Outside button.
    ASSERT_EQ(test.board.designBar->Items().size(), 18u);
    ASSERT_EQ(test.board.variationBar->Items().size(), 7u);
    for (const DialogRecord* bar : {test.board.designBar, test.board.variationBar}) {
        for (const DialogItem& item : bar->Items()) {
            const RECT& rect = item.rect;
            // Points at the middle of the item, four pixels below its upper edge. The bars'
            // rectangles are in the coordinates of the window that gets the message.
            SendMessageA(test.window, WM_MOUSEMOVE, 0, PackPoint({(rect.left + rect.right) / 2, rect.top + 4}));
            char help[256] = "";
            AppLoadText(AppMainModule, item.id, help);
            EXPECT_EQ(test.StripText(cmd::StatusText), help) << item.id;
            EXPECT_STRNE(help, "") << item.id;

            const HWND tip = FindWindowA("QVPOPHELP", nullptr);
            ASSERT_NE(tip, nullptr);
            // Sends the timer message at once instead of waiting for the delay after which the tip
            // appears.
            SendMessageA(tip, WM_TIMER, 0, 0);
            ASSERT_TRUE(IsWindowVisible(tip)) << item.id;
            RECT shown;
            GetWindowRect(tip, &shown);
            // Both corners go from the screen to the window's coordinates, in which the item's
            // rectangle is given.
            MapWindowPoints(HWND_DESKTOP, test.window, reinterpret_cast<POINT*>(&shown), 2);
            if (bar == test.board.designBar)
                EXPECT_GE(shown.top, rect.bottom) << item.id;
            else
                EXPECT_LE(shown.bottom, rect.top) << item.id;
        }
    }
}

// A press, a release or a key that finds no memory for the view's drawing context is told of once and changes
// nothing; a drag whose release it meets comes to nothing, and the board then works as before.
TEST(Board, WhatTheUserGivesWithoutADrawingContextIsToldOnceAndChangesNothing) {
    TestBoard test;
    const std::vector<ObjectKind> kinds = ObjectKinds(test.doc.menu);
    const auto rectangle = std::ranges::find(kinds, "Rectangle", &ObjectKind::name);
    ASSERT_NE(rectangle, kinds.end());
    PageObject& object = rectangle->Make(test);
    // Making the object left an undo and a changed document behind. Both are cleared, so that
    // whatever is found later came from the gestures.
    UndoDiscard();
    test.doc.modified = false;
    const RECT placed = object.Outer();
    const POINT from = {(placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2};
    constexpr int kDragBy = 120;
    const POINT to = {from.x + kDragBy, from.y + kDragBy};

    const auto send = [&](UINT message, POINT at) { test.Send(message, MK_LBUTTON, PackPoint(test.InWindow(at))); };
    // Each gesture has the part that runs with memory, the message that is refused and the part
    // that follows with memory back. The press that fails is still followed by a move and a
    // release, which must not carry on a drag that never began.
    const struct {
        const char* what;
        std::function<void()> before, refused, after;
    } gestures[] = {
        {"the press of a drag", [] {}, [&] { send(WM_LBUTTONDOWN, from); },
         [&] {
             send(WM_MOUSEMOVE, to);
             send(WM_LBUTTONUP, to);
         }},
        {"the release of a drag",
         [&] {
             send(WM_LBUTTONDOWN, from);
             send(WM_MOUSEMOVE, to);
         },
         [&] { send(WM_LBUTTONUP, to); }, [] {}},
        {"the Delete key", [] {}, [&] { test.Press(VK_DELETE); }, [] {}},
    };
    // The memory layer asks again with the reserve given back: both requests are refused.
    constexpr int kBothRequests = 2;
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        std::vector<std::string> said;
        DialogScript script;
        script.ThenEvery([&](const DialogUser& box) {
            said.push_back(box.Message());
            box.Answer(IDOK);
        });
        ObjSelect(test.view, &object);
        gesture.before();
        // The reserve has to be there at the start, or the request would not be repeated and one
        // of the two refusals would be left over.
        MemSetReserve();
        MemSimulateFailures(kBothRequests);
        gesture.refused();
        MemSimulateFailures(0);
        MemSetReserve();
        gesture.after();
        test.Settle();
        EXPECT_EQ(said, std::vector<std::string>{"Out of memory"});
        EXPECT_EQ(object.Outer(), placed);
        EXPECT_EQ(object.page, 0);
        EXPECT_EQ(UndoGetSlot(), nullptr);
        EXPECT_FALSE(test.doc.modified);
        // A drag that came to nothing must also let go of the mouse, or later clicks elsewhere
        // would still go to this window.
        EXPECT_NE(GetCapture(), test.window);
    }
    // The same drag with memory available does move the object, so the checks above did not pass
    // merely because the points were badly chosen.
    test.Drag(from, to);
    EXPECT_NE(object.Outer(), placed);
    EXPECT_NE(UndoGetSlot(), nullptr);
}

// The lists of the variation bar that memory ran short for while they were filled say so once between them, and stay
// empty, so that no entry offers another choice, until each next gets the focus.
TEST(Board, AVariationListThatCameUpShortIsFilledWhenItGetsTheFocus) {
    TestBoard test;
    test.Type("Ada");
    const std::string chosen = test.Chosen(cmd::LayoutList);
    std::vector<std::string> said;
    DialogScript script;
    script.ThenEvery([&](const DialogUser& box) {
        said.push_back(box.Message());
        box.Answer(IDOK);
    });
    BoardData& board = test.board;
    const auto entries = [&] { return VbarSend(test.Design(), cmd::LayoutList, combo_msg::GetCount, 0, 0); };
    const LRESULT full = entries();
    constexpr int kEnough = 1000;
    // Grants one request more in each round until the single refusal falls on filling the layout
    // list. A round that hits something else leaves this list full and the loop goes on.
    for (int granted = 0; entries() == full; ++granted) {
        ASSERT_LT(granted, kEnough) << "no refusal left the list short";
        // Keeps the messages of the last round only, the one that left the list short.
        said.clear();
        MemSimulateFailures(1, granted);
        VbarRefresh(board);
        MemSimulateFailures(0);
    }
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(said, std::vector<std::string>{"Out of memory"});
    test.Settle();
    SaveScreenshot(test.window, "variation-bar-short");

    // The focus makes the list fill itself again, with the former choice still selected and the
    // other layouts open to choose.
    ASSERT_TRUE(DlgSetFocusId(*board.variationBar, cmd::LayoutList));
    test.Settle();
    EXPECT_EQ(test.Chosen(cmd::LayoutList), chosen);
    SaveScreenshot(test.window, "variation-bar-filled-again");
    test.Choose(cmd::LayoutList, 1);
    EXPECT_EQ(test.Chosen(cmd::LayoutList), "Layout 2 of 3");
}
