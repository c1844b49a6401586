// The storage behind a FileStream, of which there is one kind for each StreamKind. Private to the stream layer.
#pragma once

#include "foundation/file_stream.h"

/// Made with MemNew; the stream layer calls Close and frees it. Results are as those of the functions in file_stream.h.
class StreamDevice {
public:
    virtual StreamKind Kind() const = 0;

    /// These two give the number of bytes moved, or kFileFailed.
    virtual int Read(std::span<uint8_t> bytes) = 0;
    virtual int Write(std::span<const uint8_t> bytes) = 0;

    virtual bool Seek(int32_t offset, SeekOrigin origin) = 0;
    virtual int32_t Tell() = 0;
    virtual bool Close() = 0;

    virtual bool Unget(uint8_t) { return false; }
    virtual bool Flush() { return true; }
    virtual bool Commit() { return Flush(); }
    virtual bool Revert() { return false; }
    virtual bool HasError() const { return false; }

protected:
    ~StreamDevice() = default;
};

/// Opens a file through the C library, or gives null.
StreamDevice* PlainDeviceOpen(const char* path, FileMode mode);

/// Makes the first stream on a device. On failure the device is closed and freed.
FileStream* FileLinkStream(StreamDevice& device, const char* path);
