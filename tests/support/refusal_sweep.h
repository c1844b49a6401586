// Gives an action again and again with one refusal at a later place each time: the memory layer refusing its n-th
// allocation, or the file system its n-th change, for n = 1, 2, ... until the action no longer meets one. Each run
// must either end as the action ends without refusals, or leave the document as it was (the same bytes when saved, the
// same modified flag, no undo, and the selection, where the subject tells it) having shown one message, with no block
// of the memory layer and no GDI object left over.
//
//     RefusalSubject subject{.restart = ..., .act = ..., .bytes = ..., .modified = ...};
//     SweepRefusals("Borders", subject, Refuser::Memory);
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "support/dialog_script.h"

struct DocView;
struct Document;
class ViewUser;

enum class Refuser { Memory, Disk };

struct RefusalSubject {
    /// Back to the state in which the action starts, with nothing to undo and nothing modified.
    std::function<void()> restart;
    /// Gives the action, with its dialogs played by `dialogs`.
    std::function<void()> act;
    /// The document as it would be saved now, without changing it.
    std::function<std::string()> bytes;
    std::function<bool()> modified;
    /// What the user has selected, when a run that leaves the document as it was must also give that back.
    std::function<std::string()> selection;
    /// Plays a dialog of the action's own (message boxes are answered by the sweep).
    DialogScript::Step dialogs;
    /// What the action says also without refusals, such as that it is done. A run that leaves the document as it was
    /// must not say it.
    std::vector<std::string> ownMessages;
    /// An action that leaves the document as it is, such as printing, has ended as without refusals when it said
    /// nothing; it must leave nothing over either way.
    bool changes = true;
    /// This many first places are refused also in a slice: there the undo is recorded and the first steps fail.
    int firstPlaces = 0;
    /// Paints again, as they are, the pictures that the painter has shown as placeholders, a setting kept with the
    /// document, because it lacked the memory for them; gives whether it had. That is how painting is meant to give
    /// way: a run that did so and otherwise ends as without refusals has completed, when that is all it said and, with
    /// the pictures painted, it holds what a run without refusals holds.
    std::function<bool()> paintPlaceholders;
};

struct RefusalTally {
    int runs = 0;          ///< Each with one refusal; one given again counts twice.
    int completed = 0;     ///< Runs that ended as without refusals.
    int refused = 0;       ///< Runs that left the document as it was.
    int placeholders = 0;  ///< Of the completed runs, those that showed pictures as placeholders.
};

/// A fault that a sweep has found and that is not mended yet: the runs that refuse those places are given on every
/// sweep, and what they leave is printed as known instead of failing.
struct KnownFault {
    const char* what;  ///< The name the sweep gives the action.
    Refuser refuser;
    int first;  ///< The refused places, counted from 1.
    int last;
    const char* fault;  ///< What goes wrong.
};

/// Every `stride`-th place is refused; 1 refuses every place. The places of the faults in `known` are refused too.
RefusalTally SweepRefusals(const std::string& what, const RefusalSubject& subject, Refuser refuser, int stride = 1,
                           std::span<const KnownFault> known = {});

/// Lets `granted` allocations or changes through and refuses the next; `RefusalMet` then ends the refusing and says
/// whether the refusal came. A sweep does this for each place; a test of its own may do it too.
void RefuseFrom(Refuser refuser, int granted);
bool RefusalMet(Refuser refuser);

/// One run of an action with the memory layer's request after `granted` refused, its messages answered: what they
/// said, and whether the refusal came.
struct RefusedRun {
    std::vector<std::string> told;
    bool met;
};
RefusedRun RunWithMemoryRefused(int granted, const std::function<void()>& action);

/// The stride for the sweeps: a fixed slice of the places, or all of them when PLUMTAG_REFUSALS=all.
int RefusalStride(int slice);

/// Serves `paintPlaceholders` for a view that a user works in: paints again, as they are, the pictures that the
/// painter has shown as placeholders for want of memory, and gives whether it had.
bool PaintPlaceholders(DocView& view, ViewUser& user);

/// What the process holds of GDI objects.
unsigned long GdiObjectCount();

/// The document's text and objects as the file of a design or a database keeps them.
std::string DocumentBytes(Document& doc);
