// Ungrouping, and the undo that puts a group together again. An ungrouped group lives on, without members, in its undo
// record.
#pragma once

#include <span>

#include "document/page_object.h"
#include "docwin/undo.h"

struct GroupUndoRecord : UndoRecordHeader {
    int page;
    int memberCount;
    GroupObject* group;

    /// One for each member, behind the record. After ungrouping they hold the former members; after grouping, the
    /// objects that stood in front of them.
    std::span<PageObject*> Slots() {
        return {reinterpret_cast<PageObject**>(this + 1), static_cast<size_t>(memberCount)};
    }
};

/// Does nothing unless the current object is a group.
bool GrpUngroupCurrent(DocView& view);

/// Replay a record whose objects are ungrouped (`Ungroup`, `RedoGroup`), and one whose objects are grouped.
void GrpReplayUndo(DocView& view, GroupUndoRecord& record, UndoAction action);
void GrpReplayUngroup(DocView& view, GroupUndoRecord& record, UndoAction action);
