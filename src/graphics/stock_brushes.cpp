// The brushes that everybody shares. Each is made on first use, and those in system colours are remade in place.

#include <algorithm>

#include "graphics/brush.h"
#include "graphics/fonts/ui_fonts.h"
#include "runtime/system_flags.h"

namespace {

// A stock brush whose colour is a constant. The record stays null until `BrushGetStock` first
// needs it, and freeing with `StockScope::All` sets it back to null, so a later request makes the
// brush again.
struct FixedBrush {
    StockBrush which;
    BrushStyle style;
    COLORREF colour;
    Brush* record = nullptr;
};

// The colour is looked up through `colourIndex` whenever the brush is described, so a refresh
// picks up the present system colours.
struct SystemBrush {
    StockBrush which;
    int colourIndex;
    Brush* record = nullptr;
};

// Black comes last, because it is the fallback of the others while they are being freed.
FixedBrush fixedBrushes[] = {
    {StockBrush::HalfGrey, BrushStyle::Pattern, kBlack},  {StockBrush::LightGrey, BrushStyle::Solid, kLightGrey},
    {StockBrush::DarkGrey, BrushStyle::Solid, kDarkGrey}, {StockBrush::White, BrushStyle::Solid, kWhite},
    {StockBrush::Hollow, BrushStyle::Hollow, kBlack},     {StockBrush::Black, BrushStyle::Solid, kBlack},
};

SystemBrush systemBrushes[] = {
    {StockBrush::Workspace, COLOR_APPWORKSPACE},
    {StockBrush::ButtonFace, COLOR_BTNFACE},
    {StockBrush::ButtonShadow, COLOR_BTNSHADOW},
    {StockBrush::ButtonHighlight, COLOR_BTNHIGHLIGHT},
    {StockBrush::Window, COLOR_WINDOW},
    {StockBrush::Highlight, COLOR_HIGHLIGHT},
    {StockBrush::Menu, COLOR_MENU},
    {StockBrush::WindowFrame, COLOR_WINDOWFRAME},
    {StockBrush::ScrollBar, COLOR_SCROLLBAR},
    {StockBrush::WindowText, COLOR_WINDOWTEXT},
    {StockBrush::ActiveCaption, COLOR_ACTIVECAPTION},
    {StockBrush::InactiveCaption, COLOR_INACTIVECAPTION},
};

// Shared by the half-grey brush and a chequered scroll bar track. It is freed only with
// `StockScope::All`, after the brushes whose descriptions carry its handle.
HBITMAP chequerBitmap = nullptr;

BrushDesc Chequered(COLORREF first, COLORREF second) {
    constexpr int kSize = 8;
    // CreateBitmap expects rows padded to 16 bits, so each row of eight pixels takes a whole WORD.
    constexpr WORD kRows[kSize] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    // A failed creation leaves null here, and the next chequered description tries again.
    if (!chequerBitmap)
        chequerBitmap = CreateBitmap(kSize, kSize, 1, 1, kRows);
    return {BrushStyle::Pattern, first, reinterpret_cast<uintptr_t>(chequerBitmap), second};
}

BrushDesc Describe(const FixedBrush& stock) {
    return stock.style == BrushStyle::Pattern ? Chequered(stock.colour, kWhite)
                                              : BrushDesc{stock.style, stock.colour, 0, kWhite};
}

BrushDesc Describe(const SystemBrush& stock) {
    const COLORREF colour = AppGetSysColor(stock.colourIndex);
    if (stock.which == StockBrush::ScrollBar && AppWindowsVersion >= kNewLookVersion) {
        // The track has to stand out from the buttons and the thumb.
        const COLORREF face = AppGetSysColor(COLOR_BTNFACE);
        const COLORREF highlight = AppGetSysColor(COLOR_BTNHIGHLIGHT);
        // If the track colour equals the button face, for example, the brush becomes a chequer of
        // highlight and face. A track in a third colour stays solid.
        if (colour == face || colour == highlight)
            return Chequered(highlight, face);
    }
    return {BrushStyle::Solid, colour, 0, kWhite};
}

}  // namespace

Brush* BrushGetStock(StockBrush which) {
    if (which == StockBrush::Grey)
        which = StockBrush::LightGrey;
    FixedBrush* stock = std::ranges::find(fixedBrushes, which, &FixedBrush::which);
    // What is not in the fixed table is looked for among the system brushes, and a value in
    // neither table gives null.
    if (stock == std::end(fixedBrushes))
        return BrushGetSysStock(which, StockRequest::Get);
    if (!stock->record)
        stock->record = BrushCreate(Describe(*stock));
    return stock->record;
}

Brush* BrushGetSysStock(StockBrush which, StockRequest request) {
    // These two have no entry of their own. They share the window brush's record, so a refresh of
    // that one entry serves all three names.
    if (which == StockBrush::EditBackground || which == StockBrush::ListBackground)
        which = StockBrush::Window;
    SystemBrush* stock = std::ranges::find(systemBrushes, which, &SystemBrush::which);
    if (stock == std::end(systemBrushes))
        return nullptr;
    // The old record is handed over with the new description, so that a refresh can work on the
    // brush that callers already hold.
    if (StockNeedsMaking(stock->record, request))
        stock->record = BrushUpdate(stock->record, Describe(*stock));
    return stock->record;
}

void BrushFreeStock(StockScope scope) {
    for (SystemBrush& stock : systemBrushes)
        BrushDestroy(std::exchange(stock.record, nullptr));
    if (scope != StockScope::All)
        return;
    for (FixedBrush& stock : fixedBrushes) {
        // The record is cleared only after the brush is destroyed. If black is asked for as the
        // fallback meanwhile, `BrushGetStock` still finds its record and does not make a new brush
        // in the middle of the clean-up.
        BrushDestroy(stock.record);
        stock.record = nullptr;
    }
    if (chequerBitmap)
        DeleteObject(std::exchange(chequerBitmap, nullptr));
}

void GfxRefreshSysColours() {
    for (const SystemBrush& stock : systemBrushes)
        BrushGetSysStock(stock.which, StockRequest::Refresh);
    PenRefreshStock();
    for (StockFont font : {StockFont::StatusBar, StockFont::Message, StockFont::SmallCaption, StockFont::Dialog})
        FontGetUiFont(font, StockRequest::Refresh);
}
