// The small pictures of its designs that a template file carries, one for each stock and block: a bitmap, or a short
// list of shapes and pictures. The last ten stay in memory.
#pragma once

#include <optional>

#include "foundation/memory.h"
#include "platform/base/win32.h"

struct DrawContext;

struct PreviewBlock {
    bool isBitmap;
    MemArray<uint8_t> body;
};

std::optional<PreviewBlock> PrvReadBlock(const char* path, uint32_t offset);

/// A bitmap is stretched into the rectangle, and a list is drawn from its corner. An offset of 0 stands for no preview.
/// False when the drawing failed, and also whenever the user has switched previews off.
bool PrvDrawBlock(const char* path, uint32_t offset, DrawContext& context, const RECT& rect);
