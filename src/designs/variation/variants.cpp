#include "designs/variation/variants.h"

#include <algorithm>

namespace {

// The first entry that passes, or else the very first.
template <typename Entry, typename Test>
const Entry* PickEntry(VariantSet<Entry> set, int& place, Test passes) {
    const auto found = std::ranges::find_if(set, passes);
    place = found != set.end() ? static_cast<int>(found - set.begin()) : 0;
    return &set[place];
}

template <typename Entry>
int SetNumber(std::span<VariantSet<Entry>> sets, int choice) {
    return std::clamp(choice, 0, CountOf(sets));
}

template <typename Entry, typename Test>
const Entry* PickVariant(std::span<VariantSet<Entry>> sets, int choice, int& place, Test passes) {
    const int number = SetNumber(sets, choice);
    return number > 0 ? PickEntry(sets[number - 1], place, passes) : nullptr;
}

}  // namespace

ItemStyles ChosenVariants::Styles(int side) const {
    const auto values = [&](const auto* variant) { return variant ? variant->values[side] : nullptr; };
    return {objects ? objects->paraFormats[side] : nullptr, values(fonts), values(sizes), values(colours)};
}

ChosenVariants VarLookUp(const DesignBlock& block, const DesignChoices& choices, int stock) {
    ChosenVariants chosen;
    if (block.layouts.empty())
        return chosen;
    const DesignLayout& layout = block.layouts[std::clamp(choices.layout, 0, CountOf(block.layouts) - 1)];
    const auto servesStock = [&](const auto& entry) { return entry.stocks.Has(stock); };
    const auto servesFont = [&](const SizeVariant& entry) {
        return servesStock(entry) && entry.fonts.Has(SetNumber(layout.fontSets, choices.font));
    };

    DesignChoices& entries = chosen.entries;
    const ObjectVariant* base = PickEntry(layout.baseEntries, entries.layout, servesStock);
    const ObjectVariant* accent = PickVariant(layout.accentSets, choices.accent, entries.accent, servesStock);
    chosen.objects = accent ? accent : base;
    chosen.fonts = PickVariant(layout.fontSets, choices.font, entries.font, servesStock);
    chosen.sizes = PickVariant(layout.sizeSets, choices.size, entries.size, servesFont);
    chosen.colours = PickVariant(layout.colourSets, choices.colour, entries.colour, servesStock);
    return chosen;
}

FlagSet<PendingChange> VarDifferences(const DesignChoices& a, const DesignChoices& b) {
    FlagSet<PendingChange> changes;
    changes.Assign(PendingChange::Layout, a.layout != b.layout);
    changes.Assign(PendingChange::Accent, a.accent != b.accent);
    changes.Assign(PendingChange::Font, a.font != b.font);
    changes.Assign(PendingChange::Size, a.size != b.size);
    changes.Assign(PendingChange::Colour, a.colour != b.colour);
    return changes;
}
