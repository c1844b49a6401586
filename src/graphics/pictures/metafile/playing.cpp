// Playing metafiles: on a printer, and into the bitmap and mask of a screen rendering.

#include <algorithm>
#include <array>

#include "graphics/geometry.h"
#include "graphics/palette.h"
#include "graphics/pictures/metafile/metafile.h"
#include "graphics/pictures/metafile/rewriting.h"
#include "graphics/pictures/picture_source.h"
#include "graphics/pictures/rendering.h"
#include "graphics/shapes.h"

namespace {

/// Printers limit the complexity of a clip region, and a slanted one has a rectangle for each row.
constexpr int kSlantedBandHeight = 300;

/// The parameter that holds the high half of a record's colour, or 0.
size_t ColourFlagsAt(WORD function) {
    switch (function) {
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR: return 1;
    case META_CREATEBRUSHINDIRECT: return 2;
    case META_CREATEPENINDIRECT: return 4;
    default: return 0;
    }
}

/// Keeps a metafile from using a palette of its own: its colours are played as plain ones.
int CALLBACK WmfEnumProc(HDC dc, HANDLETABLE* objects, METARECORD* record, int objectCount, LPARAM) {
    // Records are aligned to words only, which is less than their declared type needs.
    const auto* words = reinterpret_cast<const WORD*>(record);
    const WORD function = words[2];
    if (function == META_SELECTPALETTE || function == META_REALIZEPALETTE)
        return TRUE;
    constexpr size_t kLongestWithColour = kRecordHeadWords + 5;
    std::array<WORD, kLongestWithColour> plain{};
    if (const size_t at = ColourFlagsAt(function)) {
        std::copy_n(words, std::min<size_t>(MAKELONG(words[0], words[1]), plain.size()), plain.begin());
        plain[kRecordHeadWords + at] = LOBYTE(plain[kRecordHeadWords + at]);
        record = reinterpret_cast<METARECORD*>(plain.data());
    }
    PlayMetaFileRecord(dc, objects, record, objectCount);
    return TRUE;
}

bool WmfPlay(HDC dc, HMETAFILE metafile) {
    return PalInUse() ? EnumMetaFile(dc, metafile, WmfEnumProc, 0) : PlayMetaFile(dc, metafile);
}

/// Readies a device for a metafile, which expects the state of a new one.
void PrepareDevice(HDC dc, const MetafileFrame& frame, POINT viewportOrigin, SIZE viewportExtent) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrgEx(dc, viewportOrigin.x, viewportOrigin.y, nullptr);
    SetViewportExtEx(dc, viewportExtent.cx, viewportExtent.cy, nullptr);
    SetWindowOrgEx(dc, frame.origin.x, frame.origin.y, nullptr);
    SetWindowExtEx(dc, frame.extent.cx, frame.extent.cy, nullptr);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kWhite);
    SetBkMode(dc, OPAQUE);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    const ScopedGdi<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

/// Paints what lies outside the turned target in a rendering's bitmap.
void WmfMaskCorners(HDC dc, const RenderedPicture& rendered, COLORREF colour) {
    const SIZE size = {rendered.deviceWidth, rendered.deviceHeight};
    const POINT origin = WmfRotatedOrigin(rendered.angle, size);
    POINT corners[] = {{0, 0}, {size.cx, 0}, {size.cx, size.cy}, {0, size.cy}};
    for (POINT& corner : corners) {
        const POINT turned = WmfRotatedPoint(rendered.angle, corner);
        corner = {turned.x - origin.x, turned.y - origin.y};
    }
    const ScopedGdi<HRGN> inside(CreatePolygonRgn(corners, std::size(corners), ALTERNATE));
    const ScopedDcState state(dc);
    ExtSelectClipRgn(dc, inside.Get(), RGN_DIFF);
    Fill(dc, {0, 0, rendered.renderWidth, rendered.renderHeight}, colour);
}

/// One bitmap of a rendering.
struct Layer {
    enum Depth { Colour, Monochrome };

    Depth depth;
    COLORREF ground;
    COLORREF corners;  ///< Only free angles leave any.
};

/// Plays the metafile, if one is given, over the layer's ground.
ScopedGdi<HBITMAP> PaintLayer(const RenderedPicture& rendered, HMETAFILE metafile, const Layer& layer) {
    const ScopedWindowDc screen(nullptr);
    const SIZE size = {rendered.renderWidth, rendered.renderHeight};
    const bool inColour = layer.depth == Layer::Colour;
    ScopedGdi<HBITMAP> bitmap(inColour ? CreateCompatibleBitmap(screen.Get(), size.cx, size.cy)
                                       : CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    const ScopedDc memory(CreateCompatibleDC(screen.Get()));
    if (!bitmap || !memory)
        return {};
    const HDC dc = memory.Get();
    const ScopedSelection selection(dc, bitmap.Get());
    if (inColour)
        PalSelectIntoDc(dc);
    Fill(dc, {0, 0, size.cx, size.cy}, layer.ground);

    const bool slanted = PicIsFreeAngle(rendered.angle);
    if (metafile) {
        const ScopedDcState state(dc);
        const SIZE target = {rendered.deviceWidth, rendered.deviceHeight};
        PrepareDevice(dc, {rendered.frameOrigin, rendered.frameExtent}, {},
                      slanted ? target : PicTurnedSize(target, rendered.angle / kQuarterTurn));
        if (!(inColour ? WmfPlay(dc, metafile) : PlayMetaFile(dc, metafile)))
            return {};
    }
    if (slanted)
        WmfMaskCorners(dc, rendered, layer.corners);
    return bitmap;
}

/// White where the metafile draws nothing: only there do a white and a black ground both stay as they are.
ScopedGdi<HBITMAP> MaskOfUntouched(const RenderedPicture& rendered, HMETAFILE metafile) {
    const ScopedGdi<HBITMAP> onWhite = PaintLayer(rendered, metafile, {Layer::Monochrome, kWhite, kWhite});
    ScopedGdi<HBITMAP> mask = PaintLayer(rendered, metafile, {Layer::Monochrome, kBlack, kBlack});
    const ScopedDc from(CreateCompatibleDC(nullptr));
    const ScopedDc to(CreateCompatibleDC(nullptr));
    if (!onWhite || !mask || !from || !to)
        return {};
    const ScopedSelection source(from.Get(), onWhite.Get());
    const ScopedSelection target(to.Get(), mask.Get());
    BitBlt(to.Get(), 0, 0, rendered.renderWidth, rendered.renderHeight, from.Get(), 0, 0, SRCERASE);
    return mask;
}

/// Where a turned target lies on the device.
struct Placement {
    RECT bounds;
    SIZE viewport;
};

Placement PlacementOf(DrawContext& context, const RECT& target) {
    POINT corner = TopLeft(target);
    GfxRotatePoint(context, corner);
    const int angle = GfxSetRotation(context, 0);
    const RECT bounds =
        GfxLogToDevRect(context, GfxRotatedBounds(corner.x, corner.y, Width(target), Height(target), angle));
    const SIZE unturned = {GfxLogToDevCx(context, Width(target)), GfxLogToDevCy(context, Height(target))};
    GfxSetRotation(context, angle);
    return {bounds, PicIsFreeAngle(angle) ? unturned : SIZE{Width(bounds), Height(bounds)}};
}

}  // namespace

bool WmfDraw(DrawContext& context, FileStream& stream, const PictureRecord& picture, const RECT& target) {
    const int angle = GfxGetRotation(context);
    const LoadedMetafile metafile =
        WmfLoad(stream, picture.offset, picture.flags,
                {angle, picture.crop, PicFullSize(Width(target), Height(target), picture.crop)});
    if (!metafile.handle)
        return false;

    const HDC dc = context.dc;
    const ScopedDcState state(dc);
    const auto [bounds, viewport] = PlacementOf(context, target);
    if (PicIsFreeAngle(angle)) {
        const auto outline = GfxRectToPolygon(context, target);
        const ScopedGdi<HRGN> inside(CreatePolygonRgn(outline.data(), outline.size(), ALTERNATE));
        ExtSelectClipRgn(dc, inside.Get(), RGN_AND);
    }

    const int bandHeight = PicIsFreeAngle(angle) ? kSlantedBandHeight : Height(bounds);
    bool played = true;
    for (LONG top = bounds.top; top < bounds.bottom; top += bandHeight) {
        const ScopedDcState bandState(dc);
        IntersectClipRect(dc, bounds.left, top, bounds.right, std::min(top + bandHeight, bounds.bottom));
        if (picture.paperColour != kTransparent)
            Fill(dc, bounds, picture.paperColour);
        PrepareDevice(dc, metafile.frame, TopLeft(bounds), viewport);
        played = PlayMetaFile(dc, metafile.handle.Get());
    }
    return played;
}

bool WmfRenderBitmap(FileStream& stream, RenderedPicture& rendered) {
    const LoadedMetafile metafile = WmfLoad(stream, rendered.offset, rendered.flags,
                                            {rendered.angle, rendered.crop, {rendered.fullWidth, rendered.fullHeight}});
    if (!metafile.handle)
        return false;
    rendered.frameOrigin = metafile.frame.origin;
    rendered.frameExtent = metafile.frame.extent;

    // A masked copy needs black wherever the background is to show.
    const bool transparent = rendered.paperColour == kTransparent;
    ScopedGdi<HBITMAP> bitmap = PaintLayer(rendered, metafile.handle.Get(),
                                           {Layer::Colour, transparent ? kBlack : rendered.paperColour, kBlack});
    ScopedGdi<HBITMAP> mask;
    if (transparent || PicIsFreeAngle(rendered.angle)) {
        // On paper the picture covers the whole turned rectangle, so only the corners are masked: played into a
        // monochrome bitmap, its light colours would become white, and holes.
        mask = transparent ? MaskOfUntouched(rendered, metafile.handle.Get())
                           : PaintLayer(rendered, nullptr, {Layer::Monochrome, kBlack, kWhite});
        if (!mask)
            return false;
    }

    const bool asDib = PctIsCachedAsDib(rendered);
    rendered.image = bitmap && asDib ? PalDibFromBitmap(ScopedWindowDc(nullptr).Get(), bitmap.Get()) : bitmap.Get();
    if (!rendered.image)
        return false;
    bitmap.Release();
    rendered.mask = mask.Release();
    PctAccountCache(rendered, rendered.mask, CachedImage::Bitmap);
    PctAccountCache(rendered, rendered.image, asDib ? CachedImage::Dib : CachedImage::Bitmap);
    return true;
}
