// Width tables, and the measuring of text with and without them.

#include <algorithm>
#include <array>

#include "foundation/memory.h"
#include "foundation/util.h"
#include "graphics/fonts/letter_case.h"
#include "graphics/fonts/text_drawing.h"
#include "platform/base/text.h"

namespace {

int TableWidth(std::string_view text, const int* widths, const FontMetrics& metrics) {
    int sum = 0;
    for (const char character : text)
        sum += widths[FontCharIndex(metrics, character)];
    return sum;
}

/// Gives each lower-case letter the device width of its small capital.
bool TakeSmallCapsWidths(DrawContext& context, FontRecord& record, std::span<int> widths) {
    if (!FontSelect(context, record, FontVariant::SmallCaps))
        return false;
    const FontSlot& slot = record.smallCaps;
    std::array<int, kCharacterCodes> capitals{};
    FontGetCharWidthsDev(context.dc, slot.firstChar, slot.overhang, std::span(capitals).first(slot.charCount));
    for (size_t i = 0; i < widths.size(); ++i) {
        const auto character = static_cast<char>(record.metrics.firstChar + i);
        const int capital = UpperCase(character) - slot.firstChar;
        if (IsLowerCase(character) && capital >= 0 && capital < slot.charCount)
            widths[i] = capitals[capital];
    }
    return true;
}

bool BuildWidthTable(DrawContext& context, FontRecord& record) {
    const FontMetrics& metrics = record.metrics;
    const std::span widths(record.widths, metrics.charCount);
    if (!FontSelect(context, record))
        return false;
    FontGetCharWidthsDev(context.dc, metrics.firstChar, record.main.overhang, widths);
    if (record.smallCaps.handle && !TakeSmallCapsWidths(context, record, widths))
        return false;

    const int spacing = UtilMulDiv(metrics.averageWidth, record.spacing - kNormalFontScale, 100);
    for (int& width : widths)
        width = UtilMulDiv(width, context.logicalResolution.x, context.deviceResolution.x) + spacing;
    if (record.flags.Has(FontFlag::AllCapitals)) {
        for (int i = 0; i < metrics.charCount; ++i)
            widths[i] = widths[FontCharIndex(metrics, UpperCase(static_cast<char>(metrics.firstChar + i)))];
    }
    return true;
}

}  // namespace

void FontGetCharWidthsDev(HDC dc, int first, int overhang, std::span<int> widths) {
    if (widths.empty())
        return;
    if (!GetCharWidthA(dc, first, first + static_cast<UINT>(widths.size()) - 1, widths.data())) {
        for (size_t i = 0; i < widths.size(); ++i) {
            const auto character = static_cast<char>(first + i);
            SIZE size{};
            GetTextExtentPointA(dc, &character, 1, &size);
            widths[i] = size.cx;
        }
    }
    for (int& width : widths)
        width -= overhang;
}

const int* FontGetCharWidths(DrawContext& context, FontRecord& record) {
    DrawContext& measuring = FontMeasuringContext(context, record);
    if (!FontGetMetrics(measuring, record))
        return nullptr;
    // Another context may know more characters than this one, so there is room for all.
    if (!record.widths && !(record.widths = MemAllocArray<int>(kCharacterCodes)))
        return nullptr;
    if (record.widthsContext != &measuring && !BuildWidthTable(measuring, record))
        return nullptr;
    record.widthsContext = &measuring;
    return record.widths;
}

bool GfxGetTextExtent(DrawContext& context, std::string_view text, SIZE& size) {
    size = {};
    FontRecord* font = context.font;
    if (!font)
        return false;
    if (font->referenceContext) {
        const int* widths = FontGetCharWidths(context, *font);
        if (widths)
            size = {TableWidth(text, widths, font->metrics), font->metrics.height};
        return widths != nullptr;
    }
    SIZE device;
    if (!FontSelect(context, *font) ||
        !GetTextExtentPoint32A(context.dc, text.empty() ? "" : text.data(), static_cast<int>(text.size()), &device))
        return false;
    size = {GfxDevToLogCx(context, device.cx), GfxDevToLogCy(context, device.cy)};
    return true;
}

int64_t FontJustifyExtra(std::string_view text, const int* widths, const FontMetrics& metrics, int targetWidth) {
    const auto blanks = std::ranges::count(text, ' ');
    const int64_t spare = targetWidth - TableWidth(text, widths, metrics);
    return blanks > 0 && spare > 0 ? (spare << kFixedPointBits) / blanks : 0;
}
