// The link from a document to its merge file. What the editor calls of it is declared in document/upcalls.h.
#pragma once

#include "database/merge/merge_source.h"
#include "document/document.h"
#include "document/upcalls.h"

/// As the document's `mergeRecord`, makes every merge field take its text from the field list anew.
inline constexpr int kMergeListChanged = -1;
