// Under Wine a menu can be read only inside the process that owns it. The driver therefore has this small library
// hooked into the program for the length of one message, and finds the rows of the answer in shared memory.
#pragma once

#include <sstream>

inline constexpr char kMenuLibrary[] = "menu_reader.dll";
inline constexpr char kMenuHook[] = "ReadMenuHook";
/// The name of both the message and the shared memory.
inline constexpr char kMenuRequest[] = "PlumtagReadMenu";
inline constexpr int kMenuAnswerSize = 65536;
inline constexpr int kTextSize = 512;
inline constexpr char kFieldSeparator = '\x1f';

template <typename First, typename... More>
void WriteRow(std::ostream& out, const First& first, const More&... more) {
    out << first;
    ((out << kFieldSeparator << more), ...);
    out << '\n';
}
