/*
 * Lets the user type the two sizes of a corner, or switch between the default corner and a square
 * one, next to a drawn sample. The two number fields hold the state: the check box is derived from
 * them, and a click on it writes them. The caller's corner changes only after confirmation.
 */
#include "controls/button.h"
#include "controls/edit.h"
#include "dialogs/fields/editing.h"
#include "dialogs/manager/items.h"
#include "foundation/util.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "objects/shapes/shape_dialogs.h"
#include "objects/shapes/shapes.h"
#include "res/objects.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

using namespace corner_dialog;

constexpr Margins kSampleMargins = {0, 0, 2, 2};

SIZE CornerIn(DialogFields fields) {
    return {fields[Across].value, fields[Down].value};
}

void ShowCorner(DialogFields fields, SIZE corner) {
    fields[Across].SetValue(corner.cx);
    fields[Down].SetValue(corner.cy);
}

bool IsValid(DialogFields fields) {
    return !fields[Across].IsInvalid() && !fields[Down].IsInvalid();
}

// At actual size.
void ObjCornerSample(const GadgetDrawItem& item, SIZE corner) {
    DrawContext& dc = *item.context;
    const POINT screen = GfxScreenResolution();
    // Scaled for each axis on its own: at 96 pixels per inch, a corner of half an inch becomes 48
    // pixels.
    const SIZE pixels = {UtilMulDiv(corner.cx, screen.x, kUnitsPerInch),
                         UtilMulDiv(corner.cy, screen.y, kUnitsPerInch)};
    const RECT rect = Inset(item.rect, kSampleMargins);
    GfxFillRect(dc, item.rect, BrushGetStock(StockBrush::ButtonFace));
    // Tests the pixels and not the corner, so one so small that it rounds to 0 pixels is drawn
    // square.
    if (ObjIsRounded(pixels))
        GfxRoundRect(dc, rect, pixels.cx, pixels.cy, PenGetStock(StockPen::Black), nullptr);
    else
        GfxFrameRect(dc, rect, 1, 1, BrushGetStock(StockBrush::Black));
}

LRESULT ObjCornerDlgCallback(const DialogEvent& event) {
    const DialogFields fields = event.fields;
    if (event.message == msg::DrawItem && event.IsFor(Sample) && IsValid(fields))
        ObjCornerSample(event.DrawItem(), CornerIn(fields));
    if (!event.IsCommand())
        return DrtDefaultCallback(event);

    // While either number is invalid, the check box and the sample stay as they are.
    if ((event.IsFor(Across) || event.IsFor(Down)) && event.Code() == edit_code::Changed && IsValid(fields))
        fields[Rounded].SetChecked(ObjIsRounded(CornerIn(fields)));
    else if (event.IsFor(Rounded) && event.Code() == button_code::Clicked)
        ShowCorner(fields, fields[Rounded].IsChecked() ? kDefaultCorner : SIZE{});
    else
        return DrtDefaultCallback(event);
    DgiInvalidate(event.window, id::Sample);
    return dialog_reply::PushChanged;
}

}  // namespace

bool ObjCornerDialog(HWND owner, SIZE& corner) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    ShowCorner(fields, corner);
    fields[Rounded].SetChecked(ObjIsRounded(corner));
    if (!fields.Run(owner, ObjCornerDlgCallback))
        return false;
    corner = CornerIn(fields);
    return true;
}
