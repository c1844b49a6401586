// Draws a text bent onto a shape. This layer knows nothing of documents: an `EffectDrawing` holds all that it needs.
#pragma once

#include <string_view>

#include "graphics/brush.h"
#include "graphics/fonts/font.h"
#include "objects/effects/shape_table.h"

/// Shadow offsets and text margins are parts of this, of the box's width and height.
inline constexpr int kEffectScale = 1000;

/// What is neither a text nor a drawing tool.
struct EffectSettings {
    FontFlags style;
    uint8_t charset = ANSI_CHARSET;
    POINT shadow = {};
    Margins margins;
    EffectShape shape;

    bool operator==(const EffectSettings&) const = default;
};

struct EffectDrawing : EffectSettings {
    std::string_view face;
    std::string_view text;  ///< A line feed starts a new line; carriage returns are ignored.

    // Null is not drawn.
    Brush* textFill = nullptr;
    Brush* shadowFill = nullptr;
    Brush* shapeFill = nullptr;
    Pen* textOutline = nullptr;
    Pen* shapeOutline = nullptr;

    int cacheHint = 0;
};

/// Draws into a box that is turned by the context's angle about its first corner. On the screen the picture comes from
/// the cache of renderings. A box or a text too small to have a size gets no letters, and is no failure.
bool TfxRender(DrawContext& dc, const RECT& box, EffectDrawing& drawing);

/// The same without the cache. `mask`, when given, gets everything in black.
bool TfxPaint(DrawContext& dc, DrawContext* mask, RECT box, const EffectDrawing& drawing);
