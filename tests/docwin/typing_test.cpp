/*
 * Types, deletes, selects, clicks and scrolls in a test editor as a user would, then compares the
 * text, the caret, the undo and the modified flag with what is expected. Most checks go through
 * Marked(), which gives the text with | at the caret and ^ at the other end of a selection. Work
 * is finished in idle time, so tests settle the editor before they look at layout, menus or
 * pixels. Tests of refused keys first clear the flag and put another owner's action in the undo
 * slot, so that any change shows.
 */
#include "docwin/typing.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/inline_codes.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "docwin/word_count.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/allocation.h"
#include "objects/frames/text_frame.h"
#include "objects/page_lists.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/test_editor.h"
#include "text/border_dialogs.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/para_formatting.h"
#include "text/styles.h"

namespace {

constexpr RECT kFrame{1800, 2400, 5400, 4800};

bool IsBold(TestEditor& editor, int paragraph, char character) {
    const Paragraph& text = editor.Para(paragraph);
    int offset = 0;
    // Steps by whole units, because an inline code can take more than one byte and a byte inside
    // it must not be taken for the character. If the character is missing, the format at the
    // paragraph's end is tested.
    while (offset < text.length && text.text[offset] != character)
        offset += ParUnitSize(text, offset);
    return editor.doc.charFormats[FmtCharFormatAt(editor.doc, text, offset)].Get(char_bits::Weight) == kWeightBold;
}

struct WordCounts {
    const char *characters, *words, *lines, *paragraphs, *pages;
};

/// Expects the Word Count dialog, showing these counts, each in its place.
void ExpectCounts(DialogScript& script, const WordCounts& counts) {
    // The counts are captured by value because the step runs later, when the dialog opens.
    script.Then([counts](const DialogUser& dialog) {
        namespace id = word_count_dialog::id;
        EXPECT_EQ(dialog.Text(id::Characters), counts.characters);
        EXPECT_EQ(dialog.Text(id::Words), counts.words);
        EXPECT_EQ(dialog.Text(id::Lines), counts.lines);
        EXPECT_EQ(dialog.Text(id::Paragraphs), counts.paragraphs);
        EXPECT_EQ(dialog.Text(id::Pages), counts.pages);
        dialog.Screenshot("word_count");
        dialog.Ok();
    });
}

TEST(Typing, IsCountedAndUndoneAsOneStep) {
    TestEditor editor;
    editor.EnterFrame(kFrame);
    EXPECT_EQ(editor.MenuItem(cmd::Undo), "(Can't &Undo\tCtrl+Z)");
    editor.Type("don't stop\nnow");
    editor.Settle();
    EXPECT_TRUE(editor.doc.modified);

    DialogScript script;
    // "don't stop" has 10 characters and "now" has 3. The paragraph break is not counted, and
    // "don't" is one word.
    ExpectCounts(script, {"13", "3", "2", "2", "0"});
    editor.Command(cmd::WordCount);

    // The dialog has come and gone without touching the pending undo.
    EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Undo Typing\tCtrl+Z");
    editor.Undo();
    EXPECT_EQ(editor.Marked(), "|");
    EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Redo Typing\tCtrl+Z");
    // A second Undo takes back the first, so the text returns with the caret at its end.
    editor.Undo();
    EXPECT_EQ(editor.Marked(), "don't stop\nnow|");
}

TEST(Typing, KeysMoveSelectAndDelete) {
    using namespace key;
    // Each row starts with the caret before "one". End, Down, Up returns to the end of the long
    // line, so the wanted column outlives the short "ab" between. An arrow after a selection drops
    // it and goes to its end on that side. Enter over a selection replaces it: "o" stays, and what
    // follows the "a" of "ab" starts the new paragraph.
    const struct {
        std::vector<KeyCode> keys;
        const char* result;
    } cases[] = {
        {{VK_RIGHT, VK_DOWN}, "one two. three\na|b\nlast line"},
        {{VK_END, VK_DOWN, VK_UP}, "one two. three|\nab\nlast line"},
        {{Ctrl | VK_RIGHT, Ctrl | Shift | VK_RIGHT}, "one ^two. |three\nab\nlast line"},
        {{Shift | VK_END}, "^one two. three\n|ab\nlast line"},
        {{Shift | VK_END, VK_RIGHT}, "one two. three|\nab\nlast line"},
        {{Shift | VK_RIGHT, Shift | VK_LEFT}, "|one two. three\nab\nlast line"},
        {{Ctrl | VK_DOWN, Ctrl | VK_DOWN, Ctrl | VK_DOWN}, "one two. three\nab\n|last line"},
        {{VK_END, VK_DELETE}, "one two. three|ab\nlast line"},
        {{Ctrl | VK_END, VK_DELETE}, "one two. three\nab\nlast line|"},
        {{VK_RIGHT, Ctrl | Shift | VK_END, VK_DELETE}, "o|"},
        {{VK_RIGHT, Shift | VK_DOWN, VK_RETURN}, "o\n|b\nlast line"},
        {{VK_RIGHT, Shift | VK_RETURN, Ctrl | VK_SPACE}, "o\v\xA0|ne two. three\nab\nlast line"},
    };
    TestEditor editor;
    for (const auto& c : cases) {
        editor.SetText("one two. three\nab\nlast line");
        for (KeyCode code : c.keys)
            editor.Press(code);
        editor.Settle();
        EXPECT_EQ(editor.Marked(), c.result);
        // Drops the undo of this row before the next SetText replaces the text it belongs to.
        UndoDiscard();
    }
}

TEST(Typing, OverwritesUpToTheEndOfTheParagraph) {
    TestEditor editor("ab\ncd");
    editor.Press(VK_INSERT);
    // x and y replace a and b. There is nothing left to overwrite for z, so it is inserted and the
    // paragraph break survives.
    editor.Type("xyz");
    EXPECT_EQ(editor.Marked(), "xyz|\ncd");
    editor.Undo();
    EXPECT_EQ(editor.Marked(), "|ab\ncd");
}

TEST(Typing, BackspaceJoinsParagraphsAndKeepsTheDeletedFormat) {
    TestEditor editor("a\nz");
    editor.Press(VK_END);
    editor.Command(cmd::Bold);
    // The b typed in bold is deleted again, yet c still comes out bold: the chosen format stays
    // with the caret although no bold character is left beside it.
    editor.Type("b\bc");
    // Right moves from behind c to the start of "z", and the backspace there joins the two
    // paragraphs.
    editor.Press(VK_RIGHT);
    editor.Type("\b");
    EXPECT_EQ(editor.Text(), "acz");
    EXPECT_FALSE(IsBold(editor, 0, 'a'));
    EXPECT_TRUE(IsBold(editor, 0, 'c'));
    EXPECT_FALSE(IsBold(editor, 0, 'z'));
}

TEST(Typing, JoinedTextKeepsAFormatThatCameFromItsParagraph) {
    TestEditor editor("a\nxyz\nend");
    // The selection runs from the start of "xyz" to the start of "end", so it takes in the whole
    // paragraph with its break. The second Bold then takes the weight off y alone.
    editor.Select(1, 0, 2, 0);
    editor.Command(cmd::Bold);
    editor.Select(1, 1, 1, 2);
    editor.Command(cmd::Bold);
    editor.Select(0, 1, 0, 1);
    // The joined letters land in the paragraph of "a", which is not bold, so x and z must bring
    // their weight along and y its lack of it.
    editor.Press(VK_DELETE);
    EXPECT_TRUE(IsBold(editor, 0, 'x'));
    EXPECT_FALSE(IsBold(editor, 0, 'y'));
    EXPECT_TRUE(IsBold(editor, 0, 'z'));
}

/// Another owner's action, which a key that changes nothing must leave pending.
int OtherAction(UndoSlot&, UndoRequest request, std::span<char> text) {
    // A request for the menu text is answered with the length of the text written, 11 here. Any
    // other request, or a text that does not fit, gets 1.
    return request == UndoRequest::MenuText && CopyText(text, "&Undo Other") ? static_cast<int>(strlen(text.data()))
                                                                             : 1;
}

// Deleting where there is nothing to delete changes nothing: the document stays unmarked, and what there was to undo
// stays to be undone. The deleting key goes through the program's message loop, as a user's does.
TEST(Typing, DeletingNothingLeavesTheFlagAndTheUndo) {
    using namespace key;
    const struct {
        const char* where;
        const char* text;
        std::vector<KeyCode> keys;  ///< The last one deletes.
    } cases[] = {
        {"Delete at the end of the text", "ab\ncd", {Ctrl | VK_END, VK_DELETE}},
        {"Ctrl+Delete at the end of the text", "ab\ncd", {Ctrl | VK_END, Ctrl | VK_DELETE}},
        {"Delete at the end of an empty last paragraph", "ab\n", {Ctrl | VK_END, VK_DELETE}},
        {"Backspace at the start of the text", "ab\ncd", {Ctrl | VK_HOME, VK_BACK}},
        {"Delete in an empty frame", "", {VK_DELETE}},
        {"Backspace in an empty frame", "", {VK_BACK}},
    };
    TestEditor editor;
    AccelTable* table = AccelLoad(AppMainModule, accel::Editor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        editor.EnterFrame(kFrame, c.text);
        // Presses all keys but the last. Written as i + 1 < size, the test also holds for a single
        // key, where nothing is pressed here.
        for (size_t i = 0; i + 1 < c.keys.size(); ++i)
            editor.Press(c.keys[i]);
        editor.Settle();
        // Entering the frame and moving the caret come before this point, so whatever differs
        // afterwards was done by the deleting key.
        editor.doc.modified = false;
        UndoSet(0, nullptr, OtherAction);
        const std::string before = editor.Marked();
        PressKey(c.keys.back(), AppTopWindow(), table);
        editor.Settle();
        EXPECT_EQ(editor.Marked(), before);
        EXPECT_FALSE(editor.doc.modified);
        EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Undo Other");
        UndoDiscard();
    }
    // The table is used for every row and freed once after the last.
    MemFree(table);
}

// Windows gives Ctrl+Backspace the character 127, which is a control character and not typed.
TEST(Typing, TypesNoDeleteCharacter) {
    TestEditor editor("ab");
    editor.Send(WM_CHAR, 127);
    editor.Settle();
    EXPECT_EQ(editor.Marked(), "|ab");
    EXPECT_FALSE(editor.doc.modified);
    EXPECT_FALSE(UndoGetSlot());
}

// A paragraph holds at most this much text: typing or pasting more into it is refused as a shortage of memory, told
// once, and leaves the text, the flag and the undo as they were.
TEST(Typing, AParagraphAtItsLimitTakesNoMore) {
    constexpr int kLongestText = 65279;
    const std::string full(kLongestText, 'x');
    const struct {
        const char* what;
        std::function<void(TestEditor&)> act;
    } ways[] = {
        {"typing", [](TestEditor& editor) { editor.Type("y"); }},
        {"typing in another format",
         [](TestEditor& editor) {
             editor.Command(cmd::Bold);
             editor.Type("y");
         }},
        {"pasting", [](TestEditor& editor) { editor.Command(cmd::Paste); }},
        {"pasting another program's text",
         [](TestEditor& editor) {
             PutForeignText("y");
             editor.Command(cmd::Paste);
         }},
        {"inserting the date", [](TestEditor& editor) { editor.Command(cmd::InsertDate); }},
        {"inserting the time", [](TestEditor& editor) { editor.Command(cmd::InsertTime); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        TestEditor editor("ab\n" + full);
        // Puts a single "a" on the clipboard, so that pasting asks for just one character too
        // many. The row with another program's text replaces it.
        editor.Select(0, 0, 0, 1);
        editor.Command(cmd::Copy);
        // The caret stands inside the full paragraph, so the refusal cannot come from being at its
        // end.
        editor.Select(1, 100, 1, 100);
        editor.Settle();
        editor.doc.modified = false;
        // With another owner's action pending, an undo that was replaced or dropped before the
        // refusal would show in the menu.
        UndoSet(0, nullptr, OtherAction);
        {
            DialogScript script;
            script.ThenMessage("Out of memory");
            way.act(editor);
            editor.Settle();
        }
        // Compared inside EXPECT_TRUE, so that a failure does not print two texts of some 65,000
        // characters.
        EXPECT_TRUE(editor.Text() == "ab\n" + full) << "the text has changed";
        EXPECT_FALSE(editor.doc.modified);
        EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Undo Other");
        UndoDiscard();
    }
}

TEST(Typing, RefusesAJoinThatWouldBeTooLong) {
    // Each half fits by itself, but 33000 + 33000 = 66000 is above the limit of 65279.
    const std::string half(33000, 'i');
    TestEditor editor(half + "\n" + half);
    editor.Select(0, 33000, 0, 33000);
    editor.doc.modified = false;
    editor.Press(VK_DELETE);
    EXPECT_EQ(editor.Para(0).length, 33000);
    // The caret is expected in the second paragraph after the refused key, although the two were
    // not joined.
    EXPECT_EQ(editor.view.caret.position.paragraph, &editor.Para(1));
    EXPECT_FALSE(editor.doc.modified);
    EXPECT_FALSE(UndoGetSlot());
}

TEST(Typing, EnterAfterAHeadingStartsTheStyleThatFollowsIt) {
    TestEditor editor("Title");
    Document& doc = editor.doc;
    // A copy, so the paragraph's present format stays as it is in the table and its style can
    // serve as the body style.
    ParaFormat format = doc.paraFormats[editor.Para(0).format];
    const int body = format.style;
    format.style = static_cast<int16_t>(doc.paraStyles.count);
    format.Set(para_bits::Alignment, static_cast<int>(ParaAlignment::Centre));
    // The style names body as the one that follows it, and its index was worked out from the
    // table's count before it was added.
    ParaStyle heading = {.next = static_cast<int16_t>(body),
                         .format = static_cast<int16_t>(FmtInternParaFormat(doc, format, 0))};
    CopyText(heading.name, "Heading");
    const int style = StyAdd(doc, heading);
    ASSERT_TRUE(FmtApplyParaStyle(editor.view, style));
    const auto styleOf = [&](int paragraph) { return doc.paraFormats[editor.Para(paragraph).format].style; };

    editor.Press(VK_END);
    // Enter at the end of the heading gives the new paragraph the following style.
    editor.Press(VK_RETURN);
    EXPECT_EQ(styleOf(0), style);
    EXPECT_EQ(styleOf(1), body);
    editor.Press(VK_UP);
    editor.Press(VK_HOME);
    editor.Press(VK_RIGHT, 2);
    // Enter inside the heading splits it, and both halves stay headings. The empty body paragraph
    // from the first Enter moves down to third place.
    editor.Press(VK_RETURN);
    EXPECT_EQ(editor.Marked(), "Ti\n|tle\n");
    EXPECT_EQ(styleOf(0), style);
    EXPECT_EQ(styleOf(1), style);
    EXPECT_EQ(styleOf(2), body);
}

TEST(Typing, InAFrameOfFixedSizeLeavesTheScreenAsAFreshPaintingWould) {
    TestEditor editor;
    TextFrame& frame = editor.EnterFrame({1800, 1200, 4200, 1800});
    ASSERT_GT(frame.wrap.bottom, 0) << "the frame's outer rectangle must reach beyond its box";
    // The frame must not grow with its text, as otherwise nothing would scroll.
    frame.options.horizontalFit = frame.options.verticalFit = FrameFit::AtMaximum;
    TfrLayoutFrame(frame, true);
    // Taken before typing: the area moves up as the text scrolls, and must come back to this very
    // point.
    const POINT home = TopLeft(frame.flow->areas[0].rect);
    // Its outline lies within the frame's wrap margin, where the frame's text never goes.
    ShapeObject& below = *ObjNew<ShapeObject>(editor.doc);
    ObjInitShape(ObjectType::Rectangle, below, {1500, frame.Box().bottom + 50, 4500, 2600}, 0);
    below.outline = BdrPresetLine(1);
    ASSERT_TRUE(ObjLinkToPage(editor.doc, below, nullptr, 0));
    WpvRepaint(editor.view);
    editor.Settle();

    // The text scrolls up while it is typed, and back down to its start.
    editor.Type("A line too long for the frame\nand lines\nthat make\nits text\nscroll");
    editor.Settle();
    ASSERT_LT(frame.flow->areas[0].rect.top, home.y);
    editor.Press(key::Ctrl | VK_HOME);
    editor.Settle();
    EXPECT_EQ(TopLeft(frame.flow->areas[0].rect), home) << "the first line shows whole again";
    // What scrolling left on the screen is read first, because the full repaint below would cover
    // up any remains.
    const std::vector<uint32_t> shown = WindowPixels(editor.pane);
    RedrawWindow(editor.pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::vector<uint32_t> fresh = WindowPixels(editor.pane);
    // Some black pixels must be there, or two blank pictures would pass as equal.
    ASSERT_GT(std::ranges::count(fresh, 0u), 0);
    int wrong = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        wrong += shown[i] != fresh[i];
    EXPECT_EQ(wrong, 0);
}

// The layout goes on in idle time with a drawing context of the window's, which memory that runs short for a moment
// can refuse; the text must still be laid out and the lines shown, with nothing to do but wait.
TEST(Typing, IsLaidOutInIdleTimeAfterADrawingContextWasRefused) {
    TestEditor editor("Plums\nand pears");
    editor.Settle();
    LayInvalidateFrom(editor.doc.mainFlow, nullptr, InvalidateFlag::RebuildAll);
    MemSetReserve();
    // The allocation and its retry once the reserve is given back.
    MemSimulateFailures(2);
    editor.Settle();
    // The call returns how many refusals are still unused. Zero shows that both were met, so the
    // layout did go through the shortage.
    EXPECT_EQ(MemSimulateFailures(0), 0) << "the idle turn asked for no memory";
    // The reserve was given up during the shortage and is set aside again for what follows.
    MemSetReserve();
    // Settling alone has finished the layout, with no key or command to start it again.
    EXPECT_FALSE(editor.doc.mainFlow.IsPending());
    EXPECT_EQ(editor.doc.layoutState, DocLayoutState::Idle);
}

TEST(WordCount, KnowsQuotesAndFields) {
    TestEditor editor("' 'tis a ");
    editor.Press(VK_END);
    editor.Command(cmd::InsertDate);
    editor.Type(" b");
    editor.Command(cmd::InsertTime);
    TextCounts counts;
    WpvCountText(editor.Flow(), counts);
    EXPECT_EQ(counts.words, 4);
    // The typed text gives 9 and 2 characters, and the two fields count one each however long they
    // show: 9 + 2 + 2 = 13.
    EXPECT_EQ(counts.characters, 13);
}

// Each count goes to its own line of the dialog: a text whose counts all differ tells them apart.
TEST(WordCount, ShowsEachCountInItsOwnPlace) {
    TestEditor editor;
    // Six characters and a little more fit on a line, so the three words of four letters take a
    // line each. With "d e" that makes 4 lines, and 14 + 3 = 17 characters.
    editor.EnterFrame(RectAt(1800, 2400, 6 * TestDocument::kCharWidth + 40, 2400));
    editor.Type("aaaa bbbb cccc\nd e");
    editor.UseFixedWidths();
    editor.Settle();
    DialogScript script;
    ExpectCounts(script, {"17", "5", "4", "2", "0"});
    editor.Command(cmd::WordCount);
}

TEST(Mouse, PlacesTheCaretAndSelects) {
    TestEditor editor;
    editor.AddFrame(kFrame, "one two three\nfour\nfive");
    editor.UseFixedWidths();
    const auto at = [](int column, int line) {
        // Lines are 200 units high, so adding 100 aims at the middle of one, and 20 keeps the
        // point just right of the column's edge.
        return POINT{kFrame.left + column * TestDocument::kCharWidth + 20, kFrame.top + line * 200 + 100};
    };
    editor.Click(at(5, 0));
    EXPECT_EQ(editor.Marked(), "one t|wo three\nfour\nfive");
    editor.Click(at(2, 1), MK_SHIFT);
    EXPECT_EQ(editor.Marked(), "one t^wo three\nfo|ur\nfive");
    // Column 12 lies beyond the end of "four", so the selection takes in the paragraph break and
    // the caret lands before "five".
    editor.Drag(at(1, 1), at(12, 1));
    EXPECT_EQ(editor.Marked(), "one two three\nf^our\n|five");
    editor.Click(at(5, 0));
    // Windows sends a double click after an ordinary press and release, hence the click first. The
    // word is selected without the space after it.
    editor.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PackPoint(editor.InWindow(at(5, 0))));
    EXPECT_EQ(editor.Marked(), "one |two^ three\nfour\nfive");
}

TEST(Mouse, SelectsWholeLinesFromTheBarLeftOfTheText) {
    TestEditor editor("one\ntwo\nthree\nfour");
    editor.UseFixedWidths();
    // The text starts at 1200, so 1100 is in the bar at its left.
    const auto beside = [](int line) { return POINT{1100, 1200 + line * 200 + 100}; };
    editor.Drag(beside(1), beside(2));
    EXPECT_EQ(editor.Marked(), "one\n^two\nthree\n|four");
    // Dragging upwards puts the caret at the start, but the line where the drag began stays
    // selected whole.
    editor.Drag(beside(2), beside(0));
    EXPECT_EQ(editor.Marked(), "|one\ntwo\nthree\n^four");
}

TEST(Scrolling, FollowsTheCaretAndStopsAtTheEnds) {
    TestEditor editor(std::string(100, '\n') + "end");
    DocView& view = editor.view;
    const int home = view.originY;
    editor.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA));
    // One notch of the wheel moves the view by 200 units, the height of a line, give or take a
    // pixel.
    EXPECT_NEAR(view.originY, home + 200, 13);

    RECT client;
    GetClientRect(editor.pane, &client);
    const auto caretTopAfter = [&](KeyCode code) {
        editor.Press(code);
        editor.Settle();
        RECT caret{};
        EXPECT_TRUE(WpvCaretRect(view, caret));
        return caret.top;
    };
    // The wheel moved the view but not the caret, so a key press comes first to give a position to
    // compare with.
    const int top = caretTopAfter(VK_DOWN);
    const int before = view.originY;
    // Page Down moves text and caret together: the caret keeps its height in the window while the
    // view moves on by the window's height, for example 480 pixels or 6000 units.
    EXPECT_NEAR(caretTopAfter(VK_NEXT), top, 12);
    EXPECT_NEAR(view.originY, before + client.bottom * 1200 / 96, 13);
    for (KeyCode code : {key::Ctrl | VK_END, key::Ctrl | VK_HOME}) {
        const int y = caretTopAfter(code);
        EXPECT_TRUE(y >= -1 && y < client.bottom) << y;
    }
    // More pages up than there is room for must stop at the lowest origin and not run past it.
    for (int i = 0; i < 3; ++i)
        editor.Send(WM_VSCROLL, SB_PAGEUP);
    EXPECT_EQ(view.originY, view.vMin);
}

TEST(Caret, LiesAcrossInATurnedFrame) {
    TestEditor editor;
    TextFrame& frame = editor.EnterFrame(kFrame, "text");
    RECT upright, turned;
    ASSERT_TRUE(WpvCaretRect(editor.view, upright));
    // 9000 is a quarter turn, so the caret's width of 2 pixels becomes its height and its length
    // runs across.
    TfrSetAngle(frame, 9000);
    TfrLayoutFrame(frame, true);
    editor.Settle();
    ASSERT_TRUE(WpvCaretRect(editor.view, turned));
    EXPECT_EQ(Width(upright), 2);
    EXPECT_EQ(Height(turned), 2);
    EXPECT_EQ(Width(turned), Height(upright));
}

}  // namespace
