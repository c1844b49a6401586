/*
 * Crops and turns a metafile by changing the coordinates in its records. Rewriter walks the
 * records in playing order and maps each point through Mapping, which follows the window origin
 * and extent as the records set them. Quarter turns are done in place. A free turn first has
 * Builder copy the records into a new metafile, with boxes and curves replaced by outlines, and
 * then sends that copy through the same Rewriter. The picture turns about the top-left corner of
 * its cropped part, and the window's origin is moved to take in the result.
 */
#include "graphics/pictures/metafile/rewriting.h"

#include <algorithm>

#include "graphics/geometry.h"
#include "graphics/pictures/picture_source.h"

namespace {

constexpr size_t kPenWidthAt = 1;
constexpr size_t kEscapementAt = 2;

/// An escapement is in tenths of a degree, and runs anticlockwise.
constexpr int kAnglePerEscapement = 10;
// An angle unit is thus a hundredth of a degree, and a full turn is 3600 escapements.
constexpr int kEscapementsPerTurn = kFullTurn / kAnglePerEscapement;

/// The window that the original records draw in, and how its points map into the window of the rewritten ones.
class Mapping {
public:
    // The caller's frame serves as the window until the records set their own.
    Mapping(const MetafileView& view, const MetafileFrame& frame)
        : angle_(view.angle), crop_(PicUsableCrop(view.crop)), fullSize_(view.fullSize), window_(frame) {}

    int Angle() const { return angle_; }
    void SetOrigin(POINT origin) { window_.origin = origin; }

    void SetExtent(SIZE extent) {
        // A zero extent is ignored and the last one kept, because Map divides by the height in a
        // free turn.
        if (extent.cx != 0 && extent.cy != 0)
            window_.extent = extent;
    }

    // The window is worked out from the original extent each time and never from a rewritten one,
    // so calling this repeatedly does not crop or turn twice. In a free turn the extent stays the
    // cropped size and does not grow to the bounds of the turned rectangle.
    MetafileFrame NewWindow() const {
        const SIZE whole = WorkingExtent();
        const SIZE kept = PicKeptParts(crop_);
        const SIZE size = {UtilMulDiv(whole.cx, kept.cx, kCropScale), UtilMulDiv(whole.cy, kept.cy, kCropScale)};
        return {WmfRotatedOrigin(angle_, size),
                PicIsFreeAngle(angle_) ? size : PicTurnedSize(size, angle_ / kQuarterTurn)};
    }

    POINT Map(POINT point) const {
        const auto [origin, extent] = window_;
        // Moves the corner of the cropped part to (0, 0), about which the turn is made. With an
        // origin of 100, an extent of 1000 and a quarter cropped at the left, x = 400 becomes 400
        // - 100 - 250 = 50.
        const POINT cropped = {point.x - origin.x - UtilMulDiv(extent.cx, crop_.left, kCropScale),
                               point.y - origin.y - UtilMulDiv(extent.cy, crop_.top, kCropScale)};
        if (!PicIsFreeAngle(angle_))
            return GfxQuarterTurned(cropped, angle_ / kQuarterTurn);
        // Beyond 16 bits the point is lost anyway; within them the turn cannot overflow.
        const int stretched = UtilMulDiv(cropped.y, WorkingExtent().cy, extent.cy);
        return WmfRotatedPoint(angle_, {cropped.x, std::clamp(stretched, -UINT16_MAX, +UINT16_MAX)});
    }

private:
    /// A free turn keeps right angles only where a unit is as long across as down, so y is stretched beforehand.
    SIZE WorkingExtent() const {
        if (!PicIsFreeAngle(angle_))
            return window_.extent;
        // The height gets the proportions of the full size: for an extent of 1000 by 500 and a
        // square picture it is 1000, so Map stretches y = 250 to 500. The lower limit of 1
        // prevents a division by zero.
        const int height = UtilMulDiv(window_.extent.cx, fullSize_.cy, std::max<int>(fullSize_.cx, 1));
        return {window_.extent.cx, std::clamp(height, -UINT16_MAX, +UINT16_MAX)};
    }

    int angle_;
    RECT crop_;
    SIZE fullSize_;
    MetafileFrame window_;
};

void PutPair(MetafileWords parameters, int x, int y) {
    // Window records hold y before x.
    parameters[0] = static_cast<int16_t>(y);
    parameters[1] = static_cast<int16_t>(x);
}

/// Swaps corners so that the smaller coordinates are those of the point `smaller`.
void OrderCorners(MetafileWords parameters, const PointRun& corners, size_t smaller) {
    const size_t larger = 1 - smaller;
    // Each coordinate is ordered by itself, since a turn may exchange only one of them: the
    // corners (0, 0) and (-5, 10) become (-5, 0) and (0, 10).
    for (const auto coordinate : {&PointRun::X, &PointRun::Y}) {
        int16_t& low = parameters[(corners.*coordinate)(smaller)];
        int16_t& high = parameters[(corners.*coordinate)(larger)];
        if (low > high)
            std::swap(low, high);
    }
}

/// Rewrites records in place, in the order in which they are played.
class Rewriter {
public:
    Rewriter(const MetafileView& view, const MetafileFrame& frame) : mapping_(view, frame) {}

    MetafileFrame Rewrite(MetafileWords metafile) {
        frame_ = mapping_.NewWindow();
        MetafileWords rest = metafile.subspan(kMetafileHeaderWords);
        while (const auto record = WmfNextRecord(rest)) {
            // Points come first, because OrderCorners below works on corners that are already
            // mapped.
            MapPoints(record->parameters, WmfPointsOf(*record));
            RewriteOtherParameters(*record);
        }
        return frame_;
    }

private:
    void MapPoints(MetafileWords parameters, const PointRun& run) const {
        for (size_t i = 0; i < run.count; ++i) {
            const POINT mapped = mapping_.Map({parameters[run.X(i)], parameters[run.Y(i)]});
            parameters[run.X(i)] = static_cast<int16_t>(mapped.x);
            parameters[run.Y(i)] = static_cast<int16_t>(mapped.y);
        }
    }

    void RewriteOtherParameters(const MetafileRecord& record) {
        const MetafileWords parameters = record.parameters;
        // Sizes without a position cannot be turned freely, so across and down are exchanged when
        // the nearest quarter turn is an odd one.
        const bool onItsSide = PicNearestQuarter(mapping_.Angle()) % 2 != 0;
        switch (record.function) {
        case META_SETWINDOWORG:
            mapping_.SetOrigin({parameters[1], parameters[0]});
            // A view of the record's words is kept, so that a later extent can still change the
            // origin written here.
            originRecord_ = parameters;
            RewriteOrigin();
            break;
        case META_SETWINDOWEXT:
            // The original extent must be read before the record is overwritten. If it was zero,
            // the record receives the window that stays in force.
            mapping_.SetExtent({parameters[1], parameters[0]});
            PutPair(parameters, mapping_.NewWindow().extent.cx, mapping_.NewWindow().extent.cy);
            RewriteOrigin();
            break;
        case META_EXCLUDECLIPRECT:
        case META_INTERSECTCLIPRECT:
        case META_ELLIPSE:
        // These records store the bottom right corner first, so the smaller coordinates belong to
        // point 1. A text box starts with its top left corner and uses point 0.
        case META_RECTANGLE: OrderCorners(parameters, WmfPointsOf(record), 1); break;
        case META_EXTTEXTOUT:
            if (const PointRun box = WmfTextBoxOf(record); box.count > 0) {
                // WmfPointsOf gives only the text's reference point, so the box is mapped here.
                MapPoints(parameters, box);
                OrderCorners(parameters, box, 0);
            }
            break;
        case META_ROUNDRECT:
            if (onItsSide)
                std::swap(parameters[0], parameters[1]);
            break;
        case META_CREATEPENINDIRECT:
            if (onItsSide)
                std::swap(parameters[kPenWidthAt], parameters[kPenWidthAt + 1]);
            break;
        case META_CREATEFONTINDIRECT: TurnEscapement(parameters[kEscapementAt]); break;
        }
    }

    /// The new origin depends on the extent, which may be set after it.
    void RewriteOrigin() {
        const POINT origin = mapping_.NewWindow().origin;
        // With no origin record so far, the origin comes from the frame, and that is corrected
        // instead.
        if (originRecord_.empty())
            frame_.origin = origin;
        else
            PutPair(originRecord_, origin.x, origin.y);
    }

    void TurnEscapement(int16_t& escapement) const {
        // The angle runs clockwise and is subtracted. Level text at an angle of 9000 gives -900;
        // the remainder keeps its sign, so a turn is added to make 2700.
        const int turned = (escapement - mapping_.Angle() / kAnglePerEscapement) % kEscapementsPerTurn;
        escapement = static_cast<int16_t>(turned < 0 ? turned + kEscapementsPerTurn : turned);
    }

    Mapping mapping_;
    MetafileFrame frame_;
    MetafileWords originRecord_;
};

/// A metafile that grows record by record. A lack of memory shows at the end.
class Builder {
public:
    // A quarter is added in advance because outlines take more words than the boxes they replace.
    explicit Builder(MetafileWords original) : words_(original.size() + original.size() / 4) {
        Append(original.first(kMetafileHeaderWords));
    }

    void Add(uint16_t function, std::span<const int16_t> parameters, std::span<const int16_t> more = {}) {
        int16_t head[kRecordHeadWords] = {0, 0, static_cast<int16_t>(function)};
        WmfPutLong(head, 0, kRecordHeadWords + parameters.size() + more.size());
        Append(head);
        Append(parameters);
        Append(more);
    }

    MemArray<int16_t> Finish() {
        // Cuts off the spare words but leaves room for the end record.
        return words_ && words_.Resize(used_ + kRecordHeadWords) ? std::move(words_) : MemArray<int16_t>();
    }

private:
    void Append(std::span<const int16_t> words) {
        const size_t needed = used_ + words.size();
        // A failed Resize drops the array, after which every Append does nothing and Finish gives
        // an invalid array. Callers of Add need not check.
        if (words_ && needed > words_.size() && !words_.Resize(needed + needed / 2))
            words_ = {};
        if (words_) {
            std::ranges::copy(words, words_.begin() + used_);
            used_ = needed;
        }
    }

    MemArray<int16_t> words_;
    size_t used_ = 0;
};

void AddOutline(Builder& builder, uint16_t function, std::span<const POINT> outline) {
    // The point count and then x before y, as polygon and polyline records have it: 3 points make
    // 7 parameters.
    std::vector<int16_t> parameters = {static_cast<int16_t>(outline.size())};
    for (const POINT& point : outline)
        parameters.insert(parameters.end(), {static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)});
    builder.Add(function, parameters);
}

/// Adds the record in a form whose points can simply be turned. Upright boxes that have no such form are left out.
void AddTurnable(Builder& builder, const MetafileRecord& record) {
    const MetafileWords parameters = record.parameters;
    if (const std::vector<POINT> outline = WmfOutlineOf(record); !outline.empty()) {
        // An arc is open and has no inside, so it must not become a polygon, which would be closed
        // and filled.
        AddOutline(builder, record.function == META_ARC ? META_POLYLINE : META_POLYGON, outline);
    } else if (record.function == META_EXTTEXTOUT) {
        // The box must be found before its options are cleared, or its 4 words would be taken for
        // text. Clearing them changes the original metafile too.
        const PointRun box = WmfTextBoxOf(record);
        parameters[kTextOptionsAt] &= ~kTextBoxOptions;
        builder.Add(record.function, parameters.first(box.first), parameters.subspan(box.End()));
    } else if (record.function != META_EXCLUDECLIPRECT && record.function != META_INTERSECTCLIPRECT) {
        builder.Add(record.function, parameters);
    }
}

}  // namespace

POINT WmfRotatedPoint(int angle, POINT point) {
    const auto bySine = [&](int length) { return UtilMulDiv(length, GfxSin(angle), kTrigScale); };
    const auto byCosine = [&](int length) { return UtilMulDiv(length, GfxCos(angle), kTrigScale); };
    // With y running down, this is clockwise: a quarter turn takes (100, 0) to (0, 100).
    return {byCosine(point.x) - bySine(point.y), bySine(point.x) + byCosine(point.y)};
}

POINT WmfRotatedOrigin(int angle, SIZE size) {
    const POINT across = WmfRotatedPoint(angle, {size.cx, 0});
    const POINT down = WmfRotatedPoint(angle, {0, size.cy});
    // Chosen by the angle and not by comparing, since a window's extent may be negative.
    switch (angle / kQuarterTurn) {
    case 0: return {down.x, 0};
    // For a size of 400 by 200 at exactly a quarter turn, across is (0, 400) and down is (-200,
    // 0), so the origin is (-200, 0).
    case 1: return {across.x + down.x, down.y};
    case 2: return {across.x, across.y + down.y};
    default: return {0, across.y};
    }
}

MetafileFrame WmfRotateQuarter(MetafileWords metafile, const MetafileView& view, const MetafileFrame& frame) {
    return Rewriter(view, frame).Rewrite(metafile);
}

MemArray<int16_t> WmfRotateFree(MetafileWords metafile, const MetafileView& view, MetafileFrame& frame) {
    // Without an extent there is no scale to map by. The invalid result leaves `frame` as it was.
    if (frame.extent.cx == 0 || frame.extent.cy == 0)
        return {};
    Builder builder(metafile);
    MetafileWords rest = metafile.subspan(kMetafileHeaderWords);
    while (const auto record = WmfNextRecord(rest))
        AddTurnable(builder, *record);
    MemArray<int16_t> turned = builder.Finish();
    // Runs on the copy, whose outlines are still in original coordinates. `frame` is replaced only
    // once the copy exists.
    if (turned)
        frame = Rewriter(view, frame).Rewrite(turned);
    return turned;
}
