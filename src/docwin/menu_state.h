// Enables, checks and words the items of a menu that is about to open. The designer and the database forms see to
// their own items and pass the others to `WpmUpdateItem`.
#pragma once

#include "document/doc_view.h"

struct MenuContext {
    bool mainFlow;    ///< The active flow is the document's main flow.
    bool textMode;    ///< A text tool is working on text.
    bool selectMode;  ///< The select tool is chosen.
    Document* document;
    TextFlow* activeFlow;
    DocView* view;
};

void WpmUpdateMenu(DocView& view, HMENU menu);
void WpmInitState(DocView& view, MenuContext& context);

/// Items that it does not know are left as they are.
void WpmUpdateItem(HMENU menu, int id, int position, const MenuContext& context);

/// Whether Bring to Front and Send to Back are offered: objects, not text, are being worked on, some are selected,
/// and the current one is not anchored in text. The commands do nothing otherwise.
bool WpmCanReorder(const DocView& view);

void WpmEnableItem(HMENU menu, int id, bool enable);
void WpmCheckItem(HMENU menu, int id, bool check);
void WpmSetItemText(HMENU menu, int stringId, int id);

inline void WpmSetItemTextById(HMENU menu, int id, int stringId) {
    WpmSetItemText(menu, stringId, id);
}

/// Bit t is set when an object of type t is selected or belongs to a selected group.
unsigned WpmSelectedKinds(DocView& view);

/// Rebuilds the recent files at the end of a File menu.
void WpvAddRecentFiles(HMENU menu);
