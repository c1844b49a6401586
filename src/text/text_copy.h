// Copying text between documents. Every index in a paragraph belongs to one document's tables, so each is translated:
// styles and faces are matched by name, and the rest is interned in the target.
#pragma once

#include "document/document.h"

/// Each gives the index in the target, or -1. Faces and border sets give 0 instead.
int TxtCopyFontTo(const Document& source, Document& target, int face);
int TxtCopyCharFormatTo(Document& source, Document& target, int format);
int TxtCopyCharStyleTo(Document& source, Document& target, int style);
int TxtCopyParaFormatTo(Document& source, Document& target, int format);
int TxtCopyParaStyleTo(Document& source, Document& target, int style);
int TxtCopyTabSetTo(const Document& source, Document& target, int tabSet);
int TxtCopyBulletTo(Document& source, Document& target, int bullet);
int TxtCopyBorderSetTo(Document& source, Document& target, int borderSet);

/// These translate in place what still holds the source's indexes and objects.
bool TxtCopyParaFormatRefsTo(Document& source, Document& target, ParaFormat& format);
bool TxtCopyCodesTo(Document& source, Document& target, Paragraph& paragraph);
bool TxtCopyAnchoredTo(Document& source, Document& target, Paragraph& paragraph);

/// An unlinked copy with its objects, and within one document with its lines; null on failure.
Paragraph* ParCopyOne(Document& target, Document& source, const Paragraph& paragraph);

enum class ChainEnd { Copy, SkipWhenEmpty };

/// Copies from `first` through `last`, or to the chain's end for null. Gives the first copy, null on failure.
Paragraph* ParCopyChain(Document& target, Document& source, const Paragraph* first, const Paragraph* last,
                        Paragraph** lastCopy, ChainEnd end);
