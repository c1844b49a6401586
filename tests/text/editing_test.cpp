// The text engine under a long run of random edits, as the editor makes them.
#include <gtest/gtest.h>

#include <random>

#include "docwin/selection.h"
#include "foundation/undo_slot.h"
#include "objects/painting/alignment.h"
#include "support/test_editor.h"
#include "text/char_formatting.h"
#include "text/fields/fields.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/layout/state.h"
#include "text/para_formatting.h"
#include "text/styles.h"

namespace {

using Pieces = std::vector<TextLine>;

// Copies the lines instead of pointing at them, so that what was gathered from one layout can
// still be compared after the next has rewritten the paragraphs. RndAlignPieces runs on all lines
// of a paragraph before they are copied.
Pieces PiecesOf(TextFlow& flow) {
    Pieces pieces;
    for (Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        RndAlignPieces(flow, *paragraph, 0, paragraph->lineCount);
        pieces.insert(pieces.end(), paragraph->lines, paragraph->lines + paragraph->lineCount);
    }
    return pieces;
}

// Holds the format itself and not its index, so that two lists compare by what the formats say.
struct Character {
    bool selected;
    CharFormat format;
};

std::vector<Character> CharactersOf(TestEditor& editor) {
    TextPos start, end;
    WpvOrderSelection(editor.view, start, end);
    std::vector<Character> characters;
    for (Paragraph* paragraph = editor.Flow().first; paragraph; paragraph = paragraph->next) {
        for (int offset = 0; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            // Format codes are left out because setting an attribute may add or remove some, and
            // the lists from before and after must still pair up one to one.
            if (paragraph->text[offset] == kFormatCode || paragraph->text[offset] == kOptionalHyphen)
                continue;
            const TextPos here = {paragraph, paragraph->number, offset};
            const int format = FmtCharFormatAt(editor.doc, *paragraph, offset);
            // The end of the selection is exclusive: from offset 2 to 5, the characters at 2, 3
            // and 4 are selected. Without a range none is.
            characters.push_back({editor.view.HasRange() && !PosIsBefore(here, start) && PosIsBefore(here, end),
                                  editor.doc.charFormats[format]});
        }
    }
    return characters;
}

/// The selected characters, and no others, must get the value, and stay selected.
void SetAndCheck(TestEditor& editor, CharAttr attribute, int value) {
    editor.Settle();
    std::vector<Character> expected = CharactersOf(editor);
    FmtSetCharAttr(editor.Flow(), editor.view, attribute, value);
    editor.Settle();
    const std::vector<Character> found = CharactersOf(editor);
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        // A style brings a whole format with it, while another attribute changes one value and
        // leaves the rest of the expected format alone.
        if (expected[i].selected && attribute == CharAttr::Style)
            expected[i].format = editor.doc.charFormats[editor.doc.charStyles[value].format];
        else if (expected[i].selected)
            FmtSetAttrValue(expected[i].format, attribute, value);
        ASSERT_TRUE(FmtCharFormatEqual(found[i].format, expected[i].format)) << "character " << i;
        ASSERT_EQ(found[i].selected, expected[i].selected) << "character " << i;
    }
}

void EditAtRandom(TestEditor& editor, std::mt19937& random) {
    // Takes the choices by value, which turns string literals of different lengths into pointers
    // of one type, as std::array needs.
    const auto pick = [&](auto... choices) { return std::array{choices...}[random() % sizeof...(choices)]; };
    // Of 14 equally likely draws, six make one edit each, three type and the remaining five move
    // the caret, so that edits land in changing places.
    switch (random() % 14) {
    case 0: editor.Press(pick(VK_BACK, VK_DELETE)); break;
    case 1: SetAndCheck(editor, CharAttr::Size, pick(100, 200, 300)); break;
    case 2: SetAndCheck(editor, pick(CharAttr::Italic, CharAttr::Style), pick(0, 1)); break;
    case 3: FmtSetParaAttr(editor.view, pick(ParaAttr::Alignment, ParaAttr::LeftIndent), pick(0, 1, 2, 3)); break;
    case 4:
        UndoDiscard();
        FldInsertNumbering(editor.view, ListStyle::Joined);
        break;
    case 5: UndoPerform(); break;
    case 6:
    case 7:
    case 8: editor.Type(pick("word ", "a-b", " ", "\n", "\t", "longer words ")); break;
    default:
        // `0 + key::Shift` is an int like the 0 beside it, since the choices must share one type.
        const auto code = static_cast<KeyCode>(pick(VK_LEFT, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END) |
                                               pick(0, 0 + key::Shift, key::Shift | key::Ctrl));
        editor.Press(code, 2);
    }
}

TEST(Editing, LeavesTheLinesThatAFreshLayoutMakes) {
    TestEditor editor;
    editor.EnterFrame({1800, 2400, 4200, 12000});
    CharFormat strong = editor.doc.charFormats[0];
    // Must be the index that StyAddCharStyle hands out below, which is also the 1 that
    // EditAtRandom may pick as a style.
    strong.style = 1;
    strong.Set(char_bits::Weight, kWeightBold);
    StyAddCharStyle(editor.doc,
                    {.name = "Strong", .format = static_cast<int16_t>(FmtInternCharFormat(editor.doc, strong, 0))});
    editor.Type("one two three four five six seven\neight nine ten eleven twelve");
    std::mt19937 random(3);
    for (int round = 0; round < 50; ++round) {
        const std::string before = editor.Marked();
        EditAtRandom(editor, random);
        EditAtRandom(editor, random);
        editor.Settle();
        SCOPED_TRACE(testing::Message() << "round " << round << "\n" << before << "\n--\n" << editor.Marked());
        // An ASSERT within SetAndCheck leaves just that function, so its failure has to be caught
        // here to stop the test, while the trace is still in force.
        ASSERT_FALSE(HasFailure());
        const Pieces resumed = PiecesOf(editor.Flow());
        const std::string shown = editor.ShownText(editor.Flow());
        LayReformatDocument(editor.doc, editor.view);
        ASSERT_EQ(shown, editor.ShownText(editor.Flow()));
        const Pieces fresh = PiecesOf(editor.Flow());
        ASSERT_EQ(resumed.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i)
            ASSERT_EQ(resumed[i], fresh[i]) << i;
    }
}

}  // namespace
