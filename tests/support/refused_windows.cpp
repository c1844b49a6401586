/*
 * Installs a CBT hook on the current thread that turns down the first windows created of one
 * class, then lets the rest through. The hook procedure reaches its object through the single
 * pointer `current`, so only one such object may live at a time.
 */
#include "support/refused_windows.h"

#include "dialogs/manager/dialog.h"
#include "support/context_dialogs.h"
#include "support/dialog_script.h"

namespace {

// A hook procedure is told nothing of whoever set it.
RefusedWindows* current = nullptr;

}  // namespace

RefusedWindows::RefusedWindows(const char* className, int count)
    : className_(className), left_(count), hook_(SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {
    current = this;
}

RefusedWindows::~RefusedWindows() {
    UnhookWindowsHookEx(hook_);
    current = nullptr;
}

LRESULT CALLBACK RefusedWindows::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && current && current->left_ > 0) {
        char name[256] = "";
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (current->className_ == name) {
            --current->left_;
            ++current->refused_;
            // Anything but 0 keeps the window from being made.
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

RefusedDialog WithDialogWindowRefused(const std::function<void()>& act) {
    RefusedDialog outcome;
    DialogScript script;
    script.ThenEvery([&](const DialogUser& dialog) {
        outcome.said.push_back(dialog.Message());
        DismissDialog(dialog);
    });
    // Left at its default count of 1, the refusal is spent on the first window of the class, so
    // later ones, such as a dialog reporting the failure, can open.
    const RefusedWindows refusal(kDialogClass);
    act();
    outcome.asked = refusal.Refused() > 0;
    return outcome;
}
