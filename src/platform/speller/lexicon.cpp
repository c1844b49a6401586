#include "platform/speller/lexicon.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/device_names.h"
#include "platform/base/scoped.h"

namespace {

/// So that the user's few words do not make the whole main dictionary move.
constexpr size_t kRoomForUserWords = 1000;

/// The names of the dictionaries come from the language file. A device of such a name is no dictionary, and a read
/// from a port may never end.
FILE* OpenDictionary(const std::string& path, const char* mode) {
    return PathNamesDevice(path) ? nullptr : std::fopen(path.c_str(), mode);
}

std::string ReadAll(FILE* file) {
    std::string text;
    char block[4096];
    while (const size_t size = std::fread(block, 1, sizeof block, file))
        text.append(block, size);
    return text;
}

bool KeyPrecedes(const Lexicon::Entry& a, const Lexicon::Entry& b) {
    return a.key < b.key;
}

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

bool Lexicon::AddFile(const std::string& path) {
    const ScopedStdioFile file(OpenDictionary(path, "rb"));
    if (!file)
        return false;
    const std::string words = ReadAll(file.Get());
    const std::string keys = LowerCase(words);
    const auto known = static_cast<ptrdiff_t>(entries_.size());
    if (entries_.empty())
        entries_.reserve(std::ranges::count(words, '\n') + kRoomForUserWords);
    for (size_t start = 0, end = 0; start < words.size(); start = end + 1) {
        end = std::min(words.find_first_of("\r\n", start), words.size());
        if (end > start)
            entries_.push_back({keys.substr(start, end - start), words.substr(start, end - start)});
    }

    // The main dictionary comes in order; the user's does not.
    const auto added = entries_.begin() + known;
    if (!std::is_sorted(added, entries_.end(), KeyPrecedes))
        std::sort(added, entries_.end(), KeyPrecedes);
    std::inplace_merge(entries_.begin(), added, entries_.end(), KeyPrecedes);
    return true;
}

void Lexicon::Add(std::string_view word) {
    const Entry entry{LowerCase(word), std::string(word)};
    entries_.insert(std::ranges::upper_bound(entries_, entry, KeyPrecedes), entry);
}

bool Lexicon::Knows(std::string_view word) const {
    if (word.empty())
        return false;
    const bool allCapitals = std::ranges::none_of(word, IsCharLowerA);
    const auto spelledSo = [&](const Entry& entry) {
        return allCapitals ||
               (entry.word.ends_with(word.substr(1)) && (entry.word[0] == word[0] || IsCharUpperA(word[0])));
    };
    const std::string key = LowerCase(word);
    const auto first = std::ranges::lower_bound(entries_, key, {}, &Entry::key);
    return std::any_of(first, std::ranges::upper_bound(first, entries_.end(), key, {}, &Entry::key), spelledSo);
}

bool AppendToDictionary(const std::string& path, std::string_view word) {
    const ScopedStdioFile file(OpenDictionary(path, "a+b"));
    if (!file)
        return false;
    // Whoever edits the file by hand may leave its last line open.
    const bool lineOpen = std::fseek(file.Get(), -1, SEEK_END) == 0 && std::fgetc(file.Get()) != '\n';
    const std::string line = (lineOpen ? "\r\n" : "") + std::string(word) + "\r\n";
    std::fseek(file.Get(), 0, SEEK_END);
    return std::fputs(line.c_str(), file.Get()) >= 0 && std::fflush(file.Get()) == 0;
}
