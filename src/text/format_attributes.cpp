/*
 * Works on character and paragraph formats through two tables, with a row for each attribute that
 * tells where it is kept and which bit stands for it in a difference mask. Merging, applying,
 * filling and comparing are loops over these rows, so an attribute without a row is left out of
 * them. A partial format marks what it doesn't set as mixed. Merging makes such marks where
 * formats differ, applying skips them, and filling replaces them with values from a base.
 */
#include "text/format_attributes.h"

#include <algorithm>

#include "foundation/util.h"
#include "text/format_tables.h"

namespace {

/// Where a CharFormat keeps an attribute. The raise alone has none of the three.
struct CharField {
    CharAttr id;
    // Stands for the attribute in the masks that FmtCharDiffMask makes and FmtRederiveFromBase
    // takes.
    uint32_t diffBit;
    // A row sets at most one of these three pointers.
    int16_t CharFormat::*word = nullptr;
    uint8_t CharFormat::*byte = nullptr;
    const BitField* bits = nullptr;

    int Value(const CharFormat& format) const {
        if (bits)
            return format.Get(*bits);
        // The raise is read as an unsigned byte, so -3 comes out as 253. Set turns that back into
        // -3, and the mixed marker is compared in the same form.
        return word ? format.*word : byte ? format.*byte : static_cast<uint8_t>(format.raise);
    }

    void Set(CharFormat& format, int value) const {
        // For a field of a single bit, anything but 0 counts as 1; a 2 would otherwise have no
        // place in it. Wider fields take the value as it is.
        if (bits)
            format.Set(*bits, bits->mask >> bits->shift == 1 ? value != 0 : value);
        else if (word)
            format.*word = static_cast<int16_t>(value);
        else if (byte)
            format.*byte = static_cast<uint8_t>(value);
        else
            format.raise = static_cast<int8_t>(value);
    }

    // Not meant for bit fields, whose mark is kept apart in `mixed`.
    int Marker() const { return word ? kMixedShort : byte ? kMixedByte : kMixedRaise; }
    bool IsMixed(const CharFormat& format) const { return bits ? format.IsMixed(*bits) : Value(format) == Marker(); }

    // Words and bytes give up one value as the marker and lose what they held. A bit field keeps
    // its value and gets its mark beside it.
    void Mix(CharFormat& format) const {
        if (bits)
            format.mixed |= bits->mixedBit;
        else
            Set(format, Marker());
    }

    // Compares stored values, so a marker differs from any real value. The marks of bit fields are
    // not looked at.
    bool Differs(const CharFormat& a, const CharFormat& b) const { return Value(a) != Value(b); }
    void Copy(const CharFormat& from, CharFormat& to) const { Set(to, Value(from)); }

    /// A style passes on all but these two, which have no difference bit.
    bool IsInherited() const { return diffBit != 0; }
};

/// In the order in which their codes are written.
constexpr CharField kCharFields[] = {
    {.id = CharAttr::Style, .diffBit = 0, .word = &CharFormat::style},
    {.id = CharAttr::Face, .diffBit = 0x0001, .word = &CharFormat::face},
    {.id = CharAttr::Size, .diffBit = 0x0002, .word = &CharFormat::size},
    {.id = CharAttr::Extra, .diffBit = 0, .word = &CharFormat::extra},
    {.id = CharAttr::SmallCaps, .diffBit = 0x4000, .byte = &CharFormat::smallCaps},
    {.id = CharAttr::Colour, .diffBit = 0x0004, .byte = &CharFormat::colour},
    {.id = CharAttr::Spacing, .diffBit = 0x0008, .byte = &CharFormat::spacing},
    {.id = CharAttr::Width, .diffBit = 0x0010, .byte = &CharFormat::width},
    {.id = CharAttr::RaiseSize, .diffBit = 0x0040, .byte = &CharFormat::raiseSize},
    {.id = CharAttr::Raise, .diffBit = 0x0020},
    {.id = CharAttr::Weight, .diffBit = 0x0080, .bits = &char_bits::Weight},
    {.id = CharAttr::Underline, .diffBit = 0x0100, .bits = &char_bits::Underline},
    {.id = CharAttr::Italic, .diffBit = 0x0800, .bits = &char_bits::Italic},
    {.id = CharAttr::StrikeThrough, .diffBit = 0x1000, .bits = &char_bits::StrikeThrough},
    {.id = CharAttr::AllCaps, .diffBit = 0x2000, .bits = &char_bits::AllCaps},
    {.id = CharAttr::DoubleUnderline, .diffBit = 0x0200, .bits = &char_bits::DoubleUnderline},
};

/// Where a ParaFormat keeps an attribute. The level alone has neither.
struct ParaField {
    // No row has 0 here, so unlike a character format, a paragraph format can pass on all its
    // attributes.
    uint32_t diffBit;
    int16_t ParaFormat::*word = nullptr;
    const BitField* bits = nullptr;

    // The level is the fallback when a row names neither a word nor bits.
    int Value(const ParaFormat& format) const { return bits ? format.Get(*bits) : word ? format.*word : format.level; }

    void Set(ParaFormat& format, int value) const {
        if (bits)
            format.Set(*bits, value);
        else if (word)
            format.*word = static_cast<int16_t>(value);
        else
            format.level = static_cast<uint8_t>(value);
    }

    int Marker() const { return word ? kMixedShort : kMixedByte; }
    bool IsMixed(const ParaFormat& format) const { return bits ? format.IsMixed(*bits) : Value(format) == Marker(); }

    void Mix(ParaFormat& format) const {
        if (bits)
            format.mixed |= bits->mixedBit;
        else
            Set(format, Marker());
    }

    bool Differs(const ParaFormat& a, const ParaFormat& b) const { return Value(a) != Value(b); }
    void Copy(const ParaFormat& from, ParaFormat& to) const { Set(to, Value(from)); }
};

// The bits leave this file in the result of FmtParaFormatDiff and come back in the mask of
// FmtRederiveParaFromBase, so both must go by the same rows.
constexpr ParaField kParaFields[] = {
    {.diffBit = 0x000001, .word = &ParaFormat::leftIndent},
    {.diffBit = 0x000002, .word = &ParaFormat::rightIndent},
    {.diffBit = 0x000004, .word = &ParaFormat::firstIndent},
    {.diffBit = 0x000008, .word = &ParaFormat::spaceBefore},
    {.diffBit = 0x000010, .word = &ParaFormat::spaceAfter},
    {.diffBit = 0x000020, .word = &ParaFormat::lineSpacing},
    {.diffBit = 0x000040, .word = &ParaFormat::style},
    {.diffBit = kParaDiffCharFormat, .word = &ParaFormat::charFormat},
    {.diffBit = 0x000100, .word = &ParaFormat::tabSet},
    {.diffBit = 0x000200, .word = &ParaFormat::bullet},
    {.diffBit = 0x000800, .word = &ParaFormat::relayout},
    {.diffBit = 0x001000, .word = &ParaFormat::borderSet},
    {.diffBit = 0x002000, .bits = &para_bits::Alignment},
    {.diffBit = 0x004000, .bits = &para_bits::Hyphenation},
    {.diffBit = 0x008000, .bits = &para_bits::ColumnBreak},
    {.diffBit = 0x020000, .bits = &para_bits::PageBreak},
    {.diffBit = 0x040000, .bits = &para_bits::KeepWithNext},
    {.diffBit = 0x080000},
    {.diffBit = 0x100000, .bits = &para_bits::KeepTogether},
    {.diffBit = 0x200000, .bits = &para_bits::WidowControl},
};

void MixDiffering(const auto& fields, const auto& next, auto& merged) {
    for (const auto& field : fields) {
        // A mark once set stays. Sizes 200, 200 and 240 leave the marker after the third, and
        // another 240 differs from the marker and only sets it again.
        if (field.Differs(next, merged))
            field.Mix(merged);
    }
}

/// Copies the fields that `test` picks.
void CopyWhere(const auto& fields, const auto& from, auto& to, auto test) {
    for (const auto& field : fields) {
        // Tests a row just before copying it, so a test may look at the very format that is being
        // written.
        if (test(field))
            field.Copy(from, to);
    }
}

int PercentOrSame(int percent) {
    // A percent of 0 means that no scaling was given.
    return percent != 0 ? percent : kSameSizePercent;
}

/// Whether the size is that percent of the base's, in whole points.
bool FmtSizeMatchesScaled(const CharFormat& format, const CharFormat& base, int percent) {
    // Rounding to whole points keeps the small errors of scaling from counting as a difference. At
    // half of kSameSizePercent, a base of 24 points matches a size of 12. The percent is worked
    // into a single division, so it is rounded only once.
    return UtilMulDiv(format.size, kPointsPerInch, kUnitsPerInch) ==
           UtilMulDiv(base.size, percent * kPointsPerInch, kSameSizePercent * kUnitsPerInch);
}

}  // namespace

// Makes a partial format that sets nothing: applied as it is, it changes no attribute.
void FmtCharFormatMixed(CharFormat& format) {
    for (const CharField& field : kCharFields)
        field.Mix(format);
    // Marking a bit field leaves its old value behind, so the values are cleared separately.
    format.bits = 0;
    format.mixed = kMixedByte;
}

// The same for paragraphs, and the usual start before single attributes are set.
void FmtParaChangeMixed(ParaChange& change) {
    for (const ParaField& field : kParaFields)
        field.Mix(change);
    change.flags = 0;
    change.mixed = kMixedByte;
}

// `merged` must start as a copy of the first format. Starting from an all-mixed one, it would stay
// mixed.
void FmtMergeCharFormat(const CharFormat& next, CharFormat& merged) {
    MixDiffering(kCharFields, next, merged);
}

void FmtMergeParaFormat(const ParaFormat& next, ParaChange& merged) {
    MixDiffering(kParaFields, next, merged);
}

void FmtApplyCharChange(const CharFormat& partial, CharFormat& target) {
    // What is mixed in `partial` keeps its value in the target. A partial format that sets only
    // the size leaves the face and all else alone.
    CopyWhere(kCharFields, partial, target, [&](const CharField& field) { return !field.IsMixed(partial); });
}

void FmtApplyParaValues(const ParaChange& change, ParaFormat& target) {
    CopyWhere(kParaFields, change, target, [&](const ParaField& field) { return !field.IsMixed(change); });
}

int FmtApplyCharChangeTo(Document& doc, const CharFormat& partial, int index) {
    // Changes a copy, since other text may use the format with this number, and returns the number
    // under which the result is kept.
    CharFormat format = doc.charFormats[index];
    FmtApplyCharChange(partial, format);
    return FmtInternCharFormat(doc, format, index);
}

void FmtFillCharChange(const CharFormat& base, CharFormat& partial) {
    // The reverse of applying: values that `partial` already has win, and the base supplies the
    // rest.
    CopyWhere(kCharFields, base, partial, [&](const CharField& field) { return field.IsMixed(partial); });
    // Only after the loop, which still reads these marks to find the bit fields to fill.
    partial.mixed = 0;
}

void FmtFillParaChange(const ParaFormat& base, ParaChange& change) {
    CopyWhere(kParaFields, base, change, [&](const ParaField& field) { return field.IsMixed(change); });
    // Cleared last for the same reason as in FmtFillCharChange.
    change.mixed = 0;
}

// Writes the codes that lead from the old format to the new one, and returns their size in bytes,
// 0 when nothing differs. There is at most one code for each row of kCharFields, and the buffer
// must hold that many.
int FmtCharChangeList(const Document& doc, const Paragraph& paragraph, const CharFormat& oldFormat,
                      const CharFormat& newFormat, std::span<char, kMaxChangeListSize> codes) {
    int size = 0;
    const auto write = [&](CharAttr attribute, int value, bool isDefault) {
        // A value equal to the reference is written as kDefaultValue instead of its number.
        WriteFormatCode(&codes[size], {attribute, isDefault ? kDefaultValue : static_cast<int16_t>(value), 0});
        size += kFormatCodeSize;
    };

    const ParaFormat& paraFormat = doc.paraFormats[paragraph.format];
    // The style that holds after the change: the new one, or the old one when the new format
    // leaves it open.
    const int style = IsMixed(newFormat.style) ? oldFormat.style : newFormat.style;
    const CharFormat& reference = FmtParaDefaultFormat(doc, style, paraFormat);

    // A style code replaces the whole format, so the other codes start from what it leaves.
    const CharFormat* from = &oldFormat;
    // Needs a known old style and an existing new one. If the new style already brings size 240
    // and the new format asks for 240 and italic, the style code is followed by a code for italic
    // only, provided the style is upright.
    if (!IsMixed(oldFormat.style) && style != oldFormat.style && doc.charStyles.Has(style)) {
        from = &reference;
        // Compares addresses, not contents: it asks whether the reference is the very format that
        // the paragraph names.
        write(CharAttr::Style, doc.charStyles[style].format, &reference == &doc.charFormats[paraFormat.charFormat]);
    }
    for (const CharField& field : kCharFields) {
        // An attribute mixed on either side gets no code, as there is no single value to compare
        // or to set. Going from italic to upright where the reference is upright writes
        // kDefaultValue.
        if (field.id != CharAttr::Style && !field.IsMixed(*from) && !field.IsMixed(newFormat) &&
            field.Differs(*from, newFormat))
            write(field.id, field.Value(newFormat), !field.Differs(reference, newFormat));
    }
    return size;
}

void FmtCharToAttrArray(const CharFormat& format, CharAttrValues& values) {
    // Whatever kind of field an attribute has, its mixed state appears here as kMixedShort.
    values.fill(kMixedShort);
    for (const CharField& field : kCharFields) {
        if (!field.IsMixed(format))
            values[static_cast<int>(field.id)] = field.Value(format);
    }
}

void FmtSetAttrValue(CharFormat& format, CharAttr attribute, int value) {
    const auto field = std::ranges::find(kCharFields, attribute, &CharField::id);
    // An attribute without a row is ignored.
    if (field != std::end(kCharFields))
        field->Set(format, value);
}

void FmtCopyAttr(const CharFormat& from, CharFormat& to, CharAttr attribute) {
    CopyWhere(kCharFields, from, to, [&](const CharField& field) { return field.id == attribute; });
}

uint32_t FmtCharDiffMask(const CharFormat& format, const CharFormat& base, int sizePercent) {
    uint32_t mask = 0;
    for (const CharField& field : kCharFields) {
        // The size is compared with the scaled base, in whole points, and the rest as stored.
        // Style and extra have no bit, so a difference in them doesn't show in the mask.
        if (field.id == CharAttr::Size ? !FmtSizeMatchesScaled(format, base, PercentOrSame(sizePercent))
                                       : field.Differs(format, base))
            mask |= field.diffBit;
    }
    return mask;
}

// Gives 0 when no attribute in the table differs.
uint32_t FmtParaFormatDiff(const ParaFormat& a, const ParaFormat& b) {
    uint32_t mask = 0;
    for (const ParaField& field : kParaFields) {
        if (field.Differs(a, b))
            mask |= field.diffBit;
    }
    return mask;
}

void FmtRederiveFromBase(const CharFormat& base, CharFormat& dependent, uint32_t mask, int sizePercent) {
    CharFormat scaled = base;
    scaled.size =
        static_cast<int16_t>(std::min(UtilMulDiv(base.size, PercentOrSame(sizePercent), kSameSizePercent), INT16_MAX));
    CopyWhere(kCharFields, scaled, dependent,
              [&](const CharField& field) { return field.IsInherited() && (mask & field.diffBit) == 0; });
}

void FmtRederiveParaFromBase(const ParaFormat& base, ParaFormat& dependent, uint32_t mask) {
    // A mask of 0 makes the dependent format take over the whole table from the base.
    CopyWhere(kParaFields, base, dependent, [&](const ParaField& field) { return (mask & field.diffBit) == 0; });
}

void FmtReplaceInheritedValues(const CharFormat& oldBase, const CharFormat& newBase, CharFormat& format) {
    // A value equal to the old base's counts as inherited, even if it was set on purpose. When the
    // base goes from size 200 to 240, a format of 200 becomes 240 and one of 220 stays.
    CopyWhere(kCharFields, newBase, format,
              [&](const CharField& field) { return field.IsInherited() && !field.Differs(oldBase, format); });
}
