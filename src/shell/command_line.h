// The text of the command line: file names, and the switches behind the Print and Print To verbs of the Windows shell.
//
//     -p:file                         prints on the default printer; so does -m:file, at a first start only
//     -q:file:device,driver,port      prints on that printer
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kMaxArguments = 64;

/// The old shell puts the program's own name in front of the arguments.
char* AppSkipProgramName(char* text);
/// Cuts the text in place. Double quotes at the start of an argument group words.
std::vector<const char*> AppSplitCommandLine(char* text);
/// Whether any word of the text is a -p: or -q: switch.
bool AppHasPrintSwitch(std::string_view text);

struct PrintSwitch {
    char letter;       ///< In lower case.
    std::string file;  ///< With the default extension, when the name had no period anywhere.
    std::string printer;
};
std::optional<PrintSwitch> AppParsePrintSwitch(std::string_view argument);

/// The argument with its file name made a full path, for a running program that has another current folder.
std::string AppArgumentForHandOver(const char* argument);
