/*
 * Draws and checks the line samples of the shape dialogs, and ties a row of them to a field for a
 * width. ObjServeWidthSamples sorts the messages: at the start it checks the sample that fits the
 * field, later it draws samples, and a click writes a sample's width into the field. The field
 * alone holds the width; which sample looks chosen is worked out from it at each drawing.
 */
#include "objects/shapes/shape_fields.h"

#include <cstdlib>

#include "controls/button.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "docwin/document_colours.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "runtime/messages.h"
#include "text/border_dialogs.h"

namespace {

// A width typed in points can be one unit off.
bool ShowsWidth(const DialogField& field, int width) {
    // A sample of 20 counts as shown for values from 19 to 21, and for no value while the field is
    // mixed.
    return !field.IsMixed() && std::abs(field.value - width) <= 1;
}

// The buttons that follow the width field, which is not a button.
struct SampleButtons {
    DialogField& width;
    int firstId;
    int count;
    int button;  ///< Of the event, or out of range.

    bool IsButton() const { return button >= 0 && button < count; }
};

// The button's index is its distance from the first one: with the first at position 5, an event
// from position 7 gives 2. Other fields give a number that IsButton rejects.
SampleButtons ButtonsOf(const DialogEvent& event, const WidthSamples& samples) {
    return {event.fields[samples.widthField], event.fields[samples.firstButtonField].id,
            static_cast<int>(samples.widths.size()), event.Position() - samples.firstButtonField};
}

void StartOnShownWidth(const DialogEvent& event, const WidthSamples& samples, const SampleButtons& buttons) {
    for (int index = 0; index < buttons.count; ++index) {
        if (ShowsWidth(buttons.width, samples.widths[index]))
            ObjStartOnSample(event.window, buttons.firstId, buttons.count, index);
    }
}

void DrawSample(const DialogEvent& event, Document& doc, const WidthSamples& samples, const SampleButtons& buttons) {
    const int16_t shown = samples.widths[buttons.button];
    const BorderLine line = {.kind = shown > 0 ? LineKind::Single : LineKind::None, .firstWidth = shown};
    ObjDrawSampleButton(doc, event.DrawItem(), line, ShowsWidth(buttons.width, shown));
}

// A typed width may light up another sample; a click on one takes its width.
LRESULT OnSampleCommand(const DialogEvent& event, const WidthSamples& samples, const SampleButtons& buttons) {
    DgiInvalidateBorder(event.window, buttons.firstId, buttons.count);
    if (!buttons.IsButton() || event.Code() != button_code::Clicked)
        return dialog_reply::Nothing;
    buttons.width.SetValue(samples.widths[buttons.button]);
    // Needs consecutive ids: from a first id of 100, a row of 8 ends at 107.
    DgiCheckRadio(event.window, buttons.firstId, buttons.firstId + buttons.count - 1, buttons.firstId + buttons.button);
    return dialog_reply::PushChanged;
}

}  // namespace

void ObjShowColours(DialogField& field, Document& doc, int colour) {
    field.SetValue(colour);
    WpvBindColours(field, doc);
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
    const SampleButtons buttons = ButtonsOf(event, samples);
    if (event.message == WM_INITDIALOG)
        StartOnShownWidth(event, samples, buttons);
    else if (event.message == msg::DrawItem && buttons.IsButton())
        DrawSample(event, doc, samples, buttons);
    else if (event.IsCommand() && (buttons.IsButton() || event.IsFor(samples.widthField)))
        return OnSampleCommand(event, samples, buttons);
    // The start and the drawing of samples come here as well; only commands from the row or its
    // width field are answered above.
    return DrtDefaultCallback(event);
}
