// The dialog with which fields are inserted and edited.
#pragma once

struct Document;
struct DocView;

/// Edits the selected field, whose code is `code`, or for null inserts a new one. True when it was confirmed.
bool DdlFieldDialog(Document& doc, DocView& view, char* code);
