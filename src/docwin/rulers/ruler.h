// The two rulers of a view. The horizontal one shows and drags the indents and tab stops of the caret's paragraph;
// while the view works on objects both show the selection's extent, and guides are dragged out of them.
#pragma once

#include <cstdint>

#include "document/doc_view.h"
#include "text/para_formatting.h"
#include "text/tab_sets.h"

/// What `a` and `b` are to each command. Lengths are in units unless said otherwise.
enum class RulerCommand {
    SetTabs = 0,        ///< b: the `TabSet`.
    SetLeftIndent = 1,  ///< For the three indents, a: the value, or `kRulerMixed` with the value to show in b.
    SetFirstIndent = 2,
    SetRightIndent = 3,
    SetColumnPos = 4,  ///< a: page x of the text column.
    SetWidth = 5,      ///< a: width of the text column.
    SetOrigin = 6,     ///< a: window x of the text column, in pixels.
    SetScale = 7,      ///< a: the zoom; b: not 0 to redo an unchanged one.
    SetTabKind = 8,    ///< a: kind of new stops.
    SetGuideMode = 9,
    Show = 10,
    IsShown = 11,
    GetThickness = 12,    ///< In pixels; 0 when hidden.
    SetPixelOffset = 13,  ///< a: pixels from the ruler's start to the pane's edge.
    SetPage = 14,         ///< Vertical. a: top of the reference page in the window; b: MAKELONG(length, gap).
    SetOverhangs = 15,    ///< a, b: how far markers may go left and right of the column.
    SetTracking = 16,     ///< a: 0 stops changes from repainting.
    SetMarks = 17,        ///< a, b: in pixels, or `kNoRulerMark`.
    SetZero = 18,         ///< a: page position of the design's corner.
    SetReferencePage = 19,
    SetShownPage = 20,
};

inline constexpr int kRulerMixed = -32768;

/// What the vertical ruler leaves between the scales of two pages, in units.
inline constexpr int kRulerPageGap = 120;
inline constexpr int kNoRulerMark = 0x7FFF;

/// What the horizontal ruler tells the pane when a tab stop was set, moved or removed.
using RulerTabChange = TabRequest;

bool RulRegisterClasses(HINSTANCE instance);

/// These make a ruler under `parent`, which places it, and store it in the view.
HWND RulCreate(HWND parent, HWND pane, DocView& view);
HWND RulVCreate(HWND parent, HWND pane, DocView& view);

/// A null ruler, and a command meant for the other ruler, give 0.
int RulControl(HWND ruler, RulerCommand command, int a = 0, intptr_t b = 0);
int RulVControl(HWND ruler, RulerCommand command, int a = 0, intptr_t b = 0);

/// Inverts the bar of the guide that is being dragged.
void SnapDrawGuideBar(DrawContext& context);
