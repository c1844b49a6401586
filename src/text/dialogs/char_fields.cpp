/*
 * Carries a partial character format into the fields of a dialog and back, and paints a sample of
 * it. FmtCharFormatToFields and FmtFieldsToCharFormat mirror each other: what one converts the
 * other converts back, so they have to change together. An attribute without one definite value is
 * a mixed mark on its field and a reserved value or bit in the format. The sample reads the fields
 * afresh at each call, so it shows what they hold at that moment.
 */
#include "text/dialogs/char_fields.h"

#include <algorithm>

#include "dialogs/manager/items.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/printing/current_printer.h"
#include "graphics/shapes.h"
#include "objects/painting/colours.h"
#include "res/text.h"
#include "runtime/resources.h"
#include "text/dialogs/format_fields.h"
#include "text/dialogs/style_fields.h"
#include "text/styles.h"

namespace {

using namespace char_dialog;

/// The buttons of the position.
enum PositionChoice { Normal = 1, Raised, Lowered };

constexpr int kNoteSize = 128;
constexpr int kPercent = 100;
constexpr int kUsualRaise = 30;
constexpr int kUsualDrop = 25;
constexpr int kUsualRaiseSize = 80;
// In units of 1/1200 inch: 200 * 72 / 1200 makes 12 points.
constexpr int kSampleSizeWithoutOne = 200;
/// The dialog shows spacing and width as percentages.
constexpr int kPitchToPercent = kPercent - kNormalPitch;

// These fields hold the stored value as it is. Underline and Bold need a conversion and are
// handled apart from the table.
constexpr std::pair<int, BitField> kSwitches[] = {{Italic, char_bits::Italic},
                                                  {StrikeThrough, char_bits::StrikeThrough},
                                                  {AllCaps, char_bits::AllCaps},
                                                  {DoubleUnderline, char_bits::DoubleUnderline}};

// The mark is set after the value, so it has the last word whatever SetValue does to it.
void ShowValue(DialogField& field, int value, bool mixed) {
    field.SetValue(value);
    field.SetMixed(mixed);
}

// A mixed field adds its mixed bit and leaves the value bits as they were. In FmtDrawSample, which
// starts from an empty format, they stay zero.
void ReadBits(const DialogField& field, int value, BitField bits, CharFormat& format) {
    if (field.IsMixed())
        format.mixed |= bits.mixedBit;
    else
        format.Set(bits, value);
}

// Undoes the shift made for display: a field that shows 100 gives kNormalPitch.
uint8_t ReadPitch(const DialogField& field) {
    return field.IsMixed() ? kMixedByte : static_cast<uint8_t>(field.value - kPitchToPercent);
}

// Disabling also marks both numbers as mixed, and FmtPositionChosen relies on that mark to tell
// whether a size has been given.
void EnableRaise(DialogFields fields, bool enable) {
    for (int field : {Raise, RaiseCaption, RaiseSize, RaiseSizeCaption})
        fields[field].Enable(enable);
    if (!enable) {
        fields[Raise].SetMixed();
        fields[RaiseSize].SetMixed();
    }
}

// The format has one signed number, the dialog a direction and an amount: -25 becomes Lowered and
// 25. EnableRaise comes last, because for a normal or mixed position it marks the numbers written
// before it as mixed.
void ShowRaise(DialogFields fields, const CharFormat& format) {
    ShowValue(fields[Position],
              format.raise == 0  ? Normal
              : format.raise > 0 ? Raised
                                 : Lowered,
              IsMixed(format.raise));
    fields[Raise].SetValue(std::abs(format.raise));
    DrtSetByteField(fields[RaiseSize], format.raiseSize);
    EnableRaise(fields, format.raise != 0 && !IsMixed(format.raise));
}

// Normal wins over both numbers, which EnableRaise marks as mixed, and gives 0 for each. Otherwise
// Lowered with 25 gives -25, and a mixed direction or amount makes the raise mixed, as neither is
// a value without the other.
void ReadRaise(DialogFields fields, CharFormat& format) {
    format.raiseSize = DrtGetByteField(fields[RaiseSize]);
    if (!fields[Position].IsMixed() && fields[Position].value == Normal)
        format.raise = format.raiseSize = 0;
    else if (fields[Position].IsMixed() || fields[Raise].IsMixed())
        format.raise = kMixedRaise;
    else
        format.raise =
            static_cast<int8_t>(fields[Position].value == Raised ? fields[Raise].value : -fields[Raise].value);
}

// A sizePercent of 0 means that the style has no relative size: the box is cleared and the
// percentage is marked as mixed.
void ShowStyleSettings(DialogFields fields, const Document& doc, const CharStyle& style) {
    StyShowName(fields[BasedOn], StyNameOf(doc.charStyles, style.basedOn));
    fields[RelativeSize].SetChecked(style.sizePercent != 0);
    ShowValue(fields[SizePercent], style.sizePercent, style.sizePercent == 0);
    StyKeyToFields(style.shortcut, fields[Key], fields[Ctrl], fields[Shift]);
}

// A font needs definite numbers, so mixed spacing and width fall back to normal and mixed small
// caps to none.
FontDesc SampleFont(const char* face, const CharFormat& format, int pixels) {
    FontDesc desc = FmtDescribeFace(face, std::max(pixels, 1));
    desc.flags.Set(FontFlags::FromBits(format.bits));
    desc.spacing = IsMixed(format.spacing) ? kNormalPitch : format.spacing;
    desc.width = IsMixed(format.width) ? kNormalPitch : format.width;
    desc.smallCapsPercent = IsMixed(format.smallCaps) ? 0 : format.smallCaps;
    return desc;
}

}  // namespace

void FmtCharFormatToFields(DialogFields fields, Document& doc, const CharFormat& format) {
    StyShowName(fields[Style], StyNameOf(doc.charStyles, format.style));
    FmtShowFaces(fields[Face], doc, format.face);
    ShowValue(fields[Size], FmtToPoints(format.size), IsMixed(format.size));
    FmtShowColours(fields[Colour], doc, format.colour);
    ShowValue(fields[SmallCaps], format.smallCaps != 0, IsMixed(format.smallCaps));
    ShowValue(fields[SmallCapsPercent], format.smallCaps, format.smallCaps == 0 || IsMixed(format.smallCaps));
    ShowValue(fields[Spacing], format.spacing + kPitchToPercent, IsMixed(format.spacing));
    ShowValue(fields[CharWidth], format.width + kPitchToPercent, IsMixed(format.width));
    for (const auto& [field, bits] : kSwitches)
        ShowValue(fields[field], format.Get(bits), format.IsMixed(bits));
    ShowValue(fields[Underline], format.Get(char_bits::Underline) + 1, format.IsMixed(char_bits::Underline));
    ShowValue(fields[Bold], format.Get(char_bits::Weight) >= kWeightBold, format.IsMixed(char_bits::Weight));
    ShowRaise(fields, format);
    if (doc.charStyles.Has(format.style))
        ShowStyleSettings(fields, doc, doc.charStyles[format.style]);
    else
        fields[SizePercent].SetMixed();
}

void FmtFieldsToCharFormat(DialogFields fields, const Document& doc, CharFormat& format) {
    // A negative result of the search becomes style 0; a mixed field overrides it below.
    const int style = std::max(StyFindCharStyle(doc, fields[Style].text), 0);
    const int size = std::clamp<int>(FmtFromPoints(fields[Size].value), 0, INT16_MAX);
    format.style = fields[Style].IsMixed() ? kMixedShort : static_cast<int16_t>(style);
    format.size = fields[Size].IsMixed() ? kMixedShort : static_cast<int16_t>(size);
    format.colour = DrtGetByteField(fields[Colour]);
    // Only a box that is plainly off gives 0. A ticked or mixed one leaves the answer to the
    // percentage, which may be mixed itself.
    const bool noSmallCaps = !fields[SmallCaps].IsMixed() && !fields[SmallCaps].IsChecked();
    format.smallCaps = noSmallCaps ? 0 : DrtGetByteField(fields[SmallCapsPercent]);
    format.spacing = ReadPitch(fields[Spacing]);
    format.width = ReadPitch(fields[CharWidth]);
    for (const auto& [field, bits] : kSwitches)
        ReadBits(fields[field], fields[field].value, bits, format);
    ReadBits(fields[Underline], fields[Underline].value - 1, char_bits::Underline, format);
    ReadBits(fields[Bold], fields[Bold].IsChecked() ? kWeightBold : kWeightNormal, char_bits::Weight, format);
    ReadRaise(fields, format);
}

// A direction always brings its usual amount, so going from Raised to Lowered puts 25 in place of
// 30, but a size already there is kept. After Normal the size is mixed, and the next direction
// makes it 80.
void FmtPositionChosen(DialogFields fields) {
    const bool shifted = !fields[Position].IsMixed() && fields[Position].value != Normal;
    EnableRaise(fields, shifted);
    if (!shifted)
        return;
    fields[Raise].SetValue(fields[Position].value == Raised ? kUsualRaise : kUsualDrop);
    if (fields[RaiseSize].IsMixed())
        fields[RaiseSize].SetValue(kUsualRaiseSize);
}

void FmtDrawSample(DrawContext& dc, const RECT& rect, std::string_view text, DialogFields fields, const Document& doc) {
    GfxFillRect(dc, rect, BrushGetStock(StockBrush::White));
    GfxFrameRect(dc, rect, 1, 1, BrushGetStock(StockBrush::Black));
    CharFormat format = {};
    FmtFieldsToCharFormat(fields, doc, format);
    // The box is painted by now, so without text or a definite face and size it stays empty.
    if (text.empty() || fields[Face].IsMixed() || IsMixed(format.size))
        return;

    // At 120 pixels to the inch, 200 units make 20 pixels. A raise of 30 then moves the text by 6,
    // reckoned from the full size, before a raised size of 80 shrinks the type to 16.
    int pixels = UtilMulDiv(format.size ? format.size : kSampleSizeWithoutOne, GfxScreenResolution().y, kUnitsPerInch);
    const int raise = IsMixed(format.raise) ? 0 : UtilMulDiv(pixels, format.raise, kPercent);
    if (format.raise != 0 && !IsMixed(format.raise) && !IsMixed(format.raiseSize))
        pixels = UtilMulDiv(pixels, format.raiseSize, kPercent);
    // Declared before the saved state and so destroyed after it: the font has to outlive the state
    // in which it is current.
    const ScopedFont font(FontCreate(&dc, SampleFont(fields[Face].text, format, pixels)));
    const ScopedDrawState saved(dc);
    const RECT inside = Inflated(rect, -1, -1);
    GfxIntersectClipRect(dc, inside);
    FontSetCurrent(dc, font.Get());
    SIZE size = {};
    GfxGetTextExtent(dc, text, size);

    // The whole line, descenders included, sits in the middle of the box; one too high for it keeps its top in view.
    FontMetrics metrics;
    const int ascent = FontGetMetrics(dc, *font.Get(), &metrics) ? metrics.ascent : size.cy;
    const int baseline = rect.top + std::max<int>((Height(rect) - size.cy) / 2, 0) + ascent;
    GfxFillRect(dc, {inside.left, baseline, inside.right, baseline + 1}, BrushGetStock(StockBrush::LightGrey));
    GfxSetTextAlign(dc, TA_BASELINE | TA_LEFT);
    GfxSetTextColour(dc, IsMixed(format.colour) ? kLightGrey : RndGetColor(doc, format.colour, Medium::Screen));
    const COLORREF background = GfxSetBackColour(dc, kTransparent);
    // The grey line marks the unshifted baseline. A positive raise is subtracted because y grows
    // downwards.
    GfxDrawText(dc, rect.left + std::max<int>((Width(rect) - size.cx) / 2, 0), baseline - raise, {}, nullptr, text);
    GfxSetBackColour(dc, background);
}

int DlgGetFontType(DrawContext& context, const char* face) {
    int type = 0;
    // Without captures the lambda converts to a plain callback, so its result leaves through the
    // pointer. The TrueType bit drops the others, and only a purely raster font returns true.
    const auto note = [](const FontDesc&, const FontMetrics&, int fontType, void* found) {
        *static_cast<int*>(found) = fontType & TRUETYPE_FONTTYPE ? TRUETYPE_FONTTYPE : fontType;
        return fontType == RASTER_FONTTYPE;
    };
    FontEnumFaces(context, face, note, &type);
    return type;
}

void FmtShowFontNote(HWND dialog, int id, const char* face) {
    // An empty name or a missing printer context counts as type 0, which leaves the note empty and
    // so wipes an earlier one.
    const int type = face[0] && PrnReferenceContext ? DlgGetFontType(*PrnReferenceContext, face) : 0;
    char note[kNoteSize] = "";
    if (type & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE))
        AppLoadText(AppMainModule, type & TRUETYPE_FONTTYPE ? str::TrueTypeFontNote : str::PrinterFontNote, note);
    DgiSetText(dialog, id, note);
}
