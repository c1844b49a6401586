// Every length that a dialog of the program shows has as many decimal places as every other in the same unit, so that
// a size reads the same in the sheet's dialog, its page's and an object's.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "dialogs/fields/field.h"
#include "support/layout_walk.h"

namespace {

bool ShowsALength(FieldType type) {
    switch (type) {
    case FieldType::PageSize:
    case FieldType::OrientedPageSize:
    case FieldType::Measure:
    case FieldType::MeasureSpin:
    case FieldType::MeasureList:
    case FieldType::MeasureCombo: return true;
    default: return false;
    }
}

}  // namespace

TEST(LengthPlaces, EveryDialogShowsAUnitWithTheSamePlaces) {
    // For each unit that a field fixes (none: the user's), the places shown and a dialog that shows each.
    std::map<uint32_t, std::map<int, std::set<std::string>>> places;
    int lengths = 0;
    EachLayoutId([&](HMODULE module, int id) {
        const FieldTable fields(module, id);
        if (!fields)
            return;
        for (const DialogField& field : fields.All()) {
            if (!ShowsALength(field.type))
                continue;
            ++lengths;
            places[(field.flags & kUnitFlags).Bits()][field.places].insert((module ? "dialog " : "shared dialog ") +
                                                                           std::to_string(id));
        }
    });
    EXPECT_GT(lengths, 20);
    for (const auto& [unit, shown] : places) {
        std::string where;
        for (const auto& [count, dialogs] : shown)
            where += "\n  " + std::to_string(count) + " places in " + *dialogs.begin() + " and " +
                     std::to_string(dialogs.size() - 1) + " more";
        EXPECT_EQ(shown.size(), 1u) << "unit bits " << unit << ":" << where;
    }
    std::printf("%d length fields in %zu units\n", lengths, places.size());
}
