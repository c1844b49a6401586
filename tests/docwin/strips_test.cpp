// What the format strip and the status strip show, and what choosing in them does.
#include <gtest/gtest.h>

#include "controls/button.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/dialog.h"
#include "docwin/format_strip.h"
#include "docwin/module.h"
#include "docwin/status_bar.h"
#include "docwin/strip_items.h"
#include "graphics/colour_list.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/text.h"
#include "res/dialogs.h"
#include "res/docwin.h"
#include "runtime/messages.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/program_start.h"
#include "support/screenshot.h"
#include "support/test_editor.h"
#include "text/dialogs/format_fields.h"
#include "text/format_tables.h"
#include "text/styles.h"

namespace {

void Enter(TestEditor& editor, int list, const char* text) {
    // Setting the text and then sending the command that bears the list's own number stands in for
    // a user who types an entry and confirms it.
    SendToStrip(list, WM_SETTEXT, 0, AsParam(text));
    editor.Command(list);
}

LRESULT ButtonState(int command) {
    // A single button answers 0 or 1, or kMixedButtons where the selection disagrees. Asked
    // through its left button, the alignment group answers with one value for the whole group,
    // which is 3 when centred.
    return SendToStrip(command, button_msg::GetCheck);
}

TEST(FormatStrip, ShowsAndChangesTheSelection) {
    TestEditor editor("one two\nthree");
    EXPECT_EQ(editor.StripText(cmd::StyleList), "Normal");
    EXPECT_EQ(editor.StripText(cmd::FontList), "Times New Roman");
    EXPECT_EQ(SendToStrip(cmd::FontList, combo_msg::GetCount), PrnInstalledFaces.count);
    EXPECT_EQ(SendToStrip(cmd::SizeBox, combo_msg::GetCount), 15);

    editor.Select(0, 0, 0, 3);
    DialogScript script;
    // One size too large, one too small and one that is no number. Each is refused with the
    // message, and the box goes back to the 12 points of the text.
    for (const char* size : {"1000", "0", "abc"}) {
        script.ThenMessage("The point size must be between 1 and 999");
        Enter(editor, cmd::SizeBox, size);
        EXPECT_EQ(editor.StripText(cmd::SizeBox), "12");
    }
    Enter(editor, cmd::SizeBox, "18");
    Enter(editor, cmd::FontList, "Arial");
    editor.Command(cmd::Bold);
    editor.Command(cmd::AlignCentre);
    const CharFormat& format = editor.view.caretCharFormat;
    // Sizes are kept in 1200ths of an inch, so 18 points are 18 * 1200 / 72 = 300, and the 12
    // points of plain text are 200.
    EXPECT_EQ(format.size, 300);
    EXPECT_STREQ(editor.doc.faces[format.face].name, "Arial");
    EXPECT_EQ(format.Get(char_bits::Weight), kWeightBold);
    EXPECT_EQ(ButtonState(cmd::StripBold), 1);
    EXPECT_EQ(ButtonState(cmd::StripAlignLeft), 3);
    SaveScreenshot(AppTopWindow(), "editor_strips");

    // The selection now spans "one" in 18 point bold Arial and the rest in 12 point Times New
    // Roman, so neither box has one value to show and both go blank. The first paragraph is
    // centred and the second is not, which mixes the alignment too.
    editor.Command(cmd::SelectAll);
    EXPECT_EQ(editor.StripText(cmd::SizeBox), "");
    EXPECT_EQ(editor.StripText(cmd::FontList), "");
    EXPECT_EQ(ButtonState(cmd::StripBold), kMixedButtons);
    EXPECT_EQ(ButtonState(cmd::StripAlignLeft), kMixedButtons);
    editor.Command(cmd::FocusFontList);
    EXPECT_TRUE(SendToStrip(cmd::FontList, combo_msg::IsShown));
    SaveScreenshot(nullptr, "editor_font_list");
    CboCloseDropDown();
    // From a mixed state the first Bold makes the whole selection bold, and the second takes it
    // off everywhere.
    for (int expected : {1, 0}) {
        editor.Command(cmd::Bold);
        EXPECT_EQ(ButtonState(cmd::StripBold), expected);
    }
}

TEST(FormatStrip, ListsActOnlyOnAChoiceThatIsConfirmed) {
    TestEditor editor("one two");
    editor.Select(0, 0, 0, 3);
    const HWND strip = WpvModule().formatStrip;
    // Opens the list, types into it and presses the keys, then returns the text the box shows and
    // the size at the caret, so that one comparison covers both the strip and the document.
    const auto keys = [&](int list, std::string_view typed, std::initializer_list<int> pressed) {
        // The characters and keys below go to the strip's window, not to the list, so the tool
        // must have the focus first.
        StripFocusTool(strip, list);
        SendToStrip(list, combo_msg::ShowDropDown, true);
        for (char character : typed)
            SendMessage(strip, WM_CHAR, static_cast<unsigned char>(character), 0);
        for (int key : pressed)
            SendMessage(strip, msg::KeyStroke, key, PackKey(key));
        editor.Settle();
        return std::pair(editor.StripText(list), int{editor.view.caretCharFormat.size});
    };
    // Typing leaves the list's entry, and the refusal puts the size back, neither of which is a choice.
    DialogScript script;
    script.ThenMessage("The point size must be between 1 and 999");
    EXPECT_EQ(keys(cmd::SizeBox, "1000", {VK_RETURN}), std::pair(std::string("12"), 200));
    EXPECT_EQ(keys(cmd::SizeBox, "", {VK_DOWN, VK_ESCAPE}), std::pair(std::string("12"), 200));
    // Typing and arrow keys move through the open lists, but Esc gives the move up: face, colour
    // and the modified flag must stay as they were.
    keys(cmd::FontList, "Ar", {VK_ESCAPE});
    keys(cmd::ColourList, "", {VK_DOWN, VK_DOWN, VK_ESCAPE});
    EXPECT_STREQ(editor.doc.faces[editor.view.caretCharFormat.face].name, "Times New Roman");
    EXPECT_EQ(editor.view.caretCharFormat.colour, 0);
    EXPECT_FALSE(editor.doc.modified);

    EXPECT_EQ(keys(cmd::SizeBox, "", {VK_DOWN, VK_RETURN}), std::pair(std::string("13"), FmtFromPoints(13)));
    // A second application would have 13 points as its own starting state, so a single Undo would
    // then give back 13 and not 200.
    editor.Undo();
    EXPECT_EQ(editor.view.caretCharFormat.size, 200) << "the choice was applied twice";

    ParaFormat format = editor.doc.paraFormats[editor.Para(0).format];
    // The next free index is the one StyAdd is expected to give the style, so the format and the
    // style can refer to each other before the style is in the table.
    format.style = static_cast<int16_t>(editor.doc.paraStyles.count);
    format.leftIndent = 600;
    ParaStyle indented = {.next = format.style,
                          .format = static_cast<int16_t>(FmtInternParaFormat(editor.doc, format, 0))};
    CopyText(indented.name, "Indented");
    StyAdd(editor.doc, indented);
    // The list is filled again because the style was added to the table directly.
    WpvFillStyleCombo(editor.doc);
    // The first Down finds the entry that the box shows, the second moves on.
    EXPECT_EQ(keys(cmd::StyleList, "", {VK_DOWN, VK_DOWN, VK_RETURN}).first, "Indented");
    EXPECT_EQ(editor.doc.paraFormats[editor.Para(0).format].leftIndent, 600);
    editor.Undo();
    EXPECT_EQ(editor.doc.paraFormats[editor.Para(0).format].leftIndent, 0) << "the style was applied twice";
}

TEST(FormatStrip, ColourRowsSkipDeletedColours) {
    TestEditor editor("one two");
    // A deleted colour keeps its place in the table but gets no row, so rows after it lie one
    // below their index: colour 3 is in row 2. The tests below check this in both directions, from
    // row to colour and from colour to row.
    editor.doc.colours[2].name[0] = kDeletedColourMark;
    FmtColourBarShow(editor.doc, 0);
    editor.Select(0, 0, 0, 3);
    SendToStrip(cmd::ColourList, combo_msg::SetCurrent, kRedIndex - 1);
    editor.Command(cmd::ColourList);
    EXPECT_EQ(editor.view.caretCharFormat.colour, kRedIndex);
    EXPECT_EQ(SendToStrip(cmd::ColourList, combo_msg::GetCurrent), kRedIndex - 1);

    // The last row is no colour, and accepting its dialog replaces the document's table; unchanged, it leaves the
    // document unchanged too.
    editor.doc.modified = false;
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    SendToStrip(cmd::ColourList, combo_msg::SetCurrent, SendToStrip(cmd::ColourList, combo_msg::GetCount) - 1);
    editor.Command(cmd::ColourList);
    EXPECT_EQ(editor.view.caretCharFormat.colour, kRedIndex);
    EXPECT_EQ(editor.doc.colours[kRedIndex].colour, RGB(255, 0, 0));
    EXPECT_EQ(SendToStrip(cmd::ColourList, combo_msg::GetCurrent), kRedIndex - 1);
    EXPECT_FALSE(editor.doc.modified);
}

TEST(FormatStrip, AColourDefinedFromTheListIsTakenAndKept) {
    TestEditor editor("one two");
    editor.Select(0, 0, 0, 3);
    DialogScript script;
    // The steps are scripted before the command, since they must be ready when the dialog opens.
    script.Then([](const DialogUser& dialog) {
        dialog.Type(colours_dialog::id::Name, "Damson");
        dialog.Click(colours_dialog::id::Add);
        dialog.Ok();
    });
    SendToStrip(cmd::ColourList, combo_msg::SetCurrent, SendToStrip(cmd::ColourList, combo_msg::GetCount) - 1);
    editor.Command(cmd::ColourList);
    // Finding the name through the caret's own colour index shows both that the colour is in the
    // table and that the selection has taken it.
    EXPECT_STREQ(editor.doc.colours[editor.view.caretCharFormat.colour].name, "Damson");
    EXPECT_TRUE(editor.doc.modified);
}

// A strip made while the pointer rests left of a line still shows that the text tool is on.
TEST(FormatStrip, PressesTheTextToolInEachOfItsForms) {
    TestEditor editor("one");
    for (Tool tool : {Tool::Text, Tool::LineSelect}) {
        // The button is released by hand first, so that a pressed state can only come from filling
        // the strip.
        SendToStrip(cmd::StripTextTool, button_msg::SetCheck, 0);
        editor.view.tool = tool;
        WpvFillFormatStrip(editor.doc, editor.view);
        EXPECT_EQ(ButtonState(cmd::StripTextTool), 1);
    }
}

TEST(StatusStrip, FollowsTheCaretAndTheTool) {
    TestEditor editor("one\ntwo\nthree");
    editor.Press(VK_DOWN, 2);
    editor.Press(VK_INSERT);
    editor.Settle();
    EXPECT_EQ(editor.StripText(cmd::LineField), "Ln 3");
    EXPECT_EQ(editor.StripText(cmd::OverwriteField), "OVR");
    // The caret stands at the start of "three", so the page break carries that line to page 2. The
    // line field counts from the top of the page and goes from 3 to 1.
    editor.Press(key::Ctrl | VK_RETURN);
    editor.Settle();
    EXPECT_EQ(editor.StripText(cmd::PageField), "Pg 2 of 2");
    EXPECT_EQ(editor.StripText(cmd::LineField), "Ln 1");
    editor.Command(cmd::RectangleTool);
    EXPECT_EQ(editor.StripText(cmd::StatusText), "Click and drag to add a rectangle");
}

TEST(StatusStrip, SurvivesBadLinksBetweenLayouts) {
    TestEditor editor;
    // The explicit PageLayout makes a copy of entry 0 before the call adds to the table in which
    // that entry lives.
    const int layout = editor.doc.pages[0].layout = TxtAddPageLayout(editor.doc, PageLayout(editor.doc.pageLayouts[0]));
    // The links are a good one, one that names no layout and one that names the layout itself. The
    // last is a circle, so counting chapters back along it must come to an end by some other means
    // than reaching a first layout.
    for (const auto& [previous, text] : {std::pair{0, "Ch 2"}, {-1, "Ch 2"}, {layout, "Ch 3"}}) {
        editor.doc.pageLayouts[layout].previousLayout = previous;
        WpvUpdateStatusBar(editor.view, true);
        EXPECT_EQ(editor.StripText(cmd::ChapterField), text);
    }
}

TEST(Module, WithoutAPrinterTheBandMeasuresAndNothingPrints) {
    char device[kPrinterTextSize];
    GetProfileStringA("windows", "device", "", device, sizeof device);
    StartProgramForTests();
    WriteProfileStringA("windows", "device", "");
    // The default printer is a setting of the user's and outlives the test, so it is put back
    // however the test is left.
    ScopeExit restore([&] { WriteProfileStringA("windows", "device", device); });
    TestEditor editor("text");
    // Faces are still listed without a printer, so text can be measured and laid out.
    EXPECT_GT(PrnInstalledFaces.count, 0);
    EXPECT_EQ(editor.MenuItem(cmd::Print), "(Item)");

    // As if the screen had been narrower.
    WpvModule().bandSize.cx /= 2;
    // The call answers true when the band no longer fits the screen, and has by then brought it
    // back to the full width.
    EXPECT_TRUE(WpvCheckScreenSize());
    EXPECT_EQ(WpvModule().bandSize.cx, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(editor.MenuItem(cmd::Print), "(Item)");
    editor.Type("more ");
    editor.Settle();
    EXPECT_EQ(TestDocument::ShownText(editor.Flow()), "more text");
}

namespace colour_box {
// A window procedure can capture nothing, so the procedure it replaces and the rectangle it notes
// are kept here.
WNDPROC paneProc = nullptr;
RECT box{};

LRESULT CALLBACK NoteTheBox(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == msg::DrawItem) {
        // The pane gets the draw requests of gadgets other than the colour box as well, hence the
        // check of both the id and the window.
        const GadgetDrawItem& item = *PointerFrom<GadgetDrawItem>(lParam);
        if (item.controlId == cmd::ColourList && item.window == WpvModule().formatStrip)
            box = item.rect;
    }
    // Everything is passed on, the noted request included, or the box would never be painted.
    return CallWindowProcA(paneProc, window, message, wParam, lParam);
}
}  // namespace colour_box

// The colour box shows the longest standard name whole, and a longer name of the user's ends in dots: neither runs into
// the box's edge, where it would be cut off without a sign.
TEST(FormatStrip, ColourNamesAreNotCutAtTheBoxEdge) {
    TestEditor editor("one");
    const HWND strip = WpvModule().formatStrip;
    colour_box::paneProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor.pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&colour_box::NoteTheBox)));
    ScopeExit restore(
        [&] { SetWindowLongPtrA(editor.pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(colour_box::paneProc)); });
    // One less than the buffer leaves room for the terminating zero, and W is among the widest
    // letters.
    const std::string longest(kColourNameSize - 1, 'W');
    // What the ink of a whole name may fall short of its advance: the bearings of its first and last letter.
    constexpr int kWholeNameSlack = 10;
    for (const std::string& name : {std::string("Dark Magenta"), longest}) {
        CopyText(editor.doc.colours[kRedIndex].name, name);
        FmtColourBarShow(editor.doc, kRedIndex);
        // Emptied for each name, so that a rectangle left from the previous round cannot pass for
        // a new drawing.
        colour_box::box = {};
        RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        editor.Settle();
        const RECT box = colour_box::box;
        ASSERT_GT(Width(box), 0) << "the box was not drawn";
        RECT client;
        GetClientRect(strip, &client);
        const std::vector<uint32_t> pixels = WindowPixels(strip);
        // A pixel counts as ink when all three channels are below 0x60, which also takes in darker
        // smoothed edges of letters.
        const auto dark = [](uint32_t pixel) {
            return (pixel & 0xFF) < 0x60 && (pixel >> 8 & 0xFF) < 0x60 && (pixel >> 16 & 0xFF) < 0x60;
        };
        // Both start at the opposite edge, so the first dark pixel replaces them. With no ink at
        // all the span is negative and the short name fails its check.
        int leftmostInk = box.right, rightmostInk = box.left;
        // The scan leaves out the top and bottom rows and, at the left, a part as wide as the box
        // is high, so that the name's own ink is measured.
        for (int y = box.top + 1; y < box.bottom - 1; ++y)
            for (int x = box.left + Height(box); x < box.right; ++x)
                if (dark(pixels[y * Width(client) + x])) {
                    leftmostInk = std::min(leftmostInk, x);
                    rightmostInk = std::max(rightmostInk, x);
                }
        // The last two columns must stay clear: with a right edge of 100, ink may reach 97.
        EXPECT_LT(rightmostInk, box.right - 2) << name << " runs to the edge of a box " << Width(box) << " wide";
        // The long name ends in dots and is meant to be narrower than its full width, so the width
        // is compared for the short one alone.
        if (name != longest) {
            EXPECT_GE(rightmostInk - leftmostInk + kWholeNameSlack, DlgCaptionWidth(name, DlgGetFont())) << name;
        }
        SaveScreenshot(strip, ("colour_box_" + std::to_string(name.size())).c_str());
    }
}

}  // namespace
