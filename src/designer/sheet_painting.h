// What belongs to the sheet and not to its designs: the stock's artwork, and the outlines of the labels.
#pragma once

#include "designs/design.h"

struct DocView;
struct DrawContext;

/// Artwork lies behind a design's own objects, or in front of them.
enum class ArtworkLayer : uint8_t { Behind, InFront };

/// The class of artwork that suits a device with all colours.
inline constexpr int kFullColourArtwork = 3;

/// The artwork of a block for the design's stock, or null.
const StockRendition* DsnArtworkOf(const DesignRecord& design, const DesignBlock& block, int side, int wantedClass);

/// Prints one layer of the artwork for the label whose corner is `label`.
void BrdPrintCellArtwork(DrawContext& context, DocView& view, const DesignBlock& block, POINT label,
                         const StockRendition& artwork, ArtworkLayer layer);

/// Puts the objects of every page in the order of their blocks and designs, in which find and spelling then go.
void DsnSortPageObjects(DesignRecord& design);
