// The families of field types that the runtime treats alike.
#pragma once

#include "dialogs/fields/field.h"

// None covers every type outside the three number families, so comparing with it is the test for a
// number field.
enum class NumberForm { None, Integer, Decimal, Measure };

// Plain, spin, list and combo variants collapse into one form: MeasureSpin and MeasureCombo both
// give Measure. A type that has no case here falls to the default and counts as no number at all.
constexpr NumberForm NumberFormOf(FieldType type) {
    using enum FieldType;
    switch (type) {
    case Integer:
    case IntegerSpin:
    case IntegerList:
    case IntegerCombo: return NumberForm::Integer;
    case Decimal:
    case DecimalSpin:
    case DecimalList:
    case DecimalCombo: return NumberForm::Decimal;
    case Measure:
    case MeasureSpin:
    case MeasureList:
    case MeasureCombo: return NumberForm::Measure;
    default: return NumberForm::None;
    }
}

constexpr bool HasSpin(FieldType type) {
    return type == FieldType::IntegerSpin || type == FieldType::DecimalSpin || type == FieldType::MeasureSpin;
}

// Spin types are included, so IntegerSpin passes both this and HasSpin. TakeWords reads the stored
// words of these types as a range, a step and a message instead of offsets.
constexpr bool IsNumberEdit(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Decimal || type == FieldType::Measure || HasSpin(type);
}

constexpr bool IsNumberListBox(FieldType type) {
    return type == FieldType::IntegerList || type == FieldType::DecimalList || type == FieldType::MeasureList;
}

constexpr bool IsNumberCombo(FieldType type) {
    return type == FieldType::IntegerCombo || type == FieldType::DecimalCombo || type == FieldType::MeasureCombo;
}

constexpr bool IsButtonGroup(FieldType type) {
    return type == FieldType::Check || type == FieldType::Radio || type == FieldType::MixedCheck;
}

constexpr bool IsChooser(FieldType type) {
    return type == FieldType::OpenChooser || type == FieldType::SaveChooser || type == FieldType::FolderChooser;
}

constexpr bool IsPageSize(FieldType type) {
    return type == FieldType::PageSize || type == FieldType::OrientedPageSize;
}

constexpr bool HasTabPages(FieldType type) {
    return type == FieldType::TabPages || type == FieldType::CallerTabPages;
}

/// Whether `count` is the number of the field's controls.
constexpr bool CountsControls(FieldType type) {
    // For other types `count` has other meanings, such as the entries of a list or the pages of a
    // tab field.
    return IsButtonGroup(type) || HasSpin(type) || IsPageSize(type) || type == FieldType::Choice;
}

// The test of `data` matters: a field stored with data offset 0 gets no block, and DrtFreeFields
// would otherwise unlink one that does not exist.
inline bool IsColourList(const DialogField& field) {
    return field.type == FieldType::TextCombo && field.flags.Has(FieldFlag::ColourList) && field.data;
}
