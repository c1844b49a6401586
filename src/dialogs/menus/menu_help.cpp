/*
 * Turns the arguments of WM_MENUSELECT into the number of a description, which goes to the status
 * strip and, while the menu is open, to the help code as its context. FrameInitMenuHelp stores the
 * frame's system menu and the document ids that the choice depends on, so it has to run before
 * those cases come out right.
 */
#include "dialogs/menus/menu_help.h"

#include "dialogs/strips/control_strip.h"
#include "res/dialogs.h"
#include "runtime/help.h"

namespace {

constexpr int kListedDocuments = 100;
constexpr int kFirstSystemCommand = 0x8000;
constexpr WORD kMenuClosed = 0xFFFF;

struct SystemItem {
    int command;
    int alias;  ///< The item's other id in the menu of a maximised document.
    int frameText;
    int documentText;
};

constexpr int kNoAlias = -1;
// A command that stands in a text column gives the same number as an item that is not in the
// table.
constexpr SystemItem kSystemItems[] = {
    {SC_RESTORE, 0xFF00, str::RestoreFrame, str::RestoreDocument},
    {SC_MOVE, 0xFF01, str::MoveFrame, str::MoveDocument},
    {SC_SIZE, 0xFF02, str::SizeFrame, str::SizeDocument},
    {SC_MINIMIZE, 0xFF03, str::MinimizeFrame, str::MinimizeDocument},
    {SC_MAXIMIZE, 0xFF04, str::MaximizeFrame, str::MaximizeDocument},
    {SC_CLOSE, 0xFF05, str::CloseFrame, str::CloseDocument},
    {SC_TASKLIST, kNoAlias, str::SwitchProgram, SC_TASKLIST},
    {SC_NEXTWINDOW, kNoAlias, SC_NEXTWINDOW, str::NextDocument},
};

struct {
    HMENU systemMenu = nullptr;
    int firstChildId = 0;
    int windowListStatusId = 0;
    int base = 0;
} menuHelp;

int SystemItemText(int item, bool ofFrame) {
    for (const SystemItem& known : kSystemItems) {
        // An alias counts only outside the frame's system menu: 0xFF05 gives CloseDocument there,
        // but is returned unchanged for the frame.
        if (item == known.command || (item == known.alias && !ofFrame))
            return ofFrame ? known.frameText : known.documentText;
    }
    return item;
}

int StatusId(int item, HMENU menu, WORD flags) {
    // This test comes first because the closed value has every flag bit set and would pass for a
    // system popup.
    if (flags == kMenuClosed)
        return 0;
    // For a popup, the item is a position in the menu and not a command, hence GetSubMenu.
    if ((flags & MF_SYSMENU) && (flags & MF_POPUP))
        return GetSubMenu(menu, item) == menuHelp.systemMenu ? str::FrameSystemMenu : str::DocumentSystemMenu;
    if (flags & MF_POPUP)
        return 0;
    if ((flags & MF_SYSMENU) || item >= kFirstSystemCommand)
        return SystemItemText(item, (flags & MF_SYSMENU) && menu == menuHelp.systemMenu);
    // With a first id of 500, items 500 to 599 share the one description and 600 keeps its own
    // number. A first id of 0 turns the range off.
    const bool document = item >= menuHelp.firstChildId && item < menuHelp.firstChildId + kListedDocuments;
    return document && menuHelp.firstChildId ? menuHelp.windowListStatusId : item;
}

}  // namespace

void FrameInitMenuHelp(HMENU systemMenu, int firstChildId, int windowListStatusId) {
    menuHelp = {systemMenu, firstChildId, windowListStatusId, menuHelp.base};
}

int FrameSetMenuHelpBase(int base) {
    return std::exchange(menuHelp.base, base);
}

int FrameMenuHelp(int item, HMENU menu, UINT flags) {
    const int statusId = StatusId(LOWORD(item), menu, LOWORD(flags));
    StripSetStatusText(statusId);
    // F1 is posted from inside the menu, and may arrive when that has closed.
    if (LOWORD(flags) != kMenuClosed)
        HelpSetMenuContext(statusId);
    return statusId;
}

void FrameOnMenuSelect(HWND, HMENU menu, int item, HMENU, UINT flags) {
    FrameMenuHelp(item, menu, flags);
}
