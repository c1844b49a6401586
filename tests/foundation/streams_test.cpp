/*
 * Tests file streams in their plain, compound and packed forms, with real files in the current
 * directory. WritePacked puts compressed data between two one-byte marks, and readers must seek
 * past the first mark before they open the packed stream, which starts at the file's current
 * position. Pattern supplies bytes whose position can be recognised, and ChunksOf reads the chunk
 * layout independently of the code under test. Files are closed before their bytes are compared on
 * disk.
 */
#include <gtest/gtest.h>
#include <objbase.h>

#include <vector>

#include "foundation/container.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/pack_stream.h"
#include "platform/base/bytes.h"
#include "test_files.h"

namespace {

constexpr size_t kSmallChunk = 891;  // What a buffer of kPackMinBufferSize gives.

// 251 is prime, so the sequence does not line up with chunks, and the added thousands make later
// repeats differ. Data from a wrong chunk therefore shows up: byte 2000 is 243 + 2 = 245.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251 + i / 1000);
    return bytes;
}

std::string Read(FileStream& stream, size_t count) {
    std::string bytes(count, '\0');
    // Shortens the text to what was really read. A negative result counts as nothing, so callers
    // that must tell an error from the end ask FileError.
    bytes.resize(std::max(0, FileRead(bytes.data(), 1, count, stream)));
    return bytes;
}

/// Compressed data between two marks, as a picture lies inside a document.
void WritePacked(const char* path, const std::string& bytes, size_t bufferSize) {
    const ScopedFile file(FileOpen(path, FileMode::Write));
    FilePutChar('<', *file);
    FileStream* packed = FilePackOpenWrite(*file, bufferSize);
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(FileWriteAll(*packed, AsBytes(bytes)));
    // Closing the packed stream writes out its last chunk but leaves the outer file open, so the
    // second mark lands directly behind the compressed data.
    EXPECT_TRUE(FileClose(packed));
    FilePutChar('>', *file);
}

struct ChunkTable {
    std::vector<uint32_t> rawLengths;
    std::vector<size_t> ends;  ///< In the file.
};

/// The chunks of compressed data that begins after a one-byte mark.
ChunkTable ChunksOf(const std::string& stored) {
    constexpr size_t kFirstChunk = 1 + 20;
    ChunkTable table;
    // A chunk is a raw length, a packed length and then the packed bytes. The first starts at 21,
    // behind the mark and a 20-byte header, and each end is the next start. Fewer than 8 bytes
    // left cannot hold another chunk header.
    for (size_t at = kFirstChunk; at + 8 <= stored.size(); at = table.ends.back()) {
        ByteReader header(AsBytes(stored).subspan(at));
        table.rawLengths.push_back(header.U32());
        table.ends.push_back(at + 8 + header.U32());
    }
    return table;
}

}  // namespace

TEST(FileStream, OpenersOfOnePathKeepTheirOwnPositions) {
    for (const FileMode mode : {FileMode::WriteAndRead, FileMode::CreateCompound}) {
        ScopedFile writer(FileOpen("shared.bin", mode));
        ASSERT_TRUE(FileWriteAll(*writer, AsBytes("\xFFplum")));
        ScopedFile reader(FileOpen("SHARED.BIN", FileMode::Read));
        // The reader sees bytes that the writer has neither committed nor closed, and under a path
        // in other letter case. 0xFF must come back as 255, distinct from kFileFailed.
        EXPECT_EQ(FileGetChar(*reader), 255);
        EXPECT_EQ(FileUngetChar(255, *reader), 255);
        EXPECT_EQ(Read(*reader, 5), "\xFFplum");

        EXPECT_TRUE(FileWriteAll(*writer, AsBytes("tag"))) << "a write straight after a read at the same position";
        // The reader goes from 5 to 6 while the writer stays at 8, so "ag" is what remains of
        // "tag". The reader must keep working after the writer has closed.
        EXPECT_TRUE(FileSeek(*reader, 1, SeekOrigin::Current));
        EXPECT_EQ(FileTell(*writer), 8);
        EXPECT_EQ(FileLength(*writer), 8);
        EXPECT_TRUE(FileClose(writer.Release()));
        EXPECT_EQ(Read(*reader, 9), "ag");
        EXPECT_EQ(FileGetChar(*reader), kFileFailed);
    }
}

TEST(FileStream, ACompoundFileThatMayNotBeWrittenIsReadFromACopy) {
    {
        ScopedFile file(FileOpen("design.lbn", FileMode::CreateCompound));
        ASSERT_TRUE(FileWriteAll(*file, AsBytes("kept")) && FileCommit(*file));
    }
    const std::string before = ReadWholeFile("design.lbn");
    {
        // This handle shares reading only, so nobody else can open the file for writing as long as
        // it lives.
        const ScopedKernelObject heldByAnother(
            CreateFileA("design.lbn", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ScopedFile file(FileOpen("design.lbn", FileMode::Read));
        ASSERT_TRUE(file);
        EXPECT_EQ(FileKind(*file), StreamKind::Compound);
        EXPECT_EQ(Read(*file, 9), "kept");
        // Writing and committing succeed, but they reach only the copy, as the comparison with the
        // earlier bytes shows.
        ASSERT_TRUE(FileSeek(*file, 0) && FileWriteAll(*file, AsBytes("lost")) && FileCommit(*file));
    }
    EXPECT_EQ(ReadWholeFile("design.lbn"), before);
}

TEST(FileStream, ACompoundFileChangesOnlyByACommit) {
    ScopedFile file(FileOpen("design.lbn", FileMode::CreateCompound));
    ASSERT_TRUE(FileWriteAll(*file, AsBytes("kept")) && FileCommit(*file));
    ASSERT_TRUE(FileSeek(*file, 0) && FileWriteAll(*file, AsBytes("dropped")));
    // Closes the stream before the next open. FileOpen as an argument of Reset would run while the
    // old stream still held the file.
    file.Reset();

    file.Reset(FileOpen("design.lbn", FileMode::Read));
    EXPECT_EQ(FileKind(*file), StreamKind::Compound);
    EXPECT_EQ(Read(*file, 9), "kept");

    // Lets go of the storage so that the file can be renamed. The stream object survives but
    // cannot be read until a storage is attached and its contents are opened again.
    FileReleaseStorage(*file);
    EXPECT_EQ(FileGetChar(*file), kFileFailed);
    ASSERT_TRUE(FileRename("design.lbn", "moved.lbn"));
    IStorage* moved = nullptr;
    ASSERT_EQ(StgOpenStorage(L"moved.lbn", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, nullptr, 0, &moved), S_OK);
    FileAttachStorage(*file, moved, "moved.lbn");
    ASSERT_TRUE(FileOpenContents(*file));
    EXPECT_EQ(Read(*file, 9), "kept");

    // The storage was opened without STGM_TRANSACTED, so the removal needs no commit. The name is
    // that of the stream which holds the data.
    moved->DestroyElement(L"CONTENTS");
    file.Reset();
    file.Reset(FileOpen("moved.lbn", FileMode::Read));
    EXPECT_EQ(FileKind(*file), StreamKind::Plain) << "without contents it is only bytes";
}

TEST(FileStream, CopyingTellsAnErrorFromTheEnd) {
    WriteWholeFile("source.bin", Pattern(10000));
    // A count of 0 copies up to the end. Asking for 10001 of 10000 bytes fails, though all 10000
    // have been copied by then.
    const struct {
        uint32_t count;
        bool succeeds;
        size_t copied;
    } cases[] = {{0, true, 10000}, {5000, true, 5000}, {10001, false, 10000}};
    for (const auto& c : cases) {
        ScopedFile source(FileOpen("source.bin", FileMode::Read));
        ScopedFile copy(FileOpen("copy.bin", FileMode::Write));
        EXPECT_EQ(FileCopyStream(*source, *copy, c.count), c.succeeds) << c.count;
        copy.Reset();
        EXPECT_EQ(ReadWholeFile("copy.bin"), Pattern(c.copied));
    }
    // Opened for writing only, so reading it is an error and not an end, and even a count of 0
    // must report failure.
    const ScopedFile unreadable(FileOpen("source.bin", FileMode::Write));
    const ScopedFile copy(FileOpen("copy.bin", FileMode::Write));
    EXPECT_FALSE(FileCopyStream(*unreadable, *copy, 0));
}

TEST(FileStream, OpeningLeaksNothingWhenMemoryIsShort) {
    WritePacked("packed.bin", "plum", kPackMinBufferSize);
    const int before = MemBlockCount();
    // Each round grants one more allocation before the simulated failure, until opening succeeds,
    // so every allocation on the way fails once. The packed stream is a temporary and closes
    // before the file does, and the block count must be back at its start after each round.
    for (int granted = 0, opened = 0; !opened; ++granted) {
        MemSimulateFailures(1, granted);
        ScopedFile file(FileOpen("packed.bin", FileMode::Read));
        opened = file && FileSeek(*file, 1) && ScopedFile(FilePackOpenRead(*file));
        file.Reset();
        ASSERT_EQ(MemBlockCount(), before) << granted;
    }
    MemSimulateFailures(0);
}

TEST(PackStream, ReadsBackFromAnyPosition) {
    // 3 * 891 + 1 = 2674 bytes make three full chunks and one of a single byte.
    const std::string bytes = Pattern(3 * kSmallChunk + 1);
    WritePacked("packed.bin", bytes, kPackMinBufferSize);
    const ScopedFile file(FileOpen("packed.bin", FileMode::Read));
    FileSeek(*file, 1);
    const ScopedFile packed(FilePackOpenRead(*file));
    ASSERT_TRUE(packed);

    // The order forces jumps forwards and backwards: inside the third chunk, the start, the last
    // byte of the first chunk, the very end, and the lone last byte. Reading 1000 bytes also
    // crosses chunk edges, and at the end it gives an empty text.
    for (const size_t position : {2 * kSmallChunk + 5, size_t{0}, kSmallChunk - 1, bytes.size(), 3 * kSmallChunk}) {
        ASSERT_TRUE(FileSeek(*packed, static_cast<int32_t>(position)));
        EXPECT_EQ(Read(*packed, 1000), bytes.substr(position, 1000)) << position;
    }
    EXPECT_EQ(FileLength(*packed), static_cast<int>(bytes.size()));
    EXPECT_FALSE(FileSeek(*packed, 1, SeekOrigin::End));
    EXPECT_EQ(FileOpen("", FileMode::Read), nullptr) << "its empty path is not one to join";
    EXPECT_EQ(FilePackOpenWrite(*file, kPackMinBufferSize - 1), nullptr);
}

TEST(PackStream, DamagedDataIsNeverDelivered) {
    constexpr size_t kHeader = 1;
    constexpr size_t kChunk = kHeader + 20;
    // The first three cases damage the header, so opening itself must fail. The others damage the
    // first chunk, which is noticed only on reading. 0xFFFFFFF8 would wrap to 0 if the 8 bytes of
    // the chunk header were added in 32 bits.
    const struct {
        const char* damage;
        size_t offset;
        uint32_t value;
        bool opens;
    } cases[] = {
        {"magic", kHeader, 0, false},
        {"largest raw length", kHeader + 12, 65536 + 16, false},
        {"largest packed length", kHeader + 16, 65536 + 16, false},
        {"empty chunk", kChunk, 0, true},
        {"chunk above the largest", kChunk, kSmallChunk + 1, true},
        {"chunk shorter than its data", kChunk, kSmallChunk - 1, true},
        {"packed chunk above the largest", kChunk + 4, 0xFFFFFFF8, true},
        {"compressed bytes", kChunk + 20, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        WritePacked("packed.bin", Pattern(2000), kPackMinBufferSize);
        PatchFile("packed.bin", c.offset, LittleEndian(c.value));
        const ScopedFile file(FileOpen("packed.bin", FileMode::Read));
        FileSeek(*file, kHeader);
        const ScopedFile packed(FilePackOpenRead(*file));
        ASSERT_EQ(bool(packed), c.opens);
        if (packed)
            EXPECT_FALSE(FileCopyStream(*packed, *ScopedFile(FileOpen("copy.bin", FileMode::Write)), 0));
        else
            EXPECT_EQ(FileTell(*file), static_cast<int>(kHeader));
        // The damage lies in the first chunk, so not one byte may be delivered before the error.
        EXPECT_EQ(ReadWholeFile("copy.bin"), "");
    }
}

TEST(Container, HeadersOfEitherByteOrder) {
    using namespace std::string_literals;
    // The third byte selects the byte order of the four 16-bit fields behind the 0xFF: 12 is
    // stored as 0C 00 in the first two cases and as 00 0C in the last. That last header says
    // Database while the probe answers Design, so the probe does not simply repeat the type field.
    const struct {
        DocHeader header;
        std::string stored;
        DocType probed;
    } cases[] = {
        {kDesignHeader, "QV\0\xFF\x0C\0\x12\0\x3D\0\1\0"s, DocType::Design},
        {kDatabaseHeader, "QV\0\xFF\x0C\0\x14\0\1\0\0\0"s, DocType::Database},
        {{true, 12, DocType::Database, 61, 1}, "QV\1\xFF\0\x0C\0\x14\0\x3D\0\1"s, DocType::Design},
    };
    for (const auto& c : cases) {
        // The temporary closes the file at the end of the statement, so the next line reads
        // complete bytes.
        EXPECT_TRUE(RecWriteHeader(*ScopedFile(FileOpen("doc.bin", FileMode::Write)), c.header));
        EXPECT_EQ(ReadWholeFile("doc.bin"), c.stored);
        EXPECT_EQ(RecReadHeader(*ScopedFile(FileOpen("doc.bin", FileMode::Read))), c.header);
        EXPECT_EQ(RecProbeType(*ScopedFile(FileOpen("doc.bin", FileMode::Read))), c.probed);
        // A header takes all 12 bytes, so 11 are refused, as is a wrong first letter.
        EXPECT_FALSE(RecParseHeader(AsBytes(c.stored).first(11)));
        EXPECT_FALSE(RecParseHeader(AsBytes("X" + c.stored.substr(1))));
    }
}

// Compares no contents; it checks that input.bin can be written in both forms and leaves the
// results behind. The tests that read packed.bin write it anew first.
TEST(StreamSample, PackedAndCompoundFiles) {
    const std::string bytes = ReadWholeFile("input.bin");
    WritePacked("packed.bin", bytes, kPackPictureBufferSize);
    const ScopedFile compound(FileOpen("compound.bin", FileMode::CreateCompound));
    EXPECT_TRUE(FileWriteAll(*compound, AsBytes(bytes)) && FileCommit(*compound));
}

// A chunk is written once a byte arrives for which it has no room, so a full last chunk stays alone. A file cut short
// anywhere in its chunks gives the whole chunks before the cut and an error, never a wrong byte.
TEST(PackStream, ChunkEdgesAndFilesCutShort) {
    const struct {
        size_t size;
        std::vector<uint32_t> chunks;
    } cases[] = {{kSmallChunk, {kSmallChunk}}, {kSmallChunk + 1, {kSmallChunk, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string bytes = Pattern(c.size);
        WritePacked("packed.bin", bytes, kPackMinBufferSize);
        const std::string stored = ReadWholeFile("packed.bin");
        // The closing mark is dropped so that only chunks follow the header. 891 bytes give one
        // chunk, and 892 give 891 and 1.
        const ChunkTable chunks = ChunksOf(stored.substr(0, stored.size() - 1));
        EXPECT_EQ(chunks.rawLengths, c.chunks);
        {
            const ScopedFile file(FileOpen("packed.bin", FileMode::Read));
            FileSeek(*file, 1);
            const ScopedFile packed(FilePackOpenRead(*file));
            ASSERT_TRUE(packed);
            std::string back;
            for (int byte; (byte = FileGetChar(*packed)) != kFileFailed;)
                back += static_cast<char>(byte);
            EXPECT_EQ(back, bytes);
            // The loop ends on the same value for an end and for an error, and this tells them
            // apart.
            EXPECT_FALSE(FileError(*packed));
        }
        // The first cut, at 21, leaves the header without any chunk: the stream opens but must
        // report an error, not empty data. The limit leaves out the closing mark, so at least one
        // packed byte is missing each time.
        for (size_t cut = 21; cut < stored.size() - 1; cut += 97) {
            WriteWholeFile("cut.bin", stored.substr(0, cut));
            const ScopedFile file(FileOpen("cut.bin", FileMode::Read));
            FileSeek(*file, 1);
            const ScopedFile packed(FilePackOpenRead(*file));
            ASSERT_TRUE(packed);
            // The last chunk is never whole, so only the first of two can be delivered. For 892
            // bytes the reader gets 891 once the cut reaches the end of the first chunk, and
            // nothing before that.
            const size_t whole = cut >= chunks.ends[0] ? kSmallChunk : 0;
            EXPECT_EQ(Read(*packed, c.size), bytes.substr(0, whole)) << cut;
            EXPECT_TRUE(FileError(*packed)) << cut;
        }
    }
}
