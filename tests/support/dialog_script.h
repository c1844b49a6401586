// Plays the user in the modal dialogs and message boxes that the code under test opens. Say beforehand what to do in
// each, in the order in which they appear:
//
//     DialogScript script;
//     script.Then([](const DialogUser& dialog) {
//         dialog.Type(copies_dialog::id::Count, "many");
//         dialog.Ok();  // Returns when the complaint below has been answered.
//         dialog.Cancel();
//     });
//     script.ThenMessage("Error in number");
//     EXPECT_FALSE(DuplicateDesign(board));
//
// The test fails, and goes on, when a dialog comes that no step waits for, when a step leaves its dialog open, and
// when a step is left over. A script without steps therefore says that no dialog may appear.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/scoped.h"
#include "runtime/messages.h"

/// What a user can do and see in a dialog, modal or not. Controls on tab pages are reached too.
class DialogUser {
public:
    explicit DialogUser(HWND window) : window_(window) {}

    HWND Window() const { return window_; }

    /// Fails the test for a control that is missing, disabled or hidden; so do Type and Choose.
    void Click(int id) const;
    void Ok() const { Click(IDOK); }
    void Cancel() const { Click(IDCANCEL); }

    /// Replaces the text of an edit or combo box, key by key.
    void Type(int id, std::string_view text) const;

    /// Picks an entry of a list or combo box, or a tab.
    void Choose(int id, int entry) const;
    void Choose(int id, const char* text) const;

    /// Presses a command key, such as VK_TAB or `key::Alt | 'N'`.
    void Press(KeyCode code) const;

    /// Reports a notification from a control, for what the others do not cover.
    void Notify(int id, int code) const;

    std::string Title() const;
    std::string Text(int id) const;
    std::vector<std::string> Entries(int id) const;
    int Current(int id) const;
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    int FocusId() const;

    /// For a message box: its text, and pressing the button that gives a result such as IDYES.
    std::string Message() const;
    void Answer(int result) const;

    /// Keeps a picture in build/pictures/.
    void Screenshot(const char* name) const;

private:
    HWND window_;
};

class DialogScript : NonCopyable {
public:
    using Step = std::function<void(const DialogUser&)>;

    DialogScript();
    ~DialogScript();

    DialogScript& Then(Step step);

    /// Expects a message box whose text contains this one.
    DialogScript& ThenMessage(std::string text, int answer = IDOK);

    /// Plays every dialog for which no other step waits with this one, from now on.
    DialogScript& ThenEvery(Step step);

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Play(HWND dialog);

    std::deque<Step> steps_;
    Step every_;
    std::vector<HWND> playing_;
    UINT_PTR timer_;
    DialogScript* outer_;
};
