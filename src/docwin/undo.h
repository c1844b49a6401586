// Undo for the document windows. An operation records what it is about to change; the record replaces whatever the
// program's one undo slot held. Undoing records the inverse, so a second Undo redoes.
//
// A recorder that fails (out of memory) leaves the slot empty, and its caller gives up.
#pragma once

#include <cstddef>
#include <functional>

#include "document/doc_view.h"
#include "document/undo_action.h"
#include "foundation/undo_slot.h"

/// The start of every record.
struct UndoRecordHeader {
    Document* document;
    DocView* view;  ///< In which the change was made, and in which it is replayed.
    bool sealed;    ///< Further changes may not join it.
    int labelMark;  ///< How the design marked the view's label before the change; see `DsnLabelMark`.
};

struct TextUndoRecord;

/// A zeroed block of `size` bytes that begins with a filled header.
UndoRecordHeader* UndNewRecord(DocView& view, size_t size);

/// The same for a record derived from the header, with `extraBytes` of room behind it.
template <typename Record>
Record* UndNewRecord(DocView& view, size_t extraBytes = 0) {
    return static_cast<Record*>(UndNewRecord(view, sizeof(Record) + extraBytes));
}

/// Puts a record into the slot, with `UndHandler` to replay and free it.
void UndInstall(UndoAction action, UndoRecordHeader* record);

/// Replays, frees or names the record in the slot.
int UndHandler(UndoSlot& slot, UndoRequest request, std::span<char> text);

/// Frees a record with all that it holds. A text record that was never installed is freed as `Typing`.
void UndFreeRecord(UndoAction action, UndoRecordHeader* record);
void UndFreeRecord(UndoAction action, TextUndoRecord* record);

/// The action that undoes this one again.
UndoAction UndPartner(UndoAction action);

/// Puts back what the pending record saved, for a change that has failed part of the way. The slot is then empty, or
/// holds again what an `UndoHold` around the change set aside.
void UndTakeBackPending();

/// Makes the next change start a record of its own.
void UndSeal();

/// Empties the slot when its record belongs to the document.
void UndForgetDocument(const Document& document);

// Text ----------------------------------------------------------------------------------------------------------------

/// Saves the selected paragraphs, unless the open record of the same action ended at the caret and holds them.
TextUndoRecord* UndRecordText(TextFlow& flow, DocView& view, UndoAction action);

/// The same over the active flow, but always a new record, unless a character-style edit is open.
TextUndoRecord* UndRecordCharFormat(DocView& view, UndoAction action);

/// Notes where the change has left the caret.
void UndMarkTextEnd(TextFlow& flow, DocView& view, TextUndoRecord& record);

/// Runs an insertion at the selection as an undo step of its own, which `action` names and which never continues an
/// earlier one. False when the step cannot be recorded, and then nothing is inserted, or when the insertion fails.
bool UndRecordInsertion(DocView& view, UndoAction action, const std::function<bool()>& insert);

/// Whether the pending record of a character or paragraph format finds its paragraphs as it saved them, so that the
/// change it was made for changed nothing and it need not stay.
bool UndPendingChangedNothing();

/// Take in the neighbour when a deletion is about to join `paragraph` with the next one.
bool UndExtendBack(TextFlow& flow, Paragraph& paragraph, TextUndoRecord& record);
bool UndExtendForward(TextFlow& flow, Paragraph& paragraph, TextUndoRecord& record);

/// A text record of the ordered selection that is not installed, for the caller's own use, and its replay, which turns
/// the record around.
TextUndoRecord* UndCaptureSelection(TextFlow& flow, DocView& view);
bool UndReplayText(DocView& view, TextUndoRecord& record);

/// Saves which formats the selected paragraphs have.
bool UndRecordFormat(TextFlow& flow, DocView& view, UndoAction action);

/// Adds the selected paragraphs to the open record of the same action, for changes all over the document.
bool UndRecordFlowChange(TextFlow& flow, DocView& view, UndoAction action);

/// Takes back one of those changes from a record of the caller's own, and keeps the slot's record valid.
void UndReplayWithinFlowChange(DocView& view, TextUndoRecord& record, UndoAction action);

// Objects -------------------------------------------------------------------------------------------------------------

/// After the selected objects were added.
bool UndRecordObjects(DocView& view, UndoAction action);
bool UndRecordMove(DocView& view, UndoAction action, int dx, int dy);

/// Before the selected objects are changed in any way.
bool UndRecordObjectEdit(DocView& view, UndoAction action);

/// Before the order of the selection's list, or of the page's master list, is changed.
bool UndRecordOrder(DocView& view, UndoAction action, int page, bool master);

/// Before the horizontal or vertical guides of a page are changed: those of its master entry, or its own.
bool UndRecordGuides(DocView& view, int page, bool horizontal, bool master, UndoAction action);
