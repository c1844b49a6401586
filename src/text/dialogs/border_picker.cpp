/*
 * Draws a sample page with the borders being edited and turns clicks on it into a choice of sides.
 * The window shares the dialog's BorderDialogState, which reaches it by message, and until then it
 * leaves its messages to the default procedure. Each paint lays out the box, stores its zones in
 * that state and then draws the guides, markers and lines. A click is measured against the zones
 * of the last paint, so both must use the same geometry. A changed choice is stored first and then
 * reported to the parent window as a click.
 */
#include "text/dialogs/border_picker.h"

#include <algorithm>

#include "dialogs/fields/state_window.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"
#include "objects/painting/borders.h"
#include "objects/painting/colours.h"
#include "res/text.h"
#include "runtime/resources.h"
#include "text/border_dialogs.h"

namespace {

constexpr char kPickerClass[] = "QVWPBDRDLG";
constexpr COLORREF kGuideColour = RGB(127, 0, 0);

// In pixels.
constexpr int kShadow = 2;
constexpr int kClickSlack = 2;
// Mixed lines have no width of their own, so the picture gives them this one.
constexpr int kMixedLineWidth = 2;
constexpr int kObjectInset = 36;
constexpr int kObjectHeight = 64;
constexpr Margins kPageInsets = {21, 21, 22, 22};
constexpr int kTextInset = 15;
constexpr int kFirstBarTop = 8;
constexpr int kBarHeight = 4;
constexpr int kBarPitch = 7;
// How far each grey bar of a sample paragraph ends before the text edge. The number of entries
// also sets the number of bars, and with six of them a paragraph is 5 * 7 + 4 = 39 pixels high.
constexpr std::array kBarShortfalls = {10, 12, 6, 9, 12, 35};
constexpr int kParagraphHeight = (std::ssize(kBarShortfalls) - 1) * kBarPitch + kBarHeight;
constexpr int kLargestDistance = 12;  ///< More would push the lines out of the picture.
constexpr int kMarkerBefore = 9;
constexpr int kMarkerAfter = 5;
constexpr int kMarkerHalf = 4;

// The vertical resolution serves for both directions. At 96 pixels an inch, half an inch of units
// gives 48 pixels.
int ToPixels(int length) {
    return UtilMulDiv(length, GfxScreenResolution().y, kUnitsPerInch);
}

int ToUnits(int pixels) {
    return UtilMulDiv(pixels, kUnitsPerInch, GfxScreenResolution().y);
}

// A mixed distance is drawn as none and a negative one as 0, while one of 20 pixels is cut to 12.
int DistancePixels(int16_t distance) {
    return IsMixed(distance) ? 0 : std::clamp(ToPixels(distance), 0, kLargestDistance);
}

/// The set with a thin line of no known colour for each mixed one.
BorderSet Drawable(BorderSet set) {
    for (BorderLine* line : set.Lines()) {
        if (BdrLineMixed(*line))
            *line = {LineKind::Single, kMixedColourIndex, static_cast<int16_t>(ToUnits(kMixedLineWidth))};
    }
    return set;
}

int Thickness(const BorderLine& line) {
    return ToPixels(RndBorderWidth(line));
}

void DrawParagraph(DrawContext& dc, const RECT& page, int top) {
    for (int bar = 0; bar < std::ssize(kBarShortfalls); ++bar, top += kBarPitch) {
        // The first bar starts 30 pixels from the page edge and the others 15, like an indented
        // first line.
        const int left = page.left + (bar == 0 ? 2 : 1) * kTextInset;
        GfxFillRect(dc, {left, top, page.right - kTextInset - kBarShortfalls[bar], top + kBarHeight},
                    BrushGetStock(StockBrush::Grey));
    }
}

/// Gives the rectangle inside the lines.
RECT DrawParagraphs(DrawContext& dc, const RECT& client, const BorderSet& set, PickerZones& zones) {
    const RECT page = Inset(client, kPageInsets);
    const Margins distances = {DistancePixels(set.leftDistance), DistancePixels(set.topDistance),
                               DistancePixels(set.rightDistance), DistancePixels(set.bottomDistance)};
    const int top = page.top + kFirstBarTop;
    // The gap starts where the first paragraph ends. Without a line in it, it is 7 - 4 = 3 pixels,
    // the same as between two bars, and a line widens it by its thickness and the vertical
    // distances.
    zones.betweenTop = top + kParagraphHeight;
    zones.betweenBottom = zones.betweenTop + kBarPitch - kBarHeight;
    if (set.between.Present())
        zones.betweenBottom += Thickness(set.between) + distances.Vertical();

    GfxFrameRect(dc, page, 1, 1, BrushGetStock(StockBrush::LightGrey));
    DrawParagraph(dc, page, top);
    DrawParagraph(dc, page, zones.betweenBottom);

    RECT box = {page.left, top, page.right, zones.betweenBottom + kParagraphHeight};
    // These extents leave out the page margin, so the left edge of the box meets the bars.
    if (set.extent == BorderExtent::Segment || set.extent == BorderExtent::Text)
        box = Inflated(box, -kTextInset, 0);
    // Taking off the smallest shortfall, 6, puts the right edge at the end of the longest bar.
    if (set.extent == BorderExtent::Text)
        box.right -= std::ranges::min(kBarShortfalls);
    return Outset(box, distances);
}

void DrawMarkers(DrawContext& dc, BorderSides sides, const PickerZones& zones) {
    const auto draw = [&](int x, int y, int imageId) {
        GfxDrawStripImage(dc, x, y, AppStripImageIndex(AppMainModule, imageId));
    };
    const auto& [outer, border, betweenTop, betweenBottom] = zones;
    // The pairs hold the sum of the two edges of a line, which is halved for its middle. With
    // edges at 30 and 34 the sum is 64, the middle 32, and the marker starts at 28.
    for (const auto& [side, x] :
         {std::pair{BorderSide::Left, outer.left + border.left}, {BorderSide::Right, outer.right + border.right}}) {
        if (sides.Has(side)) {
            draw(x / 2 - kMarkerHalf, outer.top - kMarkerBefore, image::PickerDown);
            draw(x / 2 - kMarkerHalf, outer.bottom + kMarkerAfter, image::PickerUp);
        }
    }
    for (const auto& [side, y] : {std::pair<BorderSide, int>{BorderSide::Top, outer.top + border.top},
                                  {BorderSide::Bottom, outer.bottom + border.bottom},
                                  {BorderSide::Between, betweenTop + betweenBottom}}) {
        if (sides.Has(side)) {
            draw(outer.left - kMarkerBefore, y / 2 - kMarkerHalf, image::PickerRight);
            draw(outer.right + kMarkerAfter, y / 2 - kMarkerHalf, image::PickerLeft);
        }
    }
}

void DrawLines(DrawContext& dc, const Document& doc, const BorderSet& set, const PickerZones& zones) {
    const auto brushOf = [&](int colour) {
        // The mixed index stands for no colour of the document, so it must not reach
        // WpvGetSolidBrush.
        return colour == kMixedColourIndex ? BrushGetStock(StockBrush::LightGrey)
                                           : WpvGetSolidBrush(&doc, colour, Medium::Screen);
    };
    // The change to logical units has to end with this function, since the rest of the painting
    // counts in pixels.
    const ScopedDrawState saved(dc);
    GfxSetLogicalResolution(dc, kUnitsPerInch, kUnitsPerInch);
    RndDrawBoxLines(dc, GfxDevToLogRect(dc, zones.outer), set.box, brushOf);
    if (set.between.Present()) {
        const RECT inside = GfxDevToLogRect(dc, zones.border);
        // The sum of the gap's edges less the line's width, halved, is the top of a centred line:
        // edges at 100 and 110 units and a width of 2 give 104.
        const int y = (ToUnits(zones.betweenTop + zones.betweenBottom) - RndBorderWidth(set.between)) / 2;
        RndDrawBorderEdgeH(dc, inside.left, inside.right, y, set.between, {}, {}, brushOf(set.between.colour));
    }
}

void DrawSheet(DrawContext& dc, const RECT& client) {
    const RECT sheet = Inset(client, {0, 0, kShadow, kShadow});
    // Each fill covers part of the one before, so the shadow shows only as a strip to the right of
    // the sheet and below it.
    GfxFillRect(dc, client, BrushGetStock(StockBrush::ButtonFace));
    GfxFillRect(dc, Moved(sheet, kShadow, kShadow), BrushGetStock(StockBrush::Black));
    GfxFillRect(dc, sheet, BrushGetStock(StockBrush::Window));
    GfxFrameRect(dc, sheet, 1, 1, BrushGetStock(StockBrush::Black));
}

void Paint(HWND window, BorderDialogState& state) {
    const ScopedPaint dc(window);
    if (!dc)
        return;
    RECT client;
    GetClientRect(window, &client);
    DrawSheet(*dc, client);

    const BorderSet set = Drawable(state.set);
    // A reference, because BdrPickSides needs these zones after the painting is over.
    PickerZones& zones = state.zones;
    zones.border = state.forParagraphs
                       ? DrawParagraphs(*dc, client, set, zones)
                       : RectAt(kObjectInset, kObjectInset, client.right - 2 * kObjectInset - 1, kObjectHeight);
    zones.outer = Outset(zones.border, {Thickness(set.box.left), Thickness(set.box.top), Thickness(set.box.right),
                                        Thickness(set.box.bottom)});

    const ScopedBrush guide(BrushCreateSolid(kGuideColour));
    // The guide runs just outside the inner rectangle, where the lines go. It is painted before
    // them, so a side that has a line covers it.
    GfxFrameRect(*dc, Inflated(zones.border, 1, 1), 1, 1, guide.Get());
    if (state.forParagraphs && !set.between.Present()) {
        const int middle = (zones.betweenTop + zones.betweenBottom) / 2;
        GfxFillRect(*dc, {zones.border.left, middle, zones.border.right, middle + 1}, guide.Get());
    }
    DrawMarkers(*dc, state.sides, zones);
    DrawLines(*dc, state.doc, set, zones);
}

void OnClick(HWND window, BorderDialogState& state, POINT point, bool extend) {
    const BorderSides sides = BdrPickSides(state, point, extend);
    // The new choice is stored before the message goes out, since the dialog reads it from the
    // shared state. The repaint is left to the dialog, and a click that changes nothing sends no
    // message.
    if (std::exchange(state.sides, sides) != sides)
        SendMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(border_dialog::id::Picker, button_code::Clicked), 0);
}

LRESULT CALLBACK BdrPickerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = DlgWindowState<BorderDialogState>(window, message, lParam);
    if (state && message == WM_PAINT)
        Paint(window, *state);
    else if (state && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK))
        OnClick(window, *state, PointFrom(lParam), wParam & MK_SHIFT);
    else
        return DefWindowProc(window, message, wParam, lParam);
    return 0;
}

}  // namespace

bool BdrRegisterPicker() {
    return DlgRegisterStateClass(kPickerClass, BdrPickerWndProc, 0, SystemColourBackground(COLOR_WINDOW));
}

BorderSides BdrPickSides(const BorderDialogState& state, POINT point, bool extend) {
    const auto& [outer, border, betweenTop, betweenBottom] = state.zones;
    // The slack also makes an absent line clickable: when both edges are at 100, a click from 98
    // to 102 hits it.
    const auto onLine = [](int at, int from, int to) { return at >= from - kClickSlack && at <= to + kClickSlack; };
    // Without `extend` the choice starts empty, so a toggle below can only add the side that was
    // hit.
    BorderSides sides = extend ? state.sides : BorderSides{};
    // Only one coordinate is tested, so a click on a marker beyond the box hits its side too. The
    // order decides where zones overlap: a corner goes to the left or right side. A plain click
    // that hits nothing leaves no side chosen.
    if (onLine(point.x, outer.left, border.left))
        sides.Toggle(BorderSide::Left);
    else if (onLine(point.x, border.right, outer.right))
        sides.Toggle(BorderSide::Right);
    else if (onLine(point.y, outer.top, border.top))
        sides.Toggle(BorderSide::Top);
    else if (state.forParagraphs && point.y >= betweenTop && point.y <= betweenBottom)
        sides.Toggle(BorderSide::Between);
    else if (onLine(point.y, border.bottom, outer.bottom))
        sides.Toggle(BorderSide::Bottom);
    else if (!extend && PtInRect(&border, point))
        sides = kBoxSides;
    return sides;
}
