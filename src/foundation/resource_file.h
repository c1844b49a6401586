// The two read-only files beside the program that hold its dialogs, strips, lists and tables: SYSTEM.RSX for the shared
// components, and the program's own. A record is found by file, type and id. Both files stay open for the whole run.
#pragma once

#include <cstdint>

#include "foundation/file_stream.h"
#include "foundation/memory.h"

enum class RsxSource : uint8_t { Shared, Program };

enum class RsxType : uint8_t {
    DialogFields = 1,
    Block = 5,
    StringList = 6,
    DialogLayout = 7,
    ImageIndex = 9,  ///< The only type whose records have no head.
    Accelerators = 12,
    Strip = 13,
    Shorts = 14,
};

/// A record begins with its type and the size of its body, 16 bits each.
inline constexpr int kRsxRecordHeadSize = 4;

/// Opens both files in the folder of `pathInFolder`. The program cannot run when this fails.
bool RsxOpen(const char* pathInFolder, const char* baseName);

/// Frees the index that is kept from one lookup to the next.
void RsxFreeCache();

/// The body of a record, for a ByteReader; invalid when there is none. Not for the image index.
MemArray<uint8_t> RsxLoadRecord(RsxSource source, int id, RsxType type);

// These three give one block that the caller frees with MemFree, or null, in which case `count` is unchanged.
[[nodiscard]] const char** RsxLoadStringList(RsxSource source, int id, int& count);
[[nodiscard]] int16_t* RsxLoadShorts(RsxSource source, int id, int& count);
[[nodiscard]] uint8_t* RsxLoadBlock(RsxSource source, int id);

/// The open file, for a reader of its own; null before RsxOpen. It is only lent, and is never closed by the caller.
FileStream* RsxFile(RsxSource source);
const char* RsxPath(RsxSource source);

/// Moves a stream on the file to the start of a record.
bool RsxSeek(RsxSource source, FileStream& stream, int id, RsxType type);
