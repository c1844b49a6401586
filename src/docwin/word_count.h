// Counting the text of a flow, and the dialog that shows the counts.
#pragma once

#include "document/doc_view.h"

struct TextCounts {
    int characters = 0, words = 0, lines = 0, paragraphs = 0, pages = 0;
};

/// Adds to all the counts but the pages.
void WpvCountText(const TextFlow& flow, TextCounts& counts);

void WpvWordCount(Document& document, DocView& view);
