/*
 * Copies, cuts and pastes whole records, keeping the bytes in this process and putting a buffer of
 * a registered format on the clipboard to announce them. TakeCopy gathers everything that needs
 * memory, and PutCopy then replaces both the clipboard and the kept copy. DbPasteState decides
 * whether a paste appends a record or inserts text, and DbPasteRecord acts on it.
 */
#include "database/records/record_clipboard.h"

#include "database/forms/form.h"
#include "database/records/cursor.h"
#include "database/records/record_undo.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/module.h"
#include "foundation/clipboard.h"
#include "res/foundation.h"
#include "runtime/window_creation.h"

namespace {

// The source form is not owned, and DbPasteState reads its fields, so DbRecordClipForget must be
// called before the form's database goes away.
struct {
    UINT format = 0;
    RecordBlock values;
    const FormView* source = nullptr;
} copied;

void AppendCopy(FormView& form) {
    // Pending edits are committed first, since the copied values then overwrite the table's
    // buffers. The append follows directly, before another cursor can use them.
    if (!FrmCommitPending(form) || !DbSetRecordBytes(form.cursor, copied.values))
        return;
    if (!CurAppend(form.cursor))
        return DbShowTableError(form.pane);
    form.newRecord = false;
    DbUndoSet(form.cursor, RecordAction::Paste);
    FrmGoTo(form, form_target::Current);
}

}  // namespace

void DbRecordClipInit() {
    copied.format = ClipRegisterFormat("QVDBREC");
    DbRecordClipFree();
}

void DbRecordClipFree() {
    copied.values = {};
    copied.source = nullptr;
}

void DbRecordClipForget(const DatabaseDocument& database) {
    if (copied.source && copied.source->cursor.owner == &database)
        DbRecordClipFree();
}

FormPaste DbPasteState(const FormView& form) {
    // A record from a form with other fields gives nothing, without falling back to text.
    if (WpvClipIsOurs(copied.format))
        return copied.source && FrmSameFields(form, *copied.source) ? FormPaste::Record : FormPaste::Nothing;
    const bool text =
        WpvClipIsOurs(WpvModule().clipboardFormat) ? WpvClipboard().kind == ClipKind::Text : ClipHasFormat(CF_TEXT);
    return text ? FormPaste::Text : FormPaste::Nothing;
}

namespace {

/// The record as it is stored, with what announces it, so that nothing can fail once the clipboard is changed.
struct Copy {
    RecordBlock values;
    ScopedClipBuffer announcement;
};

std::optional<Copy> TakeCopy(FormView& form) {
    Copy copy{DbRecordBytes(form.cursor), ScopedClipBuffer(ClipNewBuffer(copied.format))};
    if (copy.values && copy.announcement)
        return copy;
    WpvError(form.pane, str::OutOfMemory);
    return std::nullopt;
}

bool PutCopy(const FormView& form, Copy& copy) {
    // If the clipboard cannot be opened or emptied, the earlier copy stays. Release hands the
    // buffer over to the clipboard, so the scope no longer frees it.
    const ClipScope clipboard(AppTopWindow());
    if (!clipboard || !ClipEmpty())
        return false;
    DbRecordClipFree();
    copied.values = std::move(copy.values);
    copied.source = &form;
    ClipPutBuffer(copy.announcement.Release());
    return true;
}

}  // namespace

bool DbCopyRecord(FormView& form) {
    if (!FrmHoldsRecord(form))
        return false;
    // Saved first, because DbRecordBytes reloads the record from the table and would miss edits
    // that are not stored.
    std::optional<Copy> copy = FrmSave(form) ? TakeCopy(form) : std::nullopt;
    return copy && PutCopy(form, *copy);
}

// The record is put on the clipboard only once it has gone from the table, so a cut that fails leaves the clipboard
// as it was, and the record as it was typed.
void DbCutRecord(FormView& form) {
    if (!FrmHoldsRecord(form))
        return;
    FormChange change(form);
    std::optional<Copy> copy = change.Store() ? TakeCopy(form) : std::nullopt;
    if (!copy)
        return;
    // Set while the cursor is still on the record, as CurDelete moves it to a neighbour.
    DbUndoSet(form.cursor, RecordAction::Cut);
    if (CurDelete(form.cursor) != Deletion::Done)
        return;
    // The earlier returns pass this by, so a declined or failed deletion does not keep the stored
    // change.
    change.Keep();
    PutCopy(form, *copy);
    FrmGoTo(form, form_target::Current);
}

void DbPasteRecord(FormView& form) {
    switch (DbPasteState(form)) {
    case FormPaste::Record: AppendCopy(form); break;
    case FormPaste::Text:
        WpvPaste(*form.view, {PasteOption::FirstParagraphOnly, PasteOption::PlainText});
        FrmCheckField(form, form.view->activeFlow);
        break;
    case FormPaste::Nothing: break;
    }
}
