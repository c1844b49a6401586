#include "support/layout_walk.h"

#include <gtest/gtest.h>

#include "dialogs/manager/dialog.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/layout.h"
#include "foundation/resource_file.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "support/program_start.h"

namespace {

// Null between visits. It is set before the dialog is created and cleared after it is closed, so
// commands sent at either end still find their list.
OpenLayout* opened = nullptr;

LRESULT NoteCommands(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return 1;  // the focus goes to the first tab stop
    if (message == WM_COMMAND && opened)
        opened->commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return 0;
}

/// Stands in for a control class that a dialog's own code registers. Like those, it hands the keys that it does not
/// use to the dialog.
LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == msg::KeyStroke)
        return SendMessageA(GetParent(window), msg::UnusedKey, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// A class that several items share is registered at the first of them and found at the next.
// CS_GLOBALCLASS lets layouts of the other module use it too.
void RegisterMissingClasses(const DialogTemplate& layout) {
    for (const DialogTemplateItem& item : layout.items) {
        if (WNDCLASSA known; !GetClassInfoA(AppMainModule, item.className, &known))
            DlgRegisterHostClass(item.className, CS_GLOBALCLASS, StandInProc, AppMainModule);
    }
}

HWND Owner() {
    static HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return owner;
}

HWND Open(HMODULE module, int id) {
    const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(module, id));
    if (!layout)
        return nullptr;
    // A tab page is shown as a dialog of its own.
    layout->style = (layout->style & ~WS_CHILD) | WS_POPUP | WS_CAPTION;
    RegisterMissingClasses(*layout);
    return DlgCreate(module, *layout, Owner(), NoteCommands);
}

// The window is destroyed only if it still exists once the record has been released. Both members
// end up null, so a second call does nothing.
void Close(OpenLayout& open) {
    if (open.record)
        DlgRelease(open.record);
    if (IsWindow(open.window))
        DestroyWindow(open.window);
    open.record = nullptr;
    open.window = nullptr;
}

}  // namespace

void OpenLayout::Reopen() {
    Close(*this);
    window = Open(module, id);
    record = DlgGetRecord(window);
    // Closing the old dialog or creating the new one can itself send commands, so the list is
    // emptied last.
    commands.clear();
}

int WalkLayouts(const std::function<void(OpenLayout&)>& visit, const std::function<bool(HMODULE, int)>& chosen) {
    StartProgramForTests();
    int visited = 0;
    for (RsxSource source : {RsxSource::Shared, RsxSource::Program}) {
        const HMODULE module = source == RsxSource::Program ? AppMainModule : nullptr;
        for (int id = 1; id <= INT16_MAX; ++id) {
            // The seek comes first, so `chosen` is asked only about ids that have a layout.
            if (!RsxSeek(source, *RsxFile(source), id, RsxType::DialogLayout) || (chosen && !chosen(module, id)))
                continue;
            // The members left out are null or empty, so the Close at the start of Reopen finds
            // nothing to do.
            OpenLayout open{(module ? "dialog_" : "shared_dialog_") + std::to_string(id), module, id};
            SCOPED_TRACE(open.name);
            opened = &open;
            open.Reopen();
            // A layout that does not open is reported and counted, and the walk goes on to the
            // next id.
            EXPECT_TRUE(open.record) << "the layout cannot be opened";
            if (open.record)
                visit(open);
            Close(open);
            opened = nullptr;
            ++visited;
        }
    }
    return visited;
}

void RegisterStandInClasses(HMODULE module, int id) {
    if (const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(module, id)); layout)
        RegisterMissingClasses(*layout);
}

void EachLayoutId(const std::function<void(HMODULE, int)>& visit) {
    StartProgramForTests();
    for (RsxSource source : {RsxSource::Shared, RsxSource::Program}) {
        for (int id = 1; id <= INT16_MAX; ++id) {
            if (RsxSeek(source, *RsxFile(source), id, RsxType::DialogLayout))
                visit(source == RsxSource::Program ? AppMainModule : nullptr, id);
        }
    }
}

void PressKey(KeyCode code, HWND commandWindow, const AccelTable* table) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    // Posted key messages leave the thread's key state alone, so the modifiers are put into it by
    // hand; 0x80 is the bit that says a key is down.
    const auto hold = [&](int virtualKey, bool down) { state[virtualKey] = down ? 0x80 : 0; };
    hold(VK_SHIFT, code & key::Shift);
    hold(VK_CONTROL, code & key::Ctrl);
    hold(VK_MENU, code & key::Alt);
    SetKeyboardState(state);

    // With Alt, or alone for F10, a key comes as a system key, with the context bit when Alt is held.
    const bool alt = (code & key::Alt) != 0;
    constexpr LPARAM kRepeatOnce = 1;
    constexpr LPARAM kAltHeld = LPARAM{1} << 29;
    // The arrows and the block above them are the keys beside the numeric pad, which come with the extended flag.
    constexpr LPARAM kExtendedKey = LPARAM{1} << 24;
    const int virtualKey = VirtualKey(code);
    const bool extended =
        (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT || virtualKey == VK_DELETE;
    // Read once, before the key is served, because the key may move the focus or close the window.
    HWND focus = GetFocus();
    // Alt+Down, for example, goes out as WM_SYSKEYDOWN with 0x21000001: one repeat, the extended
    // flag and the Alt bit.
    PostMessageA(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey,
                 kRepeatOnce | (alt ? kAltHeld : 0) | (extended ? kExtendedKey : 0));
    for (int turns = 0; AppPumpMessage(commandWindow ? commandWindow : focus, PumpMode::NoWait, table); ++turns)
        ASSERT_LT(turns, 10000) << "the key never stops causing messages";

    // Lets the modifiers go again, or later code that reads the key state would find them held.
    hold(VK_SHIFT, false);
    hold(VK_CONTROL, false);
    hold(VK_MENU, false);
    SetKeyboardState(state);
}
