// What the format dialogs need around their fields: values that may differ across a selection, colour lists that
// write back to their owner, and list entries with a small image.
#pragma once

#include "dialogs/fields/field.h"
#include "graphics/colour_list.h"

struct GadgetDrawItem;

/// A 16-bit value of -32768 (0x8000), or a byte of 255, stands for "mixed" in both directions.
void DrtSetWordField(DialogField& field, int value);
void DrtSetByteField(DialogField& field, int value);
int16_t DrtGetWordField(const DialogField& field);
uint8_t DrtGetByteField(const DialogField& field);

/// The same for as many consecutive fields as there are values.
void DrtSetWordFields(DialogField* first, std::span<const int16_t> values);
void DrtGetWordFields(const DialogField* first, std::span<int16_t> values);

/// Where an editor keeps its named colours. The rows are a block of a MemHeap.
struct RowListOwner {
    NamedColour** rows;
    int* count;
};

/// Shows the owner's colours in a colour-list field whose value is already set; colours that the user defines flow
/// back at once. The field keeps a copy of `owner`.
void DrtBindRowList(const RowListOwner& owner, DialogField& field);

/// The same for an owner that takes what the user defines itself: `accept` is given it, with `data`.
void DrtBindColourList(DialogField& field, NamedColour* entries, int count, ColourListAccept accept, intptr_t data);

/// Copies new rows to a RowListOwner and frees them. Gives the owner's rows, or null when memory runs out.
NamedColour* DrtStoreRowList(NamedColour* rows, int count, void* owner);

/// Draws a list entry's text behind a small image. Without an image of its own it is marked as the font types
/// `fontType` (TRUETYPE_FONTTYPE or not) ask.
void DlgDrawListText(const GadgetDrawItem& item, const char* text, unsigned fontType, int image = 0);

// The steps of drawing any owner-drawn list entry.

/// False for a request that only moves the focus.
bool DlgEntryNeedsDrawing(const GadgetDrawItem& item);

/// Fills `area` and draws a text in it, in the dialog font and the colours of the entry's state.
void DlgDrawEntryText(const GadgetDrawItem& item, const RECT& area, POINT at, std::string_view text);

/// The last step, for every request.
void DlgDrawEntryFocus(const GadgetDrawItem& item);
