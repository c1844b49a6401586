// The modeless dialog from which special characters are inserted.
#pragma once

struct Document;
struct DocView;
struct SymbolDialogState;

bool WpvInsertSymbolDialog(DocView& view);

/// Points an open dialog at another view; null when no document is active.
void SymSetTarget(Document* doc, DocView* view);

/// Inserts the dialog's current character at the caret.
void WpvInsertSymbol(DocView& view, SymbolDialogState& state);
