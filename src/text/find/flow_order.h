// The round that searching and spelling make through a document: the frames of the pages, those of the master pages,
// and the main flow where it can be seen. The order is the same in both directions.
#pragma once

#include "text/find/criteria.h"

/// Puts the caret at the start of the first text frame, and makes that the flow at which the round ends. False when
/// the document has no frame; the main flow then takes its place.
bool FndBeginAtFirstFrame(DocView& view);

/// Moves the caret to the start of the next flow or, backwards, to its end. False when the round is complete.
bool FndNextFlow(DocView& view, SearchDirection direction, SearchScope scope);

/// Puts the caret at that end of a flow from which a search in this direction begins.
bool FndEnterFlow(TextFlow& flow, DocView& view, SearchDirection direction);
