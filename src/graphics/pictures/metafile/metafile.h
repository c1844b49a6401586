// Placeable metafiles: a header with the picture's frame and its units per inch, then a Windows metafile. Crops and
// turns are worked into the records while loading, so that playing needs no more than a window and a viewport.
#pragma once

#include "graphics/pictures/picture.h"

inline void WmfDelete(HMETAFILE metafile) {
    DeleteMetaFile(metafile);
}

using ScopedMetafile = ScopedHandle<HMETAFILE, WmfDelete>;

/// The window through which a metafile is played.
struct MetafileFrame {
    POINT origin{};
    SIZE extent{};
};

/// How a metafile is to be shown.
struct MetafileView {
    int angle = 0;
    RECT crop{};
    SIZE fullSize{};  ///< The proportions of the uncropped target, which free angles must keep.
};

struct LoadedMetafile {
    ScopedMetafile handle;  ///< Null when the load has failed.
    SIZE storedExtent{};    ///< Neither turned nor cropped.
    int unitsPerInch = 0;   ///< Of the stored extent; never 0 in a metafile that has loaded.
    MetafileFrame frame;
};

/// Fills kind, natural size and depth when the picture is a placeable metafile.
bool WmfGetInfo(FileStream& stream, PictureRecord& picture);

/// A damaged record ends the picture; the load fails when that is the first one.
LoadedMetafile WmfLoad(FileStream& stream, int32_t offset, FlagSet<PictureFlag> flags, const MetafileView& view = {});

/// Draws into a logical rectangle of a printer, with the context's rotation.
bool WmfDraw(DrawContext& context, FileStream& stream, const PictureRecord& picture, const RECT& target);
bool WmfRenderBitmap(FileStream& stream, RenderedPicture& rendered);

/// Copies the placeable metafile at the source's position.
bool WmfCopy(FileStream& source, FileStream& destination);
bool WmfCopyBytes(FileStream& source, FileStream& destination, uint32_t count);

/// Writes a METAFILEPICT block as a placeable metafile.
bool WmfWriteFromPict(FileStream& destination, HGLOBAL block);

/// The clipboard must be open.
bool PctClipPutMetafile(FileStream& stream, int32_t offset, FlagSet<PictureFlag> flags);
