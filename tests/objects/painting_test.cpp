/*
 * Paints page objects, lines of text and selections, and asks for colours and brushes, then checks
 * the outcome on a test canvas, on a printer's context or from the functions' results. The helpers
 * at the top fill a canvas with shapes, formatted paragraphs and frames; the band test and a print
 * sample share that page. Where two ways of painting should agree, a test reads the pixels after
 * the first way, runs the second on the same view and counts the differences. That order matters,
 * since the second way paints over what the first one showed. Other tests look up the colour at
 * chosen points of the page.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "document/inline_codes.h"
#include "document/preferences.h"
#include "docwin/tools.h"
#include "docwin/typing.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/util.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/colour_list.h"
#include "graphics/printing/print_job.h"
#include "objects/editing/guides.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/painting/borders.h"
#include "objects/painting/colours.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/page_painter.h"
#include "objects/pictures/picture_object.h"
#include "support/refusal_sweep.h"
#include "support/screenshot.h"
#include "support/test_canvas.h"
#include "text/border_dialogs.h"
#include "text/border_sets.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/tab_sets.h"

namespace {

constexpr uint8_t kBlueIndex = 1;
constexpr uint8_t kYellowIndex = 6;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// At 100 percent the foreground leaves nothing of the background to be seen, so the background
// index can stay zero.
constexpr ShadeRecord Solid(uint8_t colour) {
    return {.kind = shade_kind::Tint, .firstPercent = 100, .foreground = colour};
}

BorderBox AllRound(const BorderLine& line) {
    return {line, line, line, line};
}

// Counts the places where two pictures differ: {1, 2, 3} against {1, 5, 3} gives 1. The walk goes
// by the length of a, so b must be at least as long.
int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    return std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus(), std::not_equal_to());
}

// Hands change a copy of each paragraph's format with the paragraph's number, then points the
// paragraph at the interned result. The flow's end paragraph stops the walk and keeps its format.
// Layout waits until all paragraphs are changed, since the lines so far were broken for the old
// formats.
template <typename Change>
void Reformat(TestCanvas& canvas, TextFrame& frame, Change change) {
    for (Paragraph* paragraph = frame.flow->first; !paragraph->IsEnd(); paragraph = paragraph->next) {
        // A copy, because the table is reached by index and other paragraphs may hold the same
        // one: a change in place would reformat them too.
        ParaFormat format = canvas.doc.paraFormats[paragraph->format];
        change(format, paragraph->number);
        paragraph->format = FmtInternParaFormat(canvas.doc, format, 0);
    }
    TfrLayoutFrame(frame, true);
    canvas.Layout();
}

void AddShapes(TestCanvas& canvas) {
    const uint8_t kinds[] = {1, 2, 7, 14, 240, 242};
    for (int i = 0; i < std::ssize(kinds); ++i) {
        // Left edges run from 300 to 5800 with gaps of 200, so the last shape ends at 6700, clear
        // of the line that starts at 7000. By i % 3 the shapes take turns as plain rectangle,
        // rounded rectangle and ellipse.
        ShapeObject& shape = canvas.AddShape(RectAt(300 + 1100 * i, 300, 900, 700),
                                             i % 3 == 2 ? ObjectType::Ellipse : ObjectType::Rectangle);
        shape.fill = {0, kinds[i], 60, 100, kBlueIndex, kYellowIndex};
        shape.outline = BdrPresetLine(i + 2);
        shape.corner = i % 3 == 1 ? SIZE{300, 300} : SIZE{};
    }
    canvas.AddLine({7000, 1000, 7800, 300}, 67).colour = kRedIndex;
}

void AddParagraphs(TestCanvas& canvas) {
    Document& doc = canvas.doc;
    TextFrame& aligned =
        canvas.AddFrame({300, 1300, 2700, 3100},
                        "Left\nRight\nCentre\nJustified text fills each line but the last one of its paragraph.");
    // The paragraph's number serves as the alignment value. Numbers start at 0, so Centre, the
    // third paragraph, gets 2, the value the typing test uses for its centred text.
    Reformat(canvas, aligned, [](ParaFormat& format, int number) { format.Set(para_bits::Alignment, number); });

    TextFrame& lists = canvas.AddFrame({2900, 1300, 5300, 3100}, "Round\t1\nDiamond\t22\nLetter\t333");
    Reformat(canvas, lists, [&](ParaFormat& format, int number) {
        // Numbers 0, 1 and 2 give leaders 1 to 3 here and bullet kinds 2 to 4 below. The stop is
        // right-aligned, so 1, 22 and 333 end at the same place.
        TabStop stop = {TabType::Right, static_cast<TabLeader>(number + 1), 2300};
        format.tabSet = TabSetIntern(doc, {1, 0, &stop});
        format.bullet = NumInternBullet(doc, {static_cast<BulletKind>(number + 2), 100, 200, 0, kRedIndex, '>', 0});
        format.leftIndent = 300;
    });

    TextFrame& boxed = canvas.AddFrame({5500, 1300, 7800, 3100}, "One box for\ntwo paragraphs");
    const BorderSet set = {BdrPresetLine(1),    AllRound(BdrPresetLine(4)), 50, 50, 50, 50,
                           Solid(kYellowIndex), BorderExtent::Segment};
    // The number is ignored on purpose: both paragraphs must end up with the same border set and
    // indents to share one box.
    Reformat(canvas, boxed, [&](ParaFormat& format, int) {
        format.borderSet = BdrInternBorderSet(doc, set);
        format.leftIndent = format.rightIndent = 200;
    });
}

void AddFrames(TestCanvas& canvas) {
    // Four frames side by side at angles 0, 9000, 18000 and 27000, with border presets 4 to 7, so
    // each angle is seen with another border.
    for (int turns = 0; turns < 4; ++turns) {
        TextFrame& frame = canvas.AddFrame(RectAt(300 + 1400 * turns, 3400, 1200, 1000), "Turned text");
        frame.border = AllRound(BdrPresetLine(4 + turns));
        frame.insets = Margins::All(150);
        TfrSetAngle(frame, turns * 9000);
        // The frame was made, with its text, before its border, insets and angle were set, so its
        // lines have to be laid out again.
        TfrLayoutFrame(frame, true);
    }
    canvas.AddFrame({6000, 3400, 7800, 3750}, "Fits\nOverflows");
    canvas.AddFrame({6000, 4100, 7800, 4400}, "A form's field").options.outline = FrameOutline::Sunken;
    ObjSelect(canvas.view, &canvas.AddFrame({600, 4900, 3000, 5500}, "Selected"));
    canvas.Layout();
}

// The rows are placed at 300 to 1000, 1300 to 3100, 3400 to 4400 and 4900 to 5500, so the guide at
// 4700 falls in the gap above the selected frame.
void AddEverything(TestCanvas& canvas) {
    canvas.view.flags = {ViewFlag::FrameOutlines, ViewFlag::ParagraphMarks};
    AddShapes(canvas);
    AddParagraphs(canvas);
    AddFrames(canvas);
    EXPECT_TRUE(SnapAddHGuide(canvas.doc, 0, 4700));
}

TEST(PagePainting, BandsShowWhatDirectPaintingShows) {
    TestCanvas canvas;
    AddEverything(canvas);
    canvas.Paint();
    SaveScreenshot(canvas.view.window, "objects-page");

    // The last one has the page's end, and the workspace below it, in the window.
    const struct {
        int zoom;
        POINT origin;
    } places[] = {{1200, {0, 1200}}, {700, {-333, 1077}}, {3100, {-900, 500}}};
    for (const auto& place : places) {
        canvas.view.zoom = place.zoom;
        canvas.view.originX = place.origin.x;
        canvas.view.originY = place.origin.y;
        // The context takes its mapping from the view, so it is set up again after zoom and origin
        // change; otherwise both paintings would still use the last place's mapping.
        WpvSetupDC(*canvas.view.dc, canvas.view);
        canvas.Paint();
        const auto direct = canvas.Pixels();
        // Blackened in between, so that a strip the bands miss shows up as a difference instead of
        // passing with pixels left from the direct painting.
        PatBlt(ScopedWindowDc(canvas.view.window).Get(), 0, 0, 1000, 1000, BLACKNESS);
        canvas.PaintInBands();
        EXPECT_EQ(Differences(canvas.Pixels(), direct), 0) << place.zoom;
    }
}

TEST(PagePainting, APagePaintsItsHeadLastAndAGroupItsFirstMemberFirst) {
    TestCanvas canvas;
    // The two squares overlap from 1500 to 2000, so the colour at 1750 tells which of them was
    // painted last. On the page that is the second one, added later.
    ShapeObject& first = canvas.AddShape({1000, 1000, 2000, 2000});
    ShapeObject& second = canvas.AddShape({1500, 1500, 2500, 2500});
    first.fill = Solid(kRedIndex);
    second.fill = Solid(kBlueIndex);
    canvas.Paint();
    EXPECT_EQ(canvas.ColourAt({1750, 1750}), kBlue);
    // The first shape is now the last member. Members are painted in the order given here, so red
    // ends up on top and the colour at the same point changes.
    canvas.Group({&second, &first});
    canvas.Paint();
    EXPECT_EQ(canvas.ColourAt({1750, 1750}), kRed);
}

TEST(PagePainting, DoubleBordersJoinAndOverflowShowsRed) {
    TestCanvas canvas;
    TextFrame& frame = canvas.AddFrame({1000, 1000, 3000, 2000}, "");
    frame.border = AllRound({LineKind::Double, kBlueIndex, 50, 50, 50});
    // This line is only 1 wide, yet it is looked up 12 inside the edge at 3000: on the screen it
    // has to fill a whole pixel.
    frame.border.right = {LineKind::Single, kRedIndex, 1};
    canvas.AddFrame({4000, 1000, 6000, 1400}, "Fits\nOverflows");
    canvas.Paint();

    // The points at 1075 and 1125 sit where lines meet: the gap must run round the corner
    // unbroken, and the inner lines must join without crossing it. The last three belong to the
    // overflowing frame, which is red near its bottom edge at 1400, but not near its top and not
    // below it.
    const std::pair<POINT, COLORREF> cases[] = {
        {{1025, 1025}, kBlue},  {{1075, 1075}, kWhite}, {{1125, 1125}, kBlue},  {{1075, 1125}, kWhite},
        {{1125, 1075}, kWhite}, {{1075, 1875}, kWhite}, {{1125, 1875}, kBlue},  {{2988, 1500}, kRed},
        {{5900, 1350}, kRed},   {{5900, 1100}, kWhite}, {{5900, 1450}, kWhite},
    };
    for (const auto& [point, colour] : cases)
        EXPECT_EQ(canvas.ColourAt(point), colour) << point.x << "," << point.y;
}

// What the system refuses to draw fails the page, which then stops; a bullet's circle says so too.
TEST(PagePainting, AShapeThatCannotBeDrawnFails) {
    TestCanvas canvas;
    ShapeObject& plain = canvas.AddShape({300, 300, 1200, 1000});
    ShapeObject& rounded = canvas.AddShape({1500, 300, 2400, 1000});
    rounded.corner = {300, 300};
    ShapeObject& ellipse = canvas.AddShape({2700, 300, 3600, 1000}, ObjectType::Ellipse);
    ShapeObject& doubled = canvas.AddShape({3900, 300, 4800, 1000}, ObjectType::Ellipse);
    doubled.outline = BdrPresetLine(5);
    DrawContext& dc = *canvas.view.dc;
    HDC gone = CreateCompatibleDC(nullptr);
    // The handle is deleted before use, so the system refuses whatever is drawn through it.
    DeleteDC(gone);
    // The first pass runs the same checks on the working context. It shows that the shapes can be
    // drawn at all, so the failures of the second pass come from the dead handle alone.
    for (const bool refused : {false, true}) {
        const ScopedValue device(dc.dc, refused ? gone : dc.dc);
        for (PageObject* shape : std::initializer_list<PageObject*>{&plain, &rounded, &ellipse, &doubled})
            EXPECT_EQ(RndDrawObject(canvas.doc, canvas.view, *shape, 0, dc, {}),
                      refused ? PaintResult::Failed : PaintResult::Done)
                << static_cast<int>(shape->type) << " refused " << refused;
        {
            // A third of a quarter turn is 30 degrees, at which a rectangle's sides are no longer
            // upright or level. The inner block ends the turn before the markers are drawn.
            const ScopedAxes turned(dc, {}, kQuarterTurn / 3);
            EXPECT_EQ(RndDrawRectShape(&canvas.doc, dc, plain.Box(), plain.outline, plain.fill, Medium::Screen),
                      !refused)
                << "turned, refused " << refused;
        }
        for (const MarkerKind kind : {MarkerKind::Circle, MarkerKind::Diamond})
            EXPECT_EQ(RndDrawMarker(&canvas.doc, dc, kind, {100, 100}, 600, 1200, 1400, 0, Medium::Screen), !refused)
                << static_cast<int>(kind) << " refused " << refused;
    }
}

TEST(PagePainting, ABandGivesWayToAKey) {
    TestCanvas canvas;
    canvas.view.bandState = BandState::Requested;
    RndPaintNextBand(canvas.doc, canvas.view);
    const int reached = canvas.view.bandTop;
    // Without progress in the first call, the check below that the band stays where it was would
    // prove nothing.
    ASSERT_GT(reached, 0);

    // Posted rather than sent, so the key is still waiting in the queue when the next band is due.
    PostMessageA(canvas.view.window, WM_KEYDOWN, 'A', 0);
    RndPaintNextBand(canvas.doc, canvas.view);
    EXPECT_EQ(canvas.view.bandTop, reached);
    // The state stays at Painting, so the rest of the page is put off and not given up.
    EXPECT_EQ(canvas.view.bandState, BandState::Painting);
}

TEST(LineRepainting, TypingShowsWhatAFullPaintShows) {
    for (const int display : {0, 1, 2}) {
        for (const int angle : {0, 9000}) {
            AppPrefs().display = display;
            TestCanvas canvas(Tool::Text);
            // The shape reaches from 500 to 2000 and the frame from 1000 to 3000, so the left half
            // of the text has yellow behind it, which repainting a line has to bring back.
            if (display == 2 && angle == 0)
                canvas.AddShape({500, 500, 2000, 3000}).fill = Solid(kYellowIndex);
            TextFrame& frame = canvas.AddFrame({1000, 1000, 3000, 3000}, "");
            frame.insets = Margins::All(100);
            TfrSetAngle(frame, angle);
            // The rule above the paragraph lies in its first line's spacing, which the repainting must leave alone.
            BorderSet ruled{};
            ruled.box.top = BdrPresetLine(4);
            ruled.topDistance = 50;
            ruled.extent = BorderExtent::Segment;
            Reformat(canvas, frame, [&](ParaFormat& format, int) {
                // Centred text moves as a whole with each letter typed, so the repainting must
                // also clear the places where letters stood before.
                format.Set(para_bits::Alignment, 2);
                format.borderSet = BdrInternBorderSet(canvas.doc, ruled);
            });
            TfrActivateAt(*frame.flow, canvas.view, FlowEnd::Start);
            canvas.Paint();

            for (const char c : std::string_view("Centred text runs over all its lines")) {
                WpvTypeChar(*frame.flow, canvas.view, c);
                // Layout and repainting run after each letter, as they would for a typist, so what
                // is on the screen at the end has been built up line by line.
                LayRunUntilCaretShown(*frame.flow, canvas.view);
            }
            const auto typed = canvas.Pixels();
            // Finishes the layout for the whole canvas first, so that the full paint shows the
            // final lines.
            canvas.Layout();
            canvas.Paint();
            EXPECT_EQ(Differences(typed, canvas.Pixels()), 0) << display << " at " << angle;
        }
    }
}

TEST(LineRepainting, ALineTallerThanTheBitmapTakesSeveralBands) {
    TestCanvas canvas(Tool::Text);
    CharFormat huge = canvas.doc.charFormats[0];
    huge.size = 3600;
    TextFrame& frame = canvas.AddFrame({500, 500, 7500, 5500}, "");
    // The frame has no letters yet that could carry the size, so it goes into the paragraph's own
    // character format, where the typed Q picks it up.
    Reformat(canvas, frame,
             [&](ParaFormat& format, int) { format.charFormat = FmtInternCharFormat(canvas.doc, huge, 0); });
    TfrActivateAt(*frame.flow, canvas.view, FlowEnd::Start);
    canvas.Paint();

    WpvTypeChar(*frame.flow, canvas.view, 'Q');
    LayRunUntilCaretShown(*frame.flow, canvas.view);
    const auto typed = canvas.Pixels();
    canvas.Paint();
    EXPECT_EQ(Differences(typed, canvas.Pixels()), 0);
}

TEST(Selections, InvertingAgreesWithPainting) {
    TestCanvas canvas(Tool::Text);
    canvas.SetText("The main text\nhas two paragraphs");
    TextFrame& turned = canvas.AddFrame({4000, 2000, 5000, 4000}, "A turned frame\nhas two too");
    TfrSetAngle(turned, 27000);
    TfrLayoutFrame(turned, true);
    canvas.Layout();
    for (TextFlow* flow : {&canvas.doc.mainFlow, turned.flow}) {
        // The selection is hidden before another flow becomes active, so that the plain picture
        // holds no inverted text.
        WpvSetSelectionShown(canvas.view, false);
        TfrActivateAt(*flow, canvas.view, FlowEnd::Start);
        canvas.Paint();
        const auto plain = canvas.Pixels();
        canvas.Select(1, 7, 0, 4);
        WpvSetSelectionShown(canvas.view, true);
        // Read before the paint below: this picture comes from inverting what was on the screen,
        // the next one from painting the text with its selection.
        const auto inverted = canvas.Pixels();
        canvas.Paint();
        // Makes sure that a good deal was inverted. With nothing selected, the comparison below
        // would pass for no reason.
        EXPECT_GT(Differences(inverted, plain), 1000);
        EXPECT_EQ(Differences(inverted, canvas.Pixels()), 0);
    }
}

TEST(PagePainting, APictureInTheTextIsDrawnInItsLineAndCanBeSized) {
    TestCanvas canvas(Tool::Text);
    canvas.doc.flags.Set(DocFlag::PicturePlaceholders);
    TextFrame& frame = canvas.AddFrame({1000, 1000, 5000, 4000}, "");
    TfrActivateAt(*frame.flow, canvas.view, FlowEnd::Start);
    RECT box = {0, 0, 1000, 500};
    // The record is empty, so a grey box stands for the picture. It belongs to no page; the line
    // it is inserted into gives it its place, and only the size of box, 1000 by 500, counts.
    PictureObject* picture = PctCreateObject(canvas.doc, canvas.view, {}, box, kNoPage, 0, PictureFit::Stretch);
    ASSERT_TRUE(picture && PctInsertInline(canvas.view, picture));
    canvas.Layout();
    canvas.Paint();
    EXPECT_EQ(canvas.ColourAt({1950, 1450}), kLightGrey);
    EXPECT_EQ(canvas.ColourAt({2050, 1450}), kWhite);

    WpvSetTool(canvas.view, Tool::Select);
    // Nothing is selected before the click, so the click itself has to find the picture inside the
    // frame's text.
    ObjSelect(canvas.view, nullptr);
    canvas.Click({1500, 1250});
    ASSERT_EQ(canvas.view.currentObject, picture);
    // The corner moves by 1000 both ways, so the size goes from 1000 by 500 to 2000 by 1500.
    // Layout then has to widen the line to 2000 as well.
    canvas.Drag({2000, 1500}, {3000, 2500});
    canvas.Layout();
    canvas.Paint();
    EXPECT_TRUE(ObjGetRect(*picture, ObjectRect::BoxOnPage) == (RECT{1000, 1000, 3000, 2500}));
    EXPECT_EQ(frame.flow->first->lines[0].width, 2000);
}

// Prints the first page as a job of one page. It returns nothing because a failed ASSERT leaves
// the function with a plain return; the calling test runs on.
void Print(TestCanvas& canvas) {
    PrintJobSettings settings{.pageWidth = 10200, .pageHeight = 13200};
    DrawContext* paper = PrnBeginJob("PDF,LPT1:", settings, nullptr);
    ASSERT_TRUE(paper && PrnStartPage(*paper));
    // The paper's context needs the view's mapping before objects are drawn, just as the screen's
    // does.
    WpvSetupDC(*paper, canvas.view);
    EXPECT_EQ(RndDrawPageObjects(canvas.view, canvas.doc.pages[0], 0, *paper, PaintFlag::Printing), PaintResult::Done);
    EXPECT_TRUE(PrnEndPage(*paper) && PrnEndJob(paper));
}

TEST(PrintSample, EveryKindOfObject) {
    TestCanvas canvas;
    AddEverything(canvas);
    Print(canvas);
}

// One row of rectangles, one of ellipses and one of text effects, with a column for each pattern.
TEST(PrintSample, EveryPattern) {
    TestCanvas canvas;
    // The counter is a byte, so this loop ends only as long as LastPattern is below 255.
    for (uint8_t kind = shade_kind::FirstPattern; kind <= shade_kind::LastPattern; ++kind) {
        const ShadeRecord fill = {.kind = kind, .foreground = kBlueIndex, .background = kYellowIndex};
        const int left = 600 + 700 * (kind - shade_kind::FirstPattern);
        canvas.AddShape(RectAt(left, 600, 600, 600)).fill = fill;
        canvas.AddShape(RectAt(left, 1400, 600, 600), ObjectType::Ellipse).fill = fill;
        // A text effect keeps the fill of its letters apart from the shape's own, so the pattern
        // goes there.
        canvas.AddEffect(RectAt(left, 2200, 600, 600), "O").effect.textFill = fill;
    }
    Print(canvas);
}

TEST(Colours, ComeFromTheTableThroughASmallCache) {
    TestDocument test;
    Document& doc = test.doc;
    doc.screenWhite = RGB(250, 240, 200);
    EXPECT_EQ(RndGetColor(doc, kWhiteIndex, Medium::Screen), doc.screenWhite);
    EXPECT_EQ(RndGetColor(doc, kWhiteIndex, Medium::Printer), kWhite);
    // An index such as 251 must give black and not fail.
    EXPECT_EQ(RndGetColor(doc, 251, Medium::Screen), kBlack);

    const auto brush = [&](uint8_t kind, uint8_t percent) {
        return WpvGetShadeBrush(&doc, {0, kind, percent, 0, kRedIndex, kBlueIndex}, Medium::Screen, Medium::Screen);
    };
    // With red as foreground and blue as background, a tint of 0 percent leaves the background
    // alone.
    EXPECT_EQ(brush(1, 0)->desc.colour, kBlue);
    EXPECT_EQ(brush(15, 50), nullptr);
    EXPECT_EQ(brush(250, 50)->desc, (BrushDesc{.colour = kRed}));

    const Brush* favourite = brush(1, 99);
    const HBRUSH handle = favourite->handle;
    // The favourite is asked for again after each of the 39 other tints, so it stays recently used
    // while they push each other out.
    for (uint8_t percent = 1; percent < 40; ++percent) {
        brush(1, percent);
        ASSERT_EQ(brush(1, 99), favourite);
    }
    // The pointer alone would not show a brush that was dropped and made again in the same slot;
    // the handle does.
    EXPECT_EQ(favourite->handle, handle);
}

// A brush that cannot be made must not cost the cache one that it holds: what the cache holds is the same before and
// after a command that ran short.
TEST(Colours, ABrushRefusedForWantOfMemoryLeavesTheCacheAsItWas) {
    TestDocument test;
    const auto tint = [&](uint8_t percent) {
        return WpvGetShadeBrush(&test.doc, {0, 1, percent, 0, kRedIndex, kBlueIndex}, Medium::Screen, Medium::Screen);
    };
    // More tints than the cache holds fill it.
    constexpr uint8_t kTints = 40;
    for (uint8_t percent = 1; percent < kTints; ++percent)
        ASSERT_TRUE(tint(percent));
    // The tint made last, 39, is one the cache surely holds, so the same pointer must come back
    // after the failure.
    const Brush* last = tint(kTints - 1);
    const int blocks = MemBlockCount();
    const unsigned long gdi = GdiObjectCount();

    // The memory layer asks again with the reserve given back: both requests are refused.
    constexpr int kBothRequests = 2;
    MemSetReserve();
    MemSimulateFailures(kBothRequests);
    // Tint 41 is not among 1 to 39, so it calls for a new brush and with it for memory.
    EXPECT_EQ(tint(kTints + 1), nullptr);
    MemSimulateFailures(0);
    MemSetReserve();

    EXPECT_EQ(MemBlockCount(), blocks);
    EXPECT_EQ(GdiObjectCount(), gdi);
    EXPECT_EQ(tint(kTints - 1), last);
    // The same tint succeeds once memory is back, so the refusal was not remembered.
    EXPECT_TRUE(tint(kTints + 1));
}

}  // namespace
