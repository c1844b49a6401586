#include "platform/speller/suggestions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kMostSuggestions = 12;
constexpr int kLongestWord = 80;
constexpr int kMostLettersOff = 2;

// What each slip costs.
constexpr int kDoubling = 5;
constexpr int kApostrophe = 5;
constexpr int kSwap = 6;
constexpr int kSimilarLetter = 7;
constexpr int kVowelOff = 8;
constexpr int kLetterOff = 10;
constexpr int kOtherLetter = 11;

// What makes a word less likely to be the one that was meant.
constexpr int kOtherInitial = 4;
constexpr int kName = 3;
constexpr int kPossessive = 4;

/// A short word is within two slips of far too many others.
constexpr size_t kShortWord = 3;
constexpr int kShortWordLimit = kOtherLetter;
constexpr int kLimit = 2 * kOtherLetter;

/// The same number for letters that sound alike, and 0 for those like no other.
int Sound(char letter) {
    constexpr const char* kAlike[] = {"aeiouy", "cksz", "gj", "mn"};
    for (int sound = 0; sound < std::ssize(kAlike); ++sound) {
        if (std::strchr(kAlike[sound], letter))
            return sound + 1;
    }
    return 0;
}
constexpr int kVowelSound = 1;

/// A word, with what it costs to lack or to mistake each of its letters.
struct Letters {
    explicit Letters(std::string_view word) : text(word.data()), count(static_cast<int>(word.size())) {
        for (int i = 0; i < count; ++i) {
            sound[i] = Sound(text[i]);
            if (i > 0 && text[i] == text[i - 1])
                gap[i] = kDoubling;
            else if (text[i] == '\'')
                gap[i] = kApostrophe;
            else
                gap[i] = sound[i] == kVowelSound ? kVowelOff : kLetterOff;
        }
    }

    const char* text;
    int count;
    int sound[kLongestWord];
    int gap[kLongestWord];
};

int Exchange(const Letters& a, int i, const Letters& b, int j) {
    if (a.text[i] == b.text[j])
        return 0;
    return a.sound[i] != 0 && a.sound[i] == b.sound[j] ? kSimilarLetter : kOtherLetter;
}

/// The cost of the cheapest slips that turn one word into the other, or more than `limit`.
int Distance(const Letters& a, const Letters& b, int limit) {
    int cost[kLongestWord + 1][kLongestWord + 1];
    cost[0][0] = 0;
    for (int j = 0; j < b.count; ++j)
        cost[0][j + 1] = cost[0][j] + b.gap[j];

    for (int i = 0; i < a.count; ++i) {
        int cheapest = cost[i + 1][0] = cost[i][0] + a.gap[i];
        for (int j = 0; j < b.count; ++j) {
            int best = std::min(cost[i][j + 1] + a.gap[i], cost[i + 1][j] + b.gap[j]);
            best = std::min(best, cost[i][j] + Exchange(a, i, b, j));
            if (i > 0 && j > 0 && a.text[i] == b.text[j - 1] && a.text[i - 1] == b.text[j])
                best = std::min(best, cost[i - 1][j - 1] + kSwap);
            cost[i + 1][j + 1] = best;
            cheapest = std::min(cheapest, best);
        }
        // Only a swap reaches across a row, and it saves no more than this.
        if (cheapest > limit + kOtherLetter - kSwap)
            return cheapest;
    }
    return cost[a.count][b.count];
}

int Unlikeliness(const Lexicon::Entry& entry, std::string_view typed) {
    return (entry.key[0] != typed[0] ? kOtherInitial : 0) + (entry.word != entry.key ? kName : 0) +
           (entry.key.ends_with("'s") && !typed.ends_with("'s") ? kPossessive : 0);
}

struct Candidate {
    int cost;
    const Lexicon::Entry* entry;
};

std::vector<Candidate> FindCandidates(const Lexicon& lexicon, const std::string& typed) {
    const Letters letters(typed);
    const int limit = typed.size() <= kShortWord ? kShortWordLimit : kLimit;
    std::vector<Candidate> candidates;
    for (const Lexicon::Entry& entry : lexicon.Entries()) {
        const int length = static_cast<int>(entry.key.size());
        if (std::abs(length - letters.count) > kMostLettersOff || length > kLongestWord)
            continue;
        if (const int distance = Distance(letters, Letters(entry.key), limit); distance <= limit)
            candidates.push_back({distance + Unlikeliness(entry, typed), &entry});
    }
    return candidates;
}

}  // namespace

std::vector<std::string> Suggest(const Lexicon& lexicon, std::string_view word) {
    if (word.empty() || word.size() > kLongestWord)
        return {};
    std::vector<Candidate> candidates = FindCandidates(lexicon, LowerCase(word));
    std::ranges::stable_sort(candidates, {}, &Candidate::cost);

    std::vector<std::string> keys, words;
    for (const auto& [cost, entry] : candidates) {
        if (words.size() < kMostSuggestions && std::ranges::count(keys, entry->key) == 0) {
            keys.push_back(entry->key);
            words.push_back(entry->word);
        }
    }
    return words;
}
