// The caret's way through the data boxes of a form, and the checks on it.
#include <algorithm>

#include "database/forms/boxes.h"
#include "database/forms/form.h"
#include "database/records/fields.h"
#include "document/text_flow.h"
#include "docwin/mouse.h"
#include "docwin/pane.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "objects/frames/navigation.h"
#include "objects/object_layout.h"
#include "platform/base/reversed.h"

namespace {

bool IsDataBox(const BoxLink& link) {
    return link.kind == BoxKind::Data;
}

const BoxLink* DataBoxOf(const FormView& form, const TextFlow* flow) {
    const auto link = std::ranges::find(form.links, flow, &BoxLink::flow);
    return link != form.links.end() && IsDataBox(*link) ? &*link : nullptr;
}

/// The text with which the box's value would be shown; nothing, and the form's error, when it has no valid one.
std::optional<std::string> Parse(FormView& form, const BoxLink& box) {
    const DatabaseDocument& database = *form.cursor.owner;
    const FieldShape shape = DbFieldShape(database, database.fields[box.field]);
    FieldValue value;
    if (!DbFieldFromText(shape, DbBoxText(*box.flow), value.bytes, form.fieldError))
        return std::nullopt;
    return DbFieldToText(shape, value.bytes);
}

void ScrollTextBack(DocView& view, const TextFlow& flow) {
    if (flow.owner)
        WpvScrollFrameText(view, *flow.owner, {0, 0}, true);
}

void FrmActivateField(FormView& form, TextFlow& flow) {
    DocView& view = *form.view;
    const ViewDc context(view);
    if (view.activeFlow != &flow)
        ScrollTextBack(view, *view.activeFlow);
    ObjTabNavigate(view, *flow.owner, NavDirection::NextTab);
    WpvScrollCaretIntoView(view, false);
}

void Refuse(FormView& form, const BoxLink& box) {
    // The message box would take the end of a drag that the click into another box has begun.
    if (const MouseTrack& track = WpvMouseTrack(); track.state != DragState::Idle)
        WpvHandleMessage(*form.document, *form.view, WM_LBUTTONUP, 0, PackPoint(track.last));
    FrmActivateField(form, *box.flow);
    DbShowFieldError(form.fieldError, form.pane);
}

/// The data box that follows the current one in `links`, going round.
void MoveOn(FormView& form, auto links) {
    TextFlow* current = form.view->activeFlow;
    if (!FrmLeaveField(form, current))
        return;
    const auto here = std::ranges::find(links, current, &BoxLink::flow);
    auto next = here == links.end() ? here : std::find_if(std::next(here), links.end(), IsDataBox);
    if (next == links.end())
        next = std::ranges::find_if(links, IsDataBox);
    if (next != links.end())
        FrmActivateField(form, *next->flow);
}

}  // namespace

bool FrmCheckAllFields(FormView& form) {
    for (const BoxLink& link : form.links) {
        if (IsDataBox(link) && !Parse(form, link)) {
            Refuse(form, link);
            return false;
        }
    }
    return true;
}

void FrmFirstField(FormView& form) {
    if (const auto first = std::ranges::find_if(form.links, IsDataBox); first != form.links.end())
        FrmActivateField(form, *first->flow);
}

void FrmNextField(FormView& form) {
    MoveOn(form, form.links);
}

void FrmPrevField(FormView& form) {
    MoveOn(form, Reversed(form.links));
}

bool FrmLeaveField(FormView& form, TextFlow* flow) {
    if (!flow)
        return true;
    if (const BoxLink* box = FrmModified(form) ? DataBoxOf(form, flow) : nullptr) {
        const std::optional<std::string> text = Parse(form, *box);
        if (!text) {
            Refuse(form, *box);
            return false;
        }
        DbSetBoxText(*form.view, *flow, *text);
        // After quick typing the last characters have not been drawn yet.
        ObjInvalidate(*form.view, *flow->owner);
    }
    ScrollTextBack(*form.view, *flow);
    return true;
}

void FrmCheckField(FormView& form, const TextFlow* flow) {
    if (const BoxLink* box = flow ? DataBoxOf(form, flow) : nullptr)
        Parse(form, *box);
    DbFieldErrorStatus(form);
}
