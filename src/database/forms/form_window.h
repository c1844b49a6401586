// The window of an open database: an MDI child that holds one pane, in which the first form is shown at actual size.
// The pane takes the commands, and destroying it closes the database.
#pragma once

#include <utility>

#include "database/database.h"
#include "res/database.h"

struct AccelTable;

/// What the frame shows while any form is in front.
struct FormFurniture {
    HWND controlStrip;
    HWND statusStrip;
    HWND buttonBar;
    HMENU menu;
    HMENU windowMenu;
    AccelTable* accel;
};

inline FormFurniture FrmFurniture;

/// The tools of the control strip, each with the command that it stands for.
inline constexpr std::pair<int, int> kFormTools[] = {
    {cmd::FirstRecordTool, cmd::FirstRecord},     {cmd::PreviousRecordTool, cmd::PreviousRecord},
    {cmd::NextRecordTool, cmd::NextRecord},       {cmd::LastRecordTool, cmd::LastRecord},
    {cmd::NewRecordTool, cmd::NewRecord},         {cmd::SaveRecordTool, cmd::SaveRecord},
    {cmd::CancelEditingTool, cmd::CancelEditing}, {cmd::SortRecordsTool, cmd::SortRecords},
    {cmd::RenameFieldsTool, cmd::RenameFields},
};

void FrmRegisterClasses(HINSTANCE instance);
/// Null on failure, after which the database is still the caller's.
FormView* FrmCreateWindow(DatabaseDocument& database, const RECT* place, bool minimised);
void FrmSetTitle(const FormView& form);
void FrmSizeToForm(const FormView& form);

// Between the two windows

/// The form of either window; null before it is attached and after it has gone.
FormView* FrmOfWindow(HWND window);
void FrmAttach(HWND window, FormView* form);
LRESULT CALLBACK FrmPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
