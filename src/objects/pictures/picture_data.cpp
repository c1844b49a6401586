/*
 * Moves picture data into files: from the clipboard into the record's file, and from that file
 * into another stream. For the clipboard, a format is chosen, then the data is checked, written,
 * flushed and read back through the same stream to fill the record; a failure becomes the number
 * of a string to show. For the other stream, the picture's kind decides how the data is copied,
 * and the output may be wrapped in a packing stream.
 */
#include "objects/pictures/picture_data.h"

#include <algorithm>
#include <array>

#include "foundation/clipboard.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/pack_stream.h"
#include "foundation/write_refusals.h"
#include "graphics/pictures/eps.h"
#include "graphics/pictures/metafile/metafile.h"
#include "platform/base/bytes.h"
#include "platform/imaging/image.h"
#include "res/foundation.h"
#include "res/objects.h"

namespace {

constexpr uint16_t kBmpSignature = 0x4D42;
constexpr size_t kBmpFileHeaderSize = 14;

// The depths, in bits per pixel, at which a bitmap from the clipboard is written: sixteen colours, a palette of 256,
// or true colour.
constexpr int kSixteenColourDepth = 4;
constexpr int kPaletteDepth = 8;

/// A BMP file is a short header and a packed DIB.
bool WriteBmp(FileStream& stream, std::span<const uint8_t> dib) {
    const auto layout = DibReadLayout(dib);
    if (!layout)
        return false;
    std::array<uint8_t, kBmpFileHeaderSize> header{};
    ByteWriter writer(header);
    writer.U16(kBmpSignature);
    writer.U32(header.size() + dib.size());
    writer.U32(0);
    // Counted from the start of the file: a 40-byte header and 256 colours of 4 bytes put the
    // pixels at 1064 in the DIB, so at 1078 here.
    writer.U32(header.size() + layout->pixelOffset);
    return FileWriteAll(stream, header) && FileWriteAll(stream, dib);
}

bool PctWriteDibFile(FileStream& stream, HGLOBAL dib) {
    const LockedGlobal bytes(dib);
    return bytes && WriteBmp(stream, {bytes.Get(), bytes.ByteSize()});
}

int FileDepthFor(const BITMAP& bitmap) {
    // Planes count as well, so 4 planes of 1 bit are 4 bits and go to sixteen colours. A single
    // bit goes to the palette depth, as do 5 to 8.
    const int bits = bitmap.bmPlanes * bitmap.bmBitsPixel;
    if (bits > kPaletteDepth)
        return kTrueColourDepth;
    return bits >= 2 && bits <= kSixteenColourDepth ? kSixteenColourDepth : kPaletteDepth;
}

bool PctWriteBitmapFile(FileStream& stream, HBITMAP bitmap) {
    BITMAP info;
    if (!GetObjectA(bitmap, sizeof info, &info))
        return false;
    const ScopedImage image = ImageCreate(info.bmWidth, info.bmHeight, FileDepthFor(info));
    if (!image || !GetDIBits(ScopedWindowDc(nullptr).Get(), bitmap, 0, info.bmHeight, image->Pixels(),
                             reinterpret_cast<BITMAPINFO*>(&image->header), DIB_RGB_COLORS))
        return false;
    image->header.biClrUsed = 0;  // The whole table is written, however much of it the system filled.
    // Header, colour table and pixels lie in one block, so the bytes from the header to the end of
    // the pixels are the packed DIB.
    return WriteBmp(stream,
                    {reinterpret_cast<const uint8_t*>(image.Get()), image->Pixels() + image->header.biSizeImage});
}

UINT FormatToSave(UINT wanted) {
    const UINT formats[] = {wanted, CF_METAFILEPICT, CF_DIB, CF_BITMAP};
    // A wanted format that is 0 or absent is passed over: with a DIB and a bitmap there, 0 gives
    // CF_DIB.
    const UINT* found = std::ranges::find_if(formats, [](UINT format) { return format != 0 && ClipHasFormat(format); });
    return found != std::end(formats) ? *found : 0;
}

/// Whether the data can be read as a picture of its format at all: another program may have put it there damaged.
bool Readable(UINT format, HANDLE data) {
    switch (format) {
    case CF_METAFILEPICT: {
        const LockedGlobal<METAFILEPICT> picture(data);
        // Without a buffer the call just gives the size needed, and 0 for a handle that is no
        // metafile.
        return picture && picture->hMF && GetMetaFileBitsEx(picture->hMF, 0, nullptr) != 0;
    }
    case CF_DIB: {
        const LockedGlobal bytes(data);
        return bytes && DibReadLayout({bytes.Get(), bytes.ByteSize()});
    }
    case CF_BITMAP: {
        BITMAP info;
        return GetObjectA(data, sizeof info, &info) != 0;
    }
    default: return false;
    }
}

bool WriteData(FileStream& stream, UINT format, HANDLE data) {
    switch (format) {
    case CF_METAFILEPICT: return WmfWriteFromPict(stream, data);
    case CF_DIB: return PctWriteDibFile(stream, data);
    default: return PctWriteBitmapFile(stream, static_cast<HBITMAP>(data));
    }
}

/// A picture that cannot be read is a bad picture; one that can, and is still not written, blames memory or the disk.
int WriteClipboardData(FileStream& stream, UINT format) {
    // The handle still belongs to the clipboard, so nothing here frees it.
    const HANDLE data = format ? GetClipboardData(format) : nullptr;
    if (!data || !Readable(format, data))
        return str::BadPictureFile;
    // A count that has changed afterwards shows that memory ran out during the write.
    const int memoryFailures = MemFailureCount();
    if (WriteData(stream, format, data))
        return 0;
    return MemFailureCount() != memoryFailures ? str::OutOfMemory
                                               : FileWriteFailureTextOr(str::CannotCreateTempPicture);
}

int WriteAndIdentify(FileStream& stream, PictureRecord& picture, UINT format) {
    if (const int complaint = WriteClipboardData(stream, format))
        return complaint;
    // What is still buffered must reach the file before it is read back, and a full disk may show
    // itself only now.
    if (!FileFlush(stream))
        return FileWriteFailureTextOr(str::CannotCreateTempPicture);
    switch (PicGetInfo(&stream, picture)) {
    case PictureStatus::Ok: return 0;
    case PictureStatus::CannotOpen: return str::PictureFileNotFound;
    default: return str::BadPictureFile;
    }
}

bool CopyByKind(FileStream& source, FileStream& destination, const PictureRecord& picture) {
    if (!FileSeek(source, picture.offset))
        return false;
    switch (picture.kind) {
    case PictureKind::Metafile: return WmfCopy(source, destination);
    case PictureKind::Eps: return EpsCopy(source, destination);
    default: return FileCopyStream(source, destination, picture.length);
    }
}

}  // namespace

int PctSaveClipboard(PictureRecord& picture, UINT format) {
    // An older refusal would otherwise be taken for the reason of this failure.
    FileForgetRefusal();
    ScopedFile file(FileOpen(picture.path, FileMode::WriteAndRead));
    if (!file)
        return FileWriteFailureTextOr(str::CannotCreateTempPicture);
    const int complaint = WriteAndIdentify(*file, picture, FormatToSave(format));
    // The file must be closed before it is deleted.
    file.Reset();
    if (complaint != 0)
        FileDelete(picture.path);
    else if (picture.flags.Has(PictureFlag::PrivateFile))
        PicLinkAdd(picture.path);
    return complaint;
}

bool PctCopyIntoStream(FileStream& output, PictureRecord& picture, bool compress) {
    const ScopedFile source(FileOpen(picture.path, FileMode::Read));
    if (!source)
        return false;
    if (!compress)
        return CopyByKind(*source, output, picture);

    ScopedFile packed(FilePackOpenWrite(output));
    if (!packed)
        return false;
    // The result is kept for later, as the packing stream has to be closed even after a failed
    // copy. Releasing it there keeps the scope from closing it twice.
    const bool copied = CopyByKind(*source, *packed, picture);
    picture.flags.Set(PictureFlag::Compressed);
    // Closing writes the last chunk and the header.
    return FileClose(packed.Release()) && copied;
}
