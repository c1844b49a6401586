// What lies behind a loaded table of fields.
#pragma once

#include "dialogs/fields/value_helpers.h"
#include "graphics/colour_list.h"

/// The data of a colour-list field.
struct ColourFieldBlock : ColourListDesc {
    RowListOwner owner{};
};

/// The colour lists of all loaded tables, linked through `next`.
ColourListDesc* DrtFirstColourList();

/// Makes a table from the body of a stored record, as DrtLoadFields does once it has found that.
DialogField* DrtParseFields(HMODULE module, int dialogId, std::span<const uint8_t> body, int& count);
