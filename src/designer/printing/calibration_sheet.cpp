// The sheet with which the user measures a printer's error.
#include <string>

#include "designer/printing/calibration.h"
#include "designs/texts.h"
#include "foundation/profile_names.h"
#include "foundation/resource_file.h"
#include "foundation/util.h"
#include "graphics/colour.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/pen.h"
#include "graphics/printing/print_job.h"
#include "graphics/printing/printer_names.h"
#include "graphics/shapes.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "runtime/modules.h"

namespace {

constexpr int kTextSize = 133;
constexpr int kHeadingSize = 266;
constexpr int kRulerReach = 1800;
constexpr int kRulerSteps = 20;
constexpr int kStepsPerNumber = 5;
constexpr int kShortTick = 60;
constexpr int kLongTick = 120;
constexpr int kTextGap = 30;
constexpr int kMargin = kUnitsPerInch;
constexpr int kHangingIndent = 300;
// Taken from the centre to either side, so the square that DrawSheet keeps clear of outlines is
// twice as wide as this.
constexpr int kRulersRoom = 2 * kUnitsPerInch;

FontRecord* MakeFont(DrawContext& context, int size) {
    FontDesc desc{.size = size, .flags = MakeFontFlags(kNormalWeightClass, FontFamily::Swiss)};
    PnmGetString(ProfileName::Calibrate, ProfileName::Font, "Arial", desc.faceName);
    return FontCreate(&context, desc);
}

SIZE ExtentOf(DrawContext& context, std::string_view text) {
    SIZE size{};
    GfxGetTextExtent(context, text, size);
    return size;
}

void DrawLine(DrawContext& context, const RECT& ends) {
    RndDrawSegment(context, ends, PenGetStock(StockPen::Black));
}

void DrawWords(DrawContext& context, int left, int top, std::string_view text) {
    GfxDrawText(context, left, top, {}, nullptr, text);
}

// About the origin.
void DrawRulers(DrawContext& context) {
    DrawLine(context, {0, -kRulerReach, 0, kRulerReach});
    DrawLine(context, {-kRulerReach, 0, kRulerReach, 0});
    for (int step = -kRulerSteps; step <= kRulerSteps; ++step) {
        const int at = step * kCalibrationStep;
        const bool numbered = step != 0 && step % kStepsPerNumber == 0;
        // The tick constants are whole lengths, while the lines run to both sides of the axis: 120
        // gives 60 each way, so a number begins 60 + 30 = 90 from it.
        const int reach = (numbered ? kLongTick : kShortTick) / 2;
        DrawLine(context, {-reach, at, reach, at});
        DrawLine(context, {at, -reach, at, reach});
        if (numbered) {
            // std::to_string supplies the minus but no plus, so the plus is put in front here.
            const std::string number = (step > 0 ? "+" : "") + std::to_string(step);
            const SIZE size = ExtentOf(context, number);
            DrawWords(context, reach + kTextGap, at - size.cy / 2, number);
            DrawWords(context, at - size.cx / 2, reach + kTextGap, number);
        }
    }

    const std::string vertical = DsnText(str::VerticalRuler);
    const SIZE size = ExtentOf(context, vertical);
    DrawWords(context, -size.cx / 2, -kRulerReach - kTextGap - size.cy, vertical);
    DrawWords(context, kRulerReach + kTextGap, -size.cy / 2, DsnText(str::HorizontalRuler));
}

// Gives the top of the next line.
int DrawParagraph(DrawContext& context, std::string_view text, int top, int width) {
    const int lineHeight = ExtentOf(context, " ").cy;
    int indent = 0;
    // The body runs before the test, so an empty text still takes up one line.
    do {
        std::string_view line = text;
        // The line starts as all the text that is left and loses its last word until it fits. A
        // single word wider than the room has no space to cut at, so it is drawn whole and runs
        // past the edge.
        while (ExtentOf(context, line).cx > width - indent && line.rfind(' ') != line.npos)
            line = line.substr(0, line.rfind(' '));
        DrawWords(context, kMargin + indent, top, line);
        // The extra one drops the space at the break. On the last line there is none to drop, and
        // the cap keeps remove_prefix within the text, beyond which its behaviour is undefined.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        indent = kHangingIndent;
        top += lineHeight;
    } while (!text.empty());
    return top;
}

// Everything that is read, on the paper held upright.
void DrawLegend(DrawContext& context, SIZE paper) {
    const ScopedFont heading(MakeFont(context, kHeadingSize));
    const ScopedFont plain(MakeFont(context, kTextSize));
    GfxSetTextAlign(context, TA_LEFT | TA_TOP);
    GfxSetBackColour(context, kTransparent);

    int top = kMargin;
    // The heading font serves for the first paragraph; the loop then switches to the plain one,
    // which also stays for the numbers and captions of the rulers.
    FontSetCurrent(context, heading.Get());
    int count = 0;
    const ScopedMem<const char*> paragraphs(
        RsxLoadStringList(RsxSource::Program, string_list::CalibrationInstructions, count));
    for (const char* paragraph : std::span(paragraphs.Get(), count)) {
        top = DrawParagraph(context, paragraph, top, paper.cx - 2 * kMargin);
        FontSetCurrent(context, plain.Get());
    }
    const ScopedAxes centre(context, {paper.cx / 2, paper.cy / 2});
    DrawRulers(context);
}

void DrawLabelOutlines(DrawContext& context, const SheetLayout& layout, PageTurn turn) {
    Pen* pen = PenGetStock(StockPen::Black);
    for (int part = 0; part < layout.sheet.parts; ++part) {
        for (const BlockGeometry& block : layout.Blocks()) {
            for (int position = 0; position < block.PerSheet(); ++position) {
                // Each part is stretched within itself; the parts above it move it down by their true heights.
                const POINT withinPart =
                    CalScale(CalCurrent(), TopLeft(DsnDesignRect(block, position, Bleed::Without)), turn);
                // For the third part, part is 2 and the corner moves down by twice the sheet
                // height. CalScale is applied to the corner alone; the outline takes its size from
                // DsnLabelRect.
                const POINT corner{withinPart.x, withinPart.y + part * layout.sheet.height};
                const RECT outline = DsnLabelRect(block, corner, Bleed::Without);
                if (block.flags.Has(BlockFlag::Round))
                    GfxEllipse(context, outline, pen, nullptr);
                else
                    GfxFillRotatedRect(context, outline, nullptr, pen);
            }
        }
    }
}

// The order matters: the legend and rulers are drawn first, without any correction, then the
// middle is closed to drawing, and last come the outlines with the current calibration applied.
void DrawSheet(DrawContext& context, const SheetLayout& layout, SIZE page, PageTurn turn) {
    if (turn == PageTurn::Portrait) {
        DrawLegend(context, page);
    } else {
        // A landscape page is read after a quarter turn, so the origin moves to its right-hand
        // corner and width and height change places: a page of 11 by 8 is laid out as 8 by 11. The
        // turn ends with this block, so the outlines follow the page's own axes.
        const ScopedAxes upright(context, {page.cx, 0}, kQuarterTurn);
        DrawLegend(context, {page.cy, page.cx});
    }
    // Excluding the square before the legend was drawn would have cut the rulers away; at this
    // point it keeps label outlines from running through them.
    GfxExcludeClipRect(context, Inflated(RectAt(page.cx / 2, page.cy / 2, 0, 0), kRulersRoom, kRulersRoom));
    const POINT correction = CalOffset(CalCurrent(), page, turn);
    const ScopedAxes corrected(context, {-correction.x, -correction.y});
    DrawLabelOutlines(context, layout, turn);
}

}  // namespace

void CalPrintSheet(const SheetLayout& layout) {
    char printer[kPrinterTextSize];
    if (!PrnGetCurrent(printer))
        return;
    const SIZE page{layout.sheet.width, layout.sheet.height * layout.sheet.parts};
    PrintJobSettings settings{.portrait = !layout.sheet.flags.Has(SheetFlag::Landscape),
                              .pageWidth = static_cast<unsigned>(page.cx),
                              .pageHeight = static_cast<unsigned>(page.cy),
                              .bin = CalCurrent().paperSource};
    CopyText(settings.documentName, DsnText(str::CalibrationJobName));
    DrawContext* context = PrnBeginJob(printer, settings, nullptr);
    if (!context)
        return;
    // Once the job has begun, each way out hands the context to exactly one of PrnEndJob and
    // PrnDiscardJob: the first after a page that started and ended well, the second after a
    // failure of either call.
    if (PrnStartPage(*context)) {
        DrawSheet(*context, layout, page, settings.portrait ? PageTurn::Portrait : PageTurn::Landscape);
        if (PrnEndPage(*context)) {
            PrnEndJob(context);
            return;
        }
    }
    PrnDiscardJob(context);
}
