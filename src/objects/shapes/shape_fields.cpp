#include "objects/shapes/shape_fields.h"

#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "text/border_dialogs.h"

ShownPositions::ShownPositions(DocView& view, int page) {
    const DesignBounds design = ObjGetDesignBounds(view, page);
    origin_ = {design.rect.left + design.origin.x, design.rect.top + design.origin.y};
    bounds_ = Moved(design.rect, -origin_.x, -origin_.y);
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

void ObjShowColours(DialogField& field, Document& doc, const DocView& view, int colour) {
    field.SetValue(colour);
    DrtBindRowList({&doc.colours.entries, &doc.colours.count, view.window}, field);
}

void ObjStartOnSample(HWND dialog, int firstId, int count, int index) {
    DgiCheckRadio(dialog, firstId, firstId + count - 1, firstId + index);
    if (DgiGetFocusId(dialog) == firstId)
        DgiSetFocus(dialog, firstId + index);
}

void ObjDrawSampleButton(Document& doc, const GadgetDrawItem& item, const BorderLine& line, bool chosen) {
    GfxFillRect(*item.context, item.rect, BrushGetStock(StockBrush::Window));
    BdrDrawLineSample(doc, *item.context, item.rect, line, chosen, !item.state.Has(DrawItemState::Disabled),
                      item.state.Has(DrawItemState::Focused));
}
