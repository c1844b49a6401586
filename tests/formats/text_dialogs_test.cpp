/*
 * Works the text formatting and symbol dialogs as a user would and checks the formats, styles and
 * text they leave in the document. Most tests queue steps in a DialogScript and then open a dialog
 * with a call that returns only when it has closed. Steps are taken in the order in which dialogs
 * and messages open, so a message raised during a dialog's step is queued after that step.
 * Paragraphs and styles hold indexes into format tables of the document, where the results are
 * read. Lengths are stored at 1200 units to the inch, so 72 points are 1200.
 */
#include <gtest/gtest.h>

#include "dialogs/fields/runtime.h"
#include "dialogs/manager/record.h"
#include "document/body/body.h"
#include "docwin/symbol_dialog.h"
#include "foundation/file_stream.h"
#include "foundation/path.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/text.h"
#include "support/dialog_script.h"
#include "support/pixels.h"
#include "support/test_editor.h"
#include "text/border_sets.h"
#include "text/char_formatting.h"
#include "text/dialogs/format_fields.h"
#include "text/format_dialogs.h"
#include "text/styles.h"

namespace {

// A paragraph holds only the index of its format, so a change made through this reference reaches
// any other paragraph with the same index. Call it again after a dialog, which may have given the
// paragraph another index.
ParaFormat& FormatOf(TestDocument& test, int paragraph = 0) {
    return test.doc.paraFormats[test.Para(paragraph).format];
}

// A canceled dialog can return true as well, as in the test of the bullet's character sample, so
// this does not show that anything was applied.
void RunParaDialog(TestDocument& test, ParaDialogKind kind) {
    EXPECT_TRUE(FmtParaDialog(test.doc, test.view, test.Flow(), kind));
}

TEST(TabsDialog, ChangesANearStopAndAsksAboutAnUnsetOne) {
    using namespace tabs_dialog;
    TestEditor editor("Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // 2 in becomes a stop at 2400. 2.004 in is 2404.8 units, rounded to 2405, and is near
        // enough to change that stop instead of adding one. 20 in is refused by the first message,
        // so one entry is left.
        for (const char* position : {"2", "2.004", "20"}) {
            dialog.Type(id::Position, position);
            dialog.Click(id::Set);
        }
        EXPECT_EQ(dialog.Entries(id::Position).size(), 1u);
        // The stop at 1 in is typed but not set with the button, so Ok asks about it; IDYES adds
        // it as a right tab.
        dialog.Type(id::Position, "1");
        dialog.Choose(id::Type, static_cast<int>(TabType::Right));
        dialog.Screenshot("formats-tabs");
        dialog.Ok();
    });
    script.ThenMessage("Tab position must be between").ThenMessage("Set changes to current tab stop?", IDYES);
    RunParaDialog(editor, ParaDialogKind::Tabs);
    const TabSet set = editor.doc.tabSets[FormatOf(editor).tabSet];
    ASSERT_EQ(set.count, 2);
    // Stops lie in order of position: the one at 1200 was added last and comes first.
    EXPECT_EQ(set.stops[0], (TabStop{TabType::Right, TabLeader::None, 1200}));
    EXPECT_EQ(set.stops[1].position, 2405);

    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::ClearAll);
        EXPECT_EQ(dialog.Entries(id::Cleared), std::vector<std::string>{"All"});
        dialog.Ok();
    });
    RunParaDialog(editor, ParaDialogKind::Tabs);
    EXPECT_EQ(editor.doc.tabSets[FormatOf(editor).tabSet].count, 0);
}

TEST(ParagraphDialog, RefusesWideIndentsAndKeepsMixedValues) {
    using namespace paragraph_dialog;
    TestEditor editor("One\nTwo");
    // Reaches the first paragraph alone, so the selection made next is mixed in its first indent:
    // 300 and 0. The box shows a mixed value as empty, and leaving it empty keeps both values.
    FmtSetParaAttr(editor.view, ParaAttr::FirstIndent, 300);
    editor.Select(0, 0, 1, 2);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(id::FirstIndent), "");
        // Together the indents take 9 in, which the dialog refuses. Ok then returns with the
        // dialog still open, and the same step goes on to correct the right indent.
        dialog.Type(id::LeftIndent, "5 in");
        dialog.Type(id::RightIndent, "4 in");
        dialog.Ok();
        dialog.Type(id::RightIndent, "0");
        dialog.Choose(id::Pages, 1);
        dialog.Type(id::Leading, "120");
        EXPECT_EQ(dialog.Current(id::Leading), 3);
        dialog.Choose(id::Leading, 1);
        EXPECT_EQ(dialog.Text(id::Leading), "150");
        dialog.Choose(id::Pages, 3);
        dialog.Screenshot("formats-paragraph");
        dialog.Ok();
    });
    script.ThenMessage("Invalid indent settings");
    RunParaDialog(editor, ParaDialogKind::Format);
    EXPECT_EQ(FormatOf(editor, 0).firstIndent, 300);
    EXPECT_EQ(FormatOf(editor, 1).firstIndent, 0);
    EXPECT_EQ(FormatOf(editor, 1).leftIndent, 6000);
    EXPECT_EQ(FormatOf(editor, 1).lineSpacing, 150);
}

// Where the lines of the middle one of three paragraphs lie; its first line ends in a line break.
struct SecondParagraph {
    int firstX, nextX, right, above, inside, below;
    bool operator==(const SecondParagraph&) const = default;
};

// Needs three paragraphs that have been laid out, the middle one on two lines. The last three
// values are distances between the tops of successive lines, so room added before the paragraph
// shows in the first of them and room after it in the last.
SecondParagraph Measure(const TestEditor& editor) {
    const TextLine& first = editor.Para(1).lines[0];
    const TextLine& next = editor.Para(1).lines[1];
    return {first.x,
            next.x,
            first.right,
            first.textTop - editor.Para(0).lines[0].textTop,
            next.textTop - first.textTop,
            editor.Para(2).lines[0].textTop - next.textTop};
}

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints named places
// instead of raw bytes. It has to stay in the namespace of SecondParagraph.
void PrintTo(const SecondParagraph& p, std::ostream* out) {
    *out << "x " << p.firstX << "/" << p.nextX << ", right " << p.right << ", tops +" << p.above << " +" << p.inside
         << " +" << p.below;
}

// Each length of the dialog, typed alone, moves only what it names on the page, by what was typed. Line spacing adds
// its room below each line.
TEST(ParagraphDialog, EachLengthMovesOnlyWhatItNames) {
    using namespace paragraph_dialog;
    constexpr int kLine = TestDocument::kLineHeight;
    // Expected moves, in the order of the members of SecondParagraph. A left indent of 0.5 in
    // shifts both lines by 600, a first indent only the first line; 0.25 in on the right pulls
    // that edge back by 300. 6 pt is 6 / 72 of 1200, or 100. Leading of 200 adds one line height
    // below both lines, which leaves the distance above them unchanged.
    const struct {
        int field;
        const char* typed;
        SecondParagraph moved;
    } cases[] = {
        {id::LeftIndent, "0.5 in", {600, 600, 0, 0, 0, 0}}, {id::RightIndent, "0.25 in", {0, 0, -300, 0, 0, 0}},
        {id::FirstIndent, "1 in", {1200, 0, 0, 0, 0, 0}},   {id::SpaceBefore, "6 pt", {0, 0, 0, 100, 0, 0}},
        {id::SpaceAfter, "3 pt", {0, 0, 0, 0, 0, 50}},      {id::Leading, "200", {0, 0, 0, 0, kLine, kLine}},
    };
    TestEditor editor;
    for (const auto& c : cases) {
        // The text is set anew for each case and measured before and after the dialog, so what
        // counts is the difference that one field makes.
        editor.SetText("a\nb\vb\nc");
        editor.UseFixedWidths();
        const SecondParagraph before = Measure(editor);
        editor.Select(1, 0, 1, 0);
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            dialog.Type(c.field, c.typed);
            dialog.Ok();
        });
        RunParaDialog(editor, ParaDialogKind::Format);
        // Applied again so that both measures rest on the same character widths.
        editor.UseFixedWidths();
        const SecondParagraph after = Measure(editor);
        const SecondParagraph moved = {after.firstX - before.firstX, after.nextX - before.nextX,
                                       after.right - before.right,   after.above - before.above,
                                       after.inside - before.inside, after.below - before.below};
        EXPECT_EQ(moved, c.moved) << c.typed;
    }
}

TEST(ParagraphDialog, DefinesAStyleAndDeletesOneThatIsBasedOnItself) {
    using namespace paragraph_dialog;
    TestEditor editor("Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Define);
        dialog.Type(id::Style, "Quote");
        EXPECT_EQ(dialog.Text(id::Save), "&Add");
        dialog.Type(id::LeftIndent, "1 in");
        // Ok with a style that has not been added yet raises the question; IDYES adds it, and the
        // paragraph takes it.
        dialog.Ok();
    });
    script.ThenMessage("Save Current Style?", IDYES);
    RunParaDialog(editor, ParaDialogKind::Format);
    const int style = StyFind(editor.doc, "Quote");
    ASSERT_GT(style, 0);
    EXPECT_EQ(FormatOf(editor).style, style);
    EXPECT_EQ(editor.doc.paraStyles[style].next, style);
    EXPECT_EQ(editor.doc.paraFormats[editor.doc.paraStyles[style].format].leftIndent, 1200);

    // Makes a chain that never ends, so a deletion that follows basedOn has to stop by itself.
    editor.doc.paraStyles[style].basedOn = static_cast<int16_t>(style);
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Define);
        dialog.Click(id::Delete);
        EXPECT_EQ(dialog.Text(IDCANCEL), "&Done");
        // The deletion has already been made, so Cancel closes the dialog without taking it back,
        // and the paragraph ends at style 0.
        dialog.Cancel();
    });
    script.ThenMessage("Delete paragraph style 'Quote'?");
    RunParaDialog(editor, ParaDialogKind::Format);
    EXPECT_EQ(FormatOf(editor).style, 0);
}

TEST(CharacterDialog, EditsWhatIsTouchedAndLeavesTheRestMixed) {
    using namespace char_dialog;
    TestEditor editor("Text");
    CharFormat format = editor.doc.charFormats[0];
    // Marks the weight as differing within the selection. The dialog is given this copy and writes
    // into it, so the results are read from the copy and not from the document.
    format.mixed = char_bits::Weight.mixedBit;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::Italic);
        // 1000 is refused, and the dialog stays open for the corrected 18 pt, which is stored as
        // 18 * 1200 / 72 = 300.
        dialog.Type(id::Size, "1000");
        dialog.Ok();
        dialog.Type(id::Size, "18");
        dialog.Screenshot("formats-character");
        dialog.Choose(id::Pages, 1);
        dialog.Type(id::Spacing, "110");
        // No amount is typed for the lowering: raise comes back as -25, with raiseSize 80.
        dialog.Click(char_position_page::id::Lowered);
        dialog.Ok();
    });
    script.ThenMessage("between 1 and 999");
    EXPECT_EQ(FmtCharDialog(editor.pane, editor.doc, editor.view, format), FlagSet(FormatOutcome::Apply));
    EXPECT_TRUE(format.IsMixed(char_bits::Weight));
    EXPECT_EQ(format.Get(char_bits::Italic), 1);
    EXPECT_EQ(std::tuple(format.size, format.spacing, format.raise, format.raiseSize), std::tuple(300, 60, -25, 80));
}

/// The first and the last row of a rectangle of a window in which something is drawn in black; -1 for none.
std::pair<int, int> InkRows(HWND window, const RECT& rect) {
    // Has the window painted now, so that the pixels are taken after the latest change and not
    // before it.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    const ScopedWindowDc dc(window);
    const Pixels pixels = GrabPixels(dc.Get(), rect);
    std::pair rows{-1, -1};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // The mask drops the top byte, which is no part of the color. Only pure black counts,
            // so the grey edge of a smoothed letter is passed over.
            if ((pixels.At(x, y) & 0xFFFFFF) != 0)
                continue;
            // Rows count from the top of the rectangle. Ink on rows 3 to 9 gives {3, 9}: the first
            // value is kept once set, the second is overwritten until the last row with ink.
            rows.first = rows.first < 0 ? y : rows.first;
            rows.second = y;
        }
    }
    return rows;
}

// At every size that its box has room for, the sample shows whole letters: the descender of its "y" too.
TEST(CharacterDialog, TheSampleShowsWholeLettersInsideItsFrame) {
    using namespace char_dialog;
    TestEditor editor("Text");
    CharFormat format = editor.doc.charFormats[0];
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        HWND sample = GetDlgItem(dialog.Window(), id::Sample);
        ASSERT_TRUE(sample);
        RECT inside;
        GetClientRect(sample, &inside);
        inside = Inflated(inside, -1, -1);
        for (const char* size : {"10", "20", "28", "32"}) {
            dialog.Type(id::Size, size);
            const auto [top, bottom] = InkRows(sample, inside);
            // Together the two checks ask for a blank row at either end. An empty sample gives -1
            // for the top and so fails here too.
            EXPECT_GT(top, 0) << size << " points: the letters reach the top of the box";
            EXPECT_LT(bottom, Height(inside) - 1) << size << " points: the letters reach the bottom of the box";
        }
        dialog.Screenshot("formats-character-sample");
        dialog.Cancel();
    });
    FmtCharDialog(editor.pane, editor.doc, editor.view, format);
}

TEST(CharacterDialog, AStyleAddedAfterADeletionNamesItself) {
    using namespace char_dialog;
    TestEditor editor("Text");
    Document& doc = editor.doc;
    int first = 0;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        dialog.Click(id::Define);
        dialog.Type(id::Style, "Strong");
        dialog.Click(id::Save);
        first = StyFindCharStyleExact(doc, "Strong");
        doc.charStyles[first].basedOn = static_cast<int16_t>(first);
        // Read before the deletion, because the style's entry can't be relied on afterwards. The
        // format stays in its own table and must no longer name the deleted style.
        const int format = doc.charStyles[first].format;
        dialog.Click(id::Delete);
        EXPECT_EQ(doc.charFormats[format].style, 0);
        dialog.Type(id::Style, "Key");
        dialog.Choose(id::Pages, 2);
        // A letter as shortcut brings Ctrl with it, and the box for it is disabled: the stored key
        // is Ctrl + C although Ctrl was not clicked.
        dialog.Choose(id::Key, "C");
        EXPECT_FALSE(dialog.IsEnabled(id::Ctrl));
        dialog.Click(id::Save);
        dialog.Screenshot("formats-character-style");
        dialog.Cancel();
    });
    script.ThenMessage("Delete character style 'Strong'?");
    FmtCharStyleDialog(editor.Flow(), editor.view);
    // The new style takes the index that the deletion freed, and its format has to name that
    // index, not the 0 that the deletion left behind.
    ASSERT_EQ(StyFindCharStyleExact(doc, "Key"), first);
    EXPECT_EQ(doc.charFormats[doc.charStyles[first].format].style, first);
    EXPECT_EQ(doc.charStyles[first].shortcut, key::Ctrl | 'C');
}

// Deleting the first, a middle or the last of three styles leaves the other two, each with its own size.
TEST(CharacterDialog, DeletingAStyleAnywhereInTheListKeepsTheOthers) {
    using namespace char_dialog;
    const std::pair<const char*, const char*> styles[] = {{"Alpha", "12"}, {"Beta", "24"}, {"Gamma", "36"}};
    // The same sizes as the document stores them: 12 pt is 12 * 1200 / 72 = 200.
    const std::pair<const char*, int> sizes[] = {{"Alpha", 200}, {"Beta", 400}, {"Gamma", 600}};
    for (const auto& [victim, unused] : styles) {
        SCOPED_TRACE(victim);
        TestEditor editor("Text");
        Document& doc = editor.doc;
        DialogScript script;
        script.Then([&, victim = victim](const DialogUser& dialog) {
            dialog.Click(id::Define);
            for (const auto& [name, size] : styles) {
                dialog.Type(id::Style, name);
                dialog.Type(id::Size, size);
                dialog.Click(id::Save);
            }
            dialog.Choose(id::Style, victim);
            dialog.Click(id::Delete);
            dialog.Cancel();
        });
        script.ThenMessage(std::string("Delete character style '") + victim + "'?");
        FmtCharStyleDialog(editor.Flow(), editor.view);
        for (const auto& [name, size] : sizes) {
            const int style = StyFindCharStyleExact(doc, name);
            // Compared as text, since the two pointers come from different arrays.
            if (std::string_view(name) == victim) {
                EXPECT_LE(style, 0) << name;
                continue;
            }
            ASSERT_GT(style, 0) << name;
            EXPECT_EQ(doc.charFormats[doc.charStyles[style].format].size, size) << name;
        }
    }
}

TEST(StyleDialogs, RefuseANewNameThatAnotherStyleHas) {
    TestEditor editor("Text");
    Document& doc = editor.doc;
    DialogScript script;
    // Queues the three steps of one refused rename in the order in which they open: the style
    // dialog, the rename dialog over it and the message. The character and paragraph dialogs take
    // the same steps, so only their control ids are passed in.
    const auto renameBigToOther = [&](int style, int save, int define, int rename) {
        // Captures by value, because the parameters are gone by the time the step runs.
        script.Then([=](const DialogUser& dialog) {
            dialog.Click(define);
            for (const char* name : {"Big", "Other"}) {
                dialog.Type(style, name);
                dialog.Click(save);
            }
            dialog.Choose(style, "Big");
            dialog.Click(rename);
            dialog.Cancel();
        });
        script.Then([](const DialogUser& dialog) {
            dialog.Type(rename_style_dialog::id::NewName, "Other");
            dialog.Ok();
        });
        script.ThenMessage("Another style already has this name");
    };

    using namespace char_dialog;
    renameBigToOther(id::Style, id::Save, id::Define, id::Rename);
    FmtCharStyleDialog(editor.Flow(), editor.view);
    EXPECT_GT(StyFindCharStyleExact(doc, "Big"), 0);

    renameBigToOther(paragraph_dialog::id::Style, paragraph_dialog::id::Save, paragraph_dialog::id::Define,
                     paragraph_dialog::id::Rename);
    RunParaDialog(editor, ParaDialogKind::Format);
    EXPECT_GT(StyFind(doc, "Big"), 0);
}

TEST(BulletDialog, ASampleChoosesKindAndSizeAndMakesRoom) {
    using namespace bullet_dialog;
    TestEditor editor("Text");
    DialogScript script;
    // Sizes are checked as typed, not as whole points.
    const std::pair<int, const char*> refused[] = {
        {id::DiamondSize, "128"}, {id::DiamondSize, "127.4"}, {id::RoundSize, "2.9"}};
    script.Then([&](const DialogUser& dialog) {
        for (const auto& [field, size] : refused) {
            dialog.Type(field, size);
            dialog.Ok();
        }
        // The samples have consecutive ids, so + 2 is the third one. It chooses the round kind at
        // 5 pt, which is 83.3 units and stored as 83, and the paragraph gets a left indent of 300,
        // or 0.25 in, as room for the bullet.
        dialog.Click(id::RoundSamples + 2);
        dialog.Screenshot("formats-bullets");
        dialog.Ok();
    });
    // Each refused Ok raises its own message, so one answer is queued for each size.
    for ([[maybe_unused]] const auto& size : refused)
        script.ThenMessage("between 3 and 127 points");
    RunParaDialog(editor, ParaDialogKind::Bullets);
    const BulletFormat bullet = editor.doc.bullets[FormatOf(editor).bullet];
    EXPECT_EQ(bullet.kind, BulletKind::Round);
    EXPECT_EQ(bullet.size, 83);
    EXPECT_EQ(FormatOf(editor).leftIndent, 300);
}

TEST(BulletDialog, TheCharacterSampleShowsAWholeCharacterInsideItsFrame) {
    using namespace bullet_dialog;
    TestEditor editor("Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // The sample's rectangle comes from its item in the dialog's record, so the pixels are
        // taken from the dialog's window and not from a window of the sample.
        const HeldRecord record(DlgGetRecord(dialog.Window()));
        // Inside the frame, which is two pixels wide around the chosen kind of bullet.
        const RECT inside = Inflated(record->Item(DlgFindItem(*record, id::CharacterSample))->rect, -4, -4);
        for (const char* code : {"74", "103", "121"}) {  // J, g and y
            dialog.Type(id::Character, code);
            const auto [top, bottom] = InkRows(dialog.Window(), inside);
            EXPECT_GT(top, 0) << code << ": the character reaches the top of its box";
            EXPECT_LT(bottom, Height(inside) - 1) << code << ": the character reaches the bottom of its box";
        }
        dialog.Screenshot("formats-bullet-character");
        dialog.Cancel();
    });
    RunParaDialog(editor, ParaDialogKind::Bullets);
}

TEST(BulletDialog, ChoosingAFaceKeepsTheSizeInTheBox) {
    using namespace bullet_dialog;
    TestEditor editor("Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(id::FaceSize, "17");
        dialog.Choose(id::Face, 0);
        EXPECT_EQ(dialog.Text(id::FaceSize), "17");
        dialog.Ok();
    });
    RunParaDialog(editor, ParaDialogKind::Bullets);
    const BulletFormat bullet = editor.doc.bullets[FormatOf(editor).bullet];
    EXPECT_EQ(bullet.kind, BulletKind::Character);
    // A character bullet has its size in the character format it points to, so bullet.size is not
    // what is checked here.
    EXPECT_EQ(editor.doc.charFormats[bullet.charFormat].size, FmtFromPoints(17));
}

/// Writes the text with its formats and styles to a file, and reads it into `copy`.
void SaveAndRead(TestEditor& editor, TestEditor& copy) {
    char path[kPathSize];
    PathFull(path, "looks.bin");
    {
        ScopedFile file(FileOpen(path, FileMode::Write));
        ASSERT_TRUE(RecWriteBody(editor.doc, *file, false));
    }
    {
        const ScopedFile file(FileOpen(path, FileMode::Read));
        ASSERT_TRUE(RecReadBody(copy.doc, *file, path, false, BodyContainer::None));
    }
    copy.Layout();
}

/// What the bullet, border and shading dialogs show for the first paragraph.
std::string ShownLooks(TestDocument& test) {
    std::string shown;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        for (int id : {bullet_dialog::id::RoundSize, bullet_dialog::id::Across})
            shown += dialog.Text(id) + "|";
        shown += std::to_string(dialog.IsChecked(bullet_dialog::id::Kind + 1)) + "|";
        dialog.Cancel();
    });
    script.Then([&](const DialogUser& dialog) {
        for (int id : {paragraph_border_dialog::id::Sides, paragraph_border_dialog::id::Kind})
            shown += dialog.Text(id) + "|";
        dialog.Cancel();
    });
    script.Then([&](const DialogUser& dialog) {
        shown += dialog.Text(shade_dialog::id::Percent);
        dialog.Cancel();
    });
    for (ParaDialogKind kind : {ParaDialogKind::Bullets, ParaDialogKind::Borders, ParaDialogKind::Shading})
        FmtParaDialog(test.doc, test.view, test.Flow(), kind);
    return shown;
}

TEST(ParagraphLooks, ShowAgainAfterSavingAndReading) {
    TestEditor editor("Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Click(bullet_dialog::id::RoundSamples + 2), dialog.Ok(); });
    script.Then([](const DialogUser& dialog) { dialog.Click(paragraph_border_dialog::id::Presets + 6), dialog.Ok(); });
    script.Then([](const DialogUser& dialog) { dialog.Click(shade_dialog::id::Tints + 1), dialog.Ok(); });
    for (ParaDialogKind kind : {ParaDialogKind::Bullets, ParaDialogKind::Borders, ParaDialogKind::Shading})
        RunParaDialog(editor, kind);
    const std::string shown = ShownLooks(editor);
    EXPECT_EQ(shown, "5.0 pt|0.250 in|1|Box|Double|13");

    TestEditor copy;
    SaveAndRead(editor, copy);
    copy.Select(0, 0, 0, 1);
    const ParaFormat& format = FormatOf(copy);
    const BulletFormat& bullet = copy.doc.bullets[format.bullet];
    // The stored values are checked besides the shown texts because the texts are rounded: 83
    // units show as 5.0 pt.
    EXPECT_EQ(std::tuple(bullet.kind, bullet.size, format.leftIndent), std::tuple(BulletKind::Round, 83, 300));
    const BorderSet& set = copy.doc.borderSets[format.borderSet];
    EXPECT_EQ(std::tuple(set.shade.kind, set.shade.firstPercent), std::tuple(shade_kind::Tint, 13));
    EXPECT_EQ(set.box.top, editor.doc.borderSets[FormatOf(editor).borderSet].box.top);
    EXPECT_EQ(ShownLooks(copy), shown);
}

TEST(Styles, DefinedInTheDialogsAreFoundAgainAfterSavingAndReading) {
    TestEditor editor("Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        using namespace paragraph_dialog;
        dialog.Click(id::Define);
        dialog.Type(id::Style, "Quote");
        dialog.Type(id::LeftIndent, "1 in");
        dialog.Choose(id::Pages, 4);
        dialog.Choose(id::Key, "F5");
        dialog.Click(id::Shift);
        // Saved first, so Ok raises no question and the paragraph simply takes the style.
        dialog.Click(id::Save);
        dialog.Ok();
    });
    RunParaDialog(editor, ParaDialogKind::Format);
    script.Then([](const DialogUser& dialog) {
        using namespace char_dialog;
        dialog.Click(id::Define);
        dialog.Type(id::Style, "Strong");
        dialog.Click(id::Bold);
        dialog.Click(id::Save);
        // A style that has been saved stays defined when the dialog is canceled.
        dialog.Cancel();
    });
    FmtCharStyleDialog(editor.Flow(), editor.view);

    TestEditor copy;
    SaveAndRead(editor, copy);
    const Document& doc = copy.doc;
    const int quote = StyFind(doc, "Quote");
    ASSERT_GT(quote, 0);
    const ParaStyle& style = doc.paraStyles[quote];
    EXPECT_EQ(std::tuple(style.basedOn, style.next, style.shortcut), std::tuple(0, quote, key::Shift | VK_F5));
    EXPECT_EQ(doc.paraFormats[style.format].leftIndent, 1200);
    EXPECT_EQ(doc.paraFormats[copy.Para(0).format].style, quote);
    const int strong = StyFindCharStyleExact(doc, "Strong");
    ASSERT_GT(strong, 0);
    EXPECT_EQ(doc.charFormats[doc.charStyles[strong].format].Get(char_bits::Weight), kWeightBold);
}

TEST(ParagraphBorders, KeepTheirDifferentExtentsWhenShaded) {
    TestEditor editor("One\nTwo");
    DialogScript script;
    for (int paragraph : {0, 1}) {
        editor.Select(paragraph, 0, paragraph, 1);
        script.Then([=](const DialogUser& dialog) {
            dialog.Click(paragraph_border_dialog::id::Presets + 6);
            // Entry 1 gives the first paragraph the extent Segment, entry 2 gives the second one
            // Text; the preset is the same for both.
            dialog.Choose(paragraph_border_dialog::id::Extent, 1 + paragraph);
            dialog.Screenshot("formats-paragraph-border");
            dialog.Ok();
        });
        RunParaDialog(editor, ParaDialogKind::Borders);
    }
    editor.Select(0, 0, 1, 2);
    // With both paragraphs selected the extent is mixed. Ok on the untouched dialog must not give
    // them one common extent.
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    RunParaDialog(editor, ParaDialogKind::Borders);
    script.Then([](const DialogUser& dialog) {
        dialog.Click(shade_dialog::id::Tints + 1);
        dialog.Screenshot("formats-shade");
        dialog.Ok();
    });
    // Shade and extent are kept in the same BorderSet, so giving both paragraphs one shared set
    // would lose one of the extents.
    RunParaDialog(editor, ParaDialogKind::Shading);
    for (const auto& [paragraph, extent] : {std::pair{0, BorderExtent::Segment}, {1, BorderExtent::Text}}) {
        const BorderSet& set = editor.doc.borderSets[FormatOf(editor, paragraph).borderSet];
        EXPECT_EQ(set.extent, extent);
        EXPECT_EQ(std::tuple(set.shade.kind, set.shade.firstPercent), std::tuple(shade_kind::Tint, 13));
    }
}

TEST(SymbolDialog, InsertsTheCurrentCharacterAndOpensOnce) {
    using namespace symbol_dialog;
    TestEditor editor;
    // Returns with the dialog open, so the test works it directly instead of through a script. A
    // second call while it is open returns false.
    ASSERT_TRUE(WpvInsertSymbolDialog(editor.view));
    EXPECT_FALSE(WpvInsertSymbolDialog(editor.view));
    const DialogUser dialog(FindWindowA(nullptr, "Insert Symbol"));
    HWND grid = FindWindowExA(dialog.Window(), nullptr, "QVINSSYMDLG", nullptr);
    RECT rect;
    GetClientRect(grid, &rect);
    // Room for 32 columns of 14 pixels and 7 rows of 18.
    EXPECT_EQ(rect, (RECT{0, 0, 448, 126}));
    dialog.Screenshot("formats-symbols");
    // Ok inserts the current character and leaves the dialog open: \xA9 now, and \xBE after the
    // change of face and the End key.
    dialog.Ok();
    dialog.Choose(id::Faces, 1);
    SendMessage(grid, msg::KeyStroke, 0, PackKey(VK_END));
    dialog.Ok();
    // Without a target there is nothing to insert into, so Ok is disabled while the dialog stays
    // open.
    SymSetTarget(nullptr, nullptr);
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.Cancel();
    editor.Layout();
    EXPECT_EQ(TestDocument::ShownText(editor.Flow()), "\xA9\xBE");
}

// The grid is far wider than tall, 32 characters across and 7 down, so a click in the last column of the first row and
// one in the first column of the last row pick characters that a swap of columns and rows would not.
TEST(SymbolDialog, AClickPicksTheCharacterUnderIt) {
    constexpr int kColumns = 32, kRows = 7;
    constexpr unsigned char kFirst = ' ';
    TestEditor editor;
    ASSERT_TRUE(WpvInsertSymbolDialog(editor.view));
    const DialogUser dialog(FindWindowA(nullptr, "Insert Symbol"));
    HWND grid = FindWindowExA(dialog.Window(), nullptr, "QVINSSYMDLG", nullptr);
    RECT rect;
    GetClientRect(grid, &rect);
    const SIZE cell = {Width(rect) / kColumns, Height(rect) / kRows};
    std::string expected;
    for (const POINT place : {POINT{kColumns - 1, 0}, POINT{0, kRows - 1}, POINT{kColumns - 2, kRows - 2}}) {
        // Aims at the middle of a cell of 14 by 18 pixels. Column 31 of row 0 gives x = 31 * 14 +
        // 7 = 441 and y = 9, and the character 32 + 31 = 63, a question mark. Column 0 of row 6
        // gives 32 + 6 * 32 = 224.
        const LPARAM at = MAKELPARAM(place.x * cell.cx + cell.cx / 2, place.y * cell.cy + cell.cy / 2);
        SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessage(grid, WM_LBUTTONUP, 0, at);
        dialog.Ok();
        expected += static_cast<char>(kFirst + place.y * kColumns + place.x);
    }
    dialog.Cancel();
    editor.Layout();
    EXPECT_EQ(TestDocument::ShownText(editor.Flow()), expected);
}

TEST(SymbolDialog, KeepsTheKeyboardForTheMnemonicOfItsFontList) {
    using namespace symbol_dialog;
    TestEditor editor;
    ASSERT_TRUE(WpvInsertSymbolDialog(editor.view));
    const DialogUser dialog(FindWindowA(nullptr, "Insert Symbol"));
    HWND grid = FindWindowExA(dialog.Window(), nullptr, "QVINSSYMDLG", nullptr);
    SetActiveWindow(dialog.Window());
    SetFocus(grid);
    // What the message loop makes of Alt+F with the grid focused: the key stroke, then the character.
    constexpr LPARAM kAltHeld = 0x20000000;
    SendMessage(grid, msg::KeyStroke, 0, PackKey(key::Alt | 'F'));
    // Bit 29 of lParam says that Alt is down, and the 1 is the repeat count.
    SendMessage(grid, WM_SYSCHAR, 'f', kAltHeld | 1);
    editor.Settle();
    EXPECT_EQ(GetActiveWindow(), dialog.Window());
    EXPECT_EQ(dialog.FocusId(), id::Faces);
    dialog.Cancel();
}

}  // namespace
