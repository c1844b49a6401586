/*
 * Gives the editor's text commands through a TestEditor and checks the paragraph formats, menu
 * texts or painted pixels that follow. The paragraph tests read their results through FormatOf,
 * and the subscript test measures ink in the window through FirstAndLastLetter. The print tests
 * open the progress dialog and call WppAbortProc between items as a print run does, sharing the
 * state that WppPrintState returns with the code they test. The last of them depends on real time,
 * with WorkFor standing in for the printing.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "controls/button.h"
#include "docwin/pane.h"
#include "docwin/print_progress.h"
#include "foundation/intl.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/text.h"
#include "runtime/idle_jobs.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/test_editor.h"
#include "text/border_dialogs.h"
#include "text/char_formatting.h"
#include "text/dialogs/format_fields.h"
#include "text/fields/fields.h"
#include "text/para_formatting.h"

namespace {

// A paragraph holds only an index into the document's table of formats, and a command may give it
// another index, so ask again after each command instead of keeping the reference.
const ParaFormat& FormatOf(TestEditor& editor, int paragraph) {
    return editor.doc.paraFormats[editor.Para(paragraph).format];
}

/// The rows that a letter's ink takes in a window, top and bottom.
struct Ink {
    int top, bottom;
};

/// The ink of the first and the last letter of what the view shows within `area` of the first page.
std::pair<Ink, Ink> FirstAndLastLetter(TestEditor& editor, const RECT& area) {
    const std::vector<uint32_t> pixels = WindowPixels(editor.pane);
    RECT client;
    GetClientRect(editor.pane, &client);
    const POINT from = editor.InWindow(TopLeft(area));
    const POINT to = editor.InWindow({area.right, area.bottom});
    const auto dark = [&](int x, int y) {
        // The pixels lie row by row, so a row starts at y times the window's width. A pixel is
        // dark if its three colour bytes add up to less than 384, an average below 128.
        const uint32_t pixel = pixels[y * client.right + x];
        return (pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF) < 3 * 0x80;
    };
    std::vector<Ink> letters;
    bool inLetter = false;
    for (int x = from.x; x < to.x; ++x) {
        // A bottom of -1 marks a column without ink. The top starts at the lower edge of the area,
        // so the first dark row replaces it.
        Ink column{to.y, -1};
        for (int y = from.y; y < to.y; ++y) {
            if (dark(x, y))
                column = {std::min(column.top, y), std::max(column.bottom, y)};
        }
        // Neighbouring inked columns join into one letter and a blank column ends it. Letters that
        // touch would count as one, which the space in the test's "H H" prevents.
        const bool inked = column.bottom >= 0;
        if (inked && !inLetter)
            letters.push_back(column);
        else if (inked)
            letters.back() = {std::min(letters.back().top, column.top), std::max(letters.back().bottom, column.bottom)};
        inLetter = inked;
    }
    EXPECT_GE(letters.size(), 2u);
    // Too few letters have already been reported as a failure; the empty inks keep front() and
    // back() from being called on an empty vector.
    return letters.size() < 2 ? std::pair{Ink{}, Ink{}} : std::pair{letters.front(), letters.back()};
}

// Subscript and Superscript move the selected letter below or above the line, which the letter before it keeps.
TEST(CharacterCommands, SubscriptLowersAndSuperscriptRaises) {
    constexpr int kPoints = 48;
    constexpr RECT kLine = {1100, 1100, 4000, 2600};
    const struct {
        int command;
        int shift;  ///< -1 raised, 1 lowered, 0 on the line.
    } cases[] = {{cmd::Subscript, 1}, {cmd::Superscript, -1}, {cmd::NormalPosition, 0}};
    for (const auto& c : cases) {
        TestEditor editor("H H");
        editor.Select(0, 0, 0, 3);
        FmtSetCharAttr(editor.Flow(), editor.view, CharAttr::Size, FmtFromPoints(kPoints));
        editor.Select(0, 2, 0, 3);
        // The letter is lowered first here, so that NormalPosition has a shift to take away and
        // cannot pass by doing nothing.
        if (c.command == cmd::NormalPosition)
            editor.Command(cmd::Subscript);
        editor.Command(c.command);
        // The End key takes the selection off the letter, because a highlight would change the
        // pixels that are measured.
        editor.Press(VK_END);
        editor.Settle();
        const auto [first, last] = FirstAndLastLetter(editor, kLine);
        const auto sign = [](int difference) { return (difference > 0) - (difference < 0); };
        // Rows count downwards, so a lowered letter has the greater bottom. Both edges must move
        // the same way: a letter that only shrank on its line would have a lower top but an equal
        // bottom, and would fail here.
        EXPECT_EQ(sign(last.bottom - first.bottom), c.shift) << c.command;
        EXPECT_EQ(sign(last.top - first.top), c.shift == 0 ? 0 : c.shift) << c.command;
    }
}

// Reset to Paragraph is offered only where the selected text, or what the caret types, has a format of its own.
TEST(CharacterCommands, ResetToParagraphIsOfferedWhereItHasSomethingToTakeAway) {
    TestEditor editor("plain bold\nplain");
    const auto offered = [&] { return !editor.MenuItem(cmd::ResetToParagraph).starts_with("("); };
    editor.Select(0, 0, 0, 5);
    EXPECT_FALSE(offered()) << "plain text";
    editor.Select(0, 6, 0, 10);
    editor.Command(cmd::Bold);
    EXPECT_TRUE(offered()) << "bold text";
    editor.Select(0, 0, 1, 5);
    EXPECT_TRUE(offered()) << "a range of which a part is bold";
    editor.Select(1, 2, 1, 2);
    EXPECT_FALSE(offered()) << "a caret in plain text";
    // With a caret and no selection this changes no text, only the format of what is typed next,
    // and the menu must take that into account.
    editor.Command(cmd::Italic);
    EXPECT_TRUE(offered()) << "a caret that types italic";
    editor.Command(cmd::ResetToParagraph);
    EXPECT_FALSE(offered()) << "once reset";
}

TEST(ParagraphCommands, BulletsComeAndGo) {
    TestEditor editor("one\n\ntwo\nthree");
    // The selection runs over an empty paragraph and ends before the first letter of the last one.
    // Neither gets a bullet, so only paragraphs 0 and 2 are indented by 300.
    editor.Select(0, 1, 3, 0);
    editor.Command(cmd::ToggleBullets);
    const BulletFormat bullet = editor.doc.bullets[FormatOf(editor, 0).bullet];
    EXPECT_EQ(bullet.kind, BulletKind::Round);
    EXPECT_EQ(bullet.size, 67);
    for (int paragraph = 0; paragraph < 4; ++paragraph)
        EXPECT_EQ(FormatOf(editor, paragraph).leftIndent, paragraph % 2 == 0 ? 300 : 0) << paragraph;
    editor.Command(cmd::ToggleBullets);
    // Paragraph 3 was left alone by both commands, so being equal to it shows that the indent went
    // away together with the bullet.
    EXPECT_EQ(FormatOf(editor, 2), FormatOf(editor, 3));
}

TEST(ParagraphCommands, NumberingHangsAndIsAddedOnce) {
    // The second paragraph already starts with a tab, and numbering does not add another: it
    // becomes "2.\ttwo" like its neighbours.
    TestEditor editor("one\n\ttwo\nthree");
    editor.Command(cmd::SelectAll);
    editor.Command(cmd::AddNumbering);
    editor.Command(cmd::AddNumbering);
    const std::string numbered = "1.\tone\n2.\ttwo\n3.\tthree";
    EXPECT_EQ(TestDocument::ShownText(editor.Flow()), numbered);
    // The two indents cancel out on the first line, 300 - 300 = 0, so the number stands at the
    // margin and the text hangs at 300.
    EXPECT_EQ(FormatOf(editor, 2).leftIndent, 300);
    EXPECT_EQ(FormatOf(editor, 2).firstIndent, -300);

    char name[40];
    FldCodeName(name, CodeName::ListJoined);
    // Showing the field's name in place of the number proves that the number is a field and not
    // typed text. The command toggles, so a second one brings the numbers back.
    editor.Command(cmd::FieldCodes);
    EXPECT_NE(TestDocument::ShownText(editor.Flow()).find(name), std::string::npos);
    editor.Command(cmd::FieldCodes);
    EXPECT_EQ(TestDocument::ShownText(editor.Flow()), numbered);
}

TEST(ParagraphCommands, IndentsStepByTheirRemainder) {
    // The left indent moves by its remainder over 300, or by a whole 300 if nothing remains: 400
    // leaves 100 and grows to 500, 450 leaves 150 and shrinks to 300, and 300 grows to 600. At 0
    // it shrinks no further.
    const struct {
        int left, first, command, newLeft, newFirst;
    } cases[] = {
        {300, 0, cmd::IncreaseIndent, 600, 0},
        {400, 0, cmd::IncreaseIndent, 500, 0},
        {450, 0, cmd::DecreaseIndent, 300, 0},
        {0, 0, cmd::DecreaseIndent, 0, 0},
        {400, -100, cmd::DecreaseFirstIndent, 400, 0},
        {400, -100, cmd::IncreaseFirstIndent, 400, -200},
        {300, -300, cmd::DecreaseFirstIndent, 300, -300},
    };
    TestEditor editor("text");
    for (const auto& c : cases) {
        // Both indents are set anew for each case, so one editor can serve them all without one
        // case leaning on another.
        FmtSetParaAttr(editor.view, ParaAttr::LeftIndent, c.left);
        FmtSetParaAttr(editor.view, ParaAttr::FirstIndent, c.first);
        editor.Command(c.command);
        EXPECT_EQ(FormatOf(editor, 0).leftIndent, c.newLeft) << c.left << " " << c.command;
        EXPECT_EQ(FormatOf(editor, 0).firstIndent, c.newFirst) << c.left << " " << c.command;
    }
}

TEST(ParagraphCommands, TheDateIsTodayInTheLongForm) {
    TestEditor editor;
    char usual[80];
    GetProfileStringA("Intl", "sLongDate", "", usual, sizeof usual);
    // The known pattern stands in the user's profile only while IntlLoad reads it. The former one
    // is written back before anything is checked, so a failing expectation cannot leave the
    // profile changed.
    WriteProfileStringA("Intl", "sLongDate", "dddd, MMMM d, yyyy");
    IntlLoad();
    WriteProfileStringA("Intl", "sLongDate", usual);
    // The tests' clock stands at this day.
    editor.Command(cmd::InsertDate);
    EXPECT_EQ(TestDocument::ShownText(editor.Flow()), "December 29, 2026");
}

TEST(Commands, NeedATextToolAndARestoredWindow) {
    TestEditor editor("text");
    editor.Command(cmd::SelectTool);
    editor.Command(cmd::AlignCentre);
    EXPECT_EQ(editor.MenuItem(cmd::Bold), "(Item)");
    editor.Command(cmd::TextTool);
    ShowWindow(editor.host, SW_MINIMIZE);
    editor.Command(cmd::AlignCentre);
    // One check covers both attempts above, with the selecting tool and with the window minimized:
    // had either command worked, the paragraph would be centred by now.
    EXPECT_EQ(FormatOf(editor, 0).Alignment(), ParaAlignment::Left);
    ShowWindow(editor.host, SW_RESTORE);
    editor.Command(cmd::AlignCentre);
    EXPECT_EQ(FormatOf(editor, 0).Alignment(), ParaAlignment::Centre);
}

// The text tool becomes the line-selecting one while the pointer merely rests left of a line.
TEST(Commands, ReachTheFramesBorderWhereverThePointerRests) {
    TestEditor editor;
    TextFrame& frame = editor.EnterFrame(RectAt(1500, 1200, 2400, 1200), "Text");
    editor.view.tool = Tool::LineSelect;
    DialogScript script;
    // The steps are queued before the command, which returns only after the dialog has been
    // answered.
    script.Then([](const DialogUser& dialog) {
        dialog.Click(border_dialog::id::Presets + 1);
        dialog.Ok();
    });
    editor.Command(cmd::Borders);
    EXPECT_EQ(frame.border.top, BdrPresetLine(1));
}

TEST(Titles, NameTheFileOrItsNumber) {
    StartDocumentsForTests();
    char title[100];
    // An empty path and a null one both give "Untitled" with the number; a status id of 0 leaves
    // out the part in brackets.
    WpvFormatTitle("", title, str::StatusInsert, 3);
    EXPECT_STREQ(title, "Untitled 3 (INS)");
    WpvFormatTitle(nullptr, title, 0, 1);
    EXPECT_STREQ(title, "Untitled 1");
}

TEST(PrintProgress, NamesTheJobAndCancelsIt) {
    TestEditor editor;
    // The ampersand in the name must reach the dialog doubled, as Windows would otherwise take it
    // for the mark of a shortcut letter. The folder is left out.
    CopyText(editor.doc.path, "C:\\labels\\R&D.lbn");
    PrintState& state = WppPrintState();
    state.cancelled = true;  // A cancel left by an earlier run must not stop this one.
    const DialogUser dialog(WppOpenProgress(AppTopWindow(), editor.doc, "Laser,LPT1:"));
    EXPECT_EQ(state.progressDialog, dialog.Window());
    // True means that printing may go on; after Cancel it turns false.
    EXPECT_TRUE(WppAbortProc());
    EXPECT_EQ(dialog.Text(print_progress_dialog::id::Document), "Now Printing: R&&D.lbn");
    EXPECT_EQ(dialog.Text(print_progress_dialog::id::Printer), "To Laser on LPT1:");
    dialog.Screenshot("print_progress");
    dialog.Cancel();
    EXPECT_FALSE(WppAbortProc());
    DestroyWindow(dialog.Window());
    // The shared state must forget the window once it is destroyed, or later code would use a dead
    // handle.
    EXPECT_EQ(state.progressDialog, nullptr);
}

// Stands for a label or a record of a print run.
void WorkFor(std::chrono::microseconds time) {
    // Spins instead of sleeping, because a sleep can last far longer than the 100 microseconds
    // asked for.
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Stands outside the test so that the idle procedure, a lambda without captures, can count in it.
int idleTurns = 0;

TEST(PrintProgress, ServesTheQueueByTheClockAndStopsSoonAfterCancel) {
    using namespace std::chrono_literals;
    TestEditor editor;
    const DialogUser dialog(WppOpenProgress(AppTopWindow(), editor.doc, "PDF,LPT1:"));
    const IdleProc countTurn = [](intptr_t) { ++idleTurns; };
    AppAddIdleJob(countTurn, 0);
    // The items take at least 10 ms together. Serving the queue after each one would run the job
    // about 100 times, so fewer than 20 turns show that the clock decides.
    for (int item = 0; item < 100; ++item) {
        WorkFor(100us);
        ASSERT_TRUE(WppAbortProc());
    }
    AppRemoveIdleJob(countTurn, 0);
    EXPECT_LT(idleTurns, 20) << "an empty queue is looked into after every item";

    // The click comes just after the queue was served, the worst moment for it. Items of a millisecond each: however
    // loaded the machine, no more of them fit in the time than this.
    AppAddIdleJob(countTurn, 0);
    for (const int turns = idleTurns; idleTurns == turns;)
        ASSERT_TRUE(WppAbortProc());
    AppRemoveIdleJob(countTurn, 0);
    // Posted and not sent, so the click waits in the message queue until WppAbortProc looks there.
    PostMessageA(dialog.Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, button_code::Clicked), 0);
    int items = 0;
    // The limit of 1000 ends the loop even if the cancel is never noticed.
    for (; WppAbortProc() && items < 1000; ++items)
        WorkFor(1ms);
    EXPECT_LE(items, 50) << "items printed after the click on Cancel";
    DestroyWindow(dialog.Window());
}

}  // namespace
