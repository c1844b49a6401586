/*
 * Makes one action on whole designs reversible by holding copies of them and exchanging these with
 * the live designs. A record is built before the action, because its constructor reads the stock,
 * the alike flags and the view's place from the live state; Save or SetRange then adds the copies,
 * and Record hands the finished record to the undo slot. The slot calls DunHandler, which takes
 * the record back, replays it and stores it again under the number of the opposite action. The
 * record owns its copies until a swap puts them on a page, and from then on it owns what came out
 * instead.
 */
#include "designer/commands/design_undo.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "designer/variation_bar.h"
#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/navigation.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/object_copy.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"
#include "res/designer.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "text/layout.h"
#include "text/positions.h"

namespace {

// XORed into an action's number. The undo numbers are even, so this flips between 4, undo of a
// deletion, and 5, its redo, in both directions.
constexpr int kRedo = 1;
constexpr int kNoObject = -1;

// Indexed by the slot's action number, so the order must follow DesignUndoAction with each redo
// right after its undo: Delete is 4 and finds UndoDeleteDesign, 5 finds RedoDeleteDesign.
constexpr int kMenuTexts[] = {
    str::UndoNewDesign,    str::RedoNewDesign,    str::UndoInsertDesign,    str::RedoInsertDesign,
    str::UndoDeleteDesign, str::RedoDeleteDesign, str::UndoDuplicateDesign, str::RedoDuplicateDesign,
    str::UndoShowItems,    str::RedoShowItems,    str::UndoVaryAll,         str::RedoVaryAll,
    str::UndoVariation,    str::RedoVariation,
};

// One design, held outside the document's pages.
struct SavedDesign {
    int block;
    int index;
    // After a replay this and the objects hold what was live before it, which is what the next
    // replay needs.
    DesignCell cell;
    PerSide<PageObject*> objects;  // Chains, front to back.
};

// Designs that the action inserted, or deleted.
struct DesignRange {
    int block;
    int first;
    int count;
    // Whether the designs are in the document once the action is done: true for an insertion,
    // false for a deletion. Each replay that succeeds flips it.
    bool exists;
};

// A place in the text of a frame, by the paragraph's place in its flow: what comes back is a copy of the frame.
struct TextSpot {
    // Counted from 0 at the flow's first paragraph.
    int paragraph;
    int offset;
};

// Where the user stood and what they had selected. Objects go by their places among those of the design, since the
// ones that come back are copies with other addresses.
struct ViewPlace {
    int block = 0;
    int index = 0;
    int side = 0;
    int object = kNoObject;      // The current one.
    int textObject = kNoObject;  // The frame whose text was being worked on, if any.
    bool onObjects = false;      // Objects were selected, with their handles, rather than text.
    TextSpot caret{};
    TextSpot anchor{};
    MemArray<int> selected;  // Those selected besides the current one.
};

int PageOf(const DesignRecord& design, int block, int index, int side) {
    return DsnDesignPage(design.sheet, design.blocks[block].geometry, index, side);
}

std::vector<PageObject*> ObjectsOf(const DesignRecord& design, int block, int index, int side) {
    return DsnObjectsOf(*design.document, PageOf(design, block, index, side), block, index);
}

// With the members of groups.
std::vector<PageObject*> AllObjectsOfView(const DesignRecord& design, const DocView& view) {
    // The indices in a ViewPlace refer to this list. They are recorded on one walk and looked up
    // on a later one, so the order of the walk must not depend on anything but the objects' order
    // on the page and in their groups.
    std::vector<PageObject*> all;
    for (PageObject* root : ObjectsOf(design, view.blockIndex, view.designIndex, view.side))
        DsnVisitTree(*root, [&](PageObject& object) { all.push_back(&object); });
    return all;
}

int IndexIn(const std::vector<PageObject*>& objects, const PageObject* object) {
    const auto found = std::ranges::find(objects, object);
    return found == objects.end() ? kNoObject : static_cast<int>(found - objects.begin());
}

// A position in the third paragraph gives 2. If the paragraph is not in the flow, the count ends
// at the number of paragraphs, which PositionOf then reports as not found.
TextSpot SpotOf(const TextFlow& flow, const TextPos& position) {
    int paragraph = 0;
    for (const Paragraph* each = flow.first; each && each != position.paragraph; each = each->next)
        ++paragraph;
    return {paragraph, position.offset};
}

bool IsSelectedBesides(const PageObject& object, const DocView& view) {
    return object.state.selected && &object != view.currentObject;
}

// Without memory for the list of the others selected, the current object stands for the selection.
ViewPlace PlaceOf(const DesignRecord& design, const DocView& view) {
    // With objects A, B, C and D, of which C is current and A and D are selected too, object
    // becomes 2 and selected becomes 0 and 3.
    const std::vector<PageObject*> objects = AllObjectsOfView(design, view);
    ViewPlace place{.block = view.blockIndex,
                    .index = view.designIndex,
                    .side = view.side,
                    .object = IndexIn(objects, view.currentObject),
                    .onObjects = ShowsHandles(view.EffectiveTool())};
    // A flow without an owner has no frame among the design's objects, so textObject stays
    // kNoObject and GoTo restores the current object instead.
    if (view.EditsText() && view.activeFlow->owner) {
        place.textObject = IndexIn(objects, view.activeFlow->owner);
        place.caret = SpotOf(*view.activeFlow, view.caret.position);
        // Without a range the anchor equals the caret, so that restoring both gives an empty
        // selection at the caret.
        place.anchor = view.HasRange() ? SpotOf(*view.activeFlow, view.anchor.position) : place.caret;
    }
    const auto others =
        std::ranges::count_if(objects, [&](const PageObject* object) { return IsSelectedBesides(*object, view); });
    if (others > 0 && place.selected.Resize(others)) {
        int next = 0;
        for (size_t at = 0; at < objects.size(); ++at) {
            if (IsSelectedBesides(*objects[at], view))
                place.selected[next++] = static_cast<int>(at);
        }
    }
    return place;
}

// The position of a spot in a flow that is laid out; none when the flow no longer has it.
std::optional<TextPos> PositionOf(TextFlow& flow, const TextSpot& spot) {
    Paragraph* paragraph = flow.first;
    for (int at = 0; paragraph && at < spot.paragraph; ++at)
        paragraph = paragraph->next;
    // An offset equal to the length is accepted, as the caret may stand at the end of the
    // paragraph.
    if (!paragraph || spot.offset > paragraph->length)
        return std::nullopt;
    TextPos position{.paragraph = paragraph, .offset = spot.offset};
    PosFromLineOffset(position);
    return position;
}

// Enters the frame at the end of its text, which finishes laying it out, and selects in it as before.
bool PutTextSelection(DocView& view, PageObject* object, const ViewPlace& place) {
    // False sends GoTo on to the current object. The flow is searched only after ObjTabNavigate,
    // since PositionOf needs the finished layout.
    auto* frame = As<TextFrame>(object);
    if (!frame || !frame->flow || !ObjTabNavigate(view, *frame, NavDirection::Previous))
        return false;
    const std::optional<TextPos> caret = PositionOf(*frame->flow, place.caret);
    const std::optional<TextPos> anchor = PositionOf(*frame->flow, place.anchor);
    return caret && anchor && WpvSetSelection(*frame->flow, view, *caret, *anchor, true);
}

// The current object is selected last, so that it stays current.
void PutObjectSelection(DocView& view, const std::vector<PageObject*>& objects, const ViewPlace& place,
                        PageObject& current) {
    // Only the upper bound is checked: the indices in place.selected come from the counting loop
    // in PlaceOf and cannot be negative, but the design may now have fewer objects.
    const auto at = [&](int index) { return index < static_cast<int>(objects.size()) ? objects[index] : nullptr; };
    // Cleared first, because every selection below extends what is there.
    ObjSelect(view, nullptr);
    for (const int index : place.selected) {
        if (PageObject* object = at(index))
            ObjSelect(view, object, Selecting::Extend);
    }
    // A member that was the only object selected under the Select tool is represented by its
    // outermost group, if it has one. With others recorded, the current object itself is selected.
    GroupObject* group =
        view.tool == Tool::Select && place.selected.size() == 0 ? GrpOutermostGroup(&current) : nullptr;
    ObjSelect(view, group ? group : &current, Selecting::Extend);
}

// DsnSetCurrent must come first, as AllObjectsOfView reads the block, index and side that the view
// then stands on.
void GoTo(DesignRecord& design, DocView& view, const ViewPlace& place) {
    DsnSetCurrent(design, view, place.block, place.index, place.side,
                  ShowsHandles(view.tool) ? FlagSet<CurrentOption>() : CurrentOption::SelectObjects);
    const std::vector<PageObject*> objects = AllObjectsOfView(design, view);
    const auto at = [&](int index) {
        // Unlike the one in PutObjectSelection, this lookup also meets kNoObject, which is -1, and
        // gives null for it.
        return index >= 0 && index < static_cast<int>(objects.size()) ? objects[index] : nullptr;
    };
    PageObject* current = at(place.object);
    // Text is tried first, then the objects with their handles, and last plain entry into the
    // current object. If that object is gone, nothing is selected, but the view still scrolls to
    // the design.
    if (!PutTextSelection(view, at(place.textObject), place) && current) {
        if (place.onObjects) {
            PutObjectSelection(view, objects, place, *current);
            WpvSyncSelectionMode(view);
        } else {
            ObjTabNavigate(view, *current, NavDirection::Previous);
        }
    }
    DsnScrollToDesign(design, *design.document, view);
}

// Appends objects to a chain that is on no page.
class ChainBuilder {
public:
    // Empties the head at once, so a caller that still needs the old chain must take its first
    // object before building on the same head.
    explicit ChainBuilder(PageObject*& first) : first_(first) { first = nullptr; }

    // Overwrites both links, so the caller must not depend on the object's old neighbours
    // afterwards. Clearing the state keeps a selection mark from travelling with the object.
    void Add(PageObject& object) {
        (last_ ? last_->next : first_) = &object;
        object.prev = std::exchange(last_, &object);
        object.next = nullptr;
        object.state = {};
    }

private:
    // Refers to the head inside the saved design, so that objects added before a failure are
    // already within reach of DropSaved.
    PageObject*& first_;
    PageObject* last_ = nullptr;
};

class DesignUndoRecord : NonCopyable {
public:
    // The initialisers rely on the order in which the members are declared: document_ before
    // view_, and view_ before place_.
    explicit DesignUndoRecord(DesignRecord& design)
        : design_(design),
          document_(*design.document),
          view_(*document_.views),
          stock_(design.stock),
          place_(PlaceOf(design, view_)) {
        for (int block = 0; block < design.sheet.blockCount; ++block)
            allAlike_[block] = design.blocks[block].allAlike;
    }
    ~DesignUndoRecord() { DropSaved(); }

    // A null document matches every record, which lets DunForgetDocument discard one whatever it
    // belongs to.
    bool BelongsTo(const Document* document) const { return !document || document == &document_; }
    HWND Window() const { return view_.window; }

    // Appends, so it can be called for one block after another. With two designs already saved,
    // first 5 and count 3, entries 2 to 4 receive designs 5 to 7. After a failure the partial
    // copies stay in saved_ until DropSaved runs, from ToggleRange or the destructor.
    bool Save(int block, int first, int count) {
        const size_t start = saved_.size();
        if (!saved_.Resize(start + count))
            return false;
        for (int made = 0; made < count; ++made) {
            // Block and index are assigned before copying starts, since DropSaved needs the block
            // to free the cell even when the copy stops halfway.
            if (!Copy(saved_[start + made] = {block, first + made}))
                return false;
        }
        // Or the idle job would lay the copies out, and draw their lines as it went.
        return LayFinishQueuedFlows(document_, view_);
    }

    // Called before the action. Designs about to be inserted do not exist yet, so there is nothing
    // to copy; those about to be deleted must be copied now.
    bool SetRange(const DesignRange& range) {
        range_ = range;
        return range.exists || Save(range.block, range.first, range.count);
    }

    // For an action that has failed, leaving the designs as they were but the view elsewhere.
    void GiveBackPlace() {
        const ViewDc context(view_);
        WpvSetSelectionShown(view_, false);
        GoTo(design_, view_, place_);
        WpvSetSelectionShown(view_, true);
    }

    bool DunReplay() {
        const ViewDc context(view_);
        // The present place becomes the target of the opposite replay. It must be read before the
        // lines below drop the selection that it describes.
        ViewPlace place = std::exchange(place_, PlaceOf(design_, view_));
        LayFinishQueuedFlows(document_, view_);
        WpvSetSelectionShown(view_, false);
        // The view lets go of the frame and the objects it was working on before these are taken
        // off their pages.
        TfrActivateFlow(document_.mainFlow, view_);
        ObjSelect(view_, nullptr);

        // Its own inverse: the second call after a failure brings the settings back.
        SwapSettings();
        const bool replayed = range_ ? ToggleRange(*range_) : SwapSaved();
        if (replayed) {
            document_.modified = true;
        } else {
            // The designs are as they were, and so is this record, which can be replayed once there is memory again;
            // the view goes back to where it stood.
            SwapSettings();
            std::swap(place, place_);
        }
        GoTo(design_, view_, place);
        WpvSetSelectionShown(view_, true);
        WpvRepaint(view_);
        return replayed;
    }

private:
    // May return false with the cell and some objects already filled in; the caller's cleanup
    // releases them.
    bool Copy(SavedDesign& saved) {
        const DesignCell* cell = DsnFindCell(design_, saved.block, saved.index);
        if (!cell || !DsnCopyCell(design_, design_.blocks[saved.block], saved.cell, *cell))
            return false;
        for (int side = 0; side < design_.sheet.sides; ++side) {
            ChainBuilder chain(saved.objects[side]);
            for (PageObject* object : ObjectsOf(design_, saved.block, saved.index, side)) {
                PageObject* copy = WpvCopyObject(document_, document_, *object, true);
                if (!copy)
                    return false;
                // ObjectsOf finds objects by block and index, so the copies need these keys to be
                // found as the design's own once they are on a page.
                DsnSetDesignKeys(*copy, saved.block, saved.index);
                chain.Add(*copy);
            }
        }
        return true;
    }

    // Leaves the list empty, so the destructor can run it again after ToggleRange has.
    void DropSaved() {
        for (SavedDesign& saved : saved_) {
            DsnFreeCell(design_, design_.blocks[saved.block], saved.cell);
            for (PageObject* chain : saved.objects)
                ObjDestroyList(document_, chain);
        }
        saved_ = {};
    }

    void SwapSettings() {
        for (int block = 0; block < design_.sheet.blockCount; ++block)
            std::swap(allAlike_[block], design_.blocks[block].allAlike);
        if (stock_ != design_.stock) {
            // The live stock is stored before the call changes it: with 3 saved and 5 live, the
            // design gets 3 and the record keeps 5.
            DsnSetStockColour(design_, std::exchange(stock_, design_.stock));
            design_.cachedDescription[0] = 0;
        }
    }

    void SwapObjects(SavedDesign& saved, int side) {
        // Taken before ChainBuilder empties the same head, which from then on collects the objects
        // that leave.
        PageObject* incoming = saved.objects[side];
        ChainBuilder outgoing(saved.objects[side]);
        const std::vector<PageObject*> leaving = ObjectsOf(design_, saved.block, saved.index, side);
        // The design's objects go back where they stood among those of the other designs on the page, which the
        // file keeps in that order.
        PageObject* previous = leaving.empty() ? nullptr : leaving.front()->prev;
        for (PageObject* object : leaving) {
            DsnReleaseFromViews(document_, *object);
            ObjUnlinkFromPage(document_, *object);
            outgoing.Add(*object);
        }

        const int page = PageOf(design_, saved.block, saved.index, side);
        while (incoming) {
            // The next object is read before ObjLinkToPage gives this one new neighbours. As
            // previous moves along, the chain A, B, C lands behind X as X, A, B, C.
            PageObject& object = *std::exchange(incoming, incoming->next);
            ObjLinkToPage(document_, object, std::exchange(previous, &object), page);
            DsnMoveObject(document_, object, {}, page);
            LayReformatObject(view_, object, Reformat::All);
        }
    }

    // Exchanges contents in place and leaves the number of designs alone, so each saved design
    // must have a cell at its block and index.
    bool SwapSaved() {
        for (SavedDesign& saved : saved_) {
            DesignCell* cell = DsnFindCell(design_, saved.block, saved.index);
            if (!cell)
                return false;
            std::swap(*cell, saved.cell);
            for (int side = 0; side < design_.sheet.sides; ++side)
                SwapObjects(saved, side);
        }
        return true;
    }

    /// A range that memory stops is left as it was, and the designs saved to restore it are kept.
    bool ToggleRange(DesignRange& range) {
        // saved_ is empty while the range exists and filled while it does not. Copies are
        // therefore made before the deletion and dropped once the designs are back.
        if (range.exists) {
            if (!Save(range.block, range.first, range.count) ||
                !DsnDeleteDesigns(design_, range.block, range.first, range.count)) {
                DropSaved();
                return false;
            }
            range.exists = false;
            return true;
        }
        // The inserted designs only provide cells for SwapSaved to fill. What it takes out of them
        // is of no further use and goes with DropSaved.
        if (!DsnInsertDesigns(design_, range.block, range.first, range.count, kNoDesign))
            return false;
        range.exists = true;
        const bool restored = SwapSaved();
        DropSaved();
        return restored;
    }

    DesignRecord& design_;
    Document& document_;
    DocView& view_;
    int stock_;
    std::array<bool, kMaxBlocks> allAlike_{};
    ViewPlace place_;
    // Set only for actions that insert or delete designs; without it a replay swaps the saved
    // designs in place.
    std::optional<DesignRange> range_;
    MemArray<SavedDesign> saved_;
};

using OwnedRecord = std::unique_ptr<DesignUndoRecord>;

int DunHandler(UndoSlot& slot, UndoRequest request, std::span<char> text) {
    if (request == UndoRequest::MenuText)
        return AppLoadText(AppMainModule, kMenuTexts[slot.action], text);
    // Read before UndoSet fills the slot anew.
    const int action = slot.action;
    // Takes ownership, so a request other than for the text or for performing destroys the record
    // on return.
    OwnedRecord record(static_cast<DesignUndoRecord*>(slot.data));
    if (request != UndoRequest::Perform)
        return true;
    const int failures = MemFailureCount();
    if (!record->DunReplay()) {
        WpvTellShortageSince(record->Window(), failures);
        // Kept under the same number, so the same undo or redo is offered again.
        UndoSet(action, record.release(), DunHandler);
        return false;
    }
    UndoSet(action ^ kRedo, record.release(), DunHandler);
    return true;
}

template <typename Fill>
bool Record(DesignRecord& design, DesignUndoAction action, Fill fill) {
    // The earlier undo goes even if recording then fails. A record that fill could not complete is
    // destroyed here and never reaches the slot.
    UndoDiscard();
    OwnedRecord record(new (std::nothrow) DesignUndoRecord(design));
    if (!record || !fill(*record))
        return false;
    UndoSet(static_cast<int>(action), record.release(), DunHandler);
    return true;
}

}  // namespace

bool DunRecord(DesignRecord& design, DesignUndoAction action, int block, int index) {
    return Record(design, action, [&](DesignUndoRecord& record) {
        for (int each = 0; each < design.sheet.blockCount; ++each) {
            if (block != kAllBlocks && each != block)
                continue;
            // A change to one of a set of alike designs reaches the whole block, and VaryAll may
            // be about to make them alike. For index 3 in such a block of ten, designs 0 to 9 are
            // copied; otherwise only design 3.
            const bool all =
                index == kAllDesigns || design.blocks[each].allAlike || action == DesignUndoAction::VaryAll;
            if (!record.Save(each, all ? 0 : index, all ? design.blocks[each].designCount : 1))
                return false;
        }
        return true;
    });
}

bool DunRecordRange(DesignRecord& design, DesignUndoAction action, int block, int first, int count) {
    return Record(design, action, [&](DesignUndoRecord& record) {
        // The last value tells how things stand after the action, although this runs before it.
        return record.SetRange({block, first, count, action != DesignUndoAction::Delete});
    });
}

void DunForgetFailed(Document& document) {
    const UndoSlot* slot = UndoGetSlot();
    // The slot is shared with the editor's undo, so the handler is compared before the data is
    // taken for a DesignUndoRecord. The place is given back first, because emptying the slot
    // destroys the record that holds it.
    if (slot && slot->handler == DunHandler && static_cast<DesignUndoRecord*>(slot->data)->BelongsTo(&document))
        static_cast<DesignUndoRecord*>(slot->data)->GiveBackPlace();
    DunForgetDocument(&document);
}

// With null, a design record of any document is discarded, and the editor's undo is not asked.
void DunForgetDocument(Document* document) {
    const UndoSlot* slot = UndoGetSlot();
    if (slot && slot->handler == DunHandler && static_cast<DesignUndoRecord*>(slot->data)->BelongsTo(document))
        UndoDiscard();
    if (document)
        UndForgetDocument(*document);
}
