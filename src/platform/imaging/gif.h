// What the imaging layer checks of a GIF before the system's codec sees it. Private to the imaging layer.
#pragma once

#include <cstdint>
#include <span>

bool GifHasSignature(std::span<const uint8_t> file);

/// Whether the first picture of the file has colours: a table of its own or the file's. The system's codec reads a
/// picture without either through a table that is not there, and ends the program.
bool GifFirstPictureHasColours(std::span<const uint8_t> file);
