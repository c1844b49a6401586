// The status strip of a document view: a line of help, and where the caret is.
#pragma once

#include "document/doc_view.h"
#include "platform/base/text_or_id.h"

/// Shows a help text in the frame's status strip; null clears it.
void WpvShowStatus(TextOrId text);

/// Puts that text back after something else has used the field.
void WpvRestoreStatus();

/// Shows a text in the same field without remembering it.
void WpvShowPassingStatus(TextOrId text);

/// Rewrites the fields whose values have changed, or all of them. Only the active view feeds the strip.
void WpvUpdateStatusBar(DocView& view, bool force);

/// Shows `page` of the document's page count. `total` is remembered as the count last shown.
void WpvShowPageNumber(Document& document, int page, int total, bool update);
