/*
 * Checks the integer arithmetic behind editing objects: hit zones, snapping, guide lists,
 * constrained lines, turning and cropping. Most tests run a table of inputs through one function
 * and compare exact results, with values chosen on both sides of a boundary. Guide lists are built
 * through a test document, and inserting returns the list pointer to use from then on, while
 * moving and removing change the list in place.
 */
#include <gtest/gtest.h>

#include "objects/editing/drag_rect.h"
#include "objects/editing/guides.h"
#include "objects/editing/snap.h"
#include "objects/geometry.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"
#include "support/printers.h"
#include "support/test_canvas.h"

namespace {

// Copies the positions out so that a whole list can be compared at once. The pointer is
// dereferenced unchecked, so the list must exist.
std::vector<int> PositionsOf(const GuideList* list) {
    return {list->Positions().begin(), list->Positions().end()};
}

TEST(HitZones, AreBandsAlongTheEdges) {
    using enum HitCode;
    // Each band is 10 wide and centred on its edge, with the far end excluded. For the left edge
    // at 100 it covers 95 to 104, and 105 is already Body.
    const struct {
        POINT point;
        HitCode code;
    } cases[] = {
        {{94, 200}, None},       {{95, 200}, Left},     {{104, 200}, Left},        {{105, 200}, Body},
        {{294, 200}, Body},      {{295, 200}, Right},   {{305, 200}, None},        {{100, 100}, TopLeft},
        {{200, 99}, Top},        {{304, 95}, TopRight}, {{300, 304}, BottomRight}, {{200, 300}, Bottom},
        {{95, 300}, BottomLeft}, {{200, 305}, None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjHitRect(c.point, {100, 100, 300, 300}, {10, 10}), c.code) << c.point.x << "," << c.point.y;
    // In a box 10 wide the bands of the two sides meet, 95 to 104 and 105 to 114, which leaves no
    // column for the body.
    for (int x = 95; x < 115; ++x)
        EXPECT_NE(ObjHitRect({x, 200}, {100, 100, 110, 300}, {10, 10}), Body) << "too narrow for a body";

    // Angles are in hundredths of a degree. 30 degrees is nearer to 45 than to upright, so Top
    // becomes TopRight, while a full quarter turn leaves the index alone.
    EXPECT_EQ(ObjTurnedHandleIndex(Top, 3000), HandleIndex(TopRight));
    EXPECT_EQ(ObjTurnedHandleIndex(Top, 9000), HandleIndex(Top));
}

TEST(HitZones, FollowALineAndItsEnds) {
    TestCanvas canvas;
    const LineObject& line = canvas.AddLine({3000, 2000, 1000, 1000}, 20);
    // The rectangle carries start and end points, not sorted sides, so its left may exceed its
    // right.
    EXPECT_EQ(ObjLineEnds(line), (RECT{3000, 2000, 1000, 1000}));
    EXPECT_EQ(ObjHitTest(canvas.view, line, {3000, 2000}), HitCode::LineStart);
    EXPECT_EQ(ObjHitTest(canvas.view, line, {1010, 1010}), HitCode::LineEnd);
    // At x = 2000 the line passes through y = 1500. The points 69 and 70 below it are about 61.7
    // and 62.6 from the line at right angles, and the reach ends between them.
    EXPECT_EQ(ObjHitTest(canvas.view, line, {2000, 1569}), HitCode::Body);
    EXPECT_EQ(ObjHitTest(canvas.view, line, {2000, 1570}), HitCode::None);
    // Both ends of this line coincide, and the start wins.
    EXPECT_EQ(ObjHitTest(canvas.view, canvas.AddLine({500, 500, 500, 500}), {510, 505}), HitCode::LineStart);
}

TEST(Snapping, RoundsToTheGridInsideTheLabel) {
    TestDocument test;
    Document& doc = test.doc;
    doc.snapToGrid = true;
    // The step is 16.16 fixed point, here 300.5 units.
    doc.gridStepX = 300 << 16 | 0x8000;
    doc.gridOrigin = {1000, 0};
    doc.cellBleed = {640, 0};
    doc.cellLimit = {1000, 0};
    // Half a step is 150.25, so 1150 goes back to the origin at 1000 and 1151 goes on to 1300. The
    // last two cases are held at the limits, 640 and 2000.
    const std::pair<int, int> cases[] = {{1150, 1000}, {1151, 1300}, {701, 1000}, {700, 700}, {100, 640}, {2200, 2000}};
    for (const auto& [x, snapped] : cases)
        EXPECT_EQ(SnapToGridX(doc, x), snapped) << x;
    EXPECT_EQ(SnapRoundToStep(77, 0x8000), 77) << "a step below one unit";
}

TEST(Snapping, TriesTheLeadingEdgeThenTheTrailingEdgeThenTheCentre) {
    TestCanvas canvas;
    Document& doc = canvas.doc;
    ASSERT_TRUE(SnapAddVGuide(doc, 0, 2000));
    ASSERT_TRUE(SnapAddVGuide(doc, 0, 2540));
    EXPECT_FALSE(SnapAddVGuide(doc, 0, 10300));
    const auto snapped = [&](int x) { return SnapDragX(*canvas.view.dc, doc, 0, x, 500); };
    // The dragged width is 500, so the trailing edge is at 2539, 1 away from its guide, while the
    // leading edge is 39 away from 2000. The leading edge is tried first and takes it.
    EXPECT_EQ(snapped(2039), 2000) << "although the trailing edge is nearer to its guide";
    // The trailing edge at 1980 snaps to 2000, which puts the leading edge at 1500.
    EXPECT_EQ(snapped(1480), 1500);
    // Neither edge is within reach, but the centre at 2010 snaps to 2000, giving 2000 - 250 =
    // 1750.
    EXPECT_EQ(snapped(1760), 1750);
    doc.snapFlags.Clear(SnapFlag::Centres);
    EXPECT_EQ(snapped(1760), 1760);
}

TEST(GuideLists, StaySortedAndMergeCloseGuides) {
    TestDocument test;
    GuideList* list = nullptr;
    // 1007 is only 7 away from 1000 and is dropped, while 1008 is far enough to be kept.
    for (const int position : {1000, 1007, 1008, -200, 500})
        list = SnapGuideInsert(test.doc, list, position);
    EXPECT_EQ(PositionsOf(list), (std::vector{-200, 500, 1000, 1008}));

    const GuideList* copy = SnapGuideListCopy(test.doc, list);
    SnapGuideMove(*list, 0, 2000);
    // Indexes refer to the sorted list as it stands after the last change. Index 0 was -200 for
    // the first move and is 500 now, and landing on 1008 merges the two guides.
    SnapGuideMove(*list, 0, 1008);
    SnapGuideRemoveNear(*list, 993);
    EXPECT_EQ(PositionsOf(list), (std::vector{1008, 2000}));
    // The copy still holds the four original guides. At a distance of exactly 10 this function
    // accepts the guide, while SnapNearestGuideIndex does not.
    EXPECT_EQ(SnapNearestGuide(510, copy, 10), 500);
    EXPECT_EQ(SnapNearestGuideIndex(copy, 510, 10), -1);
    // 1004 is equally far from 1000 and 1008, and the lower guide is chosen.
    EXPECT_EQ(SnapNearestGuideIndex(copy, 1004, 10), 2);
}

// Each change is tried at the first, a middle and the last guide, and a move in both directions.
TEST(GuideLists, AddMoveAndRemoveAtEitherEndAndInTheMiddle) {
    const std::vector<int> start = {100, 200, 300, 400};
    const auto listOf = [&](TestDocument& test) {
        GuideList* list = nullptr;
        for (const int position : start)
            list = SnapGuideInsert(test.doc, list, position);
        return list;
    };
    const struct {
        int index, to;
        std::vector<int> after;
    } moves[] = {
        {0, 450, {200, 300, 400, 450}}, {0, 250, {200, 250, 300, 400}}, {2, 50, {50, 100, 200, 400}},
        {1, 350, {100, 300, 350, 400}}, {3, 50, {50, 100, 200, 300}},   {3, 150, {100, 150, 200, 300}},
    };
    for (const auto& move : moves) {
        // Each case gets a new document and list, because the move changes the list in place.
        TestDocument test;
        GuideList* list = listOf(test);
        SnapGuideMove(*list, move.index, move.to);
        EXPECT_EQ(PositionsOf(list), move.after) << "guide " << move.index << " to " << move.to;
    }
    const struct {
        int added;
        std::vector<int> withIt;
        int removed;
        std::vector<int> without;
    } places[] = {
        {50, {50, 100, 200, 300, 400}, 100, {200, 300, 400}},
        {250, {100, 200, 250, 300, 400}, 300, {100, 200, 400}},
        {450, {100, 200, 300, 400, 450}, 400, {100, 200, 300}},
    };
    for (const auto& place : places) {
        TestDocument test;
        EXPECT_EQ(PositionsOf(SnapGuideInsert(test.doc, listOf(test), place.added)), place.withIt) << place.added;
        GuideList* list = listOf(test);
        SnapGuideRemoveNear(*list, place.removed);
        EXPECT_EQ(PositionsOf(list), place.without) << place.removed;
    }
}

TEST(Constraints, ShiftKeepsALineOnAnAxisOrADiagonal) {
    // The longer component is kept, and the other becomes either zero or equally long with its own
    // sign. The switch lies between ratios of 0.6 and 0.7, so (100, 60) goes to the axis and (100,
    // 70) to the diagonal.
    const std::pair<POINT, POINT> cases[] = {{{100, 70}, {100, 100}},
                                             {{100, 60}, {100, 0}},
                                             {{-30, -100}, {0, -100}},
                                             {{-100, 90}, {-100, 100}},
                                             {{0, 0}, {0, 0}}};
    for (const auto& [vector, constrained] : cases)
        EXPECT_EQ(ObjConstrain45(vector), constrained);
}

TEST(Turning, KeepsTheCentreInPlace) {
    POINT corner = {1000, 1000};
    // The centre of the 600 by 200 box is (1300, 1100). The corner lies at (-300, -100) from it,
    // and a clockwise quarter turn takes that to (100, -300), which is (1400, 800).
    DlgOffsetRotated(corner, 600, 200, 0, 9000);
    EXPECT_EQ(corner, (POINT{1400, 800}));
}

TEST(Cropping, KeepsThePicturesScale) {
    const struct {
        const char* what;
        int angle;
        RECT crop, box, newCrop, newBox;
    } cases[] = {
        {"left", 0, {}, {1250, 1000, 2000, 2000}, {2500, 0, 0, 0}, {1250, 1000, 2000, 2000}},
        {"back beyond the edge", 0, {0, 0, 5000, 0}, {1000, 1000, 4000, 2000}, {}, {1000, 1000, 3000, 2000}},
        {"a move", 0, {100, 0, 0, 0}, {1100, 1100, 2100, 2100}, {100, 0, 0, 0}, {1100, 1100, 2100, 2100}},
        {"all of it", 0, {}, {1000, 1000, 2000, 1000}, {0, 0, 0, 9900}, {1000, 1000, 2000, 1010}},
        {"turned", 9000, {}, {1000, 1250, 2000, 2000}, {2500, 0, 0, 0}, {1000, 1250, 2000, 2000}},
        {"nothing left", 0, {10000, 0, 0, 0}, {1000, 1000, 2000, 1500}, {9900, 0, 0, 5000}, {1000, 1000, 2000, 1500}},
    };
    for (const auto& c : cases) {
        PictureObject picture;
        ObjInitShape(ObjectType::Picture, picture, {1000, 1000, 2000, 2000}, 0);
        picture.picture.angle = c.angle;
        picture.picture.crop = c.crop;
        // A copy, because PctCropToRect also corrects the box it is given.
        RECT box = c.box;
        PctCropToRect(picture, box);
        EXPECT_EQ(picture.picture.crop, c.newCrop) << c.what;
        EXPECT_EQ(box, c.newBox) << c.what;
    }
}

}  // namespace
