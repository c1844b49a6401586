// The variation bar below a design, and the Show Items dialog.
#pragma once

#include "designs/design.h"

/// Refills the lists for the view's current design.
void VbarRefresh(BoardData& board);

/// Gives 0 when there is no bar or no such item.
LRESULT VbarSend(DesignRecord& design, int command, UINT message, WPARAM wParam, LPARAM lParam);

/// Closes the lists.
void VbarRedraw(DesignRecord& design);

/// Lets the user set or clear a flag in the value of each of the block's items. After Cancel nothing has changed.
bool VarInclusionDialog(HWND owner, const DesignBlock& block, Document& document, CellItem* values, ItemFlag flag);
