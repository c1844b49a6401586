/*
 * Checks the spelling code on two levels: the speller's answers to single words, and the editor's
 * spell check command with its dialog. For the command, a test first lines up what the user will
 * do and then calls Command, which returns when the check has ended, so the text can be compared
 * right after it. SpellingUser and ChangingAll act from timer ticks that arrive while the check
 * waits for input, and DialogScript answers the message boxes. Files that a test needs changed are
 * written or moved before the code that reads them runs.
 */
#include "text/spelling.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/manager/dialog.h"
#include "docwin/selection.h"
#include "foundation/test_files.h"
#include "foundation/undo_slot.h"
#include "platform/base/text.h"
#include "platform/speller/speller_api.h"
#include "res/docwin.h"
#include "res/text.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/refusal_sweep.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "text/languages.h"
#include "text/spelling/speller.h"

namespace {

namespace id = spelling_dialog::id;

constexpr RECT kFrame = {1200, 2400, 7200, 4800};

/// Plays the user in the spelling dialog, which is not modal: a step for each time that it waits.
class SpellingUser : NonCopyable {
public:
    // A timer callback gets no pointer to its owner, so Tick finds the steps through this static.
    // Only one user can therefore play at a time. The timer already runs here, but its ticks come
    // only when messages are dispatched, so none can arrive before this line.
    SpellingUser() { current_ = this; }
    ~SpellingUser() {
        KillTimer(nullptr, timer_);
        // A step left over means that the check stopped at fewer words than the test expected.
        EXPECT_TRUE(steps_.empty());
    }

    // Steps are played in the order in which they are added, one for each stop. The word must
    // match the dialog's text exactly, including an ampersand that is shown doubled.
    void At(const std::string& word, DialogScript::Step step) { steps_.emplace_back(word, step); }

    /// Types a replacement, if one is given, and presses a button.
    void At(const std::string& word, int button, const char* replacement = nullptr) {
        // The capture copies the pointer and not the characters, so a replacement must live until
        // its step is played, as a string literal does.
        At(word, [=](const DialogUser& dialog) {
            // Null keeps the replacement that the dialog offers, while an empty string clears the
            // box.
            if (replacement)
                dialog.Type(id::Replacement, replacement);
            dialog.Click(button);
        });
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const DialogUser dialog(FindWindowA(kDialogClass, "Spell Check"));
        // Ticks keep coming while a message box is up, before the dialog exists and while
        // suggestions are still being gathered. Acting then would press buttons for a word that is
        // not ready, so such ticks are passed over and a later one tries again.
        if (DlgModalWindow() || !dialog.Window() || dialog.Text(id::Status) != "No More Suggestions")
            return;
        // A stop without a step is a failure, and cancelling ends the check, which would otherwise
        // wait forever for an answer.
        if (current_->steps_.empty()) {
            ADD_FAILURE() << "stopped at " << dialog.Text(id::Word);
            return dialog.Cancel();
        }
        // The pair is copied because pop_front destroys the original. It leaves the queue before
        // it is played, so that a tick during the step finds the next one in front.
        const auto [word, step] = current_->steps_.front();
        current_->steps_.pop_front();
        EXPECT_EQ(dialog.Text(id::Word), word);
        step(dialog);
    }

    static inline SpellingUser* current_;
    std::deque<std::pair<std::string, DialogScript::Step>> steps_;
    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Tick);
};

// NextSuggestion is given no word: it goes on from the one last passed to Knows. The call to Knows
// is thus needed for the suggestions as well as for its own check.
std::vector<std::string> Suggestions(const Speller& speller, const char* word) {
    std::vector<std::string> suggestions;
    EXPECT_FALSE(speller.Knows(word)) << word;
    for (char suggestion[kSuggestionSize]; speller.NextSuggestion(suggestion);)
        suggestions.push_back(suggestion);
    return suggestions;
}

TEST(Speller, KnowsWordsInTheirUsualForms) {
    const TestEditor editor;
    // The last word has no line break after it and must still be read, as "Plumtag's" below shows.
    WriteWholeFile("user.dic", "zorp\r\nPlumtag");
    const Speller* speller = SplOpen(nullptr);
    ASSERT_TRUE(speller);
    for (const char* word : {"cat", "cat.", "Cat", "CAT", "'cat'", "PARIS", "McDonald", "isn\x92t", "Caf\xE9", "1984",
                             "...", "&", "", "P.O.", "R&D", "42nd", "221B", "zorp", "Plumtag's"})
        EXPECT_TRUE(speller->Knows(word)) << word;
    // Capitals that a dictionary word has are required, so "plumtag" is unknown though "Plumtag"
    // is listed. Lower case in the dictionary allows a capital at the start, as with "Cat", but
    // not one in the middle.
    for (const char* word : {"paris", "cAt", "Mcdonald", "h3llo", "cat.dgo", "plumtag", "blorf"})
        EXPECT_FALSE(speller->Knows(word)) << word;

    // The word must be stored without its period and outlast this speller. The file ended without
    // a line break, so the check for "Plumtag" after reopening shows that the new word was not
    // joined to it.
    speller->Add("blorf.");
    SplClose(speller);
    speller = SplOpen(nullptr);
    EXPECT_TRUE(speller->Knows("Blorf") && speller->Knows("Plumtag"));
    SplClose(speller);
}

// The language file names the user's dictionary, and a device of that name is no file: a port may never answer.
TEST(Speller, TheUsersDictionaryIsNeverADevice) {
    const TestEditor editor;
    const HMODULE library = LoadLibraryA("qvspell32.dll");
    ASSERT_TRUE(library);
    const auto open = FindExport<DictOpenProc>(library, "DictOpen");
    const auto add = FindExport<DictAddWordProc>(library, "DictAddWord");
    const auto close = FindExport<DictCloseProc>(library, "DictClose");
    ASSERT_TRUE(open && add && close);
    char folder[kPathSize];
    ASSERT_TRUE(GetCurrentDirectoryA(sizeof folder, folder));
    AppendText(folder, "\\");
    for (const char* name : {"NUL", "nul.dic"}) {
        // This is a copy, so the changed dictionary name does not reach the language that the
        // program is using.
        LanguageRecord language = LngCurrent();
        CopyText(language.userDictionary, name);
        const SpellerHandle speller = open(folder, &language, library);
        // The device name must not stop the main dictionary from opening; only adding a word is to
        // fail, with 0.
        ASSERT_TRUE(speller) << name;
        EXPECT_EQ(add(speller, "blorf"), 0) << name;
        close(speller);
    }
    FreeLibrary(library);
}

TEST(Speller, SuggestsTheIntendedWordEarly) {
    const TestEditor editor;
    const Speller* speller = SplOpen(nullptr);
    ASSERT_TRUE(speller);
    const std::pair<const char*, const char*> slips[] = {
        {"teh", "the"},          {"Recieve.", "receive"},      {"adress", "address"},   {"seperate", "separate"},
        {"occured", "occurred"}, {"definately", "definitely"}, {"Stret", "street"},     {"paris", "Paris"},
        {"dont", "don't"},       {"'freind'", "'friend'"},     {"tommorow", "tomorrow"}};
    for (const auto& [typed, meant] : slips) {
        std::vector<std::string> first = Suggestions(*speller, typed);
        // Cuts the list to three, or fills it up with empty strings when there are fewer. The
        // count of exactly 1 below also rules out the same suggestion twice among them.
        first.resize(3);
        EXPECT_EQ(std::ranges::count(first, meant), 1) << typed << ": " << testing::PrintToString(first);
    }
    SplClose(speller);
}

TEST(Spelling, ChangeAllKeepsCapitalsAndPeriods) {
    TestEditor editor;
    editor.EnterFrame(kFrame, "Teh cat. TEH dog. Feed teh.");
    DialogScript script;
    SpellingUser user;
    // One step serves all three words: after Change All, "TEH" and "teh." are changed without
    // another stop. The replacement is offered in lower case, and each place gets its own capitals
    // back.
    user.At("Teh", [](const DialogUser& dialog) {
        // The dialog is not modal, yet the main window must be disabled while it is open and
        // enabled again afterwards.
        EXPECT_FALSE(IsWindowEnabled(AppTopWindow()));
        EXPECT_EQ(dialog.Text(id::Replacement), "the");
        dialog.Click(id::ChangeAll);
    });
    script.ThenMessage("Spell check complete");
    editor.Command(cmd::SpellCheck);
    EXPECT_EQ(editor.Text(), "The cat. THE dog. Feed the.");
    EXPECT_TRUE(IsWindowEnabled(AppTopWindow()));

    script.ThenMessage("No misspelled words");
    editor.Command(cmd::SpellCheck);
}

TEST(Spelling, CapitalsOutlastPunctuation) {
    TestEditor editor;
    editor.EnterFrame(kFrame, "TEH. Teh.");
    DialogScript script;
    SpellingUser user;
    // The word is shown without its period but the replacement has one. The text must end up with
    // a single period, and with the capitals of the old word: "TEH." gives "THE." and "Teh." gives
    // "The."
    user.At("TEH", id::Change, "the.");
    user.At("Teh", id::Change, "the.");
    script.ThenMessage("Spell check complete");
    editor.Command(cmd::SpellCheck);
    EXPECT_EQ(editor.Text(), "THE. The.");
}

// Digits, apostrophes and accented letters belong to the word that is looked up; a hyphen parts two words.
TEST(Spelling, ChecksWordsWithDigitsApostrophesAndAccents) {
    TestEditor editor;
    editor.EnterFrame(kFrame, "Zq42x zorp's zorp-blorf zorp\xE9");
    DialogScript script;
    SpellingUser user;
    for (const char* word : {"Zq42x", "zorp's", "zorp", "blorf", "zorp\xE9"})
        user.At(word, id::Skip);
    script.ThenMessage("Spell check complete");
    editor.Command(cmd::SpellCheck);
}

TEST(Spelling, IgnoreAllLeavesOutThePeriodThatTheBoxShows) {
    TestEditor editor;
    editor.EnterFrame(kFrame, "Zorp. zorp");
    DialogScript script;
    SpellingUser user;
    // No step waits for the second "zorp", so ignoring "zorp." has to cover the word without the
    // period too.
    user.At("Zorp", id::IgnoreAll, "zorp.");
    script.ThenMessage("Spell check complete");
    editor.Command(cmd::SpellCheck);
}

TEST(Spelling, TheDialogMovesOffTheWord) {
    TestEditor editor;
    editor.EnterFrame({2400, 5400, 7200, 6000}, "teh");
    SpellingUser user;
    user.At("teh", [&](const DialogUser& dialog) {
        RECT word, box;
        EXPECT_TRUE(WpvCaretRect(editor.view, word));
        // The caret's rectangle is relative to the pane and GetWindowRect gives screen
        // coordinates, so its two corners are converted before they are compared.
        MapWindowPoints(editor.pane, nullptr, reinterpret_cast<POINT*>(&word), 2);
        GetWindowRect(dialog.Window(), &box);
        // The dialog must sit above the word with a gap of a fifth of the word's height: a word 20
        // high with its top at 400 puts the dialog's bottom at 396.
        EXPECT_EQ(box.bottom, word.top - Height(word) / 5);
        dialog.Cancel();
    });
    editor.Command(cmd::SpellCheck);
}

TEST(Spelling, EachButtonDoesItsWork) {
    TestEditor editor;
    editor.EnterFrame(kFrame,
                      "Zorp zorp. blorf blorf\nQx&q Qx&q " + std::string(80, 'z') + " Elm Stt. frend\nadress adress");
    DialogScript script;
    SpellingUser user;
    // The second "zorp" and the second "blorf" have no steps, since Ignore All and Add must each
    // settle the later one. The run of 80 letters has none either: the check must pass over it.
    user.At("Zorp", id::IgnoreAll);
    user.At("blorf", id::Add);
    user.At("Qx&&q", id::Skip);
    // An empty replacement leaves the word in place, as the final text shows. With Change All it
    // is refused with a message, and the check stays at the word.
    user.At("Qx&&q", id::Change, "");
    user.At("Stt", id::ChangeAll, "");
    script.ThenMessage("Cannot add word to change list");
    // Answering No to the question brings the same word back, hence the third step for "Stt".
    user.At("Stt", id::Change, "Stx");
    script.ThenMessage("Use it anyway?", IDNO);
    user.At("Stt", [](const DialogUser& dialog) {
        dialog.Type(id::Replacement, "St.");
        // Once the replacement ends in a period, the word is shown with its period too, so "Stt."
        // becomes "St." and not "St..".
        EXPECT_EQ(dialog.Text(id::Word), "Stt.");
        dialog.Press(VK_RETURN);
    });
    user.At("frend", id::Change, "fiend");
    // Undo at "adress" takes back "fiend" and returns to "frend". There the button is disabled
    // although "Stt." was changed earlier, so only the latest change can be taken back.
    user.At("adress", id::Undo);
    user.At("frend", [](const DialogUser& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(id::Undo));
        dialog.Choose(id::Replacement, "friend");
        dialog.Notify(id::Replacement, combo_code::DoubleClicked);
    });
    user.At("adress", IDCANCEL);
    const std::string before = editor.Text();
    editor.Command(cmd::SpellCheck);
    // The 10 characters replaced are "Stt. frend". Cancelling keeps the changes made so far, and a
    // single Undo in the editor then reverts them all.
    EXPECT_EQ(editor.Text(), std::string(before).replace(before.find("Stt"), 10, "St. friend"));
    editor.Undo();
    EXPECT_EQ(editor.Text(), before);
}

// A user who presses Change again before the next word has come has it changed too, to its first suggestion: no
// click is lost while the dialog moves on, however many wait.
TEST(Spelling, ClicksThatComeBeforeTheNextWordActOnIt) {
    TestEditor editor;
    editor.EnterFrame(kFrame, "Teh recieve adress zorp");
    SpellingUser user;
    user.At("Teh", [](const DialogUser& dialog) {
        // Posting returns at once, so all three clicks are queued before the first is handled.
        // They change "Teh", "recieve" and "adress", and the next step is played only at "zorp".
        for (int times = 0; times < 3; ++times)
            PostMessageA(dialog.Window(), WM_COMMAND, MAKEWPARAM(id::Change, button_code::Clicked), 0);
    });
    user.At("zorp", IDCANCEL);
    editor.Command(cmd::SpellCheck);
    EXPECT_EQ(editor.Text(), "The receive address zorp");
}

TEST(Spelling, ClosingEarlyStillChangesTheOtherDesigns) {
    TestBoard test;
    test.Type("Teh Zorp");
    test.Duplicate(2);
    const DialogScript script;
    SpellingUser user;
    user.At("Teh", id::Change);
    user.At("Zorp", id::Change, "Zoo");
    // This "Teh" is in another copy, as the first one is already changed. Undo goes back across
    // designs to restore "Zorp", which is then skipped, and the check comes to this "Teh" again.
    user.At("Teh", id::Undo);
    user.At("Zorp", id::Skip);
    user.At("Teh", [](const DialogUser& dialog) {
        SaveScreenshot(nullptr, "spelling");
        dialog.Click(id::ChangeAll);
    });
    // The check is cancelled before it has shown every design, but Change All must have reached
    // all three, and one Undo must restore them all.
    user.At("Zorp", IDCANCEL);
    test.Command(cmd::SpellCheck);
    for (int design = 0; design < 3; ++design)
        EXPECT_EQ(test.designs.Text(0, design, "Name"), "The Zorp");
    test.Undo();
    for (int design = 0; design < 3; ++design)
        EXPECT_EQ(test.designs.Text(0, design, "Name"), "Teh Zorp");
}

/// Answers every word that the check stops at with Change All to "the", again when a change that failed offers it once
/// more.
class ChangingAll : NonCopyable {
public:
    ChangingAll() = default;
    ~ChangingAll() { KillTimer(nullptr, timer_); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const DialogUser dialog(FindWindowA(kDialogClass, "Spell Check"));
        if (DlgModalWindow() || !dialog.Window() || dialog.Text(id::Status) != "No More Suggestions")
            return;
        // A fixed replacement keeps the outcome independent of what the speller suggests.
        dialog.Type(id::Replacement, "the");
        dialog.Click(id::ChangeAll);
    }

    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Tick);
};

// With the memory layer refusing one allocation after another, a change that fails, of the word shown or of one that
// Change All makes later, comes undone whole, is told once and shows its word again; given again it finishes the check.
TEST(Spelling, ChangesThatFailAreToldAndOfferedAgain) {
    std::unique_ptr<TestEditor> editor;
    const RefusalSubject subject{.restart =
                                     [&] {
                                         // The old editor is destroyed before the new one is made,
                                         // so the two never exist together.
                                         editor.reset();
                                         editor = std::make_unique<TestEditor>();
                                         editor->EnterFrame(kFrame, "Teh cat teh");
                                         // Clearing the undo record and the modified flag gives
                                         // each run the same start, so that traces of a failed
                                         // change can be told from those of setting up.
                                         UndoDiscard();
                                         editor->doc.modified = false;
                                     },
                                 .act =
                                     [&] {
                                         // The user exists only during the command, so its timer
                                         // does not tick while the editor is rebuilt.
                                         const ChangingAll user;
                                         editor->Command(cmd::SpellCheck);
                                     },
                                 .bytes = [&] { return DocumentBytes(editor->doc); },
                                 .modified = [&] { return editor->doc.modified; },
                                 .dialogs = [](const DialogUser& dialog) { dialog.Cancel(); },
                                 .ownMessages = {"Spell check complete"}};
    const RefusalTally tally = SweepRefusals("Change All", subject, Refuser::Memory);
    EXPECT_GT(tally.completed, 1);
    editor.reset();
}

TEST(Spelling, NeedsALanguageALibraryAndAFrame) {
    ASSERT_TRUE(MoveFileA("lang.db1", "lang.away"));
    TestEditor editor("teh");
    DialogScript script;
    EXPECT_EQ(editor.MenuItem(cmd::SpellCheck), "(Item)");
    script.ThenMessage("does not have a dictionary installed");
    editor.Command(cmd::SpellCheck);

    ASSERT_TRUE(MoveFileA("lang.away", "lang.db1"));
    // Reads the languages again, so the restored file counts without a new editor.
    LngStartup();
    EXPECT_EQ(editor.MenuItem(cmd::SpellCheck), "Item");
    // Months are indexed by their number, so 12 is December.
    EXPECT_STREQ(LngCurrent().months[12].full, "December");
    // No frame has been entered, so the command must end although no step or message is scripted
    // for it.
    editor.Command(cmd::SpellCheck);

    // Puts a library that is no speller in its place. Windows does not overwrite a loaded library,
    // so the copy also needs the speller to be unloaded by now. After the failed open, it must not
    // stay loaded either.
    ASSERT_TRUE(CopyFileA("lbshared.dll", "qvspell32.dll", FALSE));
    EXPECT_FALSE(SplOpen(nullptr));
    EXPECT_FALSE(GetModuleHandleA("qvspell32.dll"));
}

}  // namespace
