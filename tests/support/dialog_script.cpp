/*
 * Plays a user in dialogs by sending their controls the messages and notifications that real input
 * would cause. A DialogScript sets a thread timer, whose Tick is dispatched by whichever message
 * loop is running, a modal dialog's own included. Tick looks for the current modal dialog and has
 * the innermost script Play it, with the next waiting step or else the ThenEvery one. Steps act
 * through DialogUser, which uses Find to reach controls on panes inside the dialog.
 */
#include "support/dialog_script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/item_list.h"
#include "dialogs/fields/controls.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/record.h"
#include "res/dialogs.h"
#include "support/screenshot.h"

namespace {

constexpr int kTextSize = 1024;

// The innermost living script. Each script keeps the one before it in `outer_` and puts it back
// when destroyed, so scripts must end in the reverse order of their creation.
DialogScript* runningScript = nullptr;

struct Control {
    HWND holder = nullptr;  ///< The dialog, or the pane that the control is on.
    DialogItem item{};
};

// When the item found has another id, it is the pane that holds the control, and the search goes
// on in that pane's window. A missing control gives a null `holder`.
Control Find(HWND window, int id) {
    const HeldRecord record(DlgGetRecord(window));
    const DialogItem* item = record ? record->Item(DlgFindItem(*record, id)) : nullptr;
    if (!item)
        return {};
    return item->id == id ? Control{window, *item} : Find(item->window, id);
}

bool CheckUsable(HWND window, int id) {
    const Control control = Find(window, id);
    const bool usable = control.holder && control.item.IsEnabled() && control.item.IsVisible();
    EXPECT_TRUE(usable) << "control " << id << " is missing, disabled or hidden";
    return usable;
}

ListControl ListOf(HWND window, int id) {
    return Find(window, id).item.kind == GadgetKind::ComboBox ? ListControl::Combo(window, id)
                                                              : ListControl::Box(window, id);
}

}  // namespace

void DialogUser::Notify(int id, int code) const {
    // The pane that holds the control gets the notification, as its own procedure handles it.
    // Without such a control it goes to the dialog, which is how a cancel works where no Cancel
    // button exists.
    HWND holder = Find(window_, id).holder;
    SendMessage(holder ? holder : window_, WM_COMMAND, MAKEWPARAM(id, code), 0);
}

void DialogUser::Click(int id) const {
    // Esc and the close box cancel also where there is no such button.
    if (id == IDCANCEL || CheckUsable(window_, id))
        Notify(id, button_code::Clicked);
}

void DialogUser::Type(int id, std::string_view text) const {
    if (!CheckUsable(window_, id))
        return;
    DrtFocusField(window_, id);
    const bool combo = Find(window_, id).item.kind == GadgetKind::ComboBox;
    // With the whole text selected, the first character typed replaces it. For an empty `text` a
    // backspace deletes the selection instead.
    DgiSend(window_, id, combo ? combo_msg::SetEditSelection : edit_msg::SetSelection, 0, kSelectAll);
    for (char character : text.empty() ? "\b" : text)
        DgiSend(window_, id, WM_CHAR, character);
}

void DialogUser::Choose(int id, int entry) const {
    if (!CheckUsable(window_, id))
        return;
    const GadgetKind kind = Find(window_, id).item.kind;
    if (kind == GadgetKind::ItemList) {
        DgiSend(window_, id, item_list_msg::SetCurrent, entry);
        return Notify(id, item_list_code::Selected);
    }
    ListOf(window_, id).SetCurrent(entry);
    // The notification is sent by hand after the selection is set, so that the dialog reacts as to
    // a user's pick; a combo box also reports that the choice is final.
    Notify(id, kind == GadgetKind::ComboBox ? combo_code::SelectionChanged : list_code::SelectionChanged);
    if (kind == GadgetKind::ComboBox)
        Notify(id, combo_code::Chosen);
}

void DialogUser::Choose(int id, const char* text) const {
    const int entry = ListOf(window_, id).Find(text);
    ASSERT_GE(entry, 0) << "list " << id << " has no entry " << text;
    Choose(id, entry);
}

void DialogUser::Press(KeyCode code) const {
    // Keys go to the focused control if it lies inside this dialog, otherwise to the dialog
    // itself.
    SendMessage(IsChild(window_, GetFocus()) ? GetFocus() : window_, msg::KeyStroke, 0, PackKey(code));
}

std::string DialogUser::Title() const {
    char text[kTextSize] = "";
    GetWindowText(window_, text, sizeof text);
    return text;
}

std::string DialogUser::Text(int id) const {
    char text[kTextSize];
    DgiGetText(window_, id, text);
    return text;
}

std::vector<std::string> DialogUser::Entries(int id) const {
    const ListControl list = ListOf(window_, id);
    std::vector<std::string> entries;
    for (int entry = 0; entry < list.Count(); ++entry)
        entries.push_back(list.TextAt(entry));
    return entries;
}

int DialogUser::Current(int id) const {
    if (Find(window_, id).item.kind == GadgetKind::ItemList)
        return static_cast<int>(DgiSend(window_, id, item_list_msg::GetCurrent));
    return ListOf(window_, id).Current();
}

bool DialogUser::IsChecked(int id) const {
    return DgiSend(window_, id, button_msg::GetCheck) == BST_CHECKED;
}

bool DialogUser::IsEnabled(int id) const {
    return DgiIsEnabled(window_, id);
}

int DialogUser::FocusId() const {
    return DgiGetFocusId(window_);
}

std::string DialogUser::Message() const {
    return Text(message_box::id::Text);
}

void DialogUser::Answer(int result) const {
    // Indexed by the Windows result codes, from IDOK = 1 to IDNO = 7, so IDYES = 6 looks for
    // "&Yes". The captions must match exactly, mnemonic included.
    constexpr const char* kCaptions[] = {"", "&OK", "C&ancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No"};
    for (int id = message_box::id::Button1; id <= message_box::id::Button4; ++id) {
        if (Text(id) == kCaptions[result])
            return Click(id);
    }
    ADD_FAILURE() << "\"" << Message() << "\" has no button " << kCaptions[result];
}

void DialogUser::Screenshot(const char* name) const {
    SaveScreenshot(window_, name);
}

DialogScript::DialogScript()
    : timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Tick)), outer_(std::exchange(runningScript, this)) {}

DialogScript::~DialogScript() {
    KillTimer(nullptr, timer_);
    runningScript = outer_;
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " of the expected dialogs did not appear";
}

DialogScript& DialogScript::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::ThenMessage(std::string text, int answer) {
    // Text and answer are captured by copy, because the step runs long after this call has
    // returned.
    return Then([=](const DialogUser& box) {
        EXPECT_NE(box.Message().find(text), text.npos) << "expected \"" << text << "\" in \"" << box.Message() << "\"";
        box.Answer(answer);
    });
}

DialogScript& DialogScript::ThenEvery(Step step) {
    every_ = std::move(step);
    return *this;
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = DlgModalWindow();
    // The timer keeps firing while a step runs, so a dialog already being played must be passed
    // over. A new one opened by that step is not in the list and is played inside it.
    if (runningScript && dialog && std::ranges::count(runningScript->playing_, dialog) == 0)
        runningScript->Play(dialog);
}

void DialogScript::Play(HWND window) {
    const DialogUser dialog(window);
    playing_.push_back(window);
    if (steps_.empty() && every_) {
        every_(dialog);
    } else if (steps_.empty()) {
        ADD_FAILURE() << "unexpected dialog \"" << dialog.Title() << "\": " << dialog.Message();
    } else {
        // The step leaves the queue before it runs, since a dialog that it opens takes the next
        // one. If step 1 presses OK and a complaint appears, step 2 answers it before that press
        // returns.
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        step(dialog);
        EXPECT_NE(DlgModalWindow(), window) << "\"" << dialog.Title() << "\" was left open";
    }
    // Ends a dialog that is still open, so that the code waiting for it returns and the test can
    // go on.
    if (DlgModalWindow() == window)
        DlgEnd(window, 0);
    playing_.pop_back();
}
