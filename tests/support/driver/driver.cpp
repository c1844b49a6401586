// The eyes and hands of the end-to-end tests inside Wine. It reads one request from each line of its input and answers
// with rows of fields, then a line with a single dot. tools/workshop/driver.py is the other end.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/base/scoped.h"

namespace {

constexpr char kFieldSeparator = '\x1f';
constexpr UINT kSendTimeoutMs = 30000;
constexpr int kTextSize = 512;

template <typename First, typename... More>
void PrintRow(const First& first, const More&... more) {
    std::cout << first;
    ((std::cout << kFieldSeparator << more), ...);
    std::cout << '\n';
}

intptr_t NumberOf(HWND window) {
    return reinterpret_cast<intptr_t>(window);
}

intptr_t ReadNumber(std::istream& request) {
    intptr_t number = 0;
    request >> number;
    return number;
}

HWND ReadWindow(std::istream& request) {
    return reinterpret_cast<HWND>(ReadNumber(request));
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

BOOL CALLBACK PrintWindowRow(HWND window, LPARAM) {
    char windowClass[kTextSize] = "";
    char title[kTextSize] = "";
    GetClassNameA(window, windowClass, kTextSize);
    GetWindowTextA(window, title, kTextSize);
    std::ranges::replace_if(
        title, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    WINDOWINFO info{sizeof info};
    GetWindowInfo(window, &info);
    const RECT& box = info.rcWindow;
    const RECT& client = info.rcClient;
    PrintRow(NumberOf(window), NumberOf(GetParent(window)), GetDlgCtrlID(window), IsWindowVisible(window),
             IsWindowEnabled(window), box.left, box.top, box.right, box.bottom, client.left, client.top, client.right,
             client.bottom, windowClass, title);
    return TRUE;
}

BOOL CALLBACK PrintWindowTree(HWND window, LPARAM) {
    PrintWindowRow(window, 0);
    EnumChildWindows(window, PrintWindowRow, 0);
    return TRUE;
}

void PrintMenu(HWND window, HMENU menu, int depth) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[kTextSize] = "";
        MENUITEMINFOA item{.cbSize = sizeof item,
                           .fMask = MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU,
                           .dwTypeData = text,
                           .cch = kTextSize};
        GetMenuItemInfoA(menu, position, TRUE, &item);
        PrintRow(depth, item.hSubMenu ? 0 : item.wID, !(item.fState & MFS_DISABLED), !!(item.fState & MFS_CHECKED),
                 text);
        if (item.hSubMenu) {
            Send(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.hSubMenu), position);
            PrintMenu(window, item.hSubMenu, depth + 1);
        }
    }
}

void PrintFocus() {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(GetForegroundWindow(), nullptr), &info);
    PrintRow(NumberOf(info.hwndFocus));
}

void PrintClipboard() {
    if (!OpenClipboard(nullptr))
        return;
    if (LockedGlobal<char> text{GetClipboardData(CF_TEXT)}) {
        std::string lines = text.Get();
        std::erase(lines, '\r');
        PrintRow(lines);
    }
    CloseClipboard();
}

void Deliver(std::istream& request, bool wait) {
    const HWND window = ReadWindow(request);
    const auto message = static_cast<UINT>(ReadNumber(request));
    const auto wParam = static_cast<WPARAM>(ReadNumber(request));
    const LPARAM lParam = ReadNumber(request);
    PrintRow(wait ? Send(window, message, wParam, lParam) : PostMessageA(window, message, wParam, lParam));
}

void Answer(std::istream& request) {
    std::string verb;
    request >> verb;
    if (verb == "windows") {
        EnumWindows(PrintWindowTree, 0);
    } else if (verb == "menu") {
        const HWND window = ReadWindow(request);
        Send(window, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(window)), 0);
        PrintMenu(window, GetMenu(window), 0);
    } else if (verb == "focus") {
        PrintFocus();
    } else if (verb == "clipboard") {
        PrintClipboard();
    } else if (verb == "post" || verb == "send") {
        Deliver(request, verb == "send");
    }
}

}  // namespace

int main() {
    GetDesktopWindow();  // starts the desktop, which then lives as long as this program
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream request(line);
        Answer(request);
        std::cout << '.' << std::endl;
    }
    return 0;
}
