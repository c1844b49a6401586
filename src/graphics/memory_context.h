// Contexts that draw into a bitmap or a metafile. They belong to their creator.
#pragma once

#include "graphics/context.h"

enum class MemBitmap {
    ProgramPalette = 0,  ///< 8 bits deep with the program's palette when one is in use, else like the device.
    LikeDevice = 2,
};

DrawContext* GfxCreateMemContext(const DrawContext& like, int width, int height,
                                 MemBitmap bitmap = MemBitmap::ProgramPalette);
DrawContext* GfxCreateMonoContext(const DrawContext& like, int width, int height);

/// Deletes a memory, information or printer context. Null is allowed.
void GfxDeleteMemContext(DrawContext* context);

/// Deletes a memory context and hands its bitmap to the caller.
HBITMAP GfxTakeMemBitmap(DrawContext* context);

/// The colour picker's field: hue grows to the right and saturation falls towards the bottom.
DrawContext* GfxMakeSpectrumContext(const DrawContext& like, int width, int height);

/// A picture of `width` x `height` units, of which `resolutionX` and `resolutionY` make an inch.
DrawContext* GfxCreateMetafileContext(int width, int height, int resolutionX, int resolutionY);

/// Ends the context and gives its picture as a METAFILEPICT block, or null.
HGLOBAL GfxCloseMetafileContext(DrawContext* context);

/// Deletes a METAFILEPICT block with its metafile.
bool GfxDeleteMetafilePict(HGLOBAL block);

using ScopedMemContext = ScopedHandle<DrawContext*, GfxDeleteMemContext>;
