#include "support/undo_judge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "designs/design_file.h"
#include "dialogs/manager/record.h"
#include "document/body/body.h"
#include "document/document.h"
#include "foundation/undo_slot.h"
#include "ole/container.h"
#include "res/shell.h"
#include "support/dialog_script.h"
#include "text/layout.h"

namespace {

std::string ReadFile(const char* path) {
    std::string bytes;
    if (FILE* file = std::fopen(path, "rb")) {
        char buffer[4096];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, read);
        std::fclose(file);
    }
    return bytes;
}

/// The system's file dialogs are not the program's, and a script does not reach them: they are cancelled.
void CALLBACK CancelFileDialogs(HWND, UINT, UINT_PTR, DWORD) {
    // "#32770" is the window class of all standard dialogs, so the program's own may match too;
    // those have a record and are left to the script. The cancel is posted, so the timer does not
    // wait for the dialog to close.
    for (HWND dialog = FindWindowA("#32770", nullptr); dialog;
         dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) {
        if (IsWindowVisible(dialog) && !HeldRecord(DlgGetRecord(dialog)))
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

void Answer(const DialogUser& dialog) {
    if (dialog.Message().empty())
        dialog.Notify(IDOK, 0);
    else
        dialog.Cancel();
}

/// What stands in the slot before the command: an action of some earlier command.
int EarlierAction(UndoSlot&, UndoRequest request, std::span<char> text) {
    constexpr std::string_view kText = "&Undo Earlier";
    if (request != UndoRequest::MenuText || text.empty())
        return 1;
    // One place is kept for the terminating zero: a buffer of 6 gets "&Undo" and a length of 5.
    const size_t length = std::min(kText.size(), text.size() - 1);
    std::copy_n(kText.data(), length, text.data());
    text[length] = 0;
    return static_cast<int>(length);
}

bool EarlierPending() {
    const UndoSlot* slot = UndoGetSlot();
    return slot && slot->handler == EarlierAction;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

std::string SavedNow(TestBoard& test) {
    Document& doc = test.doc;
    // Layout that stopped early leaves paragraphs marked for another, which the file keeps; all of it is done anew.
    EXPECT_TRUE(LayReformatDocument(doc, test.view));
    const bool compound = doc.container && CntHasObjects(*doc.container);
    const ScopedValue modified(doc.modified, doc.modified);
    // The flag is up only during the write, so that the write counts as a copy and not as the
    // user's save.
    doc.flags2.Set(DocFlag2::SavingCopy);
    EXPECT_TRUE(DsnWriteFile(doc, test.Design(), "sweep.lbn", ByteOrder::Little,
                             compound ? DesignFileForm::Compound : DesignFileForm::Plain));
    doc.flags2.Clear(DocFlag2::SavingCopy);
    // A write frees the formats that only an undo record still uses; the program's own save drops the undo first.
    RecMarkAllFormatsUsed(doc);
    return ReadFile("sweep.lbn");
}

void RunAsUser(ViewUser& user, int command) {
    DialogScript script;
    script.ThenEvery(Answer);
    // The command does not return while a modal dialog is up, so the timer must be running before
    // it; the dialog's own message loop then calls the canceller.
    const UINT_PTR canceller = SetTimer(nullptr, 0, 50, CancelFileDialogs);
    user.Command(command);
    KillTimer(nullptr, canceller);
}

UndoVerdict JudgeUndo(const UndoSubject& subject, const std::function<void()>& action) {
    // Undo and redo are the same call, as the slot turns over each time. Settling afterwards
    // finishes the idle work before the file is read.
    const auto undo = [&] {
        const bool done = subject.undo();
        subject.settle();
        return done;
    };
    static int earlier;
    UndoSet(0, &earlier, EarlierAction);
    subject.modified = false;
    const std::string before = subject.saved();
    action();
    const std::string after = subject.saved();
    if (!UndoGetSlot() || EarlierPending()) {
        const bool kept = EarlierPending();
        UndoDiscard();
        if (subject.modified)
            return {"marked it modified without recording an undo"};
        if (after != before)
            return {"", UndoOutcome::ChangedState};
        return {"", UndoOutcome::ChangedNothing, !kept};
    }
    const std::string undoText = subject.undoItem();
    if (!undoText.starts_with("&Undo "))
        return {"the Edit menu reads " + Quoted(undoText)};
    if (after == before)
        return {"recorded " + Quoted(undoText) + " but changed nothing"};
    if (!undo())
        return {Quoted(undoText) + " failed"};
    const std::string undone = subject.saved();
    // With 4000 bytes before, 4000 must match exactly, 3990 is a fault, and 4100 passes on its
    // size, since the format tables may have grown. The second undo is held to the exact bytes of
    // this one.
    if (undone.size() == before.size() ? undone != before : undone.size() < before.size())
        return {Quoted(undoText) + " did not give back the file as it was"};
    const std::string redoText = subject.undoItem();
    const std::string name = undoText.substr(std::string_view("&Undo ").size());
    // The access key may stand in either place: after "&Undo Bold" both "&Redo Bold" and "Re&do
    // Bold" are accepted.
    if (redoText != "&Redo " + name && redoText != "Re&do " + name)
        return {"after " + Quoted(undoText) + " the Edit menu reads " + Quoted(redoText)};
    if (!undo())
        return {Quoted(redoText) + " failed"};
    if (subject.saved() != after)
        return {Quoted(redoText) + " did not give back the changed file"};
    if (!undo())
        return {"the second " + Quoted(undoText) + " failed"};
    if (subject.saved() != undone)
        return {"the second " + Quoted(undoText) + " did not give back the file of the first"};
    return {"", UndoOutcome::Recorded};
}

UndoVerdict JudgeUndo(TestBoard& test, const std::function<void()>& action) {
    const UndoSubject board = {
        .saved = [&] { return SavedNow(test); },
        .undoItem = [&] { return test.MenuItem(cmd::Undo); },
        .undo = [] { return UndoPerform() != 0; },
        .settle = [&] { test.Settle(); },
        .modified = test.doc.modified,
    };
    return JudgeUndo(board, action);
}
