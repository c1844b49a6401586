// Picture objects: making, copying, laying out and cropping them. Every picture object is on its document's list of
// pictures for as long as it exists.
#pragma once

#include "document/page_object.h"

struct Document;
struct DocView;

void PctLinkToDocument(Document& doc, PictureObject& object);

/// Releases all that the object owns, but not its record.
void PctFreeObjectData(Document& doc, PictureObject& object);

enum class PictureFit {
    Stretch,  ///< The picture fills the box.
    Natural,  ///< The box takes the picture's own size, scaled down when that is wider.
};

/// An object in no page's list that takes over the loaded `picture`.
PictureObject* PctCreateObject(Document& doc, const DocView& view, const PictureRecord& picture, RECT& box, int page,
                               int wrapMargin, PictureFit fit);

/// The picture tool's action, on the rectangle of the drag that has just ended.
bool PctCreateFromDrag(Document& doc, DocView& view);

/// Puts the picture into the text at the caret; for null, one that the user chooses.
bool PctInsertInline(DocView& view, PictureObject* object);

/// A copy for `target` that is in no page's list.
PictureObject* PctCopy(Document& target, Document& source, const PictureObject& object);

/// The size in screen pixels of what the crops leave of the picture, at least 1.
SIZE PctNaturalSize(const PictureRecord& picture);

/// The same in page units, as the screen shows it; never 0.
SIZE PctNaturalUnits(const PictureRecord& picture);

/// Notes the size, in page units, at which the screen will show the picture.
void PctSetRenderSize(PictureRecord& picture, SIZE size);

/// Makes the picture follow a changed box.
void PctLayout(PictureObject& object);

/// Crops the picture so that it keeps its scale in the new box, which is limited to the whole picture.
void PctCropToRect(PictureObject& object, RECT& box);

/// Gives the picture other crops. Its natural size is that of the part which they leave.
void PctSetCrop(PictureRecord& picture, const RECT& crop);

/// The rectangle turned anticlockwise about the origin.
RECT PctTurnRect(const RECT& rect, int quarterTurns);
