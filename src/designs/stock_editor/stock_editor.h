// The working copy of the stock editor, which its three dialogs change. The caller's record changes only on OK.
#pragma once

#include <string>
#include <vector>

#include "designs/previews/sheet_preview.h"

struct StockEditor {
    SheetPicture sheet;  ///< The geometry being edited, and how it is shown.
    bool editsDesign = false;
    bool hasBase = false;
    std::string name;
    std::string description;
    std::string category;

    SheetHeader& Header() { return sheet.layout.sheet; }
};

/// The size, parts and sides of the page.
bool CstPageDialog(HWND owner, StockEditor& editor);

/// The name, description and folder of a custom template.
bool CstNameDialog(HWND owner, StockEditor& editor);

/// Gives the answer of the box.
int CstMessage(HWND owner, UINT type, const std::string& text, int helpContext = 0);
