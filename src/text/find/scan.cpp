/*
 * Reads the flow from the caret as a row of elements, forwards or backwards, and selects the first
 * match. ScanText tries the pattern at one element after another, while ScanRun gathers
 * neighbouring elements that have the wanted formats. Both take their elements from a reader,
 * which holds its place and what it knows of the formats there. The view changes only in
 * FndSelect, so a search without a match leaves caret and selection as they were.
 */
#include "text/find/scan.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>

#include "document/inline_codes.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "text/format_tables.h"

namespace {

/// In a pattern, either kind of break. No text has this as a character.
constexpr char kAnyBreak = 0;
constexpr char kEscape = '^';

/// A character, a field, an anchored object, or the end of a paragraph.
struct Element {
    // The end of a paragraph starts behind its last unit and ends at offset 0 of the next. Start
    // comes before end in the text, whichever way the reader goes.
    TextSpot start, end;
    char value;  ///< The first byte of a code.
    bool hasFormats;

    bool IsCode() const { return value == kAnchorCode || value == kFieldCode; }
};

// Matching steps over these units, so a word is found even with a format code or an optional
// hyphen inside it.
bool IsInvisible(char unit) {
    return unit == kFormatCode || unit == kOptionalHyphen;
}

bool ParagraphFits(const Document& doc, const Paragraph& paragraph, const SearchFormats& formats) {
    return !formats.paragraph ||
           FndMatchParaFormat(doc, doc.paraFormats[paragraph.format], *formats.paragraph, formats.extras);
}

/// Reads towards the end of the flow, and keeps the character format up to date on its way. A copy marks a place.
class ForwardReader {
public:
    ForwardReader(const DocView& view, const SearchFormats& formats) : doc_(view.document), formats_(&formats) {
        Enter(*view.caret.position.paragraph, view.caret.position.offset);
    }

    std::optional<Element> Next() {
        Paragraph& paragraph = *at_.paragraph;
        while (at_.offset < paragraph.length) {
            const TextSpot start = at_;
            char* unit = paragraph.text + start.offset;
            // Moves on before the unit is judged, so that a unit passed over is used up too.
            at_.offset += ParUnitSize(paragraph, start.offset);
            if (!IsInvisible(*unit))
                return Element{start, at_, *unit, HasFormats()};
            if (*unit == kFormatCode && formats_->character)
                FmtApplyFormatCode(*doc_, paragraph, unit, format_);
        }
        // No break is reported before the closing paragraph, so a match can't run past the text.
        // The place stays as it is, and a further call gives nothing again.
        if (paragraph.IsEnd() || paragraph.next->IsEnd())
            return std::nullopt;

        // The paragraphs "ab", "" and "cd" read as a, b, \n, \n, c, d, but "ab" and "cd" alone as
        // a, b, \r, c, d. So ^r finds only a break with text on both sides.
        const bool betweenTexts = paragraph.length > 0 && paragraph.next->length > 0;
        const Element end{at_, {paragraph.next, 0}, betweenTexts ? '\r' : '\n', HasFormats()};
        // Must come after the element is made, since the break has the formats of the paragraph
        // that it ends.
        Enter(*paragraph.next, 0);
        return end;
    }

    std::optional<Element> NextCharacter() {
        std::optional<Element> element = Next();
        while (element && element->IsCode())
            element = Next();
        return element;
    }

private:
    void Enter(Paragraph& paragraph, int offset) {
        at_ = {&paragraph, offset};
        paragraphFits_ = ParagraphFits(*doc_, paragraph, *formats_);
        // Looked up once on entry; from here on Next follows the format codes. A negative answer
        // is taken as format 0.
        if (formats_->character)
            format_ = doc_->charFormats[std::max(FmtCharFormatAt(*doc_, paragraph, offset), 0)];
    }

    bool HasFormats() const {
        return paragraphFits_ && (!formats_->character || FndMatchCharFormat(*formats_->character, format_));
    }

    Document* doc_;
    const SearchFormats* formats_;
    TextSpot at_{};
    CharFormat format_{};
    bool paragraphFits_ = false;
};

/// Reads only characters, towards the start of the flow. A copy marks a place.
class BackwardReader {
public:
    BackwardReader(const DocView& view, const SearchFormats& formats)
        : doc_(view.document), formats_(&formats), at_{view.caret.position.paragraph, view.caret.position.offset} {}

    // Crosses from paragraph to paragraph without reporting the break, so its callers must check
    // for themselves whether two elements belong together.
    std::optional<Element> NextCharacter() {
        while (at_.offset > 0 || at_.paragraph->prev) {
            if (at_.offset == 0) {
                at_ = {at_.paragraph->prev, at_.paragraph->prev->length};
                // The answer covers the paragraph's format as well, so it can't outlive the
                // paragraph.
                hasFormats_.reset();
                continue;
            }
            const TextSpot end = at_;
            // Steps back first, which puts the offset on the first byte of the unit; a code is
            // told by that byte.
            at_.offset -= ParUnitSizeBefore(*at_.paragraph, at_.offset);
            const char unit = at_.paragraph->text[at_.offset];
            if (unit == kFormatCode)
                hasFormats_.reset();
            else if (unit > kOptionalHyphen)
                return Element{at_, end, unit, HasFormats()};
        }
        return std::nullopt;
    }

private:
    /// A format can only be worked out from the paragraph's start, so the answer is kept up to the next format code.
    bool HasFormats() {
        // Worked out at the first character that needs it, and then good for those before it until
        // a reset.
        if (!hasFormats_)
            hasFormats_ = ParagraphFits(*doc_, *at_.paragraph, *formats_) && CharacterFits();
        return *hasFormats_;
    }

    bool CharacterFits() const {
        if (!formats_->character)
            return true;
        const int format = FmtCharFormatAt(*doc_, *at_.paragraph, at_.offset);
        return format >= 0 && FndMatchCharFormat(*formats_->character, doc_->charFormats[format]);
    }

    Document* doc_;
    const SearchFormats* formats_;
    TextSpot at_;
    std::optional<bool> hasFormats_;
};

char UpperCase(char character) {
    static const auto table = [] {
        std::array<char, UCHAR_MAX + 1> letters;
        std::iota(letters.begin(), letters.end(), 0);
        // Control characters are left out, so breaks and codes still compare as themselves.
        // Windows fills the table once, at the first call.
        CharUpperBuffA(&letters[' '], letters.size() - ' ');
        return letters;
    }();
    return table[character];
}

std::string WithoutEscapes(std::string_view pattern) {
    std::string plain;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A ^ at the very end stands for itself. "a^n^^b" becomes a, kAnyBreak, ^, b, and an
        // escaped letter without a meaning of its own loses just its ^.
        const bool escaped = pattern[i] == kEscape && i + 1 < pattern.size();
        const char character = pattern[escaped ? ++i : i];
        switch (escaped ? character : 0) {
        case 'n': plain += kAnyBreak; break;
        case 'r': plain += '\r'; break;
        case 't': plain += kTabChar; break;
        default: plain += character;
        }
    }
    return plain;
}

bool Matches(const Element& element, char wanted, bool ignoreCase) {
    if (!element.hasFormats)
        return false;
    if (wanted == kAnyBreak)
        return element.value == '\r' || element.value == '\n';
    return ignoreCase ? UpperCase(element.value) == UpperCase(wanted) : element.value == wanted;
}

bool IsWholeWord(TextSpot start, TextSpot end) {
    if (start.paragraph != end.paragraph)
        return false;
    // A code ends with the byte with which it begins, and that is no letter.
    const Paragraph& paragraph = *start.paragraph;
    int before = start.offset;
    // The neighbour that counts is the nearest visible one. In "re", optional hyphen, "do", a
    // match of "do" has the e before it and is no whole word.
    while (before > 0 && IsInvisible(paragraph.text[before - 1]))
        before -= ParUnitSizeBefore(paragraph, before);
    int after = end.offset;
    while (after < paragraph.length && IsInvisible(paragraph.text[after]))
        after += ParUnitSize(paragraph, after);
    // The edges of the paragraph count as edges of a word, and testing for them first keeps the
    // index within the text.
    return (before == 0 || !IsCharAlphaNumericA(paragraph.text[before - 1])) &&
           (after == paragraph.length || !IsCharAlphaNumericA(paragraph.text[after]));
}

/// Offers the first and the last element of each occurrence to `take`, until it takes one.
template <typename Reader, typename Take>
bool ScanText(Reader reader, std::string_view pattern, bool ignoreCase, Take take) {
    // The pattern must not be empty, as its first character is read unasked. SearchFlow sends an
    // empty one to the format searches.
    while (const std::optional<Element> first = reader.NextCharacter()) {
        if (!Matches(*first, pattern.front(), ignoreCase))
            continue;
        // The copy runs ahead while `reader` stays just behind the first element. Looking for
        // "aab" in "aaab", the try at the first a fails, and the next one can still begin at the
        // second.
        Reader ahead = reader;
        // With a pattern of one character nothing is read ahead, and the match ends where it
        // began.
        std::optional<Element> last = first;
        const bool complete = std::ranges::all_of(pattern.substr(1), [&](char wanted) {
            last = ahead.NextCharacter();
            return last && Matches(*last, wanted, ignoreCase);
        });
        // When `take` refuses, as for part of a word, the search goes on from the next element.
        if (complete && take(*first, *last))
            return true;
    }
    return false;
}

// In the order of reading: going backwards, `first` lies behind `last` in the text.
struct Run {
    Element first, last;
};

/// The first elements in a row that have the formats.
template <typename Next>
std::optional<Run> ScanRun(Next next) {
    std::optional<Run> run;
    while (const std::optional<Element> element = next()) {
        // Elements before the run are skipped, and the first misfit after it ends the loop. An
        // anchored object counts as a misfit whatever its formats.
        if (element->hasFormats && element->value != kAnchorCode)
            run = Run{run ? run->first : *element, *element};
        else if (run)
            break;
    }
    return run;
}

}  // namespace

void FndSelect(DocView& view, TextSpot anchor, TextSpot caret) {
    // Taken off while the ends still tell the old range.
    WpvSetSelectionShown(view, false);
    WpvPutEnd(view.anchor, *anchor.paragraph, anchor.offset);
    WpvPutEnd(view.caret, *caret.paragraph, caret.offset);
    view.selectionMode = SelectionMode::Range;
    view.typingFormatSet = false;
}

bool FndTextForward(DocView& view, const SearchCriteria& criteria) {
    const auto take = [&](const Element& first, const Element& last) {
        if (criteria.wholeWords && !IsWholeWord(first.start, last.end))
            return false;
        // The caret goes to the far end of the match, so a repeated search starts beyond it.
        FndSelect(view, first.start, last.end);
        return true;
    };
    return ScanText(ForwardReader(view, criteria.formats), WithoutEscapes(criteria.pattern), criteria.ignoreCase, take);
}

bool FndTextBackward(DocView& view, const SearchCriteria& criteria) {
    const auto take = [&](const Element& first, const Element& last) {
        // The reader drops breaks, so a c ending one paragraph and a d beginning the next would
        // pass for "cd"; such a pair is refused. The first element read is the later one, hence
        // the swapped ends.
        if (first.end.paragraph != last.start.paragraph || (criteria.wholeWords && !IsWholeWord(last.start, first.end)))
            return false;
        FndSelect(view, first.end, last.start);
        return true;
    };
    // The reader meets the characters last to first, so "abc" is looked for as "cba".
    const std::string reversed(criteria.pattern.rbegin(), criteria.pattern.rend());
    return ScanText(BackwardReader(view, criteria.formats), reversed, criteria.ignoreCase, take);
}

bool FndFormatForward(DocView& view, const SearchFormats& formats) {
    ForwardReader reader(view, formats);
    // Next also delivers fields and ends of paragraphs, so the run may take them in.
    const std::optional<Run> run = ScanRun([&] { return reader.Next(); });
    if (run)
        FndSelect(view, run->first.start, run->last.end);
    return run.has_value();
}

bool FndFormatBackward(DocView& view, const SearchFormats& formats) {
    BackwardReader reader(view, formats);
    // Fields, objects and breaks are not delivered here, so they don't interrupt a run.
    const std::optional<Run> run = ScanRun([&] { return reader.NextCharacter(); });
    if (run)
        FndSelect(view, run->first.end, run->last.start);
    return run.has_value();
}
