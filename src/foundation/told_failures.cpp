#include "foundation/told_failures.h"

#include "foundation/upcalls.h"
#include "res/foundation.h"

namespace {

int failuresTold = 0;

/// What `MemShortageCount` was when a failure was last told; none was told while it is negative.
int refusalsTold = -1;

}  // namespace

int RecFailuresTold() {
    return failuresTold;
}

bool RecShortageUntold() {
    return MemShortageCount() != refusalsTold;
}

FailureMessage::FailureMessage() {
    ++failuresTold;
    refusalsTold = MemShortageCount();
}

FailureMessage::~FailureMessage() {
    refusalsTold = MemShortageCount();
}

bool FailureMark::ShortageUntold() const {
    return RecFailuresTold() == told && MemShortageCount() != refused;
}

void RecTellShortage(const FailureMark& mark) {
    if (mark.ShortageUntold())
        WpvError(GetFocus(), str::OutOfMemory);
}

void RecNoteSystemShortage(const FailureMark& mark) {
    if (RecFailuresTold() == mark.told)
        MemRefuse();
}
