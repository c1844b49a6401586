// The least that a program must do to print a list as address labels, 30 to a sheet: each line goes to the printer with
// its advances. Takes a list with a line of names and three fields, and prints how many milliseconds it needed.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 3;
constexpr int kLabelsPerSheet = 30;

// In points.
constexpr int kColumnPitch = 198;
constexpr int kRowPitch = 72;
constexpr int kMargin = 36;
constexpr int kLinePitch = 16;

struct Typeface {
    Typeface(HDC dc, int height, int weight)
        : font(CreateFontA(-height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial")) {
        SelectObject(dc, font);
        GetCharWidthA(dc, 0, 255, widths);
    }

    void Print(HDC dc, int x, int y, const std::string& text) const {
        std::vector<int> advances;
        for (unsigned char character : text)
            advances.push_back(widths[character]);
        SelectObject(dc, font);
        ExtTextOutA(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), advances.data());
    }

    HFONT font;
    int widths[256];
};

void PrintLabels(HDC dc, std::istream& list) {
    const auto dots = [perInch = GetDeviceCaps(dc, LOGPIXELSY)](int points) { return points * perInch / 72; };
    const Typeface heading(dc, dots(13), FW_BOLD);
    const Typeface body(dc, dots(12), FW_NORMAL);
    SetBkMode(dc, TRANSPARENT);

    std::string record;
    std::getline(list, record);
    while (list.peek() != EOF) {
        StartPage(dc);
        for (int label = 0; label < kLabelsPerSheet && std::getline(list, record); ++label) {
            std::istringstream fields(record);
            std::string text;
            for (int line = 0; std::getline(fields, text, ','); ++line)
                (line == 0 ? heading : body)
                    .Print(dc, dots(kMargin + label % kColumns * kColumnPitch),
                           dots(kMargin + label / kColumns * kRowPitch + line * kLinePitch), text);
        }
        EndPage(dc);
    }
}

}  // namespace

int main(int, char** arguments) {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream list(arguments[1]);
    HDC dc = CreateDCA(nullptr, "PDF", nullptr, nullptr);
    const DOCINFOA job{sizeof job, "Labels"};
    if (!dc || StartDocA(dc, &job) <= 0)
        return 1;
    PrintLabels(dc, list);
    EndDoc(dc);
    std::printf("%f\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}
