// The system's OLE dialogs. They are reached through one table, in which a test can put its own answers.
#pragma once

#include "platform/ole_kit/com.h"

// After the main OLE header, which it depends on.
#include <oledlg.h>

struct OleDialogs {
    UINT (*insertObject)(OLEUIINSERTOBJECTA& request);
    UINT (*pasteSpecial)(OLEUIPASTESPECIALA& request);
    UINT (*editLinks)(OLEUIEDITLINKSA& request);
    UINT (*convert)(OLEUICONVERTA& request);

    /// One of the standard prompts, by its template. Gives the id of the button that was pressed.
    int (*prompt)(int dialog, HWND owner, const char* application, const char* objectType);
};

OleDialogs& KitDialogs();

/// Shows the wait cursor while the scope lasts. The mouse stays free, for a server may open a window meanwhile.
class WaitCursor : NonCopyable {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};
