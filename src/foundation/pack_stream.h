// Compressed streams, in which documents keep their pictures. The data is cut into chunks that zlib compresses one by
// one, so memory use is bounded and a seek unpacks a single chunk.
//
// A compressed stream is used and closed like any other FileStream, and counts positions in uncompressed bytes from 0.
// The stream under it stays the caller's, who must leave it alone until the compressed stream is closed.
#pragma once

#include "foundation/file_stream.h"

inline constexpr size_t kPackMinBufferSize = 1024;
inline constexpr size_t kPackMaxBufferSize = 65535;
inline constexpr size_t kPackPictureBufferSize = 60000;

/// Starts compressed data at the position of `under`, which stands just after that data once the stream is closed.
/// `bufferSize` bounds a compressed chunk. The stream can neither read nor seek.
[[nodiscard]] FileStream* FilePackOpenWrite(FileStream& under, size_t bufferSize = kPackPictureBufferSize);

/// Reads the compressed data that begins at the position of `under`. On failure that position is unchanged.
[[nodiscard]] FileStream* FilePackOpenRead(FileStream& under);
