/*
 * Turns a help command into a topic, looks the topic up in the list of pages and hands the page to
 * the shell. An empty string means "nothing" at each stage: no topic ends the request quietly as a
 * success, while no page leads to a message and false. The topic is worked out before the
 * right-click menu appears, so a control without help gets no menu.
 */
#include "platform/help/help_viewer.h"

#include <shellapi.h>

#include <cstdio>
#include <string_view>

#include "platform/base/scoped.h"

namespace {

constexpr char kContentsTopic[] = "contents";
constexpr char kUsingHelpTopic[] = "using-help";

/// Empty for a command that shows nothing.
std::string TopicOf(HWND window, UINT command, ULONG_PTR data) {
    switch (command) {
    case HELP_CONTEXT: return std::to_string(data);
    case HELP_CONTENTS:
    case HELP_FINDER: return kContentsTopic;
    case HELP_HELPONHELP: return kUsingHelpTopic;
    case HELP_CONTEXTMENU:
    case HELP_WM_HELP:
        // The data is a list of pairs, control number then context number, ended by a zero: {101,
        // 5001, 0, 0} gives "5001" for control 101.
        for (const auto* pair = PointerFrom<const DWORD>(data); pair && pair[0]; pair += 2) {
            if (static_cast<int>(pair[0]) == GetDlgCtrlID(window))
                return std::to_string(pair[1]);
        }
        return command == HELP_WM_HELP ? kContentsTopic : "";
    default: return "";
    }
}

/// The page is opened by the shell, which would as readily start a program.
bool IsLocalPage(std::string_view path) {
    // The colon rules out drives and URL schemes, the leading backslash rules out roots and
    // network shares, and ".." a way up out of the help folder.
    return path.ends_with(".html") && !path.starts_with('\\') && path.find("..") == path.npos &&
           path.find_first_of(":/") == path.npos;
}

std::string FindPage(const char* helpFile, std::string_view wanted) {
    const ScopedStdioFile file(std::fopen(helpFile, "r"));
    char topic[32];
    char path[kPathSize];
    while (file && std::fscanf(file.Get(), "%31s %260s", topic, path) == 2) {
        if (topic == wanted && IsLocalPage(path)) {
            const std::string_view own = helpFile;
            // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the page's path
            // stays relative.
            return std::string(own.substr(0, own.rfind('\\') + 1)) + path;
        }
    }
    return "";
}

/// A right click only offers help; it does not start a browser unasked.
bool UserAsksWhatsThis(HWND window) {
    const ScopedMenu menu(CreatePopupMenu());
    POINT at{};
    GetCursorPos(&at);
    AppendMenuA(menu.Get(), MF_STRING, IDHELP, "&What's This?");
    // TPM_RETURNCMD makes the result the chosen command, or 0 when the menu is dismissed.
    return TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

bool OpenInBrowser(HWND window, const std::string& page) {
    constexpr INT_PTR kLastShellError = 32;
    return reinterpret_cast<INT_PTR>(ShellExecuteA(window, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) >
           kLastShellError;
}

/// What the user is told when no page could be shown: a page that is there is named in full, so that it can be opened
/// by hand.
std::string Complaint(const char* helpFile, const std::string& page) {
    char full[kPathSize];
    // A failure returns 0, and 0 - 1 wraps to the largest DWORD, so one comparison catches both a
    // failure and a path too long: with 261 bytes, lengths 1 to 260 pass.
    if (page.empty() || GetFullPathNameA(page.c_str(), sizeof full, full, nullptr) - 1 >= sizeof full - 1 ||
        GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES)
        return "Cannot open the help file\n" + (page.empty() ? std::string(helpFile) : page);
    return "Help cannot be shown: no program on this computer is set to show HTML pages.\n\nThe page is " +
           std::string(full);
}

}  // namespace

std::string HelpPageFor(HWND window, const char* helpFile, UINT command, ULONG_PTR data) {
    const std::string topic = TopicOf(window, command, data);
    if (topic.empty())
        return "";
    const std::string page = FindPage(helpFile, topic);
    return page.empty() ? FindPage(helpFile, kContentsTopic) : page;
}

bool ViewHelp(HWND window, const char* helpFile, UINT command, ULONG_PTR data) {
    if (TopicOf(window, command, data).empty() || (command == HELP_CONTEXTMENU && !UserAsksWhatsThis(window)))
        return true;
    const std::string page = HelpPageFor(window, helpFile, command, data);
    if (!page.empty() && OpenInBrowser(window, page))
        return true;
    MessageBoxA(GetActiveWindow(), Complaint(helpFile, page).c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return false;
}
