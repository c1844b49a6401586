// A metafile in memory as 16-bit words: the header, then records of a 32-bit size, a function and parameters.
#pragma once

#include <optional>
#include <span>

#include "platform/base/win32.h"

using MetafileWords = std::span<int16_t>;

inline constexpr size_t kMetafileHeaderWords = 9;
inline constexpr size_t kRecordHeadWords = 3;
inline constexpr uint16_t kEndRecord = 0;

/// Positions of the header's fields.
namespace metafile_header {
inline constexpr size_t Type = 0;
inline constexpr size_t HeaderSize = 1;
inline constexpr size_t Version = 2;
inline constexpr size_t Size = 3;
inline constexpr size_t ObjectCount = 5;
inline constexpr size_t LargestRecord = 6;
}  // namespace metafile_header

inline uint32_t WmfLongAt(MetafileWords words, size_t at) {
    return MAKELONG(words[at], words[at + 1]);
}

inline void WmfPutLong(MetafileWords words, size_t at, size_t value) {
    words[at] = static_cast<int16_t>(value);
    words[at + 1] = static_cast<int16_t>(value >> 16);
}

struct MetafileRecord {
    uint16_t function = kEndRecord;
    MetafileWords parameters;

    /// A parameter that is a count or an index; 0 when the record does not have it.
    size_t Count(size_t at) const { return at < parameters.size() ? static_cast<uint16_t>(parameters[at]) : 0; }
    size_t Size() const { return kRecordHeadWords + parameters.size(); }
};

/// Takes the first record off `rest`; nothing for an end record, or one whose size is impossible.
std::optional<MetafileRecord> WmfNextRecord(MetafileWords& rest);

/// Points that follow each other in a record.
struct PointRun {
    enum Order { XFirst, YFirst };

    size_t first = 0;
    size_t count = 0;
    Order order = YFirst;

    size_t End() const { return first + 2 * count; }
    size_t X(size_t index) const { return first + 2 * index + (order == YFirst); }
    size_t Y(size_t index) const { return first + 2 * index + (order == XFirst); }
};

/// Where a drawing or clipping record keeps its points, corners included. Other records have none.
PointRun WmfPointsOf(const MetafileRecord& record);

/// The rectangle of an ExtTextOut record, which not all of them have.
inline constexpr size_t kTextOptionsAt = 3;
inline constexpr int kTextBoxOptions = ETO_OPAQUE | ETO_CLIPPED;
PointRun WmfTextBoxOf(const MetafileRecord& record);

/// Ends the list before the first record that does not hold what it claims, so that the rest can be rewritten and
/// played without checks. `metafile` has room for an end record behind its data. Gives the part that is in use, which
/// is empty when no record is left.
MetafileWords WmfTruncateBad(MetafileWords metafile);
