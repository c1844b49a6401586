/*
 * Keeps the reference context and the list of installed faces in step with the chosen printer.
 * `PrnSelect` replaces the context, falls back to the off-screen one when there is no printer
 * context, and enumerates the faces again before it reports the change. The enumeration feeds
 * `PrnCollectFontProc`, which keeps the shared list sorted as it grows.
 */
#include "graphics/printing/current_printer.h"

#include <algorithm>

#include "foundation/memory.h"
#include "graphics/memory_context.h"
#include "graphics/printing/printer_names.h"
#include "graphics/upcalls.h"
#include "platform/base/text.h"

namespace {

/// The reference context when it is a printer's, and so ours to delete.
DrawContext* printerContext = nullptr;

// The old context is gone before the new one is made, so a failure leaves both pointers null and
// `PrnSelect` has to supply a substitute.
bool ReplacePrinterContext(const char* printer) {
    FmtFlushFontCache(nullptr);
    if (printerContext) {
        FmtReleaseFontSelection(*printerContext);
        GfxDeleteMemContext(printerContext);
    }
    PrnReferenceContext = printerContext = GfxCreateInfoContext(printer);
    if (printerContext)
        GfxSetLogicalResolution(*printerContext, kUnitsPerInch, kUnitsPerInch);
    return printerContext != nullptr;
}

}  // namespace

bool PrnSelect(const char* printer) {
    char current[kPrinterTextSize];
    if (!printer || !*printer)
        printer = PrnGetCurrent(current) ? current : nullptr;
    const bool made = printer && ReplacePrinterContext(printer);
    if (!printerContext)
        PrnReferenceContext = WpvOffscreenContext();
    PrnRebuildFaceList();
    WpvPrinterChanged();
    return made;
}

void PrnRebuildFaceList() {
    // The list is emptied before its memory is freed, so it never points at freed entries.
    MemFree(std::exchange(PrnInstalledFaces, {}).entries);
    if (PrnReferenceContext)
        FontEnumFaces(*PrnReferenceContext, nullptr, PrnCollectFontProc, &PrnInstalledFaces);
}

bool PrnCollectFontProc(const FontDesc& desc, const FontMetrics& metrics, int fontType, void* list) {
    if (!(fontType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)))
        return true;
    // A TrueType face of family 2 is stored as 0x42.
    const int mark = fontType & TRUETYPE_FONTTYPE ? kTrueTypeFaceMark : 0;
    InstalledFace face{{}, static_cast<uint8_t>(static_cast<int>(FamilyOf(metrics.flags)) | mark), metrics.charset};
    CopyText(face.name, TextIn(desc.faceName));

    auto& faces = *static_cast<InstalledFaceList*>(list);
    const auto sortsBefore = [](const char* a, const char* b) { return lstrcmpiA(a, b) < 0; };
    const auto known = faces.Faces();
    const auto place = std::ranges::lower_bound(known, +face.name, sortsBefore, &InstalledFace::name) - known.begin();
    // A name that differs only in case counts as known, and the first one found stays.
    if (place < faces.count && !sortsBefore(face.name, known[place].name))
        return true;
    if (!MemResizeArray(faces.entries, faces.count + 1))
        return false;
    // Copies from the end because the ranges overlap: with three entries and place 1, entry 2
    // moves to 3 and then 1 to 2. `known` may point at the old memory by now.
    std::copy_backward(faces.entries + place, faces.entries + faces.count, faces.entries + faces.count + 1);
    faces.entries[place] = face;
    ++faces.count;
    return true;
}
