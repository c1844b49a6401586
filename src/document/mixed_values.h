// One record can describe several formats at once: a field that differs among them holds a marker. The same record,
// read the other way round, is a change whose marked fields are to be left alone.
//
// The functions take the fields as a list, so that no record has to keep them side by side:
//
//     DdlMixShorts(next, merged, {&BorderLine::gap, &BorderLine::secondWidth});
#pragma once

#include <cstdint>
#include <initializer_list>

inline constexpr int16_t kMixedShort = INT16_MIN;
inline constexpr uint8_t kMixedByte = 255;

/// The marker of a field, by its type.
template <typename Value>
inline constexpr Value kMixedMarker = Value::kNoMarkerForThisType;
template <>
inline constexpr int16_t kMixedMarker<int16_t> = kMixedShort;
template <>
inline constexpr uint8_t kMixedMarker<uint8_t> = kMixedByte;
template <>
inline constexpr int8_t kMixedMarker<int8_t> = INT8_MAX;

template <typename Value>
constexpr bool IsMixed(Value value) {
    return value == kMixedMarker<Value>;
}

/// Marks `merged` when `next` differs from it, and tells whether it did.
template <typename Value>
constexpr bool MixValue(Value next, Value& merged) {
    if (next == merged)
        return false;
    merged = kMixedMarker<Value>;
    return true;
}

/// Takes over `change` unless it is the marker.
template <typename Value>
constexpr void ApplyValue(Value change, Value& target) {
    if (!IsMixed(change))
        target = change;
}

/// Equality in which the marker stands for any value.
template <typename Value>
constexpr bool MatchesValue(Value a, Value b) {
    return a == b || IsMixed(a) || IsMixed(b);
}

template <typename Record>
using ShortFields = std::initializer_list<int16_t Record::*>;
template <typename Record>
using ByteFields = std::initializer_list<uint8_t Record::*>;

template <typename Record>
bool DdlMixShorts(const Record& next, Record& merged, ShortFields<Record> fields) {
    bool differed = false;
    for (auto field : fields)
        differed |= MixValue(next.*field, merged.*field);
    return differed;
}

template <typename Record>
bool DdlMixBytes(const Record& next, Record& merged, ByteFields<Record> fields) {
    bool differed = false;
    for (auto field : fields)
        differed |= MixValue(next.*field, merged.*field);
    return differed;
}

template <typename Record>
void DdlApplyShorts(const Record& change, Record& target, ShortFields<Record> fields) {
    for (auto field : fields)
        ApplyValue(change.*field, target.*field);
}

template <typename Record>
void DdlApplyBytes(const Record& change, Record& target, ByteFields<Record> fields) {
    for (auto field : fields)
        ApplyValue(change.*field, target.*field);
}

template <typename Record>
void DdlSetShortsMixed(Record& record, ShortFields<Record> fields) {
    for (auto field : fields)
        record.*field = kMixedShort;
}

template <typename Record>
void DdlSetBytesMixed(Record& record, ByteFields<Record> fields) {
    for (auto field : fields)
        record.*field = kMixedByte;
}
