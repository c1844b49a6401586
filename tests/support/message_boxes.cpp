/*
 * Answers message boxes from inside their own modal loops, because the call that shows a box does
 * not return until the box is answered. MessageBoxLog does so with an idle job for the program's
 * boxes. SystemMessageOf needs a timer instead, since the system's loop runs no idle jobs of the
 * program but does dispatch timers.
 */
#include "support/message_boxes.h"

#include <string_view>

#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "res/dialogs.h"
#include "runtime/idle_jobs.h"
#include "support/program_start.h"

MessageBoxLog::MessageBoxLog(int answer) : answer_(answer) {
    StartProgramForTests();
    AppAddIdleJob(Answer, AsParam(this));
}

MessageBoxLog::~MessageBoxLog() {
    // The job holds a pointer to this object and must not outlive it.
    AppRemoveIdleJob(Answer, AsParam(this));
}

void MessageBoxLog::Answer(intptr_t log) {
    const HWND box = DlgModalWindow();
    if (!box)
        return;
    char text[256] = "";
    DgiGetText(box, message_box::id::Text, text);
    PointerFrom<MessageBoxLog>(log)->texts_.push_back(text);
    DlgEnd(box, PointerFrom<MessageBoxLog>(log)->answer_);
}

namespace {

constexpr UINT kSystemBoxLookMs = 50;

std::string systemMessage;

void CALLBACK AnswerSystemBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            constexpr int kMessageText = 0xFFFF;
            char name[16];
            char text[1024];
            if (!GetClassNameA(window, name, sizeof name) || std::string_view(name) != "#32770")
                return TRUE;
            GetDlgItemTextA(window, kMessageText, text, sizeof text);
            systemMessage = text;
            PostMessage(window, WM_COMMAND, IDOK, 0);
            return FALSE;
        },
        0);
}

}  // namespace

std::string SystemMessageOf(const std::function<void()>& show) {
    systemMessage = "none";
    // The timer repeats until it is killed, so a second box is answered too and its text replaces
    // the first one's.
    const UINT_PTR timer = SetTimer(nullptr, 0, kSystemBoxLookMs, AnswerSystemBox);
    show();
    KillTimer(nullptr, timer);
    return systemMessage;
}
