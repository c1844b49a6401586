// Tab stops. The sets in a document's table are never edited: dialogs and the ruler work on free-standing copies, each
// one block of the memory layer that its holder frees with MemFree.
#pragma once

#include "document/document.h"

/// A free-standing copy; of null, an empty set with a mixed default interval. Null when memory runs out.
TabSet* TabSetCopy(const TabSet* set);

/// What happens when there is a stop near the new one already.
enum class TabInsertMode { KeepOld, Replace, Merge };

/// Gives the set, which may have moved; null when memory runs out, and then the old one stays valid.
TabSet* TabInsert(TabSet* set, const TabStop& stop, TabInsertMode mode);

inline constexpr int kNoTabStop = INT16_MIN;

/// Removes the first stop within `tolerance` and gives its position, or kNoTabStop.
int TabRemoveNear(TabSet& set, int position, int tolerance, TabType& type, TabLeader& leader);

bool TabSetEqual(const TabSet& a, const TabSet& b);

/// An index in the document's table, or -1 when memory runs out.
int TabSetIntern(Document& doc, const TabSet& set);

/// A free-standing set with the stops of all the paragraphs; those that not all of them have are marked.
TabSet* TabMergeParagraphs(const Document& doc, const Paragraph& first, const Paragraph* last);

/// A clear list holds positions whose stops are to go, and ends with kNoTabStop.
inline constexpr int kClearAllTabs = INT16_MAX;

/// Interns entry `index` with the stops of `set` and without those of `clearList`, which may be null; -1 on failure.
int TabApplyChange(Document& doc, int index, const TabSet& set, const int* clearList);

void TabFillDefault(const TabSet& base, TabSet& partial);

/// The x of the first stop right of `x`. Stops count from `originX`; a hanging `leftIndent` acts as one.
int TabNextStop(const Document& doc, int tabSet, int x, int originX, int leftIndent, TabType& type, TabLeader& leader);
