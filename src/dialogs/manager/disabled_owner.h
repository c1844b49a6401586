// What keeps the user in a dialog; also for a modeless one that runs a loop of its own.
#pragma once

#include <vector>

#include "platform/base/scoped.h"

/// Disables an owner's top window (for no owner, the frame) and the windows that it owns, unless a run around this one
/// has done so already.
class DisabledOwner : NonCopyable {
public:
    explicit DisabledOwner(HWND owner);
    ~DisabledOwner();

private:
    std::vector<HWND> windows_;
};
