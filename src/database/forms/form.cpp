// A form's document, and its way through the records.
#include "database/forms/form.h"

#include "database/files/open_databases.h"
#include "database/forms/boxes.h"
#include "database/preferences.h"
#include "database/records/cursor.h"
#include "database/records/record_undo.h"
#include "designs/texts.h"
#include "dialogs/message_box.h"
#include "document/document.h"
#include "docwin/view.h"
#include "graphics/brush.h"
#include "objects/frames/navigation.h"
#include "res/database.h"

namespace {

void FrmLoadRecord(FormView& form) {
    const TableRecordView& record = CurLoadRecord(form.cursor);
    if (form.newRecord)
        CurBlank(form.cursor);
    DbLinkShowRecord(*form.cursor.owner, *form.view, form.links, record);
    form.document->modified = false;
    form.fieldError = FieldError::None;
}

/// The boxes have been checked. Fields without a box keep their values, or are blank in a new record.
void FrmStoreRecord(FormView& form) {
    const DatabaseDocument& database = *form.cursor.owner;
    TableRecordView& record = CurLoadRecord(form.cursor);
    if (form.newRecord)
        CurBlank(form.cursor);
    for (const BoxLink& link : form.links) {
        const FieldDisplay& field = database.fields[link.field];
        if (link.kind == BoxKind::Data) {
            DbFieldFromText(DbFieldShape(database, field), DbBoxText(*link.flow), record.buffers[field.tableField],
                            form.fieldError);
        }
    }
    record.changed = true;
}

void MoveCursor(RecordCursor& cursor, int target) {
    switch (target) {
    case form_target::NewRecord:
    case form_target::Current: break;
    case form_target::Previous: CurPrevious(cursor); break;
    case form_target::Next: CurNext(cursor); break;
    case form_target::First: CurFirst(cursor); break;
    case form_target::Last: CurLast(cursor); break;
    default: CurGoto(cursor, target);
    }
}

// After the only record has been deleted the cursor still stands on it, and what was typed there would be lost.
bool StandsOnRecord(RecordCursor& cursor) {
    const int position = CurPosition(cursor);
    return (position >= 1 && position <= cursor.count) || (cursor.count > 0 && CurLast(cursor));
}

/// Whether storing a record records its undo, or leaves that to the command of which it is a step.
enum class StoreUndo { Record, Skip };

/// Appends or writes the record. A failure is reported.
bool FrmCommit(FormView& form, StoreUndo undo = StoreUndo::Record) {
    if (!FrmCheckAllFields(form))
        return false;
    const bool recorded = undo == StoreUndo::Record;
    if (recorded && !form.newRecord)
        DbUndoSet(form.cursor, RecordAction::Update);
    FrmStoreRecord(form);
    if (!(form.newRecord ? CurAppend(form.cursor) : CurUpdate(form.cursor))) {
        DbShowTableError(form.pane);
        if (recorded)
            DbUndoForget(*form.cursor.owner);
        return false;
    }
    if (std::exchange(form.newRecord, false) && recorded)
        DbUndoSet(form.cursor, RecordAction::Add);
    form.document->modified = false;
    FrmShowStatus(form);
    return true;
}

}  // namespace

bool FrmPrepareDocument(FormView& form) {
    const DatabaseDocument& database = *form.cursor.owner;
    const ViewDc context(*form.view);
    const auto objects = context ? DbCopyArea(database, form.objects, *form.view) : std::nullopt;
    const auto links = objects ? DbLinkBuild(database, *form.document, *objects) : std::nullopt;
    if (!links)
        return false;
    form.links = *links;
    FrmApply3D(form);
    return DbLinkShow(database, *form.view, form.links);
}

void FrmSetTitleText(FormView& form, int field, const char* text) {
    for (const BoxLink& link : form.links) {
        if (link.kind == BoxKind::Title && link.field == field)
            DbSetBoxText(*form.view, *link.flow, text);
    }
}

FormView* FrmShown(DatabaseDocument& database) {
    return !database.forms.empty() && database.forms.front().view ? &database.forms.front() : nullptr;
}

void FrmApply3D(FormView& form) {
    form.document->pageOutline = DbPrefs.forms3D ? BrushGetStock(StockBrush::ButtonFace) : nullptr;
    form.document->pageBrush = BrushGetStock(DbPrefs.forms3D ? StockBrush::ButtonFace : StockBrush::Window);
    DbLinkRefreshLook(form.links);
    RedrawWindow(GetParent(form.pane), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void FrmFreeView(FormView& form) {
    form.links = {};
    form.pane = nullptr;
    WpvFreeView(std::exchange(form.view, nullptr));
    WpvFreeDocument(std::exchange(form.document, nullptr));
}

bool FrmModified(const FormView& form) {
    return form.document && form.document->modified;
}

bool FrmHoldsRecord(const FormView& form) {
    return !form.newRecord || FrmModified(form);
}

bool FrmCommitPending(FormView& form) {
    return !FrmModified(form) || (FrmLeaveField(form, form.view->activeFlow) && FrmCommit(form));
}

bool FrmGoTo(FormView& form, int target) {
    if (target != form_target::Current) {
        const bool staysBlank =
            form.newRecord && !FrmModified(form) && (target == form_target::NewRecord || CurCount(form.cursor) == 0);
        if (staysBlank || !FrmCommitPending(form))
            return false;
        form.newRecord = target == form_target::NewRecord;
    }
    MoveCursor(form.cursor, target);
    form.newRecord = form.newRecord || !StandsOnRecord(form.cursor);
    FrmLoadRecord(form);
    FrmFirstField(form);
    FrmShowStatus(form);
    return true;
}

bool FrmSave(FormView& form) {
    // A record shown as it is stored needs no writing, and no undo that would change nothing; a blank new record is
    // not stored at all.
    return (!FrmModified(form) || FrmCommit(form)) && FrmGoTo(form, form_target::Current);
}

void FrmCancel(FormView& form) {
    FrmGoTo(form, form_target::Current);
}

// A new record is stored to be deleted. Declined or refused, the delete leaves it as it was typed.
void FrmDeleteRecord(FormView& form) {
    if (!FrmHoldsRecord(form))
        return;
    FormChange change(form);
    if (form.newRecord && !change.Store())
        return;
    DbUndoSet(form.cursor, RecordAction::Delete);
    if (CurDelete(form.cursor) != Deletion::Done)
        return;
    change.Keep();
    FrmGoTo(form, form_target::Current);
}

FormChange::FormChange(FormView& form)
    : form_(form),
      table_(std::make_unique<TableChanges>(*form.cursor.owner->table)),
      cursor_(form.cursor),
      master_(form.cursor.owner->master),
      newRecord_(form.newRecord),
      modified_(FrmModified(form)) {}

FormChange::~FormChange() {
    if (!table_)
        return;
    DatabaseDocument& database = *form_.cursor.owner;
    table_.reset();
    form_.cursor = cursor_;
    database.master = master_;
    form_.newRecord = newRecord_;
    form_.document->modified = modified_;
    UndoTakeBack();
    FrmShowStatus(form_);
    if (stored_)
        DbNotifyFrame(database, DatabaseChange::RecordsChanged, cursor_.position);
}

bool FormChange::Store() {
    if (!FrmModified(form_))
        return true;
    stored_ = FrmLeaveField(form_, form_.view->activeFlow) && FrmCommit(form_, StoreUndo::Skip);
    return stored_;
}

void FormChange::Keep() {
    std::exchange(table_, nullptr)->Keep();
}

bool FrmConfirmPendingEdit(DatabaseDocument& database) {
    FormView* form = FrmShown(database);
    if (!form || !FrmModified(*form))
        return true;
    const int answer = MsgBox(form->pane, DsnFormat(str::RecordLocked, database.path).c_str(),
                              DsnText(str::RecordLockedCaption).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES ? FrmSave(*form) : answer != IDCANCEL;
}

bool FrmSameFields(const FormView& a, const FormView& b) {
    return DbSameFields(*a.cursor.owner, *b.cursor.owner);
}
