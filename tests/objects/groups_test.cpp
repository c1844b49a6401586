/*
 * Checks that groups keep their members in place through links and survive copying, undo and a
 * file. The link cases set entries in the group's table, run a layout on the group or a member,
 * and compare the boxes that come out. The structure cases follow the member chain and the table
 * side by side, since both have to name the same objects in the same order. The last case makes a
 * link with the mouse.
 */
#include <gtest/gtest.h>

#include "document/body/body.h"
#include "docwin/tools.h"
#include "foundation/file_stream.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/groups/group.h"
#include "objects/groups/grouping.h"
#include "objects/groups/member_tool.h"
#include "objects/object_layout.h"
#include "objects/shapes/shapes.h"
#include "support/printers.h"
#include "support/screenshot.h"
#include "support/test_canvas.h"

namespace {

TEST(GroupLinks, PlaceAMemberByTheEdgesOfAnother) {
    using enum LinkKind;
    // A link holds a kind, the index of the target member and a distance. The follower is 400 wide
    // and the target spans 1000 to 2000, so ToEnd with 60 gives 2060 to 2460. ToCentre puts the
    // follower's middle at 1500. Two linked edges stretch it, a Fixed right edge stays at 3400,
    // and target -1 leaves it where it was.
    const struct {
        MemberLink left, right;
        int from, to;
    } cases[] = {
        {{ToStart, 1, 0}, {KeepsSize, 0, 0}, 1000, 1400}, {{ToEnd, 1, 60}, {KeepsSize, 0, 0}, 2060, 2460},
        {{KeepsSize, 0, 0}, {ToEnd, 1, 0}, 1600, 2000},   {{ToCentre, 1, 0}, {KeepsSize, 0, 0}, 1300, 1700},
        {{ToStart, 1, 0}, {ToEnd, 1, 0}, 1000, 2000},     {{ToEnd, 1, 0}, {Fixed, 0, 0}, 2000, 3400},
        {{ToEnd, -1, 60}, {KeepsSize, 0, 0}, 3000, 3400},
    };
    TestCanvas canvas;
    for (const auto& c : cases) {
        PageObject& follower = canvas.AddShape({3000, 500, 3400, 700});
        GroupObject& group = canvas.Group({&follower, &canvas.AddShape({1000, 1000, 2000, 2000})});
        group.table[0].Link(MemberEdge::Left) = c.left;
        group.table[0].Link(MemberEdge::Right) = c.right;
        GrpUpdateBounds(canvas.doc, group);
        EXPECT_EQ(follower.Box(), (RECT{c.from, 500, c.to, 700}));
        EXPECT_EQ(group.Box(), (RECT{1000, 500, std::max(c.to, 2000), 2000}));
    }
}

TEST(GroupLinks, TheKeptEdgeStaysWhenAMemberGrows) {
    // The member grows from 1000 to 1100. The extra 100 goes to the right, half to each side, or
    // to the left, depending on the anchor.
    const std::pair<GroupAnchor, int> cases[] = {
        {GroupAnchor::KeepStart, 1000}, {GroupAnchor::KeepCentre, 950}, {GroupAnchor::KeepEnd, 900}};
    TestCanvas canvas;
    for (const auto& [anchor, left] : cases) {
        PageObject& member = canvas.AddShape({1000, 1000, 2000, 2000});
        canvas.Group({&member}).horizontal.anchor = anchor;
        member.width += 100;
        ObjUpdateLayout(canvas.doc, member, 0, ObjectUpdate::Group);
        EXPECT_EQ(member.Box(), (RECT{left, 1000, left + 1100, 2000}));
    }
}

TEST(GroupLinks, FollowGrowingTextAndSurviveTheFile) {
    TestCanvas canvas;
    canvas.UseFixedWidths();
    TextFrame& a = canvas.AddFrame({1000, 1000, 2000, 1400}, "");
    TextFrame& b = canvas.AddFrame({3000, 1000, 4000, 1400}, "b");
    a.options.horizontalFit = FrameFit::KeepStart;
    // The second member's left edge hangs 60 behind the end of member 0, so it has to move
    // whenever the text widens the first frame.
    canvas.Group({&a, &b}).table[1].Link(MemberEdge::Left) = {LinkKind::ToEnd, 0, 60};
    ObjUpdateLayout(canvas.doc, a, 0, ObjectUpdate::Relayout);
    for (const std::string text : {"aaaa", "aaaa aaaa aaaa"}) {
        canvas.SetText(*a.flow, text);
        EXPECT_EQ(a.Box().right, 1000 + std::ssize(text) * TestDocument::kCharWidth);
        EXPECT_EQ(b.Box(), RectAt(a.Box().right + 60, 1000, 1000, 400));
    }

    const ScopedFile file(FileOpen("group.bin", FileMode::WriteAndRead));
    ASSERT_TRUE(RecWriteBody(canvas.doc, *file, false) && FileSeek(*file, 0));
    const ScopedHandle<Document*, WpvFreeDocument> read(WpvCreateDocument(nullptr));
    ASSERT_TRUE(RecReadBody(*read, *file, "group.bin", false, BodyContainer::None));
    auto* group = As<GroupObject>(read->pages[0].first);
    ASSERT_TRUE(group);
    // Only the group's own position changes. The layout has to carry both members along by 300,
    // with the gap between them as it was before saving.
    group->x += 300;
    ObjUpdateLayout(*read, *group, 0, {});
    EXPECT_EQ(group->firstMember->Box(), Moved(a.Box(), 300, 0));
    EXPECT_EQ(group->firstMember->next->Box(), Moved(b.Box(), 300, 0));
}

TEST(Groups, ACopyHasItsOwnMembersAndRemovingOneShiftsTheLinks) {
    TestCanvas canvas;
    GroupObject& group = canvas.Group({&canvas.AddShape({}), &canvas.AddLine({900, 0, 0, 900}), &canvas.AddShape({})});
    GroupObject* copy = GrpCopy(canvas.doc, canvas.doc, group, true);
    ASSERT_TRUE(copy);
    PageObject* line = copy->firstMember->next;
    EXPECT_NE(line, group.firstMember->next);
    EXPECT_EQ(GroupOf(line), copy);
    EXPECT_EQ(copy->table[1].member, line);

    GrpRemoveMember(*copy, *line, true);
    EXPECT_EQ(copy->memberCount, 2);
    EXPECT_EQ(copy->table[1].member, copy->firstMember->next);
    // The last member drops from slot 2 to slot 1, and its link target must be 1 as well. A target
    // still at 2 would lie past the end of a table of two.
    EXPECT_EQ(copy->table[1].Link(MemberEdge::Top).target, 1);
}

TEST(Groups, UngroupingIsUndoneAndRedone) {
    TestCanvas canvas;
    PageObject& back = canvas.AddShape({1000, 1000, 2000, 2000});
    PageObject& front = canvas.AddShape({1500, 1500, 2500, 2500});
    GroupObject& group = canvas.Group({&back, &front});
    const PageEntry& page = canvas.doc.pages[0];
    ObjSelect(canvas.view, &group);
    canvas.doc.modified = false;

    ASSERT_TRUE(GrpUngroupCurrent(canvas.view));
    EXPECT_TRUE(canvas.doc.modified);
    // A second UndoPerform redoes what the first one undid, so both rounds begin ungrouped.
    // Addresses are compared, which means the same objects have to come back. Ungrouped, the front
    // shape leads the page list; inside the group the members keep the order in which they were
    // given.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(page.first == &front && front.next == &back && !back.next && !back.IsMember());
        EXPECT_EQ(canvas.view.selectedCount, 2);
        UndoPerform();
        EXPECT_TRUE(page.first == &group && !group.next && group.firstMember == &back && back.next == &front);
        EXPECT_EQ(canvas.view.currentObject, &group);
        EXPECT_EQ(canvas.view.selectedCount, 1);
        UndoPerform();
    }
}

TEST(Groups, TheMemberToolLinksTwoEdgesWithTwoClicks) {
    TestCanvas canvas;
    PageObject& a = canvas.AddShape({1000, 1000, 2000, 2000});
    PageObject& b = canvas.AddShape({3000, 2500, 3500, 3000});
    ObjSelect(canvas.view, &canvas.Group({&a, &b}));
    WpvSetTool(canvas.view, Tool::GroupLink);
    canvas.Paint();
    canvas.doc.modified = false;

    // The first click, 25 outside b's left edge, picks the edge to be moved; the second, 25
    // outside a's right edge, picks the target. The shape keeps its width of 500 and lands at 2000
    // to 2500, with no gap.
    canvas.Click({2975, 2700});
    canvas.MoveTo({2025, 1200});
    SaveScreenshot(canvas.view.window, "objects-linking");
    canvas.Click({2025, 1200});
    EXPECT_EQ(b.Box(), (RECT{2000, 2500, 2500, 3000}));
    EXPECT_EQ(GrpGetLink(b, MemberEdge::Left).member, &a);
    EXPECT_EQ(GrpGetLink(b, MemberEdge::Left).edge, MemberEdge::Right);
    EXPECT_TRUE(canvas.doc.modified);

    WpvSetTool(canvas.view, Tool::Select);
    EXPECT_EQ(canvas.view.currentObject, GroupOf(&a));
}

}  // namespace
