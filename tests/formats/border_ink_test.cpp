// A double line keeps its bars in the order that its border dialog showed, on every side of a paragraph and of a frame:
// the records hold the lower and the right bars first, so only the ink tells whether the dialog and the painter agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "document/body/body.h"
#include "objects/editing/selection.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "res/text.h"
#include "support/field_sweep.h"
#include "support/test_canvas.h"
#include "support/test_editor.h"
#include "text/border_dialogs.h"
#include "text/format_dialogs.h"

namespace {

constexpr int kThinThickPreset = 6;
/// Bars of 3 and 9 points with 3 between them: wide enough to measure on the screen.
constexpr const char* kThin = "3 pt";
constexpr const char* kThick = "9 pt";
/// How far outside the lines a walk towards the middle starts.
constexpr int kStartOutside = 12;

/// What a window showed, with its width.
struct Shown {
    int width = 0;
    std::vector<uint32_t> pixels;
};

Shown ShownBy(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {Width(client), WindowPixels(window)};
}

/// The lengths of the runs of pixels that changed between two pictures, met on a walk of `count` steps from `from`.
std::vector<int> NewInkRuns(const Shown& before, const Shown& after, POINT from, POINT step, int count) {
    std::vector<int> runs;
    bool inRun = false;
    for (POINT at = from; count-- > 0; at = {at.x + step.x, at.y + step.y}) {
        const size_t index = static_cast<size_t>(at.y) * after.width + at.x;
        const bool changed = index < after.pixels.size() && before.pixels[index] != after.pixels[index];
        if (changed && !inRun)
            runs.push_back(0);
        if (changed)
            ++runs.back();
        inRun = changed;
    }
    return runs;
}

/// In a border dialog: a thin-thick line of the widths above on the sides that the dialog starts with.
void ChooseThinThick(const DialogUser& dialog) {
    DialogScript widths;
    widths.Then([](const DialogUser& lineStyle) {
        using namespace line_style_dialog::id;
        lineStyle.Type(FirstWidth, kThin);
        lineStyle.Type(Gap, kThin);
        lineStyle.Type(SecondWidth, kThick);
        lineStyle.Ok();
    });
    dialog.Choose(border_dialog::id::Sides, 0);
    dialog.Click(border_dialog::id::Presets + kThinThickPreset);
    dialog.Click(border_dialog::id::LineStyle);
    dialog.Ok();
}

/// The walks from outside each side of `box` (window pixels) to its middle, in the order top, bottom, left, right.
struct Walk {
    const char* side;
    POINT from, step;
    int count;
};

std::vector<Walk> WalksInto(const RECT& box) {
    const POINT middle = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    return {
        {"top", {middle.x, box.top - kStartOutside}, {0, 1}, middle.y - box.top + kStartOutside},
        {"bottom", {middle.x, box.bottom + kStartOutside}, {0, -1}, box.bottom - middle.y + kStartOutside},
        {"left", {box.left - kStartOutside, middle.y}, {1, 0}, middle.x - box.left + kStartOutside},
        {"right", {box.right + kStartOutside, middle.y}, {-1, 0}, box.right - middle.x + kStartOutside},
    };
}

void ExpectThinBarsOutside(const Shown& before, const Shown& after, const RECT& box) {
    for (const Walk& walk : WalksInto(box)) {
        const std::vector<int> runs = NewInkRuns(before, after, walk.from, walk.step, walk.count);
        // What lies inside may move to make room for the line: only the first two runs are its bars.
        ASSERT_GE(runs.size(), 2u) << walk.side << ": the bars of a double line";
        EXPECT_LT(runs[0], runs[1]) << walk.side << ": the thin bar is outside, the thick one inside";
    }
}

}  // namespace

TEST(BorderInk, AThinThickLineHasItsThinBarOutsideOnEverySide) {
    {
        SCOPED_TRACE("a text frame");
        TestCanvas canvas;
        const RECT box = RectAt(1500, 1200, 2400, 1500);
        TextFrame& frame = canvas.AddFrame(box, "");
        ObjSelect(canvas.view, &frame);
        canvas.Paint();
        const Shown before = ShownBy(canvas.view.window);
        RunScripted(ChooseThinThick, [&] { EXPECT_TRUE(BdrApplyToSelection(canvas.view)); });
        canvas.Paint();
        const POINT topLeft = canvas.InWindow({box.left, box.top});
        const POINT bottomRight = canvas.InWindow({box.right, box.bottom});
        ExpectThinBarsOutside(before, ShownBy(canvas.view.window), {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    }
    {
        SCOPED_TRACE("a paragraph");
        TestEditor editor("a\nbb\nc");
        // Both pictures with the caret at the start, so that only the border differs.
        editor.Select(0, 0, 0, 0);
        editor.Settle();
        const Shown before = ShownBy(editor.view.window);
        editor.Select(1, 0, 1, 2);
        RunScripted(ChooseThinThick,
                    [&] { EXPECT_TRUE(FmtParaDialog(editor.doc, editor.view, editor.Flow(), ParaDialogKind::Borders)); });
        editor.Select(0, 0, 0, 0);
        editor.Settle();
        const Shown after = ShownBy(editor.view.window);
        // The box is where the ink changed: walk down the middle of the window to find its top and bottom, then
        // across its middle row for its sides.
        const int middleX = after.width / 2;
        const int rows = static_cast<int>(after.pixels.size()) / after.width;
        int top = -1, bottom = -1;
        for (int y = 0; y < rows; ++y) {
            if (before.pixels[y * after.width + middleX] != after.pixels[y * after.width + middleX]) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        ASSERT_GE(top, 0) << "no border was drawn";
        int left = -1, right = -1;
        const int middleY = (top + bottom) / 2;
        for (int x = 0; x < after.width; ++x) {
            if (before.pixels[middleY * after.width + x] != after.pixels[middleY * after.width + x]) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        ExpectThinBarsOutside(before, after, {left + kStartOutside, top + kStartOutside, right - kStartOutside,
                                              bottom - kStartOutside});
    }
}

namespace {

/// The columns, left and right, between which `after` differs from `before`.
std::pair<int, int> ChangedColumns(const Shown& before, const Shown& after) {
    int left = after.width, right = -1;
    for (size_t i = 0; i < after.pixels.size(); ++i) {
        if (before.pixels[i] != after.pixels[i]) {
            left = std::min(left, static_cast<int>(i % after.width));
            right = std::max(right, static_cast<int>(i % after.width));
        }
    }
    return {left, right};
}

}  // namespace

// Each width that the paragraph border dialog offers gives the box of an indented paragraph the width that its name
// says: the whole frame is wider than the room between the indents, which is wider than the longest line.
TEST(BorderInk, EachBoxWidthOfTheParagraphBorderDialogIsAsItsNameSays) {
    std::map<std::string, int> widths;
    for (const char* entry : {"Whole frame", "Between the indents", "Longest line"}) {
        TestEditor editor("a\nbb\nc");
        editor.Select(0, 0, 0, 0);
        editor.Settle();
        const Shown before = ShownBy(editor.view.window);
        editor.Select(1, 0, 1, 2);
        RunScripted(
            [](const DialogUser& dialog) {
                dialog.Choose(paragraph_dialog::id::Pages, 0);
                dialog.Type(paragraph_dialog::id::LeftIndent, "0.5");
                dialog.Type(paragraph_dialog::id::RightIndent, "0.5");
                dialog.Ok();
            },
            [&] { EXPECT_TRUE(FmtParaDialog(editor.doc, editor.view, editor.Flow(), ParaDialogKind::Format)); });
        RunScripted(
            [&](const DialogUser& dialog) {
                dialog.Click(paragraph_border_dialog::id::Presets + 1);
                dialog.Choose(paragraph_border_dialog::id::Extent, entry);
                dialog.Ok();
            },
            [&] { EXPECT_TRUE(FmtParaDialog(editor.doc, editor.view, editor.Flow(), ParaDialogKind::Borders)); });
        editor.Select(0, 0, 0, 0);
        editor.Settle();
        const auto [left, right] = ChangedColumns(before, ShownBy(editor.view.window));
        widths[entry] = right - left;
    }
    EXPECT_GT(widths["Whole frame"], widths["Between the indents"]);
    EXPECT_GT(widths["Between the indents"], widths["Longest line"]);
    EXPECT_GT(widths["Longest line"], 0);
}
