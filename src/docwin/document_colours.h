// A document's named colours as the user edits them in Define Colors, from the format strip's colour list or from a
// dialog's. A list that the user confirms there is the document's at once, whatever becomes of the dialog that
// offered it, and everything that shows the colours follows it.
#pragma once

#include <cstdint>

struct DialogField;
struct Document;
struct NamedColour;

/// Shows the document's colours in a colour-list field whose value is already set.
void WpvBindColours(DialogField& field, Document& doc);

/// Moves the list that the user has edited into the document's own heap and gives its rows, or null when memory runs
/// out. A list that differs marks the document changed, repaints its views and is listed anew in the format strip.
NamedColour* WpvAcceptColours(NamedColour* entries, int count, intptr_t document);
