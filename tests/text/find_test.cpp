/*
 * Runs searches and replacements on two levels: directly through FndReplaceOne and FndReplaceAll,
 * and through the Find and Replace dialogs. The direct tests set up a text with format codes and
 * compare `Marked` for the selection or `Looks` for the formats. The dialog tests queue their
 * steps in a DialogScript before they send a command, because the dialogs run while the command is
 * being carried out. A dialog or message box opened from within a step takes the next step in the
 * queue while the first is still running.
 */
#include "text/find.h"

#include <gtest/gtest.h>

#include "dialogs/manager/dialog.h"
#include "foundation/profile.h"
#include "foundation/undo_slot.h"
#include "graphics/colour_list.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "support/dialog_script.h"
#include "support/refusal_sweep.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "text/find/flow_order.h"
#include "text/find/format_description.h"
#include "text/find/search.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/text_codes.h"

namespace {

namespace id = find_dialog::id;
using enum SearchDirection;

const std::string kBold = Code(CharAttr::Weight, kWeightBold);
// Ends bold by going back to the paragraph's own weight instead of naming one.
const std::string kPlain = Code(CharAttr::Weight, kDefaultValue);

// Starts with all attributes marked as mixed, which means undecided, and then settles the weight
// alone. As a criterion it therefore fits bold text of whatever size or face, and as a replacement
// it leaves the other attributes as they are.
CharFormat Bold() {
    CharFormat format{};
    FmtCharFormatMixed(format);
    format.Set(char_bits::Weight, kWeightBold);
    return format;
}

ParaChange Centred() {
    ParaChange change{};
    // Has to come before Set, since it would mark the alignment as undecided again.
    FmtParaChangeMixed(change);
    change.Set(para_bits::Alignment, static_cast<int>(ParaAlignment::Centre));
    return change;
}

/// The text of the view's flow, with what is bold in capitals and '>' before a centred paragraph.
std::string Looks(TestEditor& editor) {
    // A capital in the text itself would pass for bold, so the texts compared this way are in
    // small letters.
    std::string looks;
    // Stops at the end paragraph that closes the flow, which would otherwise add an empty line.
    for (Paragraph* paragraph = editor.Flow().first; !paragraph->IsEnd(); paragraph = paragraph->next) {
        looks += paragraph->prev ? "\n" : "";
        looks += editor.doc.paraFormats[paragraph->format].Alignment() == ParaAlignment::Centre ? ">" : "";
        // Steps over whole codes, so that bytes inside a field are not taken for letters.
        for (int offset = 0; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            const int format = FmtCharFormatAt(editor.doc, *paragraph, offset);
            const bool bold = editor.doc.charFormats[format].Get(char_bits::Weight) == kWeightBold;
            if (const char unit = paragraph->text[offset]; unit != kFormatCode)
                looks += bold ? static_cast<char>(std::toupper(unit)) : unit;
        }
    }
    return looks;
}

/// Asks to replace what matches `pattern` by formats alone, which the Character dialog that this opens gives.
void ReplaceByFormats(const DialogUser& dialog, const char* pattern) {
    dialog.Type(id::FindWhat, pattern);
    // Typing nothing still matters: the format buttons act for the field used last, so the format
    // goes to the replacement. With a format given, an empty replacement keeps the matched text.
    dialog.Type(id::ReplaceWith, "");
    dialog.Click(id::Character);
}

TEST(Find, SelectsTheNextMatch) {
    const CharFormat bold = Bold();
    // In `found`, the caret stands behind the match after a search forwards and before it after
    // one backwards; null means no match. "aaab" needs a second try from the next character after
    // the first one fails halfway. Format codes neither interrupt a match nor end a word, so "cat"
    // and a bold "s" are one word, while a field ends it but may lie inside a match. ^n takes a
    // paragraph or line break and ^r a paragraph break that does not touch an empty paragraph. The
    // end of the flow is no break.
    const struct {
        std::string text;
        SearchCriteria criteria;
        const char* found;
    } cases[] = {
        {"aaab", {"aab"}, "a^aab|"},
        {"Cat cat", {"cat"}, "Cat ^cat|"},
        {"un caf\xC9", {.pattern = "Caf\xE9", .ignoreCase = true}, "un ^caf\xC9|"},
        {"category bobcat cat.", {.pattern = "cat", .wholeWords = true}, "category bobcat ^cat|."},
        {"cat" + kBold + "s cat" + FixedField("s"), {.pattern = "cat", .wholeWords = true}, "cats ^cat|#"},
        // A whole word ends only where letters and digits, accented ones too, end.
        {"1010 101", {.pattern = "101", .wholeWords = true}, "1010 ^101|"},
        {"cat9 cat\xE9 cat", {.pattern = "cat", .wholeWords = true}, "cat9 cat\xE9 ^cat|"},
        {"cat's", {.pattern = "cat", .wholeWords = true}, "^cat|'s"},
        {"bobcat-cat", {.pattern = "cat", .wholeWords = true}, "bobcat-^cat|"},
        {"c" + kBold + "a" + FixedField("x") + "t", {"cat"}, "^ca#t|"},
        {"ab\ncd", {"ab^nc"}, "^ab\nc|d"},
        {"ab\ncd", {.pattern = "ab^nc", .direction = Backwards}, nullptr},
        {"ab\ncd", {.pattern = "bc", .direction = Backwards}, nullptr},
        {"a\n\nb\nc", {"^r"}, "a\n\nb^\n|c"},
        {"a\n\nb", {"^n"}, "a^\n|\nb"},
        {"a\vb", {"^n"}, "a^\v|b"},
        {"a", {"a^n"}, nullptr},
        {"a\tb^", {"^tb^^"}, "a^\tb^|"},
        {"baaa\nx", {.pattern = "BAA", .ignoreCase = true, .direction = Backwards}, "|baa^a\nx"},
        {"cat " + kBold + "cat" + kPlain + " cat", {"cat", {&bold}}, "cat ^cat| cat"},
        {"cat " + kBold + "cat" + kPlain + " cat", {"cat", {&bold}, false, false, Backwards}, "cat |cat^ cat"},
        {"a" + kBold + "b\n" + kBold + "c" + kPlain + "d", {"", {&bold}}, "a^b\nc|d"},
        {"a" + kBold + "b\n" + kBold + "c" + kPlain + "d", {"", {&bold}, false, false, Backwards}, "a|b\nc^d"},
    };
    TestEditor editor;
    for (const auto& [text, criteria, found] : cases) {
        editor.SetText(text);
        // Puts the start where the direction begins, at the top of the flow or at its end.
        FndEnterFlow(editor.Flow(), editor.view, criteria.direction);
        // Without a replacement FndReplaceOne just selects the next match. `Marked` is read after
        // success alone, since a failed search has no match to show.
        EXPECT_EQ(FndReplaceOne(editor.view, criteria) ? editor.Marked() : "none", found ? found : "none") << text;
        editor.Settle();
    }
}

TEST(Find, GoesRoundTheFlowsOnce) {
    TestEditor editor("x main");
    editor.AddFrame({1200, 2400, 4800, 3000}, "x back");
    editor.EnterFrame({1200, 3600, 4800, 4200}, "x middle x");
    editor.AddFrame({1200, 4800, 4800, 5400}, "x front");
    // Marks where the round began. The search leaves the middle frame for the back one, the main
    // text and the front one, and ends when it comes to this flow again.
    editor.view.findFlow = &editor.Flow();

    std::vector<std::string> found;
    // Five matches are expected; the limit of nine keeps a search that goes round and round from
    // hanging the test.
    while (found.size() < 9 && FndReplaceOne(editor.view, {"x"}))
        found.push_back(editor.Marked());
    EXPECT_EQ(found, (std::vector<std::string>{"^x| middle x", "x middle ^x|", "^x| back", "^x| main", "^x| front"}));
    // "back" exists, but in another flow than the one where the round has ended.
    EXPECT_FALSE(FndReplaceOne(editor.view, {.pattern = "back", .scope = SearchScope::CurrentFlow}));

    editor.view.findFlow = nullptr;
    EXPECT_FALSE(FndReplaceOne(editor.view, {"nowhere"})) << "a round without a start still ends";
}

TEST(Replace, ChangesEveryMatchAndIsUndoneAtOnce) {
    const CharFormat bold = Bold();
    const ParaChange centred = Centred();
    // An empty replacement deletes the match unless it carries a format, which is then applied to
    // the text that stays. "tomcat" contains its own pattern, so the search has to go on behind
    // what was put in. New text takes the format at the start of the match: with "ca" bold and "t"
    // plain, "dog" becomes bold throughout. A paragraph format reaches both paragraphs that "b^nc"
    // touches. Without a pattern each bold stretch is one match, and the control character \x01 is
    // dropped from the replacement.
    const struct {
        std::string text;
        SearchCriteria criteria;
        Replacement replacement;
        const char* result;
    } cases[] = {
        {"a cat, a cat\ndog\ncat", {"cat"}, {"", {&bold}}, "a CAT, a CAT\ndog\nCAT"},
        {"a cat\ncat", {"cat"}, {"tomcat"}, "a tomcat\ntomcat"},
        {"a cat\ncat\nb", {"cat"}, {""}, "a \n\nb"},
        {"a cat b", {"cat"}, {"dog", {&bold}}, "a DOG b"},
        {"a " + kBold + "ca" + kPlain + "t b", {"cat"}, {"dog"}, "a DOG b"},
        {"a\nb\nc", {"^n"}, {", "}, "a, b, c"},
        {"a\nb\nc\nd", {"b^nc"}, {"", {nullptr, &centred}}, "a\n>b\n>c\nd"},
        {"a" + kBold + "b" + kPlain + "c" + kBold + "d", {"", {&bold}}, {"x\x01"}, "aXcX"},
    };
    TestEditor editor;
    for (const auto& [text, criteria, replacement, result] : cases) {
        editor.SetText(text);
        const std::string before = Looks(editor);
        // SetText does not decide where a search starts, so the round is set to its beginning for
        // each case.
        FndBeginAtFirstFrame(editor.view);
        EXPECT_TRUE(FndReplaceAll(editor.view, criteria, replacement, false));
        editor.Settle();
        EXPECT_EQ(Looks(editor), result);
        // What the layout shows must agree with the stored text, which fails if a changed
        // paragraph was not laid out again.
        EXPECT_EQ(editor.ShownText(editor.Flow()), editor.Text());
        // One step has to take back all the replacements of the case.
        editor.Undo();
        EXPECT_EQ(Looks(editor), before);
        // Keeps the undo of this case from reaching into the text of the next.
        UndoDiscard();
    }
}

TEST(FindDialog, SearchesAndRemembers) {
    TestEditor editor;
    editor.EnterFrame({1200, 2400, 4800, 3000}, "one Cat, two cat");
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        EXPECT_TRUE(dialog.IsChecked(id::AllFrames));
        // Nothing has been typed yet, so this brings up the message queued below, while this step
        // waits.
        dialog.Click(id::FindNext);
        dialog.Type(id::FindWhat, "cat");
        dialog.Click(id::IgnoreCase);
        dialog.Click(id::FindNext);
        SaveScreenshot(nullptr, "find");
        dialog.Cancel();
    });
    script.ThenMessage("No string or format specified");
    editor.Command(cmd::Find);
    EXPECT_EQ(editor.Marked(), "one ^Cat|, two cat");
    EXPECT_EQ(PrfGetInt(kAppSection, "FindCase", 0), 1);

    // Repeats the last search without opening the dialog, with the pattern and the setting for
    // case that it was given.
    editor.Command(cmd::FindNext);
    EXPECT_EQ(editor.Marked(), "one Cat, two ^cat|");
    script.Then([](const DialogUser& box) {
        EXPECT_EQ(box.Title() + ": " + box.Message(), "Search: No more occurences");
        box.Answer(IDOK);
    });
    editor.Command(cmd::FindNext);

    script.Then([&](const DialogUser& dialog) {
        // The caret stands behind the selected "cat", so a search backwards finds the same word
        // again, now with the caret before it.
        dialog.Click(id::Backwards);
        dialog.Click(id::FindNext);
        EXPECT_EQ(editor.Marked(), "one Cat, two |cat^");
        // The first click turns the Find dialog into the Replace dialog, and the same button then
        // does the replacing.
        dialog.Click(id::Replace);
        EXPECT_EQ(dialog.Title(), "Replace");
        EXPECT_EQ(dialog.FocusId(), id::ReplaceWith);
        dialog.Click(id::Replace);
    });
    script.ThenMessage("No more occurences");
    editor.Command(cmd::Find);
}

TEST(FindDialog, ReplacesThroughTheDesignsOfAFile) {
    TestBoard test;
    test.Type("Ada Ada");
    test.Duplicate(2);
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        // There is nothing to find yet, so the button stays disabled until a pattern is typed.
        EXPECT_FALSE(dialog.IsEnabled(id::FindNext));
        dialog.Type(id::FindWhat, "Ada");
        dialog.Type(id::ReplaceWith, "Grace");
        // Begins by selecting the first "Ada". From then on this button reads "Skip", and the one
        // with the id FindNext replaces. So the first name becomes "Grace", the second is skipped,
        // which leads on to design 1, and Replace All changes what remains there and in design 2.
        // Design 0 ends as "Grace Ada".
        dialog.Click(id::Replace);
        EXPECT_EQ(dialog.Text(id::Replace), "Skip");
        dialog.Click(id::FindNext);
        dialog.Click(id::Replace);
        EXPECT_EQ(test.view.designIndex, 1);
        SaveScreenshot(nullptr, "replace");
        dialog.Click(id::ReplaceAll);
    });
    test.Command(cmd::Replace);
    EXPECT_EQ(test.designs.Text(0, 0, "Name"), "Grace Ada");
    EXPECT_EQ(test.designs.Text(0, 2, "Name"), "Grace Grace");

    // Takes back the single replacement and those of Replace All together, in all designs.
    test.Undo();
    EXPECT_EQ(test.designs.Text(0, 0, "Name"), "Ada Ada");
    EXPECT_EQ(test.designs.Text(0, 2, "Name"), "Ada Ada");
}

TEST(FindDialog, TakesFormatsFromTheFormatDialogs) {
    TestEditor editor;
    editor.EnterFrame({1200, 2400, 4800, 3600}, "a cat, a cat\ndog");
    DialogScript script;
    // The Character and Paragraph buttons open dialogs of their own, which take the second and
    // third steps before this one goes on.
    script.Then([](const DialogUser& dialog) {
        ReplaceByFormats(dialog, "cat");
        dialog.Click(id::Paragraph);
        // Both formats went to the replacement because its field was the last one used; the search
        // has none.
        EXPECT_EQ(dialog.Text(id::ReplaceFormats), "Bold,Center");
        EXPECT_EQ(dialog.Text(id::FindFormats), "");
        dialog.Screenshot("replace_formats");
        dialog.Click(id::ReplaceAll);
    });
    script.Then([](const DialogUser& dialog) {
        dialog.Click(font_page::id::Bold);
        dialog.Ok();
    });
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(indents_page::id::Alignment, "Center");
        dialog.Ok();
    });
    editor.Command(cmd::Replace);
    EXPECT_EQ(Looks(editor), ">a CAT, a CAT\ndog");
    editor.Undo();
    EXPECT_EQ(Looks(editor), "a cat, a cat\ndog");

    // After a Replace, the Find Next command brings the dialog back with the formats it was given.
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(id::ReplaceFormats), "Bold,Center");
        // Makes the replacement the field that Clear acts on.
        dialog.Type(id::ReplaceWith, "");
        dialog.Click(id::Clear);
        EXPECT_EQ(dialog.Text(id::ReplaceFormats), "");
        dialog.Cancel();
    });
    editor.Command(cmd::FindNext);
    EXPECT_EQ(editor.Marked(), "a ^cat|, a cat\ndog");
}

// A format chosen as a criterion only describes what to find, and one confirmed as it was changes nothing: the
// document, its changed flag and its undo stay as they were, whichever format dialog gave it.
TEST(FindDialog, FormatsThatAreOnlyChosenChangeNothing) {
    const auto criterion = [](int button) {
        // The step runs after `criterion` has returned, so it holds the button by value.
        return [button](const DialogUser& dialog) {
            dialog.Click(button);
            EXPECT_NE(dialog.Text(id::FindFormats), "");
            dialog.Cancel();
        };
    };
    const auto bold = [](const DialogUser& dialog) {
        dialog.Click(font_page::id::Bold);
        dialog.Ok();
    };
    const auto centred = [](const DialogUser& dialog) {
        dialog.Choose(indents_page::id::Alignment, "Center");
        dialog.Ok();
    };
    const struct {
        const char* what;
        int command;
        std::vector<DialogScript::Step> steps;
    } cases[] = {
        {"Character... of Search", cmd::Find, {criterion(id::Character), bold}},
        {"Paragraph... of Search", cmd::Find, {criterion(id::Paragraph), centred}},
        {"Paragraph confirmed as it was", cmd::FormatParagraph, {[](const DialogUser& dialog) { dialog.Ok(); }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestEditor editor;
        editor.EnterFrame({1200, 2400, 4800, 3600}, "a cat");
        // Gives the undo slot an entry, which a dialog that recorded a change would replace. The
        // menu text checked at the end would show that.
        editor.Type("s");
        editor.Settle();
        // The typing has set the flag, so it is cleared once the layout has settled and before the
        // bytes are taken.
        editor.doc.modified = false;
        const std::string before = DocumentBytes(editor.doc);
        DialogScript script;
        for (const DialogScript::Step& step : c.steps)
            script.Then(step);
        editor.Command(c.command);
        EXPECT_FALSE(editor.doc.modified);
        // Compared inside EXPECT_TRUE, so that a failure does not print the whole document.
        EXPECT_TRUE(DocumentBytes(editor.doc) == before) << "the document has changed";
        EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Undo Typing\tCtrl+Z");
    }
}

// A replacement that changes only how the text looks is a change all the same: closing asks whether to keep it.
TEST(FindDialog, AReplaceAllOfFormatsIsAChangeToSave) {
    TestBoard test;
    test.Type("Ada Ada");
    ASSERT_TRUE(test.SaveAs("ada.lbn"));
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        ReplaceByFormats(dialog, "Ada");
        dialog.Click(id::ReplaceAll);
    });
    script.Then([](const DialogUser& dialog) {
        dialog.Click(font_page::id::Bold);
        dialog.Ok();
    });
    test.Command(cmd::Replace);
    // The letters are the same as when the file was saved, so the question on closing can come
    // from the format alone.
    EXPECT_EQ(test.designs.Text(0, 0, "Name"), "Ada Ada");
    // Queued before WM_CLOSE is sent, since SendMessageA returns after the window has dealt with
    // it.
    script.ThenMessage("Do you wish to save changes to ada.lbn", IDNO);
    SendMessageA(test.window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(test.window));
}

TEST(FindDialog, DescribesFormats) {
    TestEditor editor;
    // The dialog procedure does nothing; the dialog is there to lend its field to
    // FndDescribeFormats.
    const HWND dialog = DlgCreateModeless(AppMainModule, find_dialog::Dialog, editor.pane,
                                          [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    CharFormat character = Bold();
    ParaChange paragraph = Centred();
    // Reads both formats by reference, so each call describes them as last changed below.
    const auto description = [&] {
        const auto parts = FndDescribeFormats(dialog, id::FindFormats, editor.doc, character, paragraph, {});
        EXPECT_TRUE(parts.HasAll({FormatPart::Character, FormatPart::Paragraph}));
        return DialogUser(dialog).Text(id::FindFormats);
    };
    // With 1200 units to the inch this is -0.49 inch, shown rounded as -0.5.
    paragraph.firstIndent = -590;
    character.colour = 5;
    EXPECT_EQ(description(), "Red,Bold,-0.5\" First,Center");

    ASSERT_GT(editor.doc.colours.count, 8);
    character.colour = 8;
    // A colour without a name is shown by its index, 8.
    editor.doc.colours[8].name[0] = 0;
    EXPECT_EQ(description(), "8,Bold,-0.5\" First,Center");
    CopyText(editor.doc.colours[8].name, "The colour of a ripe plum");
    character.size = 200;
    character.Set(char_bits::Italic, 1);
    // A size of 200 units is 200 * 72 / 1200 = 12 points. The description is cut between two items
    // when it grows too long, so italics, indent and alignment give way to the dots.
    EXPECT_EQ(description(), "12 Points,The colour of a ripe plum,Bold ...");
    DestroyWindow(dialog);
}

}  // namespace
