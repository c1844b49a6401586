#include "support/message_boxes.h"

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
