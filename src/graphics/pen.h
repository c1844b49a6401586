// Pens. A pen keeps its width in logical units and makes its device pen for the context that draws with it. It
// belongs to whoever created it; contexts that still refer to a destroyed pen fall back to the black stock pen.
#pragma once

#include "graphics/context.h"

/// Has no padding, so that two of them can be compared as bytes.
struct PenDesc {
    int style = PS_SOLID;
    int widthX = 0;  ///< Logical units; 0 is the thinnest line.
    int widthY = 0;
    COLORREF colour = 0;

    bool operator==(const PenDesc&) const = default;
};

struct Pen {
    PenDesc desc;  ///< A solid style is kept as `PS_INSIDEFRAME`.
    HPEN handle = nullptr;
    POINT deviceWidth{};
};

enum class StockPen {
    Null = 8,
    Black = 20,
    White = 21,
    LightGrey = 22,
    DarkGrey = 23,
    GreyText = 24,
    ButtonText = 25,
    WindowText = 26,
    ButtonShadow = 27,
    ButtonHighlight = 28,
    ButtonFace = 29,
    WindowFrame = 30,
};

/// Whether asking for a stock record makes it on first use, or remakes an existing one from the system's settings.
enum class StockRequest { Get, Refresh };

inline bool StockNeedsMaking(const void* record, StockRequest request) {
    return request == StockRequest::Refresh ? record != nullptr : record == nullptr;
}

enum class StockScope { All, SystemColours };

Pen* PenCreate(const PenDesc& desc);
Pen* PenCreateSimple(int style, int width, COLORREF colour);

/// Null is allowed.
void PenDestroy(Pen* pen);

/// A null pen describes itself as `PS_NULL`.
PenDesc PenGetDesc(const Pen* pen);

/// Changes a pen in place, or creates one for null.
Pen* PenUpdate(Pen* pen, const PenDesc& desc);

Pen* PenGetStock(StockPen which);
Pen* PenGetSysStock(StockPen which, StockRequest request);
void PenRefreshStock();
void PenFreeStock(StockScope scope = StockScope::All);

/// Puts a pen into the device; null draws no lines. The drawing functions do this themselves.
bool GfxSelectPen(DrawContext& context, Pen* pen);

using ScopedPen = ScopedHandle<Pen*, PenDestroy>;
