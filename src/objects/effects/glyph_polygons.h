// Collects the polygons of an effect's letters, or of its shape, in device pixels. The polygons of one figure are
// filled together, so that a letter keeps its holes while two letters that overlap do not make one.
#pragma once

#include <algorithm>

#include "foundation/memory.h"
#include "graphics/gradient.h"

template <typename T>
class GrowingArray {
public:
    [[nodiscard]] bool Push(const T& element) {
        constexpr size_t kFirstCapacity = 64;
        if (count_ == room_.size() && !room_.Resize(std::max(kFirstCapacity, 2 * count_)))
            return false;
        room_[count_++] = element;
        return true;
    }
    std::span<T> Span() const { return room_.Span().first(count_); }

private:
    MemArray<T> room_;
    size_t count_ = 0;
};

struct GlyphPolygons {
    GrowingArray<POINT> points;
    GrowingArray<int> polygonSizes;
    GrowingArray<PolygonSet> figures;  ///< Only the counts, while the arrays can still move.
    int openPoints = 0;                ///< Of the polygon being collected.
    PolygonSet openFigure;
};

/// These three fail only without memory.
bool TfxPushPoint(GlyphPolygons& polygons, POINT point);

/// Closes the points pushed since the last call, of which there must be some, into a polygon.
bool TfxPushPolygon(GlyphPolygons& polygons);

/// Makes a figure of the polygons since the last call, if there are any.
bool TfxPushFigure(GlyphPolygons& polygons);

/// For drawing; valid until something more is pushed.
std::span<const PolygonSet> TfxFigures(GlyphPolygons& polygons);
