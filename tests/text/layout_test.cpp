/*
 * Checks line breaking, tab stops, borders, pages, flow around objects, resumed layout and
 * movement through the text. Page builds a document with fixed character and line sizes, so
 * expected positions can be worked out by hand. A test changes paragraphs or objects, lays the
 * text out again, and compares the shown text or the line pieces. A piece is a stretch of one
 * line, and a line has several where a tab, an object or a format divides it.
 */
#include "text/layout.h"

#include <gtest/gtest.h>

#include <random>

#include "objects/allocation.h"
#include "objects/page_lists.h"
#include "objects/painting/alignment.h"
#include "runtime/idle_jobs.h"
#include "support/test_document.h"
#include "text/border_sets.h"
#include "text/format_tables.h"
#include "text/layout/state.h"
#include "text/paragraphs.h"
#include "text/positions.h"
#include "text/tab_sets.h"
#include "text/text_codes.h"

namespace {

constexpr int kMargin = 100;
constexpr int kChar = TestDocument::kCharWidth;
constexpr int kLine = TestDocument::kLineHeight;

/// A document with fixed widths whose pages have so much room for text.
struct Page : TestDocument {
    // The sizes are the room inside the margins, so the default width gives a page of 1250 + 2 *
    // 100 = 1450.
    Page(std::string_view text, int width = 1250, int height = 5000)
        : Page(text, PageSetup{{0, 0, width + 2 * kMargin, height + 2 * kMargin}, Margins::All(kMargin)}) {}
    Page(std::string_view text, const PageSetup& setup) : TestDocument("", &setup) {
        // Twice: so that the text takes no more pages than it needs, and for the formats that it brings.
        UseFixedWidths();
        SetText(text);
        UseFixedWidths();
    }

    std::string Shown() const { return ShownText(doc.mainFlow); }

    void Format(int paragraph, const ParaFormat& format) {
        Para(paragraph).format = FmtInternParaFormat(doc, format, 0);
        LayReformatDocument(doc, view);
    }

    // The object belongs to the document but is on no page yet. Text flows around it only after
    // ObjLinkToPage and another layout.
    PageObject& Box(const RECT& rect) {
        auto* box = ObjNew<ShapeObject>(doc);
        ObjInitShape(ObjectType::Rectangle, *box, rect, 0, {});
        return *box;
    }

    std::vector<TextLine> Pieces() const {
        std::vector<TextLine> pieces;
        for (Paragraph* paragraph = doc.mainFlow.first; paragraph; paragraph = paragraph->next) {
            // Alignment is a separate step after the layout and writes to the paragraph's own
            // pieces, so it has to come before they are copied.
            RndAlignPieces(doc.mainFlow, *paragraph, 0, paragraph->lineCount);
            pieces.insert(pieces.end(), paragraph->lines, paragraph->lines + paragraph->lineCount);
        }
        return pieces;
    }
};

TEST(Layout, MakesPieces) {
    Page page("aaaa bbbb cccc");
    const std::span<const TextLine> pieces = page.Para(0).Lines();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(std::tuple(pieces[0].offset, pieces[0].length, pieces[0].x, pieces[0].top),
              std::tuple(0, 10, kMargin, kMargin));
    // The width of 600 is five characters: the four letters and the paragraph's end.
    EXPECT_EQ(std::tuple(pieces[1].offset, pieces[1].length, pieces[1].width, pieces[1].top),
              std::tuple(10, 4, 600, kMargin + kLine));
    EXPECT_TRUE(pieces[1].flags.HasAll({LineFlag::LineStart, LineFlag::ExplicitEnd, LineFlag::ParagraphEnd}));
}

TEST(Layout, BreaksLines) {
    // A code inside a word starts a new piece but allows no break, so the seven letters move down
    // together.
    const std::string bold = Code(CharAttr::Weight, kWeightBold);
    // Spaces at a line's end may hang over the edge, but a hyphen must fit: "aa bbb-" has seven
    // characters and stays, while "aa bbbbbbb-" has eleven, so the whole word moves down. A hyphen
    // that begins a word allows no break after it. Character 4 shows as a hyphen only where the
    // line breaks at it. A final \v leaves an empty line behind it.
    const struct {
        std::string text, shown;
        int width = 1250;
    } cases[] = {
        {"", ""},
        {"aaaaaaaaaabbb", "aaaaaaaaaa\nbbb"},
        {"aaaaaaaaaa    b", "aaaaaaaaaa    \nb"},
        {"ab", "a\nb", 50},
        {"aaaa bbbbbb", "aaaa bbbbbb", 11 * kChar},
        {"aaaa bbbbbb", "aaaa \nbbbbbb", 11 * kChar - 1},
        {"aaaa bbbbbb cc", "aaaa bbbbbb \ncc", 11 * kChar},
        {"aa bbb-ccccc", "aa bbb-\nccccc"},
        {"aa bbbbbbb-c", "aa \nbbbbbbb-c"},
        {"aa bb -cccccc", "aa bb \n-cccccc"},
        {"aa bbb\4ccccc", "aa bbb-\nccccc"},
        {"aa bbb\4cc", "aa bbbcc"},
        {"aa\vbb\v", "aa\nbb\n"},
        {"aaaa bb" + bold + "bbbbb", "aaaa \nbbbbbbb"},
        {"aaaaaa " + FixedField("bb cc dd") + "!", "aaaaaa bb \ncc dd!"},
        {FixedField("a\2\1b") + "c", "a\2\1bc"},
        {"a" + Field(FieldKind::FileName, kFieldHeadSize) + Field(FieldKind{9}, 20) + "b", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Page(c.text, c.width).Shown(), c.shown) << c.width;
}

TEST(Layout, PlacesTextAtTabStops) {
    // x is where the text after the tab begins. Two characters at a right stop begin at 2400 -
    // 240, but 22 characters take 2640 and cannot end there, so they follow the a directly. At a
    // decimal stop the text up to and including the point ends at the stop: three characters for
    // "12.", two for "12".
    const struct {
        TabType type;
        const char* text;
        int x;
    } cases[] = {
        {TabType::Left, "a\tbb\v", 2400},
        {TabType::Right, "a\tbb\v", 2400 - 2 * kChar},
        {TabType::Right, "a\tbbbbbbbbbbbbbbbbbbbbbb\v", kChar},
        {TabType::Centre, "a\tbb", 2400 - kChar},
        {TabType::Decimal, "a\t12.345", 2400 - 3 * kChar},
        {TabType::Decimal, "a\t12\tb", 2400 - 2 * kChar},
    };
    for (const auto& c : cases) {
        Page page(c.text, 6000);
        TabStop stop = {c.type, TabLeader::Dots, 2400};
        page.Format(0, {.lineSpacing = 100, .tabSet = static_cast<int16_t>(TabSetIntern(page.doc, {1, 600, &stop}))});
        EXPECT_TRUE(page.Para(0).lines[0].flags.Has(LineFlag::Leader));
        EXPECT_EQ(page.Para(0).lines[1].x, kMargin + c.x) << c.text;
    }
}

TEST(Layout, SpacesParagraphsAndSharesTheirBorder) {
    Page page("aaaa bbbb cccc\nd\ne");
    BorderSet borders = page.doc.borderSets[0];
    borders.box.top = borders.box.bottom = {LineKind::Single, 0, 10};
    const ParaFormat format = {.leftIndent = 200,
                               .firstIndent = -200,
                               .spaceBefore = 7,
                               .spaceAfter = 9,
                               .lineSpacing = 150,
                               .borderSet = static_cast<int16_t>(BdrInternBorderSet(page.doc, borders))};
    page.Format(0, format);
    page.Format(1, format);

    const std::vector<TextLine> pieces = page.Pieces();
    // The first line takes 7 before the paragraph, 60 for the top border and 300 for one and a
    // half lines, together 367. The second line adds only the 9 after the paragraph, 309 in all,
    // because the border goes on into the next paragraph.
    EXPECT_EQ(std::tuple(pieces[0].x, pieces[0].textTop, pieces[0].pitch), std::tuple(kMargin, kMargin + 67, 367));
    EXPECT_EQ(std::tuple(pieces[1].x, pieces[1].pitch), std::tuple(kMargin + 200, 309));
    EXPECT_EQ(pieces[2].pitch, 7 + 300 + 9 + 60);
    const FlagSet edges{LineFlag::BorderTop, LineFlag::BorderBottom};
    EXPECT_EQ(pieces[0].flags & edges, LineFlag::BorderTop);
    EXPECT_TRUE((pieces[1].flags & edges).Empty());
    EXPECT_EQ(pieces[2].flags & edges, LineFlag::BorderBottom);
}

// A double line takes the room of both its bars and the gap between them, as a single line as wide as all three does.
TEST(Layout, GivesADoubleBorderTheRoomOfBothBarsAndTheGap) {
    const auto measure = [](const BorderLine& line) {
        Page page("a\nb");
        BorderSet borders = page.doc.borderSets[0];
        borders.box.top = borders.box.bottom = line;
        const ParaFormat format = {.lineSpacing = 100,
                                   .borderSet = static_cast<int16_t>(BdrInternBorderSet(page.doc, borders))};
        page.Format(0, format);
        page.Format(1, format);
        const std::vector<TextLine> pieces = page.Pieces();
        // The first line has the top border above its text and the second has the bottom border in
        // its pitch, so the two values cover both edges.
        return std::tuple(pieces[0].textTop, pieces[1].pitch);
    };
    EXPECT_EQ(measure({LineKind::Double, 0, 10, 20, 30}), measure({LineKind::Single, 0, 60}));
}

TEST(Layout, GoesOnToNewPagesButNotBeyondAFrame) {
    // Two lines fit on a page. The break before b then leaves a alone on the first page, puts b
    // and c on the second and d on the third.
    Page page("a\nb\nc\nd", 1250, 2 * kLine + 50);
    EXPECT_EQ(page.doc.pageCount, 2);
    EXPECT_EQ(page.doc.mainFlow.areas[1].start.paragraph, &page.Para(2));
    EXPECT_EQ(page.Para(2).lines[0].top, kMargin);
    page.Para(1).flags.Set(ParaFlag::PageBreak);
    LayReformatDocument(page.doc, page.view);
    EXPECT_EQ(page.doc.pageCount, 3);

    // The frame has room for one line. It gets no second area, so its second line is still laid
    // out but marked as overflowing.
    const TextFlow& flow = *page.AddFrame({0, 0, 1000, kLine + 50}, "a\nb").flow;
    EXPECT_EQ(flow.areaCount, 1);
    EXPECT_FALSE(flow.first->lines[0].overflows);
    EXPECT_TRUE(flow.first->next->lines[0].overflows);
}

TEST(Layout, EndsWithItsLastPage) {
    // Each \v ends a line and a page holds one line, so 1500 of them need more pages than the 1419
    // at which the count stops. The lines left over are marked as overflowing.
    Page page(std::string(1500, '\v'), 1250, kLine);
    EXPECT_EQ(page.doc.pageCount, 1419);
    EXPECT_TRUE(page.Para(0).Lines().back().overflows);
}

TEST(Layout, FlowsAroundObjects) {
    // The box leaves four characters free on either side, enough for "aaa " and "bbb ". The six of
    // "cccccc" fit in neither gap, so they wait until the box ends two lines down.
    Page page("aaa bbb cccccc ddd", 12 * kChar);
    PageObject& box = page.Box(RectAt(kMargin + 4 * kChar, kMargin, 4 * kChar, 2 * kLine));
    ObjLinkToPage(page.doc, box, nullptr, 0);
    LayReformatDocument(page.doc, page.view);
    std::vector<TextLine> pieces = page.Pieces();
    EXPECT_EQ(page.Shown(), "aaa bbb \ncccccc ddd");
    EXPECT_EQ(std::tuple(pieces[0].right, pieces[1].x, pieces[2].top),
              std::tuple(box.x, box.x + box.width, kMargin + 2 * kLine));

    // Nothing runs beside an object that text passes above and below.
    box.SetWrapping(WrapMode::AboveAndBelow);
    LayReformatDocument(page.doc, page.view);
    pieces = page.Pieces();
    EXPECT_EQ(page.Shown(), "aaa bbb \ncccccc ddd");
    for (const TextLine& piece : pieces)
        EXPECT_EQ(std::tuple(piece.x, piece.top >= box.y + box.height), std::tuple(kMargin, true)) << piece.offset;
    box.SetWrapping(WrapMode::Beside);

    // A master object over the whole width, and one that never ends.
    ObjUnlinkFromPage(page.doc, box);
    box.SetOuter({0, 0, 5000, 900});
    ObjLinkToPage(page.doc, box, nullptr, 0, PageList::Master);
    LayReformatDocument(page.doc, page.view);
    EXPECT_EQ(page.Pieces()[0].top, 900);
    // An object this tall would leave no place for text, so the text ignores it and starts at the
    // margin again.
    box.height = 40000;
    LayReformatDocument(page.doc, page.view);
    EXPECT_EQ(page.Pieces()[0].top, kMargin);
}

TEST(Layout, FlowsAroundAnObjectOnlyOnItsOwnPage) {
    Page page("aaa bbb cccccc\naaa bbb cccccc", 12 * kChar);
    page.Para(1).flags.Set(ParaFlag::PageBreak);
    LayReformatDocument(page.doc, page.view);
    ASSERT_EQ(page.doc.pageCount, 2);
    PageObject& box = page.Box(RectAt(kMargin + 4 * kChar, kMargin, 4 * kChar, kLine));
    ASSERT_TRUE(ObjLinkToPage(page.doc, box, nullptr, 1));
    LayReformatDocument(page.doc, page.view);
    // The first page has the same text but no box, so "aaa bbb " is one piece of eight characters;
    // on the second page the first piece ends at the box.
    EXPECT_EQ(std::tuple(page.Para(0).lines[0].top, page.Para(0).lines[0].length), std::tuple(kMargin, 8));
    EXPECT_EQ(std::tuple(page.Para(1).lines[0].top, page.Para(1).lines[0].right), std::tuple(kMargin, box.x));
}

TEST(Layout, GivesAnchoredObjectsTheirRoom) {
    // The page starts empty because the object needs a document to live in before the text can
    // name it in an anchor code.
    Page page("");
    PageObject& box = page.Box({0, 0, 700, 500});
    page.SetText("aaaaaa" + Anchor(&box) + "b");
    const std::vector<TextLine> pieces = page.Pieces();
    EXPECT_TRUE(pieces[1].flags.HasAll({LineFlag::Object, LineFlag::LineStart}));
    EXPECT_EQ(std::tuple(pieces[1].ascent, pieces[2].x, box.anchorLine), std::tuple(500, kMargin + 700, 1));
    EXPECT_TRUE(page.Para(0).flags.Has(ParaFlag::HasObjects));
}

TEST(Layout, FlowsAroundAFloatingPictureUntilItIsGone) {
    Page page("");
    auto& picture = *ObjNew<PictureObject>(page.doc);
    ObjInitShape(ObjectType::Picture, picture, {0, 0, 4 * kChar, kLine}, 0, {});
    picture.flags.Set(ObjectFlag::Anchored);
    picture.anchorFlags = {AnchorPlacement::Floating, FloatSide::Left};
    page.SetText("a" + Anchor(&picture) + "\nb\nc");
    // The picture floats below the line that holds its anchor. It is one line high, so it pushes b
    // aside but not c.
    EXPECT_EQ(std::tuple(picture.x, picture.y), std::tuple(kMargin, kMargin + kLine));
    EXPECT_EQ(std::tuple(page.Para(1).lines[0].x, page.Para(2).lines[0].x), std::tuple(kMargin + 4 * kChar, kMargin));

    const TextPos below = page.At(1, 0);
    // This layout starts after the paragraph with the anchor, so it does not meet the anchor again
    // but must still leave room for the picture.
    LayInvalidateFrom(page.Flow(), &below);
    page.Layout();
    EXPECT_EQ(page.Para(1).lines[0].x, kMargin + 4 * kChar) << "resumed behind its anchor";

    ParReplaceText(page.Para(0), 1, kAnchorCodeSize, {});
    LayInvalidateFrom(page.Flow(), nullptr);
    page.Layout();
    EXPECT_EQ(page.Para(1).lines[0].x, kMargin);
}

TEST(Layout, StartsAPageLayoutOnItsSideAndKeepsToIt) {
    const std::string number = Field(FieldKind::PageNumber, page_field::Text + page_field::kTextSize);
    Page page(number + "\n" + number + "\n" + number, 1250, kLine + 50);
    PageLayout indented = page.doc.pageLayouts[0];
    indented.margins.left += kChar;
    indented.flags = {};
    page.Para(1).pageLayout = TxtAddPageLayout(page.doc, indented);
    page.Para(1).flags.Set(ParaFlag::StartsPageLayout);
    LayReformatDocument(page.doc, page.view);
    // One line fits on a page, so the second paragraph would be on page 2. Its layout has to start
    // on a page of the other side, so page 2 is passed over, and the third paragraph keeps the new
    // margin on page 4.
    EXPECT_EQ(page.Shown(), "1\n3\n4");
    EXPECT_EQ(std::tuple(page.Para(2).lines[0].x, page.doc.pageLayouts[1].ordinal), std::tuple(kMargin + kChar, 2));
}

TEST(Layout, ResumingGivesWhatStartingOverGives) {
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += ListNumber() + "\tone two-three " + FixedField("four five six") + " seven\veight nine ten eleven\n";
    Page page(text, 1500, 9 * kLine);
    // The fixed seed gives the same edits on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 150; ++round) {
        // Two edits wait at once, in either order, and the idle job has got somewhere in between.
        for (int edit = 0; edit < 2; ++edit) {
            Paragraph& paragraph = page.Para(random() % 6);
            // Moves back to the start of a code or field, so that an edit never lands inside one.
            const int offset = ParUnitStart(paragraph, random() % (paragraph.length + 1));
            TextPos restart = {.paragraph = &paragraph, .offset = offset};
            // After the first edit the paragraph may still wait for its layout, and its lines then
            // no longer match its text, so no line is looked up.
            if (!paragraph.flags.Has(ParaFlag::NeedsLayout))
                PosFromLineOffset(restart);
            // An edit can let a word move up to the line before, so the layout has to resume one
            // line earlier.
            PosPrevLine(restart, SkipGroup::Yes, OnFirstLine::GoToStart);
            // Removes one character or inserts one, never both. Bytes below kTabChar stay, as
            // removing one could break up a code; an insertion takes place instead.
            const bool removes = random() % 2 && paragraph.text[offset] >= kTabChar;
            ASSERT_TRUE(ParReplaceText(paragraph, offset, removes, std::string(!removes, "xx \t"[random() % 4])));
            LayInvalidateFrom(page.Flow(), &restart);
            // At most two steps run here, so the next edit often meets a layout that is only
            // partly done.
            for (int steps = random() % 3; steps > 0 && page.Flow().IsPending(); --steps)
                LayStep(page.Flow(), page.view);
        }
        page.Layout();
        // Copied before the full layout below replaces the lines that the resumed one made.
        const std::vector<TextLine> resumed = page.Pieces();
        const std::string shown = page.Shown();
        LayReformatDocument(page.doc, page.view);
        ASSERT_EQ(shown, page.Shown()) << "round " << round;
        const std::vector<TextLine> fresh = page.Pieces();
        ASSERT_EQ(resumed.size(), fresh.size()) << "round " << round;
        for (size_t i = 0; i < fresh.size(); ++i)
            ASSERT_EQ(resumed[i], fresh[i]) << "round " << round << ", piece " << i;
    }
}

TEST(Layout, TheIdleJobFinishesEveryFlowAndThenStops) {
    Page page("aaaa bbbb cccc\nd");
    TextFlow& frame = *page.AddFrame({0, 0, 1000, 1000}, "e\nf").flow;
    page.Select(1, 1, 1, 1);
    LayInvalidateFrom(frame, nullptr, InvalidateFlag::RebuildAll);
    LayInvalidateFrom(page.Flow(), nullptr, InvalidateFlag::RebuildAll);
    EXPECT_FALSE(page.view.caret.IsPlaced());

    int turns = 0;
    // The limit of 100 keeps the test from hanging if the job never reports that it is done.
    while (turns < 100 && AppRunIdleJob())
        ++turns;
    EXPECT_GT(turns, 6) << "a turn makes one line";
    EXPECT_LT(turns, 100);
    EXPECT_FALSE(frame.IsPending() || page.Flow().IsPending());
    // The caret lost its place when the layout was invalidated. The job puts it back behind the d,
    // on the third line.
    EXPECT_EQ(std::tuple(page.view.caret.x, page.view.caret.top), std::tuple(kMargin + kChar, kMargin + 2 * kLine));
}

// Positions

std::vector<int> Walk(TextPos pos, auto move) {
    std::vector<int> offsets;
    while (!move(pos).Has(Move::AtLimit))
        offsets.push_back(100 * pos.number + pos.offset);
    return offsets;
}

TEST(Positions, StepOverCodesAndFieldsAsOne) {
    // a 0, tab 1, code 2, b 9, field 10, c 39, end 40
    Page page("a\t" + Code(CharAttr::Italic, 1) + "b" + FixedField("xxxx yyyy z") + "c\nd");
    const auto forward = [](TextPos& pos) { return PosNextChar(pos, EndParagraph::Exclude); };
    EXPECT_EQ(Walk(page.At(0, 0), forward), (std::vector{1, 9, 10, 39, 40, 100, 101}));
    EXPECT_EQ(Walk(page.At(1, 1), PosPrevChar), (std::vector{100, 40, 39, 10, 9, 1, 0}));
}

TEST(Positions, MoveByWordsSentencesAndLines) {
    Page page("One two.  Three, four\nFive. Six");
    constexpr auto end = EndParagraph::Exclude;
    EXPECT_EQ(Walk(page.At(0, 0), [](TextPos& pos) { return PosNextWord(pos, end); }),
              (std::vector{4, 10, 17, 100, 106}));
    EXPECT_EQ(Walk(page.At(1, 8), PosPrevWord), (std::vector{106, 100, 17, 10, 4, 0}));
    // The first paragraph has no full stop after "four", so its last sentence runs on to "Five."
    // and the next one starts at 106, not at 100.
    EXPECT_EQ(Walk(page.At(0, 0), [](TextPos& pos) { return PosNextSentence(pos, end); }), (std::vector{10, 106}));
    EXPECT_EQ(Walk(page.At(1, 8), PosPrevSentence), (std::vector{106, 10, 0}));
    // "Three, four" has eleven characters, one too many for a line, so lines start at 0, 10 and 17
    // in the first paragraph.
    EXPECT_EQ(Walk(page.At(0, 2), [](TextPos& pos) { return PosNextLine(pos, end); }), (std::vector{10, 17, 100}));
    EXPECT_EQ(Walk(page.At(1, 2), [](TextPos& pos) { return PosPrevLine(pos, SkipGroup::Yes, OnFirstLine::Stay); }),
              (std::vector{17, 10, 0}));

    TextPos left = page.At(0, 12), right = left;
    EXPECT_TRUE(PosWordStartLeft(left) && PosWordEndRight(right));
    EXPECT_EQ(std::pair(left.offset, right.offset), std::pair(10, 15));
}

TEST(Positions, AreFoundUnderAPoint) {
    Page page("aaaa bbbb cccc");
    // A point belongs to the nearer edge of a character 120 wide, so 59 gives offset 0 and 61
    // gives 1. Points above or below the text take the first or last line.
    const struct {
        int x, y, offset, margin;
    } cases[] = {
        {59, 10, 0, 0},
        {61, 10, 1, 0},
        {-90, 10, 0, -90},
        {2 * kChar, kLine, 12, 0},
        {1100, kLine, 14, kMargin + 600},
        {0, 3000, 10, 0},
        {0, -90, 0, 0},
    };
    for (const auto& c : cases) {
        TextPos pos;
        // Starts at 1, so that an expected 0 shows that PosFromPoint has set it.
        int margin = 1;
        PosFromPoint(page.Flow(), page.view, pos, 0, kMargin + c.x, kMargin + c.y, EndParagraph::Exclude, &margin);
        EXPECT_EQ(std::pair(pos.offset, margin), std::pair(c.offset, c.margin)) << c.x << "," << c.y;
    }
}

}  // namespace
