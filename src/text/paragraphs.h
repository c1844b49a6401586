// Making, resizing and freeing paragraphs. All their blocks lie in the document's object heap.
#pragma once

#include <span>

#include "document/paragraph.h"

struct Document;

/// An unlinked paragraph with a text of `length` zero bytes and room for `lineCapacity` pieces; null without memory.
Paragraph* ParNew(Document& doc, int length, int lineCapacity);

/// Makes room for a text of `length` bytes and marks the paragraph for layout. The text may move. The caller writes
/// the new bytes; when the text is to shrink it moves what it keeps first. The terminator is written here.
bool ParSetTextLength(Paragraph& paragraph, int length);

/// Replaces `removed` bytes at `offset` by `bytes`, which must not lie in the paragraph. Nothing changes on failure.
bool ParReplaceText(Paragraph& paragraph, int offset, int removed, std::span<const char> bytes);

/// Destroys the objects of its anchor codes.
void ParFreeAnchoredObjects(Document& doc, Paragraph& paragraph);

/// Frees a paragraph with its objects. Its neighbours still point at it.
void ParFreeOne(Document& doc, Paragraph* paragraph);
void ParFreeChain(Document& doc, Paragraph* first);

inline Paragraph* ParNext(const Paragraph& paragraph) {
    return paragraph.next;
}

inline Paragraph* ParPrev(const Paragraph& paragraph) {
    return paragraph.prev;
}

Paragraph* ParLast(Paragraph* paragraph);
