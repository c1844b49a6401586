/*
 * Carries positions, sizes, margins and wrap modes between page objects and the fields of their
 * property dialogs, and frames the change to an object. ShownPositions takes an origin off when a
 * point is shown and adds it back when it is read, so one instance must serve both ways. BoxFields
 * relies on it for the corner and the limits. The checks read the fields and, on failure, give a
 * message, move the focus and return false. ObjBeginPropertyChange belongs before the object is
 * altered and ObjEndPropertyChange after it.
 */
#include "objects/property_fields.h"

#include <algorithm>

#include "document/doc_view.h"
#include "docwin/alerts.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"
#include "objects/painting/borders.h"
#include "res/objects.h"

namespace {

// Gives false in every case, so that a check can end in `fits || Refuse(...)`.
bool Refuse(HWND dialog, int textId, const DialogField& field) {
    WpvError(dialog, textId);
    DrtFocusField(dialog, field.id);
    return false;
}

}  // namespace

ShownPositions::ShownPositions(DocView& view, int page) {
    const DesignBounds design = ObjGetDesignBounds(view, page);
    // With a design from 100 and its origin 20 further in, the origin is 120: a point at 150 shows
    // as 30, and the lower bound as -20.
    origin_ = {design.rect.left + design.origin.x, design.rect.top + design.origin.y};
    bounds_ = Moved(design.rect, -origin_.x, -origin_.y);
}

// Has to be called before the fields are shown. The bounds then start at 0 and keep their size.
void ShownPositions::CountFromCorner() {
    origin_ = {};
    bounds_ = Moved(bounds_, -bounds_.left, -bounds_.top);
}

void ShownPositions::Show(DialogField& x, DialogField& y, POINT point) const {
    x.SetValue(point.x - origin_.x);
    x.SetRange(bounds_.left, bounds_.right);
    y.SetValue(point.y - origin_.y);
    y.SetRange(bounds_.top, bounds_.bottom);
}

POINT ShownPositions::Read(const DialogField& x, const DialogField& y) const {
    return {origin_.x + x.value, origin_.y + y.value};
}

void BoxFields::Show(DialogFields fields, const ShownPositions& positions, const RECT& box) const {
    positions.Show(fields[left], fields[top], TopLeft(box));
    fields[width].SetValue(Width(box));
    fields[height].SetValue(Height(box));
    LimitSize(fields, positions.Size());
}

RECT BoxFields::Read(DialogFields fields, const ShownPositions& positions) const {
    const POINT corner = positions.Read(fields[left], fields[top]);
    return RectAt(corner.x, corner.y, fields[width].value, fields[height].value);
}

// The lower limit of 1 rules out an empty box.
void BoxFields::LimitSize(DialogFields fields, SIZE largest) const {
    fields[width].SetRange(1, largest.cx);
    fields[height].SetRange(1, largest.cy);
}

void BoxFields::Turn(DialogFields fields, int oldAngle, int newAngle) const {
    POINT corner = {fields[left].value, fields[top].value};
    DlgOffsetRotated(corner, fields[width].value, fields[height].value, oldAngle, newAngle);
    fields[left].SetValue(corner.x);
    fields[top].SetValue(corner.y);
}

bool BoxFields::CheckInside(HWND dialog, DialogFields fields, const ShownPositions& positions, int angle) const {
    // Built from the raw fields and not by Read, because the bounds already have the origin taken
    // off.
    const RECT box = RectAt(fields[left].value, fields[top].value, fields[width].value, fields[height].value);
    return ObjRectInside(positions.Bounds(), ObjTurnedBounds(box, angle)) ||
           Refuse(dialog, str::ExceedsDesignBounds, fields[left]);
}

void MarginFields::Show(DialogFields fields, const Margins& margins) const {
    fields[left].SetValue(margins.left);
    fields[top].SetValue(margins.top);
    fields[right].SetValue(margins.right);
    fields[bottom].SetValue(margins.bottom);
}

Margins MarginFields::Read(DialogFields fields) const {
    return {fields[left].value, fields[top].value, fields[right].value, fields[bottom].value};
}

void MarginFields::Limit(DialogFields fields, SIZE largest) const {
    for (int field : {left, right})
        fields[field].SetRange(0, largest.cx);
    for (int field : {top, bottom})
        fields[field].SetRange(0, largest.cy);
}

bool MarginFields::CheckFit(HWND dialog, DialogFields fields, SIZE size, int textId) const {
    const Margins margins = Read(fields);
    // Margins that use up the whole size still pass: 40 and 60 fit into 100.
    const bool fit = std::min({margins.left, margins.top, margins.right, margins.bottom}) >= 0 &&
                     margins.Horizontal() <= size.cx && margins.Vertical() <= size.cy;
    return fit || Refuse(dialog, textId, fields[left]);
}

// The reverse of ObjInsetsAround: one goes from the border to none, the other from none to the
// border.
Margins ObjMarginsInside(const Margins& insets, const BorderBox& border) {
    return RndFollowBorder(insets, border, {});
}

Margins ObjInsetsAround(const Margins& margins, const BorderBox& border) {
    return RndFollowBorder(margins, {}, border);
}

void ObjShowWrapMode(DialogField& field, const PageObject& object) {
    // Modes beyond Beside show as Beside.
    field.SetValue(static_cast<int>(std::min(object.Wrapping(), WrapMode::Beside)));
}

void ObjReadWrapMode(const DialogField& field, PageObject& object) {
    const auto mode = static_cast<WrapMode>(field.value);
    // Compares with the mode as it was shown, so an object whose mode lies beyond Beside keeps it
    // when the user leaves the field alone.
    if (mode != std::min(object.Wrapping(), WrapMode::Beside))
        object.SetWrapping(mode);
}

void ObjDisableFields(DialogFields fields, int first, int last) {
    for (int field = first; field <= last; ++field)
        fields[field].Enable(false);
}

void ObjBeginPropertyChange(DocView& view, PageObject& object) {
    ObjReflowAround(*view.document, object);
    ObjInvalidate(view, object);
}

void ObjEndPropertyChange(DocView& view, PageObject& object) {
    using enum ObjectUpdate;
    // An object on no page has no layout to update.
    if (object.page != kNoPage)
        ObjUpdateLayout(*view.document, object, object.page, {Relayout, Reflow, Group, Redraw});
    ObjInvalidate(view, object);
}
