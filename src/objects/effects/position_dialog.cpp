// Where an effect lies and how it sits in its box.
#include <algorithm>

#include "controls/button.h"
#include "docwin/alerts.h"
#include "objects/effects/effect_dialogs.h"
#include "objects/geometry.h"
#include "objects/shapes/shape_fields.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"

namespace {

namespace field = effect_position_dialog;
using Fields = std::span<DialogField>;

// The field counts tenths of a degree.
constexpr int kAngleStep = 10;

struct PositionWork {
    Document& doc;
    ShownPositions positions;
    BorderBox border;
    ShadeRecord shade;
};

// The dialog has each set of margins in the order left, right, top, bottom.
void ShowMargins(Fields fields, int first, const Margins& margins) {
    for (const int margin : {margins.left, margins.right, margins.top, margins.bottom})
        fields[first++].SetValue(margin);
}

Margins ReadMargins(Fields fields, int first) {
    return {fields[first].value, fields[first + 2].value, fields[first + 1].value, fields[first + 3].value};
}

RECT BoxAt(Fields fields, POINT corner) {
    return RectAt(corner.x, corner.y, fields[field::Width].value, fields[field::Height].value);
}

void ShowPosition(Fields fields, const PositionWork& work, const EffectObject& object) {
    const RECT box = ObjGetInnerBox(object);
    work.positions.Show(fields[field::Left], fields[field::Top], TopLeft(box));
    fields[field::Width].SetValue(Width(box));
    fields[field::Height].SetValue(Height(box));
    fields[field::Angle].SetValue(object.effect.angle / kAngleStep);
    ShowMargins(fields, field::InsetLeft, object.insets);
    ShowMargins(fields, field::WrapLeft, object.wrap);
    ShowMargins(fields, field::TextLeft, object.effect.margins);
    fields[field::ShadowX].SetValue(object.effect.shadowDx);
    fields[field::ShadowY].SetValue(object.effect.shadowDy);
    ObjShowWrapMode(fields[field::Wrap], object);
}

void ApplyPosition(Fields fields, const PositionWork& work, EffectObject& object) {
    EffectData& effect = object.effect;
    effect.angle = fields[field::Angle].value * kAngleStep;
    effect.margins = ReadMargins(fields, field::TextLeft);
    effect.shadowDx = static_cast<int8_t>(fields[field::ShadowX].value);
    effect.shadowDy = static_cast<int8_t>(fields[field::ShadowY].value);
    object.insets = ReadMargins(fields, field::InsetLeft);
    object.wrap = ReadMargins(fields, field::WrapLeft);
    object.border = work.border;
    object.shade = work.shade;
    ObjReadWrapMode(fields[field::Wrap], object);
    ObjSetInnerBox(object, BoxAt(fields, work.positions.Read(fields[field::Left], fields[field::Top])), effect.angle);
}

// The string that says what is wrong, or 0.
int TfxCheckPosition(Fields fields, const RECT& design) {
    const RECT box = BoxAt(fields, {fields[field::Left].value, fields[field::Top].value});
    const RECT bounds = ObjTurnedBounds(box, fields[field::Angle].value * kAngleStep);
    const Margins insets = ReadMargins(fields, field::InsetLeft);
    if (!ObjRectHolds(design, TopLeft(bounds)) || !ObjRectHolds(design, {bounds.right, bounds.bottom}))
        return str::ExceedsDesignBounds;
    if (std::min({insets.left, insets.top, insets.right, insets.bottom}) < 0)
        return str::InsetsNegative;
    if (insets.Horizontal() > Width(box))
        return str::InsetsTooWide;
    return insets.Vertical() > Height(box) ? str::InsetsTooHigh : 0;
}

LRESULT TfxPositionDialogProc(const DialogEvent& event) {
    auto& work = event.State<PositionWork>();
    if (event.IsOk()) {
        const int complaint = TfxCheckPosition(event.fields, work.positions.Bounds());
        if (complaint)
            WpvError(event.window, complaint);
        return complaint ? dialog_reply::Refuse : dialog_reply::Accept;
    }
    if (event.IsCommand() && event.Code() == button_code::Clicked) {
        if (event.IsFor(field::Shading))
            BdrShadeDialog(work.doc, event.window, work.shade, str::FrameShade);
        else if (event.IsFor(field::Border))
            BdrApplyBorderDialog(event.window, work.doc, work.border);
    }
    return dialog_reply::Nothing;
}

}  // namespace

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
