// What the clipboard holds, and moving that into a document of its own.
#include "document/inline_codes.h"
#include "docwin/clipboard.h"
#include "docwin/module.h"
#include "docwin/object_copy.h"
#include "docwin/table_copy.h"
#include "graphics/colour_list.h"
#include "objects/page_lists.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/text_copy.h"

namespace {

// Only the first character counts: an object anchored later in the paragraph does not lead. The
// length is tested first, so the text of an empty paragraph is not read.
PageObject* WpvClipLeadingObject(const Paragraph& chain) {
    return chain.length > 0 && chain.text[0] == kAnchorCode ? AnchorObject(chain.text) : nullptr;
}

// Whatever was held is destroyed here, so a caller that copies from the old contents must have
// finished before it calls. The record comes back with a raised serial and the rest at its
// defaults, apart from kind and document.
DocClipboard& Replace(ClipKind kind, Document& document) {
    WpvClipClear();
    DocClipboard& clipboard = WpvClipboard();
    clipboard.kind = kind;
    clipboard.document = &document;
    return clipboard;
}

/// Gives each set a row of stops in the document's own heap.
bool CopyTabStops(Document& document) {
    for (TabSet& set : document.tabSets) {
        DocTable<TabStop> stops{};
        if (set.count > 0 && !WpvCopyTable(document, {set.stops, set.count}, stops))
            return false;
        // Up to here the set copied with the table still points at the stops of the source
        // document.
        set.stops = stops.entries;
    }
    return true;
}

bool CopyFormatTables(const Document& source, Document& target) {
    const auto copy = [&](auto... tables) { return (WpvCopyTable(target, source.*tables, target.*tables) && ...); };
    // The formats name their colours by index, so the colours have to come along.
    if (!copy(&Document::faces, &Document::charFormats, &Document::paraFormats, &Document::charStyles,
              &Document::paraStyles, &Document::pageLayouts, &Document::sections, &Document::tabSets,
              &Document::bullets, &Document::borderSets, &Document::colours))
        return false;
    // The copied layouts would still name the master objects of the source, so the new document
    // starts without masters.
    for (PageLayout& layout : target.pageLayouts) {
        layout.masters = nullptr;
        layout.masterCount = 0;
    }
    return CopyTabStops(target);
}

/// Replaces what is held by a copy in `target`.
bool HoldCopyIn(Document& target) {
    // This refers to the live record, which the hold functions below replace. The source is
    // therefore taken first, and kind and count are passed by value. A failed copy replaces
    // nothing, so the comparison at the end then finds the old document and gives false.
    const DocClipboard& held = WpvClipboard();
    Document& source = *held.document;
    if (held.text) {
        Paragraph* chain = ParCopyChain(target, source, held.text, nullptr, nullptr, ChainEnd::Copy);
        if (chain)
            WpvClipHoldText(target, chain, held.kind);
    } else if (held.object) {
        if (PageObject* object = WpvCopyObject(target, source, *held.object, true))
            WpvClipHoldObject(target, object);
    } else if (PageObject** objects = WpvCopyObjectList(target, source, held.objects, held.count)) {
        WpvClipHoldObjects(target, objects, held.count);
    }
    return held.document == &target;
}

}  // namespace

DocClipboard& WpvClipboard() {
    static DocClipboard clipboard;
    return clipboard;
}

void WpvClipClear() {
    // Freeing a document asks the clipboard about itself, so the record is emptied first.
    const DocClipboard old = std::exchange(WpvClipboard(), {.serial = WpvClipboard().serial + 1});
    if (old.text)
        ParFreeChain(*old.document, old.text);
    if (old.object)
        ObjDestroy(*old.document, *old.object);
    if (old.objects)
        WpvFreeObjectList(*old.document, old.objects, old.count);
    // The document goes last, because the text and objects above are freed through it.
    if (old.ownsDocument)
        WpvFreeDocument(old.document);
}

// Takes over the chain, which must belong to the document given, since clearing frees it there.
// The leading object only points into the chain and is not destroyed separately.
void WpvClipHoldText(Document& document, Paragraph* chain, ClipKind kind) {
    DocClipboard& clipboard = Replace(kind, document);
    clipboard.text = chain;
    clipboard.leadingObject = WpvClipLeadingObject(*chain);
}

void WpvClipHoldObject(Document& document, PageObject* object) {
    DocClipboard& clipboard = Replace(ClipKind::Object, document);
    clipboard.object = object;
    clipboard.count = 1;
    clipboard.pasteBox = object->Outer();
    WpvShelveObject(*object);
}

void WpvClipHoldObjects(Document& document, PageObject** objects, int count) {
    DocClipboard& clipboard = Replace(ClipKind::ObjectList, document);
    clipboard.objects = objects;
    clipboard.count = count;
    for (PageObject* object : clipboard.Objects()) {
        const RECT outer = object->Outer();
        // UnionRect ignores an empty rectangle, so the first object sets the box. Objects spanning
        // 10 to 30 and 20 to 50 give 10 to 50.
        UnionRect(&clipboard.pasteBox, &clipboard.pasteBox, &outer);
        WpvShelveObject(*object);
    }
}

bool WpvClipRefersTo(const Document& document) {
    return WpvClipboard().document == &document;
}

// The page comes from the module's defaults, the formats from the source. The caller owns the
// result; if a table cannot be copied, the handle frees the half-filled document and null is
// returned.
Document* WpvClipNewDocument(Document& source) {
    const DefaultPage& page = WpvModule().defaultPage;
    const RECT& margins = page.margins;
    const PageSetup setup{{0, 0, page.width, page.length}, {margins.left, margins.top, margins.right, margins.bottom}};
    ScopedHandle<Document*, WpvFreeDocument> document(WpvCreateDocument(&setup));
    if (!document)
        return nullptr;
    LayDequeueDocument(*document);
    return CopyFormatTables(source, *document) ? document.Release() : nullptr;
}

bool WpvClipDetach() {
    DocClipboard& clipboard = WpvClipboard();
    if (!clipboard.document || clipboard.ownsDocument)
        return clipboard.ownsDocument;

    // Holding the copy resets the record, so the values to be put back are saved first.
    const DocClipboard before = clipboard;
    ScopedHandle<Document*, WpvFreeDocument> document(WpvClipNewDocument(*clipboard.document));
    if (!document || !HoldCopyIn(*document)) {
        // What cannot be copied is let go, so that the clipboard no longer depends on the document
        // it came from.
        WpvClipClear();
        return false;
    }
    LayDequeueDocument(*document.Release());
    clipboard.ownsDocument = true;
    clipboard.pasteOffset = before.pasteOffset;
    // The contents are the same as before, so the serial is too: holding the copy raised it from,
    // say, 5 to 6, and this makes it 5 again.
    clipboard.serial = before.serial;
    return true;
}
