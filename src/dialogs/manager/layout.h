// The layout of a dialog as it is read from a resource file: its window and its items, in dialog units.
#pragma once

#include <span>

#include "platform/base/win32.h"

struct DialogRecord;

inline constexpr int kLayoutTextSize = 128;

struct DialogTemplateItem {
    POINT position;
    SIZE size;
    int id;
    DWORD style;
    char className[16];
    char text[kLayoutTextSize];
};

/// The items follow this record in its block.
struct DialogTemplate {
    DWORD style;
    POINT position;
    SIZE size;
    char className[20];
    char caption[kLayoutTextSize];
    std::span<DialogTemplateItem> items;
};

/// The layout in the body of a stored record, as one block for MemFree; null when it is cut short.
DialogTemplate* DlgReadTemplate(std::span<const uint8_t> body);

/// A place in dialog units as pixels.
RECT DlgUnitsToPixels(POINT position, SIZE size);

/// Makes the items of a layout in a record whose table has their number, and starts its background region. The first
/// move of the keyboard then goes to the first of them.
bool DlgCreateLayoutItems(DialogRecord& record, const DialogTemplate& layout, HMODULE module);
