// Makes the system refuse to make windows of one class, as it does when its own memory runs out:
//
//     const RefusedWindows refused(kDialogClass);
//     EXPECT_EQ(DlgRunModal(...), -1);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/scoped.h"
#include "platform/base/win32.h"

class RefusedWindows : NonCopyable {
public:
    /// Refuses the next `count` windows of the class, while it lives.
    explicit RefusedWindows(const char* className, int count = 1);
    ~RefusedWindows();

    /// How many windows have been refused so far.
    int Refused() const { return refused_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    std::string className_;
    int left_;
    int refused_ = 0;
    HHOOK hook_;
};

/// What an action says when the window of the first dialog that it opens is refused.
struct RefusedDialog {
    bool asked = false;             ///< Whether it opened a dialog at all.
    std::vector<std::string> said;  ///< The messages, each answered as a user who goes no further.
};
RefusedDialog WithDialogWindowRefused(const std::function<void()>& act);
