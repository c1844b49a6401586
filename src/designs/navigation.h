// The current design of a view (a block, a design of it and a side): moving it, showing it, and keeping it in step
// with the selection. The hooks through which the editor asks are declared in document/upcalls.h.
#pragma once

#include "designs/design.h"

struct DocView;
struct DrawContext;

/// The view's selection indicator; a positive value is the item key of the selected object.
namespace selection_kind {
inline constexpr int Unknown = -3;
inline constexpr int Nothing = -2;
inline constexpr int UserObject = -1;
inline constexpr int LayoutObject = 0;
}  // namespace selection_kind

/// What is being drawn besides the editor's own pages. While any is set, single-design view hides nothing.
enum class PaintingMode : uint8_t { BoardArtwork = 1, PrintedArtwork = 2, Preview = 4 };

FlagSet<PaintingMode>& DsnPaintingMode();

enum class CurrentOption : uint8_t { SelectObjects = 1, QuietRulers = 2 };

void DsnSetCurrent(DesignRecord& design, DocView& view, int block, int index, int side, FlagSet<CurrentOption> options);

enum class AtLastDesign : uint8_t { Stop, Append };

/// Moves by `blockDelta` blocks or, when that is 0, by `delta` designs. Tells whether the current design changed.
bool DsnMoveCurrent(Document& document, DocView& view, int delta, int blockDelta, AtLastDesign atLast);

/// Makes the design of the selected object current. False when nothing is selected.
bool DsnSelectionChanged(Document& document, DocView& view);

/// Makes the design under a point of the view's window current.
void DsnHitTestDesign(DesignRecord& design, Document& document, DocView& view, POINT point);

enum class FocusOption : uint8_t {
    LowestNumber = 1,    ///< Prefer the first frame in tab order to the front-most one.
    TextNavigation = 2,  ///< Place the caret as the designer's Tab key does.
    ShowAgain = 4,       ///< Show the selection afterwards.
};

/// Puts the caret or the selection on the current design. False when it has no object for that.
bool DsnSelectDesignObjects(DesignRecord& design, DocView& view, FlagSet<FocusOption> options);

/// Selects nothing, with the arrow tool.
void DsnDeselect(DocView& view);

void DsnScrollToDesign(DesignRecord& design, Document& document, DocView& view);

/// How the window follows when new limits move the view's origin.
enum class OriginJump : uint8_t { Scroll, Repaint };

/// Limits scrolling to the current design in single-design view, and opens the limits in full-sheet view.
void DsnClampView(DesignRecord& design, DocView& view, OriginJump jump);

/// A design of the view's block; a negative number means the current one.
void DsnInvalidateDesign(DesignRecord& design, DocView& view, int index);

/// The outline around the current design is inverted, so that drawing it again erases it.
void DsnToggleOutlines(DesignRecord& design, DocView& view);
void DsnDrawDesignOutline(DesignRecord& design, Document& document, DocView& view, int page, DrawContext& context);

bool DsnPageVisible(const DocView& view, int page);

/// Enables or disables the font, size, colour and style tools of the control strip.
void DsnEnableTextTools(DocView& view, bool enable);
