// The dialog of the spell check. It is modeless, with a loop of its own, so that suggestions can be fetched between
// the user's keys; the rest of the program is disabled meanwhile.
#include <algorithm>
#include <optional>

#include "controls/button.h"
#include "controls/edit.h"
#include "dialogs/fields/controls.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/disabled_owner.h"
#include "dialogs/manager/items.h"
#include "document/frame_busy.h"
#include "docwin/alerts.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "res/foundation.h"
#include "res/text.h"
#include "runtime/help.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "text/find/flow_order.h"
#include "text/find/search.h"
#include "text/spelling.h"
#include "text/spelling/word_scan.h"

namespace {

namespace id = spelling_dialog::id;

enum class CheckEnd { Running, Complete, Closed };
enum class SuggestionStep { Idle, Start, Next };

struct SpellCheck : SpellScan {
    HWND dialog = nullptr;
    CheckEnd end = CheckEnd::Running;
    SuggestionStep step = SuggestionStep::Idle;
    std::string shown;  ///< As much of the word as is selected.
    FoundWord changedWord;

    ListControl Box() const { return ListControl::Combo(dialog, id::Replacement); }
};

SpellCheck* running = nullptr;

std::string ReplacementText(const SpellCheck& check) {
    char text[kLongestWord + 1];
    DgiGetText(check.dialog, id::Replacement, text);
    return text;
}

void Inform(const SpellCheck& check, int textId) {
    WpvAlert(check.dialog, textId, str::SpellingCaption, MB_ICONINFORMATION);
}

/// Moves the dialog above or below the caret's line when it covers that, and the pointer with it.
void MoveAside(HWND dialog, DocView& view) {
    RECT line, box;
    if (!view.window || !WpvCaretRect(view, line))
        return;
    line.left = 0;
    line.right = WpvClientRect(view).right;
    MapWindowPoints(view.window, nullptr, reinterpret_cast<POINT*>(&line), 2);
    GetWindowRect(dialog, &box);
    if (RECT covered; !IntersectRect(&covered, &box, &line))
        return;

    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int gap = Height(line) / 5;
    const int wanted = screenHeight - line.bottom >= line.top ? line.bottom + gap : line.top - gap - Height(box);
    const int top = std::max(0, std::min(wanted, screenHeight - Height(box)));
    SetWindowPos(dialog, nullptr, box.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (POINT pointer; GetCursorPos(&pointer) && PtInRect(&box, pointer))
        SetCursorPos(pointer.x, pointer.y + top - box.top);
}

/// Shows and selects the word with or without its period, as the replacement asks.
void ShowWord(SpellCheck& check, std::string_view replacement) {
    check.shown = check.word.Part(replacement);
    char caption[2 * kLongestWord + 1];
    DlgEscapeMnemonics(check.shown, caption);
    DgiSetText(check.dialog, id::Word, caption);
    check.word.Select(check.view, replacement);
    FndShowSelection(check.view);
}

void FollowReplacement(SpellCheck& check) {
    if (const std::string replacement = ReplacementText(check); check.word.Part(replacement) != check.shown)
        ShowWord(check, replacement);
}

void SetReplacement(SpellCheck& check, const std::string& text) {
    check.Box().SetBoxText(text.c_str());
    FollowReplacement(check);
}

void SplNextSuggestion(SpellCheck& check) {
    const bool first = std::exchange(check.step, SuggestionStep::Next) == SuggestionStep::Start;
    if (first) {
        ShowWord(check, "");
        MoveAside(check.dialog, check.view);
        DgiSend(check.dialog, id::Replacement, combo_msg::Reset);
        SetReplacement(check, check.word.Part(""));
        DgiSetTextId(check.dialog, id::Status, str::Suggesting);
    }
    if (char suggestion[kSuggestionSize] = ""; check.speller.NextSuggestion(suggestion)) {
        if (first)
            SetReplacement(check, suggestion);
        // A suggestion that finds no room ends the list, and the user hears why.
        if (check.Box().Add(suggestion))
            return;
        WpvError(check.dialog, str::OutOfMemory);
    }
    check.step = SuggestionStep::Idle;
    DgiSetTextId(check.dialog, id::Status, str::NoMoreSuggestions);
    DgiSetFocus(check.dialog, id::Replacement);
    DgiSend(check.dialog, id::Replacement, combo_msg::SetEditSelection, 0, kSelectAll);
}

void SplNextMisspelling(SpellCheck& check, int whenNone = str::SpellCheckComplete) {
    DgiSetTextId(check.dialog, id::Status, str::Searching);
    UpdateWindow(check.dialog);
    const bool found = SplScanWords(check, ScanMode::StopAtUnknown, check.dialog);
    // A change of the scan that failed has taken the last change's undo with it.
    DgiEnable(check.dialog, id::Undo, static_cast<bool>(check.lastChange));
    check.step = found ? SuggestionStep::Start : SuggestionStep::Idle;
    if (!found) {
        check.end = CheckEnd::Complete;
        Inform(check, whenNone);
    }
}

bool ConfirmReplacement(SpellCheck& check) {
    const std::string replacement = ReplacementText(check);
    // Asking the speller about another word ends its suggestions for this one.
    while (check.step != SuggestionStep::Idle)
        SplNextSuggestion(check);
    return check.Accepts(replacement) ||
           WpvAlert(check.dialog, str::UseUnknownWord, str::SpellingCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

/// Offers a word to decide on again: a change taken back, or one that failed. Its suggestions are asked for anew.
void OfferAgain(SpellCheck& check, const FoundWord& word) {
    check.word = word;
    check.word.paragraph = check.view.caret.position.paragraph;
    check.speller.Knows(check.word.text.c_str());
    check.step = SuggestionStep::Start;
}

/// False when the change failed, which the user has been told of; the word is then offered again.
bool ChangeWord(SpellCheck& check) {
    const std::string replacement = ReplacementText(check);
    if (replacement.empty())
        return true;
    FollowReplacement(check);
    const FoundWord word = check.word;
    const bool changed = SplChangeWord(check, check.shown, replacement, KeepUndo::Yes, check.dialog);
    DgiEnable(check.dialog, id::Undo, static_cast<bool>(check.lastChange));
    if (!changed) {
        OfferAgain(check, word);
        return false;
    }
    check.changedWord = word;
    return true;
}

void Change(SpellCheck& check) {
    if (ConfirmReplacement(check) && ChangeWord(check))
        SplNextMisspelling(check);
}

void ChangeAll(SpellCheck& check) {
    if (!ConfirmReplacement(check))
        return;
    const std::string replacement = ReplacementText(check);
    if (replacement.empty() || !check.changes.Add(check.word.Part(replacement), replacement)) {
        WpvError(check.dialog, str::ChangeListFull);
        return;
    }
    if (ChangeWord(check))
        SplNextMisspelling(check);
    else
        check.changes.DropLast();
}

void IgnoreAll(SpellCheck& check) {
    // Without its period, which the list may leave off when it looks a word up, but never adds.
    if (!check.ignored.Add(check.word.Part("")))
        WpvError(check.dialog, str::IgnoreListFull);
    SplNextMisspelling(check);
}

void AddWord(SpellCheck& check) {
    check.speller.Add(check.shown.c_str());
    SplNextMisspelling(check);
}

void UndoChange(SpellCheck& check) {
    if (!check.lastChange)
        return;
    UndReplayWithinFlowChange(check.view, *check.lastChange, UndoAction::SpellCheck);
    check.lastChange.Reset();
    DgiEnable(check.dialog, id::Undo, false);
    OfferAgain(check, check.changedWord);
}

void OnButton(SpellCheck& check, int button) {
    switch (button) {
    case id::Change: return Change(check);
    case id::ChangeAll: return ChangeAll(check);
    case id::Skip: return SplNextMisspelling(check);
    case id::IgnoreAll: return IgnoreAll(check);
    case id::Add: return AddWord(check);
    case id::Undo: return UndoChange(check);
    case id::Help: HelpCommand(check.dialog, HELP_CONTEXT); return;
    case IDOK:
    case IDCANCEL: check.end = CheckEnd::Closed; return;
    }
}

/// True when the notification is used up, so that an Enter does not go on to press the default button as well.
bool OnReplacementBox(SpellCheck& check, int code) {
    const bool chosen = code == combo_code::DoubleClicked || code == combo_code::Enter;
    if (chosen)
        Change(check);
    else if (code == combo_code::SelectionChanged || code == combo_code::EditChanged)
        FollowReplacement(check);
    return chosen;
}

LRESULT SpellingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND)
        return message == WM_INITDIALOG;
    if (!running || running->end != CheckEnd::Running)
        return 0;
    // A click that was waiting behind the one that moved on to this word is meant for it: it is shown first, with its
    // first suggestion, so that the click acts on it and is not lost.
    if (running->step == SuggestionStep::Start)
        SplNextSuggestion(*running);
    if (LOWORD(wParam) == id::Replacement)
        return OnReplacementBox(*running, HIWORD(wParam));
    if (HIWORD(wParam) == button_code::Clicked)
        OnButton(*running, LOWORD(wParam));
    return 0;
}

void WaitForUser(SpellCheck& check) {
    const ScopedValue current(running, &check);
    while (check.end == CheckEnd::Running && !AppQuitRequested()) {
        if (check.step == SuggestionStep::Start) {
            SplNextSuggestion(check);
        } else if (check.step == SuggestionStep::Next) {
            AppServeQueue(check.dialog);
            // What the user did there may have ended the check or moved it to another word.
            if (check.end == CheckEnd::Running && check.step == SuggestionStep::Next)
                SplNextSuggestion(check);
        } else {
            AppPumpMessage(check.dialog, PumpMode::Wait, nullptr);
        }
    }
}

void ChangeRemainingWords(SpellCheck& check) {
    const FrameBusyScope busy(str::ChangingRemainingWords);
    SplScanWords(check, ScanMode::OnlyChange, check.dialog);
}

void SplRunDialog(DocView& view, const Speller& speller) {
    // Also over the first scan, whose message may be all that the user sees of the check.
    const ScopedHelpContext help(help_context::Spelling);
    SpellCheck check{{view, speller}};
    const HeldCommands held;
    std::optional<DisabledOwner> disabled(view.window);
    check.dialog = DlgCreateModeless(AppMainModule, spelling_dialog::Dialog, view.window, SpellingDialogProc);
    if (check.dialog) {
        DlgPlaceBottomCentre(check.dialog);
        DgiEnable(check.dialog, id::Undo, false);
        DgiSend(check.dialog, id::Replacement, combo_msg::SetLimit, kLongestWord);
        SplNextMisspelling(check, str::NoMisspelledWords);
        WaitForUser(check);
        if (check.end == CheckEnd::Closed && !check.changes.Empty())
            ChangeRemainingWords(check);
    }
    // In this order, or Windows would activate another program.
    disabled.reset();
    SetFocus(view.window);
    if (check.dialog)
        DestroyWindow(check.dialog);
}

}  // namespace

void SplCheckDocument(DocView& view) {
    const ScopedHandle<const Speller*, SplClose> speller(SplOpen(view.window));
    if (!speller)
        return;
    UndoDiscard();
    if (FndBeginAtFirstFrame(view))
        SplRunDialog(view, *speller);
    WpvSetSelectionShown(view, WpvEnsureSelectionPlaced(view));
}
