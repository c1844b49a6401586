#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ole_kit/com.h"
#include "runtime/modules.h"
#include "shell/startup.h"

namespace {

std::string systemBoxText;

/// Reads the text of the system's message box, which no dialog script plays, and answers it with OK.
void CALLBACK AnswerSystemBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            constexpr int kTextId = 0xFFFF;
            char name[16] = "", text[256] = "";
            GetClassNameA(window, name, sizeof name);
            if (std::string_view(name) != "#32770" || !IsWindowVisible(window))
                return TRUE;
            GetDlgItemTextA(window, kTextId, text, sizeof text);
            systemBoxText = text;
            PostMessageA(window, WM_COMMAND, IDOK, 0);
            return FALSE;
        },
        0);
}

}  // namespace

TEST(StartUp, WithoutOleTheProgramSaysWhyItCannotStart) {
    // A thread already in the free-threaded apartment cannot enter OLE's, just as when something loaded into the
    // program has put it there.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, AnswerSystemBox);
    EXPECT_FALSE(AppStartOle(AppMainModule));
    KillTimer(nullptr, timer);
    CoUninitialize();
    EXPECT_NE(systemBoxText.find("cannot start: the system's OLE services"), std::string::npos) << systemBoxText;
}
