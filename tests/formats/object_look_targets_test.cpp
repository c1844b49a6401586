// The dialogs that give the selected objects their border and the style of their lines, judged field by field: each
// field changed alone changes only what it names of the object. Each dialog opens on an object whose look was given by
// the same dialog before, so that every field starts from a value of its own.
#include <gtest/gtest.h>

#include "objects/editing/selection.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "res/text.h"
#include "support/field_sweep.h"
#include "support/test_canvas.h"
#include "text/border_dialogs.h"

namespace {

/// Not square, so that a side cannot stand in for another.
constexpr RECT kBox = RectAt(1500, 1200, 2400, 1200);

MemberChanges FrameBorderChanges(const TextFrame& a, const TextFrame& b) {
    MemberChanges changed;
    NoteLine("top", a.border.top, b.border.top, changed);
    NoteLine("bottom", a.border.bottom, b.border.bottom, changed);
    NoteLine("left", a.border.left, b.border.left, changed);
    NoteLine("right", a.border.right, b.border.right, changed);
    // A frame keeps its text inside the lines.
    NoteSides("insets", AsRect(a.insets), AsRect(b.insets), changed);
    return changed;
}

JudgedDialog BorderDialog() {
    using namespace border_dialog::id;
    return {"Border", border_dialog::Dialog,
            {
                // The sides are those that the next change of line goes to.
                {Sides, ""},
                // No line leaves the text the room that the double one took.
                {Kind, "top bottom kind insets.top insets.bottom"},
                {Colour, "top bottom colour"},
                // Thick-thin after thin-thick: as thick as before.
                {Presets, "top bottom widths"},
            },
            [](const UserStep& user) {
                TestCanvas canvas;
                TextFrame& frame = canvas.AddFrame(kBox, "Plum");
                ObjSelect(canvas.view, &frame);
                // Thin-thick lines above and below.
                RunScripted(
                    [](const DialogUser& dialog) {
                        dialog.Choose(Sides, 5);
                        dialog.Click(Presets + 6);
                        dialog.Ok();
                    },
                    [&] { EXPECT_TRUE(BdrApplyToSelection(canvas.view)); });
                const TextFrame before = frame;
                RunScripted(user, [&] { BdrApplyToSelection(canvas.view); });
                return FrameBorderChanges(before, frame);
            }};
}

MemberChanges OutlineChanges(const BorderLine& a, const BorderLine& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("kind", static_cast<int>(a.kind), static_cast<int>(b.kind));
    note("colour", a.colour, b.colour);
    note("firstWidth", a.firstWidth, b.firstWidth);
    note("gap", a.gap, b.gap);
    note("secondWidth", a.secondWidth, b.secondWidth);
    return changed;
}

JudgedDialog LineStyleDialog() {
    using namespace line_style_dialog::id;
    return {"Line Style", line_style_dialog::Dialog,
            {
                {FirstWidth, "firstWidth"},
                {Gap, "gap"},
                {SecondWidth, "secondWidth"},
                // A standard width of a thin-thick line sets its gap and its thick line by it.
                {Widths, "firstWidth gap secondWidth"},
                // Thick-thin after thin-thick, as wide as before.
                {Styles, "firstWidth secondWidth"},
                {Colour, "colour"},
            },
            [](const UserStep& user) {
                TestCanvas canvas;
                ShapeObject& shape = canvas.AddShape(kBox);
                ObjSelect(canvas.view, &shape);
                // A thin-thick outline of another colour than black.
                RunScripted(
                    [](const DialogUser& dialog) {
                        dialog.Click(Styles + 3);
                        dialog.Choose(Colour, 2);
                        dialog.Ok();
                    },
                    [&] { EXPECT_TRUE(BdrLineStyleSelection(canvas.view)); });
                const BorderLine before = shape.outline;
                RunScripted(user, [&] { BdrLineStyleSelection(canvas.view); });
                return OutlineChanges(before, shape.outline);
            }};
}

const FieldSweepAddition kObjectLooks([] {
    return FieldSweepPart{.judged = {BorderDialog(), LineStyleDialog()}, .ownTest = true};
});

}  // namespace

TEST(FieldTargets, EachFieldOfAnObjectLookDialogChangesOnlyWhatItNames) {
    JudgeEveryDialog(kObjectLooks);
}
