// Makes the system refuse to make windows of one class, as it does when its own memory runs out:
//
//     const RefusedWindows refused(kDialogClass);
//     EXPECT_EQ(DlgRunModal(...), -1);
#pragma once

#include <string>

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
