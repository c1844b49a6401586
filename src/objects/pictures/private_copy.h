// Private copies of picture data that must outlive its source: a removable disk, the clipboard, another document.
#pragma once

#include <cstdint>
#include <span>

struct FileStream;

/// The next name for a copy: in the program's folder, or in the temporary folder when that one cannot be written.
void PctMakeTempName(std::span<char> path);

/// Copies `length` bytes (0: the rest) of the file from `offset`, and replaces `path` by the copy's name. Gives 0, or
/// the number of the string that says what went wrong.
int PctCopyToTemp(std::span<char> path, int32_t offset, int32_t length);
