#include "platform/xbase/file.h"

namespace xbase {
namespace {

OVERLAPPED PlaceOf(int64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

}  // namespace

File File::Make(const std::string& path, DWORD access, DWORD disposition) {
    HANDLE handle = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    File file;
    if (handle != INVALID_HANDLE_VALUE) {
        file.handle_.Reset(handle);
        file.writable_ = (access & GENERIC_WRITE) != 0;
    }
    return file;
}

File File::Open(const std::string& path) {
    File file = Make(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    return file ? std::move(file) : Make(path, GENERIC_READ, OPEN_EXISTING);
}

File File::Create(const std::string& path) {
    return Make(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
}

int64_t File::Size() const {
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_.Get(), &size) ? size.QuadPart : 0;
}

size_t File::ReadSome(int64_t offset, void* buffer, size_t size) const {
    OVERLAPPED place = PlaceOf(offset);
    DWORD moved = 0;
    return ReadFile(handle_.Get(), buffer, static_cast<DWORD>(size), &moved, &place) ? moved : 0;
}

bool File::Read(int64_t offset, std::span<uint8_t> bytes) const {
    return ReadSome(offset, bytes.data(), bytes.size()) == bytes.size();
}

std::string File::ReadText(int64_t offset, size_t size) const {
    std::string text(size, '\0');
    text.resize(ReadSome(offset, text.data(), size));
    return text;
}

bool File::Write(int64_t offset, std::span<const uint8_t> bytes) {
    OVERLAPPED place = PlaceOf(offset);
    DWORD moved = 0;
    return WriteFile(handle_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &moved, &place) &&
           moved == bytes.size();
}

}  // namespace xbase
