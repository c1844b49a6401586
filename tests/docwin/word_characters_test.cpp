// What a word is to the caret keys and to a double click: letters and digits, accented ones too; an apostrophe or a
// hyphen stands between words.
#include <gtest/gtest.h>

#include "foundation/undo_slot.h"
#include "support/test_editor.h"

namespace {

// The middle of a character of the first line, on the page.
POINT MiddleOf(const TestEditor& editor, int offset) {
    const TextLine& line = editor.Para(0).lines[0];
    return {line.x + offset * TestDocument::kCharWidth + TestDocument::kCharWidth / 2,
            line.top + TestDocument::kLineHeight / 2};
}

const struct {
    const char* text;
    int clicked;           // where the double click lands
    const char* selected;  // what it selects, the caret at its start
    const char* stepped;   // where Ctrl+Right, then Ctrl+Shift+Right, leave the caret
} kWords[] = {
    {"Suite 101 West", 7, "Suite |101^ West", "Suite ^101 |West"},
    {"On 2026-05-01 at", 4, "On |2026^-05-01 at", "On ^2026-|05-01 at"},
    {"x1 y2 z", 0, "|x1^ y2 z", "x1 ^y2 |z"},
    {"don't stop", 1, "|don^'t stop", "don'^t |stop"},
    {"caf\xE9 ol\xE9 \xC9t\xE9", 2, "|caf\xE9^ ol\xE9 \xC9t\xE9", "caf\xE9 ^ol\xE9 |\xC9t\xE9"},
    {"co-op 2b", 4, "co-|op^ 2b", "co-^op |2b"},
};

}  // namespace

TEST(WordCharacters, DecideWhatADoubleClickSelects) {
    TestEditor editor;
    editor.UseFixedWidths();
    for (const auto& c : kWords) {
        editor.SetText(c.text);
        editor.UseFixedWidths();
        const POINT point = MiddleOf(editor, c.clicked);
        editor.Click(point);
        editor.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PackPoint(editor.InWindow(point)));
        editor.Send(WM_LBUTTONUP, 0, PackPoint(editor.InWindow(point)));
        editor.Settle();
        EXPECT_EQ(editor.Marked(), c.selected) << c.text;
    }
}

TEST(WordCharacters, DecideWhereTheCaretKeysStop) {
    TestEditor editor;
    for (const auto& c : kWords) {
        editor.SetText(c.text);
        editor.Press(key::Ctrl | VK_HOME);
        editor.Press(key::Ctrl | VK_RIGHT);
        editor.Press(key::Ctrl | key::Shift | VK_RIGHT);
        editor.Settle();
        EXPECT_EQ(editor.Marked(), c.stepped) << c.text;
        UndoDiscard();
    }
}
