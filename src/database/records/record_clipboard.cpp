#include "database/records/record_clipboard.h"

#include "database/forms/form.h"
#include "database/records/cursor.h"
#include "database/records/record_undo.h"
#include "docwin/clipboard.h"
#include "docwin/module.h"
#include "foundation/clipboard.h"
#include "runtime/window_creation.h"

namespace {

struct {
    UINT format = 0;
    RecordBlock values;
    const FormView* source = nullptr;
} copied;

void AppendCopy(FormView& form) {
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
    if (WpvClipIsOurs(copied.format))
        return copied.source && FrmSameFields(form, *copied.source) ? FormPaste::Record : FormPaste::Nothing;
    const bool text =
        WpvClipIsOurs(WpvModule().clipboardFormat) ? WpvClipboard().kind == ClipKind::Text : ClipHasFormat(CF_TEXT);
    return text ? FormPaste::Text : FormPaste::Nothing;
}

bool DbCopyRecord(FormView& form) {
    if (!FrmSave(form))
        return false;
    DbRecordClipFree();
    copied.values = DbRecordBytes(form.cursor);

    const ClipScope clipboard(AppTopWindow());
    ClipBuffer* announcement = copied.values && clipboard && ClipEmpty() ? ClipNewBuffer(copied.format) : nullptr;
    if (!announcement)
        return false;
    copied.source = &form;
    ClipPutBuffer(announcement);
    return true;
}

void DbCutRecord(FormView& form) {
    if (!DbCopyRecord(form))
        return;
    DbUndoSet(form.cursor, RecordAction::Cut);
    CurDelete(form.cursor);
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
