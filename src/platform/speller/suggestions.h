// Guessing which word was meant. Words are ranked by how likely the slips are that lead from them to what was typed:
// two letters swapped, a letter doubled or not, and one vowel for another cost less than any other change.
#pragma once

#include "platform/speller/lexicon.h"

/// The likeliest first, spelled as the dictionary has them.
std::vector<std::string> Suggest(const Lexicon& lexicon, std::string_view word);
