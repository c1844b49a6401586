// Finding and replacing text and formats.
#pragma once

struct Document;
struct DocView;

/// Drops the formats that the last search remembers, if they are this document's.
void FndForgetDocument(const Document& doc);

enum class FindMode { Find, Replace };

void FndRunDialog(DocView& view, FindMode mode, bool startAtOnce);

/// Repeats the last search.
void FndFindNext(DocView& view);

bool FndHasSearched();
bool FndLastWasReplace();
