/*
 * Tests the edit control through keys, mouse messages and edit messages, checking its text,
 * selection, line breaks, scroll position and notifications. The fixture's Open builds a focused
 * edit that holds ten digits on each of three lines, so the expected breaks and offsets follow
 * from counting characters. Focusing selects the whole text, and many tests depend on that: what
 * they type or paste first replaces the text given to Open. The clipboard tests use the real
 * system clipboard, which outlives a single test. The last test sends random input and checks only
 * that the edit's state stays consistent.
 */
#include "controls/edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "controls/edit/edit_gadget.h"
#include "support/test_host.h"

namespace {

using Span = std::pair<int, int>;

constexpr uint32_t kOneLine = edit_style::AutoHScroll;
// Without AutoHScroll a multi-line edit breaks lines at its width, and with AutoVScroll it may
// hold more lines than it shows.
constexpr uint32_t kWrapping = edit_style::MultiLine | edit_style::AutoVScroll;

void PutOnClipboard(HWND owner, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // GHND fills the block with zeros, so the extra byte is already the terminator. Once
    // SetClipboardData has succeeded the block belongs to the system and must not be freed here.
    HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
    text.copy(LockedGlobal<char>(block).Get(), text.size());
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

std::string ClipboardText() {
    OpenClipboard(nullptr);
    ScopeExit close([] { CloseClipboard(); });
    // Declared after the scope guard, so the block is unlocked before the clipboard is closed. The
    // result string is built before either happens.
    const LockedGlobal<char> text(GetClipboardData(CF_TEXT));
    return text ? text.Get() : "(empty)";
}

class Edit : public testing::Test {
protected:
    /// A focused edit with room for ten digits on each of three lines.
    void Open(uint32_t style, const std::string& text = "") {
        // The first size is provisional: the width of a digit and the line height are known only
        // once the gadget exists, and the real size is worked out from them.
        edit = static_cast<EditGadget*>(&host.Add(GadgetKind::Edit, RectAt(0, 0, 100, 100), style));
        digit = edit->widths.Of('0');
        RECT rect = RectAt(0, 0, 10 * digit + kEditMargin + 1, 3 * edit->lineHeight + kEditMargin);
        host.Send(*edit, msg::MoveGadget, 0, AsParam(&rect));
        host.SendText(*edit, WM_SETTEXT, 0, text.c_str());
        host.Focus(edit);
        host.heard.clear();
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return host.Send(*edit, message, wParam, lParam);
    }
    std::string Text() { return host.TextOf(*edit); }
    void Select(int start, int end) { Send(edit_msg::SetSelection, 0, PackSelection(start, end)); }
    POINT At(int column, int line) { return {kEditMargin + column * digit, kEditMargin + line * edit->lineHeight + 3}; }
    bool Heard(int code) { return std::ranges::count(host.TakeCodes(), code) > 0; }

    Span Selection() {
        const LRESULT packed = Send(edit_msg::GetSelection);
        // Start and end travel as 16-bit halves of one value, so neither can exceed 65535 here.
        return {LOWORD(packed), HIWORD(packed)};
    }

    std::string Lines() {
        std::string lines;
        for (int line = 0; line < Send(edit_msg::GetLineCount); ++line) {
            // Cleared anew for each line, so nothing of a longer line before it can remain behind
            // the text. The bar added after every line makes an empty last line visible, as in
            // "12||".
            char text[100] = "";
            Send(edit_msg::GetLine, line, AsParam(text));
            (lines += text) += '|';
        }
        return lines;
    }

    TestHost host;
    EditGadget* edit = nullptr;
    int digit = 0;
};

TEST_F(Edit, FocusSelectsAllAndUndoHasOneLevel) {
    Open(kOneLine, "old");
    EXPECT_EQ(Selection(), Span(0, 3));
    host.Type("abc");
    host.Key(key::Ctrl | 'Z');
    // The three typed letters and the selection they replaced count as one step, so a single undo
    // brings back "old".
    EXPECT_EQ(Text(), "old");

    host.Type("abc\b");
    EXPECT_EQ(Text(), "ab");
    for (int i = 0; i < 2; ++i) {
        host.Key(key::Ctrl | 'Z');
        // The backspace became the one step that can be undone. The second undo finds nothing and
        // must not swing back to "ab".
        EXPECT_EQ(Text(), "abc");
        EXPECT_FALSE(Send(edit_msg::CanUndo));
    }
}

TEST_F(Edit, PasteKeepsWhatTheEditCanHold) {
    PutOnClipboard(host.window, "1\t2\x01\r\n3");
    // The tab becomes a blank and the control character is dropped. A single-line edit stops at
    // the line break, a multi-line one keeps it, and a read-only one ignores the paste.
    const std::pair<uint32_t, const char*> cases[] = {
        {kOneLine, "1 2"},
        {0, "1 2"},
        {kWrapping, "1 2\r\n3"},
        {edit_style::MultiLine, "1 2\r\n3"},
        {kOneLine | edit_style::ReadOnly, "old"},
    };
    for (const auto& [style, text] : cases) {
        Open(style, "old");
        host.Key(key::Ctrl | 'V');
        EXPECT_EQ(Text(), text) << style;
    }

    PutOnClipboard(host.window, std::string(70000, '7'));
    Open(kOneLine);
    Send(WM_PASTE);
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), kEditMaxLength);
    // The offset counts characters: the caret is at the end, and the last ten digits fill the box.
    EXPECT_EQ(edit->horizontalOffset, kEditMaxLength - 10);
}

TEST_F(Edit, CopyAndCutUseTheSystemClipboard) {
    Open(kOneLine, "plum tag");
    // Given backwards, from 4 to 0, and still copied as "plum".
    Select(4, 0);
    host.Key(key::Ctrl | 'C');
    EXPECT_EQ(ClipboardText(), "plum");
    // Copying alone sets this flag. Setting the text in Open does not, as the test with the busy
    // clipboard shows.
    EXPECT_TRUE(Send(edit_msg::GetModified));
    // An end of -1 stands for the end of the text, so this selects " tag".
    Select(4, -1);
    host.Key(key::Shift | VK_DELETE);
    EXPECT_EQ(Text() + ClipboardText(), "plum tag");
    host.Key(key::Ctrl | VK_INSERT);
    // The cut left no selection, and copying an empty one clears the clipboard instead of keeping
    // the text cut before.
    EXPECT_EQ(ClipboardText(), "(empty)");
}

TEST_F(Edit, ReadOnlyMovesAndCopiesButKeepsItsText) {
    Open(kOneLine | edit_style::ReadOnly, "plum tag");
    host.Type("x\b");
    for (KeyCode code : {KeyCode{VK_DELETE}, key::Ctrl | 'X', key::Shift | VK_DELETE, key::Ctrl | 'Z'})
        host.Key(code);
    EXPECT_EQ(Text(), "plum tag");
    EXPECT_FALSE(Send(edit_msg::GetModified));
    host.Key(key::Ctrl | 'C');
    EXPECT_EQ(ClipboardText(), "plum tag");

    host.Key(VK_HOME);
    host.Key(VK_RIGHT);
    EXPECT_EQ(Selection(), Span(1, 1));
    // The program itself may still change the text, without leaving an undo.
    host.SendText(*edit, edit_msg::ReplaceSelection, 0, "!");
    EXPECT_EQ(Text(), "p!lum tag");
    EXPECT_FALSE(Send(edit_msg::CanUndo));
}

TEST_F(Edit, BusyClipboardStopsAPasteButNotACut) {
    Open(kOneLine, "plum");
    // Another window holds the clipboard open, so the edit cannot open it. A paste then changes
    // nothing, while a cut still removes the text, though it cannot put it on the clipboard.
    ASSERT_TRUE(OpenClipboard(host.AddWindow(kEditClass, RectAt(200, 0, 50, 20))));
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "plum");
    EXPECT_FALSE(Send(edit_msg::GetModified));
    Send(WM_CUT);
    EXPECT_EQ(Text(), "");
    CloseClipboard();
}

TEST_F(Edit, RefusesBeyondTheLimitOrTheBox) {
    Open(kWrapping | edit_style::WantReturn);
    Send(edit_msg::SetLimit, 5);
    host.Type("1234");
    host.Key(VK_RETURN);
    // A line break takes two characters, and only one is left below the limit of 5. It is refused
    // whole, never split.
    EXPECT_TRUE(Heard(edit_code::Refused));
    host.SendText(*edit, edit_msg::ReplaceSelection, 0, "567");
    EXPECT_TRUE(Heard(edit_code::Refused));
    // Of "567" the part that fits is kept and the rest refused.
    EXPECT_EQ(Text(), "12345");

    Open(0);
    host.Type("0123456789012");
    // Without automatic scrolling the width of the box is the limit, here ten digits.
    EXPECT_EQ(Text(), "0123456789");
    Open(edit_style::MultiLine);
    host.SendText(*edit, edit_msg::ReplaceSelection, 0, "1\r\n2\r\n3\r\n4");
    // The fourth line would lie below the box, so it is refused together with the break before it.
    EXPECT_EQ(Text(), "1\r\n2\r\n3");
}

TEST_F(Edit, RefusalAfterDeletingTheSelectionStillTellsOfTheChange) {
    Open(0);
    host.Type("0123456789");
    Select(9, 10);
    host.TakeCodes();
    host.Type("W");
    // The selected 9 is deleted before the W is tried. The W is wider than a digit and does not
    // fit in the freed space, so the text ends up shorter, and the owner must hear of both the
    // change and the refusal.
    EXPECT_EQ(Text(), "012345678");
    EXPECT_EQ(host.TakeCodes(), (Codes{edit_code::Changed, edit_code::Refused, edit_code::SelectionChanged}));

    Open(edit_style::MultiLine, "1\r\n2\r\n3");
    Select(6, 7);
    host.TakeCodes();
    host.Key(key::Shift | VK_RETURN);
    EXPECT_EQ(Text(), "1\r\n2\r\n");
    EXPECT_EQ(host.TakeCodes(), (Codes{edit_code::Changed, edit_code::Refused, edit_code::SelectionChanged}));
}

TEST_F(Edit, BreaksLines) {
    // A lone return, a lone line feed and the pair each end a line. Wrapping breaks after a blank,
    // and blanks that pass the edge stay on their line. A word longer than ten digits starts on a
    // line of its own and is then cut.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"12\r\n", "12||"},
        {"1\r2\n3\r\n4", "1|2|3|4|"},
        {"123456 123456", "123456 |123456|"},
        {"1234567890123", "1234567890|123|"},
        {"123456789          1", "123456789          |1|"},
        {"1 12345678901234", "1 |1234567890|1234|"},
    };
    for (const auto& [text, lines] : cases) {
        Open(kWrapping, text);
        EXPECT_EQ(Lines(), lines);
    }
}

TEST_F(Edit, KeysMoveAndSelect) {
    Open(kWrapping, "123456 123456\r\n12");
    // Position 7 is both the end of the first line and the start of the second, position 13 ends
    // the second, and the third starts at 15, after the two characters of the break. Moving
    // without Shift first collapses a selection, and moving up or down keeps the column: from 16,
    // column 1, Shift+Up reaches 8.
    const std::pair<KeyCode, Span> steps[] = {
        {VK_LEFT, {0, 0}},
        {VK_END, {7, 7}},
        {VK_HOME, {0, 0}},  // The caret was still on the first line.
        {key::Ctrl | VK_RIGHT, {7, 7}},
        {key::Shift | VK_END, {7, 13}},
        {VK_RIGHT, {13, 13}},
        {VK_RIGHT, {15, 15}},
        {VK_RIGHT, {16, 16}},
        {key::Shift | VK_UP, {8, 16}},
        {key::Shift | VK_PRIOR, {1, 16}},
        {VK_DOWN, {16, 16}},
        {VK_DOWN, {16, 16}},
        {key::Ctrl | VK_LEFT, {15, 15}},
    };
    for (const auto& [code, selection] : steps) {
        host.Key(code);
        EXPECT_EQ(Selection(), selection) << std::hex << code;
    }
    host.Type("\b");
    // One backspace at the start of a line removes both characters of the break.
    EXPECT_EQ(Text(), "123456 12345612");

    Open(kOneLine, std::string(12000, '1'));
    host.Key(VK_END);
    host.Key(key::Shift | key::Ctrl | VK_HOME);
    // The selection stops at 10000 characters. The anchor stays at 12000, and the free end goes no
    // further back than 2000.
    EXPECT_EQ(Selection(), Span(2000, 12000));
}

TEST_F(Edit, ViewFollowsTheFreeEndOfAKeyboardSelection) {
    Open(kOneLine, "12345678901234567890");
    host.Key(VK_HOME);
    host.Key(key::Shift | VK_END);
    EXPECT_GT(edit->horizontalOffset, 0);
    EXPECT_LT(EdtPosX(*edit, 20, 0), edit->TextWidth());
    host.Key(key::Shift | VK_HOME);
    EXPECT_EQ(edit->horizontalOffset, 0);

    Open(kWrapping, "1\r\n2\r\n3\r\n4\r\n5");
    host.Key(key::Ctrl | VK_HOME);
    for (int i = 0; i < 4; ++i)
        host.Key(key::Shift | VK_DOWN);
    EXPECT_EQ(Selection(), Span(0, 12));
    EXPECT_EQ(edit->topLine, 2);
}

TEST_F(Edit, PassesOnTheKeysThatItDoesNotUse) {
    const struct {
        uint32_t style;
        KeyCode code;
        bool passed;
    } cases[] = {
        {kOneLine, VK_TAB, true},
        {kOneLine, VK_DOWN, true},
        {kWrapping, VK_DOWN, false},
        {kWrapping, VK_RETURN, true},
        {kOneLine, key::Alt | 'C', true},
        {kWrapping, key::Shift | VK_RETURN, false},
        {kOneLine, key::Shift | 'A', false},
        {kOneLine, VK_F2, false},
        {kOneLine, VK_DELETE, false},
        {edit_style::ReadOnly, VK_DELETE, true},
    };
    for (const auto& c : cases) {
        Open(c.style);
        host.Key(c.code);
        // The count is compared with a bool, so a key that is passed on must be reported exactly
        // once. Delete counts as used even in an empty edit, but not in a read-only one.
        EXPECT_EQ(host.Take(msg::UnusedKey).size(), c.passed) << std::hex << c.code;
    }
}

TEST_F(Edit, MouseSelectsAndScrolls) {
    Open(kWrapping, "123456 123456 123456 123456 123456");
    host.Focus(nullptr);
    host.Click(At(2, 1));
    EXPECT_EQ(Selection(), Span(9, 9));
    host.Mouse(WM_LBUTTONDBLCLK, At(2, 1));
    EXPECT_EQ(Selection(), Span(7, 13));
    host.Click(At(9, 0), MK_SHIFT);
    EXPECT_EQ(Selection(), Span(6, 6)) << "beyond a wrapped line, before its last blank";

    host.Mouse(WM_LBUTTONDOWN, At(1, 0));
    host.Mouse(WM_MOUSEMOVE, At(9, 8));
    EXPECT_TRUE(host.PumpUntil([&] { return edit->topLine == 2; }));
    host.Mouse(WM_LBUTTONUP, At(9, 8));
    EXPECT_EQ(Selection(), Span(1, 34));
    EXPECT_EQ(host.timerGadget, nullptr);
}

TEST_F(Edit, ScrollBarComesAndGoesAndLeavesTheCaretAlone) {
    Open(kWrapping | edit_style::VScrollBar, "1\r\n2\r\n3");
    const RECT whole = edit->textRect;
    host.Key(key::Ctrl | VK_END);
    host.Key(key::Shift | VK_RETURN);
    // The fourth line no longer fits, so the bar appears and takes its width from the text.
    EXPECT_LT(edit->textRect.right, whole.right);
    EXPECT_EQ(edit->topLine, 1);

    host.Click({whole.right - 5, 3});
    // This hits the upper arrow of the bar. The view moves a line up while the caret stays on the
    // last line, now out of sight, until typing brings it back.
    EXPECT_EQ(edit->topLine, 0);
    EXPECT_FALSE(edit->caretVisible);
    host.Type("4");
    EXPECT_EQ(edit->topLine, 1);
    EXPECT_TRUE(edit->caretVisible);
    host.Type("\b\b");
    // The two backspaces remove the 4 and then the break. Three lines fit again, so the bar goes
    // and the view returns to the top.
    EXPECT_EQ(edit->textRect, whole);
    EXPECT_EQ(edit->topLine, 0);
}

TEST_F(Edit, StaysConsistentUnderRandomInput) {
    const KeyCode keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_NEXT, VK_DELETE, VK_RETURN, 'Z'};
    constexpr uint32_t kBars = edit_style::HScrollBar | edit_style::VScrollBar;
    // The fixed seed repeats the same input on each run, so a failure can be reproduced.
    std::mt19937 random(1);
    const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
    for (uint32_t style : {0u, kOneLine, edit_style::MultiLine, kWrapping | kBars, kWrapping | kOneLine | kBars}) {
        Open(style);
        for (int step = 0; step < 1500; ++step) {
            switch (below(8)) {
            case 0: host.SendText(*edit, edit_msg::ReplaceSelection, 0, "some words\r\nand morethanwouldfit"); break;
            // The three messages from WM_LBUTTONDOWN on are press, release and double click. They
            // come in any order, so a release without a press occurs as well.
            case 1: host.Send(*edit, WM_LBUTTONDOWN + below(3), 0, PackPoint({below(50), below(40)})); break;
            case 2: host.Mouse(WM_MOUSEMOVE, {below(120) - 20, below(90) - 20}); break;
            case 3: host.Type(std::string(1, "a \b"[below(3)])); break;
            default: host.Key(keys[below(std::size(keys))] | below(4) * key::Shift); break;
            }
            // Paints at every step, so that drawing also meets the states the random input leads
            // to.
            UpdateWindow(host.window);
            ASSERT_EQ(std::ssize(Text()), edit->length);
            ASSERT_GE(edit->SelectionStart(), 0);
            ASSERT_LE(edit->SelectionEnd(), edit->length);
        }
        // Ends a press that the random steps may have left open, before the next style opens
        // another edit in the same host.
        host.Send(*edit, WM_LBUTTONUP);
    }
}

}  // namespace
