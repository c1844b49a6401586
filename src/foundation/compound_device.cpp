#include "foundation/compound_device.h"

#include <objbase.h>

#include "foundation/file_system.h"
#include "foundation/wide_path.h"
#include "foundation/write_refusals.h"

namespace {

constexpr wchar_t kContentsName[] = L"CONTENTS";
constexpr DWORD kContentsAccess = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kStorageAccess = kContentsAccess | STGM_TRANSACTED;

template <typename Interface>
void ReleaseAndClear(Interface*& object) {
    if (object)
        std::exchange(object, nullptr)->Release();
}

DWORD StreamOrigin(SeekOrigin origin) {
    return origin == SeekOrigin::Start     ? STREAM_SEEK_SET
           : origin == SeekOrigin::Current ? STREAM_SEEK_CUR
                                           : STREAM_SEEK_END;
}

/// Whether a change succeeded; when not, notes why.
bool Changed(HRESULT result) {
    if (FAILED(result))
        FileNoteRefusal(FileRefusalOfResult(result));
    return SUCCEEDED(result);
}

}  // namespace

bool CompoundDevice::IsCompoundFile(const char* path) {
    return StgIsStorageFile(WidePath(path).Get()) == S_OK;
}

bool CompoundDevice::Create(const char* path) {
    if (!Changed(StgCreateDocfile(WidePath(path).Get(), kStorageAccess | STGM_CREATE, 0, &storage_)))
        return false;
    if (Changed(storage_->CreateStream(kContentsName, kContentsAccess | STGM_CREATE, 0, 0, &contents_)))
        return true;
    Close();
    FileDelete(path);
    return false;
}

bool CompoundDevice::OpenStorage(const char* path, CompoundAccess access) {
    const WidePath name(path);
    if (SUCCEEDED(StgOpenStorage(name.Get(), nullptr, kStorageAccess, nullptr, 0, &storage_)))
        return true;
    if (access != CompoundAccess::CopyWhenReadOnly)
        return false;

    // A file on a read-only medium, or one that another program holds, is still read. What is done with it then goes
    // to a copy of it in the temporary folder, which is deleted when it is released; the file itself is never written.
    IStorage* source = nullptr;
    if (FAILED(StgOpenStorage(name.Get(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &source)))
        return false;
    const bool copied =
        SUCCEEDED(StgCreateDocfile(nullptr, kStorageAccess | STGM_CREATE | STGM_DELETEONRELEASE, 0, &storage_)) &&
        SUCCEEDED(source->CopyTo(0, nullptr, nullptr, storage_)) && SUCCEEDED(storage_->Commit(STGC_DEFAULT));
    source->Release();
    if (!copied)
        ReleaseAndClear(storage_);
    return copied;
}

bool CompoundDevice::OpenContents() {
    ReleaseAndClear(contents_);
    return storage_ && SUCCEEDED(storage_->OpenStream(kContentsName, nullptr, kContentsAccess, 0, &contents_));
}

void CompoundDevice::Attach(IStorage* storage) {
    Close();
    storage_ = storage;
}

int CompoundDevice::Read(std::span<uint8_t> bytes) {
    ULONG moved = 0;
    if (!contents_ || FAILED(contents_->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &moved)))
        return kFileFailed;
    return static_cast<int>(moved);
}

int CompoundDevice::Write(std::span<const uint8_t> bytes) {
    ULONG moved = 0;
    if (!contents_ || !Changed(contents_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &moved)))
        return kFileFailed;
    return static_cast<int>(moved);
}

// The next read gives the byte that is in the stream, which is the same one for every sensible caller.
bool CompoundDevice::Unget(uint8_t) {
    return Seek(-1, SeekOrigin::Current);
}

bool CompoundDevice::Seek(int32_t offset, SeekOrigin origin) {
    // From the start OLE takes the offset as unsigned, where the other kinds refuse a negative one.
    if (!contents_ || (origin == SeekOrigin::Start && offset < 0))
        return false;
    return SUCCEEDED(contents_->Seek(LARGE_INTEGER{.QuadPart = offset}, StreamOrigin(origin), nullptr));
}

int32_t CompoundDevice::Tell() {
    ULARGE_INTEGER position{};
    if (!contents_ || FAILED(contents_->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position)))
        return kFileFailed;
    return static_cast<int32_t>(position.LowPart);
}

bool CompoundDevice::Flush() {
    return contents_ != nullptr;
}

bool CompoundDevice::Commit() {
    return contents_ && Changed(contents_->Commit(STGC_DEFAULT)) && Changed(storage_->Commit(STGC_DEFAULT));
}

bool CompoundDevice::Revert() {
    return storage_ && SUCCEEDED(storage_->Revert());
}

bool CompoundDevice::Close() {
    ReleaseAndClear(contents_);
    ReleaseAndClear(storage_);
    return true;
}
