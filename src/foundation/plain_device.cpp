// Streams on plain files, buffered by the C library.

#include <io.h>
#include <cstdio>

#include "foundation/memory.h"
#include "foundation/stream_device.h"
#include "foundation/write_refusals.h"

namespace {

const char* LibraryMode(FileMode mode) {
    switch (mode) {
    case FileMode::Update: return "rb+";
    case FileMode::UpdateText: return "r+";
    case FileMode::Write:
    case FileMode::WriteScratch: return "wb";
    case FileMode::WriteAndRead: return "wb+";
    default: return "rb";
    }
}

int LibraryOrigin(SeekOrigin origin) {
    return origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
}

class PlainDevice final : public StreamDevice {
public:
    bool Open(const char* path, FileMode mode) {
        file_ = std::fopen(path, LibraryMode(mode));
        scratch_ = mode == FileMode::WriteScratch;
        if (!file_ && mode != FileMode::Read)
            FileNoteSystemRefusal();
        return file_ != nullptr;
    }

    StreamKind Kind() const override { return StreamKind::Plain; }

    int Read(std::span<uint8_t> bytes) override {
        Turn(Direction::Reading);
        const size_t moved = std::fread(bytes.data(), 1, bytes.size(), file_);
        return moved > 0 || std::feof(file_) ? static_cast<int>(moved) : kFileFailed;
    }

    int Write(std::span<const uint8_t> bytes) override {
        Turn(Direction::Writing);
        const size_t moved = std::fwrite(bytes.data(), 1, bytes.size(), file_);
        if (moved < bytes.size())
            LoseBytes();
        return moved > 0 ? static_cast<int>(moved) : kFileFailed;
    }

    bool Unget(uint8_t byte) override {
        Turn(Direction::Reading);
        return std::ungetc(byte, file_) != EOF;
    }

    bool Seek(int32_t offset, SeekOrigin origin) override {
        if (!Flush() || std::fseek(file_, offset, LibraryOrigin(origin)) != 0)
            return false;
        direction_ = Direction::Either;
        return true;
    }

    int32_t Tell() override { return std::ftell(file_); }

    // Flushing a file that is being read would drop what was read ahead, and with it the position.
    bool Flush() override {
        if (direction_ == Direction::Writing && std::fflush(file_) != 0)
            LoseBytes();
        return !bytesLost_;
    }

    // The library's buffer is handed to the system, and the system's to the disk, before the closing: the library
    // does not tell of bytes that its closing could not write, and a file that replaces another must be complete. A
    // scratch copy needs no more than the system's word: waiting for the disk there only slows the program down.
    bool Commit() override {
        if (!Flush())
            return false;
        if (written_ && !scratch_ && !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)))))
            LoseBytes();
        return !bytesLost_;
    }

    bool HasError() const override { return bytesLost_ || std::ferror(file_) != 0; }

    bool Close() override {
        const bool committed = Commit();
        const bool closed = std::fclose(file_) == 0;
        if (!closed && committed)
            FileNoteSystemRefusal();
        return closed && committed;
    }

private:
    enum class Direction : uint8_t { Either, Reading, Writing };

    /// The C library wants a seek between reading and writing.
    void Turn(Direction direction) {
        if (direction_ != Direction::Either && direction_ != direction)
            Seek(0, SeekOrigin::Current);
        direction_ = direction;
        written_ = written_ || direction == Direction::Writing;
    }

    /// Notes why, while the system still knows.
    void LoseBytes() {
        if (!bytesLost_)
            FileNoteSystemRefusal();
        bytesLost_ = true;
    }

    std::FILE* file_ = nullptr;
    Direction direction_ = Direction::Either;
    bool written_ = false;
    bool scratch_ = false;

    /// Buffered bytes that a write accepted never reached the file. The library itself forgets that by the closing.
    bool bytesLost_ = false;
};

}  // namespace

StreamDevice* PlainDeviceOpen(const char* path, FileMode mode) {
    ScopedMem<PlainDevice> device(MemNew<PlainDevice>());
    return device && device->Open(path, mode) ? device.Release() : nullptr;
}
