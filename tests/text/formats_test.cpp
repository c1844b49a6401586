/*
 * Checks the tables in which a document keeps its formats, styles, faces, tab sets and border
 * sets, and to which text and paragraphs refer by index. The helpers build an entry, intern it and
 * return its index, and the tests then read the table through that index. So most checks come down
 * to three questions: whether equal entries share an index, whether changing a style reaches the
 * entries derived from it, and whether indexes are translated when text moves to another document.
 */
#include <gtest/gtest.h>

#include <array>

#include "document/doc_table.h"
#include "foundation/memory.h"
#include "graphics/colour_list.h"
#include "graphics/printing/current_printer.h"
#include "platform/base/text.h"
#include "support/dialog_script.h"
#include "support/test_document.h"
#include "text/border_sets.h"
#include "text/font_cache.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/paragraphs.h"
#include "text/styles.h"
#include "text/tab_sets.h"
#include "text/text_codes.h"
#include "text/text_copy.h"

namespace {

CharFormat Sized(const Document& doc, int size, int style = 0) {
    // Starts from format 0, so that the result differs from the document's own format in size and
    // style alone.
    CharFormat format = doc.charFormats[0];
    format.size = static_cast<int16_t>(size);
    format.style = static_cast<int16_t>(style);
    return format;
}

int AddCharStyle(Document& doc, const char* name, int size, int basedOn = 0, int percent = 0) {
    // A style's format names the style itself, so the index has to be known before the style is
    // added. It is that of the style being redefined or, for a new name, the current count, where
    // the new entry will go.
    const int known = StyFindCharStyleExact(doc, name);
    const int format = FmtInternCharFormat(doc, Sized(doc, size, known >= 0 ? known : doc.charStyles.count), 0);
    CharStyle style = {.basedOn = static_cast<int16_t>(basedOn),
                       .format = static_cast<int16_t>(format),
                       .sizePercent = static_cast<uint16_t>(percent)};
    CopyText(style.name, name);
    return StyAddCharStyle(doc, style);
}

int AddParaStyle(Document& doc, const char* name, ParaFormat format, int basedOn = 0) {
    const int known = StyFind(doc, name);
    // As with character styles, the format must carry the index that the style has or is about to
    // get.
    format.style = static_cast<int16_t>(known >= 0 ? known : doc.paraStyles.count);
    ParaStyle style = {.basedOn = static_cast<int16_t>(basedOn),
                       .next = format.style,
                       .format = static_cast<int16_t>(FmtInternParaFormat(doc, format, 0))};
    CopyText(style.name, name);
    return StyAdd(doc, style);
}

int InternTabs(Document& doc, std::vector<TabStop> stops) {
    // 600 is the default interval, which takes over behind the last stop of the set.
    return TabSetIntern(doc, {static_cast<int16_t>(stops.size()), 600, stops.data()});
}

// Gives stops that are not common to the merged paragraphs a minus sign, so that one list shows
// both facts.
std::vector<int> Positions(const TabSet& set) {
    std::vector<int> positions;
    for (const TabStop& stop : set.Stops())
        positions.push_back(stop.notCommon ? -stop.position : stop.position);
    return positions;
}

TEST(CharFormats, AreInternedByWhatShows) {
    TestDocument test;
    Document& doc = test.doc;
    CharFormat format = doc.charFormats[0];
    format.mixed = 4;
    // Without a raise neither this nor the mixed bits change how the text looks, so the format is
    // still number 0. Once a raise is set the size counts, and 80 and 70 make two entries.
    format.raiseSize = 80;
    EXPECT_EQ(FmtInternCharFormat(doc, format, 99), 0);
    format.raise = -1;
    EXPECT_EQ(FmtInternCharFormat(doc, format, 0), 1);
    format.raiseSize = 70;
    EXPECT_EQ(FmtInternCharFormat(doc, format, 1), 2);

    int last = 0;
    // Each size is new, so the table grows by one entry a round until it is full and the index
    // comes back negative.
    for (int size = 201; last >= 0; ++size)
        last = FmtInternCharFormat(doc, Sized(doc, size), 0);
    EXPECT_EQ(doc.charFormats.count, 3626);
}

TEST(CharFormats, CodesLeadFromAnyFormatToAnyOther) {
    TestDocument test;
    Document& doc = test.doc;
    const CharFormat styled = doc.charFormats[doc.charStyles[AddCharStyle(doc, "Big", 400)].format];
    // Differs from the first format in many fields at once, so that the list needs many codes.
    CharFormat odd = {1, 0, 90, 0, 0x0AD7, 0, 75, 5, 60, 40, 80, -15};
    CharFormat small = styled;
    small.size = 200;
    // `small` has the style but not its size, and the last one the size but not the style, so a
    // style code alone cannot lead from one to the other.
    const CharFormat formats[] = {doc.charFormats[0], styled, odd, small, Sized(doc, 400)};

    for (const CharFormat& from : formats) {
        for (const CharFormat& to : formats) {
            char codes[kMaxChangeListSize];
            const int size = FmtCharChangeList(doc, test.Para(0), from, to, codes);
            // Applies the codes one by one to a copy of the starting format, as reading the text
            // would, and must arrive at the target.
            CharFormat running = from;
            for (int offset = 0; offset < size; offset += kFormatCodeSize)
                FmtApplyFormatCode(doc, test.Para(0), codes + offset, running);
            EXPECT_TRUE(FmtCharFormatEqual(running, to)) << &from - formats << " to " << &to - formats;
            // Comparing addresses is enough because the five formats differ from one another: an
            // empty list is right just for a format and itself.
            EXPECT_EQ(size == 0, &from == &to);
        }
    }

    // Going back to the paragraph's own size says so, and thereby follows later changes of it.
    char codes[kMaxChangeListSize];
    ASSERT_EQ(FmtCharChangeList(doc, test.Para(0), Sized(doc, 400), doc.charFormats[0], codes), kFormatCodeSize);
    EXPECT_EQ(ReadFormatCode(codes).value, kDefaultValue);
}

TEST(CharFormats, MergeMarksWhatDiffersAndApplyLeavesIt) {
    const CharFormat plain = {.size = 200, .bits = kWeightNormal, .spacing = 50, .width = 50};
    CharFormat other = plain;
    other.Set(char_bits::Italic, 1);
    other.raise = -1;
    CharFormat merged = plain;
    FmtMergeCharFormat(other, merged);
    // Italics are marked by a bit in `mixed`, but the raise by a special value of its own, so both
    // have to be looked at.
    EXPECT_EQ(merged.mixed, char_bits::Italic.mixedBit);
    EXPECT_EQ(merged.raise, kMixedRaise);

    CharFormat target = other;
    target.size = 300;
    // The size is common to both merged formats, so it overwrites the 300 with 200. Italics and
    // raise are undecided and stay as `target` has them.
    FmtApplyCharChange(merged, target);
    EXPECT_TRUE(FmtCharFormatEqual(target, other));
    // Works the other way round: the undecided attributes of `merged` are filled in from `other`.
    FmtFillCharChange(other, merged);
    EXPECT_TRUE(FmtCharFormatEqual(merged, other));
}

TEST(FontCache, KeepsTheFontsUsedLast) {
    TestDocument test;
    TestDocument other;
    const int first = FmtCacheFont(test.doc, 0);
    // Format 0 of another document needs a slot of its own, although the index is the same.
    EXPECT_NE(FmtCacheFont(other.doc, 0), first);

    int previous = first;
    // Starts above 200, the size of format 0, so that each round asks for a new font.
    for (int size = 201; size < 400; ++size) {
        const int slot = FmtCacheFont(test.doc, FmtInternCharFormat(test.doc, Sized(test.doc, size), 0));
        ASSERT_NE(slot, previous) << "a new font must not be the next to go";
        ASSERT_NE(slot, first);
        // Asking for the first font in each round keeps it among those used last, so it must hold
        // its slot while the others come and go.
        ASSERT_EQ(FmtCacheFont(test.doc, 0), first);
        previous = slot;
    }
}

// Superscript and plain text that share everything else are measured at their own sizes, whichever comes first.
TEST(FontCache, ARaiseSizesTheFont) {
    // Measures in both orders, because a font cached for one of the two formats could wrongly
    // serve the other.
    for (const bool raisedFirst : {false, true}) {
        TestDocument test;
        CharFormat plain = Sized(test.doc, 233);
        plain.raiseSize = 80;
        CharFormat raised = plain;
        // A raise other than 0 is what makes the 80 percent take effect.
        raised.raise = 33;
        const int formats[] = {FmtInternCharFormat(test.doc, plain, 0), FmtInternCharFormat(test.doc, raised, 0)};
        int widths[2] = {};
        for (const int which : raisedFirst ? std::array{1, 0} : std::array{0, 1}) {
            ASSERT_TRUE(FmtSelectFontForMeasure(test.doc, formats[which], *test.doc.refDevice));
            widths[which] = FmtCharWidth('M');
        }
        // Fonts come in whole pixels, so the ratio is not exact: for a plain width of 100, from 74
        // to 86 will do.
        EXPECT_NEAR(widths[1], widths[0] * 0.8, widths[0] * 0.06) << "raised first: " << raisedFirst;
    }
}

TEST(Styles, NamesThatBeginAlikeStayApart) {
    TestDocument test;
    const int heading = AddCharStyle(test.doc, "Heading", 400);
    const int head = AddCharStyle(test.doc, "Head", 300);
    EXPECT_NE(heading, head);
    EXPECT_EQ(StyFindCharStyle(test.doc, "Heading"), heading);
    EXPECT_EQ(StyFindCharStyle(test.doc, "Head [Style]"), head);
    // No style has this name, so the first that begins with it is taken. "Head" above fits its own
    // style exactly, although "Heading" comes first in the table, and the suffix in brackets is
    // ignored.
    EXPECT_EQ(StyFindCharStyle(test.doc, "Hea"), heading);
    // An empty name must not pass for the beginning of another. After the default style and the
    // two above, the new one gets index 3.
    EXPECT_EQ(AddCharStyle(test.doc, "", 100), 3);
}

TEST(Styles, RedefinitionReachesWhatInherits) {
    TestDocument test;
    Document& doc = test.doc;
    const int base = AddCharStyle(doc, "Base", 400);
    const int half = AddCharStyle(doc, "Half", 200, base, 50);
    const int fixed = AddCharStyle(doc, "Fixed", 150, base);
    // The name is known, so this redefines the style. Half has a size of 50 percent and goes to
    // 800 * 50 / 100 = 400, while Fixed has no percentage and keeps its 150.
    AddCharStyle(doc, "Base", 800);
    EXPECT_EQ(doc.charFormats[doc.charStyles[half].format].size, 400);
    EXPECT_EQ(doc.charFormats[doc.charStyles[fixed].format].size, 150);

    const int body = AddParaStyle(doc, "Body", {.leftIndent = 100, .lineSpacing = 100});
    const int quote = AddParaStyle(doc, "Quote", {.leftIndent = 100, .lineSpacing = 200}, body);
    const int own =
        FmtInternParaFormat(doc, {.leftIndent = 700, .lineSpacing = 100, .style = static_cast<int16_t>(body)}, 0);
    // A value that equals the old style's counts as inherited, and one that differs as the
    // paragraph's or style's own. So `own` keeps its indent of 700 but takes the spacing of 150,
    // and Quote takes the indent of 300 but keeps its spacing of 200.
    AddParaStyle(doc, "Body", {.leftIndent = 300, .lineSpacing = 150});
    EXPECT_EQ(doc.paraFormats[own],
              (ParaFormat{.leftIndent = 700, .lineSpacing = 150, .style = static_cast<int16_t>(body)}));
    EXPECT_EQ(doc.paraFormats[doc.paraStyles[quote].format],
              (ParaFormat{.leftIndent = 300, .lineSpacing = 200, .style = static_cast<int16_t>(quote)}));

    DialogScript script;
    script.ThenMessage("Delete paragraph style 'Body'?", IDCANCEL).ThenMessage("'Body'");
    // Refused without a question: the first message in the script is the one about Body.
    EXPECT_EQ(StyDelete(nullptr, doc, "Normal"), -1);
    // The script answers Cancel this time, so the style stays; the next call is confirmed and
    // deletes it.
    EXPECT_EQ(StyDelete(nullptr, doc, "Body"), -1);
    EXPECT_EQ(StyDelete(nullptr, doc, "Body"), 0);
    // What used the deleted style falls back on style 0, both formats and styles based on it.
    EXPECT_EQ(doc.paraFormats[own].style, 0);
    EXPECT_EQ(doc.paraStyles[quote].basedOn, 0);
    // The count is read before the style is added and becomes its index, so the style is based on
    // itself. Deleting it must still come to an end.
    EXPECT_EQ(StyDeleteStyle(doc, AddParaStyle(doc, "Own root", {}, doc.paraStyles.count)), 0);
}

TEST(Tabs, AreEditedWithinTheirTolerances) {
    TestDocument test("a\nb");
    Document& doc = test.doc;
    const int old = InternTabs(doc, {{.position = 600}, {.position = 1811}, {.position = 3012}});
    TabStop added[] = {{.type = TabType::Right, .position = 612}, {.position = 2400}};
    const int clearList[] = {1800, 3000, kNoTabStop};
    // The added stop at 612 takes the place of the one at 600, 12 units away. Clearing 1800
    // removes the stop at 1811, but clearing 3000 leaves the one at 3012, so clearing reaches 11
    // units and not 12. A mixed default interval leaves the old one as it was.
    const TabSet changed = doc.tabSets[TabApplyChange(doc, old, {2, kMixedShort, added}, clearList)];
    EXPECT_EQ(Positions(changed), (std::vector{612, 2400, 3012}));
    EXPECT_EQ(changed.defaultInterval, 600);

    const int other =
        InternTabs(doc, {{.type = TabType::Right, .position = 600}, {.position = 1200}, {.position = 1811}});
    test.Para(0).format = FmtInternParaFormat(doc, {.tabSet = static_cast<int16_t>(old)}, 0);
    test.Para(1).format = FmtInternParaFormat(doc, {.tabSet = static_cast<int16_t>(other)}, 0);
    const ScopedMem<TabSet> merged(TabMergeParagraphs(doc, test.Para(0), &test.Para(1)));
    // Both sets have a stop at 600, but of different types, so it is not common, unlike the one at
    // 1811. The others occur in just one set.
    EXPECT_EQ(Positions(*merged), (std::vector{-600, -1200, 1811, -3012}));
}

TEST(Tabs, NextStop) {
    TestDocument test;
    const int set = InternTabs(test.doc, {{.position = 1000}});
    // Distances and stops count from a left edge at 50. A position exactly on a stop goes on to
    // the next, so 600 leads to 1200. The indent works as a stop when it comes before the set's
    // first one: 300 wins over 1000. Behind the last stop of the set the default interval goes on,
    // again at 1200 and not at 1600.
    const struct {
        int set, distance, indent, stop;
    } cases[] = {
        {0, 1, 0, 600},     {0, 600, 0, 1200},   {0, -1, -50, 0},
        {set, 10, 0, 1000}, {set, 10, 300, 300}, {set, 1000, 0, 1200},
    };
    TabType type;
    TabLeader leader;
    for (const auto& c : cases)
        EXPECT_EQ(TabNextStop(test.doc, c.set, 50 + c.distance, 50, c.indent, type, leader), 50 + c.stop) << c.distance;
}

TEST(Borders, AMergedSetChangesOnlyWhatWasCommon) {
    TestDocument test;
    Document& doc = test.doc;
    BorderSet boxed = doc.borderSets[0];
    boxed.topDistance = 90;
    EXPECT_EQ(BdrInternBorderSet(doc, boxed), 0) << "distances do not count without lines";
    boxed.box.top = {LineKind::Single, 2, 17};
    boxed.extent = BorderExtent::Text;
    const int index = BdrInternBorderSet(doc, boxed);

    // Starts as a set without lines, so merging the boxed one in marks the differences, such as
    // the extent, as mixed.
    BorderSet merged = doc.borderSets[0];
    BdrMergeBorderSet(boxed, merged);
    EXPECT_EQ(merged.extent, BorderExtent::Mixed);
    // Nothing that differs is settled yet, so applying the merged set gives back the same entry.
    EXPECT_EQ(BdrApplyBorderSet(doc, index, merged), index);
    // Settles the shade alone; the lines and the extent of the boxed set must come through
    // unchanged.
    merged.shade.kind = shade_kind::Tint;
    const BorderSet shaded = doc.borderSets[BdrApplyBorderSet(doc, index, merged)];
    EXPECT_TRUE(shaded.shade.Present() && shaded.box.top.Present());
    EXPECT_EQ(shaded.extent, BorderExtent::Text);
}

// Documents keep a face's family in the low bits of its family byte and 0x40 for a TrueType face, as the system
// reports them for the printer.
TEST(Faces, TakeTheFamilyByteOfThePrintersFace) {
    TestDocument test;
    std::vector<std::pair<std::string, uint8_t>> expected;
    // Captures nothing, since it has to convert to a plain callback; the list travels through the
    // LPARAM instead.
    const auto collect = [](const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM list) {
        if (type & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) {
            // The family sits in the upper four bits that Windows reports, so FF_ROMAN, 0x10,
            // becomes 1, and 0x41 for a TrueType face.
            const auto familyByte =
                static_cast<uint8_t>(font->lfPitchAndFamily >> 4 | (type & TRUETYPE_FONTTYPE ? 0x40 : 0));
            reinterpret_cast<decltype(expected)*>(list)->emplace_back(font->lfFaceName, familyByte);
        }
        return TRUE;
    };
    ASSERT_TRUE(PrnReferenceContext);
    EnumFontFamiliesA(PrnReferenceContext->dc, nullptr, collect, reinterpret_cast<LPARAM>(&expected));
    // Both kinds of face have to occur, or the comparison below would leave one of the two rules
    // untried.
    ASSERT_TRUE(std::ranges::any_of(expected, [](const auto& face) { return face.second & 0x40; }));
    ASSERT_TRUE(std::ranges::any_of(expected, [](const auto& face) { return !(face.second & 0x40); }));
    for (const auto& [name, familyByte] : expected)
        EXPECT_EQ(test.doc.faces[FmtInternFace(test.doc, name)].pitchAndFamily, familyByte) << name;
}

TEST(TextCopy, TranslatesEveryIndex) {
    TestDocument source;
    TestDocument target;
    // Fills the target with entries of its own, so that indexes taken over untranslated would lead
    // to other names. "Loud voice" also begins like the style that is about to arrive, and must
    // not be taken for it.
    AddCharStyle(target.doc, "Loud voice", 100);
    FmtInternFace(target.doc, "Only here");
    const int style = AddCharStyle(source.doc, "Loud", 500);
    const int face = FmtInternFace(source.doc, "Only there");
    TableAppend(target.doc, target.doc.colours, NamedColour{"Pear", RGB(209, 226, 49)});
    const int plum = TableAppend(source.doc, source.doc.colours, NamedColour{"Plum", RGB(142, 69, 133)});
    // The code for a style holds the index of the style's format, not of the style, whereas face
    // and colour are given by their own indexes.
    source.SetText("a" + Code(CharAttr::Style, source.doc.charStyles[style].format) + Code(CharAttr::Face, face) +
                   Code(CharAttr::Colour, plum) + "b");
    const int quote =
        AddParaStyle(source.doc, "Quote",
                     {.leftIndent = 400, .tabSet = static_cast<int16_t>(InternTabs(source.doc, {{.position = 777}}))});
    source.Para(0).format = source.doc.paraStyles[quote].format;

    const Paragraph* copy =
        ParCopyChain(target.doc, source.doc, &source.Para(0), nullptr, nullptr, ChainEnd::SkipWhenEmpty);
    ASSERT_TRUE(copy && !copy->next);
    const Document& doc = target.doc;
    // Read at the end of the text, behind the three codes, so that all of them have taken effect.
    const CharFormat format = doc.charFormats[FmtCharFormatAt(target.doc, *copy, copy->length)];
    EXPECT_STREQ(doc.charStyles[format.style].name, "Loud");
    EXPECT_STREQ(doc.faces[format.face].name, "Only there");
    EXPECT_STREQ(doc.colours[format.colour].name, "Plum");
    EXPECT_EQ(format.size, 500);
    EXPECT_EQ(doc.charFormats[0].size, 200) << "the new style must not have been passed on to the target's own formats";
    const ParaFormat paraFormat = doc.paraFormats[copy->format];
    EXPECT_STREQ(doc.paraStyles[paraFormat.style].name, "Quote");
    EXPECT_EQ(Positions(doc.tabSets[paraFormat.tabSet]), std::vector{777});
}

}  // namespace
