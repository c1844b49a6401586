// The stored form of picture objects: a record, and then the picture's data or the path of its file.
#include <cstring>

#include "document/body/body.h"
#include "document/body/content.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/util.h"
#include "graphics/colour.h"
#include "graphics/geometry.h"
#include "objects/pictures/merge_picture.h"
#include "objects/pictures/picture_data.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "objects/pictures/private_copy.h"
#include "platform/base/text.h"
#include "res/document.h"

namespace {

/// A flag of the picture's owner that does not outlast a fresh copy of its data.
constexpr auto kStaleOnCopy = FlagSet<PictureFlag>::FromBits(0x0800);

size_t RecordSize() {
    // Higher revision numbers are older, and the first match wins. At the current body version,
    // revision 96 gives 72 bytes, 80 gives 84 and 75 falls through to 92; an earlier body version
    // gives 70. If the fields that TransferPicture writes change, 92 must change too, or reading
    // would start the picture's data at the wrong byte.
    static constexpr SizeUntil kOlder[] = {{98, 70}, {95, 72}, {82, 82}, {76, 84}};
    return RecSizeFor(kOlder, 92);
}

/// `embeddedLength` stands for the length of whatever follows the record.
void TransferPicture(RecordIo& io, PictureObject& object) {
    PictureRecord& picture = object.picture;
    TransferBoxed(io, object);
    // From here to the embedded length the fields follow the file's byte order, and after
    // StopSwapping they are little-endian. A field moved across that border would be misread in
    // files of the other order.
    io.ResumeSwapping();
    io.U16(picture.flags);
    for (uint8_t* byte : {&picture.reductionOption, &picture.secondOption, &object.foreground, &object.background})
        io.U8(*byte);
    io.Sides(picture.crop);
    io.I32(object.embeddedLength);
    io.StopSwapping();
    io.I16(object.innerOrigin.x, object.innerOrigin.y, object.innerSize.cx, object.innerSize.cy);
    io.U16(picture.angle);
    io.I16(picture.kind);
    for (int* field : {&picture.naturalWidth, &picture.naturalHeight, &picture.depth})
        io.U16(*field);
}

bool IsFileKind(PictureKind kind) {
    return kind == PictureKind::Raster || kind == PictureKind::Metafile || kind == PictureKind::Eps ||
           kind == PictureKind::Jpeg;
}

/// Works out what is not stored, and drops what a file must not decide.
void CompleteRecord(PictureObject& object) {
    PictureRecord& picture = object.picture;
    // A file that is private is deleted with its picture.
    picture.flags.Clear(PictureFlag::PrivateFile);
    // The upgrade has to see the angle as it was stored, so it comes before the reduction to less
    // than a full turn.
    RecUpgradeQuarterTurns(object, picture.angle);
    picture.angle %= kFullTurn;
    const RECT& crop = picture.crop;
    // A left and right that add up to kCropScale would leave nothing to show. One bad side
    // discards the whole crop.
    if (std::min({crop.left, crop.top, crop.right, crop.bottom}) < 0 || crop.left + crop.right >= kCropScale ||
        crop.top + crop.bottom >= kCropScale)
        picture.crop = {};

    const DocModule& module = WpvModule();
    const RECT content = Inset(object.Box(), object.insets);
    picture.renderWidth = UtilMulDiv(Width(content), module.screen.pixelsPerInch.cx, kUnitsPerInch);
    picture.renderHeight = UtilMulDiv(Height(content), module.screen.pixelsPerInch.cy, kUnitsPerInch);

    // The stored foreground counts from 1: 1 gives basicColours[0], while 0 becomes -1 and, like a
    // number past the table, falls back to black. The background counts from 0 and is capped at
    // kWhiteIndex, so transparency has to be tested first.
    const int ink = object.foreground - 1;
    picture.inkColour = module.basicColours[ink >= 0 && ink < kBasicColourCount ? ink : kBlackIndex];
    picture.paperColour = object.background == kTransparentIndex
                              ? kTransparent
                              : module.basicColours[std::min(object.background, kWhiteIndex)];
}

/// Reads the path or the name of a merge field. One that is too long for a path is passed over.
bool ReadPath(Document& doc, PictureObject& object, int32_t length, FileStream& stream) {
    char path[kPicturePathSize] = "";
    // The strict comparison leaves at least one zero byte in the buffer, which ends the string
    // even if the file holds no terminator. The caller has ruled out a negative length, and seeks
    // past a path that was too long to read.
    if (length < kPicturePathSize && !RecRead(stream, std::span(reinterpret_cast<uint8_t*>(path), length)))
        return false;
    if (PctIsMergeName(path))
        return (object.mergeField = WpvStrDup(doc, path)) != nullptr;
    CopyText(object.picture.path, path);
    return true;
}

/// A picture that is no longer where it was may have been moved together with its document.
void LookBesideDocument(PictureRecord& picture, const char* documentPath) {
    char name[kPathSize];
    char beside[kPathSize];
    PathFileName(picture.path, name);
    if (name[0] != 0 && !PathExists(picture.path) && PathInFolderOf(documentPath, beside, name) && PathExists(beside))
        CopyText(picture.path, beside);
}

void KeepProportions(PictureObject& object) {
    const PictureRecord& picture = object.picture;
    if (!object.flags.Has(ObjectFlag::KeepProportions) || picture.naturalWidth == 0)
        return;
    // The width is kept and the height follows: a picture of 400 by 300 with an inner width of
    // 2000 gets a height of 1500. The outer size is rebuilt from the turned rectangle plus the
    // wrap; if turning puts its left edge at -1500, an origin of 1500 brings it back to zero.
    object.innerSize.cy = UtilMulDiv(object.innerSize.cx, picture.naturalHeight, picture.naturalWidth);
    const RECT bounds = GfxRotatedBounds(0, 0, object.innerSize.cx, object.innerSize.cy, picture.angle);
    object.innerOrigin = {-bounds.left, -bounds.top};
    object.width = Width(bounds) + object.wrap.Horizontal();
    object.height = Height(bounds) + object.wrap.Vertical();
}

/// False when the user would rather not open the document.
bool AskForFile(Document& doc, PictureObject& object) {
    PictureRecord& picture = object.picture;
    ReleaseCapture();
    // After SkipAll, later pictures of this document are marked as failed without a question. A
    // located file that can't be loaded brings the question back. Skipping still returns true, so
    // that reading goes on.
    while (!doc.missingPictureAsked) {
        const MissingPicture answer = PctMissingFileDialog(GetFocus(), doc, picture);
        if (answer == MissingPicture::Stop)
            return false;
        doc.missingPictureAsked = answer == MissingPicture::SkipAll;
        if (answer != MissingPicture::Located)
            break;

        // The chosen file holds the picture alone, so the place, length and compression of
        // embedded data must be gone before PicLoad.
        picture.offset = picture.length = object.embeddedLength = 0;
        picture.flags.Clear({PictureFlag::Compressed, PictureFlag::LoadFailed});
        if (PicLoad(nullptr, picture) == PictureStatus::Ok) {
            doc.modified = true;
            KeepProportions(object);
            return true;
        }
    }
    picture.flags.Set(PictureFlag::LoadFailed);
    return true;
}

// Gives false only when the user stops in AskForFile; a picture that was skipped counts as
// resolved.
bool Resolve(Document& doc, PictureObject& object, const char* documentPath) {
    PictureRecord& picture = object.picture;
    if (picture.offset != 0 && picture.naturalWidth != 0 && IsFileKind(picture.kind)) {
        // Its kind and size were stored with its data.
        picture.measuredTime = PathFileTime(picture.path);
        return true;
    }
    picture.kind = PictureKind::Raster;
    picture.flags.Clear(PictureFlag::LoadFailed);
    if (!object.mergeField)
        LookBesideDocument(picture, documentPath);
    const bool loaded = object.mergeField ? PctResolveMergePicture(doc, picture, object.mergeField)
                                          : PicLoad(nullptr, picture) == PictureStatus::Ok;
    return loaded || AskForFile(doc, object);
}

/// How much of its file belongs to the picture; 0 for all of it.
int32_t LengthInFile(const PictureObject& object) {
    // Embedded data can't begin at 0, because its record comes before it.
    if (object.picture.offset == 0)
        return 0;
    return object.embeddedLength != 0 ? object.embeddedLength : object.picture.length;
}

/// `stored` is the copy of the object whose record is written.
bool WriteData(PictureObject& stored, FileStream& stream) {
    PictureRecord& picture = stored.picture;
    // The object's flag says how the data is to be stored, the picture's flag how the source holds
    // it now. Compressed data is therefore copied unchanged even if the object doesn't ask for
    // compression.
    const bool compress = stored.flags.Has(ObjectFlag::Compressed);
    const ScopedFile source(FileOpen(picture.path, FileMode::Read));
    if (!source) {
        WpvError(GetFocus(), str::CannotOpenPicture);
        return false;
    }
    // Data that has the form to be stored already is copied as it is.
    if (picture.flags.Has(PictureFlag::Compressed) || (picture.offset != 0 && !compress))
        return (FileSeek(*source, picture.offset) && FileCopyStream(*source, stream, LengthInFile(stored))) ||
               RecWriteFailed();
    picture.flags.Clear(kStaleOnCopy);
    return PctCopyIntoStream(stream, picture, compress) || RecWriteFailed();
}

bool WriteEmbedded(PictureObject& object, PictureObject& stored, FileStream& stream) {
    // The length is known only once the data is written, so the record goes out twice: first to
    // hold its place, then over itself with the final length and flags. With a start of 1000 and a
    // record of 92 bytes, the data is at 1092, and an end of 6092 gives a length of 5000. Both
    // passes must write equally many bytes, or the second would run into the data.
    const int32_t start = FileTell(stream);
    if (!RecWriteRecord(stream, stored, TransferPicture))
        return false;
    const int32_t data = FileTell(stream);
    if (!WriteData(stored, stream))
        return false;
    const int32_t end = FileTell(stream);
    // The live object gets just the position and length here; its path and offset keep naming the
    // old source until RecAfterSave.
    object.embeddedPosition = data;
    object.writtenLength = stored.embeddedLength = end - data;
    if (stored.flags.Has(ObjectFlag::Compressed))
        stored.picture.flags.Set(PictureFlag::Compressed);
    return RecSeekToWrite(stream, start) && RecWriteRecord(stream, stored, TransferPicture) &&
           RecSeekToWrite(stream, end);
}

/// For a picture that was left out of the file, such as one that only the undo record holds.
void MoveToPrivateCopy(PictureObject& object) {
    char path[kPicturePathSize];
    CopyText(path, object.picture.path);
    // The length depends on the offset, so it is worked out before PicSetFile replaces that. If
    // the copy fails, the picture is given an empty path.
    const bool copied = PctCopyToTemp(path, object.picture.offset, LengthInFile(object)) == 0;
    PicSetFile(object.picture, copied ? path : "", 0, copied);
    object.picture.length = 0;
}

}  // namespace

bool RecReadPicture(Document& doc, PictureObject& object, FileStream& stream, const char* path) {
    if (!RecReadRecord(stream, RecordSize(), object, TransferPicture))
        return false;
    CompleteRecord(object);
    const bool isEmpty = object.flags.Has(ObjectFlag::EmptyPicture);
    // For a linked picture this number counted the bytes of the path. It must not stay in the
    // object, where LengthInFile takes a nonzero value for the size of picture data.
    const int32_t stored = std::exchange(object.embeddedLength, 0);
    const int32_t length = isEmpty ? 0 : stored;
    const int32_t position = FileTell(stream);
    // Comparing with what is left of the file avoids a sum that could overflow: with 5000 bytes
    // and a position of 4000, a length of 1001 is refused.
    if (length < 0 || length > FileLength(stream) - position)
        return RecReadFailed();

    if (isEmpty) {
        object.picture.kind = IsFileKind(object.picture.kind) ? object.picture.kind : PictureKind::Raster;
    } else if (object.flags.Has(ObjectFlag::Embedded)) {
        CopyText(object.picture.path, path);
        object.picture.offset = position;
        object.picture.length = object.embeddedLength = length;
    } else if (!ReadPath(doc, object, length, stream)) {
        return false;
    }
    if (!isEmpty && !Resolve(doc, object, path))
        return false;
    PctLinkToDocument(doc, object);
    // Embedded data and overlong paths have not been read from the stream, so it is moved past
    // them here.
    return RecSeekToRead(stream, position + length);
}

bool RecWritePicture(PictureObject& object, FileStream& stream) {
    PictureObject stored = object;
    stored.picture.flags.Clear(PictureFlag::PrivateFile);
    const bool isEmpty = object.flags.Has(ObjectFlag::EmptyPicture);
    if (!isEmpty && object.flags.Has(ObjectFlag::Embedded))
        return WriteEmbedded(object, stored, stream);

    const char* path = object.mergeField ? object.mergeField : object.picture.path;
    // The terminator is counted too: a path of 9 characters takes 10 bytes.
    stored.embeddedLength = isEmpty ? 0 : static_cast<int32_t>(std::strlen(path)) + 1;
    return RecWriteRecord(stream, stored, TransferPicture) &&
           RecWrite(stream, AsBytes({path, static_cast<size_t>(stored.embeddedLength)}));
}

void RecAfterSave(Document& doc, const char* savedPath) {
    for (auto* object = As<PictureObject>(doc.pictures); object; object = object->nextPicture) {
        if (!object->flags.Has(ObjectFlag::Embedded))
            continue;
        // WriteEmbedded sets a position above 0, so 0 marks a picture that this save did not
        // write, and must already be there when the save begins. If such a picture still reads
        // from inside a larger file, it gets a file of its own.
        if (object->embeddedPosition == 0) {
            if (object->picture.offset != 0)
                MoveToPrivateCopy(*object);
            continue;
        }
        // From now on the data is read from the saved document, so this may run only after the
        // save has succeeded.
        PicSetFile(object->picture, savedPath, object->embeddedPosition, false);
        object->picture.length = object->embeddedLength = object->writtenLength;
        if (object->flags.Has(ObjectFlag::Compressed))
            object->picture.flags.Set(PictureFlag::Compressed);
    }
}
