// The few words in which the find dialog tells what a partial format sets.
#pragma once

#include "text/para_formatting.h"

enum class FormatPart : uint8_t { Character = 0x01, Paragraph = 0x02 };

/// Shows as much as fits in a control of the dialog, and tells which parts set anything.
FlagSet<FormatPart> FndDescribeFormats(HWND dialog, int item, const Document& doc, const CharFormat& character,
                                       const ParaChange& paragraph, const ParaChangeExtras& extras);
