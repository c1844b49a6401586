// Making, copying and destroying text flows and their areas. The main flow's areas are the pages, so its area array
// and the document's page array grow and shrink together.
#pragma once

#include "document/page_object.h"
#include "document/text_flow.h"

/// Gives a zeroed flow one area and an empty text. `owner` is null for the main flow.
bool TfrInitFlow(Document& doc, TextFlow& flow, int page, const RECT& rect, const Margins& insets, PageObject* owner,
                 int paraFormat);
TextFlow* TfrNewFlow(Document& doc, int page, const RECT& rect, const Margins& insets, PageObject* owner,
                     int paraFormat);

/// A flow of `target` with a copy of one area of `flow`, and with its text or an empty one.
TextFlow* TfrCopyFlow(Document& target, PageObject* owner, Document& source, const TextFlow& flow, int areaIndex,
                      bool copyText);

/// Queues the layout of a copy whose lines could not be taken over. It waits until the copy is put to use.
void TfrRefreshStaleLines(TextFlow& flow);

/// Frees the text and the areas; `TfrDestroyFlow` the record too.
void TfrClearFlow(TextFlow& flow);
void TfrDestroyFlow(TextFlow& flow);

/// Destroys the frame's flow, if the frame owns it.
void TfrReleaseFlow(TextFrame& frame);

/// Null for the main flow.
TextFrame* TfrFlowOwner(const TextFlow& flow);

/// These three leave it to their callers to report a failure.
bool TfrInitAreas(TextFlow& flow);
bool TfrResizeAreas(TextFlow& flow, int count);
FlowArea* TfrCopyArea(Document& doc, const TextFlow& flow, int index);

/// The main flow's areas lie in no heap, so they do not go with the document's heaps.
void TfrFreeAreas(TextFlow& flow);
