// A white bitmap to draw on and read back.
#pragma once

#include <gtest/gtest.h>

#include <set>

#include "graphics/fonts/font.h"
#include "graphics/memory_context.h"
#include "platform/base/text.h"
#include "support/printers.h"
#include "support/program_start.h"

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

class Canvas {
public:
    Canvas(int width, int height) : size_{width, height} {
        StartProgramForTests();
        // The screen's context is the model for the memory context and is held just for this
        // constructor. Clear must follow the Reset, as it paints through the new context.
        const ScopedContext screen(GfxGetWindowContext(nullptr));
        context_.Reset(GfxCreateMemContext(*screen, width, height));
        Clear();
    }

    DrawContext& operator*() const { return *context_; }
    DrawContext* operator->() const { return context_.Get(); }

    void Clear() { PatBlt(context_->dc, 0, 0, size_.cx, size_.cy, WHITENESS); }
    // GetPixel gives CLR_INVALID outside the bitmap or the clip region. That is not white, so
    // Inked would count it as ink.
    COLORREF At(int x, int y) const { return GetPixel(context_->dc, x, y); }

    /// The bounds of all that is not white within an area.
    RECT Inked(const RECT& area) const {
        // UnionRect passes over an empty rectangle, so the first inked pixel sets the bounds
        // instead of being joined to the corner at 0, 0. An area that is all white gives the empty
        // rectangle.
        RECT bounds{};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (const RECT pixel = RectAt(x, y, 1, 1); At(x, y) != kWhite)
                    UnionRect(&bounds, &bounds, &pixel);
            }
        }
        return bounds;
    }
    RECT Inked() const { return Inked(RectAt(0, 0, size_.cx, size_.cy)); }

    std::set<COLORREF> ColoursInRow(int y) const {
        std::set<COLORREF> colours;
        for (int x = 0; x < size_.cx; ++x)
            colours.insert(At(x, y));
        return colours;
    }

private:
    SIZE size_;
    ScopedMemContext context_;
};

inline FontDesc TestFace(int size, FontFlags flags = {}) {
    FontDesc desc{.size = size, .flags = MakeFontFlags(kNormalWeightClass) | flags};
    CopyText(desc.faceName, "Arial");
    return desc;
}
