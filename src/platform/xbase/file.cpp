/*
 * Reads and writes files at explicit offsets through the Windows API, and lets groups of changes
 * be undone. Writes pass the change gate first, then the check for write access, then leave their
 * old bytes with the innermost journal, and only then reach the disk. Gate, journal and last error
 * code are shared by all files, so a failure noted in one place can be asked for in another. A
 * journal rolls back by file name, not by handle.
 */
#include "platform/xbase/file.h"

#include "platform/base/device_names.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace xbase {
namespace {

// Others may also rename a file, so that a new index can take the place of the old one while both are open.
constexpr DWORD kSharedFully = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Null while no gate is set, and then no change is refused.
ChangeRefused changeGate = nullptr;
ChangeJournal* journal = nullptr;
DWORD lastRefusal = 0;

/// The system's name, under which it has made an empty file.
class SystemName final : public TemporaryName {
public:
    const char* Path() const override { return path_; }
    char path_[MAX_PATH] = "";
};

std::unique_ptr<TemporaryName> SystemNamer(const std::string& folder) {
    auto name = std::make_unique<SystemName>();
    const std::string in = folder.empty() ? "." : folder;
    // With 0 for the number the system picks an unused name and creates the file at once, so the
    // name is already taken when it is returned.
    return GetTempFileNameA(in.c_str(), kTemporaryPrefix, 0, name->path_) ? std::move(name) : nullptr;
}

TemporaryNamer namer = SystemNamer;

// The system takes the offset in two halves: 5 GB, 0x140000000, becomes 0x40000000 and 1. As each
// call brings its own place, reads and writes need no seek before them.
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
    if (!changeGate || !changeGate())
        return false;
    // Clears the code of an earlier failure, which would otherwise be reported as the reason for
    // this one.
    NoteRefusal(0);
    return true;
}

DWORD TakeRefusal() {
    return std::exchange(lastRefusal, 0);
}

void NoteRefusal(DWORD error) {
    lastRefusal = error;
}

bool MoveIntoPlace(const char* temporary, const std::string& path) {
    if (ChangeIsRefused())
        return false;
    if (MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    NoteRefusal(GetLastError());
    return false;
}

void SetTemporaryNamer(TemporaryNamer made) {
    // Null brings back the system's names.
    namer = made ? made : SystemNamer;
}

std::unique_ptr<TemporaryName> MakeTemporaryName(const std::string& folder) {
    return namer(folder);
}

// The new journal becomes the innermost and remembers the one before it, so journals must end in
// the reverse order of their making.
ChangeJournal::ChangeJournal() : outer_(std::exchange(journal, this)) {}

void ChangeJournal::Keep() {
    // While the inner journal was active the outer one got no entries, so appending keeps them in
    // the order of the changes, on which TakeBack relies.
    if (outer_)
        std::ranges::move(entries_, std::back_inserter(outer_->entries_));
    entries_.clear();
    Leave();
}

void ChangeJournal::TakeBack() {
    // The newest change goes first. If a byte went from A to B and then to C, the entries hold A
    // and B; writing B and then A ends with A.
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
        // Cuts off what the change had appended. SetEndOfFile cuts at the file pointer, so that
        // has to be set first.
        if (SetFilePointerEx(file, size, nullptr, FILE_BEGIN))
            SetEndOfFile(file);
    }
    entries_.clear();
    Leave();
}

// May be called twice: after Keep, the destructor's TakeBack finds no entries and a journal that
// is no longer the innermost, and changes nothing.
void ChangeJournal::Leave() {
    if (journal == this)
        journal = outer_;
}

File File::Make(const std::string& path, DWORD access, DWORD disposition) {
    // A table's name comes from a database document or a setting; a device of that name is no table.
    if ((disposition == CREATE_ALWAYS && ChangeIsRefused()) || PathNamesDevice(path))
        return {};
    HANDLE handle =
        CreateFileA(path.c_str(), access, kSharedFully, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    File file;
    if (handle != INVALID_HANDLE_VALUE) {
        file.handle_.Reset(handle);
        file.path_ = path;
        file.writable_ = (access & GENERIC_WRITE) != 0;
    } else if (access & GENERIC_WRITE) {
        NoteRefusal(GetLastError());
    }
    return file;
}

File File::Open(const std::string& path) {
    File file = Make(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (file)
        return file;
    // Fetched before the second attempt, which can replace the system's code.
    const DWORD whyReadOnly = GetLastError();
    file = Make(path, GENERIC_READ, OPEN_EXISTING);
    file.whyReadOnly_ = whyReadOnly;
    return file;
}

bool File::Writable() const {
    if (!writable_)
        NoteRefusal(whyReadOnly_ ? whyReadOnly_ : ERROR_ACCESS_DENIED);
    return writable_;
}

bool File::Commit() {
    if (FlushFileBuffers(handle_.Get()))
        return true;
    NoteRefusal(GetLastError());
    return false;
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

// The old bytes are noted before the write, so that one that stops halfway can be taken back too.
// Writing 10 bytes at 95 in a file of 100 notes 5 old bytes and the size 100; taking back restores
// the 5 and cuts the file to 100.
bool File::Write(int64_t offset, std::span<const uint8_t> bytes) {
    if (ChangeIsRefused() || !Writable())
        return false;
    if (journal)
        journal->entries_.push_back({path_, offset, ReadText(offset, bytes.size()), Size()});
    OVERLAPPED place = PlaceOf(offset);
    DWORD moved = 0;
    const bool written = WriteFile(handle_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &moved, &place);
    if (written && moved == bytes.size())
        return true;
    // A write that the system cuts short has met the end of the disk.
    NoteRefusal(written ? ERROR_DISK_FULL : GetLastError());
    return false;
}

}  // namespace xbase
