/*
 * Drives the rulers of a document window with plain mouse messages and checks what becomes of the
 * document's tab stops, indents and guides. The helpers send button down, move and button up
 * straight to a ruler window and then let the editor settle, because the results are read from the
 * document's tables afterwards. Document positions count 1200 units to the inch, so a pixel at 96
 * to the inch is 12.5 units. Other tests read painted pixels back from a ruler, refuse memory in
 * the middle of a drag, or take the mouse away before the button is let go.
 */
#include <gtest/gtest.h>

#include "document/preferences.h"
#include "docwin/mouse.h"
#include "docwin/rulers/horizontal.h"
#include "docwin/rulers/ruler.h"
#include "docwin/rulers/ruler_window.h"
#include "docwin/rulers/scale.h"
#include "foundation/memory.h"
#include "objects/editing/drag.h"
#include "objects/page_lists.h"
#include "res/docwin.h"
#include "runtime/window_creation.h"
#include "support/lost_mouse.h"
#include "support/screenshot.h"
#include "support/test_editor.h"

namespace {

void DragOn(TestEditor& editor, HWND ruler, POINT from, POINT to) {
    // The move carries MK_LBUTTON because the button is still held, and the release carries no
    // button. Equal points make a plain click.
    SendMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(from));
    SendMessageA(ruler, WM_MOUSEMOVE, MK_LBUTTON, PackPoint(to));
    SendMessageA(ruler, WM_LBUTTONUP, 0, PackPoint(to));
    editor.Settle();
}

/// The points count from the left edge of the text.
void DragMarker(TestEditor& editor, POINT from, POINT to) {
    const int origin = editor.doc.rulerShown.lineMark;
    DragOn(editor, editor.view.hRuler, {origin + from.x, from.y}, {origin + to.x, to.y});
}

const ParaFormat& Format(TestEditor& editor) {
    // The paragraph holds an index into the document's table, so the lookup is repeated after an
    // edit, which may give it another index.
    return editor.doc.paraFormats[editor.Para(0).format];
}

TEST(RulerScale, ThinsOutAsTheViewShrinks) {
    // A larger zoom value is a smaller view: inches are cut into 32 parts at 600, 16 at 1200 and 4
    // at 4800.
    const struct {
        int zoom;
        bool metric;
        int divisions, labelStep;
        std::vector<int> ticks;
    } cases[] = {
        {600, false, 32, 1, {16, 1, 1, 1, 2}}, {1200, false, 16, 1, {16, 1, 2, 1, 4, 1, 2, 1, 8}},
        {4800, false, 4, 1, {8, 2, 4, 2}},     {600, true, 10, 1, {8, 1, 1, 1, 1, 3}},
        {1200, true, 5, 1, {8, 1, 1, 1, 1}},   {2400, true, 2, 1, {8, 3}},
        {4800, true, 1, 2, {8, 4, 8}},
    };
    for (const auto& c : cases) {
        const RulerScale scale = RulSetScale(c.zoom, 96, c.metric);
        EXPECT_EQ(scale.divisions, c.divisions) << c.zoom;
        EXPECT_EQ(scale.labelStep, c.labelStep) << c.zoom;
        // The divisions are passed as negatives, so the marks before zero are what is checked. At
        // 4800 metric the heights 8, 4, 8 follow the label step of 2.
        for (int division = 0; division < std::ssize(c.ticks); ++division)
            EXPECT_EQ(scale.TickHeight(-division), c.ticks[division]) << c.zoom << " " << division;
    }
    // 1230 goes down to 1200 and 450 goes up to 472, one centimetre, so a position moves to the
    // nearer mark and is not just cut off.
    EXPECT_EQ(RulSnapPosition(1230, false), 1200);
    EXPECT_EQ(RulSnapPosition(450, true), 472);
}

TEST(Ruler, SetsMovesAndRemovesTabStops) {
    TestEditor editor("a\tb");
    const auto stops = [&] { return editor.doc.tabSets[Format(editor).tabSet].Stops(); };
    editor.Command(cmd::CentreTabs);
    // A click without movement sets a stop of the type chosen last: 96 pixels times 12.5 is 1200.
    DragMarker(editor, {96, 14}, {96, 14});
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_EQ(stops()[0], (TabStop{TabType::Centre, TabLeader::None, 1200}));

    editor.Command(cmd::LeftTabs);
    // Pressing at 97 takes hold of the stop at 96. Although left tabs are now chosen, the moved
    // stop stays a centre tab, and 193 pixels, 2412.5 units, snap to 2400.
    DragMarker(editor, {97, 14}, {193, 14});
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_EQ(stops()[0], (TabStop{TabType::Centre, TabLeader::None, 2400}));
    // Letting go at y 40, well away from the row where the markers lie, removes the stop.
    DragMarker(editor, {192, 14}, {192, 40});
    EXPECT_TRUE(stops().empty());
}

TEST(Ruler, DragsEachIndent) {
    TestEditor editor("text");
    editor.EnterFrame({1800, 2400, 6600, 4800}, "text");
    const auto indents = [&] {
        return std::vector<int>{Format(editor).leftIndent, Format(editor).firstIndent, Format(editor).rightIndent};
    };
    // The first-line indent counts from the left indent, so moving the left marker alone to 600
    // makes it -600 and the first line stays where it was.
    DragMarker(editor, {0, 16}, {48, 16});
    EXPECT_EQ(indents(), (std::vector{600, -600, 0}));
    // Held at y 22, the marker takes both along: left goes to 900 and the relative -600 stays.
    DragMarker(editor, {48, 22}, {72, 22});
    EXPECT_EQ(indents(), (std::vector{900, -600, 0}));
    // The first line now starts at 900 - 600 = 300, which is pixel 24. Pixel 96 is 1200, or 300
    // beyond the left indent.
    DragMarker(editor, {24, 6}, {96, 6});
    EXPECT_EQ(indents(), (std::vector{900, 300, 0}));
    // The frame is 4800 wide, pixel 384. Dragged towards 0, the right edge stops at 4800 - 3600 =
    // 1200, where the first line starts.
    DragMarker(editor, {384, 16}, {0, 16});
    EXPECT_EQ(indents(), (std::vector{900, 300, 3600}));
}

TEST(Ruler, GuidesAreDraggedOutAndUndone) {
    TestEditor editor;
    editor.doc.cellLimit = {10200, 13200};
    editor.Command(cmd::SelectTool);
    const POINT target = editor.InWindow({3000, 2400});
    // This drag ends while still over the ruler and must drop no guide, which the count of 1 below
    // confirms.
    DragOn(editor, editor.view.hRuler, {50, 10}, {60, 20});
    // The ruler gets points in its own coordinates, which lie 25 pixels off the pane's here and 23
    // across for the vertical ruler.
    DragOn(editor, editor.view.hRuler, {50, 10}, {50, target.y + 25});
    DragOn(editor, editor.view.vRuler, {10, 100}, {target.x + 23, 100});
    const PageEntry* master = ObjGetMasterList(editor.doc, 0);
    ASSERT_TRUE(master && master->horizontalGuides && master->verticalGuides);
    ASSERT_EQ(master->horizontalGuides->count, 1);
    // One pixel is 12.5 units, so 13 allows for a guide that lands one pixel off.
    EXPECT_NEAR(master->horizontalGuides->Positions()[0], 2400, 13);
    EXPECT_NEAR(master->verticalGuides->Positions()[0], 3000, 13);
    editor.Undo();
    EXPECT_EQ(master->verticalGuides->count, 0);
}

// While the view can have no drawing context a point cannot be placed on the page: the bar is shown nowhere rather than
// at the window's own coordinates, and the guide still lands where the button is let go.
TEST(Ruler, AGuideMovedWithoutAContextIsShownNowhere) {
    constexpr int kRefuseAll = 1000;
    TestEditor editor;
    editor.doc.cellLimit = {10200, 13200};
    editor.Command(cmd::SelectTool);
    const POINT target = editor.InWindow({3000, 2400});
    const HWND ruler = editor.view.hRuler;
    SendMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({50, 10}));
    // Memory is refused during the move alone. The press before it and the release after it run as
    // usual.
    MemSimulateFailures(kRefuseAll);
    SendMessageA(ruler, WM_MOUSEMOVE, MK_LBUTTON, PackPoint({50, target.y + 25}));
    MemSimulateFailures(0);
    EXPECT_TRUE(IsRectEmpty(&objDrag.tracked)) << objDrag.tracked.top;
    SendMessageA(ruler, WM_LBUTTONUP, 0, PackPoint({50, target.y + 25}));
    editor.Settle();
    const PageEntry* master = ObjGetMasterList(editor.doc, 0);
    ASSERT_TRUE(master && master->horizontalGuides && master->horizontalGuides->count == 1);
    EXPECT_NEAR(master->horizontalGuides->Positions()[0], 2400, 13);
}

TEST(Ruler, PaintsBothStyles) {
    TestEditor editor("Name\tStreet\tTown\t12.50\nA second paragraph that is long enough to show the highlight.");
    int x = 0;
    for (int kind : {cmd::LeftTabs, cmd::RightTabs, cmd::CentreTabs, cmd::DecimalTabs}) {
        editor.Command(kind);
        x += 96;
        DragMarker(editor, {x, 14}, {x, 14});
    }
    DragMarker(editor, {0, 6}, {24, 6});
    const auto columnColour = [&] {
        // With 16 divisions to the inch the marks are 6 pixels apart, so 51 lies midway between
        // those at 48 and 54 and shows the background.
        return GetPixel(ScopedWindowDc(editor.view.hRuler).Get(), editor.doc.rulerShown.lineMark + 51, 7);
    };
    EXPECT_EQ(columnColour(), GetSysColor(COLOR_WINDOW));
    SaveScreenshot(AppTopWindow(), "editor_rulers");

    editor.Select(0, 2, 1, 20);
    editor.Command(cmd::RulerStyle);
    EXPECT_EQ(columnColour(), GetSysColor(COLOR_BTNFACE));
    SaveScreenshot(AppTopWindow(), "editor_flat_rulers");
}

}  // namespace

namespace {

TEST(VerticalRuler, DrawsNoNumberThatItsEndWouldCut) {
    TestEditor editor("Ada");
    HWND ruler = editor.view.vRuler;
    RECT client{};
    GetClientRect(ruler, &client);
    constexpr int kInch = 1200;
    const int pixelsPerInch = GetDeviceCaps(ScopedWindowDc(ruler).Get(), LOGPIXELSY);
    RulVControl(ruler, RulerCommand::SetScale, kInch, 1);
    RulVControl(ruler, RulerCommand::SetZero, 0);
    RulVControl(ruler, RulerCommand::SetReferencePage, 0);
    RulVControl(ruler, RulerCommand::SetShownPage, 0);
    // The one-inch mark, and so its number, falls on the ruler's last row.
    const int pageTop = client.bottom * kInch / pixelsPerInch - kInch;
    RulVControl(ruler, RulerCommand::SetPage, pageTop, MAKELONG(kInch + kInch / 4, 120));
    RulVControl(ruler, RulerCommand::SetPixelOffset, 0);
    // RDW_UPDATENOW has the ruler painted before the call returns, so its pixels can be read
    // straight away.
    RedrawWindow(ruler, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    const ScopedWindowDc dc(ruler);
    int ink = 0;
    // Looks for pure black in the last five rows, where the foot of a number cut by the edge would
    // show.
    for (int y = client.bottom - 5; y < client.bottom; ++y) {
        for (int x = 6; x < 18; ++x)
            ink += GetPixel(dc.Get(), x, y) == RGB(0, 0, 0);
    }
    EXPECT_EQ(ink, 0);
}

}  // namespace

// A drag on a ruler whose mouse a popup or another program takes comes to nothing: the marker goes back, no guide is
// dropped, and the next drag is one of its own.
TEST(Ruler, ADragThatLosesTheMouseComesToNothing) {
    TestEditor editor("text");
    editor.doc.cellLimit = {10200, 13200};
    const auto interrupted = [&](HWND ruler, POINT from, POINT to) {
        SendMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(from));
        SendMessageA(ruler, WM_MOUSEMOVE, MK_LBUTTON, PackPoint(to));
        // The mouse is lost between the move and the release, so the release that follows must not
        // complete the drag.
        TakeTheMouseAway();
        SendMessageA(ruler, WM_LBUTTONUP, 0, PackPoint(to));
        editor.Settle();
        EXPECT_EQ(WpvMouseTrack().state, DragState::Idle);
    };
    const int origin = editor.doc.rulerShown.lineMark;
    interrupted(editor.view.hRuler, {origin, 16}, {origin + 48, 16});
    EXPECT_EQ(Format(editor).leftIndent, 0);
    EXPECT_EQ(RulerOf<RulerState>(editor.view.hRuler)->left.value, 0) << "the marker does not go back";

    editor.Command(cmd::SelectTool);
    const POINT target = editor.InWindow({3000, 2400});
    interrupted(editor.view.hRuler, {50, 10}, {50, target.y + 25});
    // No master entry, no list of guides and an empty list all count as no guide.
    const PageEntry* master = ObjGetMasterList(editor.doc, 0);
    EXPECT_TRUE(!master || !master->horizontalGuides || master->horizontalGuides->count == 0) << "a guide was dropped";

    editor.Command(cmd::TextTool);
    DragMarker(editor, {0, 16}, {48, 16});
    EXPECT_EQ(Format(editor).leftIndent, 600) << "the next drag is lost";
}
