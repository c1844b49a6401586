// The commands of a document view, whether they come from a menu, a key or the format strip.
#pragma once

#include "document/doc_view.h"

/// The command is the low word of `wParam`. Some results carry `kHandled` (pane.h).
LRESULT WcmDispatch(Document& document, DocView& view, WPARAM wParam, LPARAM lParam);

/// Fits the page, or goes back from that to the preferred zoom.
void WpvToggleFitPage(DocView& view);
