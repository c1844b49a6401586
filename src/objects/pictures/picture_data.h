// The data behind picture objects.
#pragma once

#include "graphics/pictures/picture.h"

/// Writes the picture on the open clipboard (in `format`, or for 0 the best one) into the record's file, and fills the
/// record. Gives 0, or the number of the string that says what went wrong.
int PctSaveClipboard(PictureRecord& picture, UINT format);

/// Appends the picture's data to the stream, by its kind. With `compress` it is packed, and the record marked so.
bool PctCopyIntoStream(FileStream& output, PictureRecord& picture, bool compress);
