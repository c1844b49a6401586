// Pasting text and objects, and placing objects on a page.
#include <algorithm>

#include "document/frame_busy.h"
#include "document/inline_codes.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/module.h"
#include "docwin/object_copy.h"
#include "docwin/paragraph_surgery.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/clipboard.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/editing/drag_rect.h"
#include "objects/editing/selection.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"
#include "objects/pictures/picture_object.h"
#include "res/docwin.h"
#include "text/paragraphs.h"
#include "text/positions.h"
#include "text/text_copy.h"

namespace {

void WpvApplyParaFormatToChain(Paragraph* chain, int format) {
    for (Paragraph* paragraph = chain; paragraph; paragraph = paragraph->next)
        paragraph->format = format;
}

void WpvStripInlineCodes(Document& document, Paragraph* chain) {
    for (Paragraph* paragraph = chain; paragraph; paragraph = paragraph->next) {
        ParFreeAnchoredObjects(document, *paragraph);
        int length = 0;
        for (int offset = 0; offset < paragraph->length;) {
            const char byte = paragraph->text[offset];
            offset += ParUnitSize(*paragraph, offset);
            if (byte > kOptionalHyphen)
                paragraph->text[length++] = byte;
        }
        paragraph->flags.Clear(kParaOwnsObjects | ParaFlag::HasNumbering);
        ParSetTextLength(*paragraph, length);
    }
}

/// A copy of text held in `source` to insert at the caret, which the caller then owns.
Paragraph* CopyToPaste(Document& document, const TextPos& caret, FlagSet<PasteOption> options, Document& source,
                       const Paragraph* held) {
    // Text that was copied up to the end of a flow ends with a break that the target has of its own.
    const Paragraph& target = *caret.paragraph;
    const bool atFlowEnd = caret.offset == target.length && target.next && target.next->IsEnd();
    const bool skipsBreak = atFlowEnd && held->next && !options.Has(PasteOption::KeepLastBreak);
    Paragraph* chain =
        ParCopyChain(document, source, held, nullptr, nullptr, skipsBreak ? ChainEnd::SkipWhenEmpty : ChainEnd::Copy);
    if (chain && options.Has(PasteOption::PlainText)) {
        WpvApplyParaFormatToChain(chain, target.format);
        WpvStripInlineCodes(document, chain);
    }
    return chain;
}

/// The paragraphs to insert at the caret, which the caller then owns: a copy of `own`, text of the document, or what
/// the clipboard holds.
Paragraph* ChainToPaste(Document& document, const TextPos& caret, FlagSet<PasteOption> options, const Paragraph* own) {
    DocClipboard& clipboard = WpvClipboard();
    Paragraph* chain = nullptr;
    if (own) {
        chain = CopyToPaste(document, caret, options, document, own);
    } else if (clipboard.kind == ClipKind::PlainText) {
        chain = std::exchange(clipboard.text, nullptr);
        WpvClipClear();
        WpvApplyParaFormatToChain(chain, caret.paragraph->format);
    } else {
        chain = CopyToPaste(document, caret, options, *clipboard.document, clipboard.text);
    }
    if (chain && options.Has(PasteOption::FirstParagraphOnly))
        ParFreeChain(document, std::exchange(chain->next, nullptr));
    return chain;
}

bool WpvInsertChainAtCaret(TextFlow& flow, DocView& view, Paragraph* chain) {
    TextPos tail = view.caret.position;
    Paragraph& head = *tail.paragraph;
    if (!WpvSplitParagraph(flow, tail)) {
        ParFreeChain(*flow.document, chain);
        return false;
    }
    const bool single = !chain->next;
    Paragraph* last = WpvLinkParagraphs(&flow, &head, chain);
    int seam = 0;
    Paragraph* first = WpvJoinParagraphs(flow, head, JoinFormat::OfFirst, seam);
    if (first == &head && single)
        last = first;
    seam = last->length;
    Paragraph* end = WpvJoinParagraphs(flow, *last, JoinFormat::OfFirst, seam);
    WpvPutCaret(view, end ? *end : *last, seam);
    PosSkipFormatCodes(view.caret.position);
    // A join too long for one paragraph would leave the pasted text in paragraphs of its own. It is refused as memory
    // is: the block that holds a paragraph's text cannot grow so far.
    if ((first && first != &head) || (end && end != last))
        MemRefuse();
    return first == &head && end == last;
}

/// The last page that begins at or above a y of the view's plane.
int WpvPageAtOffset(const Document& document, int y) {
    int page = 0;
    while (page + 1 < document.pageCount && document.pages[page + 1].top <= y)
        ++page;
    return page;
}

/// Keeps a move inside bounds; when the box is too large for them, its start stays inside.
int ClampMove(int distance, int start, int end, int low, int high) {
    return std::max(std::min(distance, high - end), low - start);
}

/// The page and the move that put the held objects where in the window they were when they were copied.
POINT MoveIntoWindow(Document& document, DocView& view, int& page) {
    const DocClipboard& clipboard = WpvClipboard();
    const RECT client = WpvClientRect(view);
    const auto inWindow = [](int offset, int size) { return offset < 0 || offset > size ? 0 : offset; };
    const int x = view.originX + inWindow(clipboard.pasteOffset.x, WpvUnitsX(view, client.right));
    const int y = view.originY + inWindow(clipboard.pasteOffset.y, WpvUnitsY(view, client.bottom));
    page = WpvPageAtOffset(document, y);

    const RECT bounds = ObjGetDesignBounds(view, page).rect;
    const RECT& box = clipboard.pasteBox;
    return {ClampMove(x - box.left, box.left, box.right, bounds.left, bounds.right),
            ClampMove(y - document.pages[page].top - box.top, box.top, box.bottom, bounds.top, bounds.bottom)};
}

bool WpvPasteObjectInText(Document& document, DocView& view) {
    const DocClipboard& clipboard = WpvClipboard();
    PictureObject* copy = As<PictureObject>(WpvCopyObject(document, *clipboard.document, *clipboard.object, true));
    if (!copy)
        return false;
    copy->state = {};
    if (!PctInsertInline(view, copy)) {
        ObjDestroy(document, *copy);
        return false;
    }
    ObjUpdateLayout(document, *copy, kNoPage, ObjectUpdate::Relayout);
    return LayReformatObject(view, *copy, Reformat::Pending);
}

/// Pastes the object with which the held text begins as an object of its own, in the window's corner.
bool WpvPasteLeadingObject(DocView& view) {
    Document& document = *view.document;
    const DocClipboard& clipboard = WpvClipboard();
    PageObject* object = WpvCopyObject(document, *clipboard.document, *clipboard.leadingObject, true);
    if (!object)
        return false;
    const int page = WpvPageAtOffset(document, view.originY);
    const RECT& area = document.mainFlow.areas[page].rect;
    const int x = ClampMove(view.originX, 0, object->width, 0, area.right);
    const int y = ClampMove(view.originY - document.pages[page].top, 0, object->height, 0, area.bottom);
    object->flags.Clear(ObjectFlag::Anchored);
    object->SetWrapping(WrapMode::Beside);
    object->wrap = Margins::All(kDefaultWrapMargin);
    object->SetBox(RectAt(x, y, object->width, object->height));
    // Nothing is recorded for this, and what was recorded before does not know of the object.
    UndoDiscard();
    return WpvInsertObjectCopy(document, view, *object, nullptr, page, 0, 0, {});
}

/// A remembered neighbour may be gone: a design that hears of a removal may rebuild the other labels of its page.
PageObject* IfInList(PageObject* first, const PageObject* remembered) {
    while (first && first != remembered)
        first = first->next;
    return first;
}

/// What a paste has done.
struct Pasted {
    bool changed = false;  ///< The document may have changed.
    bool objects = false;  ///< Objects may have been placed on the page.
};

/// Objects that fail part of the way may have been placed all the same.
Pasted PlacedObjects(bool placed) {
    return {true, placed};
}

Pasted PasteHeld(Document& document, DocView& view, FlagSet<PasteOption> options) {
    const DocClipboard& clipboard = WpvClipboard();
    const bool inText = view.EditsText();
    // Only a picture can stand in text; other objects go onto the page, while the user types as well.
    const bool onPage = clipboard.kind == ClipKind::ObjectList ||
                        (clipboard.kind == ClipKind::Object && !(inText && As<PictureObject>(clipboard.object)));
    if (onPage)
        return PlacedObjects(WpvPasteObjects(document, view, kPasteInWindow));
    if (clipboard.kind == ClipKind::Object)
        return {WpvPasteObjectInText(document, view)};
    if (clipboard.kind == ClipKind::Text && inText)
        return {WpvPasteText(*view.activeFlow, view, options)};
    if (clipboard.leadingObject)
        return PlacedObjects(WpvPasteLeadingObject(view));
    return {};
}

/// The work of a text paste once its undo is recorded; false when it fails part of the way.
bool PasteRecordedText(TextFlow& flow, DocView& view, FlagSet<PasteOption> options, const Paragraph* own) {
    const PendingRelayout pending(flow, view, InvalidateFlag::BeginNow);
    WpvSelectionChanged(view);
    WpvScrollToCaretPending() = true;
    if (view.HasRange() && !WpvDeleteSelection(view))
        return false;
    Paragraph* chain = ChainToPaste(*flow.document, view.caret.position, options, own);
    return chain && WpvInsertChainAtCaret(flow, view, chain);
}

}  // namespace

void WpvPaste(DocView& view, FlagSet<PasteOption> options) {
    Document& document = *view.document;
    const ViewDc context(view);
    if (!context)
        return;
    const int failures = MemFailureCount();
    Pasted pasted;
    if (WpvClipIsOurs(WpvModule().clipboardFormat))
        pasted = PasteHeld(document, view, options);
    else if (view.EditsText() && ClipHasFormat(CF_TEXT))
        pasted = {WpvPasteText(*view.activeFlow, view, options)};
    else if (!view.EditsText() && CntCanPaste(kPictureFormats))
        pasted = PlacedObjects(OclPaste(view));
    else if (WpvSystemClipboardHasPicture() && WpvClipTakePicture(document, view, 0)) {
        pasted = PasteHeld(document, view, options);
        // The next paste takes the other program's picture afresh, so the copy held for this one would only keep its
        // private file until the program ends.
        WpvClipClear();
    }

    if (pasted.objects)
        WpvSyncSelectionMode(view);
    if (pasted.changed)
        document.modified = true;
    else
        WpvTellShortageSince(view.window, failures);
}

bool WpvPasteText(TextFlow& flow, DocView& view, FlagSet<PasteOption> options) {
    const FrameBusyScope busy(str::Pasting);
    const bool ours = WpvClipIsOurs(WpvModule().clipboardFormat);
    // What is still held from before must not be pasted in place of another program's text that cannot be had.
    if (!ours && !(WpvClipTakeText(view.window, *flow.document) && WpvClipboard().kind == ClipKind::PlainText))
        return false;
    if (WpvPasteHeldText(flow, view, options, UndoAction::PasteText))
        return true;
    // Another program's text is taken for one paste only: one that fails lets it go, as one that succeeds does.
    if (WpvClipboard().kind == ClipKind::PlainText)
        WpvClipClear();
    return false;
}

bool WpvPasteHeldText(TextFlow& flow, DocView& view, FlagSet<PasteOption> options, UndoAction action,
                      const Paragraph* own) {
    if (!own && !WpvClipboard().text)
        return false;
    Document& document = *flow.document;
    const int failures = MemFailureCount();
    // A paste that is refused leaves what there was to undo.
    const UndoHold hold;
    UndoDiscard();
    if (!UndRecordText(flow, view, action)) {
        UndoTakeBack();
        WpvTellShortageSince(view.window, failures);
        return false;
    }
    const bool wasModified = document.modified;
    document.modified = true;
    if (!PasteRecordedText(flow, view, options, own)) {
        // What had been deleted or inserted is put back.
        UndTakeBackPending();
        document.modified = wasModified;
        WpvTellShortageSince(view.window, failures);
        return false;
    }
    return true;
}

bool WpvPasteObjects(Document& document, DocView& view, int page) {
    const std::span<PageObject*> objects = WpvClipboard().Objects();
    if (objects.empty())
        return false;
    const POINT move = page == kPasteInWindow ? MoveIntoWindow(document, view, page) : POINT{};
    UndoDiscard();
    if (!WpvInsertObjects(document, view, objects, nullptr, page, move, PlaceOption::Copy))
        return false;
    UndRecordObjects(view, UndoAction::PasteObjects);
    return true;
}

bool WpvInsertObjects(Document& document, DocView& view, std::span<PageObject*> objects, PageObject** neighbours,
                      int page, POINT offset, FlagSet<PlaceOption> options) {
    const SelectionBatch batch(view);
    // Each goes in front of those placed before it.
    for (size_t i = objects.size(); i-- > 0;) {
        PageObject* object = options.Has(PlaceOption::Copy) ? objects[i] : std::exchange(objects[i], nullptr);
        if (!WpvInsertObjectCopy(document, view, *object, neighbours ? &neighbours[i] : nullptr, page, offset.x,
                                 offset.y, options))
            return false;
        options.Set(PlaceOption::AddToSelection);
    }
    return true;
}

bool WpvInsertObjectCopy(Document& document, DocView& view, PageObject& original, PageObject** neighbour, int page,
                         int dx, int dy, FlagSet<PlaceOption> options) {
    PageObject* object = &original;
    if (options.Has(PlaceOption::Copy))
        object = WpvCopyObject(document, *WpvClipboard().document, original, true);
    if (!object)
        return false;
    object->SetOuter(Moved(object->Outer(), dx, dy));

    const bool refused = document.kind == DocKind::Design && VarObjectPlaced(document, view, *object);
    const bool master = options.Has(PlaceOption::KeepMaster) && object->IsOnMaster();
    PageObject* front = master ? ObjFirstOnMaster(document, page) : document.pages[page].first;
    PageObject* after = neighbour ? IfInList(front, *neighbour) : nullptr;
    if (refused || !ObjLinkToPage(document, *object, after, page, master ? PageList::Master : PageList::Own)) {
        ObjDestroy(document, *object);
        return false;
    }
    if (neighbour)
        *neighbour = object;
    if (GroupObject* group = As<GroupObject>(object))
        GrpSetMemberKeys(*group, group->designIndex, group->blockIndex, group->objectFlags & DesignFlag::FromLayout,
                         true);

    object->state = {};
    ObjUpdateLayout(document, *object, page, {ObjectUpdate::Relayout, ObjectUpdate::Reflow});
    LayReformatObject(view, *object, Reformat::All);
    ObjInvalidate(view, *object);
    ObjSelect(view, object, options.Has(PlaceOption::AddToSelection) ? Selecting::Extend : Selecting::Alone);
    return true;
}
