// The picture of the first page in the print dialog.
#include <algorithm>
#include <vector>

#include "controls/gadget.h"
#include "designer/board.h"
#include "designer/design_printing.h"
#include "designer/printing/print_run.h"
#include "designs/texts.h"
#include "dialogs/manager/dialog.h"
#include "document/border.h"
#include "docwin/module.h"
#include "foundation/util.h"
#include "graphics/blit.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/feedback.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/memory_context.h"
#include "graphics/shapes.h"
#include "res/designs.h"

namespace {

// Measured in the sheet's own units, not in pixels, and added on all four sides, so the picture's
// margin shrinks together with the page.
constexpr int kPageMargin = 300;
constexpr int kFocusInset = 2;
constexpr int kNoteTopsPerInch = 8;  ///< The landscape note stands an eighth of an inch below the top.

// Fits the page, with a margin, into the middle of a rectangle of pixels.
class PageScale {
public:
    // The parts are stacked into one tall page, and the tighter direction sets one scale for both
    // axes. A page of 2400 by 3400 needs 3000 by 4000 with its margins; in a box of 100 by 100
    // pixels the height decides, 100 pixels stand for 4000 units, and the page becomes 60 by 85
    // pixels.
    PageScale(const SheetHeader& sheet, const RECT& box) : partHeight_(sheet.height) {
        const SIZE page{sheet.width, sheet.height * sheet.parts};
        const SIZE needed{page.cx + 2 * kPageMargin, page.cy + 2 * kPageMargin};
        // Compares the two proportions by cross-multiplying, which avoids a division's rounding;
        // the products are taken in 64 bits because they can outgrow an int.
        const bool widthDecides = int64_t{needed.cx} * Height(box) > int64_t{needed.cy} * Width(box);
        pixels_ = widthDecides ? Width(box) : Height(box);
        units_ = widthDecides ? needed.cx : needed.cy;
        // Pixels() reads pixels_ and units_, so both must be set before this line. In the example
        // above the corner lands 20 pixels from the left and 7 from the top.
        corner_ = {box.left + (Width(box) - Pixels(page.cx)) / 2, box.top + (Height(box) - Pixels(page.cy)) / 2};
    }

    // Moves the rectangle down to its part while still in sheet units, then scales its edges
    // rather than its size. Rectangles that share an edge on paper therefore share it in pixels
    // too, whatever the rounding.
    RECT Map(const RECT& rect, int part) const {
        const RECT onPage = Moved(rect, 0, part * partHeight_);
        return Moved({Pixels(onPage.left), Pixels(onPage.top), Pixels(onPage.right), Pixels(onPage.bottom)}, corner_.x,
                     corner_.y);
    }

private:
    int Pixels(int length) const { return UtilMulDiv(length, pixels_, units_); }

    int partHeight_, pixels_, units_;
    POINT corner_;
};

struct PreviewLabel {
    int part;
    int block;
    int position;
    bool round;
    RECT rect;

    // Works in doubled coordinates, so that a centre between two pixels stays exact; the doubled
    // radius is then the full width. In a round label from 10 to 20 both ways, point (18, 18)
    // gives 36 + 36 = 72, within 100, and hits; (19, 19) gives 128 and misses, though it lies in
    // the rectangle.
    bool Holds(POINT point) const {
        const int dx = 2 * point.x - rect.left - rect.right;
        const int dy = 2 * point.y - rect.top - rect.bottom;
        return PtInRect(&rect, point) && (!round || dx * dx + dy * dy <= Width(rect) * Width(rect));
    }
};

// Drawing and clicking both take their labels from here, so what is hit is what was drawn.
std::vector<PreviewLabel> LabelsOf(const DesignRecord& design, const PageScale& scale) {
    std::vector<PreviewLabel> labels;
    for (int part = 0; part < design.sheet.parts; ++part) {
        for (int block = 0; block < design.sheet.blockCount; ++block) {
            const BlockGeometry& geometry = design.blocks[block].geometry;
            for (int position = 0; position < geometry.PerSheet(); ++position)
                labels.push_back({part, block, position, geometry.flags.Has(BlockFlag::Round),
                                  scale.Map(DsnDesignRect(geometry, position, Bleed::Without), part)});
        }
    }
    return labels;
}

// DprPartCounters counts parts from the first one printed, hence the subtraction; parts above the
// start are ruled out beforehand, as they would give a negative number. With gridPosition 3 and
// labelsLeft 5, positions 3 to 7 count as printed.
bool IsPrinted(const DesignRecord& design, const DesignPrintOptions& options, const PreviewLabel& label) {
    if (label.part < options.startPart)
        return false;
    const PrintCounters counters = DprPartCounters(design, options, label.block, label.part - options.startPart);
    return label.position >= counters.gridPosition && label.position < counters.gridPosition + counters.labelsLeft;
}

void DrawLandscapeNote(DrawContext& context, const RECT& box) {
    const std::string note = DsnText(str::PreviewLandscape);
    FontSetCurrent(context, BrdSmallFont());
    GfxSetTextAlign(context, TA_CENTER | TA_TOP);
    GfxSetTextColour(context, kBlack);
    GfxSetBackColour(context, kTransparent);
    // Places the text from the origin and not from the box's own corner, so the box has to start
    // at (0, 0), as the memory picture's does.
    GfxDrawText(context, Width(box) / 2, GfxScreenResolution().y / kNoteTopsPerInch, {}, nullptr, note);
}

void DrawPage(DrawContext& context, const RECT& box, const DesignRecord& design, const DesignPrintOptions& options) {
    const SheetHeader& sheet = design.sheet;
    const ModuleBrushes& brushes = WpvModule().brushes;
    const PageScale scale(sheet, box);
    GfxFillRect(context, box, BrushGetStock(DlgGet3dLook() ? StockBrush::ButtonFace : StockBrush::Window));
    for (int part = 0; part < sheet.parts; ++part) {
        // One pixel larger on every side, so that the frame runs around the paper instead of over
        // its edge.
        const RECT paper = Inflated(scale.Map({0, 0, sheet.width, sheet.height}, part), 1, 1);
        GfxFillRect(context, paper, BrushGetStock(StockBrush::White));
        GfxFrameRect(context, paper, 1, 1, BrushGetStock(StockBrush::Black));
    }

    for (const PreviewLabel& label : LabelsOf(design, scale)) {
        Brush* fill = IsPrinted(design, options, label) ? brushes.basic[kCyanIndex] : nullptr;
        // A pixel larger, so that labels that touch share their outline.
        const RECT rect{label.rect.left, label.rect.top, label.rect.right + 1, label.rect.bottom + 1};
        if (label.round) {
            GfxEllipse(context, rect, brushes.basicPens[kBlueIndex], fill);
        } else {
            GfxFillRect(context, rect, fill);
            GfxFrameRect(context, rect, 1, 1, brushes.basic[kBlueIndex]);
        }
    }
    // Just a definite 0 brings the note. The -1 for a driver that gives no answer leaves it out,
    // while without a current printer a landscape sheet yields 0.
    if (DprPaperFits(!sheet.flags.Has(SheetFlag::Landscape), sheet.width, sheet.height * sheet.parts) == 0)
        DrawLandscapeNote(context, box);
}

// Shared by drawing and clicking: a different inset in one of them would shift the hits against
// the picture.
RECT PictureBox(const RECT& control) {
    return Inflated(control, -kFocusInset, -kFocusInset);
}

}  // namespace

void DprDrawPreview(const GadgetDrawItem& item, const DesignRecord& design, const DesignPrintOptions& options) {
    const RECT box = PictureBox(item.rect);
    if (item.action.Has(DrawAction::Entire)) {
        // The page is composed off screen and copied over in one go, so its half-drawn stages do
        // not show. If the memory context cannot be made, nothing is drawn, the focus frame
        // included.
        const ScopedMemContext picture(GfxCreateMemContext(*item.context, Width(box), Height(box)));
        if (!picture)
            return;
        DrawPage(*picture, {0, 0, Width(box), Height(box)}, design, options);
        GfxBlitContext(*item.context, box.left, box.top, Width(box), Height(box), *picture, 0, 0);
    }
    // A full redraw has wiped out any earlier frame, so it asks the state whether one is due. A
    // focus action alone draws the frame without looking at the state.
    if (item.action.Has(DrawAction::Entire) ? item.state.Has(DrawItemState::Focused)
                                            : item.action.Has(DrawAction::Focus))
        GfxDrawTrackingFrame(*item.context, box);
}

// The point is in the same coordinates as the control's rectangle. A click that misses the labels
// leaves the options as they were.
void DprPreviewClick(const RECT& control, POINT point, const DesignRecord& design, DesignPrintOptions& options) {
    const std::vector<PreviewLabel> labels = LabelsOf(design, PageScale(design.sheet, PictureBox(control)));
    const auto hit = std::ranges::find_if(labels, [&](const PreviewLabel& label) { return label.Holds(point); });
    if (hit == labels.end())
        return;
    // The start part applies to the whole sheet, but the start position is set for the clicked
    // block alone; other blocks keep theirs.
    options.startPart = hit->part;
    options.startPosition[hit->block] = hit->position;
}
