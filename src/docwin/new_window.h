// Where a new document window opens among the others on the frame's MDI client. It opens maximised when the window in
// front is maximised, or when there is none, and the MDI client is hidden while it is put together, so that nobody
// sees it at its normal size first. Making it shows the maximised window in front at its normal size; a new window
// that is not made after all gives that one its place back, so that an open that fails leaves the windows as they were.
#pragma once

#include "platform/base/scoped.h"
#include "platform/base/win32.h"

/// Hides the MDI client for its scope, when asked to.
class HiddenMdiClient : NonCopyable {
public:
    explicit HiddenMdiClient(bool hide);
    ~HiddenMdiClient() { Show(); }

    /// Shows it again before the scope ends.
    void Show();

private:
    bool hidden_;
};

/// The window in front when a new one is about to be made, and how the new one opens.
struct WindowInFront {
    HWND window;
    bool maximised;  ///< Whether the new window opens maximised.
};

WindowInFront WpvWindowInFront(bool minimised);

/// For a new window that was not made after all, or that has gone again.
void WpvGiveBackFront(const WindowInFront& front);
