// The record as a whole: finding it, its stock, and freeing it.
#include "designs/design.h"

#include <algorithm>

#include "designer/board.h"
#include "document/document.h"
#include "document/preferences.h"
#include "docwin/module.h"
#include "foundation/memory.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/context.h"
#include "graphics/palette.h"

namespace {

// Finds a document's design record, sets up its paper colour, picks stock renditions and frees the
// record. DsnSetStockColour drops the old brush and then takes the user's board colour, the colour
// of the chosen stock, or the module's page brush. The record's backgroundBrush holds only brushes
// made for it, which it must destroy; basic brushes belong to the module and go no further than
// the document's pageBrush.
Brush* BasicBrush(COLORREF colour) {
    const DocModule& module = WpvModule();
    const auto found = std::ranges::find(module.basicColours, colour);
    return found != module.basicColours.end() ? module.brushes.basic[found - module.basicColours.begin()] : nullptr;
}

void DropBackgroundBrush(DesignRecord& design) {
    Brush* brush = std::exchange(design.backgroundBrush, nullptr);
    // The document may be painting with this very brush, so it goes back to the module's brush
    // before this one is destroyed.
    if (brush && design.document->pageBrush == brush)
        design.document->pageBrush = WpvModule().brushes.page;
    BrushDestroy(brush);
}

int RenditionScore(const StockRendition& rendition, int side, int wantedClass) {
    constexpr int kExact = 6;
    constexpr int kLargerBase = 4;
    constexpr int kUnspecified = 1;
    const int excess = rendition.Class() - wantedClass;
    if (rendition.Side() != side)
        return 0;
    if (excess == 0)
        return kExact;
    // A class of 0 on either side scores just above a rendition for the wrong side. Two zeros have
    // already matched exactly.
    if (rendition.Class() == 0 || wantedClass == 0)
        return kUnspecified;
    // At equal distance the smaller class wins: with class 3 wanted, class 2 scores 5, class 1
    // scores 4, class 4 scores 3 and class 5 scores 2.
    return excess < 0 ? kExact + excess : kLargerBase - excess;
}

}  // namespace

DesignRecord* DsnOf(const Document* document) {
    return document && document->kind == DocKind::Design ? document->design : nullptr;
}

DesignCell* DsnFindCell(DesignRecord& design, int block, int index) {
    return design.HasBlock(block) && design.blocks[block].HasDesign(index) ? &design.blocks[block].cells[index]
                                                                           : nullptr;
}

COLORREF DsnScreenColour(COLORREF paper) {
    // The result then carries a flag beside its RGB value, which DsnSetStockColour masks off
    // before it compares colours.
    if (PalInUse())
        return paper | kPaletteRelative;
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    return screen ? GfxGetNearestColour(*screen, paper) : paper;
}

void DsnSetStockColour(DesignRecord& design, int stock) {
    // A negative stock keeps the present choice and just renews the brush; one past the end falls
    // back to the first.
    if (stock >= 0)
        design.stock = stock < CountOf(design.stocks) ? stock : 0;
    DropBackgroundBrush(design);

    // A board colour of the user's own only paints the board: the paper, which white objects show, stays white.
    const PreferredColour& preferred = AppPrefs().pageRef;
    COLORREF paper = kWhitePaper;
    Brush* brush = nullptr;
    if (preferred.chosen) {
        brush = design.backgroundBrush = BrushCreateSolid(preferred.colour);
    } else if (!design.stocks.empty() && design.stocks[design.stock].coloured) {
        const COLORREF shown = DsnScreenColour(design.stocks[design.stock].colour);
        paper = shown & kRgbMask;
        brush = BasicBrush(paper);
        if (!brush)
            brush = design.backgroundBrush = BrushCreate({.colour = shown, .secondColour = kWhite});
    }
    design.document->pageBrush = brush ? brush : WpvModule().brushes.page;
    design.document->screenWhite = paper;
}

const StockRendition* DsnPickRendition(const BlockStock* stock, int side, int wantedClass) {
    if (!stock)
        return nullptr;
    const StockRendition* best = nullptr;
    for (const StockRendition& rendition : stock->renditions) {
        // The later of two equal renditions wins. As the first is taken whatever its score, null
        // comes back only if there are none.
        if (!best || RenditionScore(rendition, side, wantedClass) >= RenditionScore(*best, side, wantedClass))
            best = &rendition;
    }
    return best;
}

void DsnFree(DesignRecord* design) {
    if (!design)
        return;
    DropBackgroundBrush(*design);
    if (design->document->design == design)
        design->document->design = nullptr;
    if (design->board && design->board->design == design)
        design->board->design = nullptr;
    // DsnResizeCells gets these arrays as global memory, so they are freed one by one while the
    // record can still be read.
    for (DesignBlock& block : design->blocks)
        MemFree(block.cells);
    WpvFreeDocument(design->templateDocument);  // The record itself lies in its heap.
}
