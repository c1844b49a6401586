// The program's only file handle: one interface over plain files, the "CONTENTS" stream of an OLE compound file, and
// compressed streams (pack_stream.h).
//
// Openers of one path share one handle, whatever mode they ask for, and each keeps a position of its own. So a picture
// can be read out of the very document that is being loaded. Paths are compared as texts, without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/scoped.h"

struct FileStream;
struct IStorage;
struct IStream;

/// The first three modes open an existing file, and a compound file always for writing too. The others replace it.
enum class FileMode : uint8_t {
    Read,            ///< "rb"
    Update,          ///< "rb+"
    UpdateText,      ///< "r+"
    Write,           ///< "wb"
    WriteAndRead,    ///< "wb+"
    CreateCompound,  ///< Nothing reaches a compound file before FileCommit.
    WriteScratch,    ///< "wb", for a copy that the program reads back and deletes: its closing leaves it to the system
                     ///< when the bytes reach the disk, since nothing is lost if they never do.
};

enum class StreamKind : uint8_t { Plain = 0, Compound = 1, Packed = 3 };
enum class SeekOrigin : uint8_t { Start, Current, End };

/// What the functions that give a count, a position or a character give on failure.
inline constexpr int kFileFailed = -1;

[[nodiscard]] FileStream* FileOpen(const char* path, FileMode mode);

/// Frees the stream in every case; false when its last bytes could not be written. Null is ignored.
bool FileClose(FileStream* stream);

/// A writer checks the closing itself: `FileClose(file.Release())`.
using ScopedFile = ScopedHandle<FileStream*, FileClose>;

/// These two give the number of whole items moved, or kFileFailed.
int FileRead(void* buffer, size_t size, size_t count, FileStream& stream);
int FileWrite(const void* buffer, size_t size, size_t count, FileStream& stream);

/// These two succeed only when every byte was moved.
[[nodiscard]] bool FileReadAll(FileStream& stream, std::span<uint8_t> bytes);
[[nodiscard]] bool FileWriteAll(FileStream& stream, std::span<const uint8_t> bytes);

/// These three give the character, 0 to 255, or kFileFailed.
int FileGetChar(FileStream& stream);
int FilePutChar(int character, FileStream& stream);
int FileUngetChar(int character, FileStream& stream);

bool FileSeek(FileStream& stream, int32_t offset, SeekOrigin origin = SeekOrigin::Start);
int32_t FileTell(FileStream& stream);

/// The number of bytes in the stream, or kFileFailed. The position stays where it is.
int32_t FileLength(FileStream& stream);

bool FileFlush(FileStream& stream);

/// Makes the changes to a compound file permanent; flushes any other stream.
bool FileCommit(FileStream& stream);

/// Throws away the uncommitted changes to a compound file; false for any other stream.
bool FileRevert(FileStream& stream);

/// Whether a plain file or a compressed stream has met an error. A compound file reports only through results.
bool FileError(FileStream& stream);

StreamKind FileKind(const FileStream& stream);

/// The path as it was given; empty for a compressed stream.
const char* FilePath(const FileStream& stream);

/// Copies `count` bytes, or for 0 all that the source has left. False when either fails or the source ends early.
bool FileCopyStream(FileStream& source, FileStream& destination, uint32_t count);

// The OLE container keeps its objects in the rest of a compound file, and moves the file when a save is complete.

/// The root storage and its "CONTENTS" stream, without a reference of their own; null for other kinds.
IStorage* FileStorage(FileStream& stream);
IStream* FileContents(FileStream& stream);

/// Lets go of both, so that the file can be moved. Operations fail until a storage is attached and its contents opened.
void FileReleaseStorage(FileStream& stream);

/// Continues a compound-file stream on another root storage, taking over the caller's reference to it.
void FileAttachStorage(FileStream& stream, IStorage* storage, const char* path);

/// Opens the "CONTENTS" stream of the root storage.
bool FileOpenContents(FileStream& stream);
