// The coded data of a JPEG file. It is decoded in one pass, a strip at a time.
#pragma once

#include <functional>

#include "graphics/pictures/jpeg/headers.h"

/// Where the rows go, from the top, until the data ends or turns out damaged: `buffer` gives the place for a row's
/// pixels, or null for one that is not wanted, and `done` hears of each row once it is there.
struct JpegRowSink {
    std::function<uint8_t*(int y)> buffer;
    std::function<void(int y)> done = [](int) {};
};

/// False when memory is short.
bool JpgDecodeRows(FileStream& stream, const JpegHeaders& headers, const JpegRowSink& sink);

/// Fills the rows of a bottom-up DIB.
bool JpgDecodeScan(FileStream& stream, const JpegHeaders& headers, std::span<uint8_t> pixels);
