#include "platform/xbase/file.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace xbase {
namespace {

// Others may also rename a file, so that a new index can take the place of the old one while both are open.
constexpr DWORD kSharedFully = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

ChangeRefused changeGate = nullptr;
ChangeJournal* journal = nullptr;

OVERLAPPED PlaceOf(int64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

}  // namespace

void SetChangeGate(ChangeRefused refused) {
    changeGate = refused;
}

bool ChangeIsRefused() {
    return changeGate && changeGate();
}

ChangeJournal::ChangeJournal() : outer_(std::exchange(journal, this)) {}

void ChangeJournal::Keep() {
    if (outer_)
        std::ranges::move(entries_, std::back_inserter(outer_->entries_));
    entries_.clear();
    Leave();
}

void ChangeJournal::TakeBack() {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        // A file that has gone, as a temporary one does, has nothing to take back.
        const HANDLE file = CreateFileA(entry->path.c_str(), GENERIC_WRITE, kSharedFully, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        const ScopedKernelObject opened(file);
        OVERLAPPED place = PlaceOf(entry->offset);
        DWORD moved = 0;
        WriteFile(file, entry->before.data(), static_cast<DWORD>(entry->before.size()), &moved, &place);
        LARGE_INTEGER size{};
        size.QuadPart = entry->size;
        if (SetFilePointerEx(file, size, nullptr, FILE_BEGIN))
            SetEndOfFile(file);
    }
    entries_.clear();
    Leave();
}

void ChangeJournal::Leave() {
    if (journal == this)
        journal = outer_;
}

File File::Make(const std::string& path, DWORD access, DWORD disposition) {
    if (disposition == CREATE_ALWAYS && ChangeIsRefused())
        return {};
    HANDLE handle =
        CreateFileA(path.c_str(), access, kSharedFully, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    File file;
    if (handle != INVALID_HANDLE_VALUE) {
        file.handle_.Reset(handle);
        file.path_ = path;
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
    if (ChangeIsRefused())
        return false;
    if (journal)
        journal->entries_.push_back({path_, offset, ReadText(offset, bytes.size()), Size()});
    OVERLAPPED place = PlaceOf(offset);
    DWORD moved = 0;
    return WriteFile(handle_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &moved, &place) &&
           moved == bytes.size();
}

}  // namespace xbase
