// Checking the spelling of a document's text.
#pragma once

struct DocView;

void SplCheckDocument(DocView& view);
