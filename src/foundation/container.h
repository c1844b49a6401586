// What the files of designs, templates, databases and languages have in common: a 12-byte header, and the functions
// through which their records are read and written.
//
// A failure is reported here, once; callers only pass it up and release what they hold. The program writes
// little-endian files and reads either order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "foundation/file_stream.h"
#include "foundation/told_failures.h"  // RecFailuresTold, which the callers of the reports compare
#include "platform/base/bytes.h"

/// The magic word is stored little-endian in both kinds of file.
inline constexpr uint32_t kDocMagic = 0xFF005651;
inline constexpr uint32_t kDocMagicSwapped = 0xFF015651;
inline constexpr int kDocHeaderSize = 12;

enum class DocType : uint16_t { Design = 18, Database = 20, LanguageMarker = 21, LanguageDatabase = 24 };

struct DocHeader {
    bool swapped = false;
    uint16_t headerSize = kDocHeaderSize;  ///< Where the body begins.
    DocType type{};
    uint16_t revision = 0;
    uint16_t version = 0;

    bool operator==(const DocHeader&) const = default;
};

inline constexpr DocHeader kDesignHeader{.type = DocType::Design, .revision = 61, .version = 1};
inline constexpr DocHeader kDatabaseHeader{.type = DocType::Database, .revision = 1, .version = 0};

/// The header in these bytes, of either order; nothing when they are too few or have neither magic word.
std::optional<DocHeader> RecParseHeader(std::span<const uint8_t> bytes);

/// Reads and parses a header at the stream's position. Reports nothing, and leaves the swap state alone.
std::optional<DocHeader> RecReadHeader(FileStream& stream);

/// Writes a header at the stream's position, as RecWrite does.
bool RecWriteHeader(FileStream& stream, const DocHeader& header);

/// Whether to open a file as a database or as a design, which is what anything unknown counts as. Reads the header
/// from the start of the stream.
DocType RecProbeType(FileStream& stream);

/// Reads exactly so many bytes, and reports nothing.
[[nodiscard]] bool RecReadRaw(FileStream& stream, std::span<uint8_t> bytes);

/// These two move exactly so many bytes, or else tell the user.
[[nodiscard]] bool RecRead(FileStream& stream, std::span<uint8_t> bytes);
[[nodiscard]] bool RecWrite(FileStream& stream, std::span<const uint8_t> bytes);

/// Whether `count` items of at least `storedSize` bytes each can still follow the stream's position. A count read from
/// a file is checked so before anything is allocated for it: a damaged count is damage, and no request for more
/// memory than the file could ever fill. Tells the user when not. A stream whose end is unknown holds any count.
[[nodiscard]] bool RecCountFits(FileStream& stream, int64_t count, size_t storedSize);

/// Tells the user of a failed read or write (or of memory that ran out meanwhile) and returns false. Every report of
/// the record functions and their callers goes through here.
bool RecReportFailure(int textId);

/// The name under which a save keeps the previous contents of a file. When it is too long the output is empty.
bool RecBackupName(std::span<char> out, const char* path);

// The state of the one file that is being read or written, set by whoever begins it.
bool RecSwapped();
void RecSetSwapped(bool swapped);
int RecBodyVersion();
void RecSetBodyVersion(int version);
int RecBodyRevision();
void RecSetBodyRevision(int revision);

/// The swap state, for a ByteReader or ByteWriter.
ByteOrder RecByteOrder();

/// These reverse the bytes of each value.
void SwapShorts(std::span<uint16_t> values);
void SwapLongs(std::span<uint32_t> values);

/// Reverses the fields that follow the magic word.
void SwapDocHeader(DocHeader& header);
