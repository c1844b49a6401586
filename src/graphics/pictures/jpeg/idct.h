// The inverse cosine transform of one block, in 16-bit fixed point.
#pragma once

#include "graphics/pictures/jpeg/headers.h"

using CoefficientBlock = std::array<int16_t, kJpgBlockSize>;

/// Writes 8 rows of 8 samples, centred on 0, whose starts are `stride` apart.
void JpgIdctBlock(const CoefficientBlock& coefficients, int8_t* samples, size_t stride);
