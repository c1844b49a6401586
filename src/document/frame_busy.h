// Work that takes a while shows the wait cursor, and a word in the frame's status strip.
#pragma once

#include "document/upcalls.h"
#include "platform/base/scoped.h"

class FrameBusyScope : NonCopyable {
public:
    explicit FrameBusyScope(int textId) { FrameSetBusy(textId); }
    ~FrameBusyScope() { FrameSetBusy(-1); }
};
