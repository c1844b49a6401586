/*
 * Draws the arrow glyphs of buttons, from strip images where the look and box size allow it and
 * otherwise as triangles built of one-pixel runs. ScbLoadArrowImages has to run before the first
 * glyph is drawn, since ScbDrawGlyph takes its images from the table filled there, and
 * ScbFreeArrowImages empties that table again.
 */
#include "controls/scroll_arrows.h"

#include <algorithm>
#include <array>

#include "controls/painting.h"
#include "controls/scroll_bar.h"
#include "res/controls.h"
#include "runtime/strip_images.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kImageSize = 8;
constexpr int kImageBoxSize = 16;  // The one size of box that the new look has images for.

struct ArrowImages {
    int normal;
    int disabled;
};

/// In the order of ArrowDirection, first the old look and then the new.
constexpr size_t kDirections = 4;
constexpr std::array<ArrowImages, 2 * kDirections> kImageIds{{
    {image::OldArrowUp, image::OldArrowUpDisabled},
    {image::OldArrowDown, image::OldArrowDownDisabled},
    {image::OldArrowLeft, image::OldArrowLeftDisabled},
    {image::OldArrowRight, image::OldArrowRightDisabled},
    {image::ArrowUp, image::ArrowUpDisabled},
    {image::ArrowDown, image::ArrowDownDisabled},
    {image::ArrowLeft, image::ArrowLeftDisabled},
    {image::ArrowRight, image::ArrowRightDisabled},
}};

// Strip image indices, place for place those of kImageIds; zero until loaded and after freeing.
std::array<ArrowImages, kImageIds.size()> imageNumbers{};

void DrawTriangle(DrawContext& context, const RECT& box, int size, ArrowDirection direction, StockBrush brush) {
    const bool sideways = direction == ArrowDirection::Left || direction == ArrowDirection::Right;
    const bool baseFirst = direction == ArrowDirection::Down || direction == ArrowDirection::Right;
    // Left and right arrows are worked out as upright ones in a mirrored box, and each run is
    // mirrored back when filled.
    const RECT upright = sideways ? Transposed(box) : box;

    // The base is made odd so that the tip is a single pixel: size 14 gives base 7 and height 4,
    // with runs of 7, 5, 3 and 1.
    const int base = ((size - 2) / 2) | 1;
    const int height = (base + 1) / 2;
    const int left = (upright.left + upright.right - base) / 2;
    const int top = (upright.top + upright.bottom - height) / 2;
    for (int step = 0; step < height; ++step) {
        const RECT run = RectAt(left + step, baseFirst ? top + step : top + height - 1 - step, base - 2 * step, 1);
        Fill(context, sideways ? Transposed(run) : run, brush);
    }
}

}  // namespace

void ScbLoadArrowImages() {
    std::ranges::transform(kImageIds, imageNumbers.begin(), [](const ArrowImages& ids) {
        return ArrowImages{AppStripImageIndex(nullptr, ids.normal), AppStripImageIndex(nullptr, ids.disabled)};
    });
}

void ScbFreeArrowImages() {
    // The table is zeroed before the images are freed, so no freed index stays in it.
    for (const ArrowImages& numbers : std::exchange(imageNumbers, {})) {
        AppFreeStripImage(numbers.normal);
        AppFreeStripImage(numbers.disabled);
    }
}

void ScbDrawGlyph(DrawContext& context, const RECT& box, bool pressed, bool enabled, ArrowDirection direction) {
    if (direction == ArrowDirection::None)
        return;
    const RECT place = pressed ? Moved(box, 1, 1) : box;
    // A box may be up to three pixels lower than it is wide and still count by its width: 16 by 13
    // gives 16 and gets an image.
    const int size = std::min(Width(box), Height(box) + 3);
    if (!AppHasNewLook() || size == kImageBoxSize) {
        // Relies on the four directions following one another from Up. In the new look Left has
        // index 2 and takes entry 6.
        const size_t index = static_cast<size_t>(direction) - static_cast<size_t>(ArrowDirection::Up);
        const ArrowImages& images = imageNumbers[AppHasNewLook() ? kDirections + index : index];
        DrawImage(context, (place.left + place.right - kImageSize) / 2, (place.top + place.bottom - kImageSize) / 2,
                  images.normal, enabled, images.disabled);
    } else if (enabled) {
        // Not the frame colour, which many colour schemes make as grey as a disabled arrow.
        DrawTriangle(context, place, size, direction, StockBrush::WindowText);
    } else {
        // The highlight goes first, one pixel down and right, so that the shadow drawn over it
        // leaves just a light edge.
        DrawTriangle(context, Moved(place, 1, 1), size, direction, StockBrush::ButtonHighlight);
        DrawTriangle(context, place, size, direction, StockBrush::ButtonShadow);
    }
}
