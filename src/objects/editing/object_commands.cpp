// The commands that work on the selected objects: their order, and their properties.
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/object_dialogs.h"
#include "docwin/undo.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/editing/drag.h"
#include "objects/editing/selection.h"
#include "objects/effects/text_effect.h"
#include "objects/frames/frame_dialog.h"
#include "objects/object_layout.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/shapes/shape_dialogs.h"

namespace {

void MoveInFrontOf(PageEntry& entry, PageObject& object, PageObject& behind) {
    object.prev->next = object.next;
    if (object.next)
        object.next->prev = object.prev;
    object.prev = std::exchange(behind.prev, &object);
    object.next = &behind;
    (object.prev ? object.prev->next : entry.first) = &object;
}

/// Whether some object that is to go to that end has one ahead of it that stays: otherwise the order stands already.
bool WouldMove(const PageEntry& entry, Reorder where) {
    bool staying = false;
    for (const PageObject& object : ObjectChain(entry.first)) {
        if (object.state.selected != (where == Reorder::ToFront))
            staying = true;
        else if (staying)
            return true;
    }
    return false;
}

bool RunPropertiesDialog(Document& doc, DocView& view, PageObject& object, int verb) {
    switch (object.type) {
    case ObjectType::TextFrame: return TfrPropertiesDialog(doc, view, *As<TextFrame>(&object));
    case ObjectType::Picture: return PctPropertiesDialog(doc, view, *As<PictureObject>(&object));
    case ObjectType::Line: return ObjLineDialog(doc, view, *As<LineObject>(&object));
    case ObjectType::Rectangle:
    case ObjectType::Ellipse: return ObjBoxDialog(doc, view, *As<ShapeObject>(&object));
    case ObjectType::Group: return DdlGroupDialog(doc, view, *As<GroupObject>(&object));
    case ObjectType::TextEffect: return TfxPropertiesDialog(doc, view, *As<EffectObject>(&object));
    case ObjectType::Ole: return WpvOleObjectVerb(doc, view, *As<OleObject>(&object), verb);
    }
    return false;
}

}  // namespace

bool ObjCanReorder(const DocView& view, Reorder where) {
    const PageObject* current = view.currentObject;
    const PageEntry* entry = current ? ObjEntryOf(*view.document, *current) : nullptr;
    return entry && entry->first && WouldMove(*entry, where);
}

bool ObjReorderSelected(DocView& view, Reorder where) {
    Document& doc = *view.document;
    const PageObject* current = view.currentObject;
    PageEntry* entry = current ? ObjEntryOf(doc, *current) : nullptr;
    if (!ObjCanReorder(view, where) ||
        !UndRecordOrder(view, UndoAction::OrderObjects, current->page, current->IsOnMaster()))
        return false;

    // Sending to the back is bringing all the others to the front.
    PageObject* firstStaying = nullptr;
    for (PageObject* next = entry->first; next;) {
        PageObject& object = *std::exchange(next, next->next);
        if (object.state.selected != (where == Reorder::ToFront)) {
            firstStaying = firstStaying ? firstStaying : &object;
        } else if (firstStaying) {
            MoveInFrontOf(*entry, object, *firstStaying);
            ObjInvalidate(view, object);
        }
    }
    doc.modified = true;
    return true;
}

bool ObjEditProperties(Document& doc, DocView& view, PageObject& object, int verb) {
    view.currentObject = &object;
    // Such a verb has nothing to take back, and must not take away the undo of the command before it.
    if (auto* ole = As<OleObject>(&object); ole && WpvOleVerbNeverChanges(doc, *ole, verb)) {
        WpvOleObjectVerb(doc, view, *ole, verb);
        return false;
    }
    // Without a copy to go back to the dialog must not change the object. One that ends without a change gives the
    // command before it its undo back.
    const UndoHold hold;
    const int failures = MemFailureCount();
    if (!UndRecordObjectEdit(view, UndoAction::EditObject)) {
        WpvTellShortageSince(view.window, failures);
        return false;
    }
    DsnObjectEditBegin(view, object);
    const bool changed = RunPropertiesDialog(doc, view, object, verb);
    if (changed)
        doc.modified = true;
    else
        UndoTakeBack();
    DsnObjectEditEnd(view, object);
    return changed;
}

void ObjEditCurrent(Document& doc, DocView& view, int verb, bool doubleClick) {
    PageObject* current = view.currentObject;
    if (current && view.selectedCount <= 1) {
        const ScopedValue scope(view.groupScope, current);
        ObjEditProperties(doc, view, doubleClick ? ObjFindGroupMemberAt(*current) : *current, verb);
        view.currentObject = current;
    } else if (IsGuide(objDrag.hitCode)) {
        DdlGuidesDialog(view, WpvMouseTrack().dragPage, objDrag.guideIndex, objDrag.hitCode == HitCode::HorizontalGuide,
                        objDrag.masterGuide);
    }
}
