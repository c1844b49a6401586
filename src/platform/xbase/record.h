// A dBASE record is a row of characters: the deleted mark, and then each field at its full width.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ByteWriter;

namespace xbase {

inline constexpr char kLiveMark = ' ';
inline constexpr char kDeletedMark = '*';

/// The room for the name of a field or tag in a file.
inline constexpr size_t kNameSize = 11;

/// The letters by which a field's descriptor gives its type.
namespace field_type {
inline constexpr char Character = 'C';
inline constexpr char Date = 'D';
inline constexpr char Float = 'F';
inline constexpr char Logical = 'L';
inline constexpr char Memo = 'M';
inline constexpr char Numeric = 'N';
}  // namespace field_type

inline constexpr std::string_view kFieldTypes = "CDFLMN";

/// The bytes of the date by which a file's header tells when it was written.
inline constexpr size_t kStampSize = 3;

struct Field {
    std::string name;
    char type;  ///< One of `kFieldTypes`.
    int width;
    int decimals = 0;
    int offset = 0;  ///< In the record.

    std::string_view In(std::string_view record) const { return record.substr(offset, width); }
};

/// The first field with this name in any case, or null.
const Field* FindField(std::span<const Field> fields, std::string_view name);

std::string_view TrimmedText(std::string_view stored);

/// These two read a blank or bad value as 0. A date is a Julian day.
double ParseNumber(std::string_view stored);
int32_t ParseDate(std::string_view stored);

/// Rounded and right-aligned; asterisks when it does not fit.
std::string FormatNumber(double number, int width, int decimals);

/// "CCYYMMDD", or nothing for what is no date.
std::string FormatDate(int32_t julianDay);

/// Cuts or pads the text to the field's width.
void Store(std::string& record, const Field& field, std::string_view text);

/// Writes today's date in `kStampSize` bytes.
void WriteToday(ByteWriter& out);

}  // namespace xbase
