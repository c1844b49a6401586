/*
 * Counts list numbers in the order in which the layout meets them and writes each one's text into
 * its field code. The running count is one static record shared by all flows. A counted number
 * also keeps its level and counters in its own code, from where NumListText picks the count up
 * again when NumForget has marked it as unknown.
 */
#include "text/fields/numbering.h"

#include <algorithm>

#include "foundation/util.h"
#include "platform/base/text.h"
#include "text/fields/fields.h"

namespace {

constexpr int kUnknownLevel = -1;
constexpr int kLettersInAlphabet = 26;

/// Where the count stands, carried from one list number to the next.
struct Numbering {
    int level = 0;
    uint8_t counters[list_field::kLevels] = {};
    int outlineLevel = 0;  ///< Of the paragraph that held the last number.
} numbering;

int OutlineLevel(const Document& doc, const Paragraph& paragraph) {
    return doc.paraFormats[paragraph.format].level;
}

bool StartsList(const Document& doc, const Paragraph& paragraph) {
    return paragraph.flags.HasAny({ParaFlag::StartsSection, ParaFlag::StartsPageLayout}) &&
           doc.sections.Has(paragraph.section) &&
           doc.sections[paragraph.section].flags.Has(SectionFlag::RestartsNumbering);
}

// Steps back by whole units, so that a byte inside another code is not mistaken for the start of
// one.
bool FindNumberBefore(const Paragraph& paragraph, int& offset) {
    while (offset > 0) {
        offset -= ParUnitSizeBefore(paragraph, offset);
        const char* code = paragraph.text + offset;
        if (*code == kFieldCode && FieldKindOf(code) == FieldKind::ListNumber && FldCodeIsSound(code))
            return true;
    }
    return false;
}

/// The paragraph with the last list number before `offset`, which becomes that code's offset; null when there is none.
const Paragraph* NumFindPrevList(const Document& doc, const Paragraph& paragraph, int& offset) {
    // The flag of the paragraph that is being laid out is not up to date yet.
    if (FindNumberBefore(paragraph, offset))
        return &paragraph;
    // The test is made on the paragraph being left: one that starts a list is still searched
    // itself, but nothing in front of it is.
    for (const Paragraph* at = &paragraph; at->prev && !StartsList(doc, *at);) {
        at = at->prev;
        // An offset of 0 makes FindNumberBefore give up at once, so the text of a paragraph
        // without numbers is not walked.
        offset = at->flags.Has(ParaFlag::HasNumbering) ? at->length : 0;
        if (FindNumberBefore(*at, offset))
            return at;
    }
    return nullptr;
}

/// Takes the count over from the number before the one at `offset`.
void ResumeCount(const Document& doc, const Paragraph& paragraph, int offset) {
    NumRestart();
    const Paragraph* previous = NumFindPrevList(doc, paragraph, offset);
    if (!previous)
        return;
    const char* code = previous->text + offset;
    numbering.level = std::min<int>(code[list_field::Level], list_field::kLevels);
    std::copy_n(code + list_field::Counters, numbering.level, numbering.counters);
    numbering.outlineLevel = OutlineLevel(doc, *previous);
}

// Going deeper sets the new counters to 1; staying or going up adds one at that level. A level 1
// heading gives 1, body text behind it 1.1 and then 1.2, the next such heading 2, and body text
// after that 2.1, since deeper counters are refilled before they are used again.
void CountNumber(int outlineLevel) {
    // Body text is numbered one level below the heading that it follows.
    int level = outlineLevel != 0 ? outlineLevel : numbering.level + (numbering.outlineLevel != 0 ? 1 : 0);
    // Body text before any heading comes out as 0, and `level - 1` is an index below.
    level = std::clamp(level, 1, list_field::kLevels);

    if (numbering.level >= level)
        ++numbering.counters[level - 1];
    else
        std::fill(numbering.counters + numbering.level, numbering.counters + level, 1);
    numbering.level = level;
    numbering.outlineLevel = outlineLevel;
}

void WriteJoined(std::span<char> text) {
    for (int i = 0; i < numbering.level; ++i) {
        char piece[8];
        FormatText(piece, "%d.", numbering.counters[i]);
        AppendText(text, piece);
    }
}

// 27 gives the first letter again, and 0 the last: a negative remainder stays negative in C++,
// hence the added 26.
char Letter(char first, int number) {
    return static_cast<char>(first + ((number - 1) % kLettersInAlphabet + kLettersInAlphabet) % kLettersInAlphabet);
}

}  // namespace

void NumRestart() {
    numbering = {};
}

void NumForget() {
    numbering.level = kUnknownLevel;
}

char* NumListText(TextFlow& flow, const Paragraph& paragraph, char* code) {
    const Document& doc = *flow.document;
    const std::span text(code + list_field::Text, list_field::kTextSize);
    const bool joined = static_cast<ListStyle>(code[list_field::Style]) == ListStyle::Joined;
    if (doc.flags.Has(DocFlag::ShowFieldCodes)) {
        // Nothing is counted while codes are shown, so the next real number has to read the count
        // back from the text.
        NumForget();
        FldCodeName(text, joined ? CodeName::ListJoined : CodeName::ListLevel);
        return text.data();
    }

    if (numbering.level == kUnknownLevel)
        ResumeCount(doc, paragraph, static_cast<int>(code - paragraph.text));
    CountNumber(OutlineLevel(doc, paragraph));
    code[list_field::Level] = static_cast<char>(numbering.level);
    std::copy_n(numbering.counters, numbering.level, code + list_field::Counters);

    // WriteJoined only appends, so it needs an empty text to start from.
    std::ranges::fill(text, 0);
    if (joined)
        WriteJoined(text);
    else
        NumFormat(numbering.level, numbering.counters[numbering.level - 1], text);
    return text.data();
}

void NumFormat(int style, int number, std::span<char> text) {
    enum Style { Roman = 1, Capital, Decimal, Small, DecimalInBrackets, SmallInBrackets, RomanInBrackets };
    constexpr int kLastStyle = 16;
    constexpr int kCycle = RomanInBrackets - Decimal + 1;
    // Styles 8 to 16 repeat 3 to 7: 8 gives 3 + 5 % 5 = 3, and 12 gives 3 + 9 % 5 = 7. Others
    // outside 1 to 7 get an empty text.
    if (style > RomanInBrackets && style <= kLastStyle)
        style = Decimal + (style - Decimal) % kCycle;

    char roman[80];
    NumRoman(number, roman);
    switch (style) {
    case Roman: CopyText(text, roman); break;
    case Capital: FormatText(text, "%c", Letter('A', number)); break;
    case Decimal: FormatText(text, "%d.", number); break;
    case Small: FormatText(text, "%c)", Letter('a', number)); break;
    case DecimalInBrackets: FormatText(text, "(%d)", number); break;
    case SmallInBrackets: FormatText(text, "(%c)", Letter('a', number)); break;
    case RomanInBrackets:
        GfxStrLower(roman);
        FormatText(text, "(%s)", roman);
        break;
    default: CopyText(text, ""); break;
    }
}

bool NumRoman(int number, std::span<char> text) {
    // Ordered from large to small, with the subtractive pairs as entries of their own, so plain
    // subtraction is enough: 1994 gives M, CM, XC, IV. Zero gives an empty text.
    static constexpr struct {
        int value;
        const char* letters;
    } kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                     {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    CopyText(text, "");
    for (const auto& numeral : kNumerals) {
        for (; number >= numeral.value; number -= numeral.value) {
            if (!AppendText(text, numeral.letters))
                return false;
        }
    }
    return true;
}
