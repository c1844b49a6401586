/*
 * Keeps dialog fields as integers in the Dialogs settings, with `ValueFor` deciding for both
 * directions whether a type is kept; loading uses its corrected value, while saving writes the
 * field's own.
 */
#include "dialogs/saved_fields.h"

#include <algorithm>
#include <optional>

#include "dialogs/fields/field.h"

namespace {

/// The value that the field takes for a stored one; nothing for a type that is not kept.
std::optional<int> ValueFor(const DialogField& field, int stored) {
    switch (field.type) {
    case FieldType::Check:
    case FieldType::MixedCheck: return stored != 0 ? 1 : 0;
    case FieldType::Radio: return stored >= 0 && stored <= field.count ? stored : 0;
    // Only the low 16 bits count, so 65535 loads as -1.
    case FieldType::OpenChooser:
    case FieldType::SaveChooser: return static_cast<int16_t>(stored);
    // With three pages, 7 becomes 2 and -1 becomes 0; without pages the result is 0.
    case FieldType::TabPages: return std::max(0, std::min(stored, field.count - 1));
    default: return std::nullopt;
    }
}

}  // namespace

bool PnmLoadDialogItem(ProfileName key, DialogField& field, int fallback) {
    const std::optional<int> value = ValueFor(field, PnmGetInt(ProfileName::Dialogs, key, fallback));
    if (value)
        field.SetValue(*value);
    return value.has_value();
}

bool PnmSaveDialogItem(ProfileName key, const DialogField& field) {
    const bool kept = ValueFor(field, field.value).has_value();
    if (kept)
        PnmSetInt(ProfileName::Dialogs, key, field.value);
    return kept;
}
