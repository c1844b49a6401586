/*
 * Draws the stock's artwork and the label outlines, for the board and for print, and puts the
 * objects of the pages in the order of their designs. BrdPaintDesigns turns a repaint phase into a
 * layer and fills a SheetPainter, whose DrawBlock walks the labels and passes the artwork on to
 * DrawArtwork. BrdPrintCellArtwork reaches the same DrawArtwork, but without filters. While it
 * draws, DrawArtwork holds a bit in the shared DsnPaintingMode, and BrdClearRedrawFlags reads
 * those bits to tell which background preference to switch off.
 */
#include "designer/sheet_painting.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "designer/board.h"
#include "designs/model/design_objects.h"
#include "designs/navigation.h"
#include "designs/variation.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "docwin/view.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/context.h"
#include "graphics/pen.h"
#include "graphics/shapes.h"
#include "objects/geometry.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "res/designer.h"
#include "runtime/window_creation.h"

namespace {

// Marks a chain for fresh layout and rendering. True when it holds text.
bool DsnMarkArtworkDirty(PageObject* chain) {
    // Stays false for a chain without text, so that PrepareArtwork can leave out the layout call.
    bool hasText = false;
    for (PageObject& root : ObjectChain(chain)) {
        DsnVisitTree(root, [&](PageObject& object) {
            object.page = 0;
            if (auto* picture = As<PictureObject>(&object))
                picture->picture.flags.Set(PictureFlag::BeyondNaturalSize);
            // A frame without a flow has no paragraphs to mark and does not count as text.
            if (const auto* frame = As<TextFrame>(&object); frame && frame->flow) {
                hasText = true;
                for (Paragraph* paragraph = frame->flow->first; paragraph; paragraph = paragraph->next)
                    paragraph->flags.Set(ParaFlag::NeedsLayout);
            }
        });
    }
    return hasText;
}

// Marking comes first, for the layout looks for its work in the paragraphs that carry the flag.
void PrepareArtwork(DocView& view, const StockRendition& artwork) {
    if (DsnMarkArtworkDirty(artwork.objects))
        DsnLayoutCellObjects(view, artwork.objects, kAllBlocks, kAllDesigns);
    // This is written through a const reference: the mark is a mutable note on the rendition, not
    // a part of the artwork.
    artwork.laidOut = true;
}

// Draws the objects of one layer that `wanted` accepts, with `corner` as their origin.
template <typename Wanted>
void DrawArtwork(DrawContext& context, DocView& view, POINT corner, const StockRendition& artwork, ArtworkLayer layer,
                 PaintFlags flags, Wanted wanted) {
    Document& document = *view.document;
    const bool printed = flags.Has(PaintFlag::Printing);
    // The bit is added to those already set, and it is in place before PrepareArtwork, so that
    // trouble during the layout can be traced to the artwork too.
    const ScopedValue mode(DsnPaintingMode(),
                           DsnPaintingMode() | (printed ? PaintingMode::PrintedArtwork : PaintingMode::BoardArtwork));
    // Print lays the artwork out afresh at each call; the board does so once and then relies on
    // the mark.
    if (printed || !artwork.laidOut)
        PrepareArtwork(view, artwork);

    const ScopedAxes axes(context, corner);
    // The user's choice of placeholders and frame outlines is meant for the design's own objects,
    // so both are off while the artwork is drawn, and come back on every way out.
    const ScopedValue realPictures(document.flags, document.flags.Without(DocFlag::PicturePlaceholders));
    const ScopedValue noOutlines(view.flags, view.flags.Without(ViewFlag::FrameOutlines));
    for (PageObject& object : ObjectChain(artwork.objects)) {
        // Two truths are compared: an object without the flag gives false, the layer Behind gives
        // false as well, and false == false accepts it.
        const bool inLayer = object.flags.Has(ObjectFlag::ArtworkInFront) == (layer == ArtworkLayer::InFront);
        // Any result but Done ends the layer at once, and the objects further along the chain are
        // not drawn.
        if (inLayer && wanted(object) && RndDrawObject(document, view, object, 0, context, flags) != PaintResult::Done)
            return;
    }
}

// Artwork is centred on a label that has another size than the one it was drawn for.
POINT ArtworkCorner(const DesignBlock& block, POINT label) {
    // With a label at x = 100 that is 300 wide and artwork drawn for 260, the corner is 100 + 40 /
    // 2 = 120. Artwork drawn for 340 starts at 80, to the left of the label.
    return {label.x + (block.geometry.labelWidth - block.templateGeometry.labelWidth) / 2,
            label.y + (block.geometry.labelHeight - block.templateGeometry.labelHeight) / 2};
}

// The state of one painting pass. It holds references to the caller's objects, so it must not
// outlive the call that made it.
struct SheetPainter {
    const DesignRecord& design;
    DocView& view;
    DrawContext& context;
    ArtworkLayer layer;
    // When false, pictures flagged RenderedSmaller are left out of this pass.
    bool withLargePictures;
    int side;
    RECT clip;

    // The thickness is asked of the context in both directions, so that the line is one device
    // pixel whatever the mapping.
    void FrameOnePixel(const RECT& rect, Brush* brush) const {
        const SIZE pixel = RndPixels(context, 1);
        GfxFrameRect(context, rect, pixel.cx, pixel.cy, brush);
    }

    // A label as large as the sheet gets no outline of its own, for BrdPaintDesigns frames the
    // sheet along the same edges.
    void DrawOutline(const BlockGeometry& geometry, const RECT& label) const {
        const bool fillsSheet = Width(label) == design.sheet.width && Height(label) == design.sheet.height;
        if (fillsSheet || geometry.flags.Has(BlockFlag::NoOutline))
            return;
        if (geometry.flags.Has(BlockFlag::Round))
            GfxEllipse(context, label, PenGetStock(StockPen::LightGrey), nullptr);
        else
            FrameOnePixel(label, WpvModule().brushes.lightGrey);
    }

    // The clip box is moved into the artwork's own coordinates: with the corner at x = 100, a clip
    // edge at 120 becomes 20. The extra pixel keeps objects that just touch the edge of the clip.
    void BrdDrawCellArtwork(const StockRendition& artwork, POINT corner) const {
        const RECT visible = RndInflatedByPixels(context, Moved(clip, -corner.x, -corner.y), 1);
        DrawArtwork(context, view, corner, artwork, layer, {}, [&](const PageObject& object) {
            const auto* picture = As<PictureObject>(&object);
            const bool slow = picture && picture->picture.flags.Has(PictureFlag::RenderedSmaller);
            return ObjRectsMeet(object.Outer(), visible) && (withLargePictures || !slow);
        });
    }

    // Null when the user has hidden the background. With bitmaps switched off the wanted class is
    // 0, otherwise it follows the display's depth.
    const StockRendition* ShownArtwork(const DesignBlock& block) const {
        const AppPreferences& preferences = AppPrefs();
        if (!preferences.designFlags.Has(DesignPref::ShowBackground))
            return nullptr;
        const bool pictures = preferences.designFlags.Has(DesignPref::ShowBitmapBackground);
        return DsnArtworkOf(design, block, side, pictures ? preferences.displayDepth : 0);
    }

    // With a position, only that label is drawn.
    void DrawBlock(const DesignBlock& block, std::optional<int> only) const {
        const BlockGeometry& geometry = block.geometry;
        const StockRendition* artwork = ShownArtwork(block);
        // Positions count from 0 to PerSheet() - 1 within the block.
        for (int position = 0; position < geometry.PerSheet(); ++position) {
            const RECT label = DsnDesignRect(geometry, position, Bleed::Without);
            // The label itself is measured without its bleed, but the test against the clip adds
            // it, since a repaint of the bleed alone must still draw this label.
            if ((only && position != *only) || !ObjRectsMeet(Inflated(label, geometry.bleed, geometry.bleed), clip))
                continue;
            // The outline waits for the front pass, so that the rear artwork does not cover it,
            // and it comes before the label's front artwork.
            if (layer == ArtworkLayer::InFront)
                DrawOutline(geometry, label);
            if (artwork)
                BrdDrawCellArtwork(*artwork, ArtworkCorner(block, TopLeft(label)));
        }
    }
};

}  // namespace

// Null has three causes: the stock's number lies beyond the block's table, no rendition suits, or
// the rendition has no objects. Callers need not test for an empty chain.
const StockRendition* DsnArtworkOf(const DesignRecord& design, const DesignBlock& block, int side, int wantedClass) {
    if (design.stock >= CountOf(block.stocks))
        return nullptr;
    const StockRendition* rendition = DsnPickRendition(&block.stocks[design.stock], side != 0, wantedClass);
    return rendition && rendition->objects ? rendition : nullptr;
}

// One call paints one layer. AfterContent gives the front layer and any other phase the rear one.
void BrdPaintDesigns(RepaintPhase phase, Document& doc, DocView& view, DrawContext& dc, int page, bool whole) {
    DesignRecord* design = DsnOf(&doc);
    // From here on the lock is held until the DsnUnlock at the end, so a new early return in
    // between would have to release it.
    if (!DsnLock(design))
        return;
    const ArtworkLayer layer = phase == RepaintPhase::AfterContent ? ArtworkLayer::InFront : ArtworkLayer::Behind;
    // Pages map to sides by remainder: with two sides, page 5 shows side 1. The clip is still
    // empty here and is filled by the next statement.
    SheetPainter painter{*design, view, dc, layer, whole, page % design->sheet.sides, {}};
    GfxGetClipBox(dc, painter.clip);

    if (design->viewMode == DesignViewMode::FullSheet) {
        for (const DesignBlock& block : design->Blocks())
            painter.DrawBlock(block, std::nullopt);
    } else if (design->HasBlock(view.blockIndex)) {
        const DesignBlock& block = design->blocks[view.blockIndex];
        // The index in the view runs on over several sheets: design 13 on sheets of 10 lies at
        // position 3.
        painter.DrawBlock(block, view.designIndex % block.geometry.PerSheet());
    }
    // The sheet's frame and the outline of the design belong to the front pass, so that they lie
    // over the artwork of both layers.
    if (layer == ArtworkLayer::InFront) {
        painter.FrameOnePixel({0, 0, design->sheet.width, design->sheet.height}, BrushGetStock(StockBrush::Black));
        DsnDrawDesignOutline(*design, doc, view, page, dc);
    }
    DsnUnlock(design);
}

// The filter accepts all objects: neither the clip box nor the picture preferences of the board
// have a say in print.
void BrdPrintCellArtwork(DrawContext& context, DocView& view, const DesignBlock& block, POINT label,
                         const StockRendition& artwork, ArtworkLayer layer) {
    DrawArtwork(context, view, ArtworkCorner(block, label), artwork, layer,
                {PaintFlag::Printing, PaintFlag::PagePainting}, [](const PageObject&) { return true; });
}

// Relinks the chain of each page in place; the objects themselves are neither copied nor moved to
// another page.
void DsnSortPageObjects(DesignRecord& design) {
    Document& document = *design.document;
    if (document.views)
        WpvSetSelectionShown(*document.views, false);
    // An object whose cell is not found gets kMaxBlocks as its block and so goes behind those of
    // the blocks.
    const auto rank = [&](const PageObject* object) {
        const bool inDesign = DsnFindCell(design, object->blockIndex, object->designIndex) != nullptr;
        return inDesign ? std::pair(object->blockIndex, object->designIndex) : std::pair(kMaxBlocks, 0);
    };

    for (PageEntry& page : std::span(document.pages, document.pageCount)) {
        std::vector<PageObject*> objects;
        for (PageObject& object : ObjectChain(page.first))
            objects.push_back(&object);
        // The sort must be stable, for the chain's order is also the order of drawing. Ranks
        // (1,0), (0,2), (1,0) become (0,2), (1,0), (1,0), with the last two still in their old
        // order.
        std::ranges::stable_sort(objects, {}, rank);

        // The chain is rebuilt from its head. Each object ends the chain until the next one is
        // hung behind it, so the last keeps a null next. A page without objects keeps its null
        // head.
        PageObject* previous = nullptr;
        for (PageObject* object : objects) {
            (previous ? previous->next : page.first) = object;
            object->prev = std::exchange(previous, object);
            object->next = nullptr;
        }
    }
}

// True when artwork was being painted, so the caller knows that the trouble was met here. The
// matching preferences are then off, and the next painting does without that background.
bool BrdClearRedrawFlags(Document&, DocView&) {
    constexpr std::pair<PaintingMode, DesignPref> kSwitches[] = {
        {PaintingMode::Preview, DesignPref::NewBackground},
        {PaintingMode::BoardArtwork, DesignPref::ShowBitmapBackground},
        {PaintingMode::PrintedArtwork, DesignPref::PrintBackground},
    };
    if (DsnPaintingMode().Empty())
        return false;
    // Several bits may be set at once, and each one found clears its own preference.
    for (const auto& [mode, preference] : kSwitches) {
        if (DsnPaintingMode().Has(mode))
            AppPrefs().designFlags.Clear(preference);
    }
    FrameSetPendingError(str::NoMemoryForBackground);
    // The whole frame is repainted, so that half-drawn artwork goes away.
    InvalidateRect(AppTopWindow(), nullptr, TRUE);
    return true;
}
