/*
 * Creates, copies, measures and frees picture objects. Both ways of making one, by dragging a box
 * and by inserting at the caret, go through PctAskAndCreate, which asks for a file, loads it and
 * hands the loaded record to PctCreateObject. A document keeps its picture objects in a doubly
 * linked list headed by `doc.pictures`; they join it when made or copied and leave it in
 * PctFreeObjectData. Sizes are measured in screen pixels, laid out in units of kUnitsPerInch, and
 * turned back into pixels for rendering.
 */
#include "objects/pictures/picture_object.h"

#include <algorithm>

#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "docwin/object_copy.h"
#include "foundation/file_system.h"
#include "foundation/memory_heap.h"
#include "foundation/path.h"
#include "foundation/util.h"
#include "graphics/colour.h"
#include "graphics/pictures/picture_source.h"
#include "objects/allocation.h"
#include "objects/anchored.h"
#include "objects/editing/drag_rect.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"
#include "objects/painting/borders.h"
#include "objects/pictures/merge_picture.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/private_copy.h"
#include "platform/base/text.h"
#include "res/objects.h"

namespace {

// The owner's bit that a new object takes over from its picture.
constexpr auto kOwnersFlag = FlagSet<PictureFlag>::FromBits(0x8000);

// The picture's own size, or as much of it as the box's width and the range of stored coordinates allow.
SIZE FittedSize(const PictureRecord& picture, const RECT& box, int wrapMargin) {
    const SIZE natural = PctNaturalUnits(picture);
    const int widest = std::max(Width(box), 1);
    // The bottom edge and its margin must still fit 16 bits: with the top at 1000 and a margin of
    // 100, 31667 is left.
    const int tallest = std::max<int>(INT16_MAX - std::max<int>(box.top, wrapMargin) - wrapMargin, 1);
    SIZE size = natural;
    if (size.cx > widest)
        size = {widest, std::max(UtilMulDiv(widest, natural.cy, natural.cx), 1)};
    // Starts again from the natural size, so rounding does not add up. This makes the width
    // smaller still, so it goes on fitting the box.
    if (size.cy > tallest)
        size = {std::max(UtilMulDiv(tallest, natural.cx, natural.cy), 1), tallest};
    return size;
}

bool ReportedCopyToTemp(std::span<char> path, int32_t offset, int32_t length) {
    const int error = PctCopyToTemp(path, offset, length);
    if (error != 0)
        WpvError(GetFocus(), error);
    return error == 0;
}

// A removable disk may be gone when the picture is next drawn, so its file is copied first.
bool LoadChosenPicture(Document& doc, const DocView& view, PictureRecord& picture, const char* mergeField) {
    // A merge field's file changes with the merge record, so it is not copied.
    if (!mergeField && PathIsFloppy(picture.path)) {
        if (!ReportedCopyToTemp(picture.path, 0, 0))
            return false;
        picture.flags.Set(PictureFlag::PrivateFile);
    }
    if (mergeField ? PctResolveMergePicture(doc, picture, mergeField) : PicLoad(nullptr, picture) == PictureStatus::Ok)
        return true;
    // The flag marks the copy made above, so the user's own file is left alone.
    if (picture.flags.Has(PictureFlag::PrivateFile))
        FileDelete(picture.path);
    WpvError(view.window, str::InvalidPictureFile);
    return false;
}

RECT RoomAtCaret(const DocView& view) {
    const TextPos& caret = view.caret.position;
    // The caret may name a line that the paragraph does not have; then the first area of the flow
    // gives the room. The bottom is left open in both cases.
    if (caret.paragraph && caret.line < caret.paragraph->lineCount) {
        const TextLine& line = caret.paragraph->lines[caret.line];
        return {line.left, line.top, line.right, INT16_MAX};
    }
    const FlowArea& area = view.activeFlow->areas[0];
    return {area.insets.left, area.insets.top, area.layoutWidth - area.insets.right, INT16_MAX};
}

// The source's file may be replaced or gone before the target is saved. A template's stays.
bool ExtractEmbeddedData(const Document& source, PictureObject& copy) {
    if (source.isTemplate || copy.flags.Has(ObjectFlag::EmptyPicture) || !copy.flags.Has(ObjectFlag::Embedded) ||
        copy.picture.offset == 0)
        return true;
    char path[kPicturePathSize];
    CopyText(path, copy.picture.path);
    if (!ReportedCopyToTemp(path, copy.picture.offset, copy.embeddedLength))
        return false;
    // `path` names the extracted file by now, whose data starts at 0 and no longer depends on the
    // source.
    PicSetFile(copy.picture, path, 0, true);
    return true;
}

bool RemapColours(const Document& source, Document& target, PictureObject& copy) {
    return WpvRemapBoxColors(source, target, copy.border) && WpvRemapShadeColors(source, target, &copy.shade, 1) &&
           WpvRemapColors(source, target, &copy.foreground, 1) && WpvRemapColors(source, target, &copy.background, 1);
}

// An object in no page's list for a file that the user chooses.
PictureObject* PctAskAndCreate(Document& doc, DocView& view, RECT& box, int page, int wrapMargin, PictureFit fit) {
    PictureRecord picture;
    bool saveWithDocument = false;
    if (!PctFileDialog(view.window, doc, picture.path, &saveWithDocument, nullptr, PictureChoice::New))
        return nullptr;

    const bool merged = PctIsMergeName(picture.path);
    // Duplicated before loading, because PctResolveMergePicture overwrites `picture.path` with the
    // real file's path.
    ScopedHeapBlock<char> mergeField(merged ? WpvStrDup(doc, picture.path) : nullptr);
    if ((merged && !mergeField) || !LoadChosenPicture(doc, view, picture, mergeField.Get()))
        return nullptr;
    PictureObject* object = PctCreateObject(doc, view, picture, box, page, wrapMargin, fit);
    if (!object) {
        // No object has taken the picture over, so it is released here. After success that is up
        // to PctFreeObjectData.
        PicRelease(picture);
        return nullptr;
    }

    // A copy from a removable disk is embedded whatever the user chose, since its file is a
    // temporary one.
    object->flags.Assign(ObjectFlag::Embedded, saveWithDocument || picture.flags.Has(PictureFlag::PrivateFile));
    object->border = WpvModule().defaultBorder;
    object->insets = RndBorderWidths(object->border);
    object->mergeField = mergeField.Release();
    doc.modified = true;
    return object;
}

// Leaves the list as it is for an object that is not in it and whose two pointers are null. The
// last line sets them so, which makes a second call harmless.
void PctUnlinkFromDocument(Document& doc, PictureObject& object) {
    if (object.prevPicture)
        object.prevPicture->nextPicture = object.nextPicture;
    else if (doc.pictures == &object)
        doc.pictures = object.nextPicture;
    if (object.nextPicture)
        object.nextPicture->prevPicture = object.prevPicture;
    object.nextPicture = object.prevPicture = nullptr;
}

}  // namespace

void PctLinkToDocument(Document& doc, PictureObject& object) {
    object.prevPicture = nullptr;
    object.nextPicture = static_cast<PictureObject*>(std::exchange(doc.pictures, &object));
    if (object.nextPicture)
        object.nextPicture->prevPicture = &object;
}

void PctFreeObjectData(Document& doc, PictureObject& object) {
    ObjFreeBlock(std::exchange(object.mergeField, nullptr));
    PicRelease(object.picture);
    PctUnlinkFromDocument(doc, object);
}

PictureObject* PctCreateObject(Document& doc, const DocView& view, const PictureRecord& picture, RECT& box, int page,
                               int wrapMargin, PictureFit fit) {
    // The caller's box changes too, keeping its upper left corner.
    if (fit == PictureFit::Natural) {
        const SIZE size = FittedSize(picture, box, wrapMargin);
        box = RectAt(box.left, box.top, size.cx, size.cy);
    }
    auto* object = ObjNew<PictureObject>(doc);
    if (!object)
        return nullptr;
    PctLinkToDocument(doc, *object);
    ObjInitShape(ObjectType::Picture, *object, box, page, Margins::All(wrapMargin));
    ObjTakeDesignKeys(*object, view);
    object->background = kWhiteIndex;
    object->innerSize = {Width(box), Height(box)};

    object->picture = picture;
    // Of the loaded record's flags, the owner's bit and the private file's survive; others, such
    // as Compressed, are dropped.
    object->picture.flags = (picture.flags & (kOwnersFlag | PictureFlag::PrivateFile)) | PictureFlag::FullColour;
    object->picture.inkColour = kBlack;
    object->picture.paperColour = kWhite;
    // Has to follow the assignment of the record, which would overwrite the size.
    PctSetRenderSize(object->picture, object->innerSize);
    return object;
}

bool PctCreateFromDrag(Document& doc, DocView& view) {
    const int page = WpvMouseTrack().dragPage;
    RECT box = objDrag.tracked;
    const bool clicked = IsRectEmpty(&box);
    // A click gives an empty box, so the room from that point to the lower right of the design
    // bounds is offered, and the picture takes its natural size within it.
    if (clicked) {
        const RECT bounds = ObjGetDesignBounds(view, page).rect;
        box = {box.left, box.top, bounds.right, bounds.bottom};
    }
    PictureObject* object =
        PctAskAndCreate(doc, view, box, page, kDefaultWrapMargin, clicked ? PictureFit::Natural : PictureFit::Stretch);
    if (!object)
        return false;
    return ObjPlaceNew(doc, view, *object, page);
}

bool PctInsertInline(DocView& view, PictureObject* object) {
    if (object)
        return ObjInsertInline(view, *object, true);

    Document& doc = *view.document;
    RECT box = RoomAtCaret(view);
    object = PctAskAndCreate(doc, view, box, kNoPage, 0, PictureFit::Natural);
    if (!object)
        return false;
    const bool inserted = ObjInsertInline(view, *object, true);
    // Just the object made here is destroyed on failure; one that was passed in stays the
    // caller's.
    if (!inserted)
        ObjDestroy(doc, *object);
    return inserted;
}

PictureObject* PctCopy(Document& target, Document& source, const PictureObject& object) {
    auto* copy = ObjNew<PictureObject>(target);
    if (!copy)
        return nullptr;
    *copy = object;
    // The assignment also copied the original's pointers. The steps from here to the merge field
    // give the copy its own, and must be done before it can be destroyed, or the original's data
    // would go with it.
    ObjDetachCopy(*copy);
    copy->embeddedPosition = 0;
    PicCopyRecord(object.picture, copy->picture);
    PctLinkToDocument(target, *copy);
    copy->mergeField = object.mergeField ? WpvStrDup(target, object.mergeField) : nullptr;

    // Tells a failed duplicate from an original without a merge field.
    const bool named = copy->mergeField || !object.mergeField;
    // Within one document the data and the colour numbers stay valid, so extracting and remapping
    // are left out.
    if (named && (&source == &target || (ExtractEmbeddedData(source, *copy) && RemapColours(source, target, *copy))))
        return copy;
    ObjDestroy(target, *copy);
    return nullptr;
}

SIZE PctNaturalSize(const PictureRecord& picture) {
    SIZE size = {picture.naturalWidth, picture.naturalHeight};
    // The imaging library's loader measures only what the crops leave; the other kinds are measured whole.
    if (picture.kind != PictureKind::Raster) {
        // Scales by the share that the crop leaves: with a quarter of the width cut off, 400
        // pixels become 300.
        const SIZE kept = PicKeptParts(PicUsableCrop(picture.crop));
        size = {UtilMulDiv(size.cx, kept.cx, kCropScale), UtilMulDiv(size.cy, kept.cy, kCropScale)};
    }
    // Callers divide by these, so neither may be 0.
    return {std::max<int>(size.cx, 1), std::max<int>(size.cy, 1)};
}

SIZE PctNaturalUnits(const PictureRecord& picture) {
    const SIZE pixels = PctNaturalSize(picture);
    const SIZE screen = WpvModule().screen.pixelsPerInch;
    // At 96 pixels per inch, 192 pixels are 2 inches, so 2 * kUnitsPerInch; PctSetRenderSize goes
    // the other way.
    return {UtilMulDiv(pixels.cx, kUnitsPerInch, screen.cx), UtilMulDiv(pixels.cy, kUnitsPerInch, screen.cy)};
}

void PctSetRenderSize(PictureRecord& picture, SIZE size) {
    const SIZE screen = WpvModule().screen.pixelsPerInch;
    picture.renderWidth = UtilMulDiv(size.cx, screen.cx, kUnitsPerInch);
    picture.renderHeight = UtilMulDiv(size.cy, screen.cy, kUnitsPerInch);
}

void PctSetCrop(PictureRecord& picture, const RECT& crop) {
    if (crop == picture.crop)
        return;
    // Set before measuring, since a raster picture's size depends on it.
    picture.crop = crop;
    // Measured again from its file, as when the document is read, so that its scale reads the same before and after.
    PictureRecord measured = picture;
    // A copy is measured, so when the file cannot be read the new crop holds and the old sizes
    // stay.
    if (measured.kind != PictureKind::MemoryDib && PicGetInfo(nullptr, measured) == PictureStatus::Ok) {
        picture.naturalWidth = measured.naturalWidth;
        picture.naturalHeight = measured.naturalHeight;
    }
}

void PctLayout(PictureObject& object) {
    ObjFitInnerBox(object);
}
