/*
 * Keeps the linked list of context records and the copy that each record holds of its device's
 * state. The functions that get, paint, adopt or create a device context pass it to
 * GfxContextAttach, which finds or makes the record; their counterparts take the program's objects
 * out, drop the reference and then let the device go. Attaching and detaching must therefore be
 * paired. The setters mostly change only the record, and the Apply functions carry colours to the
 * device when they differ from what the record says is there. Saves form a stack for each context,
 * drawn from a pool that all contexts share.
 */
#include "graphics/context.h"

#include <algorithm>
#include <array>

#include "foundation/memory.h"
#include "foundation/util.h"
#include "graphics/brush.h"
#include "graphics/context_list.h"
#include "graphics/fonts/font.h"
#include "graphics/palette.h"
#include "graphics/printing/job_block.h"
#include "graphics/printing/printer_names.h"

namespace {

DrawContext* firstContext = nullptr;

// Drawing saves the state of a context, narrows the clip or turns the axes, and means to put them back: a few saves
// are kept ready, so that a refusal of memory never leaves a context clipped or turned for whatever is drawn next.
constexpr size_t kReadySaves = 16;
std::array<DrawContextSave, kReadySaves> readySaves;
// Runs parallel to `readySaves`: an entry is true while the save at the same index is on some
// context's stack.
std::array<bool, kReadySaves> readySaveTaken;

// Falls back to the heap once all 16 slots are taken, so null is possible only then. A slot still
// holds what its last user left; GfxSave overwrites it whole.
DrawContextSave* TakeSave() {
    const auto free = std::ranges::find(readySaveTaken, false);
    if (free == readySaveTaken.end())
        return MemNew<DrawContextSave>();
    *free = true;
    return &readySaves[free - readySaveTaken.begin()];
}

// The address alone tells a pool slot from a heap block, so one stack may mix the two in any
// order.
void GiveBackSave(DrawContextSave* save) {
    if (save >= readySaves.data() && save < readySaves.data() + kReadySaves)
        readySaveTaken[save - readySaves.data()] = false;
    else
        MemFree(save);
}

POINT PixelsPerInch(HDC dc) {
    return {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
}

// Runs at every attach, also for a record that already has holders, so a further holder resets the
// resolutions, pen, brush, font and colours for the earlier ones too.
void ResetDrawingState(DrawContext& context) {
    context.deviceResolution = context.logicalResolution = GfxScreenResolution();
    context.linePen = PenGetStock(StockPen::Black);
    context.fillBrush = BrushGetStock(StockBrush::Black);
    context.font = FontGetStock(StockFont::System);
    GfxDeselectBrush(context);
    GfxDeselectPen(context);
    if (!GfxIsInfoContext(context))
        PalSelectIntoDc(context.dc);

    // Set without a comparison, so that `deviceTextColour` is true from the start;
    // GfxApplyTextColour trusts it when it skips a call.
    SetTextColor(context.dc, kBlack);
    context.textColour = context.deviceTextColour = kBlack;

    // A metafile cannot be asked, and is played on a device in any state: the first colour has to be recorded.
    const bool known = !GfxIsMetafileContext(context);
    context.backColour = !known ? kWhite : GetBkMode(context.dc) == TRANSPARENT ? kTransparent : GetBkColor(context.dc);
    context.deviceBackColour = known ? context.backColour : kNoColour;
}

// The stack must not be empty. `below` is read before the entry is given back, because a heap
// entry is gone after that.
void PopSave(DrawContext& context) {
    GiveBackSave(std::exchange(context.saveStack, context.saveStack->below));
    --context.saveDepth;
}

// Takes charge of the device context: if no record can be made, it is released here and the caller
// gets null.
DrawContext* WrapWindowDc(HWND window, HDC dc) {
    DrawContext* context = dc ? GfxContextAttach(window, dc, ContextKind::Window) : nullptr;
    if (dc && !context)
        ReleaseDC(window, dc);
    return context;
}

}  // namespace

DrawContext* GfxFirstContext() {
    return firstContext;
}

POINT GfxScreenResolution() {
    // Measured at the first call and kept for the life of the process.
    static const POINT resolution = PixelsPerInch(ScopedWindowDc(nullptr).Get());
    return resolution;
}

// 12 points on a screen of 96 pixels per inch give 16 pixels.
int GfxScreenPixelsFromPoints(int points) {
    return UtilMulDiv(points, GfxScreenResolution().y, kPointsPerInch);
}

DrawContext* GfxFindContext(HDC dc) {
    DrawContext* context = firstContext;
    while (context && context->dc != dc)
        context = context->next;
    return context;
}

// The latest holder's kind and window replace those of an existing record. On failure the device
// context is untouched and remains the caller's to release.
DrawContext* GfxContextAttach(HWND window, HDC dc, ContextKind kind) {
    DrawContext* context = GfxFindContext(dc);
    if (!context) {
        context = MemNew<DrawContext>();
        if (!context)
            return nullptr;
        // A new record goes to the head of the list, and the old head becomes its `next`.
        context->next = std::exchange(firstContext, context);
    }
    ++context->references;
    context->kind = kind;
    context->dc = dc;
    context->window = window;
    ResetDrawingState(*context);
    return context;
}

// After true the reference is dangling. The record must be in the list, since the search for it
// has no other end.
bool GfxContextDetach(DrawContext& context) {
    if (--context.references > 0)
        return false;
    // `link` points at the pointer that leads to the record, so the head of the list needs no case
    // of its own.
    DrawContext** link = &firstContext;
    while (*link != &context)
        link = &(*link)->next;
    *link = context.next;

    FontForget(context);
    while (context.saveStack)
        PopSave(context);
    delete context.job;
    MemFree(&context);
    return true;
}

void GfxRetireContext(DrawContext& context) {
    GfxDeselectAll(context);
    FontForget(context);
}

DrawContext* GfxGetWindowContext(HWND window) {
    return WrapWindowDc(window, GetDC(window));
}

DrawContext* GfxGetWindowFrameContext(HWND window) {
    return WrapWindowDc(window, GetWindowDC(window));
}

void GfxReleaseContext(DrawContext* context) {
    if (!context)
        return;
    // Copied out first, because the detach may free the record.
    HWND window = context->window;
    HDC dc = context->dc;
    GfxRetireContext(*context);
    // GetDC returns the same handle again for a window class with its own device context, so the
    // handle is released only with the last reference.
    if (GfxContextDetach(*context))
        ReleaseDC(window, dc);
}

DrawContext* GfxBeginPaint(HWND window, PAINTSTRUCT& paint) {
    HDC dc = BeginPaint(window, &paint);
    DrawContext* context = dc ? GfxContextAttach(window, dc, ContextKind::Paint) : nullptr;
    // BeginPaint must be matched by EndPaint even when no record could be made; the caller then
    // has nothing to undo.
    if (!context)
        EndPaint(window, &paint);
    return context;
}

void GfxEndPaint(HWND window, PAINTSTRUCT& paint) {
    if (DrawContext* context = GfxFindContext(paint.hdc)) {
        // The program's objects have to leave the device before EndPaint takes it away.
        GfxRetireContext(*context);
        GfxContextDetach(*context);
    }
    EndPaint(window, &paint);
}

DrawContext* GfxAdoptHdc(HWND window, HDC dc) {
    // Saved before the attach, which already changes pen, brush and colours; the owner gets back
    // the state from before that.
    SaveDC(dc);
    DrawContext* context = GfxContextAttach(window, dc, ContextKind::Window);
    if (!context)
        RestoreDC(dc, kLastSave);
    return context;
}

void GfxReleaseAdopted(DrawContext* context) {
    if (!context)
        return;
    HDC dc = context->dc;
    GfxRetireContext(*context);
    GfxContextDetach(*context);
    // Undoes the most recent SaveDC, so every GfxSave made on the adopted context must have been
    // restored by now.
    RestoreDC(dc, kLastSave);
}

DrawContext* GfxCreateInfoContext(const char* printer) {
    PrinterNames names;
    if (!PrnResolveNames(printer, names))
        return nullptr;
    // Deletes the device context if the attach fails. On success Release hands it over to the
    // record.
    ScopedDc dc(CreateICA(names.driver, names.device, names.port, nullptr));
    DrawContext* context = dc ? GfxContextAttach(nullptr, dc.Get(), ContextKind::Printer) : nullptr;
    // Replaces the screen's resolution, which the attach has put in, by the printer's own.
    if (context)
        context->deviceResolution = context->logicalResolution = PixelsPerInch(dc.Release());
    return context;
}

// GDI does not delete a brush that is selected into a device, so a stock brush takes its place.
// The null in `selectedBrush` records that the device holds none of the program's.
void GfxDeselectBrush(DrawContext& context) {
    SelectObject(context.dc, GetStockObject(NULL_BRUSH));
    context.selectedBrush = nullptr;
}

void GfxDeselectPen(DrawContext& context) {
    SelectObject(context.dc, GetStockObject(NULL_PEN));
    context.selectedPen = nullptr;
}

void GfxDeselectFont(DrawContext& context) {
    SelectObject(context.dc, GetStockObject(SYSTEM_FONT));
    context.selectedFont = nullptr;
}

void GfxDeselectAll(DrawContext& context) {
    GfxDeselectFont(context);
    GfxDeselectBrush(context);
    GfxDeselectPen(context);
}

// The entry is taken first, so a failure leaves the device as it was. Depths start at 1, which
// keeps 0 free to mean failure.
int GfxSave(DrawContext& context) {
    DrawContextSave* save = TakeSave();
    if (!save)
        return 0;
    // A saved device must hold none of our objects: they may be gone by the time it is restored.
    GfxDeselectAll(context);
    *save = {.state = context, .deviceLevel = SaveDC(context.dc), .below = context.saveStack};
    context.saveStack = save;
    return ++context.saveDepth;
}

// Saves above `depth` are dropped without being restored one by one. With three saves and depth 2,
// `savesBack` is 2 - 1 - 3 = -2, which undoes the third and the second. The 0 of a failed GfxSave
// is refused, so ScopedDrawState may pass it on.
bool GfxRestore(DrawContext& context, int depth) {
    if (depth < 0)
        depth = context.saveDepth;
    if (depth < 1 || depth > context.saveDepth)
        return false;
    // A metafile has no levels to name, and can only be told how many saves to go back.
    const int savesBack = depth - 1 - context.saveDepth;
    while (context.saveDepth > depth)
        PopSave(context);
    static_cast<ContextState&>(context) = context.saveStack->state;
    // GfxSave had emptied the device before SaveDC, so the restored device holds none of the
    // program's objects.
    context.selectedBrush = nullptr;
    context.selectedPen = nullptr;
    context.selectedFont = nullptr;
    RestoreDC(context.dc, GfxIsMetafileContext(context) ? savesBack : context.saveStack->deviceLevel);
    PopSave(context);
    return true;
}

RasterCode GfxSetRop(DrawContext& context, RasterCode code) {
    // Indexed by RasterCode, so the order must follow that enumeration.
    constexpr int kLineModes[] = {R2_COPYPEN, R2_MASKPEN, R2_MERGEPEN, R2_XORPEN};
    SetROP2(context.dc, kLineModes[static_cast<int>(code)]);
    return std::exchange(context.rasterCode, code);
}

Brush* GfxSetFillBrush(DrawContext& context, Brush* brush) {
    return std::exchange(context.fillBrush, brush);
}

Pen* GfxSetLinePen(DrawContext& context, Pen* pen) {
    return std::exchange(context.linePen, pen);
}

// Only the record changes. The old colour is converted back on return, so that the caller sees the
// form in which colours are passed in.
COLORREF GfxSetTextColour(DrawContext& context, COLORREF colour) {
    return PalRelativeColour(std::exchange(context.textColour, PalRelativeColour(colour, true)), false);
}

COLORREF GfxSetBackColour(DrawContext& context, COLORREF colour) {
    return std::exchange(context.backColour, colour);
}

UINT GfxSetTextAlign(DrawContext& context, UINT alignment) {
    return SetTextAlign(context.dc, alignment);
}

void GfxApplyTextColour(DrawContext& context, COLORREF colour) {
    if (colour == kNoColour)
        colour = kBlack;
    if (std::exchange(context.deviceTextColour, colour) != colour)
        SetTextColor(context.dc, colour);
}

// Transparency is a mode of the device and not a colour. Going from white to transparent changes
// the mode alone; going back sets the mode and then the colour.
void GfxApplyBackColour(DrawContext& context, COLORREF colour) {
    const COLORREF previous = std::exchange(context.deviceBackColour, colour);
    if (colour == previous)
        return;
    if (colour == kTransparent) {
        SetBkMode(context.dc, TRANSPARENT);
        return;
    }
    if (previous == kTransparent)
        SetBkMode(context.dc, OPAQUE);
    SetBkColor(context.dc, colour);
}

int GfxGetDeviceCaps(const DrawContext& context, int index) {
    return GetDeviceCaps(context.dc, index);
}

COLORREF GfxGetNearestColour(const DrawContext& context, COLORREF colour) {
    return GetNearestColor(context.dc, colour);
}

int GfxExcludeUpdateRgn(DrawContext& context, HWND window) {
    return ExcludeUpdateRgn(context.dc, window);
}
