// The link from a document to its merge file. What the editor calls of it is declared in document/upcalls.h.
#pragma once

#include "database/merge/merge_source.h"
#include "document/document.h"
#include "document/upcalls.h"

/// As the document's `mergeRecord`, makes every merge field take its text from the field list anew.
inline constexpr int kMergeListChanged = -1;

/// Links the document to a merge file, or with no path clears its link, as the Set Merge File dialog does on OK.
/// `namesFirst`: the file's first record holds the names of the fields. A file whose fields cannot be read leaves the
/// document as it was, and is reported.
bool MrgSetFile(Document& doc, DocView& view, const char* path, MergeKind kind, bool namesFirst);
