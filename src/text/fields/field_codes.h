// Where each type of field keeps its settings and its text, in bytes from the start of the code (whose frame is
// described in document/inline_codes.h). A text area holds a terminated text and then zeros.
#pragma once

#include <string>

#include "document/inline_codes.h"

namespace merge_field {
inline constexpr int TextOffset = 4;  ///< u16, counted from the start of the body.
inline constexpr int TextSize = 6;    ///< u16
inline constexpr int Record = 8;      ///< i16: the one for which the text was made.
inline constexpr int Options = 10;
inline constexpr int Index = 12;  ///< i16
inline constexpr int Text = 15;
}  // namespace merge_field

namespace page_field {
inline constexpr int Page = 4;  ///< i16: the one on which it was last shown.
inline constexpr int Roman = 6;
inline constexpr int Ordinal = 7;  ///< Not 0: the page layout's ordinal in place of the page number.
inline constexpr int Text = 8;
inline constexpr int kTextSize = 20;
}  // namespace page_field

namespace date_field {
inline constexpr int TextOffset = 4;  ///< u16, counted from the start of the body.
inline constexpr int TextSize = 6;    ///< u16
inline constexpr int Stamp = 8;       ///< u32: seconds since 1970.
inline constexpr int Kind = 13;
inline constexpr int Picture = 14;  ///< Terminated. The text follows, and then room for the code's name.
inline constexpr int kTextSize = 40;
inline constexpr int kNameSize = 20;
}  // namespace date_field

/// The automatic kinds show the time of printing.
enum class DateKind : uint8_t { Date, Time, AutoDate, AutoTime };

namespace counter_field {
inline constexpr int Current = 4;  ///< i32, like the next three.
inline constexpr int Start = 8;
inline constexpr int End = 12;
inline constexpr int Step = 16;
inline constexpr int Flags = 20;
inline constexpr int Text = 21;
inline constexpr int kTextSize = 13;
}  // namespace counter_field

enum class CounterFlag : uint8_t {
    Restart = 0x01,   ///< Every print run begins at the start value.
    ZeroFill = 0x02,  ///< As many digits as the end value has.
    OnLabel = 0x80,   ///< Shown on the label that is being printed.
};

namespace list_field {
inline constexpr int Style = 4;
inline constexpr int Level = 5;      ///< As last shown.
inline constexpr int Counters = 13;  ///< One byte for each level.
inline constexpr int Text = 28;
inline constexpr int kLevels = 15;
inline constexpr int kTextSize = 40;
}  // namespace list_field

/// "1.2.3.", or the last level alone in that level's own style.
enum class ListStyle : uint8_t { Joined, Level };

namespace file_field {
inline constexpr int FullPath = 4;  ///< u16
inline constexpr int Text = 6;
inline constexpr int kTextSize = 256;
}  // namespace file_field

namespace user_field {
inline constexpr int TextSize = 4;  ///< i16
inline constexpr int Entry = 6;     ///< i16
inline constexpr int ShownAs = 8;   ///< i16: whether the text was made while codes were shown.
inline constexpr int Text = 10;
inline constexpr int16_t kNeverShown = -1;
}  // namespace user_field

/// A code of that type whose body, all zeros, ends `bodyEnd` bytes from its start.
std::string FldNewCode(FieldKind type, int bodyEnd);

/// Whether the code is of a known type and its body holds all that the type needs. Others are shown as nothing.
bool FldCodeIsSound(const char* code);
