// Judges what a command does to a design and to the undo: whatever it records is taken back byte for byte by an undo
// and done again by the redo, with the Edit menu naming it each time, and what changes nothing records nothing.
//
//     const UndoVerdict verdict = JudgeUndo(test, [&] { RunAsUser(test, cmd::Bold); });
//     EXPECT_EQ(verdict.fault, "");
#pragma once

#include <functional>
#include <string>

#include "support/test_board.h"

/// The file as a save would write it now. Unlike a save, it leaves the pending undo and the modified flag alone.
std::string SavedNow(TestBoard& test);

/// Runs a command as the user would, with every dialog confirmed as it comes and every message box declined.
void RunAsUser(ViewUser& user, int command);

enum class UndoOutcome { ChangedNothing, ChangedState, Recorded };

struct UndoVerdict {
    std::string fault;  ///< Empty when all is well.
    UndoOutcome outcome = UndoOutcome::ChangedNothing;
    bool droppedEarlierUndo = false;  ///< It changed nothing, but the undo of the command before is gone.
};

/// What is judged: its file, or whatever stands for it, its Edit menu and its modified flag.
struct UndoSubject {
    std::function<std::string()> saved;
    std::function<std::string()> undoItem;
    std::function<bool()> undo;
    std::function<void()> settle;
    bool& modified;
};

/// Does, undoes, redoes and undoes again, with the subject unmodified and the undo of an earlier command pending. The
/// first undo may leave the document's format tables longer than they were, with entries that nothing uses, for the
/// redo needs them; anything else comes back byte for byte. A change without an undo passes only while it leaves the
/// modified flag alone, as a setting or the state of the view does.
UndoVerdict JudgeUndo(const UndoSubject& subject, const std::function<void()>& action);

/// The same for a design.
UndoVerdict JudgeUndo(TestBoard& test, const std::function<void()>& action);
