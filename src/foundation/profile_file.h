// The stored form of one profile. Private to the profile store.
//
// A directory of 32 sections follows the header. Each section heads a doubly linked list of key records, newest first;
// freed records wait on a list of their own to be used again. Nothing that is read is trusted: a damaged link ends its
// list, and the keys behind it are not seen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/file_stream.h"
#include "foundation/memory.h"

/// Of a section or a key, with the terminator.
inline constexpr size_t kProfileNameSize = 40;
inline constexpr size_t kProfileMaxSections = 32;

struct ProfileSection {
    char name[kProfileNameSize];  ///< Empty in a free slot.
    int32_t firstKey;
};

struct ProfileRecord {
    int32_t offset;
    char name[kProfileNameSize];  ///< Empty in a free record.
    int capacity;                 ///< Of the value area after the head.
    int32_t next;
    int32_t previous;
};

struct ProfileFile {
    char path[kPathSize] = {};
    FileStream* stream = nullptr;
    bool writable = false;

    int32_t directoryOffset = 0;
    int32_t firstFree = 0;
    size_t sectionCount = 0;
    std::array<ProfileSection, kProfileMaxSections> sections = {};

    /// The bytes of the file while it is open, kept equal to it by every write, so that reading a setting costs no
    /// trip to the disk. Empty when the file was too large or memory short: then the stream is read.
    MemArray<uint8_t> image;

    /// The keys of the section last searched, so that a run of reads walks its list once.
    const ProfileSection* listedSection = nullptr;
    MemArray<ProfileRecord> listedKeys;
};

// Names are not empty and fit their field. Both functions open the file, or create it, when they have to.

/// False, with `out` unchanged, when the key is missing or cannot be read.
bool PrfReadValue(ProfileFile& file, std::string_view section, std::string_view key, std::span<char> out);

/// A null value deletes the key.
bool PrfWrite(ProfileFile& file, std::string_view section, std::string_view key, const char* value);

void PrfClose(ProfileFile& file);
