#include "text/spelling/word_scan.h"

#include <algorithm>
#include <optional>

#include "document/inline_codes.h"
#include "platform/base/text.h"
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
        for (; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            const char unit = paragraph->text[offset];
            if (IsWordCharacter(unit)) {
                if (word.text.empty())
                    word.start = offset;
                word.last = offset;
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

bool ScanFlow(SpellScan& scan, ScanMode mode) {
    DocView& view = scan.view;
    TextSpot from{view.caret.position.paragraph, view.caret.position.offset};
    while (const std::optional<FoundWord> word = NextWord(from.paragraph, from.offset)) {
        from = {word->paragraph, word->last + 1};
        if (word->text.size() > kLongestWord || (mode == ScanMode::StopAtUnknown && scan.Accepts(word->text)))
            continue;

        if (const char* replacement = scan.changes.Find(word->text)) {
            word->Select(view, replacement);
            SplReplaceKeepCase(view, word->Part(replacement), replacement, UndoAction::SpellCheck);
            from = {view.caret.position.paragraph, view.caret.position.offset};
        } else if (mode == ScanMode::StopAtUnknown) {
            scan.word = *word;
            word->Select(view, word->text);
            FndShowSelection(view);
            return true;
        }
    }
    return false;
}

}  // namespace

bool WordList::Add(std::string_view word, std::string_view replacement) {
    const size_t used = texts_.size();
    if (!texts_.Resize(used + word.size() + replacement.size() + 2))
        return false;
    CopyText(texts_.Span().subspan(used), word);
    CopyText(texts_.Span().subspan(used + word.size() + 1), replacement);
    return true;
}

const char* WordList::Find(std::string_view word) const {
    const char* found = FindExactly(word);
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

std::string FoundWord::Part(std::string_view replacement) const {
    const bool leavesPeriod = text.size() > 1 && text.ends_with('.') && !replacement.ends_with('.');
    return text.substr(0, text.size() - leavesPeriod);
}

void FoundWord::Select(DocView& view, std::string_view replacement) const {
    FndSelect(view, {paragraph, start}, {paragraph, Part(replacement) == text ? last + 1 : last});
}

bool SplScanWords(SpellScan& scan, ScanMode mode) {
    while (!ScanFlow(scan, mode)) {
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
