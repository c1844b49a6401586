// Inline codes as strings, to be joined with a test's text.
#pragma once

#include <string>

#include "text/fields/field_codes.h"

// The result holds binary data and may contain zero bytes, so join it as a std::string and not
// through c_str(). The value is kept in 16 bits, from -32768 to 32767.
inline std::string Code(CharAttr attribute, int value) {
    std::string code(kFormatCodeSize, 0);
    WriteFormatCode(code.data(), {attribute, static_cast<int16_t>(value), 0});
    return code;
}

inline std::string Anchor(PageObject* object) {
    std::string code(kAnchorCodeSize, 0);
    SetAnchorObject(code.data(), object);
    return code;
}

inline std::string Field(FieldKind type, int bodyEnd) {
    return FldNewCode(type, bodyEnd);
}

inline std::string ListNumber(ListStyle style = ListStyle::Joined) {
    std::string code = Field(FieldKind::ListNumber, list_field::Text + list_field::kTextSize);
    code[list_field::Style] = static_cast<char>(style);
    return code;
}

/// A field that goes on showing `text`.
inline std::string FixedField(const std::string& text) {
    // The body is four bytes longer than the text: "abc" gives 7, of which three are overwritten
    // below and four stay as FldNewCode left them.
    const int size = static_cast<int>(text.size()) + 4;
    std::string code = Field(FieldKind::UserInfo, user_field::Text + size);
    SetCodeValue<int16_t>(&code[user_field::TextSize], static_cast<int16_t>(size));
    return code.replace(user_field::Text, text.size(), text);
}
