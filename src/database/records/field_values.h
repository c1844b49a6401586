// Between the values in a table's buffers and the texts that the user sees and types. Only texts, numbers and logical
// values have such a text.
#pragma once

#include <optional>
#include <string>

#include "database/database.h"

struct FieldShape {
    TableFieldType type;
    int width;
    int decimals;
};

/// Room for the value of any valid text.
struct alignas(double) FieldValue {
    char bytes[256];
};

/// `value` is left alone on failure. A field of a type that has no text fails without an error.
bool DbFieldFromText(const FieldShape& shape, std::string_view text, std::span<char> value, FieldError& error);
std::optional<std::string> DbFieldToText(const FieldShape& shape, std::span<const char> value);

/// The string that explains an error; 0 for none.
int DbFieldErrorText(FieldError error);
void DbShowFieldError(FieldError error, HWND owner);
