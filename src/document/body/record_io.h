// One stored record on its way into or out of memory. A layout is a single function that names the fields in their
// order, and serves both directions:
//
//     void Transfer(RecordIo& io, SectionEntry& section) {
//         io.U16(section.flags);
//         io.I16(section.number);
//     }
//
// Old layouts are shorter than today's; what is read beyond a record's end is zero.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "document/border.h"
#include "foundation/container.h"

/// Whether what is being read has the layout of that revision or an older one.
bool RecIsOld(int revision);

/// The size that a record kept up to a revision that changed it.
struct SizeUntil {
    int revision;
    size_t size;
};

/// The size of a record in what is being read: that of the oldest entry whose revision the reading is old by, or
/// `current`. The entries go from the oldest revision to the newest.
size_t RecSizeFor(std::span<const SizeUntil> older, size_t current);

/// These tell the user, and give false.
bool RecReadFailed();
bool RecWriteFailed();
bool RecOutOfMemory();

/// False, once the user has been told, when the emergency reserve has been used up.
bool RecHasMemory();

/// These report their failure.
bool RecSeekToRead(FileStream& stream, int32_t position);
bool RecSeekToWrite(FileStream& stream, int32_t position);

class RecordIo {
public:
    /// A record that is not loaded is one to be written.
    bool Load(FileStream& stream, size_t size);
    bool Store(FileStream& stream) const;

    bool Reading() const { return reading_; }
    bool Old(int revision) const { return reading_ && RecIsOld(revision); }

    /// Fields follow the file's byte order, except those after StopSwapping.
    void StopSwapping() { order_ = ByteOrder::Little; }
    void ResumeSwapping() { order_ = RecByteOrder(); }

    void U8(auto& field) { Number<uint8_t>(field); }
    void I8(auto& field) { Number<int8_t>(field); }
    void U16(auto& field) { Number<uint16_t>(field); }
    void U32(auto& field) { Number<uint32_t>(field); }
    void I32(auto& field) { Number<int32_t>(field); }
    void I16(auto&... fields) { (Number<int16_t>(fields), ...); }

    /// Left, top, right and bottom.
    void Sides(auto& rect) { I16(rect.left, rect.top, rect.right, rect.bottom); }

    /// A field as large as the buffer. What is read is always terminated.
    void Text(std::span<char> text);
    void Skip(size_t size) { position_ += size; }

private:
    template <typename Stored, typename Field>
    void Number(Field& field) {
        if constexpr (requires { field.Bits(); }) {
            auto bits = field.Bits();
            Number<Stored>(bits);
            field = Field::FromBits(bits);
        } else if (reading_) {
            field = static_cast<Field>(static_cast<Stored>(ReadNumber(sizeof(Stored))));
        } else if constexpr (std::is_same_v<Stored, int16_t>) {
            WriteNumber(std::clamp<int>(static_cast<int>(field), INT16_MIN, INT16_MAX), sizeof(Stored));
        } else {
            WriteNumber(static_cast<uint32_t>(field), sizeof(Stored));
        }
    }

    uint32_t ReadNumber(size_t size);
    void WriteNumber(uint32_t value, size_t size);

    std::array<uint8_t, 128> bytes_ = {};
    size_t position_ = 0;
    ByteOrder order_ = RecByteOrder();
    bool reading_ = false;
};

/// Reads or writes a record by its layout function.
template <typename Record, typename Layout>
bool RecReadRecord(FileStream& stream, size_t size, Record& record, Layout layout) {
    RecordIo io;
    if (!io.Load(stream, size))
        return false;
    layout(io, record);
    return true;
}

template <typename Record, typename Layout>
bool RecWriteRecord(FileStream& stream, Record record, Layout layout) {
    RecordIo io;
    layout(io, record);
    return io.Store(stream);
}

// What paragraphs' borders and page objects have in common.

/// The revisions up to which fills were stored in two bytes, and in four.
inline constexpr int kRevisionShade2 = 98;
inline constexpr int kRevisionShade4 = 82;

/// Up to this revision all the lines of a box had the colour in the low byte of its spacing.
inline constexpr int kRevisionOneBoxColour = 84;

/// Up to this revision normal character spacing and width were 100.
inline constexpr int kRevisionPitch100 = 91;

/// How many bytes a fill has in what is being read.
size_t RecShadeSize();

void TransferLine(RecordIo& io, BorderLine& line);
void TransferShade(RecordIo& io, ShadeRecord& shade, size_t storedSize);
void TransferShade(RecordIo& io, ShadeRecord& shade);

/// The spacing that ends a box is never swapped. Leaves swapping stopped.
void TransferBox(RecordIo& io, BorderBox& box);

/// These bring what old files meant up to date, and do nothing for newer ones.
void RecUpgradeBoxColour(BorderBox& box);
void RecUpgradeDoubleLine(BorderLine& line);
void RecUpgradeTint(ShadeRecord& shade);
