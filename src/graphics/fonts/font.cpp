/*
 * Builds font records from descriptors and keeps their device fonts in step with the contexts they
 * are used on. Creation asks the reference device what it would really supply and stores that
 * answer in logical units. `FontSelect` later compares height and turn with the context and makes
 * the device font again if they differ; measuring goes through it too. All records hang in one
 * list, which lets a vanishing context be removed from them and everything be freed at the end. A
 * device font is deselected everywhere before it is deleted.
 */
#include "graphics/fonts/font.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "foundation/memory.h"
#include "graphics/context_list.h"
#include "graphics/fonts/ui_fonts.h"
#include "platform/base/text.h"
#include "runtime/messages.h"

namespace {

constexpr int kWeightPerClass = 100;
// The system keeps the family in the upper four bits of the byte and the pitch in the lower ones.
constexpr int kFamilyNibbleShift = 4;
constexpr BYTE kFamilyMask = 0xF0;

/// Device heights are whole quarter points, so that nearly equal scales share one device font.
constexpr int kHeightStepsPerInch = 288;

/// The system counts escapement in tenths of a degree, and against the clock.
constexpr int kEscapementPerQuarter = 900;

// Head of the list of all records, linked by `next`.
FontRecord* firstFont = nullptr;
// What contexts fall back to. Null before `FontInitSystem` and once the record is destroyed.
FontRecord* systemFont = nullptr;

// Leaves out underline and strike-through, which the program draws itself. A negative height asks
// for the character height, without internal leading. Weight class 7 becomes 700.
LOGFONTA LogFontFor(const FontDesc& desc, int deviceHeight) {
    LOGFONTA font{};
    font.lfHeight = -std::max(1, deviceHeight);
    font.lfWeight = WeightClassOf(desc.flags) * kWeightPerClass;
    font.lfItalic = desc.flags.Has(FontFlag::Italic);
    font.lfCharSet = desc.charset;
    font.lfOutPrecision = desc.trueTypeOnly ? OUT_TT_ONLY_PRECIS : OUT_RASTER_PRECIS;
    font.lfPitchAndFamily = static_cast<BYTE>(static_cast<int>(FamilyOf(desc.flags)) << kFamilyNibbleShift);
    CopyText(font.lfFaceName, TextIn(desc.faceName));
    return font;
}

/// Rewrites a request as what the device answers it with, so that every other device is asked for the same font.
bool AdoptDeviceChoice(const DrawContext& context, LOGFONTA& font, int widthSetting) {
    const ScopedGdi<HFONT> trial(CreateFontIndirectA(&font));
    if (!trial)
        return false;
    // Declared after `trial` so that it is destroyed first: a font must not be deleted while it is
    // selected.
    const ScopedSelection selection(context.dc, trial.Get());
    TEXTMETRICA metrics;
    if (!GetTextFaceA(context.dc, LF_FACESIZE, font.lfFaceName) || !GetTextMetricsA(context.dc, &metrics))
        return false;

    const bool natural = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) && widthSetting == kNormalFontScale;
    // Width 0 leaves the proportions to the system. Otherwise the setting counts from 50 as 100
    // percent: an average width of 20 with a setting of 60 gives 20 * 110 / 100 = 22.
    font.lfWidth = natural ? 0 : UtilMulDiv(metrics.tmAveCharWidth, widthSetting + kNormalFontScale, 100);
    font.lfPitchAndFamily = metrics.tmPitchAndFamily & kFamilyMask;
    const bool fixedPitch = !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);  // The bit means the opposite of its name.
    // The mask above has removed the pitch bits, so the family is all that still hints at a fixed
    // pitch.
    if (font.lfPitchAndFamily == FF_DONTCARE && fixedPitch)
        font.lfPitchAndFamily = FF_MODERN;
    font.lfCharSet = metrics.tmCharSet;
    // A cell of 20 pixels with 4 of internal leading is requested as -16.
    font.lfHeight = -std::max(1L, metrics.tmHeight - metrics.tmInternalLeading);
    return true;
}

/// Makes a slot's first device font. Its handle is null on failure.
FontSlot FontRealize(const DrawContext* context, LOGFONTA& font, int widthSetting) {
    FontSlot slot;
    // Without a context the request is used as it is, and the logical height stays 0, which tells
    // `DeviceHeight` to leave the size alone.
    if (context) {
        if (!AdoptDeviceChoice(*context, font, widthSetting))
            return slot;
        // Taken from the adopted font, not from the descriptor. At 300 device to 1440 logical
        // units per inch, a height of 50 is kept as 240.
        slot.logicalHeight = UtilMulDiv(-font.lfHeight, context->logicalResolution.y, context->deviceResolution.y);
        slot.logicalWidth = UtilMulDiv(font.lfWidth, context->logicalResolution.x, context->deviceResolution.x);
    }
    slot.deviceHeight = font.lfHeight;
    slot.handle = CreateFontIndirectA(&font);
    return slot;
}

void DeselectEverywhere(const FontRecord& record) {
    GfxDeselectEverywhere(&DrawContext::selectedFont, record, GfxDeselectFont);
}

// Leaves the freed handles and widths in the fields, so the caller must overwrite or free the
// record next. For a stock font, `DeleteObject` does nothing.
void ReleaseContents(FontRecord& record) {
    DeselectEverywhere(record);
    for (const FontSlot* slot : {&record.main, &record.smallCaps}) {
        if (slot->handle)
            DeleteObject(slot->handle);
    }
    MemFree(record.widths);
}

/// Puts `contents` into a record, or into a new one for null. They are released when that fails.
FontRecord* FontRecordSet(FontRecord* record, FontRecord contents) {
    // The record keeps its address and its place in the list. Its link has to be carried over, or
    // the assignment below would cut off the rest of the list. The new contents name no metrics
    // context, so the next use measures afresh.
    if (record) {
        ReleaseContents(*record);
        contents.next = record->next;
    } else if ((record = MemNew<FontRecord>())) {
        // The new record becomes the head, and the old head its successor.
        contents.next = std::exchange(firstFont, record);
    } else {
        ReleaseContents(contents);
        return nullptr;
    }
    *record = contents;
    return record;
}

// Returns a negative height, to be compared with the slot's own. At 600 pixels per inch, heights
// of 100 and 101 both come to 48 steps and so to -100, and the font is not made again between
// them.
int DeviceHeight(const DrawContext& context, const FontSlot& slot) {
    if (slot.logicalHeight == 0)
        return slot.deviceHeight;
    const int height = UtilMulDiv(slot.logicalHeight, context.deviceResolution.y, context.logicalResolution.y);
    const int perInch =
        GfxIsMetafileContext(context) ? context.deviceResolution.y : GetDeviceCaps(context.dc, LOGPIXELSY);
    const int stepped = UtilMulDiv(UtilMulDiv(height, kHeightStepsPerInch, perInch), perInch, kHeightStepsPerInch);
    // The system would take 0 for its default size.
    return -std::max(1, stepped);
}

BYTE OutputPrecision(const DrawContext& context, const FontRecord& record) {
    if (record.trueTypeOnly)
        return OUT_TT_PRECIS;
    if (context.quarterTurns == 0)
        return GfxIsInfoContext(context) ? OUT_DEVICE_PRECIS : OUT_RASTER_PRECIS;
    // The reference device decides, so that the screen shows the kind of font the printer will
    // use. If that device cannot turn characters by a right angle, only TrueType will do.
    const DrawContext& device = record.referenceContext ? *record.referenceContext : context;
    return GfxGetDeviceCaps(device, TEXTCAPS) & (TC_CR_90 | TC_CR_ANY) ? OUT_DEVICE_PRECIS : OUT_TT_ONLY_PRECIS;
}

// Makes the new font before giving up the old one, so that on failure the slot still holds a
// usable handle.
bool Remake(const DrawContext& context, FontRecord& record, FontSlot& slot, int deviceHeight) {
    // Both slots share this request. It does not matter which of them wrote it last, because all
    // that differs between them is set again here.
    LOGFONTA font = record.logFont;
    font.lfHeight = deviceHeight;
    font.lfWidth = UtilMulDiv(slot.logicalWidth, context.deviceResolution.x, context.logicalResolution.x);
    // One quarter turn gives -1 & 3 = 3, so 2700 tenths of a degree against the clock, which is 90
    // degrees clockwise.
    font.lfEscapement = font.lfOrientation = (-context.quarterTurns & 3) * kEscapementPerQuarter;
    font.lfOutPrecision = OutputPrecision(context, record);
    HFONT handle = CreateFontIndirectA(&font);
    if (!handle)
        return false;
    // Contexts may hold the old handle, so this has to come before the deletion.
    DeselectEverywhere(record);
    DeleteObject(std::exchange(slot.handle, handle));
    slot.deviceHeight = deviceHeight;
    slot.quarterTurns = context.quarterTurns;
    record.logFont = font;
    return true;
}

FontSlot& SlotOf(FontRecord& record, FontVariant variant) {
    return variant == FontVariant::SmallCaps ? record.smallCaps : record.main;
}

// Selects the font first, which brings its size up to date, and notes the character range and
// overhang in the slot. The other metrics are only returned.
std::optional<TEXTMETRICA> MeasureSlot(DrawContext& context, FontRecord& record, FontVariant variant) {
    TEXTMETRICA metrics;
    if (!FontSelect(context, record, variant) || !GetTextMetricsA(context.dc, &metrics))
        return std::nullopt;
    FontSlot& slot = SlotOf(record, variant);
    slot.firstChar = metrics.tmFirstChar;
    slot.charCount = std::max(1, metrics.tmLastChar - metrics.tmFirstChar + 1);
    slot.overhang = metrics.tmOverhang;
    return metrics;
}

FontFlags FlagsOf(const TEXTMETRICA& metrics) {
    // A weight of 700 becomes class 7. The shift drops the pitch bits, which leaves the family's
    // number.
    FontFlags flags = MakeFontFlags(UtilMulDiv(metrics.tmWeight, 1, kWeightPerClass),
                                    static_cast<FontFamily>(metrics.tmPitchAndFamily >> kFamilyNibbleShift));
    flags.Assign(FontFlag::Italic, metrics.tmItalic);
    flags.Assign({FontFlag::Underline, FontFlag::WordUnderline}, metrics.tmUnderlined);
    flags.Assign(FontFlag::StrikeThrough, metrics.tmStruckOut);
    return flags;
}

}  // namespace

FontRecord* FontCreate(DrawContext* context, const FontDesc& desc) {
    return FontCreateFromDesc(nullptr, context, desc);
}

// With no context the size counts in pixels, and the record loses any reference context it had.
FontRecord* FontRefill(FontRecord* record, const FontDesc& desc) {
    return FontCreateFromDesc(record, nullptr, desc);
}

// Works on a local record until both device fonts exist, so a failed refill returns null and
// leaves the old record as it was.
FontRecord* FontCreateFromDesc(FontRecord* record, DrawContext* context, const FontDesc& desc) {
    FontRecord made;
    made.logFont = LogFontFor(desc, context ? GfxLogToDevCy(*context, desc.size) : desc.size);
    made.trueTypeOnly = desc.trueTypeOnly;
    made.flags = desc.flags;
    made.spacing = desc.spacing;
    made.referenceContext = context;
    // Also rewrites `made.logFont` with the device's choice, from which the small capitals are
    // then derived.
    made.main = FontRealize(context, made.logFont, desc.width);
    if (!made.main.handle)
        return nullptr;

    if (desc.smallCapsPercent != 0) {
        LOGFONTA font = made.logFont;
        // A main height of -40 at 80 percent gives -32. The width is cleared because the main
        // font's would stretch the smaller letters.
        font.lfHeight = -std::max(1, UtilMulDiv(-font.lfHeight, desc.smallCapsPercent, 100));
        font.lfWidth = 0;
        made.smallCaps = FontRealize(context, font, desc.width);
        if (!made.smallCaps.handle) {
            ReleaseContents(made);
            return nullptr;
        }
    }
    return FontRecordSet(record, made);
}

void FontDestroy(FontRecord* record) {
    if (!record)
        return;
    // Has to come before the replacement below, or contexts would fall back to the very record
    // that is being destroyed.
    if (record == systemFont)
        systemFont = nullptr;
    GfxReplaceCurrent(&ContextState::font, record, systemFont);
    ReleaseContents(*record);
    FontRecord** link = &firstFont;
    // Relies on the record being in the list; there is no test for its end.
    while (*link != record)
        link = &(*link)->next;
    *link = record->next;
    MemFree(record);
}

// Only notes the choice. The device gets the font when `FontSelect` is next called for it.
FontRecord* FontSetCurrent(DrawContext& context, FontRecord* record) {
    return std::exchange(context.font, record ? record : systemFont);
}

FontRecord* FontGetStock(StockFont which) {
    return which == StockFont::System ? systemFont : FontGetUiFont(which, StockRequest::Get);
}

bool FontSelect(DrawContext& context, FontRecord& record, FontVariant variant) {
    // A record without small capitals answers with its main font.
    if (!record.smallCaps.handle)
        variant = FontVariant::Main;
    // The scale may have changed while the font was selected, so the size is compared first.
    FontSlot& slot = SlotOf(record, variant);
    const int height = DeviceHeight(context, slot);
    if ((height != slot.deviceHeight || context.quarterTurns != slot.quarterTurns) &&
        !Remake(context, record, slot, height))
        return false;
    // Relies on `Remake` having deselected the record, so that a new handle is not skipped here.
    if (context.selectedFont == &record && context.selectedVariant == variant)
        return true;
    // Once it has been turned, the system font's record holds only a likeness of it.
    const bool plainSystemFont = &record == systemFont && context.quarterTurns == 0;
    // An upright system font is selected as the stock object itself, whatever its slot holds by
    // now.
    if (!SelectObject(context.dc, plainSystemFont ? GetStockObject(SYSTEM_FONT) : slot.handle))
        return false;
    context.selectedFont = &record;
    context.selectedVariant = variant;
    return true;
}

// The measurements are valid for one context at a time. A record without a reference context that
// is used on two contexts in turn is measured again at each change.
bool FontGetMetrics(DrawContext& context, FontRecord& record, FontMetrics* out) {
    DrawContext& measuring = FontMeasuringContext(context, record);
    if (record.metricsContext != &measuring) {
        const auto metrics = MeasureSlot(measuring, record, FontVariant::Main);
        // The small capitals are measured just for their slot's range and overhang.
        if (!metrics || (record.smallCaps.handle && !MeasureSlot(measuring, record, FontVariant::SmallCaps)))
            return false;
        record.metrics = FontMetricsFromTm(measuring, *metrics);
        record.metricsContext = &measuring;
        // Widths belong to the same context as the metrics, so they are marked as out of date as
        // well.
        record.widthsContext = nullptr;
    }
    if (out)
        *out = record.metrics;
    return true;
}

// Widths and heights are scaled separately, since a device's two resolutions may differ.
FontMetrics FontMetricsFromTm(const DrawContext& context, const TEXTMETRICA& tm) {
    const auto across = [&](int value) {
        return UtilMulDiv(value, context.logicalResolution.x, context.deviceResolution.x);
    };
    const auto down = [&](int value) {
        return UtilMulDiv(value, context.logicalResolution.y, context.deviceResolution.y);
    };
    FontMetrics metrics;
    metrics.height = down(tm.tmHeight);
    metrics.ascent = down(tm.tmAscent);
    metrics.internalLeading = down(tm.tmInternalLeading);
    metrics.externalLeading = down(tm.tmExternalLeading);
    metrics.averageWidth = across(tm.tmAveCharWidth);
    metrics.maximumWidth = across(tm.tmMaxCharWidth);
    metrics.firstChar = tm.tmFirstChar;
    metrics.charCount = std::max(1, tm.tmLastChar - tm.tmFirstChar + 1);
    metrics.defaultChar = tm.tmDefaultChar;
    metrics.breakChar = tm.tmBreakChar;
    metrics.digitizedAspect = {tm.tmDigitizedAspectX, tm.tmDigitizedAspectY};
    metrics.halfAscent = down(tm.tmAscent / 2);
    // An ascent of 80 in a height of 100 gives -20.
    metrics.descent = metrics.ascent - metrics.height;
    metrics.flags = FlagsOf(tm);
    metrics.charset = tm.tmCharSet;
    metrics.pitch.Assign(FontPitch::TrueType, tm.tmPitchAndFamily & TMPF_TRUETYPE);
    metrics.pitch.Assign(FontPitch::Scalable, tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
    metrics.pitch.Assign(FontPitch::Device, tm.tmPitchAndFamily & TMPF_DEVICE);
    return metrics;
}

// Without this, a later context at the same address would be taken for one already measured. A
// record that loses its reference context is from then on measured wherever it is used.
void FontForget(const DrawContext& context) {
    for (FontRecord* record = firstFont; record; record = record->next) {
        for (DrawContext** use : {&record->referenceContext, &record->metricsContext, &record->widthsContext}) {
            if (*use == &context)
                *use = nullptr;
        }
    }
}

// Logical and device height both stay 0, so no change of scale makes this font again, only a
// quarter turn. A second call refills the same record.
void FontInitSystem() {
    FontRecord contents;
    contents.main.handle = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    systemFont = FontRecordSet(systemFont, contents);
}

void FontFreeStock() {
    FontFreeUiFonts();
    FontDestroy(systemFont);
}

void FontFreeAll() {
    // With the system font gone first, contexts that lose their font below fall back to null and
    // not to a freed record.
    FontFreeStock();
    // Each call unlinks the head, which ends the loop.
    while (firstFont)
        FontDestroy(firstFont);
}

// The program's own controls receive the record itself, other windows just the main device font.
// If the class name cannot be read it stays empty, and the window counts as foreign.
void FontSendToWindow(HWND window, FontRecord* record) {
    constexpr std::string_view kOwnClassPrefix = "QV";
    char className[20] = "";
    GetClassNameA(window, className, sizeof className);
    if (TextIn(className).starts_with(kOwnClassPrefix))
        SendMessageA(window, msg::SetFont, AsParam(record), 0);
    else
        SendMessageA(window, WM_SETFONT, AsParam(record ? record->main.handle : nullptr), FALSE);
}

DWORD FontGetGlyphOutline(DrawContext& context, UINT character, UINT format, GLYPHMETRICS& metrics, DWORD bufferSize,
                          void* buffer, const MAT2& matrix) {
    // GDI describes whichever font the device holds, so the current one must be selected first.
    // Where that works, GDI's own result is passed on, including its `GDI_ERROR`.
    if (!context.font || !FontSelect(context, *context.font))
        return 0;
    return GetGlyphOutlineA(context.dc, character, format, &metrics, bufferSize, buffer, &matrix);
}
