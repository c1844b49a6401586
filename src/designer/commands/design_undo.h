// Undo for what is done to whole designs. Editing inside a design has the editor's own undo, in the same slot.
//
// A record holds copies of the designs that an action is about to change. Replaying swaps them with the live ones, so
// that the same record then redoes the action.
#pragma once

#include "designs/design.h"

/// The redo of each action has the next number.
enum class DesignUndoAction {
    New = 0,
    Insert = 2,
    Delete = 4,
    Duplicate = 6,
    ShowItems = 8,
    VaryAll = 10,
    Variation = 12,
};

// Both replace what the undo slot holds. Without memory they leave it empty, and the action goes on regardless.

/// Before designs are rebuilt: one, or all of a block whose designs are alike, or all that `kAllBlocks` and
/// `kAllDesigns` stand for.
bool DunRecord(DesignRecord& design, DesignUndoAction action, int block, int index);

/// Before `count` designs from `first` on are inserted or, for `Delete`, deleted.
bool DunRecordRange(DesignRecord& design, DesignUndoAction action, int block, int first, int count);

/// Empties the slot when it holds an action of the document, of the designer's or the editor's.
void DunForgetDocument(Document* document);

/// The same after a design action has failed having changed no design: the view is given back the place and the
/// selection that the action recorded.
void DunForgetFailed(Document& document);
