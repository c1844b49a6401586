/*
 * Paints a stretch of a window into the shared bitmap and copies it to the screen. The constructor
 * cuts the stretch to what the bitmap holds and gives its context the window's mapping, shifted by
 * `corner_`; the caller then draws with the window's coordinates and finishes with `CopyToWindow`.
 * The clip region set on the shared context lasts until the destructor removes it.
 */
#include "objects/painting/band.h"

#include <algorithm>

#include "docwin/module.h"
#include "docwin/selection.h"
#include "graphics/blit.h"
#include "graphics/feedback.h"
#include "graphics/shapes.h"
#include "objects/painting/page_mapping.h"

std::optional<RECT> RndCaretInWindow(DocView& view) {
    RECT rect;
    const bool shown = view.hasFocus && view.textTool && view.selectionMode == SelectionMode::Caret &&
                       view.caret.position.paragraph && view.caret.IsPlaced() && WpvCaretRect(view, rect);
    return shown ? std::optional(rect) : std::nullopt;
}

Band::Band(const DocView& view, DrawContext& window, const RECT& wanted)
    : handle_(view.window), window_(window), dc_(*WpvModule().band), rect_(wanted) {
    // The bitmap lies on the screen's pattern grid, so that fills show no seams against what is painted directly.
    POINT onScreen = TopLeft(wanted);
    ClientToScreen(view.window, &onScreen);
    // If `wanted.left` is 50 and lies at screen x 203, the phase is 3, so the bitmap starts at 47,
    // which is screen x 200.
    corner_ = {wanted.left - PatternPhase(onScreen.x), wanted.top - PatternPhase(onScreen.y)};
    const SIZE size = WpvModule().bandSize;
    // The shift uses up to 7 pixels of the bitmap, so the band can be smaller than `wanted`.
    // Callers must go by `Rect()`.
    rect_.right = std::min(rect_.right, corner_.x + size.cx);
    rect_.bottom = std::min(rect_.bottom, corner_.y + size.cy);

    WpvSetupDC(dc_, view);
    GfxSetRotation(dc_, 0);
    GfxSetLogicalOrigin(dc_, window.logicalOrigin.x, window.logicalOrigin.y);
    GfxSetDeviceOrigin(dc_, window.deviceOrigin.x - corner_.x, window.deviceOrigin.y - corner_.y);

    const RECT clip = InBitmap(rect_);
    const ScopedGdi<HRGN> region(CreateRectRgnIndirect(&clip));
    GfxSelectClipRegion(dc_, region.Get());
}

Band::~Band() {
    GfxSelectClipRegion(dc_, nullptr);
}

void Band::Fill(Brush* brush) const {
    GfxFillDevRect(dc_, InBitmap(rect_), brush);
}

void Band::CopyToWindow(std::span<const RECT> parts, const std::optional<RECT>& caret) const {
    const ScopedPixels windowPixels(window_);
    const ScopedPixels bandPixels(dc_);

    // The system's caret must be hidden for the copy. An inverted rectangle stands in for it, so it does not blink.
    RECT share;
    const bool coversCaret = caret && IntersectRect(&share, &*caret, &rect_);
    if (coversCaret) {
        HideCaret(handle_);
        GfxInvertRect(window_, *caret);
        // Both sides carry the same inversion, so the caret's place looks alike whether or not a
        // part covers it, and one last inversion of the window removes it.
        GfxInvertRect(dc_, InBitmap(*caret));
    }
    for (const RECT& part : parts) {
        if (!IntersectRect(&share, &part, &rect_))
            continue;
        const RECT source = InBitmap(share);
        GfxBlitContext(window_, share.left, share.top, Width(share), Height(share), dc_, source.left, source.top);
    }
    if (coversCaret) {
        GfxInvertRect(window_, *caret);
        ShowCaret(handle_);
    }
}
