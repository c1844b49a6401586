#include <array>
#include <cstdlib>

#include "controls/button.h"
#include "dialogs/manager/items.h"
#include "objects/object_layout.h"
#include "objects/shapes/shape_dialogs.h"
#include "objects/shapes/shape_fields.h"
#include "objects/shapes/shapes.h"
#include "res/objects.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"

namespace {

using namespace line_dialog;

// A hairline, then 0.5, 1, 2, 4, 6, 8 and 12 points.
constexpr int kWidthCount = kStandardLineWidths.size();

// A width typed in points can be one unit off.
bool ShowsWidth(const DialogField& field, int index) {
    return !field.IsMixed() && std::abs(field.value - kStandardLineWidths[index]) <= 1;
}

void ObjLineDlgDrawItem(const DialogEvent& event, int index) {
    const BorderLine line = {.kind = LineKind::Single, .firstWidth = kStandardLineWidths[index]};
    ObjDrawSampleButton(event.State<Document>(), event.DrawItem(), line, ShowsWidth(event.fields[PenWidth], index));
}

void ChooseWidth(const DialogEvent& event, int index) {
    event.fields[PenWidth].SetValue(kStandardLineWidths[index]);
    DgiCheckRadio(event.window, id::Width0, id::Width7, id::Width0 + index);
}

LRESULT ObjLineDlgCallback(const DialogEvent& event) {
    const int button = event.Position() - Width0;
    const bool isButton = button >= 0 && button < kWidthCount;
    if (event.message == WM_INITDIALOG) {
        for (int index = 0; index < kWidthCount; ++index) {
            if (ShowsWidth(event.fields[PenWidth], index))
                ObjStartOnSample(event.window, id::Width0, kWidthCount, index);
        }
    } else if (event.message == msg::DrawItem && isButton) {
        ObjLineDlgDrawItem(event, button);
    } else if (event.IsCommand() && (isButton || event.IsFor(PenWidth))) {
        DgiInvalidateBorder(event.window, id::Width0, kWidthCount);
        if (!isButton || event.Code() != button_code::Clicked)
            return dialog_reply::Nothing;
        ChooseWidth(event, button);
        return dialog_reply::PushChanged;
    }
    return DrtDefaultCallback(event);
}

}  // namespace

bool ObjLineDialog(Document& doc, DocView& view, LineObject& line) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    const ShownPositions positions(view, line.page);
    const RECT ends = ObjLineEnds(line);
    positions.Show(fields[StartX], fields[StartY], TopLeft(ends));
    positions.Show(fields[EndX], fields[EndY], {ends.right, ends.bottom});
    fields[PenWidth].SetValue(line.penWidth);
    ObjShowColours(fields[Colour], doc, view, line.colour);
    if (!fields.Run(view.window, ObjLineDlgCallback, &doc))
        return false;

    ObjInvalidate(view, line);
    line.penWidth = fields[PenWidth].value;
    line.colour = static_cast<uint8_t>(fields[Colour].value);
    const POINT start = positions.Read(fields[StartX], fields[StartY]);
    const POINT end = positions.Read(fields[EndX], fields[EndY]);
    ObjSetLineEnds(line, {start.x, start.y, end.x, end.y});
    ObjInvalidate(view, line);
    return true;
}
