// The dialog that finds and replaces, and what it remembers from one search to the next.
#include <optional>

#include "controls/button.h"
#include "controls/edit.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "document/frame_busy.h"
#include "docwin/alerts.h"
#include "docwin/format_strip.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/profile.h"
#include "platform/base/text.h"
#include "res/text.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "text/find.h"
#include "text/find/flow_order.h"
#include "text/find/format_description.h"
#include "text/find/search.h"
#include "text/format_attributes.h"
#include "text/format_dialogs.h"

namespace {

namespace id = find_dialog::id;

constexpr int kLongestText = 120;

/// What to find, or what to put in its place.
struct Side {
    // The first is an index into the dialog's fields, the other two are control ids in its window.
    int textField, textId, descriptionId;
    char text[kLongestText + 1];
    CharFormat character;
    ParaChange paragraph;
    ParaChangeExtras extras;
    // The parts that hold at least one value. Describe brings it up to date, and until then
    // Formats hides a part that was newly filled in.
    FlagSet<FormatPart> set;

    void ClearFormats() {
        FmtCharFormatMixed(character);
        FmtParaChangeMixed(paragraph);
        // Freed before the record is emptied, or the pointers to the extras would be lost.
        FmtFreeParaExtras(extras);
        extras = {};
        set = {};
    }

    SearchFormats Formats() const {
        return {set.Has(FormatPart::Character) ? &character : nullptr,
                set.Has(FormatPart::Paragraph) ? &paragraph : nullptr, &extras};
    }
};

// Outlives the dialog, so that the search can be repeated without it and the next dialog can start
// from it.
struct {
    Side find{find_dialog::FindWhat, id::FindWhat, id::FindFormats};
    Side replace{find_dialog::ReplaceWith, id::ReplaceWith, id::ReplaceFormats};
    bool backwards = false;
    bool ignoreCase = false;
    bool wholeWords = false;
    bool allFrames = true;
    // Empty until a dialog has ended with something to look for, and again after one that ended
    // without.
    std::optional<FindMode> lastMode;
    const Document* document = nullptr;  ///< The formats name entries of its tables.
} remembered;

// The result points into `remembered` instead of copying it, and shows the fields of the dialog
// only as the last Remember left them.
SearchCriteria Criteria() {
    return {remembered.find.text,
            remembered.find.Formats(),
            remembered.ignoreCase,
            remembered.wholeWords,
            remembered.backwards ? SearchDirection::Backwards : SearchDirection::Forwards,
            remembered.allFrames ? SearchScope::AllFlows : SearchScope::CurrentFlow};
}

Replacement RememberedReplacement() {
    return {remembered.replace.text, remembered.replace.Formats()};
}

void FndResetFormats() {
    remembered.find.ClearFormats();
    remembered.replace.ClearFormats();
    remembered.document = nullptr;
}

// Texts and options carry over to another document; formats do not, as their indexes would name
// other entries there.
void AdoptDocument(const Document& doc) {
    if (remembered.document != &doc)
        FndResetFormats();
    remembered.document = &doc;
}

void Remember(std::span<const DialogField> fields) {
    remembered.backwards = fields[find_dialog::Backwards].IsChecked();
    remembered.ignoreCase = fields[find_dialog::IgnoreCase].IsChecked();
    remembered.wholeWords = fields[find_dialog::WholeWords].IsChecked();
    remembered.allFrames = fields[find_dialog::AllFrames].IsChecked();
    for (Side* side : {&remembered.find, &remembered.replace})
        CopyText(side->text, TextIn(fields[side->textField].Buffer()));
}

void ReportNoMore(HWND owner) {
    WpvAlert(owner, str::NoMoreOccurrences, str::SearchCaption, MB_ICONINFORMATION);
}

class FindDialog {
public:
    FindDialog(DocView& view, std::span<DialogField> fields, FindMode mode, bool startAtOnce)
        : view_(view), doc_(*view.document), fields_(fields), mode_(mode), startAtOnce_(startAtOnce) {}

    FindMode Mode() const { return mode_; }

    static LRESULT Proc(const DialogEvent& event) {
        FindDialog& dialog = event.State<FindDialog>();
        if (event.message == WM_INITDIALOG)
            dialog.Open(event.window);
        else if (event.IsCommand() && event.field)
            dialog.OnCommand(event.Id(), event.Code());
        return DrtDefaultCallback(event);
    }

private:
    void Open(HWND window) {
        window_ = window;
        Describe(remembered.find);
        Describe(remembered.replace);
        if (mode_ == FindMode::Replace)
            EnterReplaceMode();
        else
            DlgPlaceBottomCentre(window_);
        // Posted rather than sent, so that it is handled after this message is done. In Replace
        // mode this button runs FindNext, so the search starts as if the user had pressed it.
        if (startAtOnce_)
            PostMessageA(window_, WM_COMMAND, MAKEWPARAM(id::Replace, button_code::Clicked), 0);
    }

    void OnCommand(int control, int code) {
        if (control == id::FindWhat || control == id::ReplaceWith) {
            if (code == edit_code::GotFocus)
                side_ = control == id::FindWhat ? &remembered.find : &remembered.replace;
        } else if (code == button_code::Clicked) {
            // The handlers read `remembered` and not the fields, so it has to be filled first.
            Remember(fields_);
            OnButton(control);
            // After End the dialog is over, and its window is left alone.
            if (ended_)
                return;
            DrtRefresh(window_);
            // SwitchToReplace changes `side_`, so after it the focus lands on the replacement
            // text.
            DgiSetFocus(window_, side_->textId);
        }
    }

    void OnButton(int control) {
        switch (control) {
        // The buttons change their roles but not their ids. In Replace mode FindNext reads as
        // Replace and exchanges the match before it searches on, while Replace reads as Start or
        // Skip and only searches. In Find mode the first only searches, and the second opens the
        // replace part.
        case id::FindNext: return ReplaceAndFind();
        case id::Replace: return mode_ == FindMode::Replace ? FindNext() : SwitchToReplace();
        case id::ReplaceAll: return ReplaceAll();
        case id::Character: return EditCharacterFormat();
        case id::Paragraph: return EditParagraphFormat();
        case id::Clear: side_->ClearFormats(); return Describe(*side_);
        }
    }

    void SwitchToReplace() {
        side_ = &remembered.replace;
        // The caret of a match that was found backwards stands before it, from where it would be found again.
        if (matchSelected_ && WpvPrecedes(view_.caret.position, view_.anchor.position))
            std::swap(view_.caret, view_.anchor);
        EnterReplaceMode();
    }

    void EnterReplaceMode() {
        mode_ = FindMode::Replace;
        DialogField& expander = fields_[find_dialog::Replace];
        expander.flags.Clear(FieldFlag::Expand);
        DlgSizeWindow(window_, expander.width, expander.height, false);
        for (int field : {find_dialog::ReplaceLabel, find_dialog::ReplaceWith, find_dialog::ReplaceFormats,
                          find_dialog::ReplaceAll})
            fields_[field].Show();

        DialogField& direction = fields_[find_dialog::Backwards];
        // Replacing runs forwards only. Hiding the box is not enough, as Remember still reads its
        // state at the next click.
        direction.SetChecked(false);
        direction.Enable(false);
        direction.Show(false);
        fields_[find_dialog::Help].SetValue(help_context::Replacing);
        DgiSetTextId(window_, id::FindNext, str::ReplaceButton);
        ShowReplaceState();
        DlgSetWindowTextId(window_, str::ReplaceCaption);
        DlgPlaceBottomCentre(window_);
    }

    void ShowReplaceState() {
        fields_[find_dialog::FindNext].Enable(matchSelected_);
        DgiSetTextId(window_, id::Replace, matchSelected_ ? str::SkipButton : str::StartButton);
    }

    bool CheckCriteria() const {
        const bool any = Criteria().Any();
        if (!any)
            WpvError(window_, str::NothingToFind);
        return any;
    }

    void FindNext() {
        if (!CheckCriteria())
            return;
        // The dialog begins at the start of the first text, before which a backward search would see none of it.
        if (!matchSelected_ && remembered.backwards)
            FndEnterFlow(*view_.activeFlow, view_, SearchDirection::Backwards);
        // FndReplaceOne gets no replacement here: it looks for the next match and leaves it
        // selected.
        matchSelected_ = FndReplaceOne(view_, Criteria());
        if (!matchSelected_) {
            ReportNoMore(window_);
            End();
        } else if (mode_ == FindMode::Replace) {
            ShowReplaceState();
        } else {
            DgiSetTextId(window_, id::FindNext, str::FindNextButton);
        }
    }

    void ReplaceAndFind() {
        // False in Find mode and before the first match; then only the search below is made. If
        // the replacement fails, the search is left out as well.
        const bool replaces = mode_ == FindMode::Replace && matchSelected_;
        // Checked first, or the dialog would stay open on a match that is gone.
        if (!CheckCriteria() ||
            (replaces &&
             !FndReplaceSelectionAfterDelete(*view_.activeFlow, view_, RememberedReplacement(), UndoAction::Replace)))
            return;
        FindNext();
    }

    void ReplaceAll() {
        if (!CheckCriteria())
            return;
        const FrameBusyScope busy(str::Working);
        FndReplaceAll(view_, Criteria(), RememberedReplacement(), matchSelected_);
        End();
    }

    void EditCharacterFormat() {
        using enum CharDialogFlag;
        // The dialog works on the side's own format. Describe then renews `set`, or Formats would
        // still hold newly chosen values back.
        if (Confirmed(FmtCharDialog(window_, doc_, view_, side_->character, {Find, NoStyles, StartBlank})))
            Describe(*side_);
    }

    void EditParagraphFormat() {
        if (Confirmed(StyDialogPage(window_, doc_, view_, side_->paragraph, ParaDialogKind::FindFormat, side_->extras)))
            Describe(*side_);
    }

    // No result at all counts as a refusal, like one without Apply.
    static bool Confirmed(FormatDialogResult result) { return result && result->Has(FormatOutcome::Apply); }

    void Describe(Side& side) const {
        side.set = FndDescribeFormats(window_, side.descriptionId, doc_, side.character, side.paragraph, side.extras);
    }

    void End() {
        ended_ = true;
        DrtEnd(window_, IDOK);
    }

    DocView& view_;
    Document& doc_;
    std::span<DialogField> fields_;
    FindMode mode_;
    bool startAtOnce_;
    HWND window_ = nullptr;
    Side* side_ = &remembered.find;  ///< The format buttons work on the side whose text last had the focus.
    bool matchSelected_ = false;
    bool ended_ = false;
};

void Recall(std::span<DialogField> fields) {
    fields[find_dialog::Backwards].SetChecked(remembered.backwards);
    fields[find_dialog::IgnoreCase].SetChecked(remembered.ignoreCase);
    fields[find_dialog::WholeWords].SetChecked(remembered.wholeWords);
    fields[find_dialog::AllFrames].SetChecked(remembered.allFrames);
    // Without a last mode, the last dialog ended with nothing to look for or there was none; then
    // both sides start without formats, and the text fields are left as they are.
    for (Side* side : {&remembered.find, &remembered.replace}) {
        if (remembered.lastMode)
            fields[side->textField].SetText(side->text);
        else
            side->ClearFormats();
    }
}

}  // namespace

// Needed before a document goes away: a later one may get the same address, and AdoptDocument,
// which compares addresses only, would keep formats that name entries of the old tables.
void FndForgetDocument(const Document& doc) {
    if (remembered.document == &doc)
        FndResetFormats();
}

void FndRunDialog(DocView& view, FindMode mode, bool startAtOnce) {
    FndBeginAtFirstFrame(view);
    // Has to come before the dialog describes the remembered formats, which it does with this
    // document's tables.
    AdoptDocument(*view.document);
    const FieldTable fields(AppMainModule, find_dialog::Dialog);
    if (!fields)
        return;
    UndSeal();
    Recall(fields);

    const bool ignoredCase = remembered.ignoreCase;
    FindDialog dialog(view, fields, mode, startAtOnce);
    fields.Run(view.window, FindDialog::Proc, &dialog);
    // Read once more, because the window may have been closed after changes that no button click
    // had passed on.
    Remember(fields.All());
    if (remembered.ignoreCase != ignoredCase)
        PrfSetInt(kAppSection, str::FindCaseKey, remembered.ignoreCase);
    // The dialog's mode is asked, not the parameter, because the user may have switched to
    // replacing meanwhile.
    remembered.lastMode = Criteria().Any() ? std::optional(dialog.Mode()) : std::nullopt;

    FmtCharBarDeferSync(view);
    FmtFormatBarDeferSync(view);
    WpvScrollCaretIntoView(view, true);
}

void FndFindNext(DocView& view) {
    if (FndLastWasReplace()) {
        FndRunDialog(view, FindMode::Replace, true);
    } else if (FndHasSearched()) {
        AdoptDocument(*view.document);
        // The flow with the caret becomes the one at which the round ends.
        view.findFlow = view.activeFlow;
        // A search for formats alone has nothing left to look for in another document.
        if (Criteria().Any() && FndReplaceOne(view, Criteria()))
            WpvHideCaret(view);
        else
            ReportNoMore(view.window);
    }
}

bool FndHasSearched() {
    return remembered.lastMode.has_value();
}

bool FndLastWasReplace() {
    // An empty `lastMode` is not equal to any mode, so this is false before the first search.
    return remembered.lastMode == FindMode::Replace;
}
