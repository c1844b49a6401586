/*
 * Drives dialogs through keys, mouse messages and scripted answers, and checks focus, clicks,
 * painting, memory blocks and the state of the owner window. The fixture installs the test dialogs
 * and then makes an owner; most tests open the same modeless form on it, whose procedure notes
 * clicks in a vector at file scope. A modal dialog holds its caller until it closes, so the steps
 * that answer it are queued in a DialogScript before the call that runs it. Emptying
 * AppSystemFlags in the middle of a test switches it to the old shell's behaviour.
 */
#include <gtest/gtest.h>

#include "dialogs/ctl3d.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/layout.h"
#include "dialogs/manager/painting.h"
#include "dialogs/manager/record.h"
#include "dialogs/message_box.h"
#include "foundation/memory.h"
#include "foundation/resource_file.h"
#include "res/dialogs.h"
#include "runtime/help.h"
#include "runtime/modules.h"
#include "runtime/system_flags.h"
#include "support/dialog_script.h"
#include "support/test_dialogs.h"

namespace {

std::vector<int> clicks;

// A command counts as a click when the high word of wParam is 2; commands with another code leave
// the list alone. The result is 1 for WM_INITDIALOG and 0 for everything else, recorded clicks
// included.
LRESULT RecordClicks(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == 2)
        clicks.push_back(LOWORD(wParam));
    return message == WM_INITDIALOG;
}

class DialogManager : public testing::Test {
protected:
    void SetUp() override {
        UseTestDialogs();
        owner = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    }
    HWND OpenForm() const { return DlgCreateModeless(AppMainModule, form::Dialog, owner, RecordClicks); }

    HWND owner = nullptr;
};

}  // namespace

TEST_F(DialogManager, KeysMoveTheFocusAndPressButtons) {
    using namespace form::id;
    const DialogUser dialog(OpenForm());
    EXPECT_EQ(dialog.FocusId(), Name);
    // With Centre checked, Tab from Bold enters the group there. With Right disabled, Down from
    // Centre reaches Align, and Alt+R moves nothing and clicks nothing.
    DgiSetCheck(dialog.Window(), Centre, 1);
    DgiEnable(dialog.Window(), Right, false);

    // The rows share one dialog, so each starts from the focus the row before it left: Shift+Tab
    // goes from Name to Cancel, and so the next Return clicks IDCANCEL instead of IDOK. A clicked
    // of 0 means that no click may arrive. Ctrl+Alt+B must not act as Alt+B does.
    const struct {
        KeyCode key;
        int focus, clicked;
    } steps[] = {
        {VK_RETURN, Name, IDOK},
        {key::Shift | VK_TAB, Cancel, 0},
        {VK_RETURN, Cancel, IDCANCEL},
        {key::Alt | 'W', form::id::Width, 0},
        {key::Alt | 'M', form::id::Width, More},
        {key::Ctrl | key::Alt | 'B', form::id::Width, 0},
        {key::Alt | 'B', Bold, Bold},
        {VK_TAB, Centre, 0},
        {VK_DOWN, Align, Align},
        {VK_UP, Centre, Centre},
        {key::Alt | 'R', Centre, 0},
        {key::Shift | VK_TAB, Bold, 0},
        {VK_ESCAPE, Bold, IDCANCEL},
    };
    for (const auto& step : steps) {
        clicks.clear();
        dialog.Press(step.key);
        EXPECT_EQ(dialog.FocusId(), step.focus) << "step " << &step - steps;
        EXPECT_EQ(clicks, step.clicked ? std::vector{step.clicked} : std::vector<int>{}) << "step " << &step - steps;
    }

    // The last step left the focus on Bold, and a disabled control cannot keep it, so it has to
    // move on.
    DgiEnable(dialog.Window(), Bold, false);
    EXPECT_EQ(dialog.FocusId(), Centre);
}

TEST_F(DialogManager, TheMouseReachesOnlyEnabledControls) {
    HWND window = OpenForm();
    // The second pass sends the same press and release to the disabled button, so the single click
    // expected afterwards belongs to the first pass.
    for (bool enabled : {true, false}) {
        RECT button;
        DgiEnable(window, form::id::More, enabled);
        DgiGetRect(window, form::id::More, button);
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP})
            SendMessage(window, message, 0, PackPoint({button.left + 4, button.top + 4}));
    }
    EXPECT_EQ(clicks, std::vector<int>{form::id::More});
}

TEST_F(DialogManager, TheFrameIsPaintedOnlyOnTheOldShell) {
    HWND window = OpenForm();
    EXPECT_FALSE(DlgPaintFrame3d(window, true));
    AppSystemFlags = {};
    EXPECT_TRUE(DlgPaintFrame3d(window, true));
    DialogUser(window).Screenshot("old_frame");
}

TEST_F(DialogManager, TheSystemsDialogsGetTheir3dLibraryOnlyOnTheOldShell) {
    // Loading succeeds even where nothing is to be loaded, so its result does not tell whether the
    // library is present. GetModuleHandleA does, and it adds no reference that would keep the
    // library in memory.
    EXPECT_TRUE(Ctl3dLoad());
    EXPECT_EQ(GetModuleHandleA("CTL3D32.DLL"), nullptr);
    EXPECT_FALSE(Ctl3dRegisterApp(AppMainModule));
    EXPECT_FALSE(Ctl3dNotifyColorChange());

    AppSystemFlags = {};
    EXPECT_TRUE(Ctl3dLoad());
    EXPECT_NE(GetModuleHandleA("CTL3D32.DLL"), nullptr);
    Ctl3dFree();
    EXPECT_EQ(GetModuleHandleA("CTL3D32.DLL"), nullptr);
    EXPECT_FALSE(Ctl3dUnregisterApp(AppMainModule));
}

TEST_F(DialogManager, ARecordOutlivesItsWindowWhileItIsHeld) {
    // Blocks that a first opening leaves allocated are thus already in the count, and the
    // comparison at the end sees just the second form.
    DestroyWindow(OpenForm());
    const int blocks = MemBlockCount();
    HWND window = OpenForm();
    DialogRecord* record = DlgGetRecord(window);
    DestroyWindow(window);
    EXPECT_EQ(DgiSend(window, form::id::Name, WM_GETTEXTLENGTH), 0);
    EXPECT_TRUE(DlgRelease(record));
    EXPECT_EQ(MemBlockCount(), blocks);
}

TEST_F(DialogManager, ALayoutThatIsCutShortDoesNotLoad) {
    const auto body = RsxLoadRecord(RsxSource::Program, form::Dialog, RsxType::DialogLayout);
    for (size_t size = 0; size < body.size(); ++size)
        EXPECT_EQ(DlgReadTemplate(body.Span().first(size)), nullptr) << size;
    EXPECT_EQ(DlgRunModal(AppMainModule, 999, owner, nullptr), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// The message that tells of it comes once the owner is enabled again, so that the owner is active after it, as it is
// after a dialog that was made, and the keys go to it.
TEST_F(DialogManager, ADialogThatMemoryRanShortForLeavesItsOwnerActive) {
    // Loaded before failures are simulated, so that the refused allocations fall in the run of the
    // dialog and not in the loading of its layout.
    const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(AppMainModule, form::Dialog));
    ShowWindow(owner, SW_SHOW);
    SetFocus(owner);
    ASSERT_EQ(GetActiveWindow(), owner);

    DialogScript script;
    script.ThenMessage("Out of memory");
    // The first allocation is refused, and so is its second try once the reserve has gone.
    MemSetReserve();
    MemSimulateFailures(2);
    EXPECT_EQ(DlgRunModalTemplate(AppMainModule, *layout, owner, RecordClicks), -1);
    MemSimulateFailures(0);
    MemSetReserve();
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(DialogManager, EscapeAnswersAMessageBoxByItsType) {
    // Closing a modeless dialog must not answer the next modal one.
    SendMessage(OpenForm(), WM_CLOSE, 0, 0);

    const struct {
        UINT type;
        int result;
    } cases[] = {{MB_YESNO, IDNO}, {MB_OK, IDOK}, {MB_YESNOCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDRETRY}};
    // Escape gives No in a Yes/No box, OK where that is the one button, and Cancel where there is
    // one. An Abort/Retry/Ignore box stays open on Escape, so the script has to answer it.
    for (const auto& c : cases) {
        DialogScript script;
        script.Then([&](const DialogUser& box) {
            EXPECT_FALSE(IsWindowEnabled(owner));
            EXPECT_EQ(box.FocusId(), message_box::id::Button1);
            box.Press(VK_ESCAPE);
            if (c.type == MB_ABORTRETRYIGNORE)
                box.Answer(IDRETRY);
        });
        EXPECT_EQ(MsgBox(owner, "Sure?", "Question", c.type), c.result);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(DialogManager, AMessageBoxFitsItsTextAndCanBeNested) {
    DialogScript script;
    script.Then([&](const DialogUser& box) {
        EXPECT_EQ(box.Text(message_box::id::Button4), "&Help");
        // The call returns the topic set before it, so it reads the box's 42 and leaves it in
        // place; the last line of the test reads the topic in the same way once the box has gone.
        EXPECT_EQ(HelpSetContext(42), 42);
        EXPECT_TRUE(box.Message().starts_with("Plums && figs"));
        box.Screenshot("message_box");

        RECT text, again, button;
        DgiGetRect(box.Window(), message_box::id::Text, text);
        DgiGetRect(box.Window(), message_box::id::Button1, button);
        MsgBoxBroadcast(WM_WININICHANGE, 0, 0);
        DgiGetRect(box.Window(), message_box::id::Text, again);
        EXPECT_EQ(text, again);
        EXPECT_TRUE(text.top >= 0 && text.bottom <= button.top);

        EXPECT_EQ(MsgBox(box.Window(), "Inner", "", MB_OKCANCEL), IDCANCEL);
        box.Answer(IDYES);
    });
    // This step is played while the first is still running, when the inner box opens from within
    // it.
    script.ThenMessage("Inner", IDCANCEL);
    const char* text = "Plums & figs are in season, and this line is rather wider than the buttons.\nTwo\nThree\nFour";
    EXPECT_EQ(MsgBox(owner, text, "Fruit", MB_YESNOCANCEL | MB_ICONQUESTION, 42), IDYES);
    EXPECT_EQ(HelpSetContext(0), kNoHelpTopic);
}
