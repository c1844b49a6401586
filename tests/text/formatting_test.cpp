/*
 * Runs the formatting commands on small documents and checks how far each change reaches. A test
 * builds a TestDocument, selects a range or a caret, calls a command, and reads back the tables,
 * paragraph lengths or laid-out lines. Formatting changes inside a paragraph are codes in its
 * text, so the length shows whether codes were added or removed. Line pieces reflect a change only
 * after Layout has run.
 */
#include <gtest/gtest.h>

#include "foundation/memory.h"
#include "support/test_document.h"
#include "text/border_sets.h"
#include "text/char_formatting.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/para_formatting.h"
#include "text/tab_sets.h"
#include "text/text_codes.h"

namespace {

/// The text with its italic characters in capitals.
std::string Italics(TestDocument& test) {
    test.Layout();
    std::string text;
    for (const Paragraph* paragraph = test.Flow().first; !paragraph->IsEnd(); paragraph = paragraph->next) {
        for (const TextLine& piece : paragraph->Lines()) {
            // CharUpperA works in place up to the terminating zero, so it gets a copy and the
            // paragraph's text stays unchanged.
            std::string run(paragraph->text + piece.offset, piece.length);
            if (test.doc.charFormats[piece.format].Get(char_bits::Italic))
                CharUpperA(run.data());
            text += run;
        }
        text += '|';
    }
    return text;
}

TEST(CharFormatting, ReachesExactlyTheSelection) {
    const std::string on = Code(CharAttr::Italic, 1), off = Code(CharAttr::Italic, kDefaultValue);
    // A range is a paragraph and offset for each end; the third case has its ends reversed.
    // Offsets count the codes, seven bytes each: in the seventh text d is at 17, so 1 to 18 covers
    // b, c and d.
    const struct {
        std::string text;
        int range[4];
        const char* shown;
        // A selection inside a paragraph needs one code to begin and one to end; up to the
        // paragraph's end the first is enough. Fully selected paragraphs hold none, so "ABC" is
        // down to 3 bytes.
        int firstLength;
    } cases[] = {
        {"abcd", {0, 1, 0, 3}, "aBCd|", 4 + 2 * kFormatCodeSize},
        {"abcd", {0, 2, 0, 4}, "abCD|", 4 + kFormatCodeSize},
        {"abcd", {0, 2, 0, 0}, "ABcd|", 4 + 2 * kFormatCodeSize},
        {"ab\ncd\nef", {0, 0, 2, 0}, "AB|CD|ef|", 2},
        {"ab\ncd\nef", {0, 1, 2, 1}, "aB|CD|Ef|", 2 + kFormatCodeSize},
        {"ab\ncd", {0, 2, 1, 2}, "ab|CD|", 2},
        {"ab" + on + "c" + off + "de", {0, 1, 0, 18}, "aBCDe|", 5 + 2 * kFormatCodeSize},
        {"a" + on + "b" + off + "c", {0, 0, 0, 17}, "ABC|", 3},
        {"ab" + Code(CharAttr::Style, 0) + "cd", {0, 1, 0, 10}, "aBCd|", 4 + 4 * kFormatCodeSize},
    };
    for (const auto& c : cases) {
        TestDocument test(c.text);
        test.Select(c.range[0], c.range[1], c.range[2], c.range[3]);
        ASSERT_TRUE(FmtSetCharAttr(test.Flow(), test.view, CharAttr::Italic, 1));
        EXPECT_EQ(Italics(test), c.shown);
        EXPECT_EQ(test.Para(0).length, c.firstLength) << c.shown;

        // The selection still holds the same characters.
        ASSERT_TRUE(FmtReapplyCharFormat(test.Flow(), test.view, FormatSource::StyleDefault));
        const std::string plain = Italics(test);
        EXPECT_EQ(plain.find_first_of("ABCDEF"), plain.npos) << plain;
    }
}

TEST(CharFormatting, ResettingTheFormatAtTheCaretChangesOnlyWhatIsTypedNext) {
    for (const FormatSource source : {FormatSource::ParagraphDefault, FormatSource::StyleDefault}) {
        TestDocument test("ab");
        test.Select(0, 1, 0, 1);
        test.doc.modified = false;
        ASSERT_TRUE(FmtReapplyCharFormat(test.Flow(), test.view, source));
        EXPECT_TRUE(test.view.typingFormatSet);
        EXPECT_FALSE(test.doc.modified);
    }
}

TEST(CharFormatting, MergesOnlyWhatIsSelected) {
    // The code fills offsets 2 to 8. A selection up to 9 includes the code but no character of
    // size 300, so the size stays 200; up to 10 it includes c as well.
    TestDocument test("ab" + Code(CharAttr::Size, 300) + "cd");
    CharFormat merged;
    test.Select(0, 0, 0, 9);
    ASSERT_TRUE(FmtSelectionCharFormat(test.doc, test.view, merged));
    EXPECT_EQ(merged.size, 200);
    test.Select(0, 0, 0, 10);
    ASSERT_TRUE(FmtSelectionCharFormat(test.doc, test.view, merged));
    EXPECT_TRUE(IsMixed(merged.size));
    EXPECT_FALSE(IsMixed(merged.face));
}

TEST(CharFormatting, AtACaretChangesOnlyWhatIsTypedNext) {
    TestDocument test("ab");
    test.Select(0, 1, 0, 1);
    ASSERT_TRUE(FmtSetCharAttr(test.Flow(), test.view, CharAttr::Raise, 80, -15));
    const CharFormat& typing = test.view.caretCharFormat;
    EXPECT_TRUE(test.view.typingFormatSet);
    EXPECT_EQ(std::tuple(typing.size, typing.raiseSize, typing.raise), std::tuple(200, 80, -15));
    EXPECT_EQ(test.Para(0).length, 2);
}

TEST(CharFormatting, ARefusedChangeLeavesTheDocumentAsItWas) {
    TestDocument test("abcd");
    test.Select(0, 1, 0, 3);
    test.doc.modified = false;
    MemSimulateFailures(1000);
    // The undo of a change cannot be stored; then new faces fill the document's tables until one cannot be stored.
    const bool italic = FmtSetCharAttr(test.Flow(), test.view, CharAttr::Italic, 1);
    const bool modified = test.doc.modified;
    test.Select(0, 1, 0, 1);
    std::string last, name;
    // name is set before each attempt and last only after a success, so a refusal leaves them
    // different, and last is the face that the caret must still have. They are equal if nothing
    // was refused.
    for (int face = 0; face < 10000 && FmtSetFaceByName(test.Flow(), test.view, name = "Face " + std::to_string(face));
         ++face)
        last = name;
    MemSimulateFailures(0);
    MemSetReserve();

    EXPECT_FALSE(italic);
    EXPECT_FALSE(modified);
    EXPECT_EQ(test.Para(0).length, 4);
    ASSERT_NE(last, name) << "never refused";
    EXPECT_EQ(test.doc.faces[test.view.caretCharFormat.face].name, last);
}

TEST(ParaFormatting, ChangesTheParagraphsThatAreTouched) {
    TestDocument test("ab\ncd\nef");
    const auto format = [&](int paragraph) { return test.doc.paraFormats[test.Para(paragraph).format]; };
    // The range ends at offset 0 of the third paragraph, so nothing in it is selected and it keeps
    // format 0.
    test.Select(0, 1, 2, 0);
    ASSERT_TRUE(FmtSetParaAttr(test.view, ParaAttr::Alignment, static_cast<int>(ParaAlignment::Centre)));
    ASSERT_TRUE(FmtApplyParaChange(test.view, TabType::Right, {1800, TabLeader::None, kNoTabStop}));
    // The last number picks the stop to replace. 1805 still finds the stop at 1800, so one stop
    // remains, at 2400.
    ASSERT_TRUE(FmtApplyParaChange(test.view, TabType::Right, {2400, TabLeader::None, 1805}));
    EXPECT_EQ(format(1).Alignment(), ParaAlignment::Centre);
    ASSERT_EQ(test.doc.tabSets[format(1).tabSet].count, 1);
    EXPECT_EQ(test.doc.tabSets[format(1).tabSet].stops[0].position, 2400);
    EXPECT_EQ(test.Para(2).format, 0);

    ParaChange keep;
    FmtParaChangeMixed(keep);
    BulletFormat bullet;
    NumBulletMixed(bullet);
    const ParaChangeExtras extras = {.bullet = &bullet};
    // keep and bullet start out mixed, which asks for no change, and then only kind is set. The
    // second turn relies on the first: None has to take back the indent of 300 that Round brought.
    for (const auto& [kind, indent] : {std::pair(BulletKind::Round, 300), std::pair(BulletKind::None, 0)}) {
        bullet.kind = kind;
        ASSERT_TRUE(FmtApplyParaChangeSel(test.view, keep, &extras));
        test.Layout();
        EXPECT_EQ(format(0).leftIndent, indent);
        EXPECT_EQ(test.Para(0).lines[0].flags.Has(LineFlag::Bullet), indent != 0);
    }
}

}  // namespace
