// The width and colour of the outline of an effect's letters or shape.
#include "objects/effects/effect_dialogs.h"
#include "objects/shapes/shape_fields.h"
#include "res/objects.h"
#include "runtime/modules.h"

namespace {

using namespace effect_outline_dialog;

// No outline, then 0.5 to 3.5 points.
constexpr int16_t kWidths[] = {0, 8, 16, 25, 33, 41, 50, 58};

LRESULT TfxOutlineDialogProc(const DialogEvent& event) {
    return ObjServeWidthSamples(event, event.State<Document>(), {PenWidth, Width0, kWidths});
}

}  // namespace

bool TfxOutlineDialog(HWND parent, Document& doc, int& width, uint8_t& colour) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    fields[PenWidth].SetValue(width);
    ObjShowColours(fields[Colour], doc, colour);
    if (!fields.Run(parent, TfxOutlineDialogProc, &doc))
        return false;
    width = fields[PenWidth].value;
    colour = static_cast<uint8_t>(fields[Colour].value);
    return true;
}
