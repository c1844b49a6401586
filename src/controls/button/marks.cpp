// The built-in check boxes and radio buttons. They are drawn from patterns, not images, so that they follow the
// system's colours.
#include <algorithm>

#include "controls/button/button_gadget.h"
#include "controls/painting.h"
#include "runtime/system_flags.h"

namespace {

/// '#' is the ink and 'o' the interior; 's', 'k', 'f' and 'h' are shadow, frame, face and highlight.
using Pattern = std::span<const std::string_view>;

// clang-format off
constexpr std::string_view kTick[] = {
    "......#",
    ".....##",
    "#...###",
    "##.###.",
    "#####..",
    ".###...",
    "..#....",
};

// Twelve pixels square and lit from the top left: shadow and frame lie on the upper left edge,
// face and highlight on the lower right.
constexpr std::string_view kSunkenCircle[] = {
    "....ssss....",
    "..sskkkkss..",
    ".skkooookkh.",
    ".skoooooofh.",
    "skoooooooofh",
    "skoooooooofh",
    "skoooooooofh",
    "skoooooooofh",
    ".skoooooofh.",
    ".sffooooffh.",
    "..hhffffhh..",
    "....hhhh....",
};

/// The interior is the second pixel of the ring, which shows while the button is pressed.
constexpr std::string_view kFlatCircle[] = {
    "....#####....",
    "..##ooooo##..",
    ".#oo.....oo#.",
    ".#o.......o#.",
    "#o.........o#",
    "#o.........o#",
    "#o.........o#",
    "#o.........o#",
    "#o.........o#",
    ".#o.......o#.",
    ".#oo.....oo#.",
    "..##ooooo##..",
    "....#####....",
};
// clang-format on

struct MarkColours {
    // Only these two depend on the button's state; the other letters of a pattern have fixed
    // brushes.
    StockBrush ink;
    StockBrush interior;
};

StockBrush BrushFor(char pixel, const MarkColours& colours) {
    switch (pixel) {
    case 'o': return colours.interior;
    case 's': return StockBrush::ButtonShadow;
    case 'k': return StockBrush::WindowFrame;
    case 'f': return StockBrush::ButtonFace;
    case 'h': return StockBrush::ButtonHighlight;
    // This is '#'. A '.' does not get here, since DrawPattern skips it and leaves the background
    // as it was.
    default: return colours.ink;
    }
}

void DrawPattern(DrawContext& context, int x, int y, Pattern rows, const MarkColours& colours) {
    for (std::string_view row : rows) {
        for (size_t start = 0, end; start < row.size(); start = end) {
            // Finds the end of a run of equal pixels, which is then filled in one go:
            // "..##ooooo##.." takes three fills. In the last run the search gives npos, which the
            // row's size replaces.
            end = std::min(row.find_first_not_of(row[start], start), row.size());
            const RECT run = RectAt(x + static_cast<int>(start), y, static_cast<int>(end - start), 1);
            if (row[start] != '.')
                Fill(context, run, BrushFor(row[start], colours));
        }
        ++y;
    }
}

void DrawCheckerboard(DrawContext& context, const RECT& area, StockBrush brush) {
    for (int y = area.top; y < area.bottom; ++y) {
        // Odd rows start one pixel later. Counting from the area's own top makes the pattern look
        // the same wherever the button lies.
        for (int x = area.left + (y - area.top) % 2; x < area.right; x += 2)
            Fill(context, RectAt(x, y, 1, 1), brush);
    }
}

/// At this size a square without its corners reads as round.
void DrawDot(DrawContext& context, int x, int y, int size, StockBrush brush) {
    const RECT square = RectAt(x, y, size, size);
    const int corner = size / 3;
    // Overlapping rectangles grow narrower as they grow taller. Size 5 has a corner of 1 and gives
    // 5 by 3 and 3 by 5; size 7 has a corner of 2 and gives 7 by 3, 5 by 5 and 3 by 7.
    for (int step = 0; step <= corner; ++step)
        Fill(context, Inflated(square, -step, step - corner), brush);
}

MarkColours SunkenColours(const ButtonGadget& button) {
    // A disabled button changes both ink and interior, a pressed one just the interior.
    return {button.Enabled() ? StockBrush::WindowText : StockBrush::ButtonShadow,
            button.Enabled() && !button.pressed ? StockBrush::Window : StockBrush::ButtonFace};
}

void DrawSunkenCheckBox(const ButtonGadget& button, DrawContext& context, POINT at) {
    const MarkColours colours = SunkenColours(button);
    // The sizes depend on each other: the box is 13 pixels square, the interior two pixels inside
    // it 9, and the tick three pixels inside it 7, exactly the size of kTick.
    const RECT box = RectAt(at.x, at.y, kMarkSize - 1, kMarkSize - 1);
    DlgDrawSunkenFrame(context, box.left, box.top, box.right - 1, box.bottom - 1);
    Fill(context, Inflated(box, -2, -2), colours.interior);

    const RECT tick = Inflated(box, -3, -3);
    if (button.check == BST_CHECKED)
        DrawPattern(context, tick.left, tick.top, kTick, colours);
    else if (button.check == BST_INDETERMINATE)
        DrawCheckerboard(context, tick, StockBrush::ButtonShadow);
}

void DrawFlatCheckBox(const ButtonGadget& button, DrawContext& context, POINT at) {
    const RECT box = RectAt(at.x, at.y, kMarkSize, kMarkSize);
    const RECT inside = Inflated(box, -1, -1);
    Outline(context, box, StockBrush::WindowText);
    // A press doubles the thickness of the border instead of changing the interior.
    if (button.pressed)
        Outline(context, inside, StockBrush::WindowText);
    if (button.check == BST_INDETERMINATE)
        DrawCheckerboard(context, inside, StockBrush::WindowText);
    if (button.check != BST_CHECKED)
        return;
    // Two diagonals make a cross, set pixel by pixel so that all four corners are reached. The
    // inside is 12 pixels square, so its width serves as the height too.
    for (int i = 0; i < Width(inside); ++i) {
        Fill(context, RectAt(inside.left + i, inside.top + i, 1, 1), StockBrush::WindowText);
        Fill(context, RectAt(inside.right - 1 - i, inside.top + i, 1, 1), StockBrush::WindowText);
    }
}

void DrawSunkenRadio(const ButtonGadget& button, DrawContext& context, POINT at) {
    const MarkColours colours = SunkenColours(button);
    // The circle is 12 pixels high in a space of 14, so in the new look one pixel stays free above
    // and below it.
    const int y = AppHasNewLook() ? at.y + 1 : at.y;
    DrawPattern(context, at.x, y, kSunkenCircle, colours);
    // Size 4 covers pixels 4 to 7 of the 12 and is exactly centred; size 5 reaches one pixel
    // further right and down.
    if (button.check == BST_CHECKED)
        DrawDot(context, at.x + 4, y + 4, AppHasNewLook() ? 4 : 5, colours.ink);
}

void DrawFlatRadio(const ButtonGadget& button, DrawContext& context, POINT at) {
    const StockBrush ink = StockBrush::WindowText;
    // While pressed, the inner ring takes the ink too and the circle looks twice as thick. The
    // middle is not filled here but shows the background that DrawBody has laid down.
    DrawPattern(context, at.x, at.y, kFlatCircle, {ink, button.pressed ? ink : StockBrush::Window});
    // Pixels 3 to 9 of the 13, which leaves three free on every side.
    if (button.check == BST_CHECKED)
        DrawDot(context, at.x + 3, at.y + 3, 7, ink);
}

}  // namespace

void BtnDrawMark(const ButtonGadget& button, DrawContext& context, POINT at) {
    // Any other mark is drawn as a check box, so the caller has to rule out ButtonMark::None, as
    // DrawBody does.
    if (button.mark == ButtonMark::Radio)
        (button.Is3d() ? DrawSunkenRadio : DrawFlatRadio)(button, context, at);
    else
        (button.Is3d() ? DrawSunkenCheckBox : DrawFlatCheckBox)(button, context, at);
}
