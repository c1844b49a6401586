// The handler of the undo slot: which kind of record each action has, and how each kind is replayed and freed.
#include "document/frame_busy.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "docwin/pane.h"
#include "docwin/selection.h"
#include "docwin/undo/records.h"
#include "docwin/view.h"
#include "foundation/memory_heap.h"
#include "objects/groups/grouping.h"
#include "objects/page_lists.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/resources.h"
#include "text/paragraphs.h"

namespace {

// The kind names the struct behind a record's header, and both ReplayByKind and UndFreeRecord cast
// by it, so an action must only be installed with a record of its own kind. The two halves of a
// pair may differ in kind: undoing CutObjects works from a Removed record that holds the objects,
// while its redo needs only an Added record that lists them.
enum class Kind {
    None,  ///< Holds nothing, and cannot be replayed.
    Text,
    Format,
    Cut,
    Flow,
    FinalFlow,  ///< Holds what `Flow` holds, but cannot be replayed.
    Removed,
    Added,
    Move,
    ObjectEdit,
    Order,
    Guides,
    Grouped,
    Ungrouped,
};

// The defaults are also the answer for an action that is in no entry: it cannot be replayed, and
// its text number is 0, which PairOf takes to mean that there is no such half.
struct ActionInfo {
    Kind kind = Kind::None;
    int menuText = 0;
};

/// An action, and its partner with the next number.
constexpr struct ActionPair {
    // Only the number of the undo is stored. The redo is found by adding one, so each redo that
    // has a text here must directly follow its undo in UndoAction.
    UndoAction action;
    ActionInfo undo, redo;
} kActions[] = {
    {UndoAction::Typing, {Kind::Text, str::UndoTyping}, {Kind::Text, str::RedoTyping}},
    {UndoAction::CharFormat, {Kind::Text, str::UndoFormat}, {Kind::Text, str::RedoFormat}},
    {UndoAction::ParaFormat, {Kind::Format, str::UndoFormat}, {Kind::Format, str::RedoFormat}},
    {UndoAction::CutText, {Kind::Cut, str::UndoCut}, {}},
    {UndoAction::CutTextAgain, {Kind::Text, str::UndoCut}, {Kind::Text, str::RedoCut}},
    {UndoAction::PasteText, {Kind::Text, str::UndoPaste}, {Kind::Text, str::RedoPaste}},
    {UndoAction::Replace, {Kind::Flow, str::UndoReplace}, {Kind::Flow, str::RedoReplace}},
    {UndoAction::SpellCheck, {Kind::Flow, str::UndoSpellCheck}, {Kind::Flow, str::RedoSpellCheck}},
    {UndoAction::PageBreak, {Kind::Text, str::UndoPageBreak}, {Kind::Text, str::RedoPageBreak}},
    {UndoAction::Thesaurus, {Kind::FinalFlow, str::UndoThesaurus}, {Kind::FinalFlow, str::RedoThesaurus}},
    {UndoAction::CutObjects, {Kind::Removed, str::UndoCut}, {Kind::Added, str::RedoCut}},
    {UndoAction::PasteObjects, {Kind::Added, str::UndoPaste}, {Kind::Removed, str::RedoPaste}},
    {UndoAction::DeleteObjects, {Kind::Removed, str::UndoDeleteObjects}, {Kind::Added, str::RedoDeleteObjects}},
    {UndoAction::NewObject, {Kind::Added, str::UndoNewObject}, {Kind::Removed, str::RedoNewObject}},
    {UndoAction::MoveObjects, {Kind::Move, str::UndoMoveObjects}, {Kind::Move, str::RedoMoveObjects}},
    {UndoAction::EditObject, {Kind::ObjectEdit, str::UndoEditObject}, {Kind::ObjectEdit, str::RedoEditObject}},
    {UndoAction::ResizeObject, {Kind::ObjectEdit, str::UndoResizeObject}, {Kind::ObjectEdit, str::RedoResizeObject}},
    {UndoAction::CutCells, {Kind::ObjectEdit, str::UndoCutCells}, {Kind::ObjectEdit, str::RedoCutCells}},
    {UndoAction::PasteCells, {Kind::ObjectEdit, str::UndoPasteCells}, {Kind::ObjectEdit, str::RedoPasteCells}},
    {UndoAction::DeleteCells, {Kind::ObjectEdit, str::UndoDeleteCells}, {Kind::ObjectEdit, str::RedoDeleteCells}},
    {UndoAction::EditRows, {Kind::ObjectEdit, str::UndoEditRows}, {Kind::ObjectEdit, str::RedoEditRows}},
    {UndoAction::EditCells, {Kind::ObjectEdit, str::UndoEditCells}, {Kind::ObjectEdit, str::RedoEditCells}},
    {UndoAction::InsertRows, {Kind::ObjectEdit, str::UndoInsertRows}, {Kind::ObjectEdit, str::RedoInsertRows}},
    {UndoAction::InsertColumns, {Kind::ObjectEdit, str::UndoInsertColumns}, {Kind::ObjectEdit, str::RedoInsertColumns}},
    {UndoAction::InsertObject, {Kind::Text, str::UndoInsertObject}, {Kind::Text, str::RedoInsertObject}},
    {UndoAction::InsertField, {Kind::Text, str::UndoInsertField}, {Kind::Text, str::RedoInsertField}},
    {UndoAction::OrderObjects, {Kind::Order, str::UndoOrderObjects}, {Kind::Order, str::RedoOrderObjects}},
    {UndoAction::EditCharStyle, {Kind::Text, str::UndoEditCharStyle}, {Kind::Text, str::RedoEditCharStyle}},
    {UndoAction::EditParaStyle, {Kind::Format, str::UndoEditParaStyle}, {Kind::Format, str::RedoEditParaStyle}},
    {UndoAction::EditGuides, {Kind::Guides, str::UndoEditGuides}, {Kind::Guides, str::RedoEditGuides}},
    {UndoAction::MoveGuide, {Kind::Guides, str::UndoMoveGuide}, {Kind::Guides, str::RedoMoveGuide}},
    {UndoAction::AddGuide, {Kind::Guides, str::UndoAddGuide}, {Kind::Guides, str::RedoAddGuide}},
    {UndoAction::SectionBreak, {Kind::Text, str::UndoSectionBreak}, {Kind::Text, str::RedoSectionBreak}},
    {UndoAction::ColumnBreak, {Kind::Text, str::UndoColumnBreak}, {Kind::Text, str::RedoColumnBreak}},
    {UndoAction::EditColumnWidth,
     {Kind::ObjectEdit, str::UndoEditColumnWidth},
     {Kind::ObjectEdit, str::RedoEditColumnWidth}},
    {UndoAction::FormatSection, {Kind::None, str::UndoFormatSection}, {Kind::None, str::RedoFormatSection}},
    {UndoAction::PageSetup, {Kind::None, str::UndoPageSetup}, {Kind::None, str::RedoPageSetup}},
    {UndoAction::ChapterBreak, {Kind::Text, str::UndoChapterBreak}, {Kind::Text, str::RedoChapterBreak}},
    {UndoAction::Numbering, {Kind::Text, str::UndoNumbering}, {Kind::Text, str::RedoNumbering}},
    {UndoAction::Bullets, {Kind::Format, str::UndoBullets}, {Kind::Format, str::RedoBullets}},
    {UndoAction::Group, {Kind::Grouped, str::UndoGroup}, {Kind::Ungrouped, str::RedoGroup}},
    {UndoAction::Ungroup, {Kind::Ungrouped, str::UndoUngroup}, {Kind::Grouped, str::RedoUngroup}},
    {UndoAction::LinkObjects, {Kind::None, str::UndoLinkObjects}, {Kind::None, str::RedoLinkObjects}},
    {UndoAction::GenerateIndex, {Kind::None, str::UndoGenerateIndex}, {Kind::None, str::RedoGenerateIndex}},
    {UndoAction::GenerateContents, {Kind::None, str::UndoGenerateContents}, {Kind::None, str::RedoGenerateContents}},
    {UndoAction::InsertIndexEntry, {Kind::None, str::UndoInsertIndexEntry}, {Kind::None, str::RedoInsertIndexEntry}},
    {UndoAction::InsertFootnote, {Kind::Text, str::UndoInsertFootnote}, {Kind::Text, str::RedoInsertFootnote}},
    {UndoAction::PromoteOutline, {Kind::Format, str::UndoPromoteOutline}, {Kind::Format, str::RedoPromoteOutline}},
    {UndoAction::DemoteOutline, {Kind::Format, str::UndoDemoteOutline}, {Kind::Format, str::RedoDemoteOutline}},
    {UndoAction::InsertBookmark, {Kind::Text, str::UndoInsertBookmark}, {Kind::Text, str::RedoInsertBookmark}},
    {UndoAction::EditChapter, {Kind::None, str::UndoEditChapter}, {Kind::None, str::RedoEditChapter}},
    {UndoAction::EditDropcap, {Kind::Format, str::UndoEditDropcap}, {Kind::Format, str::RedoEditDropcap}},
    {UndoAction::RotateObject, {Kind::ObjectEdit, str::UndoRotateObject}, {Kind::ObjectEdit, str::RedoRotateObject}},
    {UndoAction::InsertSymbol, {Kind::Text, str::UndoInsertSymbol}, {Kind::Text, str::RedoInsertSymbol}},
    {UndoAction::ToggleCase, {Kind::Text, str::UndoToggleCase}, {Kind::Text, str::RedoToggleCase}},
};

UndoAction NextAction(UndoAction action) {
    return static_cast<UndoAction>(static_cast<int>(action) + 1);
}

// Finds the entry by either of its two numbers. An entry with an empty redo, like that of CutText,
// answers to its own number alone, so the number after it is free to belong to another entry.
// Gives null when no entry matches.
const ActionPair* PairOf(UndoAction action) {
    for (const ActionPair& pair : kActions) {
        if (pair.action == action || (NextAction(pair.action) == action && pair.redo.menuText != 0))
            return &pair;
    }
    return nullptr;
}

// Picks the half that the number stands for: CutObjects itself gives Removed with the undo text,
// and the number after it gives Added with the redo text.
ActionInfo InfoOf(UndoAction action) {
    const ActionPair* pair = PairOf(action);
    return !pair ? ActionInfo() : pair->action == action ? pair->undo : pair->redo;
}

// The slot may hold another handler's data, which is no UndoRecordHeader, so the handler is
// compared before the cast. Null therefore means an empty slot, a foreign one, or one of ours
// without a record.
UndoRecordHeader* PendingRecord() {
    const UndoSlot* slot = UndoGetSlot();
    return slot && slot->handler == UndHandler ? static_cast<UndoRecordHeader*>(slot->data) : nullptr;
}

// Replays that reuse their record, like the one for guides, need only the partner to install it
// under. Those that build a new inverse get the action itself, because they must also free the old
// record by its kind and can work out the partner themselves.
bool ReplayByKind(UndoAction action, UndoRecordHeader& record) {
    const UndoAction partner = UndPartner(action);
    DocView& view = *record.view;
    switch (InfoOf(action).kind) {
    // The record is its own inverse here: the same memory goes back into the slot under the
    // partner's number.
    case Kind::Text:
        UndReplayText(view, static_cast<TextUndoRecord&>(record));
        UndInstall(partner, &record);
        return true;
    case Kind::Format: return UndReplayFormat(static_cast<FormatUndoRecord&>(record), partner);
    case Kind::Cut: return UndReplayCut(static_cast<CutUndoRecord&>(record));
    case Kind::Flow: return UndReplayFlowChange(static_cast<FlowUndoRecord&>(record), partner);
    case Kind::Removed: return UndReplayRemoval(static_cast<RemovalUndoRecord&>(record), action);
    case Kind::Added: return UndReplayAddition(static_cast<ObjectsUndoRecord&>(record), action);
    case Kind::Move: return UndReplayMove(static_cast<MoveUndoRecord&>(record), action);
    case Kind::ObjectEdit: return UndReplayObjectEdit(static_cast<ObjectEditUndoRecord&>(record), action);
    case Kind::Order: return UndReplayOrder(static_cast<OrderUndoRecord&>(record), action);
    case Kind::Guides: return UndReplayGuides(static_cast<GuideUndoRecord&>(record), partner);
    case Kind::Grouped: GrpReplayUngroup(view, static_cast<GroupUndoRecord&>(record), action); return true;
    case Kind::Ungrouped: GrpReplayUndo(view, static_cast<GroupUndoRecord&>(record), action); return true;
    // Neither is replayed. The false result makes UndReplay free the record, and a FinalFlow
    // record is then freed just as a Flow one is.
    case Kind::FinalFlow:
    case Kind::None: break;
    }
    return false;
}

// Replays a record and leaves its inverse pending. There are two ways to fail: without a device
// context the record goes back into the slot untouched, and after a failed replay it is freed. A
// successful replay may have freed the record too, so whatever is needed from it later is read at
// the start.
bool UndReplay(UndoAction action, UndoRecordHeader& record) {
    DocView& view = *record.view;
    // UndOpenRecord passes over sealed records, so a record that is reused as the inverse cannot
    // be continued by later typing.
    record.sealed = true;
    const int markBefore = record.labelMark;
    // Taken before the replay, while the document still shows the result of the change. This is
    // the mark that the inverse must bring back.
    const int markAfter = DsnLabelMark(view);
    // Compared after the replay, so that only a shortage that arose during it is reported.
    const int failures = MemFailureCount();
    bool replayed = false;
    {
        // The block ends the busy state and releases the device context before any message about
        // memory can appear.
        const FrameBusyScope busy(str::Working);
        const ViewDc context{view};
        if (!context) {
            // Nothing has changed yet, so the action can still be undone once there is memory again.
            UndInstall(action, &record);
            WpvCommandRefused(view.window, cmd::Undo);
            return false;
        }
        WpvSelectionChanged(view);
        // The selection is hidden while objects and paragraphs are exchanged under it, and shown
        // again whether or not the replay worked.
        WpvSetSelectionShown(view, false);
        replayed = ReplayByKind(action, record);
        WpvSetSelectionShown(view, true);
    }
    if (!replayed) {
        // After a false result the record still belongs to this function, and nobody else would
        // free it.
        UndFreeRecord(action, &record);
        WpvTellShortageSince(view.window, failures);
        return false;
    }
    // The label's mark goes back with the change, and its inverse keeps the mark that the change had left.
    if (UndoRecordHeader* inverse = PendingRecord())
        inverse->labelMark = markAfter;
    else
        WpvTellShortageSince(view.window, failures);  // done, but without memory for the redo
    // If the mark was 3 when the record was made and is 5 now, the document goes back to 3 and the
    // inverse keeps 5. Replaying the inverse then sets 5 and hands 3 on to the next record.
    DsnSetLabelMark(view, markBefore);
    // The document may have been saved since the change, and then differs from its file again.
    view.document->modified = true;
    // Several replays change the tool, so the cursor is chosen from the tool that is set now.
    SetCursor(WpvToolCursor(view.tool));
    return true;
}

// Null slots are skipped, so a record whose row was only partly filled can be freed, provided that
// the rest of its slots are null.
void DestroyObjects(Document& document, std::span<PageObject*> objects) {
    for (PageObject* object : objects) {
        if (object)
            ObjDestroy(document, *object);
    }
}

void FreeContents(Document& document, TextUndoRecord& record) {
    ParFreeChain(document, record.run.saved);
    MemHeapFree(record.charFormats.entries);
    MemHeapFree(record.charStyles.entries);
}

// The formats go through MemFree, as the record itself does, but the table entries through
// MemHeapFree. The two calls must not be exchanged.
void FreeContents(FormatUndoRecord& record) {
    MemFree(record.formats);
    MemHeapFree(record.paraFormats.entries);
    MemHeapFree(record.paraStyles.entries);
}

void FreeContents(Document& document, FlowUndoRecord& record) {
    // Each stretch is taken off the list before it is freed, since its link to the next one is
    // lost with it.
    while (FlowUndoStretch* stretch = record.newest) {
        record.newest = stretch->next;
        ParFreeChain(document, stretch->run.saved);
        MemHeapFree(stretch);
    }
}

// Only the saved row is destroyed, because the other row lists objects that stand on the page. A
// replay swaps the entries of both rows, so this stays true for the inverse. After an edit in
// anchored text the rows are empty and only the paragraphs are freed.
void FreeContents(Document& document, ObjectEditUndoRecord& record) {
    DestroyObjects(document, record.Saved());
    ParFreeChain(document, record.anchorRun.saved);
}

}  // namespace

// Answers the slot's requests. Performing needs a record, while discarding accepts null and the
// menu text depends on the action alone. The result is 1 or 0 for a replay, 1 for a discard, and
// whatever AppLoadText gives for the text.
int UndHandler(UndoSlot& slot, UndoRequest request, std::span<char> text) {
    const auto action = static_cast<UndoAction>(slot.action);
    auto* record = static_cast<UndoRecordHeader*>(slot.data);
    switch (request) {
    case UndoRequest::Perform: return UndReplay(action, *record);
    case UndoRequest::Discard: UndFreeRecord(action, record); return 1;
    case UndoRequest::MenuText: return AppLoadText(AppMainModule, InfoOf(action).menuText, text);
    }
    return 0;
}

// The size must cover the whole derived record and any rows behind it, but only the header is
// filled in. The label mark is read here, so a record has to be made before the change that it
// describes.
UndoRecordHeader* UndNewRecord(DocView& view, size_t size) {
    auto* record = static_cast<UndoRecordHeader*>(MemAllocGlobal(size));
    if (record)
        *record = {view.document, &view, false, DsnLabelMark(view)};
    return record;
}

// Hands the record to the slot, which gives it back through UndHandler to be replayed or freed.
// Installing with this handler is also what lets PendingRecord recognise it.
void UndInstall(UndoAction action, UndoRecordHeader* record) {
    UndoSet(static_cast<int>(action), record, UndHandler);
}

// The action must be the one the record is or would be installed under, since nothing in the
// record itself tells its type. With a wrong action, the contents would be read as another struct.
void UndFreeRecord(UndoAction action, UndoRecordHeader* record) {
    if (!record)
        return;
    Document& document = *record->document;
    switch (InfoOf(action).kind) {
    case Kind::Text: FreeContents(document, static_cast<TextUndoRecord&>(*record)); break;
    case Kind::Format: FreeContents(static_cast<FormatUndoRecord&>(*record)); break;
    case Kind::Flow:
    case Kind::FinalFlow: FreeContents(document, static_cast<FlowUndoRecord&>(*record)); break;
    case Kind::Cut: ParFreeChain(document, static_cast<CutUndoRecord*>(record)->text); break;
    case Kind::Removed: DestroyObjects(document, static_cast<RemovalUndoRecord*>(record)->Held()); break;
    case Kind::ObjectEdit: FreeContents(document, static_cast<ObjectEditUndoRecord&>(*record)); break;
    case Kind::Guides: MemHeapFree(static_cast<GuideUndoRecord*>(record)->guides); break;
    // After an ungrouping the record alone holds the group object, so it goes with the record. A
    // Grouped record falls to the default case, and its group is left alone.
    case Kind::Ungrouped:
        if (GroupObject* group = static_cast<GroupUndoRecord*>(record)->group)
            ObjDestroy(document, *group);
        break;
    default: break;
    }
    // Rows of objects lie in the same block behind the record and go with it.
    MemFree(record);
}

// The cast selects the other overload; without it this function would call itself forever.
void UndFreeRecord(UndoAction action, TextUndoRecord* record) {
    UndFreeRecord(action, static_cast<UndoRecordHeader*>(record));
}

UndoAction UndPartner(UndoAction action) {
    const ActionPair* pair = PairOf(action);
    // The entry of CutText has no redo half, so adding one would not give its partner.
    if (!pair || action == UndoAction::CutText)
        return UndoAction::RedoCutText;
    return pair->action == action ? NextAction(action) : pair->action;
}

UndoRecordHeader* UndOpenRecord(UndoAction action) {
    UndoRecordHeader* record = PendingRecord();
    // The slot can be read without a check here, since PendingRecord has already found a record in
    // it.
    return record && !record->sealed && UndoGetSlot()->action == static_cast<int>(action) ? record : nullptr;
}

// Undoes only what our own handler recorded, so another handler's action is never performed by
// mistake. The held action is given back even when nothing was pending.
void UndTakeBackPending() {
    if (PendingRecord())
        UndoPerform();
    // What the replay recorded would only do the failed change again, and what was pending before the change fits the
    // text again.
    UndoGiveBackHeld();
}

// The record can still be replayed, but the next change has to start a new one.
void UndSeal() {
    if (UndoRecordHeader* record = PendingRecord())
        record->sealed = true;
}

// Must run while the document still exists, since freeing a record reaches into the document's
// heaps. A record of another document stays pending.
void UndForgetDocument(const Document& document) {
    const UndoRecordHeader* record = PendingRecord();
    if (record && record->document == &document)
        UndoDiscard();
}
