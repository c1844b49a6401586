/*
 * Keeps one entry in the program's undo slot for the last change to a database, and performs it by
 * swapping what the entry holds with what the database has. DbUndoSet has to run before a sort or
 * an update, as it copies what they replace. The slot's action number carries the redo in its low
 * bit, so the same entry goes back and forth between undo and redo through DbUndoHandler. An entry
 * refers to a live cursor, so DbUndoForget has to run before the database goes.
 */
#include "database/records/record_undo.h"

#include <memory>

#include "database/forms/form.h"
#include "database/records/cursor.h"
#include "database/records/sort_order.h"
#include "docwin/alerts.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "res/database.h"
#include "runtime/modules.h"
#include "runtime/resources.h"

namespace {

// Free for this use because every action number is even.
constexpr int kRedoBit = 1;

struct RecordUndo {
    RecordCursor& cursor;  ///< A form's or the master.
    // Stays 0 for a rename, which concerns no record.
    int record = 0;
    // What performing the entry swaps with the database's own.
    RecordBlock values;
    TagDefinition sort = {};
    TitleSnapshot titles;
};

int MenuText(RecordAction action, bool redo) {
    switch (action) {
    case RecordAction::Add: return redo ? str::RedoAddRecord : str::UndoAddRecord;
    case RecordAction::Delete: return redo ? str::RedoDeleteRecord : str::UndoDeleteRecord;
    case RecordAction::Update: return redo ? str::RedoUpdateRecord : str::UndoUpdateRecord;
    case RecordAction::Sort: return redo ? str::RedoSortFields : str::UndoSortFields;
    case RecordAction::Rename: return redo ? str::RedoFieldNames : str::UndoFieldNames;
    case RecordAction::Cut: return redo ? str::RedoCutRecord : str::UndoCutRecord;
    case RecordAction::Paste: return redo ? str::RedoPasteRecord : str::UndoPasteRecord;
    }
    return 0;
}

// Reads the present bytes before it overwrites them, so that the entry then holds what the
// opposite action needs.
bool SwapRecord(RecordUndo& entry) {
    RecordBlock present = CurGoto(entry.cursor, entry.record) ? DbRecordBytes(entry.cursor) : RecordBlock();
    if (!present || !DbSetRecordBytes(entry.cursor, entry.values))
        return false;
    entry.values = std::move(present);
    if (CurUpdate(entry.cursor))
        return true;
    DbShowTableError(GetFocus());
    return false;
}

// Adding and deleting are both undone through the deletion mark alone. The record stays in its
// place in the file, so its number still finds it for the redo.
bool SetDeleted(RecordUndo& entry, bool deleted) {
    if (!CurGoto(entry.cursor, entry.record))
        return false;
    if (deleted)
        CurDelete(entry.cursor);
    else
        CurUndelete(entry.cursor);
    return true;
}

/// False when the entry cannot serve for the opposite action.
bool Perform(RecordUndo& entry, RecordAction action, bool redo) {
    DatabaseDocument& database = *entry.cursor.owner;
    switch (action) {
    case RecordAction::Add:
    // Undoing an add marks the record deleted, and redoing it takes the mark off. For a delete or
    // a cut it is the other way round.
    case RecordAction::Paste: return SetDeleted(entry, !redo);
    case RecordAction::Delete:
    case RecordAction::Cut: return SetDeleted(entry, redo);
    case RecordAction::Update: return SwapRecord(entry);
    case RecordAction::Sort: {
        const TagDefinition present = database.tags.front();
        if (!DbSetTagDefinition(database, entry.sort))
            return false;
        entry.sort = present;
        break;
    }
    // The snapshot is an argument, so it is taken before DbRestoreTitles changes any title.
    case RecordAction::Rename: DbRestoreTitles(database, std::exchange(entry.titles, DbTitleSnapshot(database))); break;
    }
    return true;
}

int DbUndoHandler(UndoSlot& slot, UndoRequest request, std::span<char> text) {
    // A slot action of 5 gives Update with redo set, and 4 gives Update without it.
    const auto action = static_cast<RecordAction>(slot.action & ~kRedoBit);
    const bool redo = (slot.action & kRedoBit) != 0;
    if (request == UndoRequest::MenuText)
        return AppLoadText(AppMainModule, MenuText(action, redo), text);

    // From here the entry belongs to this call and is freed on return unless it is released. The
    // menu text has to be answered before this, since it leaves the entry in the slot.
    std::unique_ptr<RecordUndo> entry(static_cast<RecordUndo*>(slot.data));
    if (request == UndoRequest::Discard)
        return 1;
    FormView* form = FrmShown(*entry->cursor.owner);
    const int opposite = slot.action ^ kRedoBit;
    const int failures = MemFailureCount();
    if (Perform(*entry, action, redo))
        UndoSet(opposite, entry.release(), DbUndoHandler);
    else
        WpvTellShortageSince(form ? form->pane : GetFocus(), failures);
    // New titles are no reason to drop what has been typed.
    if (form && action != RecordAction::Rename)
        FrmGoTo(*form, form_target::Current);
    return 0;
}

}  // namespace

void DbUndoSet(RecordCursor& cursor, RecordAction action) {
    auto entry = std::make_unique<RecordUndo>(RecordUndo{cursor, CurRecordNumber(cursor)});
    if (action == RecordAction::Sort)
        entry->sort = cursor.owner->tags.front();
    // Without the old bytes the update cannot be undone. The slot is then emptied, so that an
    // older entry is not offered as the undo of this change.
    if (action == RecordAction::Update && !(entry->values = DbRecordBytes(cursor)))
        UndoDiscard();
    else
        UndoSet(static_cast<int>(action), entry.release(), DbUndoHandler);
}

void DbUndoSetTitles(DatabaseDocument& database, TitleSnapshot previous) {
    UndoSet(static_cast<int>(RecordAction::Rename),
            new RecordUndo{.cursor = database.master, .titles = std::move(previous)}, DbUndoHandler);
}

void DbUndoForget(const DatabaseDocument& database) {
    const UndoSlot* slot = UndoGetSlot();
    // The handler is compared before the cast, because another handler's data is not a RecordUndo.
    if (slot && slot->handler == DbUndoHandler && static_cast<RecordUndo*>(slot->data)->cursor.owner == &database)
        UndoDiscard();
}
