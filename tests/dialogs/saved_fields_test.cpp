/*
 * Saves dialog fields to the profile and loads them back, to see that a stored value is brought
 * into the range the field can show.
 */
#include "dialogs/saved_fields.h"

#include <gtest/gtest.h>

#include "dialogs/fields/field.h"
#include "foundation/profile.h"

TEST(SavedFields, ComeBackWithinWhatTheFieldCanShow) {
    PrfSetFiles("", "test");
    const struct {
        FieldType type;
        int saved, loaded;
        bool kept;
    } cases[] = {
        {FieldType::Check, 2, 1, true},    {FieldType::Radio, 3, 3, true},     {FieldType::Radio, 4, 0, true},
        {FieldType::TabPages, 7, 2, true}, {FieldType::TabPages, -1, 0, true}, {FieldType::Integer, 5, 99, false},
    };
    for (const auto& c : cases) {
        DialogField field;
        field.type = c.type;
        field.count = 3;
        field.value = c.saved;
        EXPECT_EQ(PnmSaveDialogItem(ProfileName::Preferences, field), c.kept);
        // No row is saved as 99, so a field still holding it afterwards, as the integer does, was
        // not loaded.
        field.value = 99;
        EXPECT_EQ(PnmLoadDialogItem(ProfileName::Preferences, field, 0), c.kept);
        EXPECT_EQ(field.value, c.loaded) << c.saved;
        EXPECT_EQ(field.flags.Has(FieldFlag::Changed), c.kept);
    }
}
