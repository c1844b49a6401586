/*
 * Plays mouse input into a canvas and checks what the selecting, creating and rotating tools make
 * of it. A typical case puts an object on the page, selects it, drags from a handle, border or
 * body to another point, and compares the box, angle or selection that results. Tools act on the
 * view's current object, so selecting comes before resizing or turning. Some cases also check
 * undo, the modified flag or the pixels left on screen.
 */
#include <gtest/gtest.h>

#include "docwin/tools.h"
#include "foundation/undo_slot.h"
#include "objects/editing/guides.h"
#include "objects/editing/rotate.h"
#include "objects/editing/selection.h"
#include "objects/geometry.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"
#include "support/printers.h"
#include "support/screenshot.h"
#include "support/test_canvas.h"

namespace {

// Twice as wide as high and centred on (2000, 1500), which many of the drags and expected boxes
// below build on.
constexpr RECT kBox = {1000, 1000, 3000, 2000};

// It has no file, so nothing is drawn of it.
PictureObject& AddPicture(TestCanvas& canvas, PictureKind kind, SIZE natural) {
    RECT box = kBox;
    const PictureRecord record = {.kind = kind, .naturalWidth = natural.cx, .naturalHeight = natural.cy};
    PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, record, box, 0, 120, PictureFit::Stretch);
    // Creating a picture does not put it on a page; until it is linked there, the mouse could not
    // find it.
    ObjLinkToPage(canvas.doc, picture, nullptr, 0);
    return picture;
}

TEST(SelectTool, DragsByHandleAndKey) {
    // A move of 25 is too small to count as a drag. An edge handle ignores movement along its
    // edge, and an edge dragged past the opposite one stops with a width of 1. With Shift the
    // longer side sets the square: 2500 by 1100 becomes 2500 by 2500. In the last case that square
    // would reach up to -500, so the top stops at 0 and the height is only 2000.
    const struct {
        const char* what;
        POINT from, to;
        int keys;
        RECT box;
    } cases[] = {
        {"a tremble", {2000, 1500}, {2025, 1500}, 0, kBox},
        {"the body", {2000, 1500}, {2500, 1750}, 0, {1500, 1250, 3500, 2250}},
        {"off the page", {2000, 1500}, {100, 100}, 0, {0, 0, 2000, 1000}},
        {"top left", {1000, 1000}, {500, 1250}, 0, {500, 1250, 3000, 2000}},
        {"top", {2000, 1000}, {2500, 500}, 0, {1000, 500, 3000, 2000}},
        {"right", {3000, 1500}, {4000, 100}, 0, {1000, 1000, 4000, 2000}},
        {"bottom left", {1000, 2000}, {1500, 3000}, 0, {1500, 1000, 3000, 3000}},
        {"past the other edge", {1000, 1500}, {4000, 1500}, 0, {3000, 1000, 3001, 2000}},
        {"a square from a corner", {3000, 2000}, {3500, 2100}, MK_SHIFT, {1000, 1000, 3500, 3500}},
        {"a square from the bottom", {2000, 2000}, {2000, 2500}, MK_SHIFT, {1000, 1000, 2500, 2500}},
        {"a square up to the edge", {1000, 1000}, {500, 900}, MK_SHIFT, {500, 0, 3000, 2000}},
    };
    TestCanvas canvas;
    ShapeObject& shape = canvas.AddShape(kBox);
    ObjSelect(canvas.view, &shape);
    for (const auto& c : cases) {
        shape.SetBox(kBox);
        canvas.Drag(c.from, c.to, c.keys);
        EXPECT_EQ(shape.Box(), c.box) << c.what;
    }

    shape.SetBox(kBox);
    // This grabs the wrap outline, 120 outside the right edge, so the 500 is added to the wrap
    // distance and the box stays.
    canvas.Drag({3125, 1500}, {3625, 1500});
    EXPECT_EQ(shape.Box(), kBox);
    EXPECT_EQ(shape.wrap.right, 620);
    UndoPerform();
    // Read through the page list, so the check holds for whichever object stands there after the
    // undo.
    EXPECT_EQ(canvas.doc.pages[0].first->wrap.right, 120);
}

TEST(SelectTool, ResizesEachKindInItsOwnWay) {
    TestCanvas canvas;
    TextFrame& frame = canvas.AddFrame(kBox, "text");
    frame.insets.left = 100;
    ObjSelect(canvas.view, &frame);
    // The text starts at 1000 + 100. The border stops there and uses up the inset, so the text
    // itself does not move.
    canvas.Drag({1000, 1500}, {1500, 1500}, MK_SHIFT);
    EXPECT_EQ(frame.Box().left, 1100) << "Shift stops the border at the text";
    EXPECT_EQ(frame.insets.left, 0);
    canvas.Drag({2000, 2000}, {2000, 100});
    EXPECT_EQ(Height(frame.Box()), 24);

    PictureObject& picture = AddPicture(canvas, PictureKind::Raster, {96, 48});
    picture.flags.Set(ObjectFlag::KeepProportions);
    ObjSelect(canvas.view, &picture);
    canvas.Drag({3000, 1500}, {4000, 1500});
    EXPECT_EQ(ObjGetInnerBox(picture), (RECT{1000, 1000, 4000, 2500}));
    // Without a natural size there are no proportions to keep, and the resize falls back to a
    // square: 2000 wide, so 2000 high.
    picture.picture.naturalWidth = picture.picture.naturalHeight = 0;
    canvas.Drag({4000, 1500}, {3000, 1500});
    EXPECT_EQ(picture.Box(), (RECT{1000, 1000, 3000, 3000}));

    LineObject& line = canvas.AddLine({5000, 1000, 6000, 2000});
    ObjSelect(canvas.view, &line);
    // The end moves 1000 across but only 100 down from the line's start, so Shift makes the line
    // horizontal. The ends keep their direction, with left greater than right.
    canvas.Drag({6000, 2000}, {4000, 1100}, MK_SHIFT);
    EXPECT_EQ(ObjLineEnds(line), (RECT{5000, 1000, 4000, 1000}));
}

// The loader leaves only a raster picture's natural size without what the crops cut off.
TEST(SelectTool, KeepsTheProportionsOfWhatTheCropsLeave) {
    // The crop of 5000 takes half the width away, so 96 by 48 shows as 48 by 48. The raster size
    // already has that taken off, and cropping it twice would give 24 by 48. Each picture has to
    // stay square when widened to 2000.
    const struct {
        PictureKind kind;
        SIZE natural;
    } cases[] = {{PictureKind::Jpeg, {96, 48}}, {PictureKind::Metafile, {96, 48}}, {PictureKind::Raster, {48, 48}}};
    for (const auto& c : cases) {
        TestCanvas canvas;
        RECT box = {1000, 1000, 2000, 2000};
        const PictureRecord record = {
            .kind = c.kind, .naturalWidth = c.natural.cx, .naturalHeight = c.natural.cy, .crop = {5000, 0, 0, 0}};
        PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, record, box, 0, 120, PictureFit::Stretch);
        ObjLinkToPage(canvas.doc, picture, nullptr, 0);
        picture.flags.Set(ObjectFlag::KeepProportions);
        ObjSelect(canvas.view, &picture);
        canvas.Drag({2000, 1500}, {3000, 1500});
        EXPECT_EQ(ObjGetInnerBox(picture), (RECT{1000, 1000, 3000, 3000})) << static_cast<int>(c.kind);
    }
}

TEST(SelectTool, SelectsByClickAndMarquee) {
    TestCanvas canvas;
    const PageObject& a = canvas.AddShape({1000, 1000, 2000, 2000});
    const PageObject& b = canvas.AddShape({3000, 1000, 4000, 2000});
    PageObject& foreign = canvas.AddShape({5000, 1000, 6000, 2000});
    foreign.designIndex = 1;
    const auto selection = [&] {
        const std::string names = std::string(a.state.selected ? "a" : "") + (b.state.selected ? "b" : "");
        EXPECT_EQ(canvas.view.selectedCount, std::ssize(names));
        // While something is selected, the current object has to be part of the selection.
        EXPECT_EQ(canvas.view.currentObject && canvas.view.currentObject->state.selected, !names.empty());
        return names;
    };

    // The band ends halfway down the shapes, so touching one is enough. The shape of another
    // design is not picked up, and a click on it further down clears the selection like a click on
    // the bare page.
    canvas.Drag({500, 500}, {7000, 1500});
    EXPECT_EQ(selection(), "ab");
    canvas.Drag({1500, 1500}, {1500, 2000});
    EXPECT_TRUE(a.Box().top == 1500 && b.Box().top == 1500);
    canvas.Click({3500, 2000}, MK_SHIFT);
    EXPECT_EQ(selection(), "a");
    canvas.Click({3500, 2000});
    EXPECT_EQ(selection(), "b");
    canvas.Click({5500, 1500});
    EXPECT_EQ(selection(), "");

    // A band begun with Shift held adds what it meets to what was selected; with Ctrl, it turns each round.
    const auto band = [&](POINT from, POINT to, int keys) {
        canvas.Press(from, keys);
        canvas.MoveTo(to, keys | MK_LBUTTON);
        canvas.Release(to, keys);
    };
    canvas.Click({1500, 1500});
    band({2500, 500}, {3500, 2500}, MK_SHIFT);
    EXPECT_EQ(selection(), "ab");
    band({2500, 500}, {3500, 2500}, MK_CONTROL);
    EXPECT_EQ(selection(), "a");
    // This band meets both shapes: a was selected and is dropped, b was not and is added.
    band({500, 500}, {3500, 2500}, MK_CONTROL);
    EXPECT_EQ(selection(), "b");
    canvas.Click({2500, 500}, MK_CONTROL);
    EXPECT_EQ(selection(), "b");
}

TEST(SelectTool, ATextToolFindsAFrameOnlyAtItsBorder) {
    TestCanvas canvas(Tool::Text);
    const TextFrame& frame = canvas.AddFrame(kBox, "text");
    // The inside of the frame is left to the text. Just outside the left edge at 1000, a distance
    // of 25 still counts as the border and 50 does not.
    EXPECT_EQ(ObjFindAt(canvas.view, {2000, 1500}, 0, SeeThrough::TextFrames), nullptr);
    EXPECT_EQ(ObjFindAt(canvas.view, {975, 1500}, 0, SeeThrough::TextFrames), &frame);
    EXPECT_EQ(ObjFindAt(canvas.view, {950, 1500}, 0, SeeThrough::TextFrames), nullptr);
}

TEST(SelectTool, MovesAGuideOrThrowsItAway) {
    TestCanvas canvas;
    ASSERT_TRUE(SnapAddHGuide(canvas.doc, 0, 1000));
    // A reference to the pointer itself, so that a list replaced during a drag is still read from
    // where it is now.
    GuideList* const& guides = ObjGetMasterList(canvas.doc, 0)->horizontalGuides;
    canvas.Drag({500, 1025}, {500, 2000});
    EXPECT_EQ(SnapGuideAt(*guides, 0), 2000);
    canvas.Drag({500, 2000}, {500, 9000});
    EXPECT_EQ(guides->count, 0);
}

TEST(CreatingTools, MakeWhatIsDraggedOut) {
    TestCanvas canvas;
    // A new object goes to the front of the page list, so an unchanged front means that nothing
    // was made.
    const auto create = [&](Tool tool, POINT from, POINT to, int keys = 0) {
        const PageObject* before = canvas.doc.pages[0].first;
        WpvSetTool(canvas.view, tool);
        canvas.Drag(from, to, keys);
        return canvas.doc.pages[0].first != before ? canvas.doc.pages[0].first : nullptr;
    };
    EXPECT_EQ(create(Tool::Line, {500, 500}, {500, 500}), nullptr);
    EXPECT_EQ(create(Tool::TextFrame, {500, 500}, {2000, 500}), nullptr);

    const auto* line = As<LineObject>(create(Tool::Line, {3000, 2000}, {1000, 1000}));
    ASSERT_TRUE(line);
    EXPECT_EQ(ObjLineEnds(*line), (RECT{3000, 2000, 1000, 1000}));

    const auto* shape = As<ShapeObject>(create(Tool::RoundedRectangle, {3000, 3000}, {2000, 2900}, MK_SHIFT));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Box(), (RECT{2000, 2000, 3000, 3000}));
    EXPECT_TRUE(shape->corner == kDefaultCorner && shape->state.selected);
    UndoPerform();
    EXPECT_EQ(canvas.doc.pages[0].first, line);

    const auto* frame = As<TextFrame>(create(Tool::TextFrame, {1000, 1000}, {3000, 2000}));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Box(), kBox);
    EXPECT_EQ(canvas.view.activeFlow, frame->flow);
}

TEST(RotateTool, TurnsAFrameByQuartersAboutItsCentre) {
    TestCanvas canvas(Tool::Rotate);
    TextFrame& frame = canvas.AddFrame(kBox, "text");
    ObjSelect(canvas.view, &frame);
    canvas.doc.modified = false;
    UndoDiscard();
    // Neither a click on a corner nor a turn too small for a quarter changes anything.
    canvas.Click({3000, 2000});
    // Seen from the centre, the corner lies at about 27 degrees. This drag ends at about 56, a
    // turn of 30 that rounds to none. The later one ends at about 100, a turn of 74 that rounds to
    // a quarter.
    canvas.Drag({3000, 2000}, {2600, 2400});
    EXPECT_EQ(frame.angle, 0);
    EXPECT_FALSE(canvas.doc.modified);
    EXPECT_EQ(UndoGetSlot(), nullptr);
    canvas.Drag({3000, 2000}, {1800, 2600});
    EXPECT_EQ(frame.angle, 9000);
    EXPECT_TRUE(canvas.doc.modified);
    EXPECT_NE(UndoGetSlot(), nullptr);
    EXPECT_EQ(frame.flow->QuarterTurns(), 1);
    EXPECT_EQ(frame.Box(), (RECT{1500, 500, 2500, 2500}));
    // After a quarter turn the text starts at the top right corner of the box.
    EXPECT_EQ(TopLeft(frame.flow->areas[0].rect), (POINT{2500, 500}));
}

TEST(RotateTool, LeavesAFrameOfTheTopOrBottomMarginUpright) {
    for (const ObjectFlag margin : {ObjectFlag::TopFrame, ObjectFlag::BottomFrame}) {
        TestCanvas canvas(Tool::Rotate);
        TextFrame& frame = canvas.AddFrame(kBox, "text");
        frame.flags.Set(margin);
        ObjSelect(canvas.view, &frame);
        canvas.Drag({3000, 2000}, {1800, 2600});
        EXPECT_EQ(frame.angle, 0);
        EXPECT_EQ(frame.Box(), kBox);
    }
}

TEST(RotateTool, TurnsAMetafileFreelyWhileItFits) {
    TestCanvas canvas(Tool::Rotate);
    PictureObject& picture = AddPicture(canvas, PictureKind::Metafile, {96, 48});
    ObjSelect(canvas.view, &picture);
    // The drag that follows is a turn of exactly 90 degrees, after which the box would start at
    // 1500 - 1000 = 500, above this bound, so it is refused.
    canvas.view.bounds.top = 550;
    canvas.Drag({3000, 2000}, {1500, 2500});
    EXPECT_EQ(picture.picture.angle, 0) << "upright, it would stick out";

    canvas.view.bounds.top = 0;
    // This turn comes to about 42 degrees, which Shift rounds to 45.
    canvas.Drag({3000, 2000}, {2400, 2500}, MK_SHIFT);
    EXPECT_EQ(picture.picture.angle, 4500);
    EXPECT_NEAR(picture.Box().left + picture.Box().right, 4000, 2);
    EXPECT_NEAR(picture.Box().top + picture.Box().bottom, 3000, 2);

    // Its right edge now faces down and to the right.
    WpvSetTool(canvas.view, Tool::Select);
    const POINT firstCorner = TopLeft(ObjGetInnerBox(picture));
    // At 45 degrees the middle of the right edge is near (2707, 2207). Moving it by 350 both ways
    // adds 350 * 1.414, about 495, to the width of 2000. The height and the first corner have to
    // stay, although the centre shifts.
    canvas.Drag({2700, 2200}, {3050, 2550});
    EXPECT_NEAR(picture.innerSize.cx, 2495, 2);
    EXPECT_EQ(picture.innerSize.cy, 1000);
    EXPECT_EQ(TopLeft(ObjGetInnerBox(picture)), firstCorner);
}

// A picture turned by a quarter shows its height across, so a resize that keeps its proportions keeps the turned ones.
TEST(RotateTool, AQuarterTurnedPictureKeepsItsTurnedProportions) {
    for (const PictureKind kind : {PictureKind::Raster, PictureKind::Metafile}) {
        TestCanvas canvas(Tool::Rotate);
        PictureObject& picture = AddPicture(canvas, kind, {96, 48});
        picture.flags.Set(ObjectFlag::KeepProportions);
        ObjSelect(canvas.view, &picture);
        canvas.Drag({3000, 2000}, {1800, 2600}, MK_SHIFT);
        ASSERT_EQ(picture.picture.angle, kQuarterTurn) << static_cast<int>(kind);
        const RECT turned = picture.Box();
        ASSERT_EQ(Height(turned), 2 * Width(turned)) << static_cast<int>(kind);

        WpvSetTool(canvas.view, Tool::Select);
        const POINT bottomHandle = {(turned.left + turned.right) / 2, turned.bottom};
        // The height goes from 2000 to 3000, so the width has to become 1500. Using the unturned
        // proportions of 2 to 1 would make it 6000.
        canvas.Drag(bottomHandle, {bottomHandle.x, bottomHandle.y + Height(turned) / 2});
        const RECT resized = picture.Box();
        EXPECT_EQ(Height(resized), Height(turned) * 3 / 2) << static_cast<int>(kind);
        EXPECT_NEAR(Height(resized), 2 * Width(resized), 2) << static_cast<int>(kind);
    }
}

TEST(Outlines, LeaveNoTraceBehind) {
    TestCanvas canvas(Tool::Rotate);
    ObjSelect(canvas.view, &canvas.AddFrame(kBox, "text"));
    canvas.Paint();
    const auto before = canvas.Pixels();
    canvas.Click({3000, 2000});
    EXPECT_TRUE(canvas.Pixels() == before);

    WpvSetTool(canvas.view, Tool::Select);
    canvas.Press({2000, 1500});
    canvas.MoveTo({3000, 3000}, MK_LBUTTON);
    // A second move checks that the outline drawn for the first is taken away again.
    canvas.MoveTo({4000, 2500}, MK_LBUTTON);
    EXPECT_FALSE(canvas.Pixels() == before);
    // Letting go at the starting point moves nothing, so the picture must match the first one.
    // UpdateWindow has any pending repaint done before the pixels are read.
    canvas.Release({2000, 1500});
    UpdateWindow(canvas.view.window);
    EXPECT_TRUE(canvas.Pixels() == before);
}

}  // namespace
