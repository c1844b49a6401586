// Where an effect lies and how it sits in its box.
#include <algorithm>

#include "controls/button.h"
#include "docwin/alerts.h"
#include "objects/effects/effect_dialogs.h"
#include "objects/geometry.h"
#include "objects/property_fields.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"

namespace {

namespace field = effect_position_dialog;

// The field counts tenths of a degree.
constexpr int kAngleStep = 10;

constexpr BoxFields kBox = {field::Left, field::Top, field::Width, field::Height};
constexpr MarginFields kInsets = {field::InsetLeft, field::InsetTop, field::InsetRight, field::InsetBottom};
constexpr MarginFields kWrapMargins = {field::WrapLeft, field::WrapTop, field::WrapRight, field::WrapBottom};
constexpr MarginFields kTextMargins = {field::TextLeft, field::TextTop, field::TextRight, field::TextBottom};

// The border and shade are copies that the buttons edit; they reach the object only through
// ApplyPosition.
struct PositionWork {
    Document& doc;
    ShownPositions positions;
    BorderBox border;
    ShadeRecord shade;
};

void ShowPosition(DialogFields fields, const PositionWork& work, const EffectObject& object) {
    const RECT box = ObjGetInnerBox(object);
    work.positions.Show(fields[field::Left], fields[field::Top], TopLeft(box));
    fields[field::Width].SetValue(Width(box));
    fields[field::Height].SetValue(Height(box));
    // The object counts angles ten times finer than the field: 450 in the field is 4500 in the
    // object.
    fields[field::Angle].SetValue(object.effect.angle / kAngleStep);
    kInsets.Show(fields, object.insets);
    kWrapMargins.Show(fields, object.wrap);
    kTextMargins.Show(fields, object.effect.margins);
    fields[field::ShadowX].SetValue(object.effect.shadowDx);
    fields[field::ShadowY].SetValue(object.effect.shadowDy);
    ObjShowWrapMode(fields[field::Wrap], object);
}

// Writes whatever the fields hold, without a check of its own, so it may run only after the dialog
// was accepted, which TfxPositionDialogProc allows only when TfxCheckPosition has no complaint.
void ApplyPosition(DialogFields fields, const PositionWork& work, EffectObject& object) {
    EffectData& effect = object.effect;
    effect.angle = fields[field::Angle].value * kAngleStep;
    effect.margins = kTextMargins.Read(fields);
    // The offsets are kept as signed bytes, with room for -128 to 127.
    effect.shadowDx = static_cast<int8_t>(fields[field::ShadowX].value);
    effect.shadowDy = static_cast<int8_t>(fields[field::ShadowY].value);
    object.insets = kInsets.Read(fields);
    object.wrap = kWrapMargins.Read(fields);
    object.border = work.border;
    object.shade = work.shade;
    ObjReadWrapMode(fields[field::Wrap], object);
    ObjSetInnerBox(object, kBox.Read(fields, work.positions), effect.angle);
}

// The string that says what is wrong, or 0.
int TfxCheckPosition(DialogFields fields, const RECT& design) {
    const SIZE size = kBox.Size(fields);
    const RECT box = RectAt(fields[field::Left].value, fields[field::Top].value, size.cx, size.cy);
    const Margins insets = kInsets.Read(fields);
    // The bounds of the turned box count, not the box itself: one of 400 by 100 turned by 90
    // degrees needs 100 across and 400 down.
    if (!ObjRectInside(design, ObjTurnedBounds(box, fields[field::Angle].value * kAngleStep)))
        return str::ExceedsDesignBounds;
    // Must come before the sums, where a negative inset could hide one that is too large: -50 and
    // 450 add up to just 400.
    if (std::min({insets.left, insets.top, insets.right, insets.bottom}) < 0)
        return str::InsetsNegative;
    // Insets that use up the whole width pass, so the room inside can be empty.
    if (insets.Horizontal() > Width(box))
        return str::InsetsTooWide;
    return insets.Vertical() > Height(box) ? str::InsetsTooHigh : 0;
}

// The field that the user is taken back to for a complaint of the check.
int RefusedField(DialogFields fields, int complaint) {
    // For a sum that is too large, the first of its two insets stands for both.
    if (complaint == str::InsetsTooWide)
        return field::InsetLeft;
    if (complaint == str::InsetsTooHigh)
        return field::InsetTop;
    if (complaint == str::InsetsNegative) {
        // Takes the first negative inset in the order left, top, right, bottom.
        for (int inset : {field::InsetLeft, field::InsetTop, field::InsetRight, field::InsetBottom})
            if (fields[inset].value < 0)
                return inset;
    }
    // Complaints about the bounds end here, even if the size or the angle is the cause.
    return field::Left;
}

LRESULT TfxPositionDialogProc(const DialogEvent& event) {
    auto& work = event.State<PositionWork>();
    if (event.IsOk()) {
        // Reads the fields as they stand now. Any complaint is shown first, and then the user is
        // sent back to the field it concerns.
        const int complaint = TfxCheckPosition(event.fields, work.positions.Bounds());
        if (!complaint)
            return dialog_reply::Accept;
        WpvError(event.window, complaint);
        return DrtRefuseAt(event.window, event.fields[RefusedField(event.fields, complaint)].id);
    }
    // Both dialogs change the copies in the work. Their results can be ignored, as nothing in this
    // dialog shows the border or the shade.
    if (event.IsCommand() && event.Code() == button_code::Clicked) {
        if (event.IsFor(field::Shading))
            BdrShadeDialog(work.doc, event.window, work.shade, str::FrameShade);
        else if (event.IsFor(field::Border))
            BdrApplyBorderDialog(event.window, work.doc, work.border);
    }
    return dialog_reply::Nothing;
}

}  // namespace

// Returns false, with the object untouched, if the dialog cannot be loaded or is not accepted. The
// properties dialog passes its working copy, so changes made here still depend on its own OK.
bool TfxPositionDialog(HWND parent, Document& doc, DocView& view, EffectObject& object) {
    const FieldTable fields(AppMainModule, field::Dialog);
    if (!fields)
        return false;
    PositionWork work = {doc, ShownPositions(view, object.page), object.border, object.shade};
    ShowPosition(fields, work, object);
    if (!fields.Run(parent, TfxPositionDialogProc, &work))
        return false;
    ApplyPosition(fields, work, object);
    return true;
}
