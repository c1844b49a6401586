// The words that the speller knows. A dictionary file has one word on each line, in the ANSI code page, spelled with
// the capitals that the word always has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string LowerCase(std::string_view text);

class Lexicon {
public:
    struct Entry {
        std::string key;  ///< In lower case.
        std::string word;
    };

    /// False when the file cannot be opened.
    bool AddFile(const std::string& path);
    void Add(std::string_view word);

    /// A word is also known with a capital first letter, and all in capitals.
    bool Knows(std::string_view word) const;

    /// In the order of their keys.
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

/// Adds a line to a dictionary file, which is made if need be.
bool AppendToDictionary(const std::string& path, std::string_view word);
