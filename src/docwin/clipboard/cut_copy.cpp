// Cutting, copying and deleting the selection.
#include <algorithm>

#include "document/frame_busy.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/object_copy.h"
#include "docwin/paragraph_surgery.h"
#include "docwin/selection.h"
#include "docwin/tools.h"
#include "docwin/typing.h"
#include "docwin/undo/records.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/memory_heap.h"
#include "objects/allocation.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "objects/object_layout.h"
#include "res/docwin.h"
#include "runtime/window_creation.h"

namespace {

/// A copy lies this far right of and below its original, so that pasting it at once shows something.
constexpr int kCopyShift = 600;

void Announce(DocView& view, UINT format, bool withLeadingObject) {
    WpvClipAnnounce(AppTopWindow(), view, format, withLeadingObject);
}

bool CutText(TextFlow& flow, DocView& view) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    // The undo keeps a copy of its own, so that what is copied later leaves it whole.
    Paragraph* copy = WpvCopyRange(*flow.document, start, end);
    // A failure up to here leaves the text and the clipboard as they were; the cut itself starts
    // below.
    CutUndoRecord* record = copy ? UndRecordCut(flow, view, copy) : nullptr;
    if (!record)
        return false;
    const PendingRelayout pending(flow, view, InvalidateFlag::BeginNow);
    WpvSetSelectionShown(view, false);
    Paragraph* chain = WpvCutRange(flow, start, end);
    WpvPutCaret(view, *start.paragraph, start.offset);
    WpvSelectionChanged(view);
    if (!chain) {
        UndoDiscard();
        return false;
    }
    WpvClipHoldText(*flow.document, chain);
    UndMarkCutEnd(view, *record);
    return true;
}

bool CopyText(Document& document, const DocView& view) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    Paragraph* chain = WpvCopyRange(document, start, end);
    if (chain)
        WpvClipHoldText(document, chain);
    return chain != nullptr;
}

// Every mode but Copy cuts, so Delete too puts the text on the clipboard.
bool WpvCutCopyText(DocView& view, CutMode mode) {
    const FrameBusyScope busy(mode == CutMode::Copy ? str::Copying : str::Cutting);
    if (!(mode == CutMode::Copy ? CopyText(*view.document, view) : CutText(*view.activeFlow, view)))
        return false;
    // Comes after the hold, since the leading object is read from the new contents. Only a picture
    // is announced beside the text.
    Announce(view, CF_TEXT, As<PictureObject>(WpvClipboard().leadingObject) != nullptr);
    return true;
}

/// An object that stands in text leaves it the way text does, by way of the clipboard.
bool WpvCutAnchoredObject(DocView& view, const PageObject& object, CutMode mode) {
    // Each step needs the one before: the anchor's text is selected, has to form a range, and is
    // then cut as other text is.
    return ObjSelectAnchorText(view, object) && view.HasRange() && WpvCutCopyText(view, mode);
}

// Takes an object off its page without destroying it. Its links are cleared at the end, so a
// caller that wants the neighbour must read `prev` first.
void WpvTakeObject(Document& document, DocView& view, PageObject& object) {
    VarObjectRemoved(document, view, object);
    ObjInvalidate(view, object);
    ObjReflowAround(document, object);
    ObjUnlinkFromPage(document, object);
    WpvShelveObject(object);
    object.next = object.prev = nullptr;
    object.state = {};
}

/// The caret may have stood in a frame that is gone. It goes to the main text, on the current page if it reaches it.
void ReturnToMainFlow(Document& document, DocView& view) {
    TextFlow& flow = document.mainFlow;
    view.currentObject = nullptr;
    view.selectedCount = 0;
    TfrActivateFlow(flow, view);
    // Walks back from the current page to one where text starts: at page 4, with no text starting
    // on pages 3 and 4, it settles on page 2. Page 0 ends the walk unchecked, hence the test after
    // it.
    int page = std::clamp(view.currentPage, 0, flow.areaCount - 1);
    while (page > 0 && !flow.areas[page].start.paragraph)
        --page;
    if (flow.areas[page].start.paragraph)
        view.caret.position = flow.areas[page].start;
    if (WpvKeepsToFrames(document))
        view.textTool = false;
    WpvLocatePosition(flow, view, view.caret);
    WpvShowCaret(view);
}

/// Takes over a list in the document's object heap.
void HoldAndAnnounce(Document& document, DocView& view, PageObject** objects, int count) {
    // A single object is held by itself, so its list block is freed; a longer list is handed over
    // whole.
    if (count == 1) {
        WpvClipHoldObject(document, objects[0]);
        ObjFreeBlock(objects);
    } else {
        WpvClipHoldObjects(document, objects, count);
    }
    DocClipboard& clipboard = WpvClipboard();
    // The box lies relative to its page vertically, so the page's top comes in: 16000 + 1000 -
    // 15000 gives 2000 below the view's origin.
    clipboard.pasteOffset = {clipboard.pasteBox.left - view.originX,
                             document.pages[view.currentPage].top + clipboard.pasteBox.top - view.originY};
    Announce(view, count == 1 ? CF_DIB : 0, false);
}

bool CopyObjects(Document& document, DocView& view, std::span<PageObject* const> selected) {
    // The undo is given up even if the copying then fails.
    UndoDiscard();
    const int count = static_cast<int>(selected.size());
    PageObject** copies = WpvCopyObjectList(document, document, selected.data(), count);
    if (!copies)
        return false;
    for (PageObject* copy : std::span(copies, count)) {
        // A copy stands alone, even where its original is anchored or belongs to a group.
        copy->flags.Clear({ObjectFlag::Anchored, ObjectFlag::GroupMember});
        copy->SetOuter(Moved(copy->Outer(), kCopyShift, kCopyShift));
    }
    HoldAndAnnounce(document, view, copies, count);
    return true;
}

}  // namespace

bool WpvCutCopyObjects(Document& document, DocView& view, CutMode mode, UndoAction action) {
    const PageObject* current = view.currentObject;
    if (mode != CutMode::Copy && current && current->IsAnchored())
        return WpvCutAnchoredObject(view, *current, mode);
    // The empty span only asks for the count; the second call fills a list of that size.
    const int count = UndListSelected(view, {});
    if (count == 0 || (mode != CutMode::Copy && GroupOf(current)))
        return false;
    ScopedHeapBlock<PageObject*> list(ObjNew<PageObject*>(document, count));
    if (!list)
        return false;
    const std::span selected(list.Get(), count);
    UndListSelected(view, selected);
    if (mode == CutMode::Copy)
        return CopyObjects(document, view, selected);

    // The undo keeps the objects themselves and the clipboard gets copies, so that what is copied later leaves the
    // undo whole.
    PageObject** copies = nullptr;
    // A delete makes no copies, so the clipboard keeps what it holds.
    if (mode == CutMode::Cut && !(copies = WpvCopyObjectList(document, document, selected.data(), count)))
        return false;
    RemovalUndoRecord* record = UndRecordRemoval(view, count);
    if (!record) {
        if (copies)
            WpvFreeObjectList(document, copies, count);
        return false;
    }
    // What can fail, the list, the copies and the record, comes before this loop, so the objects
    // are removed together or not at all.
    for (int i = 0; i < count; ++i) {
        // Must be read before the links are cleared. With A, B, C in a row, removing B and then C
        // stores A for both, as B is out by then.
        record->Neighbours()[i] = selected[i]->prev;
        WpvTakeObject(document, view, *selected[i]);
    }
    ReturnToMainFlow(document, view);
    std::ranges::copy(selected, record->Held().begin());
    if (copies)
        HoldAndAnnounce(document, view, copies, count);
    UndInstall(action, record);
    return true;
}

bool WpvCutCopy(HWND owner, DocView& view, CutMode mode) {
    const ViewDc context(view);
    if (!context || !WpvCheckMemory(owner))
        return false;
    const int failures = MemFailureCount();
    bool done = false;
    if (IsTextTool(view.EffectiveTool()) && view.HasRange()) {
        done = WpvCutCopyText(view, mode);
    } else if (WpvWorksOnObjects(view) && view.selectedCount > 0) {
        done = WpvCutCopyObjects(*view.document, view, mode,
                                 mode == CutMode::Delete ? UndoAction::DeleteObjects : UndoAction::CutObjects);
    }
    if (done && mode != CutMode::Copy)
        view.document->modified = true;
    // With nothing selected this is reached too, and an unchanged count keeps the shortage message
    // away.
    if (!done) {
        WpvTellShortageSince(owner, failures);
        // Work that failed may have used up the reserve, so it is asked for again, with a warning
        // if that is refused.
        WpvCheckMemory(owner);
    }
    return done;
}
