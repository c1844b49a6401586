/*
 * Turns a merge field's name into a picture file's path and loads that file into a picture record.
 * PctResolveMergePicture writes the path into the record itself and falls back to the placeholder
 * if loading fails. PctUpdateMergePicture first works out the path in a buffer of its own, so that
 * it can compare it with the record's present one and skip a needless reload.
 */
#include "objects/pictures/merge_picture.h"

#include <algorithm>

#include "document/document.h"
#include "document/upcalls.h"
#include "foundation/path.h"
#include "foundation/util.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "runtime/modules.h"

namespace {

constexpr char kPlaceholderFile[] = "LBAPP.MRG";

bool InProgramFolder(std::span<char> path, const char* name) {
    return FormatText(path, "%s%s", AppProgramFolder, name);
}

bool IsAbsolute(std::string_view path) {
    return path.starts_with('\\') || (path.size() > 1 && path[1] == ':');
}

// The index of the field that `name` means; an unknown one means the first.
int PctFindMergeField(std::string_view name, std::span<const char* const> fieldNames) {
    // The last brace counts, so a folder in front does no harm: in "C:\ART\{Photo}" it stands at
    // index 7 of 14 characters, and the 5 characters inside are "Photo".
    const size_t brace = name.rfind('{');
    if (!PctIsMergeName(name) || brace == name.npos)
        return 0;
    const std::string_view field = name.substr(brace + 1, name.size() - brace - 2);
    const auto found = std::ranges::find_if(fieldNames, [&](const char* other) { return EqualNoCase(other, field); });
    return found == fieldNames.end() ? 0 : static_cast<int>(found - fieldNames.begin());
}

bool PathOfValue(Document& doc, std::span<char> path, const char* name) {
    const std::span<const char* const> list(doc.mergeFields, doc.mergeFieldCount);
    // With values, the array holds twice the count: for 3 fields, entries 0 to 2 are values and 3
    // to 5 the names. Without, the same entries serve as both.
    const std::span<const char* const> names(doc.mergeFields + (doc.mergeListHasValues ? list.size() : 0), list.size());
    const int field = PctFindMergeField(name, names);

    // The extra byte tells a value that was cut short from one that just fits.
    char text[kPathSize + 1] = "";
    if (doc.mergeRecord > 0 && doc.mergeSource)
        MrgGetFieldText(*doc.mergeSource, field, text);
    else
        CopyText(text, list[field]);
    const std::string_view value = TextIn(text);
    if (value.empty() || value.size() >= kPathSize)
        return false;
    return IsAbsolute(value) ? CopyText(path, value) : PathInFolderOf(name, path, text);
}

bool BuildPath(Document& doc, std::span<char> path, const char* name) {
    if (!doc.mergeFields || doc.mergeFieldCount < 1)
        return InProgramFolder(path, kPlaceholderFile);
    if (doc.mergeRecord > 0 || doc.flags.Has(DocFlag::ShowMergeData))
        return PathOfValue(doc, path, name);
    const std::span<const char* const> list(doc.mergeFields, doc.mergeFieldCount);
    return InProgramFolder(path, list[PctFindMergeField(name, list)]);
}

bool LoadWholeFile(PictureRecord& picture) {
    picture.kind = PictureKind::Raster;
    picture.offset = picture.length = 0;
    picture.flags.Clear({PictureFlag::LoadFailed, PictureFlag::Compressed, PictureFlag::PrivateFile});
    return picture.path[0] != '\0' && PicLoad(nullptr, picture) == PictureStatus::Ok;
}

void KeepProportions(PictureObject& object) {
    const SIZE natural = PctNaturalSize(object.picture);
    const RECT image = Inset(object.Box(), object.insets);
    // What the insets take of the height stays, and the rest follows the width: a box 200 high,
    // with a 160 by 180 image of a 400 by 300 picture, becomes 20 + 120 = 140 high.
    const int wanted = object.height - Height(image) + UtilMulDiv(Width(image), natural.cy, natural.cx);
    object.height = std::min<int>(wanted, INT16_MAX);
    if (object.picture.angle % kHalfTurn == 0)
        PctLayout(object);
}

}  // namespace

void PctMergePicturePath(Document& doc, std::span<char> path, const char* name) {
    if (!BuildPath(doc, path, name))
        path[0] = '\0';
}

bool PctResolveMergePicture(Document& doc, PictureRecord& picture, const char* name) {
    PctMergePicturePath(doc, picture.path, name);
    return LoadWholeFile(picture) || (InProgramFolder(picture.path, kPlaceholderFile) && LoadWholeFile(picture));
}

bool PctUpdateMergePicture(Document& doc, PictureObject& object) {
    PictureRecord& picture = object.picture;
    char path[kPicturePathSize];
    PctMergePicturePath(doc, path, object.mergeField);
    // An empty path never counts as unchanged, so a value without a usable path goes on to the
    // placeholder.
    if (path[0] != '\0' && EqualNoCase(path, picture.path))
        return true;

    PicRelease(picture);
    if (!PctResolveMergePicture(doc, picture, object.mergeField)) {
        // Without a path the next update cannot take the early way out, and tries again.
        picture.path[0] = '\0';
        return false;
    }
    if (object.flags.Has(ObjectFlag::KeepProportions))
        KeepProportions(object);
    // Read after the height may have changed, or the picture would be rendered for the old box.
    const RECT image = Inset(object.Box(), object.insets);
    PctSetRenderSize(picture, {Width(image), Height(image)});
    return true;
}
