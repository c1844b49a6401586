// The eyes and hands of the end-to-end tests inside Wine. It reads one request from each line of its input and answers
// with rows of fields, then a line with a single dot. tools/workshop/driver.py is the other end.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/base/scoped.h"
#include "thread_reader.h"

namespace {

constexpr UINT kSendTimeoutMs = 30000;

template <typename... Fields>
void PrintRow(const Fields&... fields) {
    WriteRow(std::cout, fields...);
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

// Asks the library hooked into the window's thread, and prints its rows: none when the thread did not answer in time.
void PrintFromThread(HWND window, const char* request) {
    static const HMODULE library = LoadLibraryA(kReaderLibrary);
    const ScopedKernelObject memory(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kAnswerSize, kAnswerMemory));
    const HHOOK hook =
        SetWindowsHookExA(WH_CALLWNDPROC, FindExport<std::remove_pointer_t<HOOKPROC>>(library, kReaderHook), library,
                          GetWindowThreadProcessId(window, nullptr));
    Send(window, RegisterWindowMessageA(request), 0, 0);
    UnhookWindowsHookEx(hook);
    if (const auto* rows = static_cast<const char*>(MapViewOfFile(memory.Get(), FILE_MAP_READ, 0, 0, 0))) {
        std::cout << rows;
        UnmapViewOfFile(rows);
    }
}

void PrintFocus() {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(GetForegroundWindow(), nullptr), &info);
    PrintRow(NumberOf(info.hwndFocus));
}

// The system's clock, and its time when the desktop last took a key or a click.
void PrintInputClock() {
    LASTINPUTINFO last{sizeof last};
    GetLastInputInfo(&last);
    PrintRow(GetTickCount(), last.dwTime);
}

// Whether the thread in front is tracking a menu, the menu bar's too, as after Alt pressed and released alone.
void PrintMenuMode() {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(GetForegroundWindow(), nullptr), &info);
    constexpr DWORD kMenuModes = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;
    PrintRow((info.flags & kMenuModes) != 0, NumberOf(info.hwndMenuOwner));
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

// Reads the clipboard's metafile picture as another program would, which makes its owner render it.
void PrintMetafile() {
    if (!OpenClipboard(nullptr))
        return;
    if (LockedGlobal<METAFILEPICT> picture{GetClipboardData(CF_METAFILEPICT)})
        PrintRow(picture.Get()->mm, picture.Get()->xExt, picture.Get()->yExt);
    CloseClipboard();
}

// Puts the bytes of a file on the clipboard as a packed DIB, as another program would, and answers whether it could.
void PutDib(std::istream& request) {
    std::string path;
    std::getline(request >> std::ws, path);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (LockedGlobal<char> data{block})
        bytes.copy(data.Get(), bytes.size());
    if (bytes.empty() || !block || !OpenClipboard(nullptr))
        return PrintRow(false);
    PrintRow(EmptyClipboard() && SetClipboardData(CF_DIB, block));
    CloseClipboard();
}

void Deliver(std::istream& request, bool wait) {
    const HWND window = ReadWindow(request);
    const auto message = static_cast<UINT>(ReadNumber(request));
    const auto wParam = static_cast<WPARAM>(ReadNumber(request));
    const LPARAM lParam = ReadNumber(request);
    PrintRow(wait ? Send(window, message, wParam, lParam) : PostMessageA(window, message, wParam, lParam));
}

// The frame of a class that is shown with a shown child of the first class named and a child of each other class, in
// a few requests whatever the number of its windows, so that watching a program start costs the same for any program.
// A frame that a modal box or dialog has disabled is not started: that box's own loop would answer in the frame's
// place.
void PrintStartedFrame(std::istream& request) {
    std::string frameClass, shownChild;
    request >> frameClass >> shownChild;
    const HWND frame = FindWindowA(frameClass.c_str(), nullptr);
    if (!frame || !IsWindowVisible(frame) || !IsWindowEnabled(frame))
        return;
    const HWND shown = FindWindowExA(frame, nullptr, shownChild.c_str(), nullptr);
    if (!shown || !IsWindowVisible(shown))
        return;
    for (std::string child; request >> child;)
        if (!FindWindowExA(frame, nullptr, child.c_str(), nullptr))
            return;
    PrintRow(NumberOf(frame));
}

void Answer(std::istream& request) {
    std::string verb;
    request >> verb;
    if (verb == "windows") {
        EnumWindows(PrintWindowTree, 0);
    } else if (verb == "started") {
        PrintStartedFrame(request);
    } else if (verb == "menu") {
        PrintFromThread(ReadWindow(request), kMenuRequest);
    } else if (verb == "queue") {
        PrintFromThread(ReadWindow(request), kQueueRequest);
    } else if (verb == "focus") {
        PrintFocus();
    } else if (verb == "inputclock") {
        PrintInputClock();
    } else if (verb == "menumode") {
        PrintMenuMode();
    } else if (verb == "clipboard") {
        PrintClipboard();
    } else if (verb == "metafile") {
        PrintMetafile();
    } else if (verb == "dib") {
        PutDib(request);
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
