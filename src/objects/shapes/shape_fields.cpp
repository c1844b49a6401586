#include "objects/shapes/shape_fields.h"

#include <algorithm>
#include <cstdlib>

#include "controls/button.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "runtime/messages.h"
#include "text/border_dialogs.h"

namespace {

// A width typed in points can be one unit off.
bool ShowsWidth(const DialogField& field, int width) {
    return !field.IsMixed() && std::abs(field.value - width) <= 1;
}

}  // namespace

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

LRESULT ObjServeWidthSamples(const DialogEvent& event, Document& doc, const WidthSamples& samples) {
    DialogField& width = event.fields[samples.widthField];
    const int firstId = event.fields[samples.firstButtonField].id;
    const int count = static_cast<int>(samples.widths.size());
    const int button = event.Position() - samples.firstButtonField;
    const bool isButton = button >= 0 && button < count;
    if (event.message == WM_INITDIALOG) {
        for (int index = 0; index < count; ++index) {
            if (ShowsWidth(width, samples.widths[index]))
                ObjStartOnSample(event.window, firstId, count, index);
        }
    } else if (event.message == msg::DrawItem && isButton) {
        const int16_t shown = samples.widths[button];
        const BorderLine line = {.kind = shown > 0 ? LineKind::Single : LineKind::None, .firstWidth = shown};
        ObjDrawSampleButton(doc, event.DrawItem(), line, ShowsWidth(width, shown));
    } else if (event.IsCommand() && (isButton || event.IsFor(samples.widthField))) {
        DgiInvalidateBorder(event.window, firstId, count);
        if (!isButton || event.Code() != button_code::Clicked)
            return dialog_reply::Nothing;
        width.SetValue(samples.widths[button]);
        DgiCheckRadio(event.window, firstId, firstId + count - 1, firstId + button);
        return dialog_reply::PushChanged;
    }
    return DrtDefaultCallback(event);
}
