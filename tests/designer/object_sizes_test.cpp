// Every kind of object that the Insert menu makes keeps its width and its height apart, from the moment it is made to
// each resize and turn. The objects are wider than tall, so that a swap, or one length used for both, shows in the box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/util.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "objects/shapes/shapes.h"
#include "res/docwin.h"
#include "support/object_kinds.h"
#include "support/test_board.h"

namespace {

// The band of the kinds' own drag, and what the grid's snapping may add to each of its edges.
constexpr SIZE kDrawn = {700, 450};
constexpr int kSnap = 2;
constexpr int kStretch = 300;
constexpr int kLower = 200;
// A picture of these pixels at the screen's 96 per inch, and the test server's objects, are half an inch by a quarter.
constexpr SIZE kPicturePixels = {48, 24};
constexpr SIZE kOwnSize = {600, 300};

POINT Middle(const RECT& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

/// What the user drew: a line's ends, whose box holds its pen too, or another object's box.
RECT Drawn(const PageObject& object) {
    const auto* line = As<LineObject>(&object);
    return line ? ObjLineEnds(*line) : object.Box();
}

testing::AssertionResult HasSize(const RECT& box, SIZE size) {
    const int width = std::abs(Width(box)), height = std::abs(Height(box));
    if (std::abs(width - size.cx) <= kSnap && std::abs(height - size.cy) <= kSnap)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << width << " x " << height << " where " << size.cx << " x " << size.cy
                                       << " was due";
}

/// The handles that widen and lower an object: a line's second end, or the middles of the right and bottom edges.
POINT RightHandle(const PageObject& object) {
    const RECT box = Drawn(object);
    return object.type == ObjectType::Line ? POINT{box.right, box.bottom} : POINT{box.right, Middle(box).y};
}

POINT BottomHandle(const PageObject& object) {
    const RECT box = Drawn(object);
    return object.type == ObjectType::Line ? POINT{box.right, box.bottom} : POINT{Middle(box).x, box.bottom};
}

/// Turns the current object by a quarter with the rotate tool, by its bottom right corner about its middle.
void TurnByAQuarter(TestBoard& test, const RECT& box) {
    const POINT middle = Middle(box);
    const POINT corner = {box.right, box.bottom};
    const POINT turned = {middle.x - (corner.y - middle.y), middle.y + (corner.x - middle.x)};
    test.Command(cmd::RotateTool);
    test.Drag(corner, turned, MK_SHIFT);
    test.Command(cmd::SelectTool);
}

void DrawCopyAndResize(const ObjectKind& kind) {
    TestBoard test;
    PageObject& made = kind.Make(test);
    const RECT drawn = Drawn(made);
    const SIZE drawnSize = {Width(drawn), Height(drawn)};
    // A group is as wide as both of its members side by side.
    if (kind.tool) {
        EXPECT_TRUE(HasSize(drawn, kDrawn)) << "drawn";
    }

    test.Command(cmd::Copy);
    test.Command(cmd::Paste);
    ASSERT_NE(test.view.currentObject, &made);
    EXPECT_TRUE(HasSize(Drawn(*test.view.currentObject), drawnSize)) << "pasted";
    test.Press(VK_DELETE);
    ObjSelect(test.view, &made);

    // A group is resized through its members only.
    if (!kind.tool)
        return;
    const POINT right = RightHandle(made);
    test.Drag(right, {right.x + kStretch, right.y});
    EXPECT_TRUE(HasSize(Drawn(made), {drawnSize.cx + kStretch, drawnSize.cy})) << "widened";
    const POINT bottom = BottomHandle(made);
    test.Drag(bottom, {bottom.x, bottom.y + kLower});
    EXPECT_TRUE(HasSize(Drawn(made), {drawnSize.cx + kStretch, drawnSize.cy + kLower})) << "lowered";
}

/// Whether the rotate tool turned the kind, as drawn, which keeps it within its label.
bool TurnedByAQuarter(const ObjectKind& kind) {
    TestBoard test;
    PageObject& made = kind.Make(test);
    const RECT before = made.Box();
    TurnByAQuarter(test, before);
    if (ObjGetAngle(made) == 0)
        return false;
    EXPECT_EQ(ObjGetAngle(made), kQuarterTurn);
    EXPECT_TRUE(HasSize(made.Box(), {Height(before), Width(before)})) << "turned";
    // What it shows, a picture or text or an effect, turns with it and keeps its own width and height.
    EXPECT_TRUE(HasSize(ObjGetInnerBox(made), {Width(before), Height(before)})) << "turned, in its own axes";
    const POINT middle = Middle(made.Box()), was = Middle(before);
    EXPECT_NEAR(middle.x, was.x, kSnap);
    EXPECT_NEAR(middle.y, was.y, kSnap);
    return true;
}

}  // namespace

TEST(ObjectSizes, EveryKindKeepsItsWidthAndHeightApartWhenDrawnResizedCopiedAndTurned) {
    std::vector<std::string> turned;
    for (const ObjectKind& kind : ObjectKinds(TestBoard().doc.menu)) {
        SCOPED_TRACE(kind.name);
        std::printf("%s\n", kind.name.c_str());
        DrawCopyAndResize(kind);
        if (TurnedByAQuarter(kind))
            turned.push_back(kind.name);
    }
    std::printf("turned: %s\n", testing::PrintToString(turned).c_str());
    EXPECT_GE(turned.size(), 3U) << "the rotate tool turns text frames, text effects and pictures";
}

TEST(ObjectSizes, APlainClickMakesAnObjectAtItsOwnSize) {
    std::vector<std::string> made;
    for (const ObjectKind& kind : ObjectKinds(TestBoard().doc.menu)) {
        if (!kind.tool)
            continue;
        SCOPED_TRACE(kind.name);
        TestBoard test;
        const PageObject* object = kind.Click(test, {300, 200}, kPicturePixels);
        if (!object)
            continue;
        made.push_back(kind.name);
        EXPECT_TRUE(HasSize(object->Box(), kOwnSize));
    }
    std::printf("made by a click: %s\n", testing::PrintToString(made).c_str());
    EXPECT_GE(made.size(), 2U) << "a click with the picture and the object tools makes one";
}
