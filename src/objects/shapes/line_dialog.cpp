/*
 * Shows the ends, width and colour of a line and writes them back once the dialog is confirmed.
 * Meanwhile ObjServeWidthSamples handles the messages, with the document itself as the callback's
 * state.
 */
#include "objects/object_layout.h"
#include "objects/shapes/shape_dialogs.h"
#include "objects/shapes/shape_fields.h"
#include "objects/shapes/shapes.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"

namespace {

using namespace line_dialog;

LRESULT ObjLineDlgCallback(const DialogEvent& event) {
    return ObjServeWidthSamples(event, event.State<Document>(), {PenWidth, Width0, kStandardLineWidths});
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
    ObjShowColours(fields[Colour], doc, line.colour);
    if (!fields.Run(view.window, ObjLineDlgCallback, &doc))
        return false;

    ObjInvalidate(view, line);
    // The width has to go in before the ends, since ObjSetLineEnds grows the outer box by
    // line.penWidth. In the other order, ObjLineEnds would later give ends that are off by half
    // the change in width.
    line.penWidth = fields[PenWidth].value;
    line.colour = static_cast<uint8_t>(fields[Colour].value);
    const POINT start = positions.Read(fields[StartX], fields[StartY]);
    const POINT end = positions.Read(fields[EndX], fields[EndY]);
    ObjSetLineEnds(line, {start.x, start.y, end.x, end.y});
    ObjInvalidate(view, line);
    return true;
}
