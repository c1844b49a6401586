// The busy state: the wait cursor, the mouse captured so that no click reaches a window, and a line in the status
// strip. It nests, and only the outermost level acts.
#pragma once

#include "platform/base/scoped.h"

/// With a window, begins a level; with null, ends one. The string, 0 for none, is what the status strip then says.
void UtilBusy(HWND window, int textId);

/// Names the status strip, or null for none.
void AppSetBusyStrip(HWND strip);
HWND AppBusyStrip();

/// Busy while the scope lasts. Does nothing for a null window.
class BusyScope : NonCopyable {
public:
    explicit BusyScope(HWND window, int textId = 0) : active_(window != nullptr) {
        if (active_)
            UtilBusy(window, textId);
    }
    ~BusyScope() {
        if (active_)
            UtilBusy(nullptr, 0);
    }

private:
    bool active_;
};
