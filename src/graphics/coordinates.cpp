// The mapping between a context's logical units and its device's pixels.

#include "graphics/context.h"
#include "graphics/context_list.h"
#include "graphics/geometry.h"

namespace {

// True for one and three quarter turns. A free angle keeps `quarterTurns` at 0 and so never
// exchanges the axes.
bool AxesExchanged(const DrawContext& context) {
    return context.quarterTurns % 2 != 0;
}

// Units per inch convert the value: 720 at 1440 per inch becomes 48 at 96 per inch. `from` must
// not be 0 on the axis used.
int ScaleX(int value, POINT to, POINT from) {
    return UtilMulDiv(value, to.x, from.x);
}

int ScaleY(int value, POINT to, POINT from) {
    return UtilMulDiv(value, to.y, from.y);
}

// The usual rotation matrix, with sine and cosine as integers scaled by kTrigScale. A negated sine
// turns the other way, which is how GfxDevToLogPoint undoes a rotation.
POINT Turned(POINT point, int sine, int cosine) {
    return {UtilMulDiv(point.x, cosine, kTrigScale) - UtilMulDiv(point.y, sine, kTrigScale),
            UtilMulDiv(point.x, sine, kTrigScale) + UtilMulDiv(point.y, cosine, kTrigScale)};
}

// `old` is filled before the pair is overwritten. The new values arrive as copies, so they may be
// computed from the pair itself.
void Replace(POINT& pair, int x, int y, POINT* old) {
    if (old)
        *old = pair;
    pair = {x, y};
}

// Keeps the corners in the order given, so left may exceed right after a rotation.
RECT Spanning(POINT first, POINT second) {
    return {first.x, first.y, second.x, second.y};
}

}  // namespace

// The logical origin comes off before scaling and the device origin goes on after it, each in its
// own units. With origins 1440 and 10, and 1440 units to 96 pixels, 2160 becomes 720, then 48,
// then 58.
int GfxLogToDevX(const DrawContext& context, int x) {
    return ScaleX(x - context.logicalOrigin.x, context.deviceResolution, context.logicalResolution) +
           context.deviceOrigin.x;
}

int GfxLogToDevY(const DrawContext& context, int y) {
    return ScaleY(y - context.logicalOrigin.y, context.deviceResolution, context.logicalResolution) +
           context.deviceOrigin.y;
}

// The same steps backwards: 58 becomes 48, then 720, then 2160. Where the device is coarser,
// several logical values share a pixel and only one of them comes back.
int GfxDevToLogX(const DrawContext& context, int x) {
    return ScaleX(x - context.deviceOrigin.x, context.logicalResolution, context.deviceResolution) +
           context.logicalOrigin.x;
}

int GfxDevToLogY(const DrawContext& context, int y) {
    return ScaleY(y - context.deviceOrigin.y, context.logicalResolution, context.deviceResolution) +
           context.logicalOrigin.y;
}

// Under an odd number of quarter turns a logical width runs along the device's vertical axis and
// needs its resolution. On a device of 600 by 300 per inch, an inch of width is 600 pixels upright
// and 300 when turned.
int GfxLogToDevCx(const DrawContext& context, int width) {
    return (AxesExchanged(context) ? ScaleY : ScaleX)(width, context.deviceResolution, context.logicalResolution);
}

int GfxLogToDevCy(const DrawContext& context, int height) {
    return (AxesExchanged(context) ? ScaleX : ScaleY)(height, context.deviceResolution, context.logicalResolution);
}

// Takes the device length of a logical width, whichever device axis it lies on, so it reverses
// GfxLogToDevCx.
int GfxDevToLogCx(const DrawContext& context, int width) {
    return (AxesExchanged(context) ? ScaleY : ScaleX)(width, context.logicalResolution, context.deviceResolution);
}

int GfxDevToLogCy(const DrawContext& context, int height) {
    return (AxesExchanged(context) ? ScaleX : ScaleY)(height, context.logicalResolution, context.deviceResolution);
}

// Whole quarter turns go through GfxQuarterTurned and need no sine or cosine; those serve only the
// free angle.
void GfxRotatePoint(const DrawContext& context, POINT& point) {
    point =
        context.freeAngle ? Turned(point, context.sine, context.cosine) : GfxQuarterTurned(point, context.quarterTurns);
}

// Rotation comes first, about logical (0, 0), so the logical origin is subtracted along the axes
// already turned.
POINT GfxLogToDevPoint(const DrawContext& context, POINT point) {
    GfxRotatePoint(context, point);
    return {GfxLogToDevX(context, point.x), GfxLogToDevY(context, point.y)};
}

POINT GfxDevToLogPoint(const DrawContext& context, POINT point) {
    // Scale and origins are undone before the rotation, the reverse of GfxLogToDevPoint; another
    // order would turn about the wrong point.
    point = {GfxDevToLogX(context, point.x), GfxDevToLogY(context, point.y)};
    return context.freeAngle ? Turned(point, -context.sine, context.cosine)
                             : GfxQuarterTurned(point, -context.quarterTurns);
}

void GfxLogToDevPoints(const DrawContext& context, std::span<POINT> points) {
    // Without rotation and with equal resolutions the mapping is a plain shift, which the rest of
    // the function adds directly, or skips when the origins agree.
    if (context.freeAngle || context.quarterTurns || context.deviceResolution != context.logicalResolution) {
        for (POINT& point : points)
            point = GfxLogToDevPoint(context, point);
        return;
    }
    const int dx = context.deviceOrigin.x - context.logicalOrigin.x;
    const int dy = context.deviceOrigin.y - context.logicalOrigin.y;
    if (dx == 0 && dy == 0)
        return;
    for (POINT& point : points)
        point = {point.x + dx, point.y + dy};
}

void GfxDevToLogPoints(const DrawContext& context, std::span<POINT> points) {
    for (POINT& point : points)
        point = GfxDevToLogPoint(context, point);
}

RECT GfxLogToDevRect(const DrawContext& context, const RECT& rect) {
    // Only two opposite corners are mapped. Under a free angle they do not bound the turned
    // rectangle.
    POINT corners[] = {TopLeft(rect), {rect.right, rect.bottom}};
    GfxLogToDevPoints(context, corners);
    return Spanning(corners[0], corners[1]);
}

RECT GfxDevToLogRect(const DrawContext& context, const RECT& rect) {
    return Spanning(GfxDevToLogPoint(context, TopLeft(rect)), GfxDevToLogPoint(context, {rect.right, rect.bottom}));
}

int GfxSetRotation(DrawContext& context, int angle) {
    // The second remainder brings negative angles into range: a quarter turn backwards becomes
    // three quarter turns forwards.
    const int withinTurn = (angle % kFullTurn + kFullTurn) % kFullTurn;
    context.freeAngle = withinTurn % kQuarterTurn;
    // Exactly one of the two ways to rotate is in force, and GfxRotatePoint chooses by
    // `freeAngle`.
    context.quarterTurns = context.freeAngle ? 0 : withinTurn / kQuarterTurn;
    context.sine = GfxSin(withinTurn);
    context.cosine = GfxCos(withinTurn);
    // Device fonts are made for one quarter turn.
    GfxDeselectFont(context);
    // The angle is kept as given, not reduced to one turn, so a caller gets back the very value
    // that was set before.
    return std::exchange(context.angle, angle);
}

void GfxSetDeviceResolution(DrawContext& context, int x, int y, POINT* old) {
    Replace(context.deviceResolution, x, y, old);
}

void GfxSetLogicalResolution(DrawContext& context, int x, int y, POINT* old) {
    Replace(context.logicalResolution, x, y, old);
}

void GfxSetDeviceOrigin(DrawContext& context, int x, int y, POINT* old) {
    Replace(context.deviceOrigin, x, y, old);
}

void GfxSetLogicalOrigin(DrawContext& context, int x, int y, POINT* old) {
    Replace(context.logicalOrigin, x, y, old);
}

// Goes through the setter, so `old` receives the origin from before the move.
void GfxOffsetDeviceOrigin(DrawContext& context, int dx, int dy, POINT* old) {
    GfxSetDeviceOrigin(context, context.deviceOrigin.x + dx, context.deviceOrigin.y + dy, old);
}

void GfxOffsetLogicalOrigin(DrawContext& context, int dx, int dy, POINT* old) {
    GfxSetLogicalOrigin(context, context.logicalOrigin.x + dx, context.logicalOrigin.y + dy, old);
}

int GfxGetClipBox(const DrawContext& context, RECT& box) {
    RECT device{};
    const int type = GetClipBox(context.dc, &device);
    // The margin keeps rounding from dropping what touches the edge.
    device = {device.left ? device.left - 1 : 0, device.top ? device.top - 1 : 0, device.right + 1, device.bottom + 1};
    box = GfxDevToLogRect(context, device);
    // A quarter turn can exchange the corners; a half turn, for instance, puts the right bottom
    // one first. The box is put in order again for callers that compare its edges.
    if (context.quarterTurns)
        box = GfxOrderCorners(box);
    // The margin widens even an empty clip, so the type, and not the box, tells whether anything
    // can be drawn.
    return type;
}
