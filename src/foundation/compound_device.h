// Streams on the "CONTENTS" of an OLE compound file. Private to the stream layer.
#pragma once

#include "foundation/stream_device.h"

enum class CompoundAccess : uint8_t { Update, CopyWhenReadOnly };

/// The file is transacted: closing it without a commit leaves it as it was.
class CompoundDevice final : public StreamDevice {
public:
    static bool IsCompoundFile(const char* path);

    /// Makes the file and its empty contents. On failure no file is left.
    bool Create(const char* path);

    /// Opens the file for writing too; one that may not be written can be taken as a private copy instead.
    bool OpenStorage(const char* path, CompoundAccess access);
    bool OpenContents();

    /// Takes over the caller's reference, in place of the storage that is held.
    void Attach(IStorage* storage);

    IStorage* Storage() const { return storage_; }
    IStream* Contents() const { return contents_; }

    StreamKind Kind() const override { return StreamKind::Compound; }
    int Read(std::span<uint8_t> bytes) override;
    int Write(std::span<const uint8_t> bytes) override;
    bool Unget(uint8_t byte) override;
    bool Seek(int32_t offset, SeekOrigin origin) override;
    int32_t Tell() override;
    bool Flush() override;
    bool Commit() override;
    bool Revert() override;
    bool Close() override;

private:
    IStorage* storage_ = nullptr;
    IStream* contents_ = nullptr;
};
