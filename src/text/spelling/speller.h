// The speller library of the current language, which is loaded only while a check runs.
#pragma once

#include <span>

#include "platform/speller/speller_api.h"

struct Speller {
    HMODULE library;
    SpellerHandle handle;
    DictCheckWordProc* checkWord;
    DictGetNextSugProc* getNextSuggestion;
    DictAddWordProc* addWord;
    DictCloseProc* close;

    bool Knows(const char* word) const { return checkWord(handle, word) == 0; }
    void Add(const char* word) const { addWord(handle, word); }

    /// For the word last asked about; false when there are no more.
    bool NextSuggestion(std::span<char, kSuggestionSize> out) const { return getNextSuggestion(handle, out.data()); }
};

/// Null when the speller cannot be had. Only a missing dictionary is reported.
const Speller* SplOpen(HWND owner);
void SplClose(const Speller* speller);
