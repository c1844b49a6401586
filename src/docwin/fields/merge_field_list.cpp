// The modeless list from which merge fields are inserted while the user goes on typing. It follows the active view.
#include <algorithm>

#include "controls/button.h"
#include "controls/list_box.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/field_dialog.h"
#include "docwin/modeless_place.h"
#include "docwin/pane.h"
#include "docwin/undo.h"
#include "foundation/memory.h"
#include "res/docwin.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"

enum class MergeListRequest { Insert, SetFile };

// Ask sends the address of this state through the frame. DdlMergeFieldRequest then reads the
// request from it and writes `sourceChanged` back, all before SendMessage returns.
struct MergeFieldListState {
    std::span<DialogField> fields;  ///< Empty while the list is closed.
    HWND window;
    Document* doc;
    // Owned by the list and released with MemFree through DdlFreeMergeNames.
    const char** names;
    MergeListRequest request;
    bool sourceChanged;  ///< By the last request.
};

namespace {

constexpr int kWidthWithoutSource = 80;
constexpr int kMinWidth = 24;

MergeFieldListState list;

void DdlFreeMergeNames() {
    // The pointer is cleared as the array is released, so two calls in a row cannot release the
    // same array twice.
    MemFree(std::exchange(list.names, nullptr));
}

void DdlFillMergeFieldList() {
    DdlFreeMergeNames();
    // Stays 0 without a document, which leaves the list without names and its controls disabled.
    int count = 0;
    if (list.doc)
        list.names = MrgGetFieldNames(*list.doc, count);
    list.fields[merge_fields_dialog::Names].SetTexts(list.names, count);
    list.fields[merge_fields_dialog::Names].SetValue(count > 0 ? 0 : kNoItem);
    for (int field : {merge_fields_dialog::Names, merge_fields_dialog::SetFile, merge_fields_dialog::Label})
        list.fields[field].Enable(count > 0);
    // DdlOpenMergeFieldList fills the fields before the window exists, so there may be no button
    // to enable yet.
    if (list.window)
        DgiEnable(list.window, IDOK, count > 0);
}

/// The request goes by way of the frame, so that only the active view acts on it.
bool Ask(MergeListRequest request) {
    list.request = request;
    // Cleared before sending, so that a request which no view takes up reads as no change.
    list.sourceChanged = false;
    SendMessage(AppTopWindow(), msg::Forward, pane_request::InsertMergeField, AsParam(&list));
    return list.sourceChanged;
}

LRESULT OnCommand(const DialogEvent& event) {
    // Both ways of inserting answer with Refuse, since the list is to stay open for the next
    // field.
    if (event.IsOk() || (event.IsFor(merge_fields_dialog::Names) && event.Code() == list_code::DoubleClicked)) {
        Ask(MergeListRequest::Insert);
        WpvReturnFromModeless(event.window);
        return dialog_reply::Refuse;
    }
    // Ask comes last in the condition, so only a click on SetFile sends that request, and the
    // names are read again only if the source did change.
    if (event.IsFor(merge_fields_dialog::SetFile) && event.Code() == button_code::Clicked &&
        Ask(MergeListRequest::SetFile)) {
        DdlFillMergeFieldList();
        return dialog_reply::PushChanged;
    }
    return dialog_reply::Nothing;
}

LRESULT DdlMergeFieldListProc(const DialogEvent& event) {
    switch (event.message) {
    case WM_INITDIALOG:
        // From here on the list counts as open: DdlMergeFieldListSync does nothing until the
        // handle is set.
        list.window = event.window;
        WpvPlaceModeless(event.window, ModelessSlot::MergeFields, Placement::Restore);
        return dialog_reply::Nothing;
    case WM_COMMAND: return OnCommand(event);
    case msg::DialogEnd:
        WpvPlaceModeless(event.window, ModelessSlot::MergeFields, Placement::Remember);
        DdlFreeMergeNames();
        // The empty span and null window let DdlOpenMergeFieldList load everything anew. The names
        // have to be freed before this, as it wipes the only pointer to them.
        list = {};
        return dialog_reply::FreeFields;
    default: return dialog_reply::Nothing;
    }
}

}  // namespace

bool DdlInsertMergeField(Document& doc, DocView& view, int index) {
    // With 5 fields an index of 9 becomes 4. With none, the upper bound is -1 and the outer limit
    // brings the index back to 0.
    index = std::max(std::min(index, doc.mergeFieldCount - 1), 0);
    const ScopedHandle<MergeSource*, MrgClose> source(MrgOpenForDocument(doc));
    // A source field 10 wide gives 24, and one 40 wide keeps its 40. When the source cannot be
    // opened, the width is 80.
    const int width = source ? std::max(MrgFieldWidth(*source, index), kMinWidth) : kWidthWithoutSource;
    return MrgInsertFieldCode(view, index, width, EmptyMergeField::DropsBlanks);
}

bool DdlOpenMergeFieldList(Document& doc, DocView&) {
    // The list stays open while the user types between its fields, so asking again brings it back to the front.
    if (list.window) {
        DdlMergeFieldListSync(&doc, nullptr, false);
        SetWindowPos(list.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetActiveWindow(list.window);
        SetFocus(list.window);
        return true;
    }
    int count = 0;
    // Fields without a window mean that the list is still being opened. Nothing is loaded then,
    // and the call gives false.
    DialogField* fields =
        list.fields.empty() ? DrtLoadFields(AppMainModule, merge_fields_dialog::Dialog, count) : nullptr;
    if (!fields)
        return false;
    list.fields = {fields, static_cast<size_t>(count)};
    list.doc = &doc;
    // Needs both the fields and the document, so it follows the two assignments.
    DdlFillMergeFieldList();
    if (DrtRunModeless(AppMainModule, merge_fields_dialog::Dialog, AppTopWindow(), DdlMergeFieldListProc, fields, count,
                       nullptr))
        return true;
    // The names are released while `list` still points at them. The fields are freed through the
    // local pointer, which clearing the state leaves intact.
    DdlFreeMergeNames();
    list = {};
    DrtFreeFields(fields, count);
    return false;
}

void DdlMergeFieldListSync(Document* doc, DocView*, bool force) {
    if (!list.window)
        return;
    // A database document counts as no document: the names are emptied while such a view is
    // active.
    if (doc && doc->kind == DocKind::Database)
        doc = nullptr;
    // A null document equals an already empty list, so moving between views without merge fields
    // costs nothing. `force` reads the names again for the same document.
    if (doc == list.doc && !force)
        return;
    list.doc = doc;
    DdlFillMergeFieldList();
    DrtRefresh(list.window);
}

bool DdlMergeFieldRequest(DocView& view, MergeFieldListState& state) {
    const int index = state.fields[merge_fields_dialog::Names].value;
    if (state.request == MergeListRequest::SetFile)
        state.sourceChanged = MrgSetFileDialog(*view.document, view, state.window);
    else if (index >= 0)
        UndRecordInsertion(view, UndoAction::InsertField,
                           [&] { return DdlInsertMergeField(*view.document, view, index); });
    return state.sourceChanged;
}
