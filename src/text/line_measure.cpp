/*
 * Sums character widths in the selected measuring font to tell how far a piece's first bytes
 * reach. LayLineTextWidth falls back on the piece's stored width where its text cannot be
 * measured, and for a justified piece adds the share per blank that LayJustifySpace derives from
 * the spare room. No font is selected here, so a result holds only for the font selected at the
 * time of the call.
 */
#include "text/line_measure.h"

#include <algorithm>
#include <string_view>

#include "foundation/util.h"
#include "text/font_cache.h"

namespace {

constexpr char kParagraphMark = '\xB6';

/// The pieces of a paragraph that waits for layout may reach beyond its text.
std::string_view TextFrom(const Paragraph& paragraph, const TextLine& piece, int count) {
    const std::string_view text(paragraph.text, paragraph.length);
    // The offset is clamped because substr throws beyond the end, while a count that is too large
    // is simply cut.
    return text.substr(std::min<int>(piece.offset, paragraph.length), count);
}

int TextWidth(std::string_view text) {
    int width = 0;
    for (const char c : text)
        width += FmtCharWidth(c);
    return width;
}

bool IsLastPiece(const Paragraph& paragraph, const TextLine& piece) {
    return &piece == paragraph.lines + paragraph.lineCount - 1;
}

}  // namespace

int LayJustifySpace(const Paragraph& paragraph, const TextLine& piece, int& countedLength) {
    std::string_view text = TextFrom(paragraph, piece, piece.length);
    int available = piece.width;
    // Blanks hang over the end only where a line or segment stops. A piece that is followed by
    // more of its segment keeps its blanks, and they are stretched too.
    if (IsLastPiece(paragraph, piece) || (&piece)[1].flags.Has(LineFlag::SegmentStart)) {
        for (; text.ends_with(' '); text.remove_suffix(1))
            available -= FmtCharWidth(' ');
    }
    countedLength = static_cast<int>(text.size());

    const int spare = available - TextWidth(text) - (piece.flags.Has(LineFlag::Hyphen) ? LayHyphenWidth() : 0);
    const auto blanks = std::ranges::count(text, ' ');
    // A spare width of 10 over 4 blanks gives 2.5, stored as 163840. Without blanks or spare room
    // the result is 0, which also avoids a division by zero.
    return blanks > 0 && spare > 0 ? static_cast<int>(spare * kFixedPointOne / blanks) : 0;
}

int LayLineTextWidth(const Paragraph& paragraph, const TextLine& piece, int count) {
    if (count <= 0)
        return 0;
    if (piece.flags.Has(LineFlag::Object))
        return piece.width - (IsLastPiece(paragraph, piece) ? LayParaMarkWidth() : 0);
    // A piece that reaches beyond the text has no bytes to measure there, so the width from its
    // last layout stands in.
    if (piece.offset + count > paragraph.length)
        return piece.width;

    const std::string_view text = TextFrom(paragraph, piece, count);
    if (!piece.flags.Has(LineFlag::Justified))
        return TextWidth(text);
    int countedLength = 0;
    const int64_t extra = LayJustifySpace(paragraph, piece, countedLength);
    const auto blanks = std::ranges::count(text.substr(0, countedLength), ' ');
    // Half a unit is added so that the sum is rounded: 3 blanks at 2.5 add 8, not 7.
    return TextWidth(text) + static_cast<int>((blanks * extra + kFixedPointOne / 2) / kFixedPointOne);
}

int LayParaMarkWidth() {
    return FmtCharWidth(FmtMeasureHasChar(kParagraphMark) ? kParagraphMark : ' ');
}

int LayHyphenWidth() {
    return FmtCharWidth('-');
}
