// What a press does on the whole sheet when it lands in another label than the current one, for every tool; and what
// every kind of object makes of a handle dragged past its other edge and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "designs/sheet.h"
#include "document/document.h"
#include "docwin/scrolling.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "support/object_kinds.h"
#include "support/promise_walk.h"
#include "support/test_board.h"

namespace {

// Two designs on the whole sheet, the second current.
void ShowTwoDesigns(TestBoard& test) {
    test.Duplicate(1);
    test.Command(cmd::FullPage);
    test.Command(cmd::LastDesign);
    ASSERT_EQ(test.view.designIndex, 1);
}

POINT Middle(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Whether two sets of boxes differ by no more than `slack` in any edge.
bool AlikeWithin(const std::vector<RECT>& a, const std::vector<RECT>& b, int slack) {
    const auto close = [slack](LONG x, LONG y) { return std::abs(x - y) <= slack; };
    return std::ranges::equal(a, b, [&](const RECT& p, const RECT& q) {
        return close(p.left, q.left) && close(p.top, q.top) && close(p.right, q.right) && close(p.bottom, q.bottom);
    });
}

const PageObject* EditedFrame(const DocView& view) {
    return view.EditsText() && view.activeFlow ? view.activeFlow->owner : nullptr;
}

}  // namespace

// One press into the first label, with each tool: the label becomes current and the tool does its work there, on its
// text, on its objects, or with what it makes.
TEST(LabelPresses, EveryToolWorksInTheLabelPressed) {
    const std::vector<ObjectKind> kinds = ObjectKinds(TestBoard().doc.menu);
    {
        TestBoard test;
        ShowTwoDesigns(test);
        const PageObject* name = test.designs.Item(0, 0, "Name");
        const RECT label = DsnDesignRect(test.Design().blocks[0].geometry, 0, Bleed::Without);
        const struct {
            const char* what;
            POINT at;
        } textPresses[] = {
            {"its text", {name->Box().left + 100, Middle(name->Box()).y}},
            {"beside its frames", {label.left + 10, Middle(label).y}},
        };
        for (const auto& press : textPresses) {
            test.Command(cmd::LastDesign);
            test.Command(cmd::TextTool);
            test.Click(press.at);
            EXPECT_EQ(test.view.designIndex, 0) << press.what;
            ASSERT_TRUE(EditedFrame(test.view)) << press.what;
            EXPECT_EQ(EditedFrame(test.view)->designIndex, 0) << press.what;
        }
    }
    for (const int tool : {cmd::SelectTool, cmd::RotateTool}) {
        TestBoard test;
        ShowTwoDesigns(test);
        PageObject* name = test.designs.Item(0, 0, "Name");
        test.Command(tool);
        test.Click(Middle(name->Box()));
        EXPECT_EQ(test.view.designIndex, 0) << tool;
        EXPECT_EQ(test.view.currentObject, name) << tool;
        EXPECT_TRUE(name->state.selected) << tool;
    }
    for (const ObjectKind& kind : kinds) {
        TestBoard test;
        ShowTwoDesigns(test);
        const RECT label = DsnDesignRect(test.Design().blocks[0].geometry, 0, Bleed::Without);
        const PageObject& made = kind.Make(test, test.doc, test.view, TopLeft(label));
        EXPECT_EQ(test.view.designIndex, 0) << kind.name;
        EXPECT_EQ(made.designIndex, 0) << kind.name;
    }
}

// A right click into the first label makes it current as a left click does, so that what its menu offers works on
// what was clicked there and not on what the other label had selected.
TEST(LabelPresses, ARightClickOpensTheMenuOfTheLabelClicked) {
    for (const int tool : {cmd::TextTool, cmd::SelectTool, cmd::RotateTool}) {
        TestBoard test;
        ShowTwoDesigns(test);
        PageObject* name = test.designs.Item(0, 0, "Name");
        test.Command(tool);
        const POINT at = Middle(name->Box());
        test.Send(WM_MOUSEMOVE, 0, PackPoint(test.InWindow(at)));
        RightClickMenuItems(test.view.window, test.InWindow(at));
        test.Settle();
        EXPECT_EQ(test.view.designIndex, 0) << tool;
        EXPECT_EQ(test.view.currentObject, name) << tool;
    }
}

// A handle dragged past the opposite edge, and then back to where it began, leaves every kind of object as it was,
// members and crops included, with Ctrl as without: to within the pixel that the mouse moves in.
TEST(LabelPresses, AHandleDraggedPastTheOtherEdgeAndBackLeavesTheObjectAsItWas) {
    constexpr int kPast = 300;
    const std::vector<ObjectKind> kinds = ObjectKinds(TestBoard().doc.menu);
    for (const ObjectKind& kind : kinds) {
        for (const int keys : {0, MK_CONTROL}) {
            TestBoard test;
            PageObject& made = kind.Make(test);
            const auto boxes = [&] {
                std::vector<RECT> all = {made.Box()};
                if (const auto* group = As<GroupObject>(&made)) {
                    for (const PageObject* member = group->firstMember; member; member = member->next)
                        all.push_back(member->Box());
                }
                return all;
            };
            const std::vector<RECT> before = boxes();
            const auto* line = As<LineObject>(&made);
            // A line's handles are its ends; any other object's left edge has one in its middle.
            const POINT start = line ? TopLeft(ObjLineEnds(*line)) : POINT{made.Box().left, Middle(made.Box()).y};
            const POINT other =
                line ? POINT{ObjLineEnds(*line).right, ObjLineEnds(*line).bottom} : POINT{made.Box().right, start.y};
            test.Drag(start, {other.x + kPast, other.y}, keys);
            const POINT moved = line ? TopLeft(ObjLineEnds(*line)) : POINT{made.Box().left, Middle(made.Box()).y};
            test.Drag(moved, start, keys);

            const char* with = keys ? " with Ctrl" : "";
            EXPECT_TRUE(AlikeWithin(boxes(), before, WpvUnitsX(test.view, 1))) << kind.name << with;
            if (const auto* picture = As<PictureObject>(&made)) {
                EXPECT_EQ(picture->picture.crop, RECT{}) << kind.name << with;
            }
        }
    }
}
