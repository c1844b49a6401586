#include "thread_reader.h"

#include <string_view>

#include "platform/base/scoped.h"

namespace {

void WriteMenu(std::ostream& out, HWND window, HMENU menu, int depth) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[kTextSize] = "";
        MENUITEMINFOA item{.cbSize = sizeof item,
                           .fMask = MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU,
                           .dwTypeData = text,
                           .cch = kTextSize};
        GetMenuItemInfoA(menu, position, TRUE, &item);
        WriteRow(out, depth, item.hSubMenu ? 0 : item.wID, !(item.fState & MFS_DISABLED), !!(item.fState & MFS_CHECKED),
                 !!(item.fState & MFS_HILITE), text);
        if (item.hSubMenu) {
            SendMessageA(window, WM_INITMENUPOPUP, AsParam(item.hSubMenu), position);
            WriteMenu(out, window, item.hSubMenu, depth + 1);
        }
    }
}

bool IsPopupMenu(HWND window) {
    char name[kTextSize] = "";
    GetClassNameA(window, name, kTextSize);
    return std::string_view(name) == "#32768";
}

void AnswerMenu(std::ostream& rows, HWND window) {
    if (IsPopupMenu(window)) {
        // An open popup menu has been prepared by its owner already; asking again would prepare it twice.
        WriteMenu(rows, window, reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)), 0);
    } else {
        SendMessageA(window, WM_INITMENU, AsParam(GetMenu(window)), 0);
        WriteMenu(rows, window, GetMenu(window), 0);
    }
}

// The kinds of message, as QS_ flags, that wait to be taken: one that was posted, or a key or a click that reached the
// thread. Timers and painting are left out: a caret blinks for ever.
void AnswerQueue(std::ostream& rows) {
    constexpr UINT kWaiting = QS_POSTMESSAGE | QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_HOTKEY;
    WriteRow(rows, HIWORD(GetQueueStatus(kWaiting)));
}

void Hand(const std::ostringstream& rows) {
    const ScopedKernelObject memory(OpenFileMappingA(FILE_MAP_WRITE, FALSE, kAnswerMemory));
    if (auto* answer = static_cast<char*>(MapViewOfFile(memory.Get(), FILE_MAP_WRITE, 0, 0, 0))) {
        rows.str().copy(answer, kAnswerSize - 1);
        UnmapViewOfFile(answer);
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ReadThreadHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *PointerFrom<CWPSTRUCT>(lParam);
    if (code == HC_ACTION && sent.message == RegisterWindowMessageA(kMenuRequest)) {
        std::ostringstream rows;
        AnswerMenu(rows, sent.hwnd);
        Hand(rows);
    } else if (code == HC_ACTION && sent.message == RegisterWindowMessageA(kQueueRequest)) {
        std::ostringstream rows;
        AnswerQueue(rows);
        Hand(rows);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
