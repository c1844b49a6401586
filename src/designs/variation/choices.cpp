// Applying a choice of the variation bar to the designs that it concerns, after asking about those that were edited.
#include <algorithm>

#include "controls/button.h"
#include "designer/variation_bar.h"
#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation/variants.h"
#include "dialogs/fields/field.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/busy.h"
#include "foundation/memory.h"
#include "objects/frames/navigation.h"
#include "res/designs.h"
#include "res/foundation.h"
#include "runtime/modules.h"

namespace {

// A frame counts as edited when one of its paragraphs no longer has the format that the last build gave it.
void NoteReformattedText(DesignRecord& design, const PageObject& object) {
    // Each lookup depends on the one before it, so an object that is no layout frame, has no
    // design or shows no item ends at the same exit.
    const auto* frame = DsnIsFromLayout(object) ? As<TextFrame>(&object) : nullptr;
    DesignCell* cell = frame ? DsnFindCell(design, object.blockIndex, object.designIndex) : nullptr;
    const int item = cell ? DsnItemIndexOf(design.blocks[object.blockIndex].items, object) : kNoItemIndex;
    if (item == kNoItemIndex)
        return;
    for (const Paragraph* paragraph = frame->flow->first; paragraph && !paragraph->IsEnd();
         paragraph = paragraph->next) {
        // If the build gave format 12 and a paragraph now has 15, the design is marked. Setting
        // the pending changes as well makes VarConfirmRegenerate ask even for a mere change of
        // format, and makes the build replace the objects instead of restyling them.
        if (paragraph->format != cell->items[item].paraFormat) {
            cell->flags.Set(CellFlag::Edited);
            design.blocks[object.blockIndex].pending.Set(kRegeneratingChanges);
        }
    }
}

// Goes through every page, since `block` and `index` may stand for all blocks or designs. Visiting
// the tree of each object also reaches frames inside groups.
void FindEditedDesigns(DesignRecord& design, int block, int index) {
    for (int page = 0; page < design.document->pageCount; ++page) {
        for (PageObject& object : ObjectChain(DsnFirstOnPage(*design.document, page))) {
            if (DsnIsFromLayout(object) && DsnBelongsTo(object, block, index))
                DsnVisitTree(object, [&](const PageObject& part) { NoteReformattedText(design, part); });
        }
    }
}

template <typename T>
std::span<T> OneOrAll(std::span<T> all, int one) {
    // Of three elements, -1 gives all three, 1 gives the second and 3 gives none. The constants
    // kAllBlocks and kAllDesigns therefore have to be negative.
    return one < 0 ? all : one < CountOf(all) ? all.subspan(one, 1) : std::span<T>();
}

bool UserAgrees(DesignRecord& design) {
    VbarRedraw(design);
    const FieldTable fields(AppMainModule, regenerate_dialog::Dialog);
    // Any answer but OK counts as a refusal, and so does a dialog that could not be loaded.
    return fields && fields.Run(GetFocus()) == IDOK;
}

// One command of the variation bar, with the designs that it reaches.
class Choice {
public:
    // The current design must exist, as its cell is read here unchecked. `current_` is a copy, so
    // it holds the old choices while Apply overwrites the cells, and AllChoices can hand them to
    // every design.
    Choice(DesignRecord& design, DocView& view, VariationCommand command, int value)
        : design_(design),
          view_(view),
          command_(command),
          value_(value),
          current_(design.blocks[view.blockIndex].cells[view.designIndex].choices) {}

    // A stock belongs to the whole document; the other commands stay within the view's block.
    int Block() const { return IsStock() ? kAllBlocks : view_.blockIndex; }
    int Design() const {
        return IsStock() || design_.blocks[view_.blockIndex].allAlike ? kAllDesigns : view_.designIndex;
    }
    std::span<DesignBlock> Blocks() const { return OneOrAll(design_.Blocks(), Block()); }

    // AllChoices has to be excepted: Applied gives back `current_` for it, so the comparison would
    // find it in force every time.
    bool IsInForce() const {
        return IsStock() ? value_ == design_.stock
                         : command_ != VariationCommand::AllChoices && Applied(current_) == current_;
    }

    // The shapes of one layout or accent mean nothing in another.
    bool ForgetsRemovedShapes() const {
        // Stock and AllChoices forget the removed shapes too, not just Layout and Accent.
        return command_ != VariationCommand::Font && command_ != VariationCommand::Size &&
               command_ != VariationCommand::Colour;
    }

    // Must run while the cells still hold their old choices, because it finds the changes by
    // comparing old with new.
    void NotePendingChanges() const {
        for (DesignBlock& block : Blocks()) {
            if (IsStock())
                block.pending.Set(PendingChange::Stock);
            for (const DesignCell& cell : OneOrAll(block.Designs(), Design())) {
                // A new stock leaves the choices alone, so the entries found under it are compared
                // with those last built. For the other commands the choices themselves are
                // compared.
                block.pending.Set(IsStock()
                                      ? VarDifferences(cell.entries, VarLookUp(block, cell.choices, value_).entries)
                                      : VarDifferences(cell.choices, Applied(cell.choices)));
            }
        }
    }

    /// For a choice given up before its builds, which would otherwise take them for their own.
    void ForgetPendingChanges() const {
        for (DesignBlock& block : Blocks())
            block.pending = {};
    }

    /// `rebuilt` counts the designs that were built anew, also when a later one could not be.
    bool Apply(int& rebuilt) const {
        // Comes before the builds, since VarRegenerateDesign looks up the variants under the
        // design's stock.
        if (IsStock())
            DsnSetStockColour(design_, value_);
        // The index, the block and the span are fetched before the loop. It moves
        // `view_.blockIndex`, on which all three depend.
        const int index = Design();
        const int currentBlock = view_.blockIndex;
        const std::span<DesignBlock> blocks = Blocks();
        const bool built = std::ranges::all_of(blocks, [&](DesignBlock& block) {
            // VarRegenerateDesign takes its block from the view, so the view is pointed at each
            // block in turn and set back afterwards.
            const ScopedValue inBlock(view_.blockIndex, static_cast<int>(&block - design_.blocks.data()));
            // In the current block the items and shapes come from the current design, in the
            // others from design 0.
            if (block.allAlike && block.designCount > 0)
                VarCopyInclusion(*design_.document, block, view_.blockIndex == currentBlock ? view_.designIndex : 0);
            // The first failure stops the builds. The comparison after the increment is true each
            // time and serves to count the design once it is built.
            return std::ranges::all_of(OneOrAll(block.Designs(), index),
                                       [&](DesignCell& cell) { return Rebuild(block, cell) && ++rebuilt > 0; });
        });
        // Cleared after success and failure alike, or the next choice would inherit these changes.
        ForgetPendingChanges();
        return built;
    }

private:
    bool IsStock() const { return command_ == VariationCommand::Stock; }

    DesignChoices Applied(DesignChoices choices) const {
        switch (command_) {
        case VariationCommand::Layout:
            // When the plain layout is hidden, the list starts at layout 1, so entry 2 means
            // layout 3.
            choices.layout = value_ + (design_.sheet.flags.Has(SheetFlag::PlainLayoutHidden) ? 1 : 0);
            break;
        case VariationCommand::Accent: choices.accent = value_; break;
        case VariationCommand::Font: choices.font = value_; break;
        case VariationCommand::Size: choices.size = value_; break;
        case VariationCommand::Colour: choices.colour = value_; break;
        case VariationCommand::AllChoices: return current_;
        case VariationCommand::Stock: break;
        }
        return choices;
    }

    bool Rebuild(const DesignBlock& block, DesignCell& cell) const {
        // The choices are stored first because VarRegenerateDesign reads them from the cell. The
        // index is worked out from the cell's address, so `cell` must be an element of
        // `block.cells` and not a copy.
        cell.choices = Applied(cell.choices);
        if (ForgetsRemovedShapes())
            DsnSetRemovedShapes(*design_.document, cell, {});
        return VarRegenerateDesign(design_, *design_.document, view_, static_cast<int>(&cell - block.cells));
    }

    DesignRecord& design_;
    DocView& view_;
    VariationCommand command_;
    int value_;
    DesignChoices current_;
};

void FocusCurrentDesign(DesignRecord& design, DocView& view) {
    // A negative side is treated as the first one.
    const int page =
        DsnDesignPage(design.sheet, design.blocks[view.blockIndex].geometry, view.designIndex, std::max(view.side, 0));
    if (!VarFocusFirstObject(view, DsnFirstOnPage(*design.document, page), view.designIndex,
                             {FocusOption::LowestNumber, FocusOption::ShowAgain}))
        DsnDeselect(view);
}

}  // namespace

// The search for edits comes first, as it can set both the Edited flags and the pending changes
// that are tested below.
bool VarConfirmRegenerate(DesignRecord& design, int blockIndex, int index, RemovedShapes removedShapes) {
    FindEditedDesigns(design, blockIndex, index);
    const auto wouldLoseWork = [&](const DesignCell& cell) {
        return cell.flags.Has(CellFlag::Edited) || (removedShapes == RemovedShapes::Ask && !cell.removedShapes.empty());
    };
    const std::span<DesignBlock> blocks = OneOrAll(design.Blocks(), blockIndex);
    // A question is needed only where one block has both a change that replaces objects and a
    // design with something to lose. Removed shapes count when the caller says that they are at
    // stake.
    const bool mustAsk = std::ranges::any_of(blocks, [&](const DesignBlock& block) {
        return block.pending.HasAny(kRegeneratingChanges) &&
               std::ranges::any_of(OneOrAll(block.Designs(), index), wouldLoseWork);
    });
    if (!mustAsk || UserAgrees(design))
        return false;
    // A refused change must not stay pending, or a later build would carry it out.
    for (DesignBlock& block : blocks)
        block.pending = {};
    return true;
}

bool VarApplyChoice(DesignRecord& design, Document& document, DocView& view, VariationCommand command, int value) {
    const bool isStock = command == VariationCommand::Stock;
    // AllChoices carries no value to check. The others need one that is not negative, and for a
    // stock it must also lie within the list.
    const bool offered =
        command == VariationCommand::AllChoices || (value >= 0 && (!isStock || value < CountOf(design.stocks)));
    // The cell is checked before Choice is constructed, which indexes it directly.
    if (!offered || !DsnFindCell(design, view.blockIndex, view.designIndex))
        return false;
    const Choice choice(design, view, command, value);
    if (choice.IsInForce())
        return false;
    // Noted before the question, which depends on the pending changes. If the user declines,
    // VarConfirmRegenerate has already cleared them.
    choice.NotePendingChanges();
    if (VarConfirmRegenerate(design, choice.Block(), choice.Design(),
                             choice.ForgetsRemovedShapes() ? RemovedShapes::Ask : RemovedShapes::Ignore))
        return false;

    const BusyScope busy(view.window, str::GeneratingVariations);
    // The builds copy much and give up once the emergency reserve is gone, which showing the busy state may have cost
    // already. It is set aside again first, or the choice is given up while it has changed nothing.
    if (MemReserveGone() && !WpvCheckMemory(GetFocus())) {
        choice.ForgetPendingChanges();
        WpvError(GetFocus(), str::OutOfMemory);
        return false;
    }
    // The builds destroy and replace objects, so earlier undo steps are dropped. This waits until
    // the choice can no longer be given up.
    UndForgetDocument(document);
    if (command != VariationCommand::AllChoices && design.Varies())
        VbarSend(design, static_cast<int>(command), button_msg::SetCheck, 0, 0);
    // The former state is kept, so that a view that had no handles before does not gain them at
    // the end.
    const bool hadNoHandles = view.flags.Has(ViewFlag::NoHandles);
    view.flags.Set(ViewFlag::NoHandles);
    // The selection leaves the designs before their objects are destroyed; FocusCurrentDesign
    // brings it back to the current one.
    TfrActivateFlow(document.mainFlow, view);
    int rebuilt = 0;
    const bool built = choice.Apply(rebuilt);
    FocusCurrentDesign(design, view);
    view.flags.Assign(ViewFlag::NoHandles, hadNoHandles);

    if (choice.Design() == kAllDesigns)
        WpvRepaint(view);
    else
        DsnInvalidateDesign(design, view, kNoDesign);
    // A choice refused at its first design, for want of memory, has changed nothing but a new stock's colour.
    if (built || rebuilt > 0 || command == VariationCommand::Stock)
        document.modified = true;
    // False can also mean that some designs were rebuilt before one failed. The document then
    // counts as modified all the same.
    return built;
}
