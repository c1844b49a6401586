// What the shell needs of the designer: starting and ending it, opening a design in a board, and printing a file.
#pragma once

#include "platform/base/win32.h"

struct NewDesignChoice;

/// Registers the board's windows and loads its menu, its status strip and the template registries.
bool BrdRegisterClasses(HINSTANCE module, bool classesRegistered);
void BrdShutdown();
/// Makes the board's brushes and pens anew, after a preferred colour or a system colour has changed.
void BrdMakeBevelTools();

enum class BoardColour { Desk, Light, Medium, Dark };
/// The colour that serves while the user has chosen none, and the one in force.
COLORREF BrdSysColour(BoardColour kind);
COLORREF BrdBevelColour(BoardColour kind);

/// Opens the design file `path`, or without one makes a new design from `choice`. Gives the board, or null.
HWND DcmOpenDesignWindow(bool minimised, const NewDesignChoice* choice, const char* path, const RECT* place,
                         bool userDesign);
/// Prints a design file that has no window.
void BrdPrintDesignFile(const char* path);

/// Design prints and calibrations in progress. While there is one, the program keeps its printer.
inline int DprPrintRuns = 0;

/// The context menus of the board, loaded by the shell; null in a run that only prints.
inline HMENU BrdPopupMenu = nullptr;
