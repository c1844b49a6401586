#include "designer/zoom_dialog.h"

#include "designer/commands/commands.h"
#include "designs/design.h"
#include "dialogs/fields/number_text.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "runtime/resources.h"

namespace {

constexpr int kSmallest = 30;
constexpr int kLargest = 400;

/// 0 for a text that is no number.
int PercentOf(const DialogField& field) {
    int percent = kActualSizePercent;
    if (field.value != 0)
        DrtParseInteger(field.text, percent);
    return percent;
}

LRESULT DdlZoomProc(const DialogEvent& event) {
    if (!event.IsOk())
        return dialog_reply::Nothing;
    const int percent = PercentOf(event.fields[zoom_dialog::Zoom]);
    if (percent >= kSmallest && percent <= kLargest)
        return dialog_reply::Accept;
    WpvError(event.window, str::BadZoom);
    DrtFocusField(event.window, zoom_dialog::id::Zoom);
    return dialog_reply::Refuse;
}

}  // namespace

bool DdlZoomDialog(DocView& view) {
    const FieldTable fields(AppMainModule, zoom_dialog::Dialog);
    if (!fields)
        return false;
    const DesignRecord* design = DsnOf(view.document);
    const ZoomSteps& steps = design ? design->zoomSteps : kDefaultZoomSteps;
    char entries[1 + std::tuple_size_v<ZoomSteps>][kNumberTextSize];
    AppLoadText(AppMainModule, str::ActualSizeEntry, entries[0]);
    for (size_t step = 0; step < steps.size(); ++step)
        FormatText(entries[1 + step], "%d%%", steps[step]);

    DialogField& zoom = fields[zoom_dialog::Zoom];
    zoom.SetRecords(entries, static_cast<int>(std::size(entries)));
    if (view.zoomMode != ZoomMode::Host)
        FormatText(zoom.Buffer(), "%d%%", DcmInvertZoom(view.zoom));
    if (!fields.Run(view.window, DdlZoomProc))
        return false;
    BrdZoomSet(view, DcmInvertZoom(PercentOf(zoom)));
    return true;
}
