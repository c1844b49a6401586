// Recording and replaying changes of page objects and guides.
#include <span>

#include "document/upcalls.h"
#include "docwin/clipboard.h"
#include "docwin/object_copy.h"
#include "docwin/paragraph_surgery.h"
#include "docwin/selection.h"
#include "docwin/tools.h"
#include "docwin/undo/records.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "objects/editing/guides.h"
#include "objects/editing/resize.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"
#include "platform/base/reversed.h"
#include "text/layout.h"

namespace {

/// A new record that lists the selected objects; null when there are none.
template <typename Record>
Record* RecordSelected(DocView& view, int rows = 1) {
    // The pending record is dropped even if nothing is recorded afterwards. The new record is not
    // yet installed, so the caller must install or free it.
    UndoDiscard();
    // The first call, with no room, only counts; the second fills the row. With three objects
    // selected and two rows, six slots are allocated, the first three are filled, and the second
    // row is left to the caller.
    const int count = UndListSelected(view, {});
    Record* record = count > 0 ? Record::New(view, count, rows) : nullptr;
    if (record)
        UndListSelected(view, record->Row());
    return record;
}

void UndReselect(DocView& view, std::span<PageObject*> objects, int page) {
    const SelectionBatch batch(view);
    // The old selection is cleared while its own page is still current, and the page is changed
    // before the first object is added.
    ObjSelect(view, nullptr);
    view.currentPage = page;
    for (PageObject* object : objects)
        ObjSelect(view, object, Selecting::Extend);
}

PageList ListOf(bool master) {
    return master ? PageList::Master : PageList::Own;
}

/// A member cannot be exchanged on its own, so its whole group is saved.
PageObject* Outermost(PageObject* object) {
    // An object outside any group stands for itself.
    GroupObject* group = GrpOutermostGroup(object);
    return group ? group : object;
}

// Saves the one paragraph that the object is anchored in, as a run that starts and ends with it.
// The record has no object slots, and UndReplayObjectEdit tells it apart by its saved paragraphs.
bool UndRecordAnchorEdit(DocView& view, const PageObject& object, UndoAction action) {
    UndoDiscard();
    if (!object.anchorFlow || !object.anchorParagraph)
        return false;
    // Until Release hands the record to the slot, each early return frees its memory.
    ScopedMem<ObjectEditUndoRecord> record(ObjectEditUndoRecord::New(view, 0));
    if (!record || !UndSaveRun(record->anchorRun, *object.anchorFlow, *object.anchorParagraph, *object.anchorParagraph))
        return false;
    UndInstall(action, record.Release());
    return true;
}

// The swap leaves the replaced paragraphs in the run, which makes it its own inverse. The caret is
// placed only afterwards, since the paragraph it goes to was not in the flow before.
void ReplayAnchorEdit(DocView& view, SavedRun& run) {
    UndReturnToText(view, *run.flow, run.flow->owner);
    UndSwapRun(run);
    WpvPutCaret(view, *run.first, 0);
    WpvInvalidateBefore(*run.flow, *run.first);
}

/// Puts the saved copy in the object's place, and keeps the object instead.
void Exchange(DocView& view, PageObject*& onPage, PageObject*& saved) {
    Document& document = *view.document;
    const int page = onPage->page;
    if (auto* incoming = As<OleObject>(saved), *outgoing = As<OleObject>(onPage); incoming && outgoing)
        OclKeepItemName(*incoming, *outgoing);
    // The copy is linked next to the object while that is still in the list, so it takes over the
    // same place in the order. Unlinking first would lose that place.
    ObjLinkToPage(document, *saved, onPage, page, ListOf(onPage->IsOnMaster()));
    // The old area is invalidated while the object still stands there, and the new one at the end,
    // since the two may differ in size.
    ObjInvalidate(view, *onPage);
    ObjReflowAround(document, *onPage);
    ObjUnlinkFromPage(document, *onPage);
    WpvShelveObject(*onPage);
    std::swap(onPage, saved);

    // From here on `onPage` is the object that came in. It starts without the state it was saved
    // with, and is selected again later if need be.
    onPage->state = {};
    ObjUpdateLayout(document, *onPage, page, {ObjectUpdate::Relayout, ObjectUpdate::Reflow});
    LayReformatObject(view, *onPage, Reformat::All);
    ObjInvalidate(view, *onPage);
}

// Gives the pointer in the entry by reference, so that a replay can exchange the list itself.
GuideList*& GuidesOf(PageEntry& entry, bool horizontal) {
    return horizontal ? entry.horizontalGuides : entry.verticalGuides;
}

// For a master page the list is asked for with Create, so that guides can be recorded before the
// page has an entry. Callers still check for null.
PageEntry* GuidesEntry(Document& doc, int page, bool master) {
    return master ? ObjGetMasterList(doc, page, MasterMode::Create) : ObjPageEntry(doc, page);
}

}  // namespace

int UndListSelected(const DocView& view, std::span<PageObject*> out) {
    size_t count = 0;
    for (PageObject& object : ObjSelectionScope(view)) {
        if (!object.state.selected)
            continue;
        // Counting goes on past the end of `out`: with room for two and five objects selected, two
        // are written and the result is 5.
        if (count < out.size())
            out[count] = &object;
        ++count;
    }
    return static_cast<int>(count);
}

// Adding and removing -------------------------------------------------------------------------------------------------

RemovalUndoRecord* UndRecordRemoval(DocView& view, int count) {
    // Two rows are needed, one for the objects and one for their neighbours, so a removal of three
    // objects takes six slots.
    UndoDiscard();
    RemovalUndoRecord* record = RemovalUndoRecord::New(view, count, 2);
    if (record)
        record->page = view.currentPage;
    return record;
}

bool UndReplayRemoval(RemovalUndoRecord& record, UndoAction action) {
    DocView& view = *record.view;
    // Only the redo of creating a single text frame counts, and then the user is put back into the
    // frame with the text tool. In other cases the restored objects stay selected.
    const bool newFrame = action == UndoAction::RedoNewObject && record.count == 1 && As<TextFrame>(record.Held()[0]);
    if (!WpvInsertObjects(*record.document, view, record.Held(), record.Neighbours().data(), record.page, {},
                          PlaceOption::KeepMaster))
        return false;

    // Changing the tool may change the selection, so the inverse is recorded first.
    UndRecordObjects(view, UndPartner(action));
    if (newFrame)
        ObjTabNavigate(view, *view.currentObject, NavDirection::Next);
    WpvSetTool(view, newFrame ? Tool::Text : Tool::Select);
    UndFreeRecord(action, &record);
    return true;
}

// The record only lists objects that remain on the page, so freeing it destroys none of them.
bool UndRecordObjects(DocView& view, UndoAction action) {
    auto* record = RecordSelected<ObjectsUndoRecord>(view);
    if (!record)
        return false;
    record->page = view.currentPage;
    UndInstall(action, record);
    return true;
}

// The cut works on the selection, so the recorded objects are selected first. It also records the
// inverse, under the partner it is given; only then is the old record freed.
bool UndReplayAddition(ObjectsUndoRecord& record, UndoAction action) {
    UndReselect(*record.view, record.Row(), record.page);
    if (!WpvCutCopyObjects(*record.document, *record.view, CutMode::Delete, UndPartner(action)))
        return false;
    UndFreeRecord(action, &record);
    return true;
}

// Moving and editing --------------------------------------------------------------------------------------------------

bool UndRecordMove(DocView& view, UndoAction action, int dx, int dy) {
    auto* record = RecordSelected<MoveUndoRecord>(view);
    if (!record)
        return false;
    record->page = view.currentPage;
    // Stored as the way the objects went, and negated by the replay: after a move by (30, -10)
    // they go back by (-30, 10). ObjMoveSelected records the inverse under the partner.
    record->distance = {dx, dy};
    UndInstall(action, record);
    return true;
}

bool UndReplayMove(MoveUndoRecord& record, UndoAction action) {
    UndReselect(*record.view, record.Row(), record.page);
    if (!ObjMoveSelected(*record.view, -record.distance.x, -record.distance.y, UndPartner(action)))
        return false;
    WpvSyncSelectionMode(*record.view);
    UndFreeRecord(action, &record);
    return true;
}

// Has to run before the edit, because it keeps copies of the objects as they are now. An anchored
// object is saved with its paragraph, a group member as its whole outermost group, and otherwise
// all selected objects are copied.
bool UndRecordObjectEdit(DocView& view, UndoAction action) {
    PageObject* current = view.currentObject;
    if (current && current->IsAnchored())
        return UndRecordAnchorEdit(view, *current, action);

    ObjectEditUndoRecord* record = nullptr;
    if (GroupOf(current)) {
        UndoDiscard();
        record = ObjectEditUndoRecord::New(view, 1, 2);
        if (record)
            record->OnPage()[0] = Outermost(current);
    } else {
        record = RecordSelected<ObjectEditUndoRecord>(view, 2);
    }
    if (!record)
        return false;

    for (int i = 0; i < record->count; ++i) {
        PageObject* copy = WpvCopyObject(*view.document, *view.document, *record->OnPage()[i], true);
        if (!copy) {
            // Freeing under this action also destroys the copies made so far.
            UndFreeRecord(action, record);
            return false;
        }
        WpvShelveObject(*copy);
        record->Saved()[i] = copy;
    }
    UndInstall(action, record);
    return true;
}

bool UndReplayObjectEdit(ObjectEditUndoRecord& record, UndoAction action) {
    DocView& view = *record.view;
    // Only an anchored edit has saved paragraphs, and its rows are empty, so it must not reach the
    // code below that reads the first slot.
    if (record.anchorRun.saved) {
        ReplayAnchorEdit(view, record.anchorRun);
        UndInstall(UndPartner(action), &record);
        return true;
    }

    // This depends on the order of UndoAction: object edits numbered up to RedoResizeObject return
    // to the select tool, and later ones to the text tool.
    WpvSetTool(view, action <= UndoAction::RedoResizeObject ? Tool::Select : Tool::Text);
    WpvSetSelectionShown(view, false);
    // The caret must not stay in the text of a frame that leaves the page.
    TfrActivateFlow(record.document->mainFlow, view);
    for (int i = 0; i < record.count; ++i)
        Exchange(view, record.OnPage()[i], record.Saved()[i]);

    // Read after the exchange, when the slot names the object that now stands on the page.
    PageObject& first = *record.OnPage()[0];
    const bool entered = ObjTabNavigate(view, first, NavDirection::Next);
    // Without a text tool, or when the object cannot be entered, the exchanged objects are
    // selected instead of getting a caret.
    if (!entered || !IsTextTool(view.tool)) {
        UndReselect(view, record.OnPage(), first.page);
        WpvSyncSelectionMode(view);
    }
    UndInstall(UndPartner(action), &record);
    return true;
}

// Order and guides ----------------------------------------------------------------------------------------------------

bool UndRecordOrder(DocView& view, UndoAction action, int page, bool master) {
    UndoDiscard();
    // The list is walked twice, since the length of the row must be known before the record is
    // allocated. An empty list gives no record.
    const ObjectChain list(master ? ObjFirstOnMaster(*view.document, page) : view.document->pages[page].first);
    int count = 0;
    for ([[maybe_unused]] const PageObject& object : list)
        ++count;
    OrderUndoRecord* record = count > 0 ? OrderUndoRecord::New(view, count) : nullptr;
    if (!record)
        return false;
    auto slot = record->Row().begin();
    for (PageObject& object : list)
        *slot++ = &object;
    record->page = page;
    record->master = master;
    UndInstall(action, record);
    return true;
}

bool UndReplayOrder(OrderUndoRecord& record, UndoAction action) {
    DocView& view = *record.view;
    // The present order is recorded before anything is relinked. If that fails, the page is still
    // untouched.
    if (!UndRecordOrder(view, UndPartner(action), record.page, record.master))
        return false;
    WpvSetTool(view, Tool::Select);
    const std::span<PageObject*> objects = record.Row();
    // Without a neighbour each object goes to the head of the list, so the row is taken from its
    // end: for A, B, C, first C is linked, then B, then A, and the list reads A, B, C again.
    for (PageObject* object : Reversed(objects)) {
        ObjUnlinkFromPage(*record.document, *object);
        ObjLinkToPage(*record.document, *object, nullptr, record.page, ListOf(record.master));
        ObjInvalidate(view, *object);
    }
    UndFreeRecord(action, &record);
    return true;
}

bool UndRecordGuides(DocView& view, int page, bool horizontal, bool master, UndoAction action) {
    UndoDiscard();
    PageEntry* entry = GuidesEntry(*view.document, page, master);
    // A missing entry gives a null record, so the one check below covers both failures.
    ScopedMem<GuideUndoRecord> record(entry ? UndNewRecord<GuideUndoRecord>(view) : nullptr);
    if (!record)
        return false;
    record->page = page;
    record->horizontal = horizontal;
    record->master = master;
    record->guides = SnapGuideListCopy(*view.document, GuidesOf(*entry, horizontal));
    // Without a copy of the list there is nothing to restore, and the record is freed on return.
    if (!record->guides)
        return false;
    UndInstall(action, record.Release());
    return true;
}

bool UndReplayGuides(GuideUndoRecord& record, UndoAction partner) {
    PageEntry* entry = GuidesEntry(*record.document, record.page, record.master);
    if (!entry)
        return false;
    // Only the pointers change places, so the record now holds the list it replaced and serves as
    // the inverse without a new allocation.
    std::swap(GuidesOf(*entry, record.horizontal), record.guides);
    WpvRepaint(*record.view);
    UndInstall(partner, &record);
    return true;
}
