// A counter's settings as the field dialog lists them: "3,1,1,10,(reset)(zero fill)".
#pragma once

#include <string>

#include "platform/base/win32.h"
#include "text/fields/field_codes.h"

/// The numbers are in the order of the text.
struct CounterFormat {
    int current;
    int start;
    int step;
    int end;
    FlagSet<CounterFlag> flags;

    bool IsValid() const;
    bool operator==(const CounterFormat&) const = default;
};

std::string DdlFormatCounterText(const CounterFormat& format);
CounterFormat DdlParseCounterFormat(std::string_view text);

/// Lets the user change the settings. True when valid ones were confirmed.
bool DdlEditCounterFormat(HWND owner, CounterFormat& format);
