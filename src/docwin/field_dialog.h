// The dialog with which fields are inserted and edited.
#pragma once

struct Document;
struct DocView;

/// Edits the selected field, whose code is `code`, or for null inserts a new one. True when it was confirmed.
bool DdlFieldDialog(Document& doc, DocView& view, char* code);

/// What the modeless list of merge fields keeps.
struct MergeFieldListState;

bool DdlOpenMergeFieldList(Document& doc, DocView& view);

/// Points an open list at another view; null when no document is active.
void DdlMergeFieldListSync(Document* doc, DocView* view, bool force);

/// Carries out what the list has asked of the active view.
bool DdlMergeFieldRequest(DocView& view, MergeFieldListState& state);

/// Puts one of the document's merge fields at the caret. The caller records the undo.
bool DdlInsertMergeField(Document& doc, DocView& view, int index);
