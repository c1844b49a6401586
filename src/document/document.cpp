/*
 * Builds a document up from nothing and takes it down again. `WpvNewDocument` clears what was
 * there, creates three heaps, sets plain defaults and then fills the tables, whose first entries
 * refer to each other by index 0; if a required step fails, it clears the document again.
 * `WpvClearDocument` first cuts the ties that other modules have to the document and only then
 * destroys the heaps, since tables and objects live in them. The structure itself survives
 * clearing and can be filled anew.
 */
#include "document/document.h"

#include <cstdlib>
#include <cstring>

#include "document/doc_table.h"
#include "document/doc_view.h"
#include "document/standard_colours.h"
#include "document/upcalls.h"
#include "docwin/clipboard.h"
#include "docwin/module.h"
#include "docwin/undo.h"
#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/resource_file.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/colour_list.h"
#include "graphics/memory_context.h"
#include "graphics/printing/current_printer.h"
#include "objects/allocation.h"
#include "objects/frames/flows.h"
#include "platform/base/text.h"
#include "res/document.h"
#include "res/text.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "text/border_sets.h"
#include "text/find.h"
#include "text/font_cache.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/styles.h"
#include "text/tab_sets.h"

namespace {

constexpr std::string_view kDefaultFace = "Times New Roman";
// A point is 1200 / 72 = 16.67 units, so twelve points are 200 and four points, rounded, 67.
constexpr int16_t kTwelvePoints = 200;
constexpr int16_t kBorderDistance = 50;
constexpr int kQuarterInch = 300;
constexpr int kFirstPageTop = 1200;
constexpr int kPageGap = 60;
constexpr uint8_t kSnapPixels = 5;
constexpr int16_t kFourPoints = 67;
constexpr BulletFormat kNoBullet = {.kind = BulletKind::None,
                                    .size = kFourPoints,
                                    .x = kQuarterInch,
                                    .y = 0,
                                    .colour = kBlackIndex,
                                    .character = '+',
                                    .charFormat = 0};

// Works only on empty tables: an entry that lands anywhere but at index 0 counts as a failure and
// ends the chain.
bool AddTextDefaults(Document& doc) {
    if (FmtInternFace(doc, kDefaultFace) < 0)
        return false;
    const CharFormat charFormat = {
        .size = kTwelvePoints, .bits = kWeightNormal, .spacing = kNormalPitch, .width = kNormalPitch};
    BorderSet borders = {.leftDistance = kBorderDistance,
                         .topDistance = kBorderDistance,
                         .rightDistance = kBorderDistance,
                         .bottomDistance = kBorderDistance,
                         .extent = BorderExtent::Segment};
    // Set apart from the initialiser, as the default member values would leave the widths at 0
    // instead of the 17, 33 and 50 of an empty line.
    WpvInitBorderEdges(borders.Lines());
    WpvInitShade(borders.shade);

    // Each of these is the first entry of its table, which is how they refer to each other.
    return doc.faces.count == 1 && FmtInternCharFormat(doc, charFormat, 0) == 0 &&
           StyAddCharStyle(doc, {.name = "Normal"}) == 0 &&
           FmtInternParaFormat(doc, {.lineSpacing = kSingleSpacing}, 0) == 0 &&
           StyAdd(doc, {.name = "Normal", .flags = StyleFlag::Standard}) == 0 &&
           TabSetIntern(doc, {.defaultInterval = static_cast<int16_t>(WpvModule().defaultTabInterval)}) == 0 &&
           NumInternBullet(doc, kNoBullet) == 0 && BdrInternBorderSet(doc, borders) == 0;
}

bool AddFirstPage(Document& doc, const PageSetup& setup) {
    const PageLayout layout = {.page = setup.page,
                               .margins = setup.margins,
                               .firstPageNumber = 1,
                               .ordinal = 1,
                               .flags = PageLayoutFlag::StartsOnAnyPage};
    doc.firstPageTop = kFirstPageTop;
    doc.pageGap = kPageGap;
    // The layout and the section must both become entry 0, so their tables have to be empty as
    // well.
    return TxtAddPageLayout(doc, layout) == 0 && TxtAddSection(doc, {SectionFlag::NoColumnBreaks, 1}) == 0 &&
           TfrInitFlow(doc, doc.mainFlow, 0, setup.page, setup.margins, nullptr, 0);
}

FrameDefaults NewFrameDefaults(const RECT& page) {
    const SIZE pixel = WpvModule().screen.unitsPerPixel;
    // The insets are one screen pixel on each side, converted to document units, so they depend on
    // the screen.
    FrameDefaults defaults = {.wrap = Margins::All(kDefaultWrapMargin),
                              .insets = {pixel.cx, pixel.cy, pixel.cx, pixel.cy},
                              .maxWidth = page.right,
                              .minWidth = kQuarterInch,
                              .maxHeight = page.bottom};
    BdrBorderSetClear(defaults.border);
    WpvInitShade(defaults.shade);
    return defaults;
}

void SetEditingDefaults(Document& doc) {
    doc.kind = DocKind::Plain;
    doc.decimalChar = '.';
    // The steps carry 16 fraction bits: 300 << 16 is a step of 300 units, a quarter of an inch.
    doc.gridStepX = doc.gridStepY = kQuarterInch << 16;
    doc.snapToGrid = false;
    doc.snapFlags = {SnapFlag::Guides, SnapFlag::Centres};
    doc.snapTolerance = kSnapPixels;
    doc.mergeRecord = doc.mergeRecordSaved = 0;
    doc.path[0] = 0;
    doc.modified = false;
}

void SetScreenDefaults(Document& doc) {
    const DocModule& module = WpvModule();
    // This device is shared. `WpvClearDocument` deletes the reference device only when the
    // document has the `OwnDevice` flag.
    doc.refDevice = PrnReferenceContext;
    doc.pageBrush = module.brushes.page;
    doc.pageOutline = BrushGetStock(StockBrush::Black);
    doc.screenWhite = kWhite;
    // No tab set has the index -1, so the ruler does not pass for showing one already.
    doc.rulerShown.tabSet = -1;
    doc.controlStrip = doc.formatStrip = module.formatStrip;
    doc.statusStrip = module.statusStrip;
    doc.speedTools = nullptr;
    doc.menu = module.documentMenu;
    doc.windowMenu = module.windowMenu;
    doc.accel = module.accel;
}

void DestroyHeaps(Document& doc) {
    // The areas of the main flow are freed while the heaps still exist.
    TfrFreeAreas(doc.mainFlow);
    for (MemHeap** heap : {&doc.tableHeap, &doc.objectHeap, &doc.smallHeap})
        MemHeapDestroy(std::exchange(*heap, nullptr));

    // These point into the heaps just destroyed, so they are reset without freeing anything. A
    // table added to the document has to be added here too, or it would dangle after clearing.
    const auto forget = [](auto&... parts) { ((parts = {}), ...); };
    forget(doc.faces, doc.charFormats, doc.paraFormats, doc.charStyles, doc.paraStyles, doc.tabSets, doc.bullets,
           doc.borderSets, doc.colours, doc.pageLayouts, doc.sections);
    forget(doc.mainFlow, doc.pages, doc.pageCount, doc.pictures);
}

}  // namespace

// The scoped holders keep the heaps until all three exist, so a failure leaves the document's
// pointers as they were.
bool WpvInitDocHeaps(Document& doc) {
    ScopedHeap tables(MemHeapCreate(heap_params::DocumentFirst));
    ScopedHeap objects(MemHeapCreate(heap_params::DocumentSecond));
    ScopedHeap small(MemHeapCreate(heap_params::DocumentThird));
    if (!tables || !objects || !small)
        return false;
    doc.tableHeap = tables.Release();
    doc.objectHeap = objects.Release();
    doc.smallHeap = small.Release();
    return true;
}

// A null or empty path gives the untitled text followed by the number.
void WpvDocumentName(const char* path, int number, std::span<char> out) {
    if (path && *path) {
        PathDisplayName(path, out);
        return;
    }
    char untitled[kPathSize];
    AppLoadText(AppMainModule, str::Untitled, untitled);
    FormatText(out, "%s %d", untitled, number);
}

// "Red:FF0000" gives the name "Red" and the value 0xFF0000. Without a colon the whole text is the
// name and the value is 0.
NamedColour WpvParseColour(const char* text) {
    const char* colon = std::strchr(text, ':');
    NamedColour colour = {};
    CopyText(colour.name, colon ? std::string_view(text, colon) : text);
    colour.colour = colon ? std::strtoul(colon + 1, nullptr, 16) : 0;
    return colour;
}

bool WpvLoadColorTable(Document& doc) {
    int count = 0;
    const ScopedMem<const char*> list(RsxLoadStringList(RsxSource::Program, string_list::DocumentColours, count));
    // With no list there is nothing to allocate for, and either failure leaves the colour table as
    // it was.
    auto* colours = list ? static_cast<NamedColour*>(ObjAllocTable(doc, count * sizeof(NamedColour))) : nullptr;
    if (!colours)
        return false;
    std::transform(list.Get(), list.Get() + count, colours, WpvParseColour);
    doc.colours = {colours, count};
    return true;
}

// Gives no result, so a list that cannot be loaded does not stop a new document from being made.
// The old list is freed first, which allows repeated calls.
void MrgDefaultFieldList(Document& doc) {
    MemFree(doc.mergeFields);
    doc.mergeFieldCount = 0;
    doc.mergeListHasValues = false;
    doc.mergeFields = RsxLoadStringList(RsxSource::Program, string_list::DefaultMergeFields, doc.mergeFieldCount);
}

// A free entry is overwritten before the table grows, so the indexes of other entries never shift.
// Gives -1 when the table cannot grow.
int TxtAddPageLayout(Document& doc, const PageLayout& layout) {
    return TableStore(doc, doc.pageLayouts, layout,
                      [](const PageLayout& entry) { return entry.flags.Has(PageLayoutFlag::Free); });
}

int TxtAddSection(Document& doc, const SectionEntry& section) {
    // The free flag is stripped, since an entry stored with it would be overwritten by the next
    // section added.
    return TableStore(doc, doc.sections, {section.flags.Without(SectionFlag::Free), section.number},
                      [](const SectionEntry& entry) { return entry.flags.Has(SectionFlag::Free); });
}

bool WpvNewDocument(Document& doc, const PageSetup* page, int number) {
    // The page may be one of the document's own.
    const PageSetup setup = page ? *page : kDefaultPage;
    // Clearing comes first because the document may still hold heaps and files, whose pointers
    // would otherwise be lost.
    WpvClearDocument(doc);
    if (!WpvInitDocHeaps(doc))
        return false;

    doc.number = number;
    doc.frameDefaults = NewFrameDefaults(setup.page);
    SetEditingDefaults(doc);
    SetScreenDefaults(doc);
    // The chain stops at the first failure, and clearing then removes whatever was already built.
    if (!AddTextDefaults(doc) || !WpvLoadColorTable(doc) || !AddFirstPage(doc, setup)) {
        WpvClearDocument(doc);
        return false;
    }
    MrgDefaultFieldList(doc);
    OclCreateContainer(doc, nullptr, nullptr);
    return true;
}

Document* WpvCreateDocument(const PageSetup* page) {
    // Until it is released, the handle frees the document, so a failed set-up leaks nothing.
    ScopedHandle<Document*, WpvFreeDocument> doc(MemNew<Document>());
    return doc && WpvNewDocument(*doc, page, 1) ? doc.Release() : nullptr;
}

// Walks picture objects that lie in the document's heaps, so it has to run before those are
// destroyed.
void WpvReleasePictureFiles(Document& doc) {
    for (auto* object = As<PictureObject>(doc.pictures); object; object = object->nextPicture)
        PicRelease(object->picture);
}

void WpvUninstallAccel(Document& doc) {
    if (!doc.accel || !doc.views || !doc.views->active)
        return;
    // The current table can be learnt only by replacing it. It is taken out, and put back below if
    // it turns out not to be this document's.
    const AccelTable* inUse = AppSetLoopAccelTable(nullptr);
    if (inUse == doc.accel)
        FrameSetAccelTable(nullptr);
    else
        AppSetLoopAccelTable(inUse);
}

// Can be called on a document that is already clear, as `WpvNewDocument` does with a fresh one;
// pointers are therefore set to null as they are given up.
void WpvClearDocument(Document& doc) {
    LayDequeueDocument(doc);
    UndForgetDocument(doc);
    // A clipboard that owns the document is left alone; only one that borrows from it is detached.
    if (WpvClipRefersTo(doc) && !WpvClipboard().ownsDocument)
        WpvClipDetach();
    // The member is null before the close begins, so code reached from it finds no container.
    if (doc.container)
        CntClose(std::exchange(doc.container, nullptr));
    FndForgetDocument(doc);

    // From here to the release of the picture files the tables and objects are still needed, so
    // none of this can move below `DestroyHeaps`.
    FmtFlushFontCache(&doc);
    WpvUninstallAccel(doc);
    WpvReleasePictureFiles(doc);
    if (doc.flags2.Has(DocFlag2::OwnDevice)) {
        GfxDeleteMemContext(std::exchange(doc.refDevice, nullptr));
        doc.flags2.Clear(DocFlag2::OwnDevice);
    }

    DestroyHeaps(doc);
    FileClose(std::exchange(doc.fileStream, nullptr));
    // The merge field list is not in the document's heaps and needs its own release.
    MemFree(std::exchange(doc.mergeFields, nullptr));
    doc.mergeFieldCount = 0;
    doc.mergePath[0] = 0;
}

void WpvFreeDocument(Document* doc) {
    if (doc)
        WpvClearDocument(*doc);
    MemFree(doc);
}
