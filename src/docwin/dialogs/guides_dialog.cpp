// The dialogs of the grid and of the guides.
#include <algorithm>
#include <span>

#include "dialogs/fields/controls.h"
#include "dialogs/fields/editing.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/object_dialogs.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/container.h"
#include "foundation/memory.h"
#include "foundation/util.h"
#include "objects/allocation.h"
#include "objects/editing/guides.h"
#include "objects/page_lists.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "runtime/modules.h"

namespace {

using namespace guides_dialog;

struct GuidesState {
    Document& doc;
    // The copy being edited. An insertion can put another block here, so reach it through the
    // state and keep no pointer to it across an edit.
    GuideList* list;
    int limit;  ///< In both directions from the grid origin.
};

// Gives no value when the range check fails. With a limit of 800, an entry of 900 ends here, and
// the list is not touched.
std::optional<int> DdlGuidesReadValue(HWND window, const DialogField& field, int limit) {
    if (DrtCheckRange(window, AppMainModule, field, str::BadGuide, str::ErrorCaption, -limit, limit))
        return std::nullopt;
    return field.value;
}

// Tells whether the list has to be shown again. It is false when an insertion found no memory, or
// when there was no chosen guide to move.
bool EditGuides(const DialogEvent& event, GuidesState& state, int position) {
    if (event.IsFor(Add))
        return MemKeepResized(state.list, SnapGuideInsert(state.doc, state.list, position));
    if (event.IsFor(Delete)) {
        // Goes by the number in the field and not by the chosen entry, so a typed position can
        // name the guide to delete.
        SnapGuideRemoveNear(*state.list, position);
        return true;
    }
    // The remaining buttons move a guide. The field's value is the new position, so which guide is
    // meant has to come from the list control itself; a negative index means that none is chosen.
    const int chosen = ListControl::Combo(event.window, id::Position).Current();
    if (chosen >= 0)
        SnapGuideMove(*state.list, chosen, position);
    return chosen >= 0;
}

LRESULT DdlGuidesCallback(const DialogEvent& event) {
    if (!event.IsCommand() || !event.field || !DrtIsClick(event))
        return DrtDefaultCallback(event);
    auto& state = event.State<GuidesState>();
    DialogField& field = event.fields[Position];
    // Checked before any button acts, so Delete also needs a position within the limit.
    const std::optional<int> position = DdlGuidesReadValue(event.window, field, state.limit);
    if (!position || !EditGuides(event, state, *position))
        return dialog_reply::Nothing;
    // The runtime leaves a list without entries as it is.
    DgiSend(event.window, field.id, combo_msg::Reset);
    // Read from the state again, because the edit may have replaced the block that the earlier
    // positions came from.
    field.SetNumbers(state.list->Positions());
    DrtFocusField(event.window, field.id);
    return dialog_reply::PushChanged;
}

/// An edited copy of the list, or null when the dialog was cancelled.
GuideList* DdlGuidesRun(HWND owner, Document& doc, const GuideList* list, int index, int limit, GuideKind kind) {
    // Both kinds use this one field table and differ only in the layout chosen below, so the two
    // layouts must agree on their fields. The caller owns the list that is returned.
    const FieldTable fields(AppMainModule, Dialog);
    GuidesState state{doc, fields ? SnapGuideListCopy(doc, list) : nullptr, limit};
    if (!state.list)
        return nullptr;
    fields[Position].SetNumbers(state.list->Positions());
    // An index at or past the end selects no guide: with 3 guides, index 3 just opens the list.
    if (index < state.list->count)
        fields[Position].SetValue(SnapGuideAt(*state.list, index));
    const int layout = kind == GuideKind::Horizontal ? Dialog : vertical_guides_dialog::Dialog;
    const DialogFields all = fields;
    if (DrtRunModal(AppMainModule, layout, owner, DdlGuidesCallback, all.data(), static_cast<int>(all.size()), &state) >
        0)
        return state.list;
    // Zero and negative results alike count as cancelled, and the copy is freed here because the
    // caller gets no pointer to it.
    ObjFreeBlock(state.list);
    return nullptr;
}

/// The dialog shows whole units; the fraction of a step stays.
void SetWholeUnits(int32_t& step, int units) {
    // LOWORD keeps the 16 fraction bits: a step of 0x00058000, which is 5.5, with 7 units becomes
    // 0x00078000, or 7.5.
    step = units << kFixedPointBits | LOWORD(step);
}

}  // namespace

// Cancelling and leaving the list unchanged both give true; false means that the page has no entry
// or that the change could not be made.
bool DdlGuidesDialog(DocView& view, int page, int guideIndex, bool horizontal, bool master) {
    Document& doc = *view.document;
    const GuideKind kind = horizontal ? GuideKind::Horizontal : GuideKind::Vertical;
    const RECT& sheet = doc.mainFlow.areas[page].rect;
    // A missing master entry is no failure yet: the dialog then starts without guides, and the
    // entry is made only once there is something to put in it.
    PageEntry* entry = master ? ObjGetMasterList(doc, page) : ObjPageEntry(doc, page);
    if (!master && !entry)
        return false;
    const GuideList* old = entry ? SnapGuidesOf(*entry, kind) : nullptr;
    GuideList* edited =
        DdlGuidesRun(view.window, doc, old, guideIndex, SnapCoordinate({sheet.right, sheet.bottom}, kind), kind);
    if (!edited)
        return true;
    // Only a list that the dialog changed is undone, and only then is a master entry made for it: a dialog that
    // changed nothing leaves the file and the pending undo as they were.
    if (std::ranges::equal(old ? old->Positions() : std::span<const int16_t>(), edited->Positions())) {
        ObjFreeBlock(edited);
        return true;
    }
    // Both counts are taken before the steps that can fail, so that only failures from here on are
    // compared.
    const int failures = MemFailureCount(), told = RecFailuresTold();
    const bool newMaster = master && !entry;
    if (newMaster)
        entry = ObjGetMasterList(doc, page, MasterMode::Create);
    // Recorded while the entry still holds the old list, which is what an undo has to bring back.
    if (!entry || !UndRecordGuides(view, page, horizontal, master, UndoAction::EditGuides)) {
        // Without an undo the change is not made, and nothing of it may stay in the file either.
        if (newMaster)
            ObjDropNewMasterList(doc, page);
        ObjFreeBlock(edited);
        // An unchanged count means that nobody has been told of this failure yet; otherwise a
        // second message would follow the first.
        if (RecFailuresTold() == told)
            WpvTellShortageSince(view.window, failures);
        return false;
    }
    // The entry takes over the edited list, and the one it held is freed.
    ObjFreeBlock(std::exchange(SnapGuidesOf(*entry, kind), edited));
    doc.modified = true;
    WpvRepaint(view);
    return true;
}

bool BdrGridDialog(Document& doc, DocView& view) {
    const FieldTable fields(AppMainModule, grid_dialog::Dialog);
    if (!fields)
        return false;
    // The shift drops the fraction, so a step of 5.5 shows as 5. Accepting that 5 unchanged leaves
    // 5.5, because SetWholeUnits keeps the fraction.
    fields[grid_dialog::Across].SetValue(doc.gridStepX >> kFixedPointBits);
    fields[grid_dialog::Down].SetValue(doc.gridStepY >> kFixedPointBits);
    fields[grid_dialog::Tolerance].SetValue(doc.snapTolerance);
    fields[grid_dialog::Centres].SetChecked(doc.snapFlags.Has(SnapFlag::Centres));
    if (!fields.Run(view.window))
        return false;
    SetWholeUnits(doc.gridStepX, fields[grid_dialog::Across].value);
    SetWholeUnits(doc.gridStepY, fields[grid_dialog::Down].value);
    // Only the low 8 bits are stored, so the field's range has to stay within 0 to 255.
    doc.snapTolerance = static_cast<uint8_t>(fields[grid_dialog::Tolerance].value);
    doc.snapFlags.Assign(SnapFlag::Centres, fields[grid_dialog::Centres].IsChecked());
    doc.modified = true;
    return true;
}
