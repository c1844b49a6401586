// Drawing contexts. Everything is drawn through one: it wraps a device context and adds a logical coordinate system
// with a rotation, the current brush, pen, font and colours, and the knowledge of what the device holds, so that
// nothing is selected twice.
//
// There is at most one record for a device context; further holders share it by reference count. Drawing functions
// take logical coordinates unless their name says Dev, and fail quietly.
#pragma once

#include <span>

#include "foundation/util.h"
#include "graphics/colour.h"
#include "platform/base/scoped.h"
#include "platform/base/win32.h"

struct Brush;
struct DrawContextSave;
struct FontRecord;
struct Pen;
struct PrintJob;

enum class ContextKind { Window = 0, Paint = 1, Memory = 2, Printer = 3, Metafile = 5 };

/// How lines and fills combine with what is there.
enum class RasterCode { Copy = 0, And = 1, Or = 2, Xor = 3 };

/// Which of a font record's two device fonts.
enum class FontVariant { Main = 0, SmallCaps = 1 };

/// The part of a context that `GfxSave` keeps.
struct ContextState {
    int quarterTurns = 0;      ///< 0 to 3; 0 while a free angle is in force.
    POINT deviceResolution{};  ///< Units per inch.
    POINT deviceOrigin{};      ///< Where the logical origin falls.
    POINT logicalResolution{};
    POINT logicalOrigin{};
    Brush* fillBrush = nullptr;
    Pen* linePen = nullptr;
    FontRecord* font = nullptr;
    COLORREF textColour = 0;
    RasterCode rasterCode = RasterCode::Copy;
    COLORREF deviceTextColour = 0;
    COLORREF deviceBackColour = 0;
};

struct DrawContext : ContextState {
    ContextKind kind = ContextKind::Window;
    HDC dc = nullptr;
    HWND window = nullptr;
    int references = 0;

    int angle = 0;
    int freeAngle = 0;  ///< The angle beyond whole quarter turns; `sine` and `cosine` are valid when it is not 0.
    int sine = 0;
    int cosine = 0;
    COLORREF backColour = 0;

    DrawContextSave* saveStack = nullptr;  ///< The latest entry.
    int saveDepth = 0;

    Brush* selectedBrush = nullptr;
    Pen* selectedPen = nullptr;
    FontRecord* selectedFont = nullptr;
    FontVariant selectedVariant = FontVariant::Main;

    SIZE metafileSize{};  ///< In 0.01 mm.
    HBITMAP previousBitmap = nullptr;
    HBITMAP ownBitmap = nullptr;
    PrintJob* job = nullptr;
    int pageShift = 0;  ///< Twips by which every printed page moves to the right.

    DrawContext* next = nullptr;
};

// Creation and release

/// The record for a device context, with its drawing state reset; null when memory runs out.
DrawContext* GfxContextAttach(HWND window, HDC dc, ContextKind kind);

/// Drops one reference, leaving the device context alone. True when the record was freed.
bool GfxContextDetach(DrawContext& context);

/// The record that wraps a device context, or null.
DrawContext* GfxFindContext(HDC dc);

/// The client area of a window, or the screen for null.
DrawContext* GfxGetWindowContext(HWND window);
DrawContext* GfxGetWindowFrameContext(HWND window);
void GfxReleaseContext(DrawContext* context);

/// Null when painting cannot begin; `GfxEndPaint` is then not needed.
DrawContext* GfxBeginPaint(HWND window, PAINTSTRUCT& paint);
void GfxEndPaint(HWND window, PAINTSTRUCT& paint);

/// Wraps a device context that belongs to someone else; releasing it puts the device's state back.
DrawContext* GfxAdoptHdc(HWND window, HDC dc);
void GfxReleaseAdopted(DrawContext* context);

/// An information context for a printer text ("device,port"). It is deleted with `GfxDeleteMemContext`.
DrawContext* GfxCreateInfoContext(const char* printer);

inline bool GfxIsInfoContext(const DrawContext& context) {
    return context.kind == ContextKind::Printer;
}

inline bool GfxIsMetafileContext(const DrawContext& context) {
    return context.kind == ContextKind::Metafile;
}

// The coordinate system

/// One coordinate: scale and origins, but no rotation.
int GfxLogToDevX(const DrawContext& context, int x);
int GfxLogToDevY(const DrawContext& context, int y);
int GfxDevToLogX(const DrawContext& context, int x);
int GfxDevToLogY(const DrawContext& context, int y);

/// Extents. The axes change places under an odd number of quarter turns.
int GfxLogToDevCx(const DrawContext& context, int width);
int GfxLogToDevCy(const DrawContext& context, int height);
int GfxDevToLogCx(const DrawContext& context, int width);
int GfxDevToLogCy(const DrawContext& context, int height);

/// Rotates about logical (0, 0), without scale or origins.
void GfxRotatePoint(const DrawContext& context, POINT& point);

/// Map in place, with rotation.
void GfxLogToDevPoints(const DrawContext& context, std::span<POINT> points);
void GfxDevToLogPoints(const DrawContext& context, std::span<POINT> points);

POINT GfxLogToDevPoint(const DrawContext& context, POINT point);
POINT GfxDevToLogPoint(const DrawContext& context, POINT point);

/// Map the two corners, which a rotation can leave out of order.
RECT GfxLogToDevRect(const DrawContext& context, const RECT& rect);
RECT GfxDevToLogRect(const DrawContext& context, const RECT& rect);

/// Returns the previous angle.
int GfxSetRotation(DrawContext& context, int angle);

inline int GfxGetRotation(const DrawContext& context) {
    return context.angle;
}

/// Each stores the previous pair in `old` when that is given. None touches the device.
void GfxSetDeviceResolution(DrawContext& context, int x, int y, POINT* old = nullptr);
void GfxSetLogicalResolution(DrawContext& context, int x, int y, POINT* old = nullptr);
void GfxSetDeviceOrigin(DrawContext& context, int x, int y, POINT* old = nullptr);
void GfxSetLogicalOrigin(DrawContext& context, int x, int y, POINT* old = nullptr);
void GfxOffsetDeviceOrigin(DrawContext& context, int dx, int dy, POINT* old = nullptr);
void GfxOffsetLogicalOrigin(DrawContext& context, int dx, int dy, POINT* old = nullptr);

inline POINT GfxGetDeviceResolution(const DrawContext& context) {
    return context.deviceResolution;
}

inline POINT GfxGetLogicalResolution(const DrawContext& context) {
    return context.logicalResolution;
}

inline POINT GfxGetDeviceOrigin(const DrawContext& context) {
    return context.deviceOrigin;
}

inline POINT GfxGetLogicalOrigin(const DrawContext& context) {
    return context.logicalOrigin;
}

/// The screen's pixels per inch, with which both resolutions of every new context start.
POINT GfxScreenResolution();
/// The height on the screen of a font size in points.
int GfxScreenPixelsFromPoints(int points);

/// The clip box in logical units, a pixel wider all round. Returns the region type.
int GfxGetClipBox(const DrawContext& context, RECT& box);

// State

inline constexpr int kLastSave = -1;

/// Saves the `ContextState` and the device's own state. Returns the new depth, or 0 when memory runs out.
int GfxSave(DrawContext& context);

/// Goes back to the state saved by the `GfxSave` that returned `depth`.
bool GfxRestore(DrawContext& context, int depth = kLastSave);

/// These return what was set before.
RasterCode GfxSetRop(DrawContext& context, RasterCode code);
Brush* GfxSetFillBrush(DrawContext& context, Brush* brush);
Pen* GfxSetLinePen(DrawContext& context, Pen* pen);
COLORREF GfxSetTextColour(DrawContext& context, COLORREF colour);
COLORREF GfxSetBackColour(DrawContext& context, COLORREF colour);
UINT GfxSetTextAlign(DrawContext& context, UINT alignment);

/// Put a colour into the device, unless it is there already.
void GfxApplyTextColour(DrawContext& context, COLORREF colour);
void GfxApplyBackColour(DrawContext& context, COLORREF colour);

/// Takes the program's font, brush and pen out of the device.
void GfxDeselectAll(DrawContext& context);

int GfxGetDeviceCaps(const DrawContext& context, int index);
COLORREF GfxGetNearestColour(const DrawContext& context, COLORREF colour);
int GfxExcludeUpdateRgn(DrawContext& context, HWND window);

// Scopes

/// `ScopedContext context(GfxGetWindowContext(window));`
using ScopedContext = ScopedHandle<DrawContext*, GfxReleaseContext>;
using ScopedAdoptedContext = ScopedHandle<DrawContext*, GfxReleaseAdopted>;

/// The answer to one WM_PAINT.
class ScopedPaint : NonCopyable {
public:
    explicit ScopedPaint(HWND window) : window_(window), context_(GfxBeginPaint(window, paint_)) {}
    ~ScopedPaint() {
        if (context_)
            GfxEndPaint(window_, paint_);
    }

    explicit operator bool() const { return context_ != nullptr; }
    DrawContext& operator*() const { return *context_; }
    DrawContext* Get() const { return context_; }
    const PAINTSTRUCT& Info() const { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    DrawContext* context_;
};

/// `GfxSave` now and `GfxRestore` when the scope ends.
class ScopedDrawState : NonCopyable {
public:
    explicit ScopedDrawState(DrawContext& context) : context_(context), depth_(GfxSave(context)) {}
    ~ScopedDrawState() { GfxRestore(context_, depth_); }

private:
    DrawContext& context_;
    int depth_;
};
