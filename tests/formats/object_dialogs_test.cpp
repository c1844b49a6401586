/*
 * Drives the program's formatting and settings dialogs as a user would and checks what they leave
 * in the document, the profile or a saved file. A test builds a canvas or a board, queues its
 * steps in a DialogScript, and then calls the dialog's function or command. That call blocks until
 * the dialog closes, so the steps have to be queued first; they run as dialogs and message boxes
 * open, in the order queued. The checks after the call read the objects directly, or reopen the
 * dialog or the saved design and compare what it shows. Lengths are in units of 1200 to the inch,
 * so "0.5 in" typed into a field is expected back as 600.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "database/merge/merge_source.h"
#include "designer/board_view.h"
#include "designer/zoom_dialog.h"
#include "designs/upcalls.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "document/body/body.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/mouse.h"
#include "docwin/object_dialogs.h"
#include "docwin/view.h"
#include "formats/bitmap_file.h"
#include "foundation/file_stream.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "foundation/profile_names.h"
#include "foundation/test_files.h"
#include "foundation/undo_slot.h"
#include "objects/allocation.h"
#include "objects/editing/guides.h"
#include "objects/editing/selection.h"
#include "objects/effects/shape_table.h"
#include "objects/effects/text_effect.h"
#include "objects/frames/frame_dialog.h"
#include "objects/frames/text_frame.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/shell.h"
#include "res/text.h"
#include "support/dialog_script.h"
#include "support/entry_table.h"
#include "support/layout_walk.h"
#include "support/test_board.h"
#include "support/test_canvas.h"
#include "text/border_dialogs.h"

namespace {

// One inch wide and half an inch high: it spans 1500 to 2700 across and 1200 to 1800 down, with
// its centre at (2100, 1500). Expected boxes further down are worked out from these numbers, so a
// change here has to be carried into them.
constexpr RECT kBox = RectAt(1500, 1200, 1200, 600);

/// Every control of a dialog: its text, whether it is checked, and whether it can be used.
std::string Looks(const DialogUser& dialog) {
    // Only ids from 10 to 45 are read. A dialog that gets a control with an id outside this range
    // needs the range widened, or comparisons made with this text will not notice that control.
    constexpr int kFirstControl = 10;
    constexpr int kLastControl = 45;
    std::string looks;
    // One line for each id, so that a failed comparison points at the control that differs, for
    // example "17: Red (checked)" or "21: 0.500 in (grey)".
    for (int id = kFirstControl; id <= kLastControl; ++id)
        looks += std::to_string(id) + ": " + dialog.Text(id) + (dialog.IsChecked(id) ? " (checked)" : "") +
                 (dialog.IsEnabled(id) ? "" : " (grey)") + "\n";
    return looks;
}

// One click on preset 6 sets all four sides, but two of them must come out as preset 7, its mirror
// image, so that the same bar faces outwards all round. The insets must still be 100 afterwards, a
// twelfth of an inch: choosing a border does not eat into the distance of the text.
TEST(BorderDialog, MirrorsTheFarSidesAndKeepsTheTextsDistance) {
    TestCanvas canvas;
    TextFrame& frame = canvas.AddFrame(kBox, "Text");
    ObjSelect(canvas.view, &frame);
    DialogScript script;
    // The step runs inside BdrApplyToSelection below, which returns only once the dialog has
    // closed. The script therefore has to exist, and hold the step, before that call.
    script.Then([](const DialogUser& dialog) {
        dialog.Click(border_dialog::id::Presets + 6);
        dialog.Screenshot("formats-border");
        dialog.Ok();
    });
    ASSERT_TRUE(BdrApplyToSelection(canvas.view));
    EXPECT_EQ(frame.border, (BorderBox{BdrPresetLine(6), BdrPresetLine(7), BdrPresetLine(6), BdrPresetLine(7)}));
    EXPECT_EQ(frame.insets, Margins::All(100));
}

namespace {

// Dark means that each of the three colour bytes is below 128, so a saturated red or blue is not
// dark; the top byte is ignored. The shifts bind tighter than the &, so each test sees one byte
// alone.
bool IsDark(uint32_t pixel) {
    constexpr uint32_t kHalf = 0x80;
    return (pixel & 0xFF) < kHalf && (pixel >> 8 & 0xFF) < kHalf && (pixel >> 16 & 0xFF) < kHalf;
}

/// Where the second dark run of pixels ends, walking from `from` by `step`: the inside of a double line's inner bar.
int AfterSecondBar(const std::vector<uint32_t>& pixels, int width, POINT from, POINT step) {
    // A run is counted where it ends, at the first pixel that is not dark after a dark one. With
    // dark pixels at columns 10 and 12 and light ones at 11, 13 and beyond, the count reaches 1 at
    // 11 and 2 at 13, and 13 is returned.
    int runs = 0;
    bool dark = false;
    // Only the right and bottom ends are tested, so `from` must lie inside the window and `step`
    // must lead right or down. A step with both parts zero would never end.
    for (POINT at = from; at.x < width && at.y * width + at.x < static_cast<int>(pixels.size());
         at = {at.x + step.x, at.y + step.y}) {
        const bool now = IsDark(pixels[at.y * width + at.x]);
        if (dark && !now && ++runs == 2)
            return step.x ? at.x : at.y;
        dark = now;
    }
    // No second bar ended before the edge of the window. Since -1 lies left of any window
    // position, a caller that asks for a result greater than a position inside the window fails on
    // it as well.
    return -1;
}

/// The leftmost column and the topmost row of the pixels that differ between two paintings of one window.
POINT FirstInk(const std::vector<uint32_t>& bare, const std::vector<uint32_t>& written, int width) {
    // Starts past the last column and the last row, so the first pixel that differs replaces both
    // values. Two paintings without a difference return this starting point unchanged.
    POINT ink{width, static_cast<int>(written.size())};
    for (int i = 0; i < static_cast<int>(written.size()); ++i) {
        // The two minima are taken separately, so the result need not be an inked pixel itself:
        // differences at (5, 2) and (3, 4) give (3, 2). Both paintings must have the same size,
        // because one index serves for both.
        if (written[i] != bare[i])
            ink = {std::min<int>(ink.x, i % width), std::min<int>(ink.y, i / width)};
    }
    return ink;
}

}  // namespace

// Text in a frame keeps clear of its border: under a double line, inside both bars and the gap between them.
// Lines that differ between the selected objects are shown mixed, and an OK that changed nothing leaves each its own.
TEST(BorderDialog, AnUnchangedOkKeepsEachSelectedObjectsOwnBorder) {
    TestCanvas canvas;
    TextFrame& single = canvas.AddFrame(kBox, "A");
    TextFrame& twofold = canvas.AddFrame(RectAt(1500, 3000, 1200, 600), "B");
    single.border = {BdrPresetLine(6), BdrPresetLine(7), BdrPresetLine(6), BdrPresetLine(7)};
    twofold.border = {BdrPresetLine(5), BdrPresetLine(5), BdrPresetLine(2), BdrPresetLine(2)};
    // Moves the top line away from the preset it was made from. If the dialog rebuilt the line
    // from its preset instead of leaving it alone, these seven units would be lost and the
    // comparison at the end would fail.
    twofold.border.top.gap += 7;
    // Copies, taken before the dialog runs, because the frames themselves are what the dialog may
    // write to.
    const BorderBox singleBorder = single.border, twofoldBorder = twofold.border;
    ObjSelect(canvas.view, &single);
    // Extend keeps the first frame selected, so the dialog has to deal with two different borders
    // at once.
    ObjSelect(canvas.view, &twofold, Selecting::Extend);
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    ASSERT_TRUE(BdrApplyToSelection(canvas.view));
    EXPECT_EQ(single.border, singleBorder);
    EXPECT_EQ(twofold.border, twofoldBorder);
}

// Every double line of the dialog, on a frame without a margin of its own: the text keeps clear of both bars and of
// the gap between them, wherever that gap is wider than a bar.
TEST(BorderDialog, KeepsTheTextInsideBothBarsOfADoubleLine) {
    for (int preset = 0; preset < kPresetLineCount; ++preset) {
        if (BdrPresetLine(preset).kind != LineKind::Double)
            continue;
        SCOPED_TRACE("preset " + std::to_string(preset));
        // A new canvas for each preset, so that neither the border nor the text of the preset
        // before can show in the pixels.
        TestCanvas canvas;
        TextFrame& frame = canvas.AddFrame(kBox, "");
        // Without insets, only the border can keep the text away from the edge; otherwise a margin
        // could hide a border that is not allowed for. The frame is laid out again because its
        // insets were changed directly and not through a dialog.
        frame.insets = {};
        TfrLayoutFrame(frame, true);
        ObjSelect(canvas.view, &frame);
        DialogScript script;
        script.Then([preset](const DialogUser& dialog) {
            dialog.Click(border_dialog::id::Presets + preset);
            dialog.Ok();
        });
        ASSERT_TRUE(BdrApplyToSelection(canvas.view));
        ASSERT_EQ(frame.border.left.kind, LineKind::Double);
        // The selection is cleared before painting, so that the pixels show the frame and its text
        // alone.
        ObjSelect(canvas.view, nullptr);
        canvas.Paint();
        // The frame is painted once empty and once with text, and nothing else changes between the
        // two. Whatever differs is therefore ink of the text, even though border and letters may
        // share a colour.
        const std::vector<uint32_t> bare = canvas.Pixels();
        canvas.SetText(*frame.flow, "HHHH\nHHHH");
        canvas.Paint();
        const std::vector<uint32_t> written = canvas.Pixels();

        const int width = WpvClientRect(canvas.view).right;
        const POINT corner = canvas.InWindow(TopLeft(kBox));
        const POINT middle = canvas.InWindow({(kBox.left + kBox.right) / 2, (kBox.top + kBox.bottom) / 2});
        // The walk starts two pixels left of the frame, so that it meets the outer bar from a
        // light pixel and counts it as a whole run. It runs at half height, away from the corners
        // where the top and bottom lines meet the left one. This proves that the border was really
        // painted double before the position of the text is judged.
        ASSERT_GT(AfterSecondBar(bare, width, {corner.x - 2, middle.y}, {1, 0}), corner.x) << "no double line";
        // Both bars and the gap, as the line is stored, whatever the screen rounds them to.
        const BorderLine& line = frame.border.left;
        // The sum is taken in document units and converted together with the corner in one step.
        // Converting the three widths singly would round three times and could end up a pixel off.
        const int whole = line.firstWidth + line.gap + line.secondWidth;
        const POINT inside = canvas.InWindow({kBox.left + whole, kBox.top + whole});
        const POINT ink = FirstInk(bare, written, width);
        EXPECT_GE(ink.x, inside.x) << "the text reaches the left border";
        EXPECT_GE(ink.y, inside.y) << "the text reaches the top border";
    }
}

// Runs each of three commands twice, cancelled and confirmed, without touching a control. An OK
// that changes nothing must count as no change: the document stays unmodified, and the user can
// still undo the step taken before the dialog.
TEST(ObjectLooks, WhatChangesNothingLeavesTheUndoAndTheModifiedFlagAlone) {
    const struct {
        const char* what;
        bool (*command)(DocView&);
        ObjectType kind;
    } commands[] = {
        {"border", BdrApplyToSelection, ObjectType::TextFrame},
        {"shading", BdrShadeSelection, ObjectType::Rectangle},
        {"line style", BdrLineStyleSelection, ObjectType::Ellipse},
    };
    for (const auto& command : commands) {
        for (const bool confirmed : {false, true}) {
            SCOPED_TRACE(testing::Message() << command.what << (confirmed ? ", confirmed" : ", cancelled"));
            TestCanvas canvas;
            // The cast gives both branches of the conditional the same type, a reference to
            // PageObject. The border command is tried on a text frame and the other two on plain
            // shapes.
            PageObject& object = command.kind == ObjectType::TextFrame
                                     ? static_cast<PageObject&>(canvas.AddFrame(kBox, "Text"))
                                     : canvas.AddShape(kBox, command.kind);
            ObjSelect(canvas.view, &object);
            // Cleared after the object has been added and selected, so that only the command under
            // test can set it again.
            canvas.doc.modified = false;
            // Plants a recognisable earlier action, number 1, whose handler does nothing. If the
            // command registered an undo of its own, it would take this slot and the number would
            // differ.
            UndoSet(1, nullptr, [](UndoSlot&, UndoRequest, std::span<char>) { return 0; });
            DialogScript script;
            script.Then([&](const DialogUser& dialog) { confirmed ? dialog.Ok() : dialog.Cancel(); });
            // The result is deliberately not checked, since it may differ between OK and Cancel;
            // only the traces left in the document and the undo slot matter here.
            command.command(canvas.view);
            EXPECT_FALSE(canvas.doc.modified);
            ASSERT_TRUE(UndoGetSlot());
            EXPECT_EQ(UndoGetSlot()->action, 1) << "the action before stays the one to undo";
        }
    }
}

TEST(LineStyleDialog, WidensAGroupsLinesAboutTheirCentres) {
    TestCanvas canvas;
    LineObject& line = canvas.AddLine(kBox, 33);
    // Taken before the line is grouped and widened; it serves both as the base of the expected
    // size and as the state that the undo has to bring back.
    const RECT before = line.Outer();
    GroupObject& group = canvas.Group({&line});
    ObjSelect(canvas.view, &group);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // A group offers a common width for the lines in it but no common style, so the style
        // buttons must be grey.
        EXPECT_FALSE(dialog.IsEnabled(line_style_dialog::id::Styles));
        dialog.Click(line_style_dialog::id::Widths + 4);
        dialog.Screenshot("formats-line-style");
        dialog.Ok();
    });
    ASSERT_TRUE(BdrLineStyleSelection(canvas.view));
    // The fourth width button stands for 4 points, which is 67 units at 1200 to the inch. The line
    // goes from 33 to 67, and the 34 added are split evenly, 17 to each side, so its centre stays
    // where it was.
    EXPECT_EQ(line.Outer(), Inflated(before, 17, 17));
    // The group has to grow with its member, and the origin that it keeps for its members has to
    // follow its new corner. A stale origin would no longer agree with the box.
    EXPECT_EQ(group.Box(), line.Outer());
    EXPECT_TRUE(group.membersOrigin == TopLeft(group.Box()));

    // Undone like every other change of the objects' looks.
    ASSERT_TRUE(UndoGetSlot()) << "no undo for the new line style";
    UndoPerform();
    // Fetched again from the page and not read through `group` or `line`, so that the check does
    // not depend on those references still being good after the undo.
    const auto* restored = As<GroupObject>(canvas.doc.pages[0].first);
    ASSERT_TRUE(restored && restored->firstMember);
    EXPECT_EQ(restored->firstMember->Outer(), before);
}

// Style 3 has the thin bar first and style 4 has it second; gap and thick bar are twice and three
// times the thin one. The line starts with widths of 17, 33 and 50 units, which are 1, 2 and 3
// points.
TEST(LineStyleDialog, DerivesTheBarsOfADoubleLineFromItsThinOne) {
    using namespace line_style_dialog;
    TestCanvas canvas;
    BorderLine line = {LineKind::Single, kBlackIndex, 17, 33, 50};
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        const auto bars = [&] {
            return dialog.Text(id::FirstWidth) + "|" + dialog.Text(id::Gap) + "|" + dialog.Text(id::SecondWidth);
        };
        // Thin-thick, thick-thin and back: the thin bar stays the reference when it changes sides.
        for (const auto& [style, shown] :
             {std::pair{3, "1.0 pt|2.0 pt|3.0 pt"}, {4, "3.0 pt|2.0 pt|1.0 pt"}, {3, "1.0 pt|2.0 pt|3.0 pt"}}) {
            dialog.Click(id::Styles + style);
            EXPECT_EQ(bars(), shown);
        }
        // The button for half a point. One, two and three halves of a point are 8.33, 16.67 and 25
        // units, stored as 8, 17 and 25.
        dialog.Click(id::Widths + 1);
        dialog.Ok();
    });
    ASSERT_TRUE(BdrLineStyleDialog(canvas.view.window, canvas.doc, line, false));
    // Twice and three times the width are rounded to whole half points.
    EXPECT_EQ(line, (BorderLine{LineKind::Double, kBlackIndex, 8, 17, 25}));
}

// The dialog has to find its buttons from the stored widths alone. The width is matched against
// the thinner bar, and a difference of one unit is forgiven because points do not convert to whole
// units.
TEST(LineStyleDialog, OpensOnTheStyleAndAWidthThatMatchesWithinAUnit) {
    using namespace line_style_dialog;
    TestCanvas canvas;
    const struct {
        BorderLine line;
        int style, width;  ///< The choices checked, -1 for none.
    } cases[] = {
        {{LineKind::Double, kBlackIndex, 33, 33, 33}, 2, 3},
        {{LineKind::Double, kBlackIndex, 30, 33, 50}, 3, -1},
        {{LineKind::Double, kBlackIndex, 68, 33, 19}, 4, -1},
        {{LineKind::Double, kBlackIndex, 50, 33, 18}, 4, 2},
    };
    // The line is copied out of the table, since the dialog's function takes one that it can
    // change.
    for (auto [line, style, width] : cases) {
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            for (int choice = 0; choice < 5; ++choice)
                EXPECT_EQ(dialog.IsChecked(id::Styles + choice), choice == style) << line.firstWidth;
            for (int choice = 0; choice < 8; ++choice)
                EXPECT_EQ(dialog.IsChecked(id::Widths + choice), choice == width) << line.firstWidth;
            dialog.Cancel();
        });
        // A cancelled dialog returns false; the confirmed ones above return true.
        EXPECT_FALSE(BdrLineStyleDialog(canvas.view.window, canvas.doc, line, false));
    }
}

TEST(ShadeDialog, AColourTurnsNoFillIntoATintAndOnlyQuartersShowAStep) {
    using namespace shade_dialog;
    TestCanvas canvas;
    // A record without a fill still carries a percentage and two colours. The 40 percent and
    // background 2 are there to show that they are not taken over once a fill is chosen.
    ShadeRecord shade = {.kind = shade_kind::None, .firstPercent = 40, .foreground = 5, .background = 2};
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // With no fill the background is shown as white, not as the stored index 2, and that white
        // is what the OK stores.
        EXPECT_EQ(dialog.Text(id::Background), "White");
        // Choosing a colour alone must produce a visible fill: the kind becomes a tint and the
        // percentage goes from 40 to 100, which is the last of the tint buttons.
        dialog.Choose(id::Foreground, 3);
        EXPECT_EQ(dialog.Text(id::Percent), "100");
        EXPECT_TRUE(dialog.IsChecked(id::Tints + 8));
        dialog.Ok();
    });
    ASSERT_TRUE(BdrShadeDialog(canvas.doc, canvas.view.window, shade, 0));
    EXPECT_EQ(std::tuple(shade.kind, shade.firstPercent, shade.foreground, shade.background),
              std::tuple(shade_kind::Tint, 100, 3, kWhiteIndex));

    // Starts from the record that the first run has just stored. The buttons are steps of an
    // eighth, so button 1 means 12.5 percent, shown and stored as 13. Since 13 is no exact eighth,
    // the button does not stay checked; only the steps that are whole percentages, the quarters,
    // can show one.
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Tints + 1);
        EXPECT_EQ(dialog.Text(id::Percent), "13");
        EXPECT_FALSE(dialog.IsChecked(id::Tints + 1));
        dialog.Ok();
    });
    ASSERT_TRUE(BdrShadeDialog(canvas.doc, canvas.view.window, shade, 0));
    EXPECT_EQ(shade.firstPercent, 13);
}

// Opens the custom dialog from within the shade dialog, first cancelling it and then confirming
// it. The outer dialog is confirmed both times, so only the answer to the inner one decides
// whether the pattern survives.
TEST(ShadeDialog, TheCustomOneMakesAPatternATintUnlessCancelled) {
    TestCanvas canvas;
    const ShadeRecord pattern = {.kind = shade_kind::LastPattern, .firstPercent = 100, .secondPercent = 100};
    DialogScript script;
    // Each round queues two steps: one for the shade dialog and one for the custom dialog that it
    // opens. The click on Custom returns only when the inner dialog has closed, so the steps nest
    // in the order in which they are queued.
    for (int button : {IDCANCEL, IDOK}) {
        script.Then([](const DialogUser& dialog) {
            dialog.Click(shade_dialog::id::Custom);
            dialog.Ok();
        });
        script.Then([=](const DialogUser& dialog) { dialog.Click(button); });
    }
    // The expected kinds stand in the same order as the buttons above: after Cancel the pattern is
    // kept, after OK it has become a tint. The record starts afresh from `pattern` each time.
    for (const uint8_t kind : {pattern.kind, shade_kind::Tint}) {
        ShadeRecord shade = pattern;
        ASSERT_TRUE(BdrShadeDialog(canvas.doc, canvas.view.window, shade, 0));
        EXPECT_EQ(shade.kind, kind);
    }
}

TEST(FrameDialog, TurnsAboutTheCentreAndChecksTheMargins) {
    using namespace frame_dialog;
    TestCanvas canvas;
    TextFrame& frame = canvas.AddFrame(kBox, "Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // One quarter turn swaps the sides of the frame about its centre at (2100, 1500). The
        // width becomes 600 and the height 1200, so the left edge is 2100 - 300 = 1800 and the top
        // is 1500 - 600 = 900.
        dialog.Choose(id::Turns, 1);
        // Two inches of margin do not fit into a frame that measures one inch by half an inch. The
        // first OK must bring up the message queued below and leave the dialog open, so that the
        // margin can be corrected and confirmed again.
        dialog.Type(id::TextLeft, "2 in");
        dialog.Ok();
        dialog.Type(id::TextLeft, "0");
        dialog.Screenshot("formats-frame");
        dialog.Ok();
    });
    script.ThenMessage("Invalid text margins");
    ASSERT_TRUE(TfrPropertiesDialog(canvas.doc, canvas.view, frame));
    EXPECT_EQ(frame.Box(), RectAt(1800, 900, 600, 1200));
    EXPECT_EQ(frame.flow->QuarterTurns(), 1);
}

// The defaults keep the widths of the lines in their insets, and a new frame adds those of its own lines to them.
TEST(FrameDialog, StoresDefaultsWithTheWidthsOfItsLines) {
    using namespace frame_dialog;
    TestCanvas canvas;
    const BorderLine line = BdrPresetLine(1);
    TextFrame& frame = canvas.AddFrame(kBox, "Text");
    frame.border = {line, line, line, line};
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        for (int margin : {id::TextLeft, id::TextTop, id::TextRight, id::TextBottom})
            dialog.Type(margin, "0.1 in");
        // The defaults are stored at the click itself. The Cancel that follows drops the changes
        // to the frame but must not take the defaults back.
        dialog.Click(id::SetDefaults);
        dialog.Cancel();
    });
    EXPECT_FALSE(TfrPropertiesDialog(canvas.doc, canvas.view, frame));
    const FrameDefaults& defaults = canvas.doc.frameDefaults;
    // 0.1 inch is 120 units, and the stored inset is that plus the width of the line.
    EXPECT_EQ(defaults.insets, Margins::All(120 + line.firstWidth));
    EXPECT_EQ(defaults.border, frame.border);

    // The new frame takes its border from the defaults and adds the width of that border once
    // more. Its inset is therefore 120 plus twice the line: once from the stored default and once
    // from its own border.
    ASSERT_TRUE(TfrPlace(canvas.doc, canvas.view, Moved(kBox, 0, 1200), 0, {}, false, false, 0));
    const auto* placed = As<TextFrame>(canvas.doc.pages[0].first);
    // The new frame is expected at the head of the page's list. The comparison with `frame` makes
    // sure that the old one is not measured by mistake.
    ASSERT_TRUE(placed && placed != &frame);
    EXPECT_EQ(placed->insets, Margins::All(120 + 2 * line.firstWidth));
}

TEST(PictureDialog, ChecksCropsRoundsTheAngleAndKeepsProportions) {
    using namespace picture_dialog;
    TestCanvas canvas;
    RECT box = kBox;
    const PictureRecord record{.naturalWidth = 96, .naturalHeight = 48};
    PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, record, box, 0, 0, PictureFit::Stretch);
    // Creating a picture does not put it on a page; linking it is a step of its own.
    ObjLinkToPage(canvas.doc, picture, nullptr, 0);
    picture.flags.Set(ObjectFlag::KeepProportions);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // The box is twice as wide as it is high and keeps its proportions, so a width of 2400 has
        // to bring the height from 600 to 1200 without that field being touched.
        dialog.Type(id::BoxWidth, "2 in");
        // The angle is rounded to a quarter turn: 320 is 40 degrees from a full turn and 50 from
        // 270, so it becomes 0.
        dialog.Type(id::Rotation, "320");
        // Cropping half from each side would leave nothing of the picture, so the first OK is
        // refused with a message. With 49 and 50 one percent remains, which is accepted. The crop
        // is stored in hundredths of a percent, as 4900 and 5000.
        dialog.Type(id::CropLeft, "50");
        dialog.Type(id::CropRight, "50");
        dialog.Ok();
        dialog.Type(id::CropLeft, "49");
        dialog.Screenshot("formats-picture");
        dialog.Ok();
    });
    script.ThenMessage("left and right crop");
    ASSERT_TRUE(PctPropertiesDialog(canvas.doc, canvas.view, picture));
    EXPECT_EQ(picture.Box(), RectAt(1500, 1200, 2400, 1200));
    EXPECT_EQ(picture.picture.angle, 0);
    EXPECT_EQ(picture.picture.crop, (RECT{4900, 0, 5000, 0}));
}

// A size or scale that is no number, or a size beyond its limits, keeps its text when the focus leaves it, so that OK
// refuses it with one message and the picture keeps its size.
TEST(PictureDialog, ASizeThatIsNoNumberIsRefusedAfterTabbingAway) {
    using namespace picture_dialog;
    // Three hundred nines still fit into a double but into no integer type, so this catches a
    // conversion made before the limits are checked.
    const std::string longDigits(300, '9');
    for (const int field : {id::BoxWidth, id::BoxHeight, id::ScaleX, id::ScaleY}) {
        // A scale has no limits of its own: what is too large for it is refused by its size.
        const bool size = field == id::BoxWidth || field == id::BoxHeight;
        // The third text is chosen by the field: 9999 inches is a proper number beyond the limits
        // of a size, while a scale gets an empty text, which is no number.
        for (const std::string& typed : {std::string("plum"), longDigits, std::string(size ? "9999" : "")}) {
            SCOPED_TRACE("control " + std::to_string(field) + ", \"" + typed.substr(0, 8) + "\"");
            TestCanvas canvas;
            RECT box = kBox;
            const PictureRecord record{.naturalWidth = 96, .naturalHeight = 48};
            PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, record, box, 0, 0, PictureFit::Stretch);
            ObjLinkToPage(canvas.doc, picture, nullptr, 0);
            picture.flags.Set(ObjectFlag::KeepProportions);
            const RECT before = picture.Box();
            std::vector<std::string> messages;
            std::string shown;
            int focus = 0;
            bool open = false;
            DialogScript script;
            script.Then([&](const DialogUser& dialog) {
                dialog.Type(field, typed);
                // Moves the focus the way a user does, with the keyboard, so that the field is
                // left before Return presses OK. Both moments could complain about the text, and
                // only one of them may.
                PressKey(VK_TAB);
                DgiSetFocus(dialog.Window(), IDOK);
                PressKey(VK_RETURN);
                // If Return had closed the dialog, it would no longer be the modal window, and
                // cancelling it would act on a dialog that has gone. The result is kept and
                // checked after the call.
                open = DlgModalWindow() == dialog.Window();
                focus = dialog.FocusId();
                shown = dialog.Text(field);
                if (open)
                    dialog.Cancel();
            });
            // Takes as many message boxes as come up and answers each, so that a second one is
            // counted and reported by the size check instead of upsetting the script.
            script.ThenEvery([&](const DialogUser& box) {
                messages.push_back(box.Message());
                box.Answer(IDOK);
            });
            EXPECT_FALSE(PctPropertiesDialog(canvas.doc, canvas.view, picture));
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_TRUE(open);
            // The refusal has to put the user back into the field at fault, with the typed text
            // still there to be corrected.
            EXPECT_EQ(focus, field);
            EXPECT_EQ(shown, typed);
            EXPECT_EQ(picture.Box(), before);
        }
    }
}

// The paper list offers each kind of picture what it can show: only a metafile, which paints its own shapes alone,
// leaves the paper out, and then the page shows through.
TEST(PictureDialog, OffersTransparentPaperOnlyToAMetafile) {
    using namespace picture_dialog;
    const std::vector<std::string> colours = {"Black", "Blue", "Cyan", "Green", "Magenta", "Red", "Yellow", "White"};
    std::vector<std::string> withTransparent = colours;
    withTransparent.push_back("Transparent");
    // The table keeps references to the two lists above, which therefore have to outlive it.
    const struct {
        PictureKind kind;
        const std::vector<std::string>& paper;
    } cases[] = {
        {PictureKind::Raster, colours}, {PictureKind::Metafile, withTransparent},
        {PictureKind::Eps, colours},    {PictureKind::MemoryDib, colours},
        {PictureKind::Jpeg, colours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)));
        TestCanvas canvas;
        RECT box = kBox;
        const PictureRecord record{.kind = c.kind, .naturalWidth = 96, .naturalHeight = 48};
        PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, record, box, 0, 0, PictureFit::Stretch);
        ObjLinkToPage(canvas.doc, picture, nullptr, 0);
        DialogScript script;
        const bool metafile = c.kind == PictureKind::Metafile;
        script.Then([&](const DialogUser& dialog) {
            // A metafile keeps its own colours: only the others take an ink, and need one before they take a paper.
            EXPECT_EQ(dialog.IsEnabled(id::Foreground), !metafile);
            EXPECT_EQ(dialog.IsEnabled(id::Background), metafile);
            // Black is chosen as the ink so that the paper list opens up; for a metafile it is
            // usable from the start.
            if (!metafile)
                dialog.Choose(id::Foreground, "Black");
            EXPECT_EQ(dialog.Entries(id::Background), c.paper);
            // The last entry is the one that tells the two lists apart: White at position 7 of the
            // shorter list, Transparent at position 8 of the longer one.
            dialog.Choose(id::Background, static_cast<int>(c.paper.size()) - 1);
            dialog.Ok();
        });
        ASSERT_TRUE(PctPropertiesDialog(canvas.doc, canvas.view, picture));
        // The choice is kept twice, as an index in the object and as a colour in its picture
        // record, and the two have to agree.
        EXPECT_EQ(picture.background, metafile ? kTransparentIndex : kWhiteIndex);
        EXPECT_EQ(picture.picture.paperColour, metafile ? kTransparent : kWhite);
    }
}

// The fit list offers each shape of a text effect the ways that its kind can take the text: a path runs it along or
// fills the path, an envelope with depth can stand it in perspective, and a flat one only spreads it evenly.
TEST(EffectDialog, OffersEachKindOfShapeItsOwnFits) {
    const std::vector<std::string> flat = {"Evenly"};
    const std::vector<std::string> deep = {"Evenly", "In perspective"};
    const std::vector<std::string> path = {"Natural width", "Fill the whole path"};
    // Holds the addresses of the three lists above, not their contents, so its size tells how many
    // of the three cases the shape table really reached.
    std::set<const std::vector<std::string>*> kinds;
    for (int row = 0; row < kShapeRowCount; ++row) {
        SCOPED_TRACE("shape row " + std::to_string(row));
        int depth = 0;
        // The kind is returned and the depth comes back through the pointer. Depth matters only
        // for a shape that is not a path: zero selects the flat list, anything else the deep one.
        const PartKind kind = TfxRowKind(row, &depth);
        const std::vector<std::string>& fits = kind == PartKind::Path ? path : depth != 0 ? deep : flat;
        kinds.insert(&fits);
        TestCanvas canvas;
        EffectObject& effect = canvas.AddEffect(kBox, "Plum");
        effect.effect.shapeRow = static_cast<uint8_t>(row);
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(dialog.Entries(effect_dialog::id::Fit), fits);
            dialog.Cancel();
        });
        TfxPropertiesDialog(canvas.doc, canvas.view, effect);
    }
    EXPECT_EQ(kinds.size(), 3u) << "a kind of shape is missing from the table";
}

TEST(PictureDialog, AsksAboutAMissingFile) {
    namespace id = missing_picture_dialog::id;
    TestCanvas canvas;
    PictureRecord record{.path = "C:\\art\\logo.bmp"};
    DialogScript script;
    for (const auto& [button, answer] : {std::pair{id::Skip, MissingPicture::Skip},
                                         {id::SkipAll, MissingPicture::SkipAll},
                                         {id::Stop, MissingPicture::Stop}}) {
        script.Then([button](const DialogUser& dialog) {
            // Only the last part of the path is shown, without drive and folder.
            EXPECT_EQ(dialog.Text(id::File), "The picture file 'logo.bmp'");
            dialog.Click(button);
        });
        // The script is shared by the three rounds, and each round opens the dialog once, so each
        // step is used up before the next is queued.
        EXPECT_EQ(PctMissingFileDialog(nullptr, canvas.doc, record), answer);
    }
}

TEST(GroupDialog, StoresTheLinkOfEachEdge) {
    using namespace group_dialog;
    TestCanvas canvas;
    GroupObject& group = canvas.Group({&canvas.AddShape(kBox), &canvas.AddShape(Moved(kBox, 2400, 0))});
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(id::Member, "Object 2");
        // Without a target there is nothing to measure an offset from, so the field stays grey
        // until one is chosen.
        EXPECT_FALSE(dialog.IsEnabled(id::Offset));
        dialog.Choose(id::Target, 0);
        dialog.Choose(id::Kind, "At its right");
        dialog.Type(id::Offset, "0.25 in");
        dialog.Screenshot("formats-group");
        // Goes to another edge before OK. The link just described must be kept when its edge is
        // left, and not only for the edge that is showing when the dialog closes.
        dialog.Choose(id::Edge, 1);
        dialog.Ok();
    });
    ASSERT_TRUE(DdlGroupDialog(canvas.doc, canvas.view, group));
    // The second shape starts with its left edge at 3900. Linked to the right edge of the first,
    // at 2700, with an offset of 0.25 inch or 300 units, it moves to 3000.
    EXPECT_EQ(group.table[1].member->Box().left, group.table[0].member->Box().right + 300);
}

// The ways that an edge can follow a link are worded for its direction, and an edge linked to its own member can only
// stay or keep its member's size. Every edge of the dialog's own list is tried, linked to the other member and to its
// own.
TEST(GroupDialog, OffersEachEdgeTheLinksOfItsDirection) {
    using namespace group_dialog;
    using Kinds = std::vector<std::string>;
    const Kinds across = {"Stays where it is", "Keeps the width", "At its left", "At its center", "At its right"};
    const Kinds down = {"Stays where it is", "Keeps the height", "At its top", "At its middle", "At its bottom"};
    const std::map<std::string, const Kinds*> byEdge = {
        {"Left", &across}, {"Top", &down}, {"Right", &across}, {"Bottom", &down}};
    TestCanvas canvas;
    GroupObject& group = canvas.Group({&canvas.AddShape(kBox), &canvas.AddShape(Moved(kBox, 2400, 0))});
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        // Walks the dialog's own list of edges and looks up each name in the map, which decides by
        // direction what wording is expected.
        ChooseEachEntry(dialog, id::Edge, byEdge, [&](const Kinds* kinds) {
            // The dialog opens on the first member, so target 1 is the other one and allows all
            // five kinds, while target 0 is the member itself and leaves only the first two.
            dialog.Choose(id::Target, 1);
            EXPECT_EQ(dialog.Entries(id::Kind), *kinds);
            dialog.Choose(id::Target, 0);
            EXPECT_EQ(dialog.Entries(id::Kind), Kinds(kinds->begin(), kinds->begin() + 2));
        });
        dialog.Cancel();
    });
    DdlGroupDialog(canvas.doc, canvas.view, group);
}

TEST(ObjectFrameDialog, KeepsProportionsUnlessThereAreNone) {
    using namespace object_frame_dialog;
    TestCanvas canvas;
    DialogScript script;
    // A natural size of 2400 by 1200 makes a width of 4 inches, 4800 units, give a height of 2400.
    // A natural size of zero has no proportions to keep, so the height stays at the 600 of the box
    // and nothing may be divided by it.
    for (const auto& [natural, height] : {std::pair{SIZE{2400, 1200}, 2400}, {SIZE{0, 0}, 600}}) {
        OleObject object;
        // The object lives on the stack and is never linked to a page; it is only given page
        // number 0 before its properties are opened.
        ObjInitShape(ObjectType::Ole, object, kBox, kNoPage);
        object.page = 0;
        object.naturalSize = natural;
        object.flags.Set(ObjectFlag::KeepProportions);
        script.Then([height](const DialogUser& dialog) {
            dialog.Type(id::BoxWidth, "4 in");
            // std::stod reads the number and stops at the unit behind it, so "2.000 in" gives 2.0,
            // and 2.0 times 1200 is 2400.
            EXPECT_DOUBLE_EQ(std::stod(dialog.Text(id::BoxHeight)) * 1200, height);
            dialog.Screenshot("formats-object-frame");
            dialog.Cancel();
        });
        EXPECT_FALSE(WpvOleObjectVerb(canvas.doc, canvas.view, object, kPropertiesVerb));
    }
}

TEST(GuideDialogs, AddAGuideOnceAndKeepTheGridsFraction) {
    TestCanvas canvas;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // The first position is added, the second is refused with the message queued below, and
        // the third repeats the first and must not make a second guide. One guide at 1200 is left.
        for (const char* position : {"1 in", "20 in", "1 in"}) {
            dialog.Type(guides_dialog::id::Position, position);
            dialog.Click(guides_dialog::id::Add);
        }
        dialog.Screenshot("formats-guides");
        dialog.Ok();
    });
    script.ThenMessage("Guide value must be between");
    DdlGuidesDialog(canvas.view, 0, 0, true);
    const GuideList& guides = *ObjGetMasterList(canvas.doc, 0)->horizontalGuides;
    ASSERT_EQ(guides.count, 1);
    EXPECT_EQ(guides.Positions()[0], 1200);
    char text[64];
    UndoMenuText(text);
    EXPECT_TRUE(std::string_view(text).starts_with("&Undo Edit Guides"));

    // The steps are fixed-point numbers with 16 bits of fraction: 0x0096 is 150 and 0x8000 is a
    // half, so the grid starts at 150.5. Typing 0.5 inch replaces the whole part with 600, which
    // is 0x0258, and must leave the half in place.
    canvas.doc.gridStepX = canvas.doc.gridStepY = 0x00968000;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(grid_dialog::id::Across, "0.5 in");
        dialog.Ok();
    });
    BdrGridDialog(canvas.doc, canvas.view);
    EXPECT_EQ(canvas.doc.gridStepX, 0x02588000);
}

TEST(GuideDialogs, ClosingThemWithoutAChangeLeavesTheDocumentAsItWas) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TestCanvas canvas;
        // The test rests on a document that has no master list yet, since opening the dialog must
        // not create one.
        ASSERT_EQ(ObjGetMasterList(canvas.doc, 0), nullptr);
        canvas.doc.modified = false;
        DialogScript script;
        script.Then([ok](const DialogUser& dialog) { ok ? dialog.Ok() : dialog.Cancel(); });
        // Returns true for Cancel as well as for OK, unlike the dialogs above that report whether
        // they were confirmed.
        EXPECT_TRUE(DdlGuidesDialog(canvas.view, 0, 0, true));
        EXPECT_EQ(ObjGetMasterList(canvas.doc, 0), nullptr) << "an empty page layout would be saved";
        EXPECT_FALSE(canvas.doc.modified);
        EXPECT_EQ(UndoGetSlot(), nullptr);
    }
}

TEST(GuideDialogs, ADoubleClickOnAGuideEditsTheListItCameFrom) {
    for (const bool master : {false, true}) {
        SCOPED_TRACE(master ? "a guide of every page" : "a guide of the page's own");
        TestCanvas canvas;
        Document& doc = canvas.doc;
        // Both names are references to the pointers held by the document, not copies of them, so
        // the checks at the end read the current lists even if editing replaces them.
        GuideList*& own = canvas.AddHorizontalGuides(1000, 3000);
        GuideList* const& shared = ObjGetMasterList(doc, 0)->horizontalGuides;

        // The guide shared by the pages lies at 1000 and the page's own at 3000. The click lands
        // 25 units below one of them, so it also relies on the reach within which a guide is
        // caught.
        const POINT onGuide{500, (master ? 1000 : 3000) + 25};
        DialogScript script;
        std::string shown;
        script.Then([&](const DialogUser& dialog) {
            shown = dialog.Text(guides_dialog::id::Position);
            dialog.Type(guides_dialog::id::Position, "3 in");
            dialog.Click(guides_dialog::id::Change);
            dialog.Ok();
        });
        // Windows sends an ordinary press and release before a double click, so the mouse code
        // gets a plain click first here too.
        canvas.Click(onGuide);
        WpvMouseDoubleClick(canvas.view, MK_LBUTTON, canvas.InWindow(onGuide));
        // 1000 / 1200 is 0.833 inch and 3000 / 1200 is 2.5 inches, so the text shows which list
        // was opened. After the change to 3 inches, or 3600, the other list must be as before.
        EXPECT_EQ(shown, master ? "0.833 in" : "2.500 in");
        EXPECT_EQ(SnapGuideAt(*shared, 0), master ? 3600 : 1000);
        EXPECT_EQ(SnapGuideAt(*own, 0), master ? 3000 : 3600);
    }
}

TEST(GuideDialogs, TheGuidesAndTheGridComeBackWithTheDesign) {
    namespace guides = guides_dialog::id;
    namespace grid = grid_dialog::id;
    const std::pair<int, const char*> guideCommands[] = {{cmd::HorizontalGuides, "0.5 in"},
                                                         {cmd::VerticalGuides, "1 in"}};
    std::vector<std::vector<std::string>> lists;
    std::string gridLooks;
    {
        // The first board lives in a block of its own, so it is gone before the design is opened
        // again. What the dialogs showed is kept outside the block.
        TestBoard test;
        DialogScript script;
        for (const auto& [command, position] : guideCommands) {
            script.Then([&](const DialogUser& dialog) {
                dialog.Type(guides::Position, position);
                dialog.Click(guides::Add);
                lists.push_back(dialog.Entries(guides::Position));
                dialog.Ok();
            });
            test.Command(command);
        }
        script.Then([&](const DialogUser& dialog) {
            dialog.Type(grid::Across, "0.2 in");
            dialog.Type(grid::Tolerance, "5");
            dialog.Ok();
        });
        test.Command(cmd::GridSettings);
        // The grid dialog is opened a second time just to record its looks, so that the text holds
        // the stored values as the dialog writes them and not the raw input.
        script.Then([&](const DialogUser& dialog) {
            gridLooks = Looks(dialog);
            dialog.Cancel();
        });
        test.Command(cmd::GridSettings);
        ASSERT_TRUE(test.SaveAs("guides.lbn"));
    }
    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"0.500 in"}, {"1.000 in"}}));

    TestBoard reopened("guides.lbn");
    DialogScript script;
    for (size_t kind = 0; kind < std::size(guideCommands); ++kind) {
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(dialog.Entries(guides::Position), lists[kind]);
            dialog.Cancel();
        });
        reopened.Command(guideCommands[kind].first);
    }
    script.Then([&](const DialogUser& dialog) {
        EXPECT_EQ(Looks(dialog), gridLooks);
        dialog.Cancel();
    });
    reopened.Command(cmd::GridSettings);
}

TEST(GridDialog, HalfAnInchIsStoredAcrossAndDown) {
    TestCanvas canvas;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(grid_dialog::id::Across, "0.5 in");
        dialog.Type(grid_dialog::id::Down, "0.5 in");
        dialog.Ok();
    });
    BdrGridDialog(canvas.doc, canvas.view);
    {
        // The block closes the file before it is read back.
        ScopedFile file(FileOpen("grid.bin", FileMode::Write));
        ASSERT_TRUE(RecWriteBody(canvas.doc, *file, false));
    }
    const std::string body = ReadWholeFile("grid.bin");
    constexpr uint16_t kGridRecord = 14;
    // Directory entries of 8 bytes begin at offset 10. Each starts with a 2-byte record number and
    // has the position of its data in its last 4 bytes.
    size_t entry = 10;
    while (entry + 8 <= body.size() && body.compare(entry, 2, LittleEndian(kGridRecord, 2)) != 0)
        entry += 8;
    // The loop also ends when the entries run out, and then this stops the test before it reads
    // past the end.
    ASSERT_LE(entry + 8, body.size());
    uint32_t at = 0;
    // Copied instead of read through a cast pointer, because the position need not be aligned in
    // the string.
    std::memcpy(&at, &body[entry + 4], sizeof at);
    // Half an inch is 600 units, 0x0258, with a fraction of zero in the lower 16 bits. The two
    // steps lie one behind the other, 4 bytes each.
    EXPECT_EQ(body.substr(at, 8), LittleEndian(0x02580000) + LittleEndian(0x02580000));
}

TEST(ZoomDialog, RefusesWhatIsOutOfRangeAndShowsThePresentZoom) {
    using namespace zoom_dialog;
    TestBoard board;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // 25 percent is refused and the dialog stays open for the next try.
        dialog.Type(id::Zoom, "25");
        dialog.Ok();
        dialog.Type(id::Zoom, "150");
        dialog.Ok();
    });
    script.ThenMessage("between 30% and 400%");
    ASSERT_TRUE(DdlZoomDialog(board.view));
    // The zoom is stored upside down, as 1200 divided by the factor: 150 percent is 800, and a
    // larger number means a smaller picture.
    EXPECT_EQ(board.view.zoom, 800);
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(id::Zoom), "150%");
        dialog.Choose(id::Zoom, 0);
        dialog.Ok();
    });
    ASSERT_TRUE(DdlZoomDialog(board.view));
    EXPECT_EQ(board.view.zoom, kZoomActualSize);
}

// Both limits are taken, and a number typed over a chosen entry counts rather than the entry.
TEST(ZoomDialog, TakesBothLimitsAndWhatIsTypedOverAChosenEntry) {
    using namespace zoom_dialog;
    TestBoard board;
    // Twice the value of the actual size is half the size, hence the 50% that the dialog shows
    // first.
    BrdZoomSet(board.view, 2 * kZoomActualSize);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(id::Zoom), "50%");
        dialog.Type(id::Zoom, "401");
        dialog.Ok();
        EXPECT_EQ(dialog.FocusId(), id::Zoom);
        dialog.Type(id::Zoom, "400");
        dialog.Ok();
    });
    script.ThenMessage("Zoom factor must be between 30% and 400%");
    board.Command(cmd::AskZoom);
    // 400 percent is 1200 / 4 = 300. At the other limit 30 percent gives 4000, and 75 percent
    // gives 1600.
    EXPECT_EQ(board.view.zoom, 300);
    for (const auto& [typed, zoom] : {std::pair{"30", 4000}, {"75", 1600}}) {
        script.Then([typed](const DialogUser& dialog) {
            // An entry is chosen first so that the list has a selection; the typed number must win
            // over it when Return confirms.
            dialog.Choose(id::Zoom, 0);
            dialog.Type(id::Zoom, typed);
            dialog.Press(VK_RETURN);
        });
        board.Command(cmd::AskZoom);
        EXPECT_EQ(board.view.zoom, zoom) << typed;
    }
}

/// A change in one properties dialog, and a control that shows that it was made.
struct PropertyEdit {
    int tool;  ///< 0 for a picture, which is placed without its file dialog.
    std::function<void(const DialogUser&)> change;
    int proofId;
    const char* proof;
};

// Returns an object that is already on the page. With a tool it is drawn by dragging from corner
// to corner and then picked up as the view's current object; a picture is loaded, created and
// linked by hand, so its file must have been written before.
PageObject& Place(TestBoard& test, const PropertyEdit& edit, const RECT& box) {
    if (edit.tool) {
        test.Command(edit.tool);
        test.Drag(TopLeft(box), {box.right, box.bottom});
        return *test.view.currentObject;
    }
    PictureRecord record;
    PathFull(record.path, "logo.bmp");
    // EXPECT and not ASSERT, because the fatal checks of GoogleTest can only be used in functions
    // that return nothing.
    EXPECT_EQ(PicLoad(nullptr, record), PictureStatus::Ok);
    RECT place = box;
    PictureObject& picture =
        *PctCreateObject(test.doc, test.view, record, place, 0, kDefaultWrapMargin, PictureFit::Stretch);
    EXPECT_TRUE(ObjLinkToPage(test.doc, picture, nullptr, 0));
    return picture;
}

void OpenProperties(TestBoard& test, PageObject& object) {
    // The command works on the selection, so the object is selected first, even if it was just
    // placed.
    ObjSelect(test.view, &object);
    test.Command(cmd::ObjectProperties);
}

TEST(ObjectDialogs, ShowWhatTheySetAgainInTheReopenedDesign) {
    namespace rectangle = rectangle_dialog::id;
    namespace ellipse = ellipse_dialog::id;
    namespace line = line_dialog::id;
    namespace frame = frame_dialog::id;
    namespace picture = picture_dialog::id;
    const PropertyEdit edits[] = {
        {cmd::RectangleTool,
         [](const DialogUser& dialog) {
             dialog.Click(rectangle::Preset6);
             dialog.Choose(rectangle::Colour, "Red");
             dialog.Click(rectangle::Rounded);
             dialog.Type(rectangle::WrapLeft, "0.2 in");
         },
         rectangle::Colour, "Red"},
        {cmd::EllipseTool,
         [](const DialogUser& dialog) {
             dialog.Click(ellipse::Preset3);
             dialog.Choose(ellipse::Wrap, 0);
             dialog.Type(ellipse::Height, "0.5 in");
         },
         ellipse::Height, "0.500 in"},
        {cmd::LineTool,
         [](const DialogUser& dialog) {
             dialog.Click(line::Width4);
             dialog.Choose(line::Colour, "Red");
         },
         line::PenWidth, "4.0 pt"},
        {cmd::TextFrameTool,
         [](const DialogUser& dialog) {
             dialog.Choose(frame::Turns, 1);
             dialog.Choose(frame::Alignment, 1);
             dialog.Type(frame::TextLeft, "0.05 in");
             dialog.Click(frame::ArrowStop);
             dialog.Type(frame::Order, "3");
         },
         frame::Order, "3"},
        {0,
         [](const DialogUser& dialog) {
             dialog.Type(picture::Rotation, "90");
             dialog.Type(picture::CropLeft, "10");
             // The ink comes before the paper, since a picture of this kind offers no paper until
             // it has one.
             dialog.Choose(picture::Foreground, 6);
             dialog.Choose(picture::Background, 2);
         },
         picture::Rotation, "90.0"},
    };
    WriteBitmap("logo.bmp", 96, 48);

    std::vector<std::tuple<ObjectType, RECT, std::string>> shown;
    {
        TestBoard test;
        // Measured from the grid's origin, so that the box keeps the same place relative to the
        // grid wherever the origin lies. The objects start from one box and lie on top of each
        // other.
        const RECT box = RectAt(test.doc.gridOrigin.x + 300, test.doc.gridOrigin.y + 200, 600, 300);
        for (const PropertyEdit& edit : edits) {
            PageObject& object = Place(test, edit, box);
            std::string looks;
            DialogScript script;
            // Two steps for two openings: the first makes the change, the second proves that it
            // was stored and records the looks. Proof texts are in the dialog's own format, so
            // "90" typed is expected as "90.0".
            script.Then([&](const DialogUser& dialog) {
                edit.change(dialog);
                dialog.Ok();
            });
            script.Then([&](const DialogUser& dialog) {
                EXPECT_EQ(dialog.Text(edit.proofId), edit.proof);
                looks = Looks(dialog);
                dialog.Cancel();
            });
            OpenProperties(test, object);
            OpenProperties(test, object);
            // The bounds are read after the change, because the edits may move, resize or turn the
            // object.
            shown.emplace_back(object.type, object.Outer(), looks);
        }
        ASSERT_TRUE(test.SaveAs("dialogs.lbn"));
    }

    TestBoard reopened("dialogs.lbn");
    for (const auto& [type, outer, looks] : shown) {
        PageObject* object = reopened.doc.pages[0].first;
        // Objects cannot be kept across the reopening, so each is found again by its type and
        // bounds; the loop ends with null if neither fits, which the check below reports.
        while (object && (object->type != type || object->Outer() != outer))
            object = object->next;
        ASSERT_TRUE(object) << static_cast<int>(type);
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(Looks(dialog), looks) << dialog.Title();
            dialog.Screenshot(("formats-reopened-" + std::to_string(static_cast<int>(type))).c_str());
            dialog.Cancel();
        });
        OpenProperties(reopened, *object);
    }
}

TEST(PreferencesDialog, StoresItsPagesOnlyWhenConfirmedButAlwaysThePageShown) {
    TestBoard board;
    DialogScript script;
    // Escape has to come first: it expects the strip still visible and the sender still empty, and
    // the confirmed run changes settings that last beyond the dialog.
    for (const KeyCode ending : {KeyCode{VK_ESCAPE}, KeyCode{VK_RETURN}}) {
        script.Then([ending](const DialogUser& dialog) {
            dialog.Choose(preferences_dialog::id::Pages, 0);
            dialog.Screenshot("formats-preferences");
            dialog.Choose(preferences_dialog::id::Pages, 1);
            dialog.Screenshot("formats-preferences-designs");
            dialog.Choose(preferences_dialog::id::Pages, 0);
            // The shortcut toggles the box, which starts out checked, so it has to be clear
            // afterwards in both rounds.
            dialog.Press(key::Alt | 'S');
            EXPECT_FALSE(dialog.IsChecked(options_page::id::StatusStrip));
            dialog.Choose(options_page::id::DesktopColour, "Blue");
            dialog.Choose(preferences_dialog::id::Pages, 3);
            for (const auto& [field, text] : {std::pair{user_page::id::Name, "Ada Plum"},
                                              {user_page::id::Address1, "1 Plum Lane"},
                                              {user_page::id::Address2, ""},
                                              {user_page::id::City, "Salem"},
                                              {user_page::id::State, "OR"},
                                              {user_page::id::Postcode, "97301"}})
                dialog.Type(field, text);
            dialog.Screenshot("formats-preferences-user");
            dialog.Press(ending);
        });
        PrefRunDialog(&board.doc, &board.view, false);
        const bool confirmed = ending == VK_RETURN;
        EXPECT_EQ(FrameShowsStrip(FrameStrip::Status), !confirmed);
        EXPECT_EQ(AppPrefs().desktop.chosen != 0, confirmed);
        // The page shown last is remembered even after Escape, so 3 is expected in both rounds.
        EXPECT_EQ(PnmGetInt(ProfileName::Dialogs, ProfileName::Preferences, 0), 3);
        char from[256];
        PrfGetString("ENVELOPE", "FROM", "", from);
        // The lines of the address are joined by carriage returns. The second address line was
        // left empty and must not leave a blank line behind.
        EXPECT_STREQ(from, confirmed ? "Ada Plum\r1 Plum Lane\rSalem, OR  97301" : "");
    }
    // The first number is pure blue in the Windows order, where blue is the highest of the three
    // colour bytes.
    EXPECT_EQ(PnmGetHexPair(ProfileName::Colors, ProfileName::Desktop), (HexPair{0xFF0000, 2}));
}

// The design page shows this design's own settings, each in its box, so that OK without a change keeps them all; the
// boxes around the field codes' one show the opposite.
TEST(PreferencesDialog, TheFieldCodesBoxShowsWhetherCodesAreShownAndKeepsIt) {
    namespace id = document_page::id;
    // Tried both ways round, so that a box that always opens checked or always clear fails in one
    // of the rounds.
    for (const bool shown : {true, false}) {
        TestBoard board;
        board.doc.flags.Assign(DocFlag::ShowFieldCodes, shown);
        board.doc.flags.Assign(DocFlag::PicturePlaceholders, !shown);
        board.view.flags.Assign(ViewFlag::FrameOutlines, !shown);
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            dialog.Choose(preferences_dialog::id::Pages, 1);
            EXPECT_EQ(dialog.IsChecked(id::FieldCodes), shown);
            EXPECT_EQ(dialog.IsChecked(id::Placeholders), !shown);
            EXPECT_EQ(dialog.IsChecked(id::FrameOutlines), !shown);
            dialog.Ok();
        });
        board.Command(cmd::Preferences);
        EXPECT_EQ(board.doc.flags.Has(DocFlag::ShowFieldCodes), shown);
        EXPECT_EQ(board.doc.flags.Has(DocFlag::PicturePlaceholders), !shown);
        EXPECT_EQ(board.view.flags.Has(ViewFlag::FrameOutlines), !shown);
    }
}

TEST(PreferencesDialog, OffersEveryRecordThatANumberCanHoldOfALongList) {
    std::string list = "First,Last\n";
    // More records than 32767, the largest signed 16-bit number. The record asked for, 32766, lies
    // just below that limit, and a cap set lower would refuse it. The first line names the fields
    // and is not a record.
    for (int record = 0; record < 40000; ++record)
        list += "Ada,Plum\n";
    TestBoard board;
    WriteWholeFile("list.csv", list);
    PathFull(board.doc.mergePath, "list.csv");
    board.doc.mergeKind = static_cast<int>(MergeKind::Text);
    board.doc.flags.Set({DocFlag::ShowMergeData, DocFlag::MergeFirstRecord});
    // The fields are loaded before the dialog opens, so that its page knows the list that the
    // record number belongs to.
    ASSERT_TRUE(MrgLoadFieldList(board.doc, &board.view));
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(preferences_dialog::id::Pages, 1);
        dialog.Type(document_page::id::Record, "32766");
        dialog.Ok();
    });
    PrefRunDialog(&board.doc, &board.view, false);
    // The OK has to do both, keep the number and read that record's fields.
    EXPECT_EQ(board.doc.mergeRecordSaved, 32766);
    EXPECT_EQ(board.doc.mergeFields[0], std::string_view("Ada"));
}

/// Two languages without a speller, each standing in for the other.
TEST(PreferencesDialog, ListsLanguagesThatStandInForEachOther) {
    // Builds the language file by hand. These 12 bytes and the 4-byte count make a header of 16
    // bytes. Then come entries of 92 bytes, with room for 100 of them: 16 + 100 * 92 is 9216,
    // where the second table begins, with records of 934 bytes.
    const auto container = LittleEndian(0xFF005651) + LittleEndian(12, 2) + LittleEndian(24, 2) + LittleEndian(0);
    std::string file = container + LittleEndian(2);
    // Fills the rest with zeros, so that the fields not written below are empty and the offsets
    // exist for replace.
    file.resize(9216 + 934 * 2);
    for (uint32_t n = 0; n < 2; ++n) {
        const std::string name = n == 0 ? "Ping" : "Pong";
        // Each replace puts in as many bytes as it takes out, 2 + 2 plus the name here, so that
        // the positions behind it do not shift.
        file.replace(16 + 92 * n, 2 + 2 + name.size(), LittleEndian(200 + n, 2) + LittleEndian(0, 2) + name);
        file.replace(16 + 92 * n + 88, 4, LittleEndian(1 - n, 2) + LittleEndian(100 + n, 2));
        file.replace(9216 + 934 * n + 46, 2 + name.size(), LittleEndian(100 + n, 2) + name);
    }
    WriteWholeFile("lang.db1", file);

    TestBoard board;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(preferences_dialog::id::Pages, 0);
        EXPECT_EQ(dialog.Entries(options_page::id::Language), (std::vector<std::string>{"Ping", "Pong"}));
        dialog.Cancel();
    });
    PrefRunDialog(&board.doc, &board.view, false);
}

}  // namespace
