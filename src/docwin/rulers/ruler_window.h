// What the two rulers have in common: their window, most commands, the guide drag and the look of their scale.
#pragma once

#include "docwin/rulers/ruler.h"
#include "docwin/rulers/scale.h"
#include "foundation/memory.h"
#include "graphics/brush.h"

inline constexpr char kRulerClass[] = "QVRULER";
inline constexpr char kVRulerClass[] = "QVVRULER";

/// Across the ruler, in pixels, with its edges.
inline constexpr int kHRulerThickness = 25;
inline constexpr int kVRulerThickness = 23;

struct Ruler {
    bool vertical = false;
    HWND window = nullptr;
    HWND pane = nullptr;
    DocView* view = nullptr;
    int zoom = kZoomActualSize;
    RulerScale scale;
    int offset = 0;  ///< Pixels from the ruler's start to the pane's edge.
    int marks[2] = {kNoRulerMark, kNoRulerMark};
    bool guideMode = false;
    bool shown = false;
    bool tracking = true;  ///< Changes repaint the ruler.

    int Thickness() const { return vertical ? kVRulerThickness : kHRulerThickness; }
    int Pixels(int units) const;
    int Units(int pixels) const;

    /// Stores a value, and has the ruler painted again when that changes it.
    template <typename Value>
    void Change(Value& field, std::type_identity_t<Value> value) {
        if (std::exchange(field, value) != value)
            Repaint();
    }
    void Repaint() const;

    /// A stretch of the ruler's whole thickness.
    void Invalidate(int from, int to) const;
};

/// Gives the window, which then owns the state; null, after freeing the state, on failure.
HWND RulCreateWindow(Ruler* ruler, HWND parent, HWND pane, DocView& view);

template <typename State>
State* RulerOf(HWND window) {
    return window ? static_cast<State*>(PointerFrom<Ruler>(GetWindowLongPtrA(window, 0))) : nullptr;
}

/// The commands that mean the same to both rulers; 0 for the others.
int RulCommonControl(Ruler& ruler, RulerCommand command, int a, intptr_t b);

/// The messages that both answer alike. It frees the state on WM_DESTROY.
LRESULT RulCommonProc(Ruler& ruler, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK RulWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RulVWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RulIsFlat();

/// Draws in a ruler's own terms: along it, and across it from its outer edge.
class RulerPainter {
public:
    RulerPainter(const Ruler& ruler, DrawContext& context);

    /// Both ranges include their ends.
    void Fill(int from, int to, int firstRow, int lastRow, StockBrush brush) const;

    /// The face and edges, and in the 3-D style the raised strip in the middle.
    void Background(int from, int to) const;

    /// A division's tick, or its number, at `at`.
    void Division(int division, int at) const;
    void Marks() const;

    DrawContext& context;

private:
    RECT RectOf(int from, int to, int firstRow, int lastRow) const;
    void Label(int number, int at) const;
    /// Whether a number that takes these pixels along the ruler lies wholly inside its scale.
    bool LabelFits(int first, int last) const;

    const Ruler& ruler_;
};

/// The rows of the raised strip.
inline constexpr int kStripFirstRow = 6;
inline constexpr int kStripLastRow = 17;

/// In the flat style, the row of the horizontal ruler's groove.
inline constexpr int kGrooveRow = 12;
