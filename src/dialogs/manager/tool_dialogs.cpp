/*
 * Keeps a list of windows and sends each one WM_NCACTIVATE; a window added twice gets it twice,
 * and one removal drops both entries.
 */
#include "dialogs/manager/tool_dialogs.h"

#include <vector>

namespace {

std::vector<HWND> toolDialogs;

}  // namespace

void DlgAddToolDialog(HWND window) {
    toolDialogs.push_back(window);
}

void DlgRemoveToolDialog(HWND window) {
    std::erase(toolDialogs, window);
}

void DlgBroadcastNcActivate(WPARAM active) {
    // A receiver may leave the list.
    for (HWND window : std::vector<HWND>(toolDialogs))
        SendMessage(window, WM_NCACTIVATE, active, 0);
}

bool DlgKeepCaptionActive() {
    return false;
}
