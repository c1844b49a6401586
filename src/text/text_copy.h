// Copying text between documents. Every index in a paragraph belongs to one document's tables, so each is translated:
// styles and faces are matched by name, and the rest is interned in the target.
#pragma once

#include "document/document.h"

/// Each gives the index in the target, or -1. Faces and border sets give 0 instead.
int TxtCopyFontTo(const Document& source, Document& target, int face);
int TxtCopyCharFormatTo(Document& source, Document& target, int format);
int TxtCopyParaFormatTo(Document& source, Document& target, int format);
int TxtCopyBorderSetTo(Document& source, Document& target, int borderSet);

enum class ChainEnd { Copy, SkipWhenEmpty };

/// Copies from `first` through `last`, or to the chain's end for null. Gives the first copy, null on failure.
Paragraph* ParCopyChain(Document& target, Document& source, const Paragraph* first, const Paragraph* last,
                        Paragraph** lastCopy, ChainEnd end);
