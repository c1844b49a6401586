// A file that is read and written at given places, without a buffer, and that others may have open at the same time.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/base/scoped.h"

namespace xbase {

class File {
public:
    /// For writing too, if that is allowed.
    static File Open(const std::string& path);

    /// Empties a file that exists.
    static File Create(const std::string& path);

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool Writable() const { return writable_; }
    int64_t Size() const;

    /// These two succeed only when every byte was moved.
    [[nodiscard]] bool Read(int64_t offset, std::span<uint8_t> bytes) const;
    [[nodiscard]] bool Write(int64_t offset, std::span<const uint8_t> bytes);

    /// Up to `size` bytes: fewer at the end of the file, and none on failure.
    std::string ReadText(int64_t offset, size_t size) const;

private:
    static File Make(const std::string& path, DWORD access, DWORD disposition);
    size_t ReadSome(int64_t offset, void* buffer, size_t size) const;

    ScopedKernelObject handle_;
    bool writable_ = false;
};

}  // namespace xbase
