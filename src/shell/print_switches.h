// Prints the files that the command line names in print switches, without opening a window for them.
#pragma once

#include <span>

enum class PrintRun {
    AtStart,     ///< The document modules have yet to be started, and the program ends afterwards.
    HandedOver,  ///< In a program that is running.
};

/// False when none of the arguments is a print switch.
bool AppPrintSwitches(PrintRun run, std::span<const char* const> arguments);

/// Prints or opens what a second start of the program was given.
void AppHandOverArg(const char* argument);
