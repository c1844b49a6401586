// Finding the records that hold a text.
#include <algorithm>

#include "database/forms/form.h"
#include "database/records/cursor.h"
#include "database/records/fields.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "docwin/alerts.h"
#include "objects/allocation.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "runtime/modules.h"

namespace {

bool Matches(RecordCursor& cursor) {
    const DatabaseDocument& database = *cursor.owner;
    const TableRecordView& record = CurLoadRecord(cursor);
    return std::ranges::any_of(database.findFields, [&](int field) {
        return TextIn(record.Text(field)).find(database.findText) != std::string_view::npos;
    });
}

LRESULT FrmFindProc(const DialogEvent& event) {
    if (event.message == WM_INITDIALOG || (event.IsCommand() && event.field)) {
        DgiEnable(event.window, IDOK,
                  *event.fields[find_record_dialog::Text].text && event.fields[find_record_dialog::Fields].value > 0);
    }
    return DrtDefaultCallback(event);
}

/// Only texts are searched. Without one among the chosen fields, the database has nothing to find again.
void SetSearch(DatabaseDocument& database, const char* text, std::span<const int> chosen) {
    ObjFreeBlock(database.findText);
    ObjFreeBlock(database.findFields.data());
    database.findText = WpvStrDup(*database.document, text);
    int* fields = database.findText ? ObjNew<int>(*database.document, chosen.size()) : nullptr;
    size_t count = 0;
    for (const int index : chosen) {
        if (fields && database.fields[index].type == TableFieldType::Text)
            fields[count++] = database.fields[index].tableField;
    }
    database.findFields = {fields, count};
}

}  // namespace

void FrmFindDialog(HWND owner, FormView& form) {
    DatabaseDocument& database = *form.cursor.owner;
    const FieldTable fields(AppMainModule, find_record_dialog::Dialog);
    if (!fields)
        return;
    const std::vector<const char*> titles = DbTitleList(database);
    std::vector<int> chosen(titles.size());
    DialogField& list = fields[find_record_dialog::Fields];
    list.SetTexts(titles.data(), static_cast<int>(titles.size()));
    list.selection = chosen.data();
    list.SetValue(0);
    if (!fields.Run(owner, FrmFindProc))
        return;
    SetSearch(database, fields[find_record_dialog::Text].text, std::span(chosen).first(list.value));
    if (!database.findFields.empty())
        FrmFindNext(owner, form, FindStart::AtCurrent);
}

bool FrmSearch(HWND owner, RecordCursor& cursor, FindStart start) {
    const bool fromFirst = CurPosition(cursor) == 1;
    const int startRecord = cursor.record;
    if (start == FindStart::AtCurrent && Matches(cursor))
        return true;
    while (CurNext(cursor)) {
        if (Matches(cursor))
            return true;
    }
    if (!fromFirst &&
        WpvAlert(owner, str::FindFromBeginning, str::FindRecordCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (bool more = CurFirst(cursor); more && cursor.record != startRecord; more = CurNext(cursor)) {
            if (Matches(cursor))
                return true;
        }
    }
    CurGoto(cursor, startRecord);
    return false;
}

void FrmFindNext(HWND owner, FormView& form, FindStart start) {
    if (!FrmSave(form) || form.cursor.owner->findFields.empty())
        return;
    // A blank new record is not stored, so a search from it starts at the record that the cursor stands on; a hit
    // leaves the blank form, a miss keeps it.
    if (CurCount(form.cursor) > 0 && FrmSearch(owner, form.cursor, start))
        return void(FrmGoTo(form, form.cursor.record));
    WpvAlert(owner, str::RecordNotFound, str::FindRecordCaption, MB_ICONEXCLAMATION);
    FrmGoTo(form, form_target::Current);
}
