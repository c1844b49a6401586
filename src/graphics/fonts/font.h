// Font records. A record keeps its size in the logical units of the context it was made for, and makes its device
// font again whenever it is used at another scale or quarter turn. It measures itself on that reference context
// wherever it is drawn, which is how text on the screen gets the printer's widths.
//
// A record belongs to whoever created it; contexts that still refer to a destroyed one fall back to the system font.
#pragma once

#include <cstdint>

#include "graphics/context.h"
#include "graphics/pen.h"
#include "platform/base/flag_set.h"

/// The style word. Besides these bits it holds a weight class and a family, and bits of the text engine's own.
enum class FontFlag : uint16_t {
    Underline = 0x0010,
    WordUnderline = 0x0020,
    DoubleUnderline = 0x0040,
    Italic = 0x0080,
    AllCapitals = 0x0200,
    StrikeThrough = 0x0800,
};
using FontFlags = FlagSet<FontFlag>;

/// Weight classes: the system's font weight divided by 100.
inline constexpr int kNormalWeightClass = 4;
inline constexpr int kBoldWeightClass = 7;
inline constexpr uint16_t kWeightClassMask = 0x000F;
inline constexpr int kFontFamilyShift = 13;

enum class FontFamily : uint8_t { DontCare, Roman, Swiss, Modern, Script, Decorative };

constexpr FontFlags MakeFontFlags(int weightClass, FontFamily family = FontFamily::DontCare) {
    return FontFlags::FromBits(
        static_cast<uint16_t>((weightClass & kWeightClassMask) | static_cast<int>(family) << kFontFamilyShift));
}

constexpr int WeightClassOf(FontFlags flags) {
    return flags.Bits() & kWeightClassMask;
}

constexpr FontFamily FamilyOf(FontFlags flags) {
    return static_cast<FontFamily>(flags.Bits() >> kFontFamilyShift);
}

constexpr FontFlags WithoutFamily(FontFlags flags) {
    return FontFlags::FromBits(static_cast<uint16_t>(flags.Bits() & ((1 << kFontFamilyShift) - 1)));
}

/// The normal value of a descriptor's spacing and width.
inline constexpr int kNormalFontScale = 50;

/// Has no padding, so that two of them can be compared as bytes.
struct FontDesc {
    int size = 0;  ///< Character height in the context's logical units, or in pixels without a context.
    FontFlags flags;
    uint8_t spacing = kNormalFontScale;  ///< Each step adds a percent of the average width to every advance.
    uint8_t width = kNormalFontScale;    ///< Each step widens the characters by a percent.
    uint8_t charset = ANSI_CHARSET;
    bool trueTypeOnly = false;
    uint8_t smallCapsPercent = 0;  ///< Height of the small capitals; 0 for none.
    uint8_t padding = 0;
    char faceName[LF_FACESIZE] = "";
};

enum class FontPitch : uint8_t { TrueType = 0x01, Scalable = 0x04, Device = 0x08 };

/// In the logical units of the context that measured them.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maximumWidth = 0;
    int firstChar = 0;
    int charCount = 0;
    int defaultChar = 0;
    int breakChar = 0;
    POINT digitizedAspect{};
    int halfAscent = 0;
    int descent = 0;  ///< Ascent minus height, so negative.
    FontFlags flags;
    uint8_t charset = 0;
    FlagSet<FontPitch> pitch;
};

inline constexpr int kCharacterCodes = 256;

/// One device font of a record.
struct FontSlot {
    HFONT handle = nullptr;
    int logicalHeight = 0;  ///< 0 for a record without a context, whose size never changes.
    int logicalWidth = 0;   ///< 0 for the natural width.
    int deviceHeight = 0;   ///< What `handle` was made with; negative, as the system takes it.
    int quarterTurns = 0;
    int firstChar = 0;  ///< The character range and overhang, as last measured.
    int charCount = 0;
    int overhang = 0;
};

struct FontRecord {
    LOGFONTA logFont{};  ///< With the face name that the system chose.
    FontSlot main;
    FontSlot smallCaps;
    bool trueTypeOnly = false;
    FontFlags flags;
    int spacing = kNormalFontScale;
    DrawContext* referenceContext = nullptr;
    DrawContext* metricsContext = nullptr;
    DrawContext* widthsContext = nullptr;
    FontMetrics metrics;
    int* widths = nullptr;  ///< See `FontGetCharWidths`.
    FontRecord* next = nullptr;
};

enum class StockFont { System = 31, StatusBar = 32, Message = 33, SmallCaption = 34, Dialog = 35, Menu = 36 };

/// `context` becomes the record's reference context; it may be null.
FontRecord* FontCreate(DrawContext* context, const FontDesc& desc);

/// Refills `record` in place, or creates one for null.
FontRecord* FontCreateFromDesc(FontRecord* record, DrawContext* context, const FontDesc& desc);
FontRecord* FontRefill(FontRecord* record, const FontDesc& desc);

/// Null is allowed.
void FontDestroy(FontRecord* record);

/// Chooses the font that text is drawn and measured in; null is the system font. Returns the previous one.
FontRecord* FontSetCurrent(DrawContext& context, FontRecord* record);
FontRecord* FontGetStock(StockFont which);

/// Puts a device font into the device. Drawing and measuring do this themselves.
bool FontSelect(DrawContext& context, FontRecord& record, FontVariant variant = FontVariant::Main);

/// Where a record is measured when it is used on `context`.
inline DrawContext& FontMeasuringContext(DrawContext& context, const FontRecord& record) {
    return record.referenceContext ? *record.referenceContext : context;
}

/// Brings `record.metrics` up to date, on the reference context if there is one, and copies them to `out`.
bool FontGetMetrics(DrawContext& context, FontRecord& record, FontMetrics* out = nullptr);
FontMetrics FontMetricsFromTm(const DrawContext& context, const TEXTMETRICA& metrics);

/// Removes a context that is going away from every record.
void FontForget(const DrawContext& context);

void FontInitSystem();
void FontFreeStock();
void FontFreeAll();

/// Gives a font to one of the program's own controls or to any other window.
void FontSendToWindow(HWND window, FontRecord* record);

/// `fontType` holds the system's `..._FONTTYPE` bits. False ends the enumeration.
using FontEnumCallback = bool (*)(const FontDesc& desc, const FontMetrics& metrics, int fontType, void* data);

/// One font of every family, or all fonts of `faceName`. False when the callback ended it.
bool FontEnumFaces(DrawContext& context, const char* faceName, FontEnumCallback callback, void* data);

/// The TrueType fonts of a family, each with its style name ("Bold Italic") in place of the face name.
bool FontEnumFamilies(DrawContext& context, const char* familyName, FontEnumCallback callback, void* data);

/// `GetGlyphOutline` in the context's current font; 0 when that cannot be selected.
DWORD FontGetGlyphOutline(DrawContext& context, UINT character, UINT format, GLYPHMETRICS& metrics, DWORD bufferSize,
                          void* buffer, const MAT2& matrix);

using ScopedFont = ScopedHandle<FontRecord*, FontDestroy>;
