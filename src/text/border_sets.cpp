/*
 * Keeps paragraph borders and bullets as table entries known by their index, and works with
 * partial records, in which a mixed value stands for one that is not set. An entry is changed by
 * copying it, laying a partial record over the copy and interning the result, which gives the
 * index of an entry that looks the same or stores a new one. The merging functions fold one record
 * after another into a running record, in which values that differ become mixed. Comparison passes
 * over fields that cannot be seen, such as the gap of a single line.
 */
#include "text/border_sets.h"

#include <utility>

#include "document/doc_table.h"
#include "objects/painting/borders.h"

namespace {

const ShortFields<BorderSet> kDistances = {&BorderSet::leftDistance, &BorderSet::topDistance, &BorderSet::rightDistance,
                                           &BorderSet::bottomDistance};
const ByteFields<ShadeRecord> kShadePattern = {&ShadeRecord::kind, &ShadeRecord::firstPercent,
                                               &ShadeRecord::secondPercent};
const ByteFields<ShadeRecord> kShadeColours = {&ShadeRecord::foreground, &ShadeRecord::background};

const ShortFields<BulletFormat> kBulletPlace = {&BulletFormat::x, &BulletFormat::y, &BulletFormat::colour};
const ShortFields<BulletFormat> kDrawnBullet = {&BulletFormat::size};
const ShortFields<BulletFormat> kCharacterBullet = {&BulletFormat::character, &BulletFormat::charFormat};

bool HasLines(const BorderSet& set) {
    return std::ranges::any_of(set.Lines(), &BorderLine::Present);
}

/// Gives the widths that cannot be seen their usual values.
void Normalise(BorderLine& line) {
    // A line that is neither present nor double gets all three widths reset, because this test and
    // the next both apply to it. A present single line keeps its first width and loses only the
    // other two.
    if (!line.Present())
        line.firstWidth = kEmptyBorderLine.firstWidth;
    if (line.kind != LineKind::Double) {
        line.gap = kEmptyBorderLine.gap;
        line.secondWidth = kEmptyBorderLine.secondWidth;
    }
}

/// The fields that only this kind of bullet uses.
ShortFields<BulletFormat> OwnFields(BulletKind kind) {
    // The answer depends on the kind, so callers that change a bullet's kind must do so before
    // they ask for its fields. None and Mixed have no fields of their own.
    if (kind == BulletKind::Round || kind == BulletKind::Diamond)
        return kDrawnBullet;
    return kind == BulletKind::Character ? kCharacterBullet : ShortFields<BulletFormat>{};
}

bool SameBullet(const BulletFormat& a, const BulletFormat& b) {
    const auto same = [&](auto field) { return a.*field == b.*field; };
    // The size test keeps kinds without fields of their own, None among them, from ever matching;
    // NumInternBullet deals with None before it searches.
    return a.kind == b.kind && OwnFields(a.kind).size() != 0 && std::ranges::all_of(kBulletPlace, same) &&
           std::ranges::all_of(OwnFields(a.kind), same);
}

bool BdrLineMatches(const BorderLine& a, const BorderLine& b) {
    if (a.kind != b.kind && a.kind != LineKind::Mixed && b.kind != LineKind::Mixed)
        return false;
    // Two absent lines look alike whatever colour and widths they still carry.
    if (!a.Present())
        return true;
    if (!MatchesValue(a.colour, b.colour) || !MatchesValue(a.firstWidth, b.firstWidth))
        return false;
    return a.kind != LineKind::Double || (MatchesValue(a.gap, b.gap) && MatchesValue(a.secondWidth, b.secondWidth));
}

bool BdrShadeMatches(const ShadeRecord& a, const ShadeRecord& b) {
    if (!MatchesValue(a.kind, b.kind))
        return false;
    if (!a.Present())
        return true;
    if (!MatchesValue(a.foreground, b.foreground) || !MatchesValue(a.background, b.background))
        return false;
    // A tint is decided by its first percentage alone, a kind below the gradients by the second
    // alone, and a gradient by both. Two such patterns that differ only in the percentage they do
    // not use therefore count as equal.
    const bool first = MatchesValue(a.firstPercent, b.firstPercent);
    if (a.kind == shade_kind::Tint)
        return first;
    return (first || a.kind < shade_kind::FirstGradient) && MatchesValue(a.secondPercent, b.secondPercent);
}

}  // namespace

bool BdrSetMatches(const BorderSet& a, const BorderSet& b) {
    // The flags are compared whole, so one differing flag is enough to tell two sets apart, unless
    // either side has the mixed flag.
    if (a.flags != b.flags && !(a.flags | b.flags).Has(BorderSetFlag::SeparateBoxesMixed))
        return false;
    const auto linesMatch = [](const BorderLine* x, const BorderLine* y) { return BdrLineMatches(*x, *y); };
    if (!BdrShadeMatches(a.shade, b.shade) || !std::ranges::equal(a.Lines(), b.Lines(), linesMatch))
        return false;

    const bool extentsDiffer = a.extent != b.extent && a.extent != BorderExtent::Keep && b.extent != BorderExtent::Keep;
    // Without lines the distances are not compared, and the extent counts only if there is shading
    // to fill it. Two sets with neither lines nor shading match even if their extents differ.
    if (!HasLines(a))
        return !(a.shade.Present() && extentsDiffer);
    return !extentsDiffer && std::ranges::all_of(kDistances, [&](auto d) { return MatchesValue(a.*d, b.*d); });
}

int BdrInternBorderSet(Document& doc, BorderSet set) {
    // The flag has to go before the search, since BdrSetMatches compares it along with the others,
    // and the entry about to be stored is in use.
    set.flags.Clear(BorderSetFlag::Free);
    DocTable<BorderSet>& table = doc.borderSets;
    int index = TableFind(table, [&](const BorderSet& entry) { return BdrSetMatches(set, entry); });
    if (index >= 0) {
        table[index].flags.Clear(BorderSetFlag::Free);
        return index;
    }

    const int oldCount = table.count;
    index = TableStore(doc, table, set, [](const BorderSet& entry) { return entry.flags.Has(BorderSetFlag::Free); });
    // A new entry at the end has the old count as its index: with 5 entries before, that is 5. A
    // failed store gives -1, which can never equal the count, so no entry is touched then.
    if (index == oldCount) {
        for (BorderLine* line : table[index].Lines())
            Normalise(*line);
    }
    return index;
}

void BdrApplyShade(const ShadeRecord& partial, ShadeRecord& target) {
    DdlApplyBytes(partial, target, kShadePattern);
    // The pattern is applied first because the test looks at the resulting kind. A partial record
    // that sets a colour but no kind leaves an unshaded target without that colour.
    if (target.Present())
        DdlApplyBytes(partial, target, kShadeColours);
}

void BdrApplyLine(const BorderLine& partial, BorderLine& target) {
    if (partial.kind != LineKind::Mixed)
        target.kind = partial.kind;
    ApplyValue(partial.colour, target.colour);
    DdlApplyShorts(partial, target, {&BorderLine::firstWidth, &BorderLine::gap, &BorderLine::secondWidth});
}

BorderBox BdrAppliedBox(const BorderBox& partial, BorderBox box) {
    for (const auto line : {&BorderBox::top, &BorderBox::bottom, &BorderBox::left, &BorderBox::right})
        BdrApplyLine(partial.*line, box.*line);
    return box;
}

void BdrApplyObjectBorder(const BorderBox& partial, BorderBox& border, Margins& insets) {
    // The new box is worked out from a copy of the border before the exchange puts it in place, so
    // `old` still holds the former lines. The insets need both boxes to follow the difference.
    const BorderBox old = std::exchange(border, BdrAppliedBox(partial, border));
    insets = RndFollowBorder(insets, old, border);
}

int BdrApplyBorderSet(Document& doc, int index, const BorderSet& partial) {
    // This is a copy, so entry `index` stays as it is for whatever else refers to it; the caller
    // must take over the index that is returned, which may be another one.
    BorderSet set = doc.borderSets[index];
    BdrApplyShade(partial.shade, set.shade);
    if (!partial.flags.Has(BorderSetFlag::SeparateBoxesMixed))
        set.flags.Assign(BorderSetFlag::SeparateBoxes, partial.flags.Has(BorderSetFlag::SeparateBoxes));
    if (partial.extent != BorderExtent::Keep && partial.extent != BorderExtent::Mixed)
        set.extent = partial.extent;
    for (size_t i = 0; i < set.Lines().size(); ++i)
        BdrApplyLine(*partial.Lines()[i], *set.Lines()[i]);
    DdlApplyShorts(partial, set, kDistances);
    return BdrInternBorderSet(doc, set);
}

void BdrMergeShade(const ShadeRecord& next, ShadeRecord& merged) {
    DdlMixBytes(next, merged, kShadePattern);
    // The colours of an absent shade cannot be seen, so they must not turn the merged colours
    // mixed.
    if (next.Present())
        DdlMixBytes(next, merged, kShadeColours);
}

void BdrMergeBorderSet(const BorderSet& next, BorderSet& merged) {
    // Once set, the mixed flag stays for the rest of the selection, even if later sets agree with
    // `merged` again.
    if (next.flags.Has(BorderSetFlag::SeparateBoxes) != merged.flags.Has(BorderSetFlag::SeparateBoxes))
        merged.flags.Set(BorderSetFlag::SeparateBoxesMixed);
    BdrMergeShade(next.shade, merged.shade);
    for (size_t i = 0; i < next.Lines().size(); ++i)
        DdlMixBorder(*next.Lines()[i], *merged.Lines()[i]);
    // The extent of a set that shows neither lines nor shading has no effect and is left out of
    // the merge. Distances, below, need lines to matter.
    if ((HasLines(next) || next.shade.Present()) && next.extent != merged.extent)
        merged.extent = BorderExtent::Mixed;
    if (HasLines(next))
        DdlMixShorts(next, merged, kDistances);
}

void BdrBorderSetMixed(BorderSet& set) {
    for (BorderLine* line : set.Lines())
        *line = {LineKind::Mixed, kMixedByte, kMixedShort, kMixedShort, kMixedShort};
    DdlSetShortsMixed(set, kDistances);
    DdlSetBytesMixed(set.shade, kShadePattern);
    DdlSetBytesMixed(set.shade, kShadeColours);
    // Keep rather than Mixed, because BdrSetMatches lets only Keep match every extent.
    // BdrApplyBorderSet leaves the target's extent alone for both.
    set.extent = BorderExtent::Keep;
    set.flags.Set(BorderSetFlag::SeparateBoxesMixed);
}

void BdrFillBorderSet(const BorderSet& base, BorderSet& partial) {
    for (size_t i = 0; i < base.Lines().size(); ++i)
        BdrApplyLine(*base.Lines()[i], *partial.Lines()[i]);
    DdlApplyShorts(base, partial, kDistances);
    BdrApplyShade(base.shade, partial.shade);
    // A choice that the partial record has already made about separate boxes outlasts the filling;
    // only an open one is taken from `base`.
    if (partial.flags.Has(BorderSetFlag::SeparateBoxesMixed))
        partial.flags = base.flags;
}

int NumInternBullet(Document& doc, BulletFormat bullet) {
    // As soon as the table holds anything, entry 0 serves for every bullet of kind None, so no
    // further entries are made for it.
    if (doc.bullets.count > 0 && bullet.kind == BulletKind::None)
        return 0;
    bullet.free = false;
    const int index =
        TableFind(doc.bullets, [&](const BulletFormat& entry) { return !entry.free && SameBullet(entry, bullet); });
    return index >= 0 ? index
                      : TableStore(doc, doc.bullets, bullet, [](const BulletFormat& entry) { return entry.free; });
}

int NumMergeBullet(Document& doc, int index, const BulletFormat& partial) {
    BulletFormat bullet = doc.bullets[index];
    if (partial.kind != BulletKind::Mixed)
        bullet.kind = partial.kind;
    DdlApplyShorts(partial, bullet, kBulletPlace);
    // The fields follow from the kind just settled. A partial record that sets only a size of 67,
    // applied to a character bullet, changes nothing here, as that kind uses the character and its
    // format instead.
    DdlApplyShorts(partial, bullet, OwnFields(bullet.kind));
    return NumInternBullet(doc, bullet);
}

void NumMergeBulletSel(const BulletFormat& next, BulletFormat& merged) {
    if (next.kind != merged.kind)
        merged.kind = BulletKind::Mixed;
    // The kind is None here only when both bullets are None, and then there is no place or size to
    // compare.
    if (merged.kind == BulletKind::None)
        return;
    DdlMixShorts(next, merged, kBulletPlace);
    DdlMixShorts(next, merged, OwnFields(next.kind));
}

void NumBulletMixed(BulletFormat& bullet) {
    bullet = {BulletKind::Mixed, kMixedShort, kMixedShort, kMixedShort, kMixedShort, kMixedShort, kMixedShort};
}

void NumFillBullet(const BulletFormat& base, BulletFormat& partial) {
    // Read before the assignment overwrites it: a kind that is set survives, while the other
    // fields come from `base`.
    const BulletKind kind = partial.kind == BulletKind::Mixed ? base.kind : partial.kind;
    partial = base;
    partial.kind = kind;
    partial.free = false;
}
