// The designer's commands, whether they come from a menu, a key, a strip or one of the board's bars; and the menu
// states and status texts that go with them.
#pragma once

#include <optional>

#include "designer/board.h"

/// New, Open and Close, which may replace or destroy the board. They run before its view's context is taken.
/// Nothing for any other command.
std::optional<LRESULT> DcmWindowCommand(BoardData& board, int command);

/// Nothing for a command that is the editor's. `code` is that of a control's notification.
std::optional<LRESULT> DcmDispatch(BoardData& board, int command, int code);

/// Shows or hides both rulers of the board, as its Rulers command does.
void DcmShowRulers(BoardData& board, bool show);

/// Shows or hides one list of the variation bar. False when nothing changed.
bool DcmToggleVaryCategory(DocView& view, VaryCategory category);

/// Whether a command of the designer has anything to do at present.
bool DcmIsAvailable(const BoardData& board, int command);

void DcmMenuState(const BoardData& board, HMENU menu);

/// In percent. At the end of the steps, a neighbour is no larger, or no smaller, than the current zoom.
struct ZoomLimits {
    int smaller;
    int current;
    int larger;
};
ZoomLimits DcmZoomLimits(const ZoomSteps& steps, int zoom);
/// The step that follows `percent` upwards or downwards; past either end, the step at that end.
int DcmZoomStep(const ZoomSteps& steps, int percent, bool up);

/// Turns a zoom into a percentage, and a percentage into a zoom.
int DcmInvertZoom(int value);
inline constexpr int kActualSizePercent = 100;

/// Shows the stock's name in the status strip, and the side and the rulers' state in the design bar.
void DcmStatusUpdate(BoardData& board);
/// Shows what kind of object is selected.
void DcmObjectStatus(BoardData& board);

/// These tell whether they changed the design.
bool DcmDuplicateDialog(HWND owner, DocView& view, DesignRecord& design);
bool DcmDeleteDialog(HWND owner, DocView& view, DesignRecord& design);
void VbarStockDialog(BoardData& board);

/// Applies an entry of one of the variation bar's lists, without recording undo.
bool DcmApplyChoice(BoardData& board, int listCommand, int choice);
