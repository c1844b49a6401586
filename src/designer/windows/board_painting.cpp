// The desk, the bevelled board on which a single design lies, and the well around the rulers frame.
#include <array>

#include "designer/bars/bars.h"
#include "designer/module.h"
#include "designer/windows/board_windows.h"
#include "document/preferences.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/shapes.h"

namespace {

// The values index the brushes below, so kToolCount must stay last.
enum BevelTool { Desk, Dark, DarkToMid, Mid, LightToMid, Light, kToolCount };

constexpr int kCornerRadius = 6;

// All boards share these tools. They are made at the first use, and a null desk brush is the sign
// that they must be made.
std::array<Brush*, kToolCount> tools{};
HBITMAP checkerboard = nullptr;

PreferredColour& PreferenceOf(BoardColour kind) {
    AppPreferences& preferences = AppPrefs();
    switch (kind) {
    case BoardColour::Light: return preferences.boardLight;
    case BoardColour::Medium: return preferences.boardMedium;
    case BoardColour::Dark: return preferences.boardDark;
    default: return preferences.desktop;
    }
}

// The pattern mixes two colours through the checkerboard bitmap, which must therefore exist before
// any blend is made.
Brush* MakeBlend(BoardColour first, BoardColour second) {
    return BrushCreate({.style = BrushStyle::Pattern,
                        .colour = BrdBevelColour(first),
                        .hatch = reinterpret_cast<uintptr_t>(checkerboard),
                        .secondColour = BrdBevelColour(second)});
}

Brush* ToolBrush(BevelTool tool) {
    if (!tools[Desk])
        BrdMakeBevelTools();
    return tools[tool];
}

// The corner's radius shrinks with the inset, so that the rings stay parallel: inset 1 gives a
// diameter of 10, inset 5 gives 2, and from 6 on the region is a plain rectangle.
// CreateRoundRectRgn stops one pixel short at the right and bottom, hence the added 1.
ScopedGdi<HRGN> RoundedRegion(const RECT& area, int inset) {
    const RECT rect = Inflated(area, -inset, -inset);
    const int diameter = 2 * std::max(kCornerRadius - inset, 0);
    return ScopedGdi<HRGN>(
        diameter > 0 ? CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, diameter, diameter)
                     : CreateRectRgnIndirect(&rect));
}

// Fills what `outer` has and `inner` lacks, so that no pixel is painted twice and nothing flickers.
void FillBetween(DrawContext& context, HRGN outer, HRGN inner, BevelTool tool) {
    // The difference is written back into `outer`, so the caller's region is used up. If a region
    // is missing, nothing is painted.
    if (outer && inner && CombineRgn(outer, outer, inner, RGN_DIFF) != ERROR)
        GfxFillRegion(context, outer, ToolBrush(tool));
}

// Takes the region of the desk, of which the board leaves only the rim.
void PaintBevelledBoard(DrawContext& context, ScopedGdi<HRGN> outer, const RECT& area, HRGN well) {
    // Each ring runs from the edge of the one before to its own inner edge: the desk lies outside
    // the board, Light covers the first pixel, Dark the next two, DarkToMid the two after that.
    constexpr struct {
        int innerEdge;
        BevelTool tool;
    } kRings[] = {{0, Desk}, {1, Light}, {3, Dark}, {5, DarkToMid}, {kBevelWidth - 1, LightToMid}};
    for (const auto& ring : kRings) {
        // The inner region survives the fill unchanged and serves as the outer one of the next
        // ring.
        ScopedGdi<HRGN> inner = RoundedRegion(area, ring.innerEdge);
        FillBetween(context, outer.Get(), inner.Get(), ring.tool);
        outer = std::move(inner);
    }
    // What is left between the last ring and the well is the flat face of the board.
    FillBetween(context, outer.Get(), well, Mid);
}

// The strips at the top and bottom take the full width and those at the sides fit between them, so
// the corners are painted once. The frame's own area is left out, for the child window paints it.
void PaintWell(DrawContext& context, const RECT& frame) {
    const RECT outer = Inflated(frame, kWellEdge, kWellEdge);
    const RECT line = Inflated(frame, 1, 1);
    GfxFillRect(context, {outer.left, outer.top, outer.right, line.top}, ToolBrush(LightToMid));
    GfxFillRect(context, {outer.left, line.top, line.left, line.bottom}, ToolBrush(LightToMid));
    GfxFillRect(context, {line.right, line.top, outer.right, line.bottom}, ToolBrush(DarkToMid));
    GfxFillRect(context, {outer.left, line.bottom, outer.right, outer.bottom}, ToolBrush(DarkToMid));
    GfxFrameRect(context, line, 1, 1, ToolBrush(Light));
}

void PaintAroundDesign(BoardData& board, DrawContext& context) {
    if (board.barRegion)
        GfxFillRegion(context, board.barRegion, BrdDeskBrush());

    RECT frame;
    GetWindowRect(board.rulersFrame, &frame);
    // A RECT is mapped here as two points, from the screen to the board's client area.
    MapWindowPoints(HWND_DESKTOP, board.board, reinterpret_cast<POINT*>(&frame), 2);
    const RECT wellRect = Inflated(frame, kWellEdge, kWellEdge);
    const RECT deskRect = BrdGetDeskArea(board);
    const ScopedGdi<HRGN> well(CreateRectRgnIndirect(&wellRect));
    ScopedGdi<HRGN> desk(CreateRectRgnIndirect(&deskRect));
    if (BrdShowsSingleDesign(board)) {
        // The rectangle is kept for OnButtonDown, which tests clicks against it. It is set in the
        // single design view alone.
        board.boardRect = BrdGetBoardArea(board);
        PaintBevelledBoard(context, std::move(desk), board.boardRect, well.Get());
    } else {
        // In the other view there is no bevel, and the desk reaches right up to the well.
        FillBetween(context, desk.Get(), well.Get(), Desk);
    }
    PaintWell(context, frame);
}

}  // namespace

COLORREF BrdSysColour(BoardColour kind) {
    switch (kind) {
    case BoardColour::Desk: return GetSysColor(COLOR_BACKGROUND);
    case BoardColour::Light: return GetSysColor(COLOR_WINDOWFRAME);
    case BoardColour::Medium: return GetSysColor(COLOR_BTNSHADOW);
    case BoardColour::Dark: return GetSysColor(COLOR_BTNFACE);
    }
    return 0;
}

// A colour that the user has not chosen is read from the system anew at each call and also stored
// in the preferences.
COLORREF BrdBevelColour(BoardColour kind) {
    PreferredColour& preferred = PreferenceOf(kind);
    if (!preferred.chosen)
        preferred.colour = BrdSysColour(kind);
    return preferred.colour;
}

// May be called again when colours have changed, since the old tools are destroyed first.
// CreateBitmap wants rows aligned to two bytes, so each row is a WORD.
void BrdMakeBevelTools() {
    constexpr WORD kRows[] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    BrdDestroyBevelTools();
    checkerboard = CreateBitmap(std::size(kRows), std::size(kRows), 1, 1, kRows);
    tools[Desk] = BrushCreateSolid(BrdBevelColour(BoardColour::Desk));
    tools[Dark] = BrushCreateSolid(BrdBevelColour(BoardColour::Dark));
    tools[DarkToMid] = MakeBlend(BoardColour::Dark, BoardColour::Medium);
    tools[Mid] = BrushCreateSolid(BrdBevelColour(BoardColour::Medium));
    tools[LightToMid] = MakeBlend(BoardColour::Light, BoardColour::Medium);
    tools[Light] = BrushCreateSolid(BrdBevelColour(BoardColour::Light));
}

// The slots become null, so the next ToolBrush makes the whole set again. The blends go before the
// bitmap they were made from.
void BrdDestroyBevelTools() {
    for (Brush*& tool : tools)
        BrushDestroy(std::exchange(tool, nullptr));
    if (checkerboard)
        DeleteObject(std::exchange(checkerboard, nullptr));
}

Brush* BrdDeskBrush() {
    return ToolBrush(Desk);
}

// The parts are painted from the outside in, and the bars come last, over the desk.
void BrdPaintBoard(BoardData& board) {
    const ScopedPaint paint(board.board);
    if (!paint)
        return;
    // Without a design there is no well to spare, so the desk colour fills the whole area.
    if (board.design)
        PaintAroundDesign(board, *paint);
    else
        GfxFillRect(*paint, BrdGetClientRect(board.board), BrdDeskBrush());
    LRESULT ignored = 0;
    // The bars draw into this same context, which they receive in place of wParam.
    BrdBarsDispatch(board, WM_PAINT, AsParam(paint.Get()), 0, ignored, BarRouting::All);
}
