// Whole files as strings, in the test's own folder.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline void WriteWholeFile(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadWholeFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Overwrites bytes of a file, as damage would.
inline void PatchFile(const char* path, size_t offset, const std::string& bytes) {
    WriteWholeFile(path, ReadWholeFile(path).replace(offset, bytes.size(), bytes));
}

inline std::string LittleEndian(uint32_t value, size_t size = 4) {
    return {reinterpret_cast<const char*>(&value), size};
}
