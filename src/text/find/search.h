// Finding and replacing across the flows of a document. A search begins at the caret, and ends when it comes round to
// the view's `findFlow`.
#pragma once

#include "document/undo_action.h"
#include "text/find/criteria.h"

/// Finds the next match for the user to see. Despite its name it replaces nothing.
bool FndReplaceOne(DocView& view, const SearchCriteria& criteria);

/// Lays out the selected range, scrolls to it and highlights it.
void FndShowSelection(DocView& view);

/// Replaces the selection within the open undo record of that action, and lays out and paints the flow again.
bool FndReplaceSelectionAfterDelete(TextFlow& flow, DocView& view, const Replacement& replacement, UndoAction action);

/// Works forwards, beginning with the selection when that is a match. False when a replacement failed; those before it
/// stay.
bool FndReplaceAll(DocView& view, SearchCriteria criteria, const Replacement& replacement, bool matchSelected);
