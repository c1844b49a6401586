// Answers the program's message boxes while it lives, and remembers what they said; and reads the system's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/scoped.h"

class MessageBoxLog : NonCopyable {
public:
    explicit MessageBoxLog(int answer = IDOK);
    ~MessageBoxLog();

    /// The texts since the last call.
    std::vector<std::string> Take() { return std::exchange(texts_, {}); }

private:
    static void Answer(intptr_t log);

    int answer_;
    std::vector<std::string> texts_;
};

/// The text of the system's message box that `show` puts up, which is answered at once with OK; "none" when none came.
std::string SystemMessageOf(const std::function<void()>& show);
