#include <gtest/gtest.h>

#include "designs/cells.h"
#include "objects/editing/selection.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "support/dialog_script.h"
#include "support/test_board.h"

// Whatever the mouse does to an object of the layout marks its design as edited, so that a new layout asks first.
TEST(EditedDesigns, EveryMouseEditOfALayoutObjectCounts) {
    const struct {
        const char* what;
        int tool;
        // From the frame's box to where the mouse goes and comes up.
        POINT (*from)(const RECT&);
        POINT (*to)(const RECT&);
    } cases[] = {
        {"moved", cmd::SelectTool,
         [](const RECT& box) {
             return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
         },
         [](const RECT& box) {
             return POINT{(box.left + box.right) / 2 + 20, (box.top + box.bottom) / 2};
         }},
        {"resized", cmd::SelectTool,
         [](const RECT& box) {
             return POINT{box.right, box.bottom};
         },
         [](const RECT& box) {
             return POINT{box.right - 50, box.bottom};
         }},
        // Half a turn keeps the frame within its label.
        {"turned", cmd::RotateTool,
         [](const RECT& box) {
             return POINT{box.right, box.bottom};
         },
         [](const RECT& box) {
             return POINT{box.left, box.top};
         }},
    };
    for (const auto& c : cases) {
        TestBoard test;
        PageObject& frame = *test.designs.Item(0, 0, "Name");
        test.Command(cmd::SelectTool);
        ObjSelect(test.view, &frame);
        test.Command(c.tool);
        const RECT before = frame.Box();
        test.Drag(c.from(before), c.to(before));
        ASSERT_TRUE(test.doc.modified) << c.what;
        EXPECT_TRUE(test.Design().blocks[0].cells[0].flags.Has(CellFlag::Edited)) << c.what;
    }
}

// An object deleted and brought back by Undo is no new layout: a font afterwards neither asks nor moves anything back.
TEST(EditedDesigns, AnUndoneDeletionLeavesTheNextFontToRestyleOnly) {
    TestBoard test;
    test.Command(cmd::SelectTool);
    ObjSelect(test.view, test.designs.Item(0, 0, "Name"));
    test.Press(VK_DELETE);
    ASSERT_EQ(test.designs.Item(0, 0, "Name"), nullptr);
    test.Undo();
    PageObject& name = *test.designs.Item(0, 0, "Name");
    ObjSelect(test.view, &name);
    const RECT box = name.Box();
    const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    test.Drag(middle, {middle.x + 30, middle.y});
    const LONG moved = test.designs.Item(0, 0, "Name")->Box().left;
    ASSERT_NE(moved, box.left);

    const DialogScript noQuestion;
    test.Choose(cmd::FontChoiceList, 1);
    EXPECT_EQ(test.designs.Item(0, 0, "Name")->Box().left, moved);
}
