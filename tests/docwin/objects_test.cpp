// Page objects in the editor: the tools, the clipboard, and their undo.
#include <gtest/gtest.h>

#include "designs/cells.h"
#include "document/preferences.h"
#include "docwin/clipboard.h"
#include "docwin/mouse.h"
#include "docwin/tools.h"
#include "docwin/undo.h"
#include "objects/allocation.h"
#include "objects/editing/selection.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/dialog_script.h"
#include "support/lost_mouse.h"
#include "support/test_design.h"
#include "support/test_editor.h"
#include "text/layout.h"

namespace {

using Objects = std::vector<PageObject*>;

// Undo acts as a toggle in these tests: one call takes the last change back and the next call
// makes it again. Many tests therefore call it twice and check both states.
class ObjectEditing : public testing::Test, public TestEditor {
protected:
    ObjectEditing() { Command(cmd::SelectTool); }

    // The drag gives a box 900 wide and 1200 high. A new object goes to the front of the page's
    // chain, so the first one is the one just drawn, provided the drag did create an object.
    PageObject* Draw(int left, int tool = cmd::RectangleTool) {
        Command(tool);
        Drag({left, 2400}, {left + 900, 3600});
        return doc.pages[0].first;
    }

    // Front of the chain first, so the newest object leads. The list holds the objects' own
    // addresses, so comparing two lists checks identity and order, not just equal boxes.
    Objects OnPage() const {
        Objects objects;
        for (PageObject& object : ObjectChain(doc.pages[0].first))
            objects.push_back(&object);
        return objects;
    }

    // Left edges in chain order, rounded to the nearest hundred so that small deviations in a
    // dragged position do not matter: 1849 gives 1800 and 1850 gives 1900.
    std::vector<int> Lefts() const {
        std::vector<int> lefts;
        for (const PageObject* object : OnPage())
            lefts.push_back((object->Box().left + 50) / 100 * 100);
        return lefts;
    }
};

TEST_F(ObjectEditing, ACopyIsPastedHalfAnInchAway) {
    const PageObject* original = Draw(1800);
    EXPECT_EQ(view.tool, Tool::Select);
    EXPECT_EQ(MenuItem(cmd::Undo), "&Undo New Object\tCtrl+Z");
    EXPECT_EQ(MenuItem(cmd::Copy), "&Copy Object\tCtrl+C");
    Command(cmd::Copy);
    EXPECT_EQ(MenuItem(cmd::Paste), "&Paste Object\tCtrl+V");
    Command(cmd::Paste);
    ASSERT_EQ(OnPage().size(), 2u);
    // 600 units are the half inch. The offset is taken from the original's actual outline, so no
    // rounding is needed here.
    EXPECT_EQ(view.currentObject->Outer(), Moved(original->Outer(), 600, 600));
    Undo();
    EXPECT_EQ(OnPage().size(), 1u);
    Undo();
    // The second undo has brought the paste back: the copy at 1800 + 600 = 2400 lies in front of
    // the original.
    EXPECT_EQ(Lefts(), (std::vector{2400, 1800}));
}

TEST_F(ObjectEditing, RemovedObjectsComeBackInTheirPlaces) {
    for (int left : {1800, 3000, 4200, 5400})
        Draw(left);
    const Objects all = OnPage();
    // The chain runs 5400, 4200, 3000, 1800, so this takes an object from the middle, whose place
    // is lost if undo merely puts it back at an end.
    ObjSelect(view, all[1]);
    Press(VK_DELETE);
    EXPECT_EQ(OnPage(), (Objects{all[0], all[2], all[3]}));
    EXPECT_EQ(MenuItem(cmd::Undo), "&Undo Delete Object\tCtrl+Z");
    Undo();
    EXPECT_EQ(OnPage(), all);

    // This extends the selection that the undo restored: all[1] is still selected, so the cut
    // takes both 4200 and 3000.
    ObjSelect(view, all[2], Selecting::Extend);
    Command(cmd::Cut);
    EXPECT_EQ(MenuItem(cmd::Paste), "&Paste Objects\tCtrl+V");
    // Each round starts with the two objects cut. The undo that ends the first round cuts them
    // again, so the second round checks that a redone cut can be undone just as well.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Lefts(), (std::vector{5400, 1800}));
        Undo();
        EXPECT_EQ(Lefts(), (std::vector{5400, 4200, 3000, 1800}));
        EXPECT_EQ(view.selectedCount, 2);
        Undo();
    }
}

TEST_F(ObjectEditing, ADeletedObjectComesBackOnItsOwnPage) {
    SetText("front\ninside");
    // The break before the second paragraph makes the second page, which exists only once the
    // layout has run again.
    Para(1).flags.Set(ParaFlag::PageBreak);
    LayReformatDocument(doc, view);
    ASSERT_EQ(doc.pageCount, 2);
    auto& box = *ObjNew<ShapeObject>(doc);
    ObjInitShape(ObjectType::Rectangle, box, {1800, 2400, 2700, 3600}, 0, {});
    ObjLinkToPage(doc, box, nullptr, 1);
    view.currentPage = 1;
    ObjSelect(view, &box);
    Press(VK_DELETE);
    ASSERT_EQ(doc.pages[1].first, nullptr);

    // Looking at another page first shows that undo goes by the page the object came from, and
    // turns the view back to it.
    view.currentPage = 0;
    Undo();
    EXPECT_EQ(std::tuple(doc.pages[0].first, doc.pages[1].first, box.page, view.currentPage),
              std::tuple(nullptr, &box, 1, 1));
    Undo();
    EXPECT_EQ(std::tuple(doc.pages[0].first, doc.pages[1].first), std::tuple(nullptr, nullptr));
}

TEST_F(ObjectEditing, MovingResizingAndOrderingAreUndone) {
    Draw(1800);
    Draw(4200);
    const RECT box = view.currentObject->Box();
    Command(cmd::SendToBack);
    EXPECT_EQ(Lefts(), (std::vector{1800, 4200}));
    Undo();
    EXPECT_EQ(Lefts(), (std::vector{4200, 1800}));

    // The first grip lies inside the box and moves it; the second is its top left corner and
    // resizes it. Both bring the left edge from 4200 to 3600, so only the comparison of whole
    // boxes after the undo covers the right edge too.
    const POINT grips[] = {{box.left + 400, box.top + 400}, {box.left, box.top}};
    for (POINT grip : grips) {
        Drag(grip, {grip.x - 600, grip.y});
        EXPECT_EQ(Lefts(), (std::vector{3600, 1800}));
        Undo();
        // The next grip needs the object still selected, and the line below reads through this
        // pointer.
        ASSERT_NE(view.currentObject, nullptr);
        EXPECT_EQ(view.currentObject->Box(), box);
    }
    EXPECT_EQ(MenuItem(cmd::Undo), "Re&do Resize Object\tCtrl+Z");
}

// A popup or another program that takes the mouse in the middle of a drag ends it as though it never began, and the
// next press is a press of its own.
TEST_F(ObjectEditing, ADragThatLosesTheMouseDoesNothing) {
    Draw(1800);
    const RECT box = view.currentObject->Box();
    const POINT middle = {box.left + 400, box.top + 400};
    // With the first tool the lost drag would have moved the object, with the second it would have
    // drawn another one.
    for (const int tool : {cmd::SelectTool, cmd::RectangleTool}) {
        Command(tool);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(InWindow(middle)));
        Send(WM_MOUSEMOVE, MK_LBUTTON, PackPoint(InWindow({middle.x + 600, middle.y + 600})));
        TakeTheMouseAway();
        // The release still arrives after the mouse is lost, and must not complete the drag.
        Send(WM_LBUTTONUP, 0, PackPoint(InWindow({middle.x + 600, middle.y + 600})));
        Settle();
        EXPECT_EQ(Lefts(), std::vector{1800}) << tool;
        EXPECT_EQ(view.currentObject->Box(), box) << tool;
        EXPECT_EQ(WpvMouseTrack().state, DragState::Idle) << tool;
    }
    Command(cmd::SelectTool);
    Drag(middle, {middle.x - 600, middle.y});
    EXPECT_EQ(Lefts(), std::vector{1200}) << "the next drag is lost";
}

TEST_F(ObjectEditing, ANewFrameTakesTheCaretAndGivesItUpWhenUndone) {
    Command(cmd::TextTool);
    Draw(1800, cmd::TextFrameTool);
    EXPECT_EQ(Flow().owner, OnPage()[0]);
    Undo();
    EXPECT_TRUE(OnPage().empty());
    EXPECT_TRUE(Flow().IsMain());
    Undo();
    // Typing after the redo shows that the caret is really back in the frame, not merely that the
    // frame is on the page.
    Type("in");
    EXPECT_EQ(Flow().owner, OnPage()[0]);
    EXPECT_EQ(Text(), "in");
}

TEST_F(ObjectEditing, UndoingAnUngroupBringsBackTheLinks) {
    PageObject* members[] = {Draw(1800), Draw(3000)};
    ObjSelect(view, nullptr);
    // The members are about to be relinked by hand, so neither the selection nor the record of the
    // last drawing may still refer to them.
    UndoDiscard();
    GroupObject& group = *ObjNew<GroupObject>(doc);
    ObjInitShape(ObjectType::Group, group, {1800, 2400, 3900, 3600}, 0);
    for (PageObject* member : members) {
        // A member leaves the page's chain before it joins the group's. The count is kept here by
        // hand and has to match the two entries of the table below.
        ObjUnlinkFromPage(doc, *member);
        GrpAddMember(group, *member, nullptr);
        ++group.memberCount;
    }
    group.table = ObjNew<GroupMemberEntry>(doc, 2);
    GrpFillMemberTable(group, group.table, 2);
    // A link that differs from what the table was filled with, so that a table merely rebuilt by
    // the undo would fail the checks below.
    group.table[0].Link(MemberEdge::Left) = {LinkKind::ToEnd, 1, 300};
    ObjLinkToPage(doc, group, nullptr, 0);
    ObjSelect(view, &group);
    doc.modified = false;

    Command(cmd::Ungroup);
    EXPECT_EQ(OnPage().size(), 2u);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(MenuItem(cmd::Undo), "&Undo Ungroup Objects\tCtrl+Z");
    Undo();
    ASSERT_EQ(OnPage(), Objects{&group});
    EXPECT_EQ(group.table[0].Link(MemberEdge::Left).kind, LinkKind::ToEnd);
    EXPECT_EQ(group.table[0].Link(MemberEdge::Left).offset, 300);
    Undo();
    EXPECT_EQ(OnPage().size(), 2u);
}

TEST_F(ObjectEditing, ACreatingToolGivesWayUnlessItIsSticky) {
    Command(cmd::EllipseTool);
    EXPECT_EQ(GetCapture(), pane);
    // Switching to another program also ends a creating tool, and the pane lets go of the mouse.
    Press(key::Alt | VK_TAB);
    EXPECT_EQ(view.tool, Tool::Select);
    EXPECT_EQ(GetCapture(), nullptr);

    // Without this preference, drawing one object returns to the selection tool, as the first test
    // expects.
    AppPrefs().docFlags.Set(DocPref::StickyTools);
    Draw(1800, cmd::LineTool);
    EXPECT_EQ(view.tool, Tool::Line);
}

TEST(DesignEditing, AnObjectThatTheDesignRefusesIsDestroyedOnce) {
    TestDesign test(kAddressTemplate);
    DocView& view = test.view;
    // Two more labels make three, with indexes 0 to 2.
    ASSERT_TRUE(DsnDuplicateDesign(test.Design(), view, 2, DuplicatePlace::AtEnd));
    test.Design().blocks[0].allAlike = true;
    // An ASSERT in here leaves only the lambda, not the test that calls it.
    const auto deleteItems = [&] {
        test.MakeCurrent(0, 1);
        WpvSetTool(view, Tool::Select);
        ObjSelect(view, test.Item(0, 1, "Name"));
        ObjSelect(view, test.Item(0, 1, "Street"), Selecting::Extend);
        ASSERT_TRUE(WpvCutCopy(nullptr, view, CutMode::Delete));
    };

    // The other labels are rebuilt meanwhile, and with them the neighbours that the record remembers.
    deleteItems();
    ASSERT_TRUE(UndoPerform());
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(test.Item(0, index, "Name") && test.Item(0, index, "Street")) << index;

    deleteItems();
    // With a label edited on its own, undo has to ask before it changes the others. The answer is
    // queued first because the question appears while UndoPerform runs.
    test.Cell(0, 2).flags.Set(CellFlag::Edited);
    DialogScript script;
    script.Then([](const DialogUser& question) { question.Cancel(); });
    EXPECT_FALSE(UndoPerform());
    // A refused undo is not kept for another try: the slot is empty and the items stay deleted.
    EXPECT_EQ(UndoGetSlot(), nullptr);
    EXPECT_EQ(test.Item(0, 1, "Name"), nullptr);
}

}  // namespace
