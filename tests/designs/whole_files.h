// Files as strings of bytes, for tests that look into them or damage them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string Contents(const std::string& path) {
    return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
}

inline void Store(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
