// Printing designs, and calibrating the printer for a sheet.
#pragma once

#include "designs/sheet.h"

struct DesignRecord;
struct DocView;

/// Asks what to print, and prints it. True when every page has gone to the printer.
bool DprPrintDesigns(DesignRecord& design, DocView& view);

/// How a sheet fits a paper of the current printer: 1 upright, 0 on its side, -1 when the printer lists no papers.
int DprPaperFits(bool portrait, int width, int height);

bool CalDialog(HWND owner, SheetOwner& sheet);
