// A stretch of a view's window that is painted off the screen and then copied, so that it never flickers. All views
// share one bitmap for this, so only one band exists at a time.
#pragma once

#include <optional>
#include <span>

#include "document/doc_view.h"
#include "platform/base/scoped.h"

struct Brush;

/// Where a pixel lies on the 8-pixel grid of brush patterns.
constexpr int PatternPhase(int pixel) {
    return pixel & 7;
}

/// Where the caret shows in the window, if it does. Finding out changes the mapping of the view's context.
std::optional<RECT> RndCaretInWindow(DocView& view);

class Band : NonCopyable {
public:
    /// Covers as many of the top rows of `wanted`, in window pixels, as the bitmap holds. It has the mapping that
    /// `window`, the view's own context, has now.
    Band(const DocView& view, DrawContext& window, const RECT& wanted);
    ~Band();

    DrawContext& Context() const { return dc_; }

    /// In window pixels.
    const RECT& Rect() const { return rect_; }

    void Fill(Brush* brush) const;

    /// Copies the band's share of some rectangles of the window, leaving the caret as it is.
    void CopyToWindow(std::span<const RECT> parts, const std::optional<RECT>& caret) const;

private:
    RECT InBitmap(const RECT& rect) const { return Moved(rect, -corner_.x, -corner_.y); }

    HWND handle_;
    DrawContext& window_;
    DrawContext& dc_;
    RECT rect_;
    POINT corner_;  ///< Of the bitmap, in the window.
};
