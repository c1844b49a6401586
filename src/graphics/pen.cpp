/*
 * Keeps pens as records that describe a line, and makes the device pen behind a record only when
 * GfxSelectPen needs it. A device pen fits one width in pixels, so it is replaced when the record
 * is used at another scale. Whatever changes or destroys a record first calls DropDevicePen, which
 * takes the handle out of every context. Stock pens are ordinary records that are made on first
 * request and owned by the two tables.
 */
#include "graphics/pen.h"

#include <algorithm>

#include "foundation/memory.h"
#include "graphics/context_list.h"

namespace {

struct FixedPen {
    StockPen which;
    int style;
    COLORREF colour;
    Pen* record = nullptr;
};

struct SystemPen {
    StockPen which;
    int colourIndex;
    Pen* record = nullptr;
};

// Black comes last, because it is the fallback of the others while they are being freed.
FixedPen fixedPens[] = {
    {StockPen::Null, PS_NULL, kBlack},           {StockPen::White, PS_SOLID, kWhite},
    {StockPen::LightGrey, PS_SOLID, kLightGrey}, {StockPen::DarkGrey, PS_SOLID, kDarkGrey},
    {StockPen::Black, PS_SOLID, kBlack},
};

SystemPen systemPens[] = {
    {StockPen::GreyText, COLOR_GRAYTEXT},
    {StockPen::ButtonText, COLOR_BTNTEXT},
    {StockPen::WindowText, COLOR_WINDOWTEXT},
    {StockPen::ButtonShadow, COLOR_BTNSHADOW},
    {StockPen::ButtonHighlight, COLOR_BTNHIGHLIGHT},
    {StockPen::ButtonFace, COLOR_BTNFACE},
    {StockPen::WindowFrame, COLOR_WINDOWFRAME},
};

/// Solid lines stay inside the shape that they outline.
PenDesc AsKept(PenDesc desc) {
    if (desc.style == PS_SOLID)
        desc.style = PS_INSIDEFRAME;
    return desc;
}

// The clamp keeps a thin line visible: a width of 0 becomes 1 pixel. A width of 2 at 192 device
// and 96 logical units becomes 4.
POINT DeviceWidth(const DrawContext& context, const PenDesc& desc) {
    return {std::max(1, UtilMulDiv(desc.widthX, context.deviceResolution.x, context.logicalResolution.x)),
            std::max(1, UtilMulDiv(desc.widthY, context.deviceResolution.y, context.logicalResolution.y))};
}

/// Takes the device pen out of every device and deletes it. The next drawing selects its successor.
void DropDevicePen(Pen& pen) {
    // Deselecting has to come first, because a pen that is still selected in a device must not be
    // deleted.
    GfxDeselectEverywhere(&DrawContext::selectedPen, pen, GfxDeselectPen);
    if (pen.handle)
        DeleteObject(std::exchange(pen.handle, nullptr));
}

}  // namespace

Pen* PenCreate(const PenDesc& desc) {
    Pen* pen = MemNew<Pen>();
    if (pen)
        pen->desc = AsKept(desc);
    return pen;
}

Pen* PenCreateSimple(int style, int width, COLORREF colour) {
    return PenCreate({style, width, width, colour});
}

void PenDestroy(Pen* pen) {
    if (!pen)
        return;
    // Contexts that draw with this pen are switched to black, so none keeps a pointer to freed
    // memory. Black cannot stand in for itself and leaves them with null.
    Pen* black = PenGetStock(StockPen::Black);
    GfxReplaceCurrent(&ContextState::linePen, pen, black == pen ? nullptr : black);
    DropDevicePen(*pen);
    MemFree(pen);
}

PenDesc PenGetDesc(const Pen* pen) {
    return pen ? pen->desc : PenDesc{.style = PS_NULL};
}

Pen* PenUpdate(Pen* pen, const PenDesc& desc) {
    if (!pen)
        return PenCreate(desc);
    // The new description is compared in its kept form. Otherwise a solid pen would never equal
    // its own record, and its device pen would be made anew on every update.
    if (pen->desc != AsKept(desc)) {
        DropDevicePen(*pen);
        // The record keeps its address, so contexts that point to it pick up the change at their
        // next drawing.
        pen->desc = AsKept(desc);
    }
    return pen;
}

Pen* PenGetStock(StockPen which) {
    FixedPen* stock = std::ranges::find(fixedPens, which, &FixedPen::which);
    // A pen that is not in the fixed table is looked up among those that follow the system
    // colours.
    if (stock == std::end(fixedPens))
        return PenGetSysStock(which, StockRequest::Get);
    if (!stock->record)
        stock->record = PenCreateSimple(stock->style, 0, stock->colour);
    return stock->record;
}

Pen* PenGetSysStock(StockPen which, StockRequest request) {
    SystemPen* stock = std::ranges::find(systemPens, which, &SystemPen::which);
    if (stock == std::end(systemPens))
        return nullptr;
    if (StockNeedsMaking(stock->record, request))
        stock->record = PenUpdate(stock->record, {.colour = AppGetSysColor(stock->colourIndex)});
    return stock->record;
}

void PenRefreshStock() {
    for (const SystemPen& stock : systemPens)
        PenGetSysStock(stock.which, StockRequest::Refresh);
}

void PenFreeStock(StockScope scope) {
    for (SystemPen& stock : systemPens)
        PenDestroy(std::exchange(stock.record, nullptr));
    if (scope != StockScope::All)
        return;
    for (FixedPen& stock : fixedPens) {
        // The table entry is cleared only afterwards. PenDestroy asks for the black stock pen, and
        // with the entry already null it would make a new one while black itself is being freed.
        PenDestroy(stock.record);
        stock.record = nullptr;
    }
}

bool GfxSelectPen(DrawContext& context, Pen* pen) {
    if (!pen) {
        if (context.selectedPen)
            GfxDeselectPen(context);
        return true;
    }
    // The scale may have changed while the pen was selected, so the width is compared first.
    const POINT width = DeviceWidth(context, pen->desc);
    if (!pen->handle || width != pen->deviceWidth) {
        const LOGPEN logPen{static_cast<UINT>(pen->desc.style), width, pen->desc.colour};
        // The new handle is made before the old one is dropped, so a failure leaves the record and
        // the contexts as they were.
        HPEN handle = CreatePenIndirect(&logPen);
        if (!handle)
            return false;
        // This takes the old pen out of this context too, so the test below sees a different pen
        // and selects the new handle.
        DropDevicePen(*pen);
        pen->handle = handle;
        pen->deviceWidth = width;
    }
    if (context.selectedPen != pen && !SelectObject(context.dc, pen->handle))
        return false;
    context.selectedPen = pen;
    return true;
}
