// The entry points of the speller library, and what it makes of the punctuation and digits in a word.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/speller/speller_api.h"
#include "platform/speller/suggestions.h"

namespace {

/// A word between the periods and quotation marks that came with it.
struct Token {
    std::string before, word, after;

    // "'hello.'" becomes "'", "hello" and ".'". Text of marks alone, such as "...", goes wholly
    // into `before`: the last search gives npos, which plus 1 is 0, and the maximum lifts that to
    // `start`. Curly apostrophes inside the word become straight, so that both shapes are looked
    // up alike.
    explicit Token(std::string_view text = "") {
        constexpr char kMarks[] = {'.', '\'', kCurlyApostrophe, 0};
        const size_t start = std::min(text.find_first_not_of(kMarks), text.size());
        const size_t end = std::max(text.find_last_not_of(kMarks) + 1, start);
        before = text.substr(0, start);
        word = text.substr(start, end - start);
        after = text.substr(end);
        std::ranges::replace(word, kCurlyApostrophe, '\'');
    }

    /// The caller looks after a single final period itself.
    std::string With(const std::string& otherWord) const {
        // An `after` of "." becomes empty, while ".." stays whole.
        const bool dropsPeriod = after.ends_with('.') && !after.ends_with("..");
        return before + otherWord + after.substr(0, after.size() - dropsPeriod);
    }
};

/// Such as "221B", "SW1A", "42nd" and "1990s".
bool IsNumberOrCode(std::string_view word) {
    const size_t lastDigit = word.find_last_of("0123456789");
    if (lastDigit == word.npos)
        return false;
    constexpr std::string_view kEndings[] = {"st", "nd", "rd", "th", "s", "'s"};
    // The ending goes first because its small letters would fail the test below: "42nd" is judged
    // as "42". "abc1" keeps its small letters and is refused.
    if (std::ranges::count(kEndings, word.substr(lastDigit + 1)) > 0)
        word = word.substr(0, lastDigit + 1);
    return std::ranges::none_of(word, IsCharLowerA);
}

bool IsKnown(const Lexicon& lexicon, std::string_view word) {
    // Text without letters is known, the empty word included, so a joint at either end does no
    // harm.
    if (std::ranges::none_of(word, IsCharAlphaA) || lexicon.Knows(word) || IsNumberOrCode(word))
        return true;
    // "P.O" and "R&D" are as good as their parts.
    if (const size_t joint = word.find_first_of(".&"); joint != word.npos)
        return IsKnown(lexicon, word.substr(0, joint)) && IsKnown(lexicon, word.substr(joint + 1));
    return (word.ends_with("'s") || word.ends_with("'S")) && lexicon.Knows(word.substr(0, word.size() - 2));
}

template <size_t Size>
std::string InFolderOf(std::string_view path, const char (&name)[Size]) {
    // A path without a separator gives npos, which plus 1 is 0, and so an empty folder. The names
    // are fields of fixed size, and strnlen stops at their end even without a terminator.
    return std::string(path.substr(0, path.find_last_of("\\/:") + 1)).append(name, strnlen(name, Size));
}

}  // namespace

// One open speller. DictCheckWord sets the word and clears the suggestions; DictGetNextSug then
// walks through them, so the two calls depend on each other's order.
struct SpellerSession {
    Lexicon lexicon;
    std::string userDictionary;
    Token checked;
    std::optional<std::vector<std::string>> suggestions;  ///< Worked out when the first is asked for.
    size_t suggestionsGiven = 0;
};

extern "C" {
// The definitions below take their C linkage and their export from these declarations, which must
// come first.
__declspec(dllexport) DictOpenProc DictOpen;
__declspec(dllexport) DictCheckWordProc DictCheckWord;
__declspec(dllexport) DictGetNextSugProc DictGetNextSug;
__declspec(dllexport) DictAddWordProc DictAddWord;
__declspec(dllexport) DictCloseProc DictClose;
}

SpellerHandle DictOpen(const char* path, const LanguageRecord* language, HMODULE) {
    auto session = std::make_unique<SpellerSession>();
    if (!session->lexicon.AddFile(InFolderOf(path, language->dictionary)))
        return nullptr;
    session->userDictionary = InFolderOf(path, language->userDictionary);
    // The result is ignored, since a user may not have a dictionary yet. Only the main one is
    // required.
    session->lexicon.AddFile(session->userDictionary);
    return session.release();
}

int16_t DictCheckWord(SpellerHandle speller, const char* word) {
    speller->checked = Token(word);
    speller->suggestions.reset();
    speller->suggestionsGiven = 0;
    return !IsKnown(speller->lexicon, speller->checked.word);
}

int16_t DictGetNextSug(SpellerHandle speller, char* suggestion) {
    if (!speller->suggestions)
        speller->suggestions = Suggest(speller->lexicon, speller->checked.word);
    if (speller->suggestionsGiven == speller->suggestions->size())
        return 0;
    const std::string next = speller->checked.With((*speller->suggestions)[speller->suggestionsGiven++]);
    // At most 255 characters are copied, which leaves room for the terminator in the caller's
    // buffer of kSuggestionSize.
    suggestion[next.copy(suggestion, kSuggestionSize - 1)] = 0;
    return 1;
}

int16_t DictAddWord(SpellerHandle speller, const char* word) {
    const Token token(word);
    // Knows is stricter than IsKnown, so a word accepted only for its parts, such as "R&D", can
    // still be added.
    if (token.word.empty() || speller->lexicon.Knows(token.word))
        return 1;
    // The word is added in memory first and stays known for this session even when the file cannot
    // be written.
    speller->lexicon.Add(token.word);
    return AppendToDictionary(speller->userDictionary, token.word);
}

void DictClose(SpellerHandle speller) {
    delete speller;
}
