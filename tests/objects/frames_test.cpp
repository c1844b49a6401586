/*
 * Checks how text frames place their text and how keys move from one frame to another. Alignment
 * cases build lines by hand or let a frame lay them out, then read the aligned positions back.
 * Frame cases change fit, angle, alignment or size, run the layout and compare, with fixed
 * character widths where the result depends on them. Form cases share a canvas and a helper that
 * records which frame each navigation step reaches.
 */
#include <gtest/gtest.h>

#include "docwin/pane.h"
#include "objects/frames/navigation.h"
#include "objects/frames/text_frame.h"
#include "objects/object_layout.h"
#include "objects/page_lists.h"
#include "objects/painting/alignment.h"
#include "runtime/messages.h"
#include "support/printers.h"
#include "support/test_canvas.h"
#include "text/format_tables.h"
#include "text/layout.h"

namespace {

constexpr int kChar = TestDocument::kCharWidth;
constexpr int kLine = TestDocument::kLineHeight;

// Paragraphs refer to their format by index, so the alignment goes on a copy that is interned
// anew. Writing to the table entry itself could realign other paragraphs with the same index.
void Align(Document& doc, Paragraph& paragraph, ParaAlignment alignment) {
    ParaFormat format = doc.paraFormats[paragraph.format];
    format.Set(para_bits::Alignment, static_cast<int>(alignment));
    paragraph.format = FmtInternParaFormat(doc, format, 0);
}

std::vector<int> AlignedStarts(const TextFlow& flow, Paragraph& paragraph) {
    std::vector<int> starts;
    for (int line = 0; line < paragraph.lineCount; ++line)
        starts.push_back(RndAlignedPiece(flow, paragraph, line).x);
    return starts;
}

TEST(Alignment, MovesAllThePiecesOfALineTogether) {
    TestDocument test;
    test.UseFixedWidths();
    // The text ends at 700 + 300 = 1000 and the segment at 2000, so 1000 is free: centring shifts
    // the pieces by 500, right alignment by 1000. Justify leaves this closing line unstretched. In
    // the last case the first piece has an explicit end instead of a line start, and right
    // alignment moves nothing.
    const struct {
        ParaAlignment alignment;
        LineFlag firstPieceFlag;
        std::vector<int> starts;
    } cases[] = {
        {ParaAlignment::Centre, LineFlag::LineStart, {500, 800, 1200}},
        {ParaAlignment::Right, LineFlag::LineStart, {1000, 1300, 1700}},
        {ParaAlignment::Justify, LineFlag::LineStart, {0, 300, 700}},
        {ParaAlignment::Right, LineFlag::ExplicitEnd, {0, 300, 700}},
    };
    for (const auto& c : cases) {
        // The last piece ends in a blank and the paragraph mark, neither of which counts.
        char text[] = "a bcd ";
        TextLine lines[] = {
            {.x = 0, .width = 300, .right = 2000, .flags = {LineFlag::SegmentStart, c.firstPieceFlag}, .length = 2},
            {.x = 300, .width = 400, .right = 2000, .offset = 2, .length = 2},
            {.x = 700,
             .width = 300 + 2 * kChar,
             .right = 2000,
             .flags = LineFlag::ExplicitEnd,
             .offset = 4,
             .length = 2},
        };
        for (TextLine& line : lines)
            line.flags.Set(LineFlag::ParagraphEnd);
        Paragraph paragraph = {.text = text, .length = 6, .lines = lines, .lineCount = 3};
        Align(test.doc, paragraph, c.alignment);
        EXPECT_EQ(AlignedStarts(test.Flow(), paragraph), c.starts);
    }
}

TEST(Alignment, JustifiedLinesFillTheirSegment) {
    TestDocument test;
    TextFlow& flow = *test.AddFrame({0, 0, 1301, 2000}, "aa bb cc dddd ee").flow;
    Align(test.doc, *flow.first, ParaAlignment::Justify);
    test.UseFixedWidths();
    // Eight characters fit on the first line. Its free width, 1301 - 8 * kChar, is odd, so two
    // blanks cannot share it equally, yet the text must end exactly at 1301. The last line keeps
    // its natural seven characters.
    EXPECT_EQ(AlignedStarts(flow, *flow.first), (std::vector{0, 0}));
    EXPECT_EQ(RndLineTextEnd(flow, *flow.first, 0), 1301);
    EXPECT_EQ(RndLineTextEnd(flow, *flow.first, 1), 7 * kChar);
}

TEST(TextFrames, FollowTheirTextAroundTheKeptEdges) {
    using enum FrameFit;
    constexpr int w = 4 * kChar, h = 2 * kLine;
    // The area's corner is where the text begins. At 9000 the text runs down the page from the top
    // right, so KeepStart holds the point (3000, 3000), w is measured downwards and h to the left.
    // KeepEnd holds the opposite corner, (2000, 4000).
    const struct {
        int angle;
        FrameFit fit;
        RECT box;
        POINT areaCorner;
    } cases[] = {
        {0, KeepStart, {2000, 3000, 2000 + w, 3000 + h}, {2000, 3000}},
        {0, KeepCentre, {2500 - w / 2, 3500 - h / 2, 2500 + w / 2, 3500 + h / 2}, {2500 - w / 2, 3500 - h / 2}},
        {0, KeepEnd, {3000 - w, 4000 - h, 3000, 4000}, {3000 - w, 4000 - h}},
        {9000, KeepStart, {3000 - h, 3000, 3000, 3000 + w}, {3000, 3000}},
        {9000, KeepEnd, {2000, 4000 - w, 2000 + h, 4000}, {2000 + h, 4000 - w}},
        {18000, KeepStart, {3000 - w, 4000 - h, 3000, 4000}, {3000, 4000}},
        {27000, KeepStart, {2000, 4000 - w, 2000 + h, 4000}, {2000, 4000}},
    };
    TestDocument test;
    test.UseFixedWidths();
    for (const auto& c : cases) {
        TextFrame& frame = test.AddFrame({2000, 3000, 3000, 4000}, "ab\nabcd");
        frame.options = {c.fit, c.fit};
        TfrSetAngle(frame, c.angle);
        ObjUpdateLayout(test.doc, frame, 0, ObjectUpdate::Relayout);
        test.Layout();
        EXPECT_EQ(frame.Box(), c.box) << c.angle;
        EXPECT_EQ(TopLeft(frame.flow->areas[0].rect), c.areaCorner) << c.angle;
    }
}

TEST(TextFrames, AlignTheirTextVertically) {
    using enum VerticalAlignment;
    // Three lines of 200 take 600 of the 1200. Centring therefore starts at 300 and bottom
    // alignment at 600, while spreading puts the last line at 1200 - 200 = 1000.
    const struct {
        VerticalAlignment alignment;
        int firstTop, lastTop;
    } cases[] = {{Top, 0, 400}, {Centre, 300, 700}, {Bottom, 600, 1000}, {Spread, 0, 1000}};
    TestDocument test;
    test.UseFixedWidths();
    for (const auto& c : cases) {
        TextFrame& frame = test.AddFrame({0, 0, 1000, 1200}, "a\vb\vc");
        frame.flow->SetAlignment(c.alignment);
        // The second round starts from text that is aligned already.
        for (int round = 0; round < 2; ++round) {
            TfrLayoutFrame(frame, true);
            test.Layout();
            EXPECT_EQ(frame.flow->first->Lines().front().top, c.firstTop);
            EXPECT_EQ(frame.flow->first->Lines().back().top, c.lastTop);
        }
    }
}

TEST(TextFrames, KeepRoomForTextHoweverSmall) {
    TestDocument test;
    // The side insets ask for 300 in a width of 100. They are cut to 98 and 1, which leaves 1 for
    // text; the upper and lower ones fit in 1000 and stay.
    const TextFrame* frame = TfrCreate(test.doc, test.view, {0, 0, 100, 1000}, Margins::All(150), 0, {}, false, 0);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->insets, (Margins{98, 150, 1, 150}));
}

TEST(TextFrames, ACopyOfAPendingFrameIsLaidOutOnceItIsPlaced) {
    TestDocument test;
    test.UseFixedWidths();
    TextFrame& frame = test.AddFrame({0, 0, 2000, 1000}, "aaa bbb");
    frame.flow->itemKey = 3;
    frame.width -= 1500;
    TfrLayoutFrame(frame, false);
    ASSERT_TRUE(frame.flow->IsPending());

    TextFrame* copy = TfrCopy(test.doc, test.doc, frame, true);
    ASSERT_TRUE(copy);
    // A queue link taken over from the pending original would tie the copy to a queue it was never
    // entered in.
    EXPECT_EQ(copy->flow->state, FlowState::Complete);
    EXPECT_EQ(copy->flow->nextQueued, nullptr);
    EXPECT_EQ(copy->flow->itemKey, 3);
    ObjUnlinkFromPage(test.doc, frame);
    ObjDestroy(test.doc, frame);

    // Being linked to a page is what gets the copy laid out. A width of 500 holds four characters
    // but not seven, hence the break after the blank.
    ASSERT_TRUE(ObjLinkToPage(test.doc, *copy, nullptr, 0));
    test.Layout();
    EXPECT_EQ(TestDocument::ShownText(*copy->flow), "aaa \nbbb");
}

class Form : public testing::Test {
protected:
    TextFrame& Stop(POINT corner, int order, const char* name) {
        TextFrame& frame = canvas.AddFrame(RectAt(corner.x, corner.y, 900, 400), name);
        frame.options.tabStop = frame.options.arrowStop = true;
        frame.navigationOrder = order;
        return frame;
    }

    // The names of the frames that so many steps reach, or '-' for a step that goes nowhere.
    std::string Walk(TextFrame& from, NavDirection direction, int steps) {
        TfrActivateAt(*from.flow, canvas.view, FlowEnd::Start);
        std::string names;
        for (int step = 0; step < steps; ++step) {
            // The starting frame is taken from the current flow on each step, because the step
            // before may have changed it.
            const bool moved = TfrNavigate(canvas.doc, canvas.view, *As<TextFrame>(canvas.Flow().owner), direction);
            names += moved ? canvas.Flow().first->text[0] : '-';
        }
        return names;
    }

    TestCanvas canvas{Tool::Text};
};

TEST_F(Form, TabGoesRoundThePageAndThroughGroups) {
    TextFrame& a = Stop({0, 0}, 1, "a");
    // The group takes its turn by its own order, 2, and inside it b (1) precedes c (2) although c
    // is listed first. Of d and e, which share order 3, the one added later comes first going
    // forwards. The other design index keeps x out of the round.
    GroupObject& group = canvas.Group({&Stop({0, 1000}, 2, "c"), &Stop({1000, 1000}, 1, "b")});
    group.flags.Set(ObjectFlag::GroupTabStop);
    group.navigationOrder = 2;
    Stop({0, 2000}, 3, "e");
    Stop({1000, 2000}, 3, "d");
    Stop({0, 3000}, 4, "f");
    Stop({0, 4000}, 2, "x").designIndex = 1;

    EXPECT_EQ(Walk(a, NavDirection::NextTab, 6), "bcdefa");
    EXPECT_EQ(Walk(a, NavDirection::PreviousTab, 6), "fedcba");
    EXPECT_TRUE(canvas.view.HasRange()) << "Tab selects the text";
}

TEST_F(Form, KeysPassOverAGroupWithoutFrames) {
    TextFrame& a = Stop({0, 0}, 1, "a");
    GroupObject& shapes =
        canvas.Group({&canvas.AddShape({0, 1000, 900, 1400}), &canvas.AddShape({0, 1500, 900, 1900})});
    // Both stop flags are set, but no member can take the caret. Tab passes on to b and wraps
    // round to a, while the arrow directions end at b.
    shapes.flags.Set({ObjectFlag::GroupTabStop, ObjectFlag::GroupArrowStop});
    shapes.navigationOrder = 2;
    Stop({0, 2000}, 3, "b");
    EXPECT_EQ(Walk(a, NavDirection::NextTab, 2), "ba");
    EXPECT_EQ(Walk(a, NavDirection::PreviousTab, 2), "ba");
    EXPECT_EQ(Walk(a, NavDirection::Next, 2), "b-");
    EXPECT_EQ(Walk(a, NavDirection::Down, 2), "b-");
}

TEST_F(Form, KeysLeaveAFrameOnlyWhenTheTextHasNoUseForThem) {
    TextFrame& a = Stop({0, 0}, 1, "a");
    const TextFrame& b = Stop({0, 1000}, 2, "b");
    TfrActivateAt(*a.flow, canvas.view, FlowEnd::Start);
    const auto press = [&](KeyCode code) {
        WpvHandleMessage(canvas.doc, canvas.view, msg::KeyStroke, VirtualKey(code), PackKey(code));
        canvas.Layout();
        return canvas.Flow().owner;
    };
    EXPECT_EQ(press(key::Alt | VK_DOWN), &a) << "Alt with an arrow is for drop-down lists";
    // Right only moves the caret behind the single letter here. Once the tab is typed the caret is
    // at the end of the text again, and the next Right goes on to b.
    EXPECT_EQ(press(VK_RIGHT), &a);
    EXPECT_EQ(press(key::Ctrl | VK_TAB), &a);
    WpvHandleMessage(canvas.doc, canvas.view, WM_CHAR, '\t', 0);
    EXPECT_STREQ(a.flow->first->text, "a\t");
    EXPECT_EQ(press(VK_RIGHT), &b);
    EXPECT_EQ(press(key::Shift | VK_TAB), &a);
}

TEST_F(Form, ArrowsGoToTheNearestFrameInLine) {
    // The frame x starts higher than b, but its span from 2000 to 2900 shares no column with a,
    // which ends at 900. Down therefore picks b, whose span starts at 500. Next follows the
    // navigation order and does visit x.
    TextFrame& a = Stop({0, 0}, 1, "a");
    Stop({2000, 500}, 2, "x");
    Stop({500, 1000}, 3, "b");
    TextFrame& c = Stop({0, 2000}, 4, "c");
    EXPECT_EQ(Walk(a, NavDirection::Down, 3), "bc-");
    EXPECT_EQ(Walk(a, NavDirection::Next, 4), "xbc-");
    EXPECT_EQ(Walk(c, NavDirection::Up, 1), "b");
    // Going up enters the frame behind its single letter, not at its start.
    EXPECT_EQ(canvas.view.caret.position.offset, 1);
}

}  // namespace
