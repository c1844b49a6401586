/*
 * Goes through the text word by word from the caret, makes listed replacements and stops at words
 * that are neither known nor ignored. SplScanWords runs ScanFlow on one flow after another;
 * ScanFlow takes words from NextWord, looks each up in the scan's changes and hands a replacement
 * to SplChangeWord. That function works on the selection, so FoundWord::Select has to come first.
 * The caret carries the place from one call to the next, and scan.word keeps the word at which the
 * scan stopped.
 */
#include "text/spelling/word_scan.h"

#include <algorithm>
#include <optional>

#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/alerts.h"
#include "docwin/undo.h"
#include "foundation/undo_slot.h"
#include "platform/base/text.h"
#include "res/foundation.h"
#include "text/find/flow_order.h"
#include "text/find/search.h"

namespace {

bool IsWordCharacter(char character) {
    return IsCharAlphaNumericA(character) || character == '&' || character == '.' || character == '\'' ||
           character == kCurlyApostrophe;
}

/// The first word at or after a place, in its flow. Inline codes do not end a word.
std::optional<FoundWord> NextWord(Paragraph* paragraph, int offset) {
    for (; paragraph; paragraph = paragraph->next, offset = 0) {
        FoundWord word{.paragraph = paragraph};
        // Steps by whole units, so that the bytes inside an inline code are not taken for letters.
        for (; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            const char unit = paragraph->text[offset];
            if (IsWordCharacter(unit)) {
                if (word.text.empty())
                    word.start = offset;
                word.last = offset;
                // Units passed over are left out of the text but lie between start and last, so
                // the text can be shorter than the stretch it covers.
                word.text += unit;
            } else if (unit > kOptionalHyphen && !word.text.empty()) {
                break;
            }
        }
        if (!word.text.empty())
            return word;
    }
    return std::nullopt;
}

// ChangeFailed comes only from a scan that only changes; in the other mode a failed change is
// reported as AtWord.
enum class Scanned { AtWord, EndOfFlow, ChangeFailed };

Scanned ScanFlow(SpellScan& scan, ScanMode mode, HWND owner) {
    DocView& view = scan.view;
    const auto stopAt = [&](const FoundWord& word) {
        scan.word = word;
        // Given its own text as the replacement, the word is selected whole, with any final
        // period.
        word.Select(view, word.text);
        FndShowSelection(view);
        return Scanned::AtWord;
    };
    TextSpot from{view.caret.position.paragraph, view.caret.position.offset};
    while (const std::optional<FoundWord> word = NextWord(from.paragraph, from.offset)) {
        // Moved on before the word is judged, so that an accepted word is not found again.
        from = {word->paragraph, word->last + 1};
        // OnlyChange never asks the speller. In the other mode a word that is accepted is passed
        // over even when a change is listed for it.
        if (word->text.size() > kLongestWord || (mode == ScanMode::StopAtUnknown && scan.Accepts(word->text)))
            continue;

        if (const char* replacement = scan.changes.Find(word->text)) {
            word->Select(view, replacement);
            // A change that fails stops the check, at its word for the user to decide on again while it runs.
            if (!SplChangeWord(scan, word->Part(replacement), replacement, KeepUndo::No, owner))
                return mode == ScanMode::OnlyChange ? Scanned::ChangeFailed : stopAt(*word);
            // The replacement may differ in length, so the scan resumes at the caret and not at an
            // offset from before the change.
            from = {view.caret.position.paragraph, view.caret.position.offset};
        } else if (mode == ScanMode::StopAtUnknown) {
            return stopAt(*word);
        }
    }
    return Scanned::EndOfFlow;
}

}  // namespace

bool WordList::Add(std::string_view word, std::string_view replacement) {
    const size_t used = texts_.size();
    // The two extra bytes are the terminators: "teh" with "the" takes 3 + 3 + 2 = 8, and a word
    // without a replacement still has an empty second text, which keeps the pairs in step.
    if (!texts_.Resize(used + word.size() + replacement.size() + 2))
        return false;
    CopyText(texts_.Span().subspan(used), word);
    CopyText(texts_.Span().subspan(used + word.size() + 1), replacement);
    return true;
}

// Walks the pairs from the front, as no index of them is kept; an empty list stays empty.
void WordList::DropLast() {
    const char* last = texts_.begin();
    for (const char* entry = last; entry != texts_.end();) {
        last = entry;
        entry += std::strlen(entry) + 1;
        entry += std::strlen(entry) + 1;
    }
    // A block that cannot shrink keeps the pair, as though it had been listed.
    static_cast<void>(texts_.Resize(last - texts_.begin()));
}

const char* WordList::Find(std::string_view word) const {
    const char* found = FindExactly(word);
    // "teh." is found under "teh", but "etc" is not found under "etc.".
    return found || !word.ends_with('.') ? found : FindExactly(word.substr(0, word.size() - 1));
}

const char* WordList::FindExactly(std::string_view word) const {
    for (const char* entry = texts_.begin(); entry != texts_.end();) {
        const char* replacement = entry + std::strlen(entry) + 1;
        if (EqualNoCase(entry, word))
            return replacement;
        entry = replacement + std::strlen(replacement) + 1;
    }
    return nullptr;
}

// For "teh." the replacement "the" stands for "teh", while "teh." as replacement takes in the
// period. A lone period is kept whole.
std::string FoundWord::Part(std::string_view replacement) const {
    const bool leavesPeriod = text.size() > 1 && text.ends_with('.') && !replacement.ends_with('.');
    return text.substr(0, text.size() - leavesPeriod);
}

void FoundWord::Select(DocView& view, std::string_view replacement) const {
    // The end is exclusive: "teh." from 10 to 13 is selected as 10 to 13 for "the", leaving the
    // period, and as 10 to 14 when the period belongs to it.
    FndSelect(view, {paragraph, start}, {paragraph, Part(replacement) == text ? last + 1 : last});
}

bool SplScanWords(SpellScan& scan, ScanMode mode, HWND owner) {
    for (Scanned scanned; (scanned = ScanFlow(scan, mode, owner)) != Scanned::AtWord;) {
        if (scanned == Scanned::ChangeFailed)
            return false;
        const SearchScope scope = scan.view.findFlow ? SearchScope::AllFlows : SearchScope::CurrentFlow;
        if (!FndNextFlow(scan.view, SearchDirection::Forwards, scope))
            return false;
    }
    return true;
}

bool SplReplaceKeepCase(DocView& view, std::string_view oldWord, std::string newWord, UndoAction action) {
    if (!oldWord.empty() && !newWord.empty() && IsCharUpperA(oldWord.front())) {
        // A period or an apostrophe in the old word has no case, and says nothing about its capitals.
        const bool allCapitals = std::ranges::none_of(oldWord, IsCharLowerA);
        CharUpperBuffA(newWord.data(), allCapitals ? static_cast<DWORD>(newWord.size()) : 1);
    }
    return FndReplaceSelectionAfterDelete(*view.activeFlow, view, {newWord}, action);
}

bool SplChangeWord(SpellScan& scan, std::string_view oldWord, const std::string& newWord, KeepUndo keep, HWND owner) {
    DocView& view = scan.view;
    Document& document = *view.document;
    const bool wasModified = document.modified;
    const UndoSlot* slot = UndoGetSlot();
    // Read before the replacement, which may put its own action in the slot.
    const bool continues = slot && slot->action == static_cast<int>(UndoAction::SpellCheck);
    // Has to be captured while the old word is still selected; the record is what restores it on
    // failure.
    TextUndoRecord* record = UndCaptureSelection(*view.activeFlow, view);
    if (record && SplReplaceKeepCase(view, oldWord, newWord, UndoAction::SpellCheck)) {
        if (keep == KeepUndo::Yes)
            scan.lastChange.Reset(record);
        else
            SplFreeChange(record);
        return true;
    }
    // Taking back what was done of it puts copies in the place of its paragraphs, which the record of an earlier
    // change may name.
    scan.lastChange.Reset();
    if (record) {
        UndReplayWithinFlowChange(view, *record, UndoAction::SpellCheck);
        SplFreeChange(record);
    }
    // The check's first change leaves nothing to undo.
    if (!continues) {
        UndoDiscard();
        document.modified = wasModified;
    }
    WpvError(owner, str::OutOfMemory);
    return false;
}

void SplFreeChange(TextUndoRecord* record) {
    UndFreeRecord(UndoAction::Typing, record);
}
