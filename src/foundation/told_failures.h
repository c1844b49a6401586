// The user hears of each failure once. A refused request makes its caller fail, and that caller's caller, and each of
// them may say so. Every message that tells of a failure counts itself here, and takes with it the requests that the
// memory layer has refused by then, so that "Out of memory" is not said again for them, whoever told of them first and
// in whatever words.
#pragma once

#include "foundation/memory.h"
#include "platform/base/scoped.h"

/// How many failures have been told so far. An operation that fails for a reason of its own compares the count from
/// before it, so that the user hears of one failure once.
int RecFailuresTold();

/// Whether the memory layer has refused a request since a failure was last told: "Out of memory" would tell of it.
bool RecShortageUntold();

/// Held while a message tells of a failure. The requests refused so far belong to it, and so do those that are refused
/// while the message is up.
class FailureMessage : NonCopyable {
public:
    FailureMessage();
    ~FailureMessage();
};

/// Taken as an operation begins, so that when it gives up without a word it can tell whether memory is the reason:
///
///     const FailureMark mark;
///     if (!DoIt())
///         RecTellShortage(mark);
struct FailureMark {
    int told = RecFailuresTold();
    int refused = MemShortageCount();

    /// Whether the memory layer has refused a request since, for want of memory or for its size, and the user has
    /// heard of no failure since.
    bool ShortageUntold() const;
};

/// Says "Out of memory" when the operation that began at `mark` may have given up for want of it (`ShortageUntold`).
void RecTellShortage(const FailureMark& mark);

/// For something that the system refused for want of memory of its own, such as a window: counts it as a refused
/// request, unless the user has heard of a failure since `mark`, which it may have been the end of.
void RecNoteSystemShortage(const FailureMark& mark);
