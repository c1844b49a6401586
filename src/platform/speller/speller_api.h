// What passes between the program and a speller library. Texts are in the ANSI code page. The five functions are
// exported under their plain names, with the C calling convention.
#pragma once

#include "platform/base/win32.h"
#include "platform/speller/language_record.h"

struct SpellerSession;
using SpellerHandle = SpellerSession*;

/// The room for one suggestion, with its terminator.
inline constexpr int kSuggestionSize = 256;

/// A word may hold letters, digits, '&', periods, and apostrophes of either shape.
inline constexpr char kCurlyApostrophe = '\x92';

/// The dictionaries lie in the folder part of `path`. Null when they cannot be read.
using DictOpenProc = SpellerHandle __cdecl(const char* path, const LanguageRecord* language, HMODULE library);

/// 0 for a known word.
using DictCheckWordProc = int16_t __cdecl(SpellerHandle speller, const char* word);

/// Writes the next suggestion for the word last checked, the likeliest first. 0 when there are no more.
using DictGetNextSugProc = int16_t __cdecl(SpellerHandle speller, char* suggestion);

/// Adds to the user's dictionary. 0 when the word will be forgotten on closing, since that could not be written.
using DictAddWordProc = int16_t __cdecl(SpellerHandle speller, const char* word);

using DictCloseProc = void __cdecl(SpellerHandle speller);
