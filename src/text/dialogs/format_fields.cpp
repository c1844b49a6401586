/*
 * Fills and reads the parts that format dialogs share: lengths in points, colours, faces and their
 * sizes. Faces come from two places: an index refers to the document's table, while the list
 * offers the printer's fonts, so the name is what links them. FmtDescribeFace turns such a name
 * into a font description for drawing.
 */
#include "text/dialogs/format_fields.h"

#include <algorithm>

#include "dialogs/manager/items.h"
#include "document/doc_view.h"
#include "docwin/document_colours.h"
#include "docwin/format_strip.h"
#include "foundation/util.h"
#include "graphics/printing/current_printer.h"
#include "graphics/upcalls.h"
#include "platform/base/text.h"
#include "text/format_tables.h"

namespace {

constexpr int kLeastEntryHeight = 12;

}  // namespace

int FmtToPoints(int length) {
    return UtilMulDiv(length, kPointsPerInch, kUnitsPerInch);
}

int FmtFromPoints(int points) {
    return UtilMulDiv(points, kUnitsPerInch, kPointsPerInch);
}

void FmtShowColours(DialogField& field, Document& doc, int colour) {
    DrtSetByteField(field, colour);
    WpvBindColours(field, doc);
}

void FmtShowFaces(DialogField& field, const Document& doc, int face) {
    field.SetRecords(PrnInstalledFaces.entries, PrnInstalledFaces.count);
    field.SetText(doc.faces.Has(face) ? TextIn(doc.faces[face].name) : "");
    // No entry is chosen by number, because `face` counts in the document's table and not in the
    // list of the printer.
    field.value = -1;
    field.SetMixed(!doc.faces.Has(face));
}

// Without an offscreen context the standard sizes are listed as well.
void FmtFillSizeList(HWND window, DialogField& size, const char* face) {
    DgiSend(window, size.id, combo_msg::Reset);
    SizeList list{window, size.id};
    if (DrawContext* screen = WpvOffscreenContext(); screen && face[0])
        FontEnumFaces(*screen, face, FmtSizeEnumProc, &list);
    else
        FmtSizeListAddStandard(list);
    size.Touch();
}

// Whatever is not DrawItem is taken for a measuring message, so the caller may pass only these two
// kinds.
LRESULT FmtDrawFaceEntry(const DialogEvent& event) {
    if (event.message == msg::DrawItem) {
        WpvSetFontCombo(event.window, event.DrawItem(), nullptr);
    } else {
        int& height = PointerFrom<GadgetMeasureItem>(event.lParam)->height;
        height = std::max(height, kLeastEntryHeight);
    }
    return TRUE;
}

// The name is brought to its canonical spelling before the lookup. A face that is not installed
// keeps its name, with default flags and character set.
FontDesc FmtDescribeFace(std::string_view name, int pixels) {
    FontFace spelled = {};
    FmtCanonicalFace(spelled, name);
    FontDesc desc{.size = pixels};
    CopyText(desc.faceName, TextIn(spelled.name));
    if (const InstalledFace* face = WpvFindSystemFace(desc.faceName)) {
        desc.flags = MakeFontFlags(0, face->Family());
        desc.charset = face->charset;
    }
    return desc;
}
