/*
 * Draws a small picture of a whole sheet into an owner-drawn gadget. TplSheetPicture gathers
 * layout, paper colour and preview offsets from a registry entry, TplDrawSheetPreview adds the
 * texts, and TplDrawSheet paints the result in a memory context and copies that to the gadget. The
 * preview file and the layout it was made for come from the template behind the entry; without
 * one, no previews are drawn. The first preview that fails stops further attempts for that drawing
 * and turns the final answer false.
 */
#include "designs/previews/sheet_preview.h"

#include <algorithm>

#include "controls/gadget.h"
#include "designer/board.h"
#include "designer/design_printing.h"
#include "designs/previews/stored_previews.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "dialogs/manager/dialog.h"
#include "document/preferences.h"
#include "foundation/util.h"
#include "graphics/blit.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/context.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/memory_context.h"
#include "graphics/pen.h"
#include "graphics/shapes.h"
#include "res/designs.h"

namespace {

constexpr int kInsetPixels = 2;
// A scale of 100 is thus 12.5 units to a pixel, which a whole number of units per pixel could not
// express.
constexpr int kScalePixels = 8;  // The scale is a number of units for so many pixels.
// In sheet units. DrawPicture adds it to the size that must fit, and ForEachLabel leaves out
// labels that begin further than this beyond the paper.
constexpr int kRoomAroundSheet = 600;
constexpr int kTextGapsPerInch = 6;

bool ShowsDesigns() {
    return AppPrefs().designFlags.Has(DesignPref::NewBackground);
}

void DrawOutline(DrawContext& context, const RECT& rect, bool round) {
    if (round)
        GfxEllipse(context, rect, PenGetStock(StockPen::Black), nullptr);
    else  // A pixel larger, so that labels which touch share one line.
        GfxFrameRect(
            context,
            {rect.left, rect.top, rect.right + GfxDevToLogCx(context, 1), rect.bottom + GfxDevToLogCy(context, 1)}, 1,
            1, BrushGetStock(StockBrush::Black));
}

// Calls `visit` with each label of a block that reaches the sheet. The editor's may be far too many.
template <typename Visit>
void ForEachLabel(const SheetHeader& sheet, const BlockGeometry& block, Visit visit) {
    for (int label = 0; label < block.PerSheet(); ++label) {
        const RECT rect = DsnDesignRect(block, label, Bleed::Without);
        // Labels come row by row, so once one starts too low the later rows are not worth
        // visiting. One too far right is only skipped, since the next row starts at the left
        // again.
        if (rect.top > sheet.height + kRoomAroundSheet)
            break;
        if (rect.left <= sheet.width + kRoomAroundSheet)
            visit(rect);
    }
}

// `previewsWork` goes false at the first preview that fails, and no more are tried.
void DrawPart(DrawContext& context, const SheetPicture& picture, bool& previewsWork) {
    const SheetHeader& sheet = picture.layout.sheet;
    const RECT paper{0, 0, sheet.width, sheet.height};
    const ScopedBrush paperBrush(BrushCreateSolid(DsnScreenColour(picture.paper)));
    GfxFillRect(context, paper, paperBrush.Get());

    for (int index = 0; index < sheet.blockCount && !picture.previewFile.empty(); ++index) {
        const BlockGeometry& base = picture.base.blocks[index];
        ForEachLabel(sheet, picture.layout.blocks[index], [&](const RECT& label) {
            // A preview keeps the size of the label it was made for: one 400 wide on a label 300
            // wide starts 50 to the left of it.
            const RECT centred =
                RectAt(label.left + (Width(label) - base.labelWidth) / 2,
                       label.top + (Height(label) - base.labelHeight) / 2, base.labelWidth, base.labelHeight);
            previewsWork =
                previewsWork && PrvDrawBlock(picture.previewFile.c_str(), picture.previews[index], context, centred);
        });
    }
    // Outlines wait until the previews of all blocks are drawn, which could otherwise cover them.
    for (const BlockGeometry& block : picture.layout.Blocks()) {
        if (!block.flags.Has(BlockFlag::NoOutline))
            ForEachLabel(sheet, block,
                         [&](const RECT& label) { DrawOutline(context, label, block.flags.Has(BlockFlag::Round)); });
    }
    DrawOutline(context, paper, false);
}

// In pixels; nothing for no text.
SIZE TextSize(DrawContext& context, const std::string& text) {
    SIZE size{};
    if (!text.empty())
        GfxGetTextExtent(context, text, size);
    return size;
}

bool DrawPicture(DrawContext& context, const RECT& area, const SheetPicture& picture) {
    FontSetCurrent(context, BrdSmallFont() ? BrdSmallFont() : DlgGetFont());
    GfxSetTextColour(context, kBlack);
    GfxSetBackColour(context, kTransparent);
    const SIZE above = TextSize(context, picture.textAbove);
    const SIZE below = TextSize(context, picture.textBelow);
    const int gap = GfxScreenResolution().y / kTextGapsPerInch;
    const int textHeight = std::max(above.cy, below.cy);
    // Room for the taller text is kept both above and below, so the sheet stays centred even with
    // only one of them.
    const int textRoom = textHeight > 0 ? 2 * (textHeight + gap) : 0;

    const SheetHeader& sheet = picture.layout.sheet;
    const int stackHeight = sheet.height * sheet.parts;
    // The larger scale wins, so that the stack fits both ways: a sheet 12000 wide in 126 pixels
    // gives 12600 * 8 / 126 = 800, and is drawn 120 pixels wide. The lower limit of 1 keeps a tiny
    // area from causing a division by zero.
    const int scale = std::max((sheet.width + kRoomAroundSheet) * kScalePixels / std::max(Width(area), 1),
                               (stackHeight + kRoomAroundSheet) * kScalePixels / std::max(Height(area) - textRoom, 1));
    const SIZE stack{UtilMulDiv(sheet.width, kScalePixels, scale), UtilMulDiv(stackHeight, kScalePixels, scale)};
    const auto centred = [&](int width) { return area.left + (Width(area) - width) / 2; };
    const int top = area.top + (Height(area) - stack.cy) / 2;
    GfxDrawText(context, centred(above.cx), top - gap - above.cy, {}, nullptr, picture.textAbove);
    GfxDrawText(context, centred(below.cx), top + stack.cy + gap, {}, nullptr, picture.textBelow);

    // The texts were measured and placed in pixels, so the change to sheet units has to come after
    // them.
    const ScopedDrawState unscaled(context);
    GfxSetDeviceResolution(context, kScalePixels, kScalePixels);
    GfxSetLogicalResolution(context, scale, scale);
    GfxSetDeviceOrigin(context, centred(stack.cx), top);
    bool previewsWork = true;
    for (int part = 0; part < sheet.parts; ++part) {
        // A logical origin further up puts each part below the one before, while DrawPart can draw
        // from 0, 0 every time.
        GfxSetLogicalOrigin(context, 0, -part * sheet.height);
        DrawPart(context, picture, previewsWork);
    }
    return previewsWork;
}

// Changes nothing when there is no base or the base has no layout; the empty previewFile then
// keeps DrawPart from trying any preview.
void TakePreviews(SheetPicture& picture, const TemplateEntry* base) {
    const std::optional<SheetLayout> layout = base ? RegEntryLayout(*base) : std::nullopt;
    if (!layout)
        return;
    char path[kPathSize];
    RegFilePath(RegKind(RegistryId::Templates), RegistryExtension::Own, RegFileName(*base), path);
    picture.previewFile = path;
    picture.base = *layout;
}

}  // namespace

const TemplateEntry* TplBaseEntry(const TemplateEntry& entry) {
    if (!entry.custom)
        return &entry;
    const auto isBase = [&](OutlineNode&, const RegistryEntry& candidate) {
        const auto& other = static_cast<const TemplateEntry&>(candidate);
        return !other.custom && other.stock == entry.stock && other.layout == entry.baseLayout;
    };
    // One from a file of its own has no base, although its offset of 0 names the first layout of all.
    const OutlineNode* node = entry.customNumber > 0 ? RegFindEntry(RegKind(RegistryId::Templates), isBase) : nullptr;
    return static_cast<const TemplateEntry*>(RegEntryOf(node));
}

std::optional<SheetPicture> TplSheetPicture(const RegistryEntry* entry) {
    const std::optional<SheetLayout> layout = entry ? RegEntryLayout(*entry) : std::nullopt;
    if (!layout)
        return std::nullopt;
    SheetPicture picture;
    picture.layout = *layout;
    // A user design has its own paper and preview offsets, but the offsets refer to the file of
    // its template. A custom template takes everything from its base, and without one keeps white
    // paper and no previews.
    if (entry->kind == RegistryId::UserDesigns) {
        const auto& design = static_cast<const UserDesignEntry&>(*entry);
        picture.paper = design.paper;
        picture.previews = design.previews;
        TakePreviews(picture, design.templateEntry);
    } else if (const TemplateEntry* base = TplBaseEntry(static_cast<const TemplateEntry&>(*entry))) {
        picture.paper = base->paper;
        picture.previews = base->previews;
        TakePreviews(picture, base);
    }
    return picture;
}

bool TplDrawSheet(const GadgetDrawItem& item, const SheetPicture* picture) {
    // Other requests leave the picture on the screen as it is. The answer is true, because false
    // stands for a failed preview.
    if (!item.action.Has(DrawAction::Entire))
        return true;
    const RECT whole{0, 0, Width(item.rect), Height(item.rect)};
    const ScopedMemContext memory(GfxCreateMemContext(*item.context, whole.right, whole.bottom));
    if (!memory)
        return true;
    GfxFillRect(*memory, whole, BrushGetStock(DlgGet3dLook() ? StockBrush::ButtonFace : StockBrush::Window));

    bool previewsWork = true;
    if (picture) {
        // A copy, so that the caller's picture keeps its file name. With previews switched off
        // PrvDrawBlock would report a failure, so it must not be reached at all.
        SheetPicture shown = *picture;
        if (!ShowsDesigns())
            shown.previewFile.clear();
        previewsWork = DrawPicture(*memory, Inflated(whole, -kInsetPixels, -kInsetPixels), shown);
    }
    GfxBlitContext(*item.context, item.rect.left, item.rect.top, whole.right, whole.bottom, *memory, 0, 0);
    return previewsWork;
}

bool TplDrawSheetPreview(const GadgetDrawItem& item, const RegistryEntry* entry) {
    std::optional<SheetPicture> picture = TplSheetPicture(entry);
    if (picture) {
        const SheetHeader& sheet = picture->layout.sheet;
        if (DprPaperFits(!sheet.flags.Has(SheetFlag::Landscape), sheet.width, sheet.height * sheet.parts) == 0)
            picture->textAbove = DsnText(str::PreviewLandscape);
        if (sheet.sides > 1)
            picture->textBelow = DsnText(str::PreviewTwoSided);
    }
    return TplDrawSheet(item, picture ? &*picture : nullptr);
}
