// Encapsulated PostScript. A PostScript printer gets the file's own code; every other device gets its TIFF preview or,
// without one, a placeholder. The file is plain PostScript, or has a binary header that locates its sections.
#pragma once

#include "graphics/pictures/picture.h"

/// Fills kind, natural size and depth when the picture is an EPS with a bounding box.
bool EpsGetInfo(FileStream& stream, PictureRecord& picture);

/// Draws into a logical rectangle of a printer, turned by the nearest quarter of the context's rotation.
bool EpsPrint(DrawContext& context, FileStream& stream, const PictureRecord& picture, const RECT& target);
bool EpsRenderPreview(FileStream& stream, RenderedPicture& rendered);

/// Copies the EPS at the source's position. A plain one gets a binary header, which tells where it ends.
bool EpsCopy(FileStream& source, FileStream& destination);
