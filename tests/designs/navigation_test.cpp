/*
 * Tests how the view follows the current design: through clicks, through the selection and in the
 * mode that shows a single design. The fixture uses a real window because outlines are checked by
 * reading pixels back. Points on the page go through the page mapping before they serve as clicks.
 * A click that hits no design leaves the view's index alone, so the tests recognise a miss by the
 * old index coming back.
 */
#include <gtest/gtest.h>

#include "designs/cells.h"
#include "document/upcalls.h"
#include "docwin/view.h"
#include "graphics/context.h"
#include "objects/editing/selection.h"
#include "objects/painting/page_mapping.h"
#include "support/test_design.h"

namespace {

// Five designs in a window.
class Navigation : public testing::Test {
protected:
    Navigation() {
        DsnDuplicateDesign(test.Design(), view, 4, DuplicatePlace::AtEnd);
        test.MakeCurrent(0, 0);
        // The context belongs to the old window, so it is released before view.window changes and
        // fetched again afterwards. UpdateWindow paints the white background at once, before any
        // outline is drawn.
        WpvReleaseDC(view);
        view.window = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0, 800, 600, nullptr,
                                    nullptr, nullptr, nullptr);
        UpdateWindow(view.window);
        WpvGetDC(view);
        view.originX = view.originY = 0;
    }

    POINT InWindow(POINT point) {
        RndMapPage(test.doc.mainFlow, view, 0, *view.dc);
        return GfxLogToDevPoint(*view.dc, point);
    }

    int Click(POINT onPage) {
        DsnHitTestDesign(test.Design(), test.doc, view, InWindow(onPage));
        return view.designIndex;
    }

    bool IsOutlined(int index) {
        const RECT rect = DsnDesignRect(test.Design().blocks[0].geometry, index, Bleed::With);
        const POINT edge = InWindow({rect.left, rect.top + Height(rect) / 2});
        // Looks one pixel outside the left edge, halfway down, and takes the pixel at (1, 1) as
        // plain background.
        return GetPixel(view.dc->dc, edge.x - 1, edge.y) != GetPixel(view.dc->dc, 1, 1);
    }

    TestDesign test{kAddressTemplate};
    // Refers into test, so it has to be declared after it.
    DocView& view = test.view;
};

}  // namespace

TEST_F(Navigation, AClickMakesItsLabelCurrentAndMovesTheOutline) {
    DsnToggleOutlines(test.Design(), view);
    EXPECT_TRUE(IsOutlined(0));
    EXPECT_EQ(Click({4000, 2000}), 4);
    ASSERT_TRUE(view.currentObject) << "the text tool takes the caret into the label";
    EXPECT_EQ(view.currentObject->designIndex, 4);
    EXPECT_EQ(test.doc.gridOrigin, (POINT{3600, 1800}));
    EXPECT_TRUE(IsOutlined(4) && !IsOutlined(0));
    view.tool = Tool::Select;
    EXPECT_EQ(Click({900, 1200}), 0);
    EXPECT_EQ(view.currentObject, nullptr) << "the select tool leaves the label's objects as they were";
    EXPECT_EQ(Click({4000, 2000}), 4);

    EXPECT_EQ(Click({7500, 2000}), 4) << "that label has no design";
    EXPECT_EQ(Click({3450, 1000}), 4) << "that is a gap";
    BlockGeometry& block = test.Design().blocks[0].geometry;
    block.flags.Set(BlockFlag::Round);
    // With equal sides the label is a true circle. The next point is inside its box but too near
    // the corner to hit it.
    block.labelWidth = block.labelHeight;
    EXPECT_EQ(Click({350, 650}), 4) << "that is outside the circle";
    EXPECT_EQ(Click({900, 1200}), 0);
}

TEST_F(Navigation, FollowsTheSelectionAndShowsOneDesignWhenAsked) {
    PageObject& street = *test.Item(0, 3, "Street");
    ObjSelect(view, &street);
    DsnEngineSelectHook(view, DesignFocus::OfSelection);
    EXPECT_EQ(view.designIndex, 3);
    EXPECT_EQ(view.designerState, street.designSlot);
    EXPECT_TRUE(street.state.selected);

    test.Design().viewMode = DesignViewMode::SingleDesign;
    test.MakeCurrent(0, 1);
    EXPECT_FALSE(street.state.selected || DsnCanSelectObject(view, street));
    EXPECT_TRUE(DsnCanSelectObject(view, *test.Item(0, 1, "Street")));
    // The label of design 1 starts at (3600, 600), and this mode brings that point to the window's
    // top left corner.
    const POINT corner = InWindow({3600, 600});
    EXPECT_LE(std::abs(corner.x) + std::abs(corner.y), 2);
}

TEST_F(Navigation, TheTextToolNeedsAFrame) {
    EXPECT_TRUE(DsnViewStateHook(view, Tool::Text));
    // The list is fetched anew each time, since Remove changes it.
    while (!test.Objects(0, 0).empty())
        test.Remove(*test.Objects(0, 0).front());
    EXPECT_FALSE(DsnViewStateHook(view, Tool::Text));
    EXPECT_EQ(view.tool, Tool::Select);
}
