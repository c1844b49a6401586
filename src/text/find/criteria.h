// What a search looks for, what takes its place, and when a format counts as the one looked for.
#pragma once

#include <string_view>

#include "text/para_formatting.h"

enum class SearchDirection { Forwards, Backwards };
enum class SearchScope { CurrentFlow, AllFlows };

/// Partial formats, each null when there is none. The extras count only beside a paragraph format.
struct SearchFormats {
    const CharFormat* character = nullptr;
    const ParaChange* paragraph = nullptr;
    const ParaChangeExtras* extras = nullptr;

    bool Any() const { return character || paragraph; }
};

struct SearchCriteria {
    /// Empty to look for formats only. Forwards, ^n is any break, ^r one between two texts, ^t a tab and ^^ a caret.
    std::string_view pattern;
    SearchFormats formats;
    bool ignoreCase = false;
    bool wholeWords = false;
    SearchDirection direction = SearchDirection::Forwards;
    SearchScope scope = SearchScope::AllFlows;

    bool Any() const { return !pattern.empty() || formats.Any(); }
};

struct Replacement {
    std::string_view text;  ///< When it is empty and there are formats, the text that was found stays.
    SearchFormats formats;
};

/// In these two a mixed value matches anything.
bool FndMatchCharFormat(const CharFormat& searched, const CharFormat& actual);
bool FndMatchParaFormat(const Document& doc, const ParaFormat& actual, const ParaChange& searched,
                        const ParaChangeExtras* extras);
