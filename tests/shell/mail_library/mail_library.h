// What the tests' mail library reports.
#pragma once

#include "platform/base/win32.h"

struct MailRequest {
    DWORD flags;
    const char* paths;
    const char* names;
    const char* delimiter;
};

using MailListener = void (*)(const MailRequest& request);

extern "C" void SetMailListener(MailListener listener);
