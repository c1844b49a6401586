// The coded data of a JPEG file. It is decoded in one pass, a strip at a time.
#pragma once

#include "graphics/pictures/jpeg/headers.h"

/// Fills the rows of a bottom-up DIB from its top, until the data ends or turns out damaged. False when memory is
/// short.
bool JpgDecodeScan(FileStream& stream, const JpegHeaders& headers, std::span<uint8_t> pixels);
