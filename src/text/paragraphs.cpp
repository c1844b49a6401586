/*
 * Keeps a paragraph's record, text and pieces, three blocks of one heap, consistent while they are
 * made, resized and freed. ParReplaceText moves the bytes and leaves size, terminator and layout
 * flags to ParSetTextLength, which it calls before the move to grow and after it in any case.
 * Anchored objects are destroyed before the text, since only its codes lead to them.
 */
#include "text/paragraphs.h"

#include <algorithm>

#include "document/document.h"
#include "document/inline_codes.h"
#include "foundation/memory_heap.h"
#include "objects/page_lists.h"

namespace {

/// Typing adds a byte at a time.
constexpr int kTextSlack = 16;

}  // namespace

Paragraph* ParNew(Document& doc, int length, int lineCapacity) {
    ScopedHeapBlock<Paragraph> paragraph(MemHeapNew<Paragraph>(*doc.objectHeap));
    ScopedHeapBlock<char> text(MemHeapAllocArray<char>(*doc.objectHeap, length + 1));
    ScopedHeapBlock<TextLine> lines(MemHeapAllocArray<TextLine>(*doc.objectHeap, lineCapacity));
    // Whatever was allocated is freed by its scoped holder on this return.
    if (!paragraph || !text || !lines)
        return nullptr;
    paragraph->flags = kParaChanged;
    paragraph->text = text.Release();
    paragraph->length = length;
    paragraph->lines = lines.Release();
    return paragraph.Release();
}

bool ParSetTextLength(Paragraph& paragraph, int length) {
    paragraph.flags.Set(kParaChanged);
    // The length leaves out the terminating zero, for which the block needs one byte more.
    const size_t needed = length + 1;
    if (needed > MemHeapBlockSize(paragraph.text)) {
        if (!MemKeepResized(paragraph.text, MemHeapEnsure(paragraph.text, needed, kTextSlack)))
            return false;
    } else if (length < paragraph.length) {
        // A block that cannot shrink is as good as a smaller one.
        static_cast<void>(MemKeepResized(paragraph.text, MemHeapRealloc(paragraph.text, needed)));
    }
    // Clears everything behind the text, not just the terminator, so bytes worth keeping must
    // already lie below `length`.
    std::fill(paragraph.text + length, paragraph.text + MemHeapBlockSize(paragraph.text), 0);
    paragraph.length = length;
    return true;
}

bool ParReplaceText(Paragraph& paragraph, int offset, int removed, std::span<const char> bytes) {
    const int added = static_cast<int>(bytes.size());
    const int tail = paragraph.length - offset - removed;
    const int length = offset + added + tail;
    // Putting 5 bytes for 2 at offset 4 of a 10-byte text leaves a tail of 4 and a length of 13.
    // Room for the longer text must exist before the tail moves up.
    if (added > removed && !ParSetTextLength(paragraph, length))
        return false;
    std::memmove(paragraph.text + offset + added, paragraph.text + offset + removed, tail);
    std::ranges::copy(bytes, paragraph.text + offset);
    // This cannot fail, as the block is already large enough by now.
    return ParSetTextLength(paragraph, length);
}

void ParFreeAnchoredObjects(Document& doc, Paragraph& paragraph) {
    ParForEachCode(paragraph, kAnchorCode, [&](char* code) {
        if (PageObject* object = AnchorObject(code))
            ObjDestroy(doc, *object);
        // The code stays in the text, so it must not go on naming a destroyed object.
        SetAnchorObject(code, nullptr);
    });
}

void ParFreeOne(Document& doc, Paragraph* paragraph) {
    if (!paragraph)
        return;
    if (paragraph->flags.HasAny(kParaOwnsObjects))
        ParFreeAnchoredObjects(doc, *paragraph);
    MemHeapFree(paragraph->lines);
    MemHeapFree(paragraph->text);
    MemHeapFree(paragraph);
}

void ParFreeChain(Document& doc, Paragraph* first) {
    // The exchange steps to the next paragraph before the current one is freed.
    while (first)
        ParFreeOne(doc, std::exchange(first, first->next));
}

Paragraph* ParLast(Paragraph* paragraph) {
    while (paragraph && paragraph->next)
        paragraph = paragraph->next;
    return paragraph;
}
