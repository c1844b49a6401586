// The codes inside paragraph text. Each begins and ends with its code byte, so the text can be walked both ways:
//
//     format   1, attribute, value (2), resulting format (2), 1
//     anchor   2, zeros (4), handle of the object (4), 2
//     field    3, body length (2), type, body, 255, body length (2), 3
//
// Numbers are little-endian and not aligned. Text is checked when it is read from a file, so in memory every code is
// whole.
#pragma once

#include <cstdint>
#include <cstring>

#include "document/mixed_values.h"
#include "document/paragraph.h"

struct PageObject;

inline constexpr char kFormatCode = 1;
inline constexpr char kAnchorCode = 2;
inline constexpr char kFieldCode = 3;
inline constexpr char kOptionalHyphen = 4;
inline constexpr char kTabChar = 9;
inline constexpr char kLineBreak = 10;

inline constexpr int kFormatCodeSize = 7;
inline constexpr int kAnchorCodeSize = 10;
inline constexpr int kFieldHeadSize = 4;
inline constexpr int kFieldTrailerSize = 4;
inline constexpr int kFieldFrameSize = kFieldHeadSize + kFieldTrailerSize;
inline constexpr char kFieldTrailerMark = '\xFF';

/// Where the parts of a code lie, counted from its first byte; those of a field's trailer from the trailer's first.
namespace code_at {
inline constexpr int FormatAttribute = 1;
inline constexpr int FormatValue = 2;
inline constexpr int FormatResult = 4;
inline constexpr int AnchorHandle = 5;
inline constexpr int FieldLength = 1;
inline constexpr int FieldType = 3;
inline constexpr int TrailerLength = 1;
inline constexpr int TrailerEnd = 3;
}  // namespace code_at

/// The trailer's copy of a field's length begins this far before the field's end.
inline constexpr int kTrailerLengthFromEnd = kFieldTrailerSize - code_at::TrailerLength;

template <typename Value>
Value CodeValue(const char* at) {
    Value value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename Value>
void SetCodeValue(char* at, std::type_identity_t<Value> value) {
    std::memcpy(at, &value, sizeof value);
}

/// What a format code changes.
enum class CharAttr : uint8_t {
    Style = 0,  ///< Its value is the index of the style's format.
    Face = 1,
    Size = 2,
    Colour = 3,
    Spacing = 4,
    Width = 5,
    Raise = 6,
    RaiseSize = 7,
    Weight = 8,
    Underline = 9,
    DoubleUnderline = 10,
    Italic = 12,
    StrikeThrough = 13,
    AllCaps = 14,
    SmallCaps = 15,
    Extra = 16,  ///< Listed, but never applied.
};
inline constexpr int kCharAttrCount = 17;

/// The value of a format code that goes back to the paragraph's or the style's own.
inline constexpr int16_t kDefaultValue = kMixedShort;

struct FormatCode {
    CharAttr attribute;
    int16_t value;
    int16_t format;  ///< In effect after the code. Only a hint: it may be stale.
};

FormatCode ReadFormatCode(const char* code);
void WriteFormatCode(char* code, const FormatCode& values);

/// The object of an anchor code, or null.
PageObject* AnchorObject(const char* code);

/// Writes the whole code, kAnchorCodeSize bytes.
void SetAnchorObject(char* code, PageObject* object);

enum class FieldKind : uint8_t {
    Merge = 0,
    PageNumber = 1,
    DateTime = 2,
    Counter = 3,
    ListNumber = 4,
    FileName = 5,
    UserInfo = 6,
};

inline int FieldBodyLength(const char* code) {
    return CodeValue<uint16_t>(code + code_at::FieldLength);
}

inline int FieldCodeSize(const char* code) {
    return FieldBodyLength(code) + kFieldFrameSize;
}

inline FieldKind FieldKindOf(const char* code) {
    return static_cast<FieldKind>(code[code_at::FieldType]);
}

/// Writes a field code with a body of zeros, `bodyLength` + kFieldFrameSize bytes.
void InitFieldCode(char* code, FieldKind type, int bodyLength);

/// Size of the code or character at `offset`; never reaches beyond the text.
int ParUnitSize(const Paragraph& paragraph, int offset);

/// Size of the code or character that ends at `offset`; never reaches before the text.
int ParUnitSizeBefore(const Paragraph& paragraph, int offset);

/// The offset of the code or character in which the byte at `offset` lies.
int ParUnitStart(const Paragraph& paragraph, int offset);

/// Calls `visit(char* code)` for each code of one kind. It may change the code, but not its length.
template <typename Visit>
void ParForEachCode(const Paragraph& paragraph, char kind, Visit visit) {
    for (int offset = 0; offset < paragraph.length; offset += ParUnitSize(paragraph, offset)) {
        if (paragraph.text[offset] == kind)
            visit(paragraph.text + offset);
    }
}
