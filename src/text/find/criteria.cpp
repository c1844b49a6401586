/*
 * Decides whether a format in a document fits a partial one that is searched for. The values, the
 * groups of bits and the extras all have to agree, and the comparison stops at the first that does
 * not; a mixed value leaves its question open.
 */
#include "text/find/criteria.h"

#include <algorithm>

#include "text/border_sets.h"

namespace {

template <typename Record, typename... Fields>
bool ValuesMatch(const Record& a, const Record& b, Fields... fields) {
    return (MatchesValue(a.*fields, b.*fields) && ...);
}

template <typename Format>
bool GroupsMatch(const Format& a, const Format& b, std::initializer_list<BitField> groups) {
    return std::ranges::all_of(
        groups, [&](BitField group) { return a.IsMixed(group) || b.IsMixed(group) || a.Get(group) == b.Get(group); });
}

bool BulletMatches(const BulletFormat& searched, const BulletFormat& actual) {
    using Bullet = BulletFormat;
    if (searched.kind != actual.kind && searched.kind != BulletKind::Mixed && actual.kind != BulletKind::Mixed)
        return false;
    // The kind that the text really has decides what is compared, as the searched kind may be
    // mixed. For a kind without values of its own here, the agreement above is enough.
    switch (actual.kind) {
    case BulletKind::Round:
    case BulletKind::Diamond: return ValuesMatch(searched, actual, &Bullet::size, &Bullet::x, &Bullet::y);
    case BulletKind::Character:
        return ValuesMatch(searched, actual, &Bullet::colour, &Bullet::character, &Bullet::charFormat);
    default: return true;
    }
}

bool TabsMatch(const TabSet& searched, const TabSet& actual) {
    // The stop is a copy, so clearing its flag leaves the searched set as it was. Further stops in
    // the paragraph do no harm: a search for a stop at 720 is met by stops at 720 and 1440.
    const auto isPresent = [&](TabStop stop) {
        stop.notCommon = false;
        return std::ranges::count(actual.Stops(), stop) > 0;
    };
    return MatchesValue(searched.defaultInterval, actual.defaultInterval) &&
           std::ranges::all_of(searched.Stops(), isPresent);
}

bool ExtrasMatch(const Document& doc, const ParaFormat& actual, const ParaChangeExtras& extras) {
    // An extra that is null asks for nothing; the others are compared with the table entries that
    // the paragraph's format names.
    return (!extras.charChange || FndMatchCharFormat(*extras.charChange, doc.charFormats[actual.charFormat])) &&
           (!extras.bullet || BulletMatches(*extras.bullet, doc.bullets[actual.bullet])) &&
           (!extras.borderSet || BdrSetMatches(*extras.borderSet, doc.borderSets[actual.borderSet])) &&
           (!extras.tabSet || TabsMatch(*extras.tabSet, doc.tabSets[actual.tabSet]));
}

}  // namespace

bool FndMatchCharFormat(const CharFormat& searched, const CharFormat& actual) {
    using namespace char_bits;
    using Format = CharFormat;
    return ValuesMatch(searched, actual, &Format::style, &Format::face, &Format::size, &Format::smallCaps,
                       &Format::colour, &Format::spacing, &Format::width, &Format::raiseSize, &Format::raise) &&
           GroupsMatch(searched, actual, {Weight, Underline, Italic, StrikeThrough, AllCaps, DoubleUnderline});
}

// The actual format comes first here, unlike in FndMatchCharFormat. ValuesMatch takes both as one
// type, so swapping the two by mistake would still compile.
bool FndMatchParaFormat(const Document& doc, const ParaFormat& actual, const ParaChange& searched,
                        const ParaChangeExtras* extras) {
    using namespace para_bits;
    using Format = ParaFormat;
    return ValuesMatch(searched, actual, &Format::level, &Format::leftIndent, &Format::rightIndent,
                       &Format::firstIndent, &Format::spaceBefore, &Format::spaceAfter, &Format::lineSpacing) &&
           GroupsMatch(searched, actual,
                       {Alignment, Hyphenation, ColumnBreak, PageBreak, KeepWithNext, KeepTogether, WidowControl}) &&
           (!extras || ExtrasMatch(doc, actual, *extras));
}
