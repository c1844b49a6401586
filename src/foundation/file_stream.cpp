/*
 * Lets several openers of one path work on a single device by moving it between their positions.
 * FileOpen looks for the path among the open streams, and either joins the share it finds or opens
 * a device and links a first opener to it. Reads, writes and seeks pass through FileSyncShared,
 * which parks the position of the opener before and restores that of the caller. The last
 * FileClose destroys the device and the share. Replacing a file, writing, flushing and committing
 * ask FileChangeRefused first, so that a simulated refusal comes before the device is touched.
 */
#include "foundation/file_stream.h"

#include <algorithm>
#include <cstring>

#include "foundation/compound_device.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "platform/base/device_names.h"
#include "platform/base/text.h"

/// What the openers of one path have in common.
struct StreamShare {
    // Owned by the share, and destroyed when the last opener closes.
    StreamDevice* device;
    FileStream* user;  ///< The opener at whose position the device stands, if any.
    // The number of streams in the list that point here. At 0 the share goes, and its device with
    // it.
    int openerCount;
    char path[kPathSize];
};

struct FileStream {
    StreamShare* share;
    int32_t position;  ///< Up to date only while another opener uses the device.
    FileStream* next;
};

namespace {

constexpr size_t kCopyBufferSize = 4096;

FileStream* openStreams;

template <typename Predicate>
FileStream* FindOpenStream(Predicate matches) {
    // AddOpener puts newcomers at the head, so of several matches the latest opener is found.
    FileStream* stream = openStreams;
    while (stream && !matches(*stream))
        stream = stream->next;
    return stream;
}

// The newcomer does not become the share's user. The device stays where it is until the newcomer's
// first operation, which seeks it to the 0 stored here.
FileStream* AddOpener(StreamShare& share) {
    FileStream* stream = MemNew<FileStream>();
    if (stream) {
        *stream = {.share = &share, .position = 0, .next = openStreams};
        openStreams = stream;
        ++share.openerCount;
    }
    return stream;
}

void RemoveOpener(FileStream& stream) {
    // Holding the address of the link, not the stream, makes the head of the list no special case.
    // The stream must be in the list, or the walk runs off its end.
    FileStream** link = &openStreams;
    while (*link != &stream)
        link = &(*link)->next;
    *link = stream.next;

    StreamShare& share = *stream.share;
    --share.openerCount;
    // A user left in place here would have the next FileSyncShared store a position into freed
    // memory.
    if (share.user == &stream)
        share.user = nullptr;
    MemFree(&stream);
}

/// The device, standing at this opener's position. Every operation that depends on the position goes through here.
StreamDevice& FileSyncShared(FileStream& stream) {
    StreamShare& share = *stream.share;
    // Say A has read 100 bytes and B, just opened, reads: 100 is saved in A and the device goes to
    // 0. When A reads again, B's position is saved and the device returns to 100. An opener that
    // works alone causes no seeks.
    if (share.user != &stream) {
        if (share.user)
            share.user->position = share.device->Tell();
        share.device->Seek(stream.position, SeekOrigin::Start);
        share.user = &stream;
    }
    return *share.device;
}

bool DestroyDevice(StreamDevice& device) {
    // The result must be taken before the memory of the device is freed.
    const bool closed = device.Close();
    MemFree(&device);
    return closed;
}

StreamDevice* FileOpenPath(const char* path, FileMode mode) {
    const bool existing = mode == FileMode::Read || mode == FileMode::Update || mode == FileMode::UpdateText;
    // Opening in one of the replacing modes is itself a change to the disk. For an existing file
    // the question waits until something is written.
    if (!existing && FileChangeRefused())
        return nullptr;
    if (mode != FileMode::CreateCompound && !(existing && CompoundDevice::IsCompoundFile(path)))
        return PlainDeviceOpen(path, mode);

    // The scope frees the device on the ways out below that do not release it.
    ScopedMem<CompoundDevice> device(MemNew<CompoundDevice>());
    const CompoundAccess access = mode == FileMode::Read ? CompoundAccess::CopyWhenReadOnly : CompoundAccess::Update;
    if (!device || !(existing ? device->OpenStorage(path, access) : device->Create(path)))
        return nullptr;
    if (!existing || device->OpenContents())
        return device.Release();

    // Some other program's compound file, which is only good for its raw bytes.
    device->Close();
    // The storage has been closed by now, so it does not stand in the way of opening the same path
    // again.
    return PlainDeviceOpen(path, mode);
}

CompoundDevice* CompoundDeviceOf(FileStream& stream) {
    // Goes through FileSyncShared because FileContents hands out the raw stream, which has to
    // stand at this opener's position. The cast is valid for the Compound kind alone.
    return FileKind(stream) == StreamKind::Compound ? static_cast<CompoundDevice*>(&FileSyncShared(stream)) : nullptr;
}

/// Has `move` transfer the bytes of `count` items, and gives the number of whole items that it managed.
template <typename Move>
int TransferItems(size_t size, size_t count, Move move) {
    // Also keeps a size of 0 out of the divisions below.
    if (size == 0 || count == 0)
        return 0;
    // Keeps the product within an int, the type of the result. Items of 4 bytes may number at most
    // 536,870,911.
    if (count > INT32_MAX / size)
        return kFileFailed;
    const int moved = move(size * count);
    // Failure is tested first, because dividing -1 by an unsigned size would give a huge count. If
    // 30 bytes arrive for 10 items of 4, the result is 7, and the 2 odd bytes have still been
    // passed over.
    return moved == kFileFailed ? kFileFailed : static_cast<int>(moved / size);
}

}  // namespace

FileStream* FileLinkStream(StreamDevice& device, const char* path) {
    ScopedMem<StreamShare> share(MemNew<StreamShare>());
    FileStream* stream = share ? AddOpener(*share) : nullptr;
    if (!stream) {
        // The device belongs to this function from the call on, so it is closed and freed on
        // failure too, and the caller must not touch it again.
        DestroyDevice(device);
        return nullptr;
    }
    share->device = &device;
    // The first opener takes the device at the position where it stands, without a seek.
    share->user = stream;
    CopyText(share->path, path);
    share.Release();
    return stream;
}

FileStream* FileOpen(const char* path, FileMode mode) {
    // Refusing the empty path also keeps it from joining a compressed stream. A device is no file, and its name in a
    // damaged file or a setting must not leave the program waiting on a port.
    if (*path == '\0' || std::strlen(path) >= kPathSize || PathNamesDevice(path))
        return nullptr;
    // A joined stream ignores `mode`, since the device is already open in the mode of its first
    // opener.
    if (FileStream* other = FindOpenStream([&](FileStream& open) { return EqualNoCase(open.share->path, path); }))
        return AddOpener(*other->share);
    StreamDevice* device = FileOpenPath(path, mode);
    return device ? FileLinkStream(*device, path) : nullptr;
}

bool FileClose(FileStream* stream) {
    if (!stream)
        return true;
    // Fetched first, since RemoveOpener frees the stream.
    StreamShare* share = stream->share;
    RemoveOpener(*stream);
    if (share->openerCount == 1)  // The survivor may be using the compound file's own stream directly.
        FileSyncShared(*FindOpenStream([&](FileStream& open) { return open.share == share; }));
    // True here says nothing about the bytes on disk: the device stays open, and the result of its
    // closing goes to the last opener.
    if (share->openerCount > 0)
        return true;

    const bool closed = DestroyDevice(*share->device);
    MemFree(share);
    return closed;
}

int FileRead(void* buffer, size_t size, size_t count, FileStream& stream) {
    return TransferItems(size, count, [&](size_t length) {
        return FileSyncShared(stream).Read({static_cast<uint8_t*>(buffer), length});
    });
}

int FileWrite(const void* buffer, size_t size, size_t count, FileStream& stream) {
    return TransferItems(size, count, [&](size_t length) {
        // The question is put once for each call, however many items it has. A refused write
        // leaves the device where it was.
        return FileChangeRefused() ? kFileFailed
                                   : FileSyncShared(stream).Write({static_cast<const uint8_t*>(buffer), length});
    });
}

bool FileReadAll(FileStream& stream, std::span<uint8_t> bytes) {
    // The span counts as one item, so a short read gives 0 and fails, though part of the bytes may
    // have been filled in. An empty span needs its own test, because FileRead would give 0 for it.
    return bytes.empty() || FileRead(bytes.data(), bytes.size(), 1, stream) == 1;
}

bool FileWriteAll(FileStream& stream, std::span<const uint8_t> bytes) {
    return bytes.empty() || FileWrite(bytes.data(), bytes.size(), 1, stream) == 1;
}

int FileGetChar(FileStream& stream) {
    uint8_t byte = 0;
    return FileRead(&byte, 1, 1, stream) == 1 ? byte : kFileFailed;
}

int FilePutChar(int character, FileStream& stream) {
    // Just the low 8 bits are written and given back: 321 becomes 65.
    const auto byte = static_cast<uint8_t>(character);
    return FileWrite(&byte, 1, 1, stream) == 1 ? byte : kFileFailed;
}

int FileUngetChar(int character, FileStream& stream) {
    const auto byte = static_cast<uint8_t>(character);
    // Without the first test, kFileFailed from a read at the end would be cut to 255 and pushed
    // back as a real character.
    return character != kFileFailed && FileSyncShared(stream).Unget(byte) ? byte : kFileFailed;
}

bool FileSeek(FileStream& stream, int32_t offset, SeekOrigin origin) {
    return FileSyncShared(stream).Seek(offset, origin);
}

int32_t FileTell(FileStream& stream) {
    // Asks without FileSyncShared, so that telling a position does not move the device away from
    // another opener.
    return stream.share->user == &stream ? stream.share->device->Tell() : stream.position;
}

int32_t FileLength(FileStream& stream) {
    const int32_t position = FileTell(stream);
    if (position == kFileFailed || !FileSeek(stream, 0, SeekOrigin::End))
        return kFileFailed;
    const int32_t length = FileTell(stream);
    // If the way back fails, the position is lost, so the length is withheld and the call counts
    // as failed.
    return FileSeek(stream, position) ? length : kFileFailed;
}

bool FileFlush(FileStream& stream) {
    // Flushing concerns the whole device, not a position, so no opener has to be brought in first.
    return !FileChangeRefused() && stream.share->device->Flush();
}

bool FileCommit(FileStream& stream) {
    return !FileChangeRefused() && stream.share->device->Commit();
}

bool FileRevert(FileStream& stream) {
    return stream.share->device->Revert();
}

bool FileError(FileStream& stream) {
    return stream.share->device->HasError();
}

StreamKind FileKind(const FileStream& stream) {
    return stream.share->device->Kind();
}

const char* FilePath(const FileStream& stream) {
    return stream.share->path;
}

bool FileCopyStream(FileStream& source, FileStream& destination, uint32_t count) {
    const bool toTheEnd = count == 0;
    uint8_t buffer[kCopyBufferSize];
    while (toTheEnd || count > 0) {
        // A count of 10,000 goes as 4096, 4096 and 1808 bytes.
        const size_t wanted = toTheEnd ? sizeof buffer : std::min<size_t>(sizeof buffer, count);
        const int got = FileRead(buffer, 1, wanted, source);
        // Nothing read is the normal end when copying everything, unless the source reports an
        // error. With a count it means that the source ended early.
        if (got <= 0)
            return toTheEnd && got == 0 && !FileError(source);
        // Written as one item, so that a partial write fails. After it `got` is at most `count`,
        // and the subtraction cannot wrap.
        if (FileWrite(buffer, got, 1, destination) != 1)
            return false;
        if (!toTheEnd)
            count -= got;
    }
    return true;
}

IStorage* FileStorage(FileStream& stream) {
    const CompoundDevice* device = CompoundDeviceOf(stream);
    return device ? device->Storage() : nullptr;
}

IStream* FileContents(FileStream& stream) {
    const CompoundDevice* device = CompoundDeviceOf(stream);
    return device ? device->Contents() : nullptr;
}

void FileReleaseStorage(FileStream& stream) {
    // The share and its openers remain, so their handles serve again after FileAttachStorage and
    // then FileOpenContents.
    if (CompoundDevice* device = CompoundDeviceOf(stream))
        device->Close();
}

void FileAttachStorage(FileStream& stream, IStorage* storage, const char* path) {
    if (CompoundDevice* device = CompoundDeviceOf(stream)) {
        device->Attach(storage);
        // The path lies in the share, so it changes for all openers at once, and a later FileOpen
        // of the new path joins them.
        CopyText(stream.share->path, path);
    }
}

bool FileOpenContents(FileStream& stream) {
    CompoundDevice* device = CompoundDeviceOf(stream);
    return device && device->OpenContents();
}
