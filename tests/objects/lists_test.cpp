/*
 * Checks the chains that hold a page's objects, the master lists behind them and the placing of
 * pictures anchored in text. List cases link, unlink or reorder objects and then walk the chain to
 * compare the order, front object first. Anchoring cases hand a made-up line to the placing code
 * and compare coordinates. One case compares the number of memory blocks before and after a large
 * document.
 */
#include <gtest/gtest.h>

#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/anchored.h"
#include "objects/editing/selection.h"
#include "objects/frames/flows.h"
#include "objects/object_layout.h"
#include "objects/page_lists.h"
#include "support/test_canvas.h"

namespace {

using Objects = std::vector<const PageObject*>;

Objects ListOf(const PageEntry& entry) {
    Objects objects;
    for (const PageObject& object : ObjectChain(entry.first)) {
        // The walk checks the backward links as it goes, so a chain that is right only in the
        // forward direction fails too.
        EXPECT_EQ(object.prev, objects.empty() ? nullptr : objects.back());
        objects.push_back(&object);
    }
    return objects;
}

TEST(PageLists, ReorderingKeepsTheOrderWithinEachPart) {
    TestCanvas canvas;
    PageObject& d = canvas.AddShape({});
    PageObject& c = canvas.AddShape({});
    PageObject& b = canvas.AddShape({});
    PageObject& a = canvas.AddShape({});
    // New shapes go to the front, so the list starts as a, b, c, d. The order of b and d within
    // the list counts, not the order of selecting.
    ObjSelect(canvas.view, &b);
    ObjSelect(canvas.view, &d, Selecting::Extend);

    ASSERT_TRUE(ObjReorderSelected(canvas.view, Reorder::ToFront));
    EXPECT_EQ(ListOf(canvas.doc.pages[0]), (Objects{&b, &d, &a, &c}));
    ASSERT_TRUE(ObjReorderSelected(canvas.view, Reorder::ToBack));
    EXPECT_EQ(ListOf(canvas.doc.pages[0]), (Objects{&a, &c, &b, &d}));
    UndoPerform();
    EXPECT_EQ(ListOf(canvas.doc.pages[0]), (Objects{&b, &d, &a, &c}));
}

TEST(PageLists, FacingPagesHaveTwoMasters) {
    TestCanvas canvas;
    Document& doc = canvas.doc;
    doc.pageLayouts[0].flags.Set(PageLayoutFlag::FacingPages);
    EXPECT_EQ(ObjGetMasterList(doc, 0), nullptr);

    PageObject& shape = canvas.AddShape({});
    ObjUnlinkFromPage(doc, shape);
    ASSERT_TRUE(ObjLinkToPage(doc, shape, nullptr, 0, PageList::FacingMaster));
    EXPECT_EQ(ListOf(doc.pages[0]), Objects{});
    // Page 0 has no master of its own here, so the shape does not show up through it even while
    // masters[1] holds it.
    EXPECT_EQ(ObjFirstOnMaster(doc, 0), nullptr);
    EXPECT_EQ(ListOf(doc.pageLayouts[0].masters[1]), Objects{&shape});

    ObjUnlinkFromPage(doc, shape);
    EXPECT_EQ(ListOf(doc.pageLayouts[0].masters[1]), Objects{});
    EXPECT_EQ(shape.page, kNoPage);
}

TEST(PageLists, AShapeOnTheOddMasterReflowsTheFramesBesideIt) {
    TestCanvas canvas;
    Document& doc = canvas.doc;
    doc.pageLayouts[0].flags.Set(PageLayoutFlag::FacingPages);
    TextFrame& frame = canvas.AddFrame({0, 0, 3000, 3000}, "text beside the shape");
    PageObject& shape = canvas.AddShape({500, 500, 900, 900});
    // The cast gives both entries the type PageObject*, without which the list's type could not be
    // deduced. An object leaves its present list before it is linked to another.
    for (PageObject* object : {static_cast<PageObject*>(&frame), &shape}) {
        ObjUnlinkFromPage(doc, *object);
        ASSERT_TRUE(ObjLinkToPage(doc, *object, nullptr, 0, PageList::FacingMaster));
    }
    frame.flags.Set(ObjectFlag::FlowsAround);
    canvas.Layout();
    // The flow has to be settled first, or the pending state below would not prove that the shape
    // caused it.
    ASSERT_FALSE(frame.flow->IsPending());

    ObjReflowAround(doc, shape);
    EXPECT_TRUE(frame.flow->IsPending());
}

TEST(PageLists, TheLongestDocumentFitsAndIsFreed) {
    { const TestDocument warmUp; }
    // Counted after one document has come and gone, so that blocks set up once and kept do not
    // look like a leak.
    const int blocks = MemBlockCount();
    {
        TestDocument test;
        EXPECT_TRUE(TfrResizeAreas(test.doc.mainFlow, 1419));
        EXPECT_TRUE(TfrResizeAreas(test.doc.mainFlow, 1));
    }
    EXPECT_EQ(MemBlockCount(), blocks);
}

TEST(AnchoredObjects, StandOnTheirLine) {
    TestDocument test;
    TextLine line = {.x = 70, .textTop = 1000, .ascent = 200};
    Paragraph paragraph = {.lines = &line, .lineCount = 1};
    // The baseline is at 1000 + 200 = 1200. A picture 300 high therefore starts at 900 when it
    // stands on it, at 1050 when centred on it, and at 1000 when it hangs from the top of the
    // text.
    const std::pair<AnchorPlacement, int> cases[] = {{AnchorPlacement::OnBaseline, 900},
                                                     {AnchorPlacement::MiddleOnBaseline, 1050},
                                                     {AnchorPlacement::TopAtText, 1000}};
    for (const auto& [placement, y] : cases) {
        PictureObject picture;
        picture.type = ObjectType::Picture;
        picture.height = 300;
        picture.anchorFlags.placement = placement;
        ObjPlaceAnchored(test.Flow(), picture, paragraph, line);
        EXPECT_EQ(picture.x, 70);
        EXPECT_EQ(picture.y, y);
    }
}

TEST(AnchoredObjects, FloatToTheEdgesOfTheirLineWithoutCovering) {
    TestDocument test;
    TextLine line = {.textTop = 1000, .left = 100, .right = 5000, .top = 960, .pitch = 200};
    Paragraph paragraph = {.lines = &line, .lineCount = 1};
    // Floating pictures go below the line, at 960 + 200 = 1160, unless they keep their y of 1000.
    // The second on the left moves over by one width, from 100 to 500. On the right, 5000 - 400 =
    // 4600 is taken, and the next spans 1000 to 1300, which overlaps it in height, so it goes to
    // 4200.
    const struct {
        FloatSide side;
        bool keepsY;
        int x, y;
    } cases[] = {
        {FloatSide::Left, false, 100, 1160},   {FloatSide::Left, false, 500, 1160},
        {FloatSide::Right, false, 4600, 1160}, {FloatSide::Right, true, 4200, 1000},
        {FloatSide::InPlace, false, 0, 1160},
    };
    PictureObject pictures[std::size(cases)];
    FlowArea& area = test.Flow().areas[0];
    for (size_t i = 0; i < std::size(cases); ++i) {
        PictureObject& picture = pictures[i];
        picture.type = ObjectType::Picture;
        picture.width = 400;
        picture.height = 300;
        picture.anchorFlags = {AnchorPlacement::Floating, cases[i].side, cases[i].keepsY};
        ObjPlaceAnchored(test.Flow(), picture, paragraph, line);
        EXPECT_EQ(std::pair(picture.x, picture.y), std::pair(cases[i].x, cases[i].y)) << i;
        EXPECT_EQ(area.anchored, &picture) << i;
    }
    // Placing one again does not put it in the list twice.
    ObjPlaceAnchored(test.Flow(), pictures[1], paragraph, line);
    size_t listed = 0;
    for ([[maybe_unused]] const PageObject& object : ObjectChain(area.anchored))
        ++listed;
    EXPECT_EQ(listed, std::size(cases));
    // The pictures are local and are destroyed before the document, which must not be left with
    // pointers to them.
    area.anchored = nullptr;
}

}  // namespace
