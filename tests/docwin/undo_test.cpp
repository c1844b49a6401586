/*
 * Exercises the single undo slot, which the editors and documents of a test share: one UndoPerform
 * takes the last change back and the next brings it again. The tests turn the state into a string
 * before and after a change, then expect the two strings by turns. Random edits run against text
 * flows and against the painted window, while the scripted tests fix clipboard, format, field,
 * guide and multi-flow cases. As the slot and the clipboard outlive a single edit, tests discard
 * the record or refill the clipboard where an older one would blur the result.
 */
#include "docwin/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "document/body/body.h"
#include "document/inline_codes.h"
#include "docwin/commands.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "foundation/file_stream.h"
#include "foundation/test_files.h"
#include "objects/allocation.h"
#include "objects/anchored.h"
#include "objects/editing/guides.h"
#include "objects/frames/navigation.h"
#include "objects/page_lists.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/test_canvas.h"
#include "support/test_editor.h"
#include "text/format_tables.h"

namespace {

/// All that the user could tell apart in a flow: each paragraph's format, and each character with its own.
std::string Describe(Document& doc, const TextFlow& flow) {
    std::string text;
    for (const Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        // Checks the back links as it walks, since an undo that splices paragraphs could leave the
        // forward chain right and a prev pointer stale. The first paragraph has no prev, so the
        // flow's own first pointer is checked instead.
        EXPECT_EQ(paragraph->prev ? paragraph->prev->next : flow.first, paragraph);
        if (paragraph->IsEnd()) {
            EXPECT_EQ(paragraph->length, 0);
            break;
        }
        const ParaFormat format = doc.paraFormats[paragraph->format];
        // Unary plus promotes a smaller field to int, because a braced list in a range-for needs
        // one element type.
        for (int value : {format.Get(para_bits::Alignment), +format.leftIndent, +format.firstIndent, +format.bullet})
            text += std::to_string(value) + ",";
        // Steps by whole units, so the bytes inside a format or field code are never taken for
        // characters. Starting from -1 makes each paragraph state the bits of its first character
        // again.
        for (int offset = 0, last = -1; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            const char byte = paragraph->text[offset];
            // Codes are left out of the text and count only through the bits they give to
            // characters. An undo may thus leave a redundant code behind and still pass.
            if (byte == kFormatCode)
                continue;
            const int bits = doc.charFormats[FmtCharFormatAt(doc, *paragraph, offset)].bits;
            // Bits are written only where they change: two characters with bits 0 and a third with
            // bits 1 give "<0>ab<1>c".
            if (std::exchange(last, bits) != bits)
                text += "<" + std::to_string(bits) + ">";
            // A field shows as '#' whatever it holds, so a date or time that moves on between two
            // descriptions cannot fail a test.
            text += byte == kFieldCode ? '#' : byte;
        }
        text += '\n';
    }
    return text;
}

// Drives an editor with a seeded generator, so a failure can be repeated from the seed and round
// in its trace. Each draw shifts all later ones: adding a Below call or a table entry changes the
// whole run. The editor is held by reference and must outlive the user.
class RandomUser {
public:
    RandomUser(TestEditor& editor, unsigned seed) : editor_(editor), random_(seed) {}

    void Move() {
        // Right and down stand twice, so the caret tends forward into the text instead of
        // lingering at its start.
        constexpr KeyCode kMotions[] = {VK_LEFT, VK_RIGHT, VK_RIGHT, VK_UP, VK_DOWN, VK_DOWN, VK_HOME, VK_END};
        const KeyCode modifiers = (Below(2) ? key::Shift : 0) | (Below(5) ? 0 : key::Ctrl);
        const KeyCode motion = kMotions[Below(std::size(kMotions))];
        // At the very start or end of a frame these two would leave it.
        const bool leaves =
            !editor_.Flow().IsMain() && modifiers == key::Ctrl && (motion == VK_HOME || motion == VK_END);
        // When the motion would leave the frame, the bare Home or End is pressed instead. With
        // Shift held as well the keys stay as drawn, because the test above asks for Ctrl alone.
        editor_.Press(motion | (leaves ? 0 : modifiers), 1 + Below(3));
    }

    /// One change, or a run of them that is undone as one.
    void Edit() {
        // Paste is listed twice among the twenty entries, so it comes up in one of ten commands.
        constexpr int kCommands[] = {
            cmd::Bold,         cmd::Italic,        cmd::AlignCentre,   cmd::AlignLeft,      cmd::Cut,
            cmd::Paste,        cmd::Paste,         cmd::Copy,          cmd::InsertDate,     cmd::IncreaseIndent,
            cmd::AddNumbering, cmd::ToggleBullets, cmd::InsertTime,    cmd::DecreaseIndent, cmd::Underline,
            cmd::AlignRight,   cmd::AllCaps,       cmd::WordUnderline, cmd::DoubleSpacing,  cmd::DecreaseFirstIndent,
        };
        // The draws are chained, so each chance applies to what the earlier ones let through.
        // Select-all has 11/12 of 1/20, about 4.6 percent of edits; some 73 percent reach the even
        // choice between a command and typing.
        if (Below(12) == 0) {
            ShapeObject& shape = *ObjNew<ShapeObject>(editor_.doc);
            ObjInitShape(ObjectType::Rectangle, shape, {0, 0, 300, 150}, kNoPage, {});
            ObjInsertInline(editor_.view, shape, true);
            return;
        }
        // Deletes the whole flow or replaces it with a break, the largest range a record can have
        // to restore.
        if (Below(20) == 0) {
            editor_.Send(WM_COMMAND, cmd::SelectAll);
            editor_.Press(Below(2) ? VK_DELETE : key::Ctrl | VK_RETURN);
            return;
        }
        if (Below(15) == 0) {
            // Mixes CR LF with a lone CR, and has a text ending in a line break. It also stays on
            // the clipboard for later pastes until a cut or copy replaces it.
            PutForeignText(Below(2) ? "a\r\nb\rc" : "tail\r\n");
            editor_.Send(WM_COMMAND, cmd::Paste);
            return;
        }
        // A break starts an undo step of its own.
        if (Below(10) == 0) {
            editor_.Press(Below(2) ? key::Ctrl | VK_RETURN : key::Ctrl | key::Shift | VK_RETURN);
            return;
        }
        if (Below(2)) {
            editor_.Send(WM_COMMAND, kCommands[Below(std::size(kCommands))]);
            return;
        }
        // One to six strokes must all land in one record, as the caller expects a single undo to
        // bring back the text before the first. A key that starts a step of its own does not
        // belong in these tables.
        for (int strokes = 1 + Below(6); strokes > 0; --strokes) {
            constexpr const char* kTexts[] = {"x", "some words ", "\n", "\b", "\b\b", "\t"};
            if (Below(4))
                editor_.Type(kTexts[Below(std::size(kTexts))]);
            else
                editor_.Press(Below(5)   ? VK_DELETE
                              : Below(2) ? VK_INSERT
                              : Below(2) ? key::Ctrl | VK_SPACE
                                         : key::Shift | VK_RETURN);
            Pause();
        }
    }

    /// A fast typist is ahead of the layout.
    void Pause() {
        // Two times in three the layout is left pending, so the next stroke or undo meets lines
        // that are out of date.
        if (Below(3) == 0)
            editor_.Settle();
    }

    // Gives 0 to limit - 1, so Below(12) == 0 is a chance of one in twelve. The limit must not be
    // zero.
    int Below(size_t limit) { return static_cast<int>(random_() % limit); }

private:
    TestEditor& editor_;
    std::mt19937 random_;
};

TEST(Undo, TakesBackAndRedoesRandomEdits) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        constexpr char kText[] = "The quick brown fox jumps over the lazy dog.\n\nSecond paragraph\nThird";
        TestEditor editor(kText);
        // Seeds 1 and 3 work inside a frame, 2 and 4 in the main flow.
        if (seed % 2)
            editor.EnterFrame({1800, 2400, 4200, 12000}, kText);
        // Gives the first random paste something to insert, whatever an earlier test left on the
        // clipboard.
        PutForeignText("two\r\nlines");
        RandomUser user(editor, seed);
        // Taken after the frame is entered, so it names the flow that the edits go to.
        const TextFlow& flow = editor.Flow();
        for (int round = 0; round < 100; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << round);
            for (int moves = user.Below(3); moves > 0; --moves)
                user.Move();
            // Empties the slot so that a record found after the edit must come from it, and so
            // that typing cannot join the record of the round before.
            UndoDiscard();
            const std::string before = Describe(editor.doc, flow);
            const std::string selection = editor.Marked();
            user.Edit();
            const std::string after = Describe(editor.doc, flow);
            // An edit without a record, such as a copy, is allowed only if it changed nothing
            // visible.
            if (!UndoGetSlot()) {
                ASSERT_EQ(after, before);
                continue;
            }
            // Read before the first undo, after which the slot serves the way back and may name
            // another action.
            const int action = UndoGetSlot()->action;
            for (int undos = 0, count = 1 + user.Below(4); undos < count; ++undos) {
                user.Pause();
                ASSERT_TRUE(UndoPerform());
                // Even steps undo and odd ones redo. With a count of 3 the text goes before,
                // after, before, and the next round starts from there.
                ASSERT_EQ(Describe(editor.doc, flow), undos % 2 ? after : before) << action << ": " << selection;
            }
        }
    }
}

TEST(Undo, RandomEditsLeaveTheScreenAsAFreshPaintingWould) {
    TestEditor editor;
    editor.EnterFrame({1800, 1500, 6000, 6000}, "The quick brown fox jumps over the lazy dog, twice.\n\nSecond\nThird");
    RandomUser user(editor, 1);
    for (int round = 0; round < 80; ++round) {
        const std::string before = editor.Marked();
        const int choice = user.Below(5);
        // The result is not checked, as the slot may be empty. The slot is not discarded between
        // rounds here, so an undo can follow moves made since the edit.
        if (choice == 0)
            UndoPerform();
        else if (choice == 1)
            user.Edit();
        else
            user.Move();
        editor.Settle();
        const std::vector<uint32_t> shown = WindowPixels(editor.pane);
        // Repaints the whole client area before returning, so the next capture is complete. It
        // also wipes any wrong pixels, which keeps one round's fault out of the next.
        RedrawWindow(editor.pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const std::vector<uint32_t> fresh = WindowPixels(editor.pane);
        // Both white and black must be present, or two blank windows would pass as equal.
        ASSERT_GT(std::ranges::count(fresh, 0xFFFFFFu), 0);
        ASSERT_GT(std::ranges::count(fresh, 0u), 0);
        int wrong = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            wrong += shown[i] != fresh[i];
        EXPECT_EQ(wrong, 0) << round << " (" << choice << "): " << before << " -> " << editor.Marked();
    }
}

TEST(Undo, TypingOverARangeBeyondTheOpenRecordStartsAnother) {
    TestEditor editor("one\ntwo\nthree");
    editor.Press(VK_DOWN);
    editor.Type("x");
    editor.Settle();
    // Selects "ne", the paragraph break and the typed x. The range starts before the text that the
    // open record covers, so replacing it cannot be added to that record.
    editor.Select(0, 1, 1, 1);
    editor.Type("y");
    EXPECT_EQ(editor.Text(), "oytwo\nthree");
    editor.Undo();
    // The x is still there: the undo takes back the y alone and not the earlier typing.
    EXPECT_EQ(editor.Text(), "one\nxtwo\nthree");
}

// The undo of a cut keeps its own copy of what was cut, and puts that back whatever the clipboard holds by then: what
// was copied since, here or in another program.
/// What a cut test does to the editor: in the real frame, or with the editor's commands alone.
struct CutDriver {
    TestDocument& test;
    std::function<void(int)> command;
    std::function<void(POINT, POINT)> drag;
    std::function<std::string()> undoItem;
};

/// Whatever is copied after a cut or a paste, by this program or another, its undo and redo put back what it took
/// and what it brought.
void ExpectClipboardUndo(const CutDriver& editor) {
    const auto undo = [&] {
        EXPECT_TRUE(UndoPerform());
        editor.test.Layout();
    };
    const auto text = [&] { return TestDocument::ShownText(editor.test.doc.mainFlow); };
    // Two ways to replace the clipboard: a copy made here, which also moves the selection to the
    // third paragraph, and text from another program. Undo must depend on neither the clipboard
    // nor the selection.
    const std::function<void()> copyOthers[] = {
        [&] {
            editor.test.Select(2, 0, 2, 5);
            editor.command(cmd::Copy);
        },
        [] { PutForeignText("other"); },
    };
    for (const auto& copyOther : copyOthers) {
        editor.test.Select(1, 0, 1, 3);
        editor.command(cmd::Cut);
        ASSERT_EQ(text(), "one\n\nthree");
        copyOther();
        EXPECT_EQ(editor.undoItem(), "&Undo Cut\tCtrl+Z");
        // Three calls take the cut back, cut again and take it back, which leaves the original
        // text for the paste below.
        undo();
        EXPECT_EQ(text(), "one\ntwo\nthree");
        undo();
        EXPECT_EQ(text(), "one\n\nthree");
        undo();
        EXPECT_EQ(text(), "one\ntwo\nthree");

        // A paste is taken back and done again the same way.
        editor.test.Select(1, 0, 1, 3);
        editor.command(cmd::Copy);
        editor.test.Select(0, 3, 0, 3);
        editor.command(cmd::Paste);
        copyOther();
        EXPECT_EQ(editor.undoItem(), "&Undo Paste\tCtrl+Z");
        undo();
        EXPECT_EQ(text(), "one\ntwo\nthree");
        undo();
        EXPECT_EQ(text(), "onetwo\ntwo\nthree");
        undo();
        // Starts the next pass from fresh text, and then drops the record, which belongs to the
        // text just replaced.
        editor.test.SetText("one\ntwo\nthree");
        UndoDiscard();
    }

    const auto objects = [&] {
        std::string types;
        // Lists type numbers in chain order, so a change of stacking order shows, but a change of
        // position does not.
        for (const PageObject& object : ObjectChain(editor.test.doc.pages[0].first))
            types += std::to_string(static_cast<int>(object.type)) + " ";
        return types;
    };
    for (const auto& copyOther : copyOthers) {
        editor.command(cmd::EllipseTool);
        editor.drag({2400, 2400}, {3600, 3000});
        editor.command(cmd::RectangleTool);
        editor.drag({2400, 3600}, {3600, 4200});
        editor.command(cmd::SelectTool);
        editor.command(cmd::SelectAll);
        const std::string drawn = objects();
        editor.command(cmd::Cut);
        ASSERT_EQ(objects(), "");
        // Back to text, so that the copy made next takes characters and not objects.
        editor.command(cmd::TextTool);
        copyOther();
        EXPECT_EQ(editor.undoItem(), "&Undo Cut\tCtrl+Z");
        undo();
        EXPECT_EQ(objects(), drawn);
        undo();
        EXPECT_EQ(objects(), "");
        undo();
        EXPECT_EQ(objects(), drawn);

        editor.command(cmd::SelectTool);
        editor.command(cmd::SelectAll);
        editor.command(cmd::Copy);
        editor.command(cmd::Paste);
        const std::string pasted = objects();
        // Pasted objects follow the originals in the chain, so types A B become A B A B.
        ASSERT_EQ(pasted, drawn + drawn);
        editor.command(cmd::TextTool);
        copyOther();
        EXPECT_EQ(editor.undoItem(), "&Undo Paste\tCtrl+Z");
        undo();
        EXPECT_EQ(objects(), drawn);
        undo();
        EXPECT_EQ(objects(), pasted);
        // The last undo left the pasted objects in place. They are cut and the record dropped, so
        // the next pass draws on an empty page.
        editor.command(cmd::SelectTool);
        editor.command(cmd::SelectAll);
        editor.command(cmd::Cut);
        UndoDiscard();
    }
}

TEST(Undo, ACutOrAPasteComesBackWhateverWasCopiedSince) {
    {
        // The inner scope closes this editor and its frame before the bare canvas below is made.
        TestEditor editor("one\ntwo\nthree");
        ExpectClipboardUndo({editor, [&](int id) { editor.Command(id); },
                             [&](POINT from, POINT to) { editor.Drag(from, to); },
                             [&] { return editor.MenuItem(cmd::Undo); }});
    }
    // Without the frame nobody but the editor itself owns what it announces on the system clipboard.
    TestCanvas canvas(Tool::Text);
    canvas.SetText("one\ntwo\nthree");
    ExpectClipboardUndo({canvas,
                         [&](int id) {
                             WcmDispatch(canvas.doc, canvas.view, id, 0);
                             canvas.Layout();
                         },
                         [&](POINT from, POINT to) {
                             canvas.Drag(from, to);
                             canvas.Layout();
                         },
                         [] {
                             char text[80] = "";
                             UndoMenuText(text);
                             return std::string(text);
                         }});
}

TEST(Undo, ACutComesBackWithTheFormatsOfItsParagraphs) {
    // The last paragraph is empty, so only its format tells whether it came back as it was.
    constexpr char kText[] = "one\ntwo\nthree\n";
    const struct {
        int anchorParagraph, anchorOffset;
        std::vector<KeyCode> keys;
    } cases[] = {
        {0, 1, {key::Shift | VK_RIGHT}},
        {0, 1, {key::Shift | VK_DOWN, key::Shift | VK_HOME}},
        {0, 1, {key::Ctrl | key::Shift | VK_END}},
        {1, 0, {key::Ctrl | key::Shift | VK_END}},
        {3, 0, {key::Ctrl | key::Shift | VK_HOME}},
    };
    for (const auto& c : cases) {
        TestEditor editor(kText);
        for (int paragraph = 0; paragraph < 4; ++paragraph) {
            editor.Select(paragraph, 0, paragraph, 0);
            // Gives each of the four paragraphs another alignment, relying on the four commands
            // having consecutive numbers from AlignLeft.
            editor.Command(cmd::AlignLeft + paragraph);
        }
        editor.Select(c.anchorParagraph, c.anchorOffset, c.anchorParagraph, c.anchorOffset);
        for (KeyCode code : c.keys)
            editor.Press(code);
        const std::string before = Describe(editor.doc, editor.Flow());
        const std::string selection = editor.Marked();
        editor.Command(cmd::Cut);
        const std::string cut = Describe(editor.doc, editor.Flow());
        editor.Undo();
        EXPECT_EQ(Describe(editor.doc, editor.Flow()), before) << selection;
        // The second undo cuts again, and must give the merged paragraph the same format as the
        // first cut did.
        editor.Undo();
        EXPECT_EQ(Describe(editor.doc, editor.Flow()), cut) << selection;
    }
}

TEST(Undo, TakesBackChangesInAnyOrderAcrossFlows) {
    TestEditor editor("a\nb\nc\nd\ne");
    TextFlow& frameFlow = *editor.AddFrame({1800, 4800, 4200, 6000}, "f").flow;
    const auto replace = [&](int paragraph) {
        editor.Layout();
        editor.Select(paragraph, 0, paragraph, 1);
        // The record is made before the insertion, while the old text is still there to be kept.
        ASSERT_TRUE(UndRecordFlowChange(editor.Flow(), editor.view, UndoAction::Replace));
        WpvInsertText(editor.Flow(), editor.view, "XX", 2, nullptr, true);
    };
    // As a search does that starts in the middle and wraps round.
    for (int paragraph : {2, 2, 4, 0, 1, 2})
        replace(paragraph);
    TfrActivateFlow(frameFlow, editor.view);
    replace(0);

    // One call takes back all seven replacements, in both flows.
    editor.Undo();
    EXPECT_EQ(TestDocument::ShownText(editor.doc.mainFlow), "a\nb\nc\nd\ne");
    EXPECT_EQ(TestDocument::ShownText(frameFlow), "f");
    editor.Undo();
    EXPECT_EQ(TestDocument::ShownText(editor.doc.mainFlow), "XX\nXX\nXXXX\nd\nXX");
    EXPECT_EQ(TestDocument::ShownText(frameFlow), "XX");
}

TEST(Undo, PairsEveryActionAndGoesWithItsDocument) {
    TestDocument kept("kept");
    for (int number = 0; number < kUndoActionCount; ++number) {
        const auto action = static_cast<UndoAction>(number);
        UndoSlot slot{.action = number};
        char text[80];
        EXPECT_GT(UndHandler(slot, UndoRequest::MenuText, text), 0) << number;
        // Going to the partner and back must end at the same action. CutText is the exception that
        // may end elsewhere.
        EXPECT_TRUE(UndPartner(UndPartner(action)) == action || action == UndoAction::CutText) << number;
    }
    WpvTypeChar(kept.Flow(), kept.view, 'x');
    {
        TestDocument closed("closed");
        // The slot holds the record of the other document here, so forgetting this one must leave
        // it alone.
        UndForgetDocument(closed.doc);
        EXPECT_NE(UndoGetSlot(), nullptr);
        // Replaces the record with one of this document, which must then vanish when the document
        // is destroyed at the end of the scope.
        WpvTypeChar(closed.Flow(), closed.view, 'x');
    }
    EXPECT_EQ(UndoGetSlot(), nullptr);
}

/// The document as it would be saved.
std::string Saved(Document& doc) {
    ScopedFile file(FileOpen("saved.bin", FileMode::Write));
    EXPECT_TRUE(RecWriteBody(doc, *file, false));
    // Closes the file, so that all of it is on disk before it is read back.
    file.Reset();
    return ReadWholeFile("saved.bin");
}

TEST(Undo, TakesBackTheKindOfFieldThatAnInsertionBroughtIn) {
    for (const int command : {cmd::InsertDate, cmd::InsertTime}) {
        TestEditor editor("one");
        editor.Press(VK_END);
        editor.Command(command);
        ASSERT_TRUE(editor.doc.flags.Has(DocFlag::DateFields));
        editor.Undo();
        EXPECT_EQ(editor.Text(), "one");
        // The flag must go with the field, or the document would still claim to hold one.
        EXPECT_FALSE(editor.doc.flags.Has(DocFlag::DateFields)) << command;
        editor.Undo();
        EXPECT_TRUE(editor.doc.flags.Has(DocFlag::DateFields)) << command;
        EXPECT_EQ(editor.Marked(), "one#|") << "the caret follows the field";
    }
}

TEST(Undo, TakesBackAndRedoesTheMoveOfAGuideInTheListItCameFrom) {
    for (const bool master : {false, true}) {
        SCOPED_TRACE(master ? "a guide of every page" : "a guide of the page's own");
        TestCanvas canvas;
        Document& doc = canvas.doc;
        // A reference to the pointer itself, so later reads see the list even if a move puts
        // another in its place.
        GuideList*& own = canvas.AddHorizontalGuides(1000, 3000);

        const std::string before = Saved(doc);
        const int from = master ? 1000 : 3000;
        // Grabs the guide 25 units off its line and lets go at 500. From 1000 the mouse goes from
        // 1025 to 1500, and the guide must land on 1500, without keeping the offset of the grab.
        canvas.Drag({500, from + 25}, {500, from + 500});
        ASSERT_EQ(SnapGuideAt(*(master ? ObjGetMasterList(doc, 0)->horizontalGuides : own), 0), from + 500);
        const std::string moved = Saved(doc);
        ASSERT_TRUE(UndoPerform());
        // Compared inside EXPECT_TRUE, so a failure does not print two binary files.
        EXPECT_TRUE(Saved(doc) == before);
        ASSERT_TRUE(UndoPerform());
        EXPECT_TRUE(Saved(doc) == moved);
    }
}

}  // namespace
