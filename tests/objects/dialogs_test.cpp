/*
 * Drives the property dialogs of shapes and lines with scripted input and then checks the object.
 * Each step queued in a DialogScript answers one dialog or message, in the order in which they
 * appear. The steps have to be queued before Edit is called, because the dialog is worked through
 * inside that call. Lengths are typed and shown in inches, at 1200 units each.
 */
#include <gtest/gtest.h>

#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/shapes/shapes.h"
#include "res/objects.h"
#include "support/dialog_script.h"
#include "support/printers.h"
#include "support/test_canvas.h"
#include "text/border_dialogs.h"

namespace {

// 2400 by 1200 units, which the dialogs show as 2 by 1 inches.
constexpr RECT kBox = {1200, 1200, 3600, 2400};

// Selects the object and opens its properties dialog. The result is true when the dialog ended
// with OK and false when it was cancelled.
bool Edit(TestCanvas& canvas, PageObject& object) {
    ObjSelect(canvas.view, &object);
    return ObjEditProperties(canvas.doc, canvas.view, object, kPropertiesVerb);
}

TEST(ShapeDialogs, EditARectangleFromTheLabelsOrigin) {
    using namespace rectangle_dialog;
    TestCanvas canvas;
    // Positions in the dialog count from the corner of these bounds, so a left of 1 inch means 600
    // + 1200 = 1800.
    canvas.view.bounds = {600, 600, 6600, 6600};
    ShapeObject& shape = canvas.AddShape(kBox);

    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Preset6);
        dialog.Choose(id::Colour, kRedIndex);
        dialog.Choose(id::Wrap, 0);
        dialog.Click(id::Rounded);
        // Opens the corner dialog, which the second step answers while this one is still under
        // way.
        dialog.Click(id::Corners);
        dialog.Screenshot("objects-rectangle-dialog");
        // 600 + 4800 puts the left side at 5400 and the right at 7800, beyond the bound of 6600.
        // OK then brings up the message and the dialog stays open for another try.
        dialog.Type(id::Left, "4 in");
        dialog.Ok();
        dialog.Type(id::Left, "1 in");
        dialog.Click(id::Square);
        dialog.Ok();
    });
    script.Then([](const DialogUser& dialog) {
        dialog.Type(corner_dialog::id::Across, "0.5 in");
        dialog.Screenshot("objects-corner-dialog");
        dialog.Ok();
    });
    script.ThenMessage("exceeds the design bounds");
    ASSERT_TRUE(Edit(canvas, shape));

    // Square keeps the width of 2400 and extends the height to match, from the unchanged top at
    // 1200.
    EXPECT_EQ(shape.Box(), (RECT{1800, 1200, 4200, 3600}));
    EXPECT_TRUE(BdrLineEqual(shape.outline, BdrPresetLine(6)));
    EXPECT_EQ(shape.outline.colour, kRedIndex);
    EXPECT_TRUE(shape.corner == (SIZE{600, 300}));
    EXPECT_EQ(shape.Wrapping(), WrapMode::None);
}

// A box that is not square, with margins that all differ, shows each value in its own field, and OK without a change
// leaves it as it was.
TEST(ShapeDialogs, ShowEachSideOfABoxInItsOwnFieldAndKeepItOnOk) {
    namespace id = rectangle_dialog::id;
    for (const ObjectType type : {ObjectType::Rectangle, ObjectType::Ellipse}) {
        TestCanvas canvas;
        ShapeObject& shape = canvas.AddShape(kBox, type);
        shape.wrap = {60, 120, 180, 240};
        shape.SetBox(kBox);
        const RECT outer = shape.Outer();
        DialogScript script;
        script.Then([](const DialogUser& dialog) {
            // atof stops at the first character that is not part of the number, so a unit after
            // the figure does no harm.
            const auto inches = [&](int control) { return std::atof(dialog.Text(control).c_str()); };
            EXPECT_DOUBLE_EQ(inches(id::Width), 2.0);
            EXPECT_DOUBLE_EQ(inches(id::Height), 1.0);
            // The left margin of 60 units is 0.05 inch and the bottom one of 240 is 0.2. With four
            // different margins, swapped fields would show up.
            EXPECT_DOUBLE_EQ(inches(id::WrapLeft), 0.05);
            EXPECT_DOUBLE_EQ(inches(id::WrapBottom), 0.2);
            dialog.Ok();
        });
        Edit(canvas, shape);
        EXPECT_EQ(shape.Box(), kBox);
        EXPECT_EQ(shape.Outer(), outer);
    }
}

TEST(ShapeDialogs, EachWrapChoiceGivesItsModeAndShowsAgain) {
    using namespace rectangle_dialog;
    const struct {
        WrapMode before;
        int entry;
        WrapMode after;
    } cases[] = {
        {WrapMode::Beside, 0, WrapMode::None},
        {WrapMode::None, 1, WrapMode::AboveAndBelow},
        {WrapMode::None, 2, WrapMode::Beside},
        {WrapMode::BesideToo, 2, WrapMode::BesideToo},  // The other way of flowing around stays as it came.
    };
    for (const auto& c : cases) {
        TestCanvas canvas;
        ShapeObject& shape = canvas.AddShape(kBox);
        shape.SetWrapping(c.before);
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            dialog.Choose(id::Wrap, c.entry);
            dialog.Ok();
        });
        // Answers the second Edit at the end of the loop, which reopens the dialog to see that the
        // stored mode selects the same entry.
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(dialog.Current(id::Wrap), c.entry);
            dialog.Cancel();
        });
        ASSERT_TRUE(Edit(canvas, shape));
        EXPECT_EQ(static_cast<int>(shape.Wrapping()), static_cast<int>(c.after)) << c.entry;
        Edit(canvas, shape);
    }
}

TEST(ShapeDialogs, CancellingLeavesAMemberAndTheUndoAlone) {
    using namespace ellipse_dialog;
    TestCanvas canvas;
    ShapeObject& ellipse = canvas.AddShape(kBox, ObjectType::Ellipse);
    // Being a member of a group is what disables the size fields.
    canvas.Group({&ellipse});
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(id::Width));
        dialog.Click(id::Preset3);
        dialog.Screenshot("objects-ellipse-dialog");
        dialog.Cancel();
    });
    EXPECT_FALSE(Edit(canvas, ellipse));
    EXPECT_EQ(ellipse.outline, BdrPresetLine(1));
    // The empty slot shows that cancelling recorded nothing to undo.
    EXPECT_EQ(UndoGetSlot(), nullptr);
}

TEST(ShapeDialogs, EditALine) {
    using namespace line_dialog;
    TestCanvas canvas;
    LineObject& line = canvas.AddLine(kBox);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Width4);
        dialog.Type(id::EndX, "0.5 in");
        dialog.Choose(id::Colour, kRedIndex);
        dialog.Screenshot("objects-line-dialog");
        dialog.Ok();
    });
    ASSERT_TRUE(Edit(canvas, line));
    EXPECT_EQ(line.penWidth, 67);
    EXPECT_EQ(line.colour, kRedIndex);
    // Only the end's x changes, from 3600 to 600. The end now lies left of the start, and the two
    // points keep their roles without being sorted.
    EXPECT_EQ(ObjLineEnds(line), (RECT{1200, 1200, 600, 2400}));
}

}  // namespace
