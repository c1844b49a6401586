// The frame's desk, on which the document windows open. A new window opens maximised when the window in front is
// maximised, or when there is none, and the desk is hidden while it is put together, so that nobody sees it at its
// normal size first. Making it shows the maximised window in front at its normal size; a new window that is not made
// after all gives that one its place back, so that an open that fails leaves the desk as it was.
#pragma once

#include "platform/base/scoped.h"
#include "platform/base/win32.h"

/// Hides the desk for its scope, when asked to.
class HiddenDesk : NonCopyable {
public:
    explicit HiddenDesk(bool hide);
    ~HiddenDesk() { Show(); }

    /// Shows it again before the scope ends.
    void Show();

private:
    bool hidden_;
};

/// The window in front when a new one is about to be made, and how the new one opens.
struct DeskFront {
    HWND window;
    bool maximised;  ///< Whether the new window opens maximised.
};

DeskFront WpvDeskFront(bool minimised);

/// For a new window that was not made after all, or that has gone again.
void WpvGiveBackFront(const DeskFront& front);
