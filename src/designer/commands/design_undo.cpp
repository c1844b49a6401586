#include "designer/commands/design_undo.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "designer/variation_bar.h"
#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/navigation.h"
#include "document/doc_view.h"
#include "document/document.h"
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

namespace {

constexpr int kRedo = 1;
constexpr int kNoObject = -1;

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
    DesignCell cell;
    PerSide<PageObject*> objects;  // Chains, front to back.
};

// Designs that the action inserted, or deleted.
struct DesignRange {
    int block;
    int first;
    int count;
    bool exists;
};

struct ViewPlace {
    int block;
    int index;
    int side;
    int object;  // The current object, by its place among those of the design: copies have other addresses.
};

int PageOf(const DesignRecord& design, int block, int index, int side) {
    return DsnDesignPage(design.sheet, design.blocks[block].geometry, index, side);
}

std::vector<PageObject*> ObjectsOf(const DesignRecord& design, int block, int index, int side) {
    return DsnObjectsOf(*design.document, PageOf(design, block, index, side), block, index);
}

// With the members of groups.
std::vector<PageObject*> AllObjectsOfView(const DesignRecord& design, const DocView& view) {
    std::vector<PageObject*> all;
    for (PageObject* root : ObjectsOf(design, view.blockIndex, view.designIndex, view.side))
        DsnVisitTree(*root, [&](PageObject& object) { all.push_back(&object); });
    return all;
}

ViewPlace PlaceOf(const DesignRecord& design, const DocView& view) {
    const std::vector<PageObject*> objects = AllObjectsOfView(design, view);
    const auto current = std::ranges::find(objects, view.currentObject);
    return {view.blockIndex, view.designIndex, view.side,
            current == objects.end() ? kNoObject : static_cast<int>(current - objects.begin())};
}

void GoTo(DesignRecord& design, DocView& view, const ViewPlace& place) {
    const bool selectsObjects = ShowsHandles(view.tool);
    DsnSetCurrent(design, view, place.block, place.index, place.side,
                  selectsObjects ? FlagSet<CurrentOption>() : CurrentOption::SelectObjects);
    const std::vector<PageObject*> objects = AllObjectsOfView(design, view);
    if (place.object != kNoObject && place.object < static_cast<int>(objects.size())) {
        PageObject* object = objects[place.object];
        if (!selectsObjects) {
            ObjTabNavigate(view, *object, NavDirection::Previous);
        } else {
            GroupObject* group = view.tool == Tool::Select ? GrpOutermostGroup(object) : nullptr;
            ObjSelect(view, group ? group : object);
        }
    }
    DsnScrollToDesign(design, *design.document, view);
}

// Appends objects to a chain that is on no page.
class ChainBuilder {
public:
    explicit ChainBuilder(PageObject*& first) : first_(first) { first = nullptr; }

    void Add(PageObject& object) {
        (last_ ? last_->next : first_) = &object;
        object.prev = std::exchange(last_, &object);
        object.next = nullptr;
        object.state = {};
    }

private:
    PageObject*& first_;
    PageObject* last_ = nullptr;
};

class DesignUndoRecord : NonCopyable {
public:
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

    bool BelongsTo(const Document* document) const { return !document || document == &document_; }

    bool Save(int block, int first, int count) {
        const size_t start = saved_.size();
        if (!saved_.Resize(start + count))
            return false;
        for (int made = 0; made < count; ++made) {
            if (!Copy(saved_[start + made] = {block, first + made}))
                return false;
        }
        // Or the idle job would lay the copies out, and draw their lines as it went.
        return LayFinishQueuedFlows(document_, view_);
    }

    bool SetRange(const DesignRange& range) {
        range_ = range;
        return range.exists || Save(range.block, range.first, range.count);
    }

    bool DunReplay() {
        const ViewDc context(view_);
        const ViewPlace place = std::exchange(place_, PlaceOf(design_, view_));
        LayFinishQueuedFlows(document_, view_);
        WpvSetSelectionShown(view_, false);
        TfrActivateFlow(document_.mainFlow, view_);
        ObjSelect(view_, nullptr);

        SwapSettings();
        const bool replayed = range_ ? ToggleRange(*range_) : SwapSaved();
        document_.modified = true;
        GoTo(design_, view_, place);
        WpvSetSelectionShown(view_, true);
        WpvRepaint(view_);
        return replayed;
    }

private:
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
                DsnSetDesignKeys(*copy, saved.block, saved.index);
                chain.Add(*copy);
            }
        }
        return true;
    }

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
            DsnSetStockColour(design_, std::exchange(stock_, design_.stock));
            design_.cachedDescription[0] = 0;
        }
    }

    void SwapObjects(SavedDesign& saved, int side) {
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
            PageObject& object = *std::exchange(incoming, incoming->next);
            ObjLinkToPage(document_, object, std::exchange(previous, &object), page);
            DsnMoveObject(document_, object, {}, page);
            LayReformatObject(view_, object, Reformat::All);
        }
    }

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

    bool ToggleRange(DesignRange& range) {
        range.exists = !range.exists;
        if (!range.exists)
            return Save(range.block, range.first, range.count) &&
                   DsnDeleteDesigns(design_, range.block, range.first, range.count);
        const bool restored =
            DsnInsertDesigns(design_, range.block, range.first, range.count, kNoDesign) && SwapSaved();
        DropSaved();
        return restored;
    }

    DesignRecord& design_;
    Document& document_;
    DocView& view_;
    int stock_;
    std::array<bool, kMaxBlocks> allAlike_{};
    ViewPlace place_;
    std::optional<DesignRange> range_;
    MemArray<SavedDesign> saved_;
};

using OwnedRecord = std::unique_ptr<DesignUndoRecord>;

int DunHandler(UndoSlot& slot, UndoRequest request, std::span<char> text) {
    if (request == UndoRequest::MenuText)
        return AppLoadText(AppMainModule, kMenuTexts[slot.action], text);
    const int inverse = slot.action ^ kRedo;
    OwnedRecord record(static_cast<DesignUndoRecord*>(slot.data));
    if (request != UndoRequest::Perform)
        return true;
    if (!record->DunReplay())
        return false;
    UndoSet(inverse, record.release(), DunHandler);
    return true;
}

template <typename Fill>
bool Record(DesignRecord& design, DesignUndoAction action, Fill fill) {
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
        return record.SetRange({block, first, count, action != DesignUndoAction::Delete});
    });
}

void DunForgetDocument(Document* document) {
    const UndoSlot* slot = UndoGetSlot();
    if (slot && slot->handler == DunHandler && static_cast<DesignUndoRecord*>(slot->data)->BelongsTo(document))
        UndoDiscard();
    if (document)
        UndForgetDocument(*document);
}
