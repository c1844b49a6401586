#include "graphics/fonts/ui_fonts.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "foundation/util.h"
#include "platform/base/text.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kFallbackPoints = 8;
constexpr int kSmallCaptionPoints = 7;
constexpr int kThinWeightClass = 1;
constexpr int kHeavyWeightClass = 10;

struct UiFont {
    StockFont which;
    UiFontKind kind;
    FontRecord* record = nullptr;
};

UiFont uiFonts[] = {
    {StockFont::StatusBar, UiFontKind::StatusBar},
    {StockFont::Message, UiFontKind::Message},
    {StockFont::SmallCaption, UiFontKind::SmallCaption},
    {StockFont::Dialog, UiFontKind::Dialog},
    {StockFont::Menu, UiFontKind::Menu},
};

int WeightClassFor(int weight) {
    if (weight < FW_NORMAL)
        return kThinWeightClass;
    if (weight < FW_MEDIUM)
        return kNormalWeightClass;
    return weight < FW_EXTRABOLD ? kBoldWeightClass : kHeavyWeightClass;
}

LOGFONTA ShellFont(UiFontKind kind) {
    // Only the members that every version of the system knows are asked for.
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof(LOGFONTA);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    switch (kind) {
    case UiFontKind::SmallCaption: return metrics.lfSmCaptionFont;
    case UiFontKind::Menu: return metrics.lfMenuFont;
    case UiFontKind::StatusBar: return metrics.lfStatusFont;
    default: return metrics.lfMessageFont;
    }
}

/// The system's stock font that a kind starts from, with its size in points.
FontDesc StockFontInPoints(UiFontKind kind) {
    HGDIOBJ stock = AppHasNewShell() || AppHasNewLook() ? GetStockObject(DEFAULT_GUI_FONT) : nullptr;
    if (!stock && kind != UiFontKind::Dialog)
        stock = GetStockObject(SYSTEM_FONT);

    FontDesc desc;
    if (LOGFONTA font; stock && GetObjectA(stock, sizeof font, &font)) {
        desc = FontDescFromLogFont(font);
        desc.size = UtilMulDiv(desc.size, kPointsPerInch, GfxScreenResolution().y);
    } else {
        desc.size = kFallbackPoints;
        CopyText(desc.faceName, "Helv");
    }
    return desc;
}

}  // namespace

FontDesc FontDescFromLogFont(const LOGFONTA& logFont) {
    FontDesc desc;
    desc.size = std::abs(logFont.lfHeight);
    desc.charset = logFont.lfCharSet;
    desc.flags =
        MakeFontFlags(WeightClassFor(logFont.lfWeight), static_cast<FontFamily>(logFont.lfPitchAndFamily >> 4));
    desc.flags.Assign(FontFlag::Italic, logFont.lfItalic);
    desc.flags.Assign(FontFlag::WordUnderline, logFont.lfUnderline);
    desc.flags.Assign(FontFlag::StrikeThrough, logFont.lfStrikeOut);
    CopyText(desc.faceName, TextIn(logFont.lfFaceName));
    return desc;
}

bool FontUiDescription(UiFontKind kind, FontDesc& desc) {
    desc = {};
    if (kind < UiFontKind::SmallCaption || kind > UiFontKind::Dialog)
        return false;
    if (AppHasNewShell() && kind != UiFontKind::Dialog) {
        desc = FontDescFromLogFont(ShellFont(kind));
        return true;
    }
    desc = StockFontInPoints(kind);
    if (kind == UiFontKind::SmallCaption) {
        desc.size = kSmallCaptionPoints;
        if (AppWindowsVersion >= kTrueTypeVersion)
            CopyText(desc.faceName, "Small Fonts");
    } else {
        const bool bold = kind != UiFontKind::StatusBar && !AppHasNewLook();
        desc.flags = MakeFontFlags(bold ? kBoldWeightClass : kNormalWeightClass, FontFamily::Swiss);
    }
    desc.size = GfxScreenPixelsFromPoints(desc.size);
    return true;
}

FontRecord* FontGetUiFont(StockFont which, StockRequest request) {
    UiFont* font = std::ranges::find(uiFonts, which, &UiFont::which);
    if (font == std::end(uiFonts))
        return nullptr;
    if (FontDesc desc; StockNeedsMaking(font->record, request) && FontUiDescription(font->kind, desc)) {
        // A refill that fails leaves the old font in place.
        if (FontRecord* filled = FontRefill(font->record, desc))
            font->record = filled;
    }
    return font->record;
}

void FontFreeUiFonts() {
    for (UiFont& font : uiFonts)
        FontDestroy(std::exchange(font.record, nullptr));
}
