/*
 * Keeps the fonts made for character formats in a fixed number of slots, and the metrics and
 * widths of one font for measuring. A request goes through FmtCacheFont, which looks in the
 * format's remembered slot, then in the whole cache, and only then makes a font in place of the
 * one unused for longest. The slots and the measuring font are shared by all documents. The
 * measuring functions answer for the last successful FmtSelectFontForMeasure, so that must come
 * first.
 */
#include "text/font_cache.h"

#include <algorithm>
#include <array>

#include "document/document.h"
#include "foundation/util.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/upcalls.h"
#include "platform/base/text.h"
#include "text/format_tables.h"

namespace {

// Slot numbers are cut down to a byte, so this must not exceed 256.
constexpr int kSlots = 128;
constexpr int kOnePoint = 17;
constexpr uint16_t kFontBits = (1 << kFontFamilyShift) - 1;

/// What of a format makes a difference to its font. The size is the font's own: a raised or lowered format is set
/// smaller, so its raise counts only in that.
struct FontKey {
    // Part of the key because a face is a number in the document's own list. It is only compared,
    // so a document's fonts must be flushed before its address can be used again.
    const Document* document;
    int16_t face;
    int fontSize;
    uint16_t bits;
    uint8_t smallCaps;
    uint8_t spacing;
    uint8_t width;

    bool operator==(const FontKey&) const = default;
};

struct FontCacheEntry {
    FontKey key;
    // FmtFlushUnusedFonts goes by this one, though other formats with an equal key share the
    // entry.
    int format;  ///< The one for which it was made.
    FontRecord* font;
    uint32_t stamp;  ///< Of its last use; 0 in an empty slot.
};

struct MeasureFont {
    // This and `font` tell for what the rest was loaded; both are null when nothing is.
    DrawContext* dc;
    const FontRecord* font;
    FontMetrics metrics;
    std::array<int, kCharacterCodes> widths;
    int baselineShift;
};

std::array<FontCacheEntry, kSlots> cache;
uint32_t useCounter = 0;
MeasureFont measure;

/// The context that was last given a cached font for drawing.
DrawContext* drawingContext = nullptr;

int FontSize(const CharFormat& format) {
    // At 60 percent, a raised format of size 200 gets 120. One of size 20 at 50 percent would get
    // 10 and is held at kOnePoint, 17.
    return format.raise == 0 ? format.size : std::max(UtilMulDiv(format.size, format.raiseSize, 100), kOnePoint);
}

FontKey KeyOf(const Document& doc, const CharFormat& format) {
    return {&doc, format.face, FontSize(format), format.bits, format.smallCaps, format.spacing, format.width};
}

FontDesc Describe(const Document& doc, const CharFormat& format) {
    // An unknown face leaves the name empty, and a font is asked for all the same.
    const FontFace face = doc.faces.Has(format.face) ? doc.faces[format.face] : FontFace{};
    FontFace spelled = {};
    FmtCanonicalFace(spelled, TextIn(face.name));

    FontDesc desc;
    desc.size = static_cast<int16_t>(FontSize(format));
    desc.flags =
        FontFlags::FromBits(static_cast<uint16_t>((format.bits & kFontBits) | face.pitchAndFamily << kFontFamilyShift));
    desc.spacing = format.spacing;
    desc.width = format.width;
    desc.smallCapsPercent = format.smallCaps;
    desc.charset = face.charSet;
    CopyText(desc.faceName, spelled.name);
    return desc;
}

/// Contexts that still have the font fall back to the system's by themselves.
void Discard(FontCacheEntry& entry) {
    // Must be cleared before the font goes. A later font at the same address would otherwise pass
    // for the loaded one and be measured with the old widths.
    if (entry.font == measure.font)
        measure = {};
    FontDestroy(entry.font);
    entry = {};
}

FontCacheEntry* FindOrMake(Document& doc, int index) {
    const CharFormat& format = doc.charFormats[index];
    const FontKey key = KeyOf(doc, format);
    // The remembered slot is only a hint: it may have been refilled since, or the format changed.
    // Comparing the key settles it.
    if (format.cacheSlot < kSlots && cache[format.cacheSlot].key == key)
        return &cache[format.cacheSlot];
    if (const auto found = std::ranges::find(cache, key, &FontCacheEntry::key); found != cache.end())
        return &*found;

    // Empty slots have stamp 0 and so go first. Of stamps 7, 3 and 9, the slot with 3 is given up.
    FontCacheEntry& oldest = *std::ranges::min_element(cache, {}, &FontCacheEntry::stamp);
    if (oldest.font)
        Discard(oldest);
    FontRecord* font = FontCreate(doc.refDevice, Describe(doc, format));
    // The old font is gone by now, so the slot simply stays empty.
    if (!font)
        return nullptr;
    // FmtCacheFont sets the stamp straight afterwards; left at 0, the new font would be the next
    // to go.
    oldest = {key, index, font, 0};
    return &oldest;
}

FontRecord* MakeCurrent(Document& doc, int format, DrawContext& dc) {
    const int slot = FmtCacheFont(doc, format);
    if (slot < 0)
        return nullptr;
    FontSetCurrent(dc, cache[slot].font);
    return cache[slot].font;
}

bool LoadMeasureFont(DrawContext& dc, FontRecord& font) {
    // Cleared first, and marked with context and font last, so a failure halfway leaves nothing
    // that counts as loaded and the next request tries again.
    measure = {};
    const int* widths = FontGetCharWidths(dc, font);
    if (!widths || !FontGetMetrics(dc, font, &measure.metrics))
        return false;
    for (int c = 0; c < kCharacterCodes; ++c)
        measure.widths[c] = widths[FontCharIndex(measure.metrics, static_cast<uint8_t>(c))];
    measure.dc = &dc;
    measure.font = &font;
    return true;
}

}  // namespace

int FmtCacheFont(Document& doc, int format) {
    FontCacheEntry* entry = doc.charFormats.Has(format) ? FindOrMake(doc, format) : nullptr;
    if (!entry)
        return -1;
    const auto slot = static_cast<uint8_t>(entry - cache.data());
    // Counts up before use, so a slot in use doesn't get the 0 of an empty one at the first
    // request.
    entry->stamp = ++useCounter;
    doc.charFormats[format].cacheSlot = slot;
    return slot;
}

bool FmtSelectFont(Document& doc, int format, DrawContext& dc) {
    drawingContext = &dc;
    return MakeCurrent(doc, format, dc) != nullptr;
}

bool FmtSelectFontForMeasure(Document& doc, int format, DrawContext& dc) {
    FontRecord* font = MakeCurrent(doc, format, dc);
    // Widths are loaded again only when the context or the font has changed.
    if (!font || ((measure.dc != &dc || measure.font != font) && !LoadMeasureFont(dc, *font)))
        return false;
    // Formats that differ only in how far they are raised share a font.
    measure.baselineShift = FmtBaselineShift(doc, format);
    return true;
}

int FmtCharWidth(char c) {
    return measure.widths[static_cast<uint8_t>(c)];
}

int FmtMeasureAscent() {
    // A raise adds to the ascent and a lowering to the descent. With ascent 150, leading 10 and
    // height 200, a shift of 40 gives 200 and 50, and one of -40 gives 160 and 90.
    return measure.metrics.ascent + measure.metrics.externalLeading + std::max(measure.baselineShift, 0);
}

int FmtMeasureDescent() {
    return measure.metrics.height - measure.metrics.ascent + std::max(-measure.baselineShift, 0);
}

bool FmtMeasureHasChar(char c) {
    return c >= measure.metrics.firstChar && c < measure.metrics.firstChar + measure.metrics.charCount;
}

void FmtReleaseFontSelection(DrawContext& dc) {
    // One context may be both the measuring and the drawing one, so the font is deselected once,
    // before either record is cleared.
    if (measure.dc == &dc || drawingContext == &dc)
        FontSetCurrent(dc, nullptr);
    if (measure.dc == &dc)
        measure = {};
    if (drawingContext == &dc)
        drawingContext = nullptr;
}

void FmtFlushFontCache(const Document* doc) {
    for (FontCacheEntry& entry : cache) {
        // A null document stands for all of them.
        if (entry.font && (!doc || entry.key.document == doc))
            Discard(entry);
    }
}

void FmtFlushUnusedFonts(const Document& doc) {
    for (FontCacheEntry& entry : cache) {
        // An empty slot has no document and fails the first test. The number is checked before it
        // is used as an index.
        if (entry.key.document == &doc && doc.charFormats.Has(entry.format) && doc.charFormats[entry.format].IsFree())
            Discard(entry);
    }
}
