// The named colours that a new document starts with, which the program's resources hold as a list of texts.
#pragma once

#include "graphics/colour_list.h"

/// An entry of that list reads "name:hex".
NamedColour WpvParseColour(const char* text);
