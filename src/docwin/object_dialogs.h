// The dialogs of groups, guides and OLE objects.
#pragma once

#include "document/page_object.h"

struct Document;
struct DocView;

bool DdlGroupDialog(Document& doc, DocView& view, GroupObject& group);
/// Edits the guides of one direction: those of every page of the page's layout, or with `master` false the page's
/// own, the list that a double-clicked guide came from. The index chooses the position shown first.
bool DdlGuidesDialog(DocView& view, int page, int guideIndex, bool horizontal, bool master = true);

/// Runs a verb of the object's server; for a negative one, the dialog of its frame. True when the object changed.
bool WpvOleObjectVerb(Document& doc, DocView& view, OleObject& object, int verb);

/// Whether its server says that the verb never changes the object.
bool WpvOleVerbNeverChanges(Document& doc, OleObject& object, int verb);

bool BdrGridDialog(Document& doc, DocView& view);
