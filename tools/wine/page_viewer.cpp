// The prefix's program for web pages, which has no browser: it shows the text of the page that it is asked to open,
// under the page's title. When PLUMTAG_PAGES_OPENED names a file, it only adds the page's path to it, a line for each
// page, so that the tests can tell which page the program's help asked for.
// Usage: page_viewer <path of the page>
#include "platform/base/win32.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr char kWindowClass[] = "PlumtagPageViewer";
constexpr char kRecordVariable[] = "PLUMTAG_PAGES_OPENED";
constexpr int kWidth = 760;
constexpr int kHeight = 640;
constexpr std::string_view kTitleStart = "<title>";
constexpr std::string_view kTitleEnd = "</title>";
/// An entity's name and its semicolon are no longer than this; an ampersand further from a semicolon stands for itself.
constexpr size_t kLongestEntity = 8;

HWND textBox = nullptr;

std::string Unquoted(std::string_view line) {
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        line = line.substr(1, line.size() - 2);
    return std::string(line);
}

bool Record(const char* record, const std::string& page) {
    std::FILE* file = std::fopen(record, "a");
    if (!file)
        return false;
    const bool written = std::fprintf(file, "%s\n", page.c_str()) > 0;
    return std::fclose(file) == 0 && written;
}

std::string Decoded(std::string_view entity) {
    constexpr struct {
        std::string_view name, text;
    } kEntities[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"#39", "'"}, {"nbsp", " "}};
    for (const auto& known : kEntities) {
        if (entity == known.name)
            return std::string(known.text);
    }
    return "&" + std::string(entity) + ";";
}

/// Tags that end a line of the page's text.
bool BreaksLine(std::string_view tag) {
    constexpr std::string_view kBlocks[] = {"p", "/p", "br", "li", "tr", "h1", "h2", "h3", "/h1", "/h2", "/h3", "pre"};
    const std::string_view name = tag.substr(0, tag.find_first_of(" >"));
    for (const std::string_view block : kBlocks) {
        if (name == block)
            return true;
    }
    return false;
}

/// The page without its markup, with a line break for each paragraph, heading, item and row.
std::string TextOf(std::string_view html) {
    std::string text;
    for (size_t at = 0; at < html.size();) {
        if (html[at] == '<') {
            const size_t end = html.find('>', at);
            const std::string_view tag = html.substr(at + 1, end - at - 1);
            if (tag.starts_with("style") || tag.starts_with("title"))
                at = html.find('<', end);
            else
                at = end == html.npos ? end : end + 1;
            if (BreaksLine(tag) && !text.ends_with("\r\n\r\n"))
                text += "\r\n";
        } else if (html[at] == '&' && html.find(';', at) < at + kLongestEntity) {
            const size_t end = html.find(';', at);
            text += Decoded(html.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            if (html[at] != '\n')
                text += html[at];
            else if (!text.empty() && !text.ends_with("\n") && !text.ends_with(' '))
                text += ' ';
            ++at;
        }
    }
    return text;
}

std::string TitleOf(std::string_view html, const std::string& page) {
    const size_t start = html.find(kTitleStart);
    const size_t end = html.find(kTitleEnd);
    if (start == html.npos || end < start)
        return page;
    const size_t text = start + kTitleStart.size();
    return std::string(html.substr(text, end - text));
}

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: MoveWindow(textBox, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(textBox); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

int Show(HINSTANCE instance, const std::string& page, int showCommand) {
    std::ifstream file(page, std::ios::binary);
    if (!file) {
        MessageBoxA(nullptr, ("The page cannot be read:\n" + page).c_str(), "Pages", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    const std::string html{std::istreambuf_iterator<char>(file), {}};
    const WNDCLASSA viewerClass{.lpfnWndProc = ViewerProc,
                                .hInstance = instance,
                                .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                .lpszClassName = kWindowClass};
    RegisterClassA(&viewerClass);
    const HWND window = CreateWindowA(kWindowClass, TitleOf(html, page).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                      kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    textBox = CreateWindowA("EDIT", TextOf(html).c_str(), kTextStyle, 0, 0, 0, 0, window, nullptr, instance, nullptr);
    SendMessageA(textBox, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    ShowWindow(window, showCommand);
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int showCommand) {
    const std::string page = Unquoted(commandLine);
    if (const char* record = std::getenv(kRecordVariable))
        return Record(record, page) ? 0 : 1;
    return Show(instance, page, showCommand);
}
