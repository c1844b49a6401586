// Under Wine a menu can be read only inside the process that owns it, and only a thread itself sees what waits in its
// queue. The driver therefore has this small library hooked into the program for the length of one message, and
// finds the rows of the answer in shared memory.
#pragma once

#include <sstream>

inline constexpr char kReaderLibrary[] = "thread_reader.dll";
inline constexpr char kReaderHook[] = "ReadThreadHook";
/// The names of the two requests, each a message of its own.
inline constexpr char kMenuRequest[] = "PlumtagReadMenu";
inline constexpr char kQueueRequest[] = "PlumtagReadQueue";
/// The name of the shared memory that holds an answer.
inline constexpr char kAnswerMemory[] = "PlumtagThreadAnswer";
inline constexpr int kAnswerSize = 65536;
inline constexpr int kTextSize = 512;
inline constexpr char kFieldSeparator = '\x1f';

template <typename First, typename... More>
void WriteRow(std::ostream& out, const First& first, const More&... more) {
    out << first;
    ((out << kFieldSeparator << more), ...);
    out << '\n';
}
