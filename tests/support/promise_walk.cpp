/*
 * Sweeps a window's promises by trying them in windows made afresh, and gathers broken ones as
 * lines of text that `ReportBreaches` sorts into known faults and test failures. `Keep` is the
 * core of it: it makes a state, looks, acts with a `DialogCatcher` alive, looks again, and
 * compares the two `Sight` maps by name. `SweepOfferedItems` keeps a promise twice, by menu and by
 * key, and compares the outcomes, while `CheckKeyPromises` works on the lists alone and leaves to
 * `PressKeys` what only pressing can judge. The noted dialog titles are one list shared by the
 * whole process, so it must be cleared before a first look.
 */
#include "support/promise_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "dialogs/manager/dialog.h"
#include "dialogs/strips/popup_help.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/clipboard.h"
#include "docwin/scrolling.h"
#include "platform/base/scoped.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/command_walk.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/view_user.h"

namespace {

// Holds at most 255 characters; a longer title is cut, so two titles that differ only beyond that
// read the same.
std::string WindowText(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string RectText(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

/// The top-level windows of the program that can be seen, the frame aside.
std::string ShownWindows() {
    // The callback cannot capture, so the list travels to it through the LPARAM.
    std::vector<std::string> shown;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            if (IsWindowVisible(window) && window != theFrame.window)
                reinterpret_cast<std::vector<std::string>*>(list)->push_back(ClassOf(window) + " \"" +
                                                                             WindowText(window) + "\"");
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    // Sorted, so that a mere change in the order of enumeration does not read as a change of the
    // windows.
    std::ranges::sort(shown);
    std::string text;
    for (const std::string& window : shown)
        text += window + "; ";
    return text;
}

std::string DocumentWindows() {
    std::string text;
    // The walk goes from the top of the Z order down, so bringing another document to the front
    // changes this text even when no window moves.
    for (HWND child = GetWindow(theFrame.mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetParent(child) != theFrame.mdiClient)
            continue;
        RECT rect{};
        GetWindowRect(child, &rect);
        text += WindowText(child) +
                (IsIconic(child)   ? " minimised"
                 : IsZoomed(child) ? " maximised"
                                   : "") +
                " at " + RectText(rect) + (IsWindowVisible(child) ? "" : " hidden") + "; ";
    }
    // The active child is asked for separately, because the list above does not say whether its
    // first window is the active one.
    const auto active = reinterpret_cast<HWND>(SendMessageA(theFrame.mdiClient, WM_MDIGETACTIVE, 0, 0));
    return text + "in front: " + (active ? WindowText(active) : "none");
}

// The wish for a strip and its standing on the screen are told apart, so a strip that is wanted
// but not visible reads "wanted" without a place.
std::string StripSlot(const FrameStripSlot& slot) {
    std::string text = slot.wanted ? "wanted" : "not wanted";
    if (slot.current && IsWindowVisible(slot.current)) {
        RECT rect{};
        GetWindowRect(slot.current, &rect);
        text += " shown at " + RectText(rect);
    }
    return text;
}

template <typename Record>
std::string BytesOf(const Record& record) {
    // The record is hashed as raw bytes, so a change in a field shows without the fields being
    // named here. The number tells that something differs, not what.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return std::to_string(std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes), sizeof record}));
}

// The order matters where two names share a key: `KeyOfName` reads both, but `KeyName` writes the
// first. "BkSpc" is read as VK_BACK and written back as "Backspace".
constexpr struct {
    const char* name;
    KeyCode key;
} kKeyNames[] = {
    {"Backspace", VK_BACK}, {"BkSpc", VK_BACK},    {"Tab", VK_TAB},      {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},
    {"Space", VK_SPACE},    {"PgUp", VK_PRIOR},    {"PageUp", VK_PRIOR}, {"PgDn", VK_NEXT},     {"PageDown", VK_NEXT},
    {"End", VK_END},        {"Home", VK_HOME},     {"Left", VK_LEFT},    {"Up", VK_UP},         {"Right", VK_RIGHT},
    {"Down", VK_DOWN},      {"Insert", VK_INSERT}, {"Ins", VK_INSERT},   {"Delete", VK_DELETE}, {"Del", VK_DELETE},
    {"=", VK_OEM_PLUS},     {"-", VK_OEM_MINUS},   {"Num+", VK_ADD},     {"Num-", VK_SUBTRACT},
};

/// One key name, without modifiers; 0 when it is none the sweep knows.
KeyCode KeyOfName(const std::string& name) {
    // The virtual key codes of letters and digits are their upper-case ASCII codes, so "w" and "W"
    // both give 'W'.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    if (name.size() >= 2 && name[0] == 'F' && std::all_of(name.begin() + 1, name.end(), ::isdigit)) {
        // "F7" gives VK_F1 + 6, which is VK_F7; "F25" gives 0. A lone "F" never gets here, since
        // the test above takes it as the letter.
        const int number = std::atoi(name.c_str() + 1);
        return number >= 1 && number <= 24 ? VK_F1 + number - 1 : 0;
    }
    // These names must match exactly, case included: "Esc" is found, "ESC" is not.
    for (const auto& known : kKeyNames) {
        if (name == known.name)
            return known.key;
    }
    return 0;
}

/// A key with its modifiers, such as "Ctrl+Shift+W", "Alt-BkSpc" or "Ctrl +", which stands for the numeric pad's.
KeyCode ParseKey(std::string text) {
    std::erase(text, ' ');
    KeyCode modifiers = 0;
    for (bool more = true; more;) {
        more = false;
        // A pass tries the modifiers in one fixed order, and passes repeat until one strips
        // nothing, so they may be written in any order. "Shift+Ctrl+W" loses Shift in the first
        // pass and Ctrl in the second, and the third leaves "W".
        for (const auto& [name, bit] : {std::pair{"Ctrl", key::Ctrl}, {"Shift", key::Shift}, {"Alt", key::Alt}}) {
            const std::string prefix = name;
            if (text.size() > prefix.size() + 1 && text.starts_with(prefix) &&
                (text[prefix.size()] == '+' || text[prefix.size()] == '-')) {
                // Both '+' and '-' join a modifier to its key, so "Alt-BkSpc" reads as Alt with
                // VK_BACK.
                modifiers |= bit;
                text.erase(0, prefix.size() + 1);
                more = true;
            }
        }
    }
    if (text.empty()) {
        return 0;
    }
    // "Ctrl +" and "Ctrl -" of the zoom items name the numeric pad's keys, which the manual writes out.
    if ((text == "+" || text == "-") && modifiers != 0)
        return modifiers | (text == "+" ? VK_ADD : VK_SUBTRACT);
    const KeyCode key = KeyOfName(text);
    // The modifiers are dropped when the name is unknown; otherwise the result would be non-zero
    // and callers, which take 0 for "no key", would press a bare modifier.
    return key ? modifiers | key : 0;
}

std::string Trimmed(std::string text) {
    // The parameter is unsigned because `isspace` is undefined for negative values, which a plain
    // char beyond ASCII can have.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    while (!text.empty() && blank(text.front()))
        text.erase(0, 1);
    return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    // `getline` yields no empty part after a final separator, so " Left | Moves |" gives two
    // parts, not three. An empty part between two separators is kept.
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(Trimmed(part));
    return parts;
}

/// The keys of one cell of the manual's table: "Ctrl+N, Ctrl+O", "Tab, Shift+Tab", "Ctrl with + and - on the
/// numeric pad".
std::vector<KeyCode> KeysOfCell(const std::string& cell) {
    // Tested before the split at commas, since this phrase holds two keys without one between
    // them.
    if (cell.starts_with("Ctrl with + and -"))
        return {key::Ctrl | VK_ADD, key::Ctrl | VK_SUBTRACT};
    std::vector<KeyCode> keys;
    for (const std::string& part : Split(cell, ',')) {
        // A name that cannot be read fails the test at once, but the other keys of the cell are
        // still taken.
        if (const KeyCode key = ParseKey(part))
            keys.push_back(key);
        else
            ADD_FAILURE() << "the manual's key table names a key that the sweep cannot read: " << part;
    }
    return keys;
}

}  // namespace

// With before {focus: a, view: x} and after {clipboard: 1, focus: b} the result is "clipboard,
// focus, view": one is new, one differs, one is gone. The order is fixed by the maps, so two
// results can be compared as plain strings.
std::string Changes(const Sight& before, const Sight& after) {
    std::string changed;
    for (const auto& [name, shown] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != shown)
            changed += (changed.empty() ? "" : ", ") + name;
    }
    // Only names that vanished are left to find here; those in both maps were judged by the first
    // loop.
    for (const auto& [name, shown] : before) {
        if (!after.contains(name))
            changed += (changed.empty() ? "" : ", ") + name;
    }
    return changed;
}

void LookAtProgram(Sight& sight) {
    sight["windows"] = ShownWindows();
    std::string dialogs;
    // This is a log rather than what stands on the screen, so a dialog that opened and was
    // cancelled before the look still counts as a change.
    for (const std::string& title : DialogCatcher::Opened())
        dialogs += "\"" + title + "\" ";
    sight["dialogs"] = dialogs;
    sight["document windows"] = DocumentWindows();
    // Windows raises this number whenever the clipboard's contents change, so copying the same
    // thing once more is seen too.
    sight["clipboard"] = std::to_string(GetClipboardSequenceNumber());
    sight["strips"] = StripSlot(theFrame.speedTools) + "; " + StripSlot(theFrame.controlStrip) + "; " +
                      StripSlot(theFrame.statusStrip);
    HWND focus = GetFocus();
    // Class and control id are used rather than the handle, which would differ between two windows
    // made afresh and make equal outcomes look unlike.
    sight["focus"] = focus ? ClassOf(focus) + " " + std::to_string(GetDlgCtrlID(focus)) : "none";
    sight["settings"] = BytesOf(AppPrefs()) + (PopHelpIsOn() ? " popup help" : "") + (TipIsOn() ? " tips" : "");
}

void LookAtView(Sight& sight, ViewUser& user, const DocView& view) {
    sight["view"] = "zoom " + std::to_string(view.zoom) + " mode " + std::to_string(static_cast<int>(view.zoomMode)) +
                    " at pixel " + std::to_string(WpvPixelsX(view, view.originX)) + "," +
                    std::to_string(WpvPixelsY(view, view.originY)) + " flags " + std::to_string(view.flags.Bits()) +
                    " design " + std::to_string(view.blockIndex) + "." + std::to_string(view.designIndex) + " side " +
                    std::to_string(view.side);
    sight["document flags"] =
        std::to_string(view.document->flags.Bits()) + " " + std::to_string(view.document->flags2.Bits()) + " snap " +
        std::to_string(view.document->snapToGrid) + " " + std::to_string(view.document->snapFlags.Bits());
    sight["selection"] = user.Selection();
}

// Gives the ids in the order of the walk. Unticking one item and ticking another changes the text,
// so a moved check mark is seen.
std::string CheckMarks(HWND window, int menuId) {
    std::string marks;
    for (const OfferedItem& item : OfferedItems(window, menuId)) {
        if (item.checked)
            marks += std::to_string(item.id) + " ";
    }
    return marks;
}

// The program's part is filled in first, so it is there even when the window has gone. `view` is
// read only after the window is known to stand; without it the names below stay out of the map,
// and `Changes` lists them as gone.
bool LookAtDocumentWindow(Sight& sight, HWND window, int menuId, ViewUser& user, const DocView& view) {
    LookAtProgram(sight);
    if (!IsWindow(window))
        return false;
    LookAtView(sight, user, view);
    sight["undo"] = user.MenuItem(cmd::Undo);
    sight["check marks"] = CheckMarks(window, menuId);
    return true;
}

KeyCode ShortcutOf(const std::string& itemText) {
    // The first tab or backspace splits the text: in "Cut\tCtrl+X" it is at index 3, and "Ctrl+X"
    // from index 4 on is parsed. Without one the item has no key.
    const size_t separator = itemText.find_first_of("\t\b");
    return separator == std::string::npos ? 0 : ParseKey(itemText.substr(separator + 1));
}

// Modifiers come out as Ctrl, Alt, Shift however they were written, so one key has one name in the
// faults and `KnownBreach` entries can rely on it.
std::string KeyName(KeyCode code) {
    std::string name;
    if (code & key::Ctrl)
        name += "Ctrl+";
    if (code & key::Alt)
        name += "Alt+";
    if (code & key::Shift)
        name += "Shift+";
    const int virtualKey = VirtualKey(code);
    // Named before the table is searched, where these keys stand as "Num+" and "Num-".
    if (virtualKey == VK_ADD || virtualKey == VK_SUBTRACT)
        return name + (virtualKey == VK_ADD ? "pad +" : "pad -");
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return name + "F" + std::to_string(virtualKey - VK_F1 + 1);
    for (const auto& known : kKeyNames) {
        if (known.key == virtualKey)
            return name + known.name;
    }
    // What is left is taken to be a letter or digit, whose virtual key code is its own character.
    return name + static_cast<char>(virtualKey);
}

std::vector<ManualKey> ManualKeys() {
    const char* source = std::getenv("PLUMTAG_SOURCE");
    // An expectation does not stop the function: it goes on from the current directory, and if the
    // manual cannot be opened the result is an empty list beside the failure.
    EXPECT_TRUE(source);
    std::ifstream manual(std::string(source ? source : ".") + "\\docs\\manual\\keyboard.md");
    EXPECT_TRUE(manual) << "the manual's key table cannot be read";
    std::vector<ManualKey> keys;
    std::string table;
    for (std::string line; std::getline(manual, line);) {
        // Prose between the tables and the rule under a head are passed over; only rows remain.
        if (!line.starts_with("|") || line.starts_with("|---"))
            continue;
        // The first bar is cut off, or the split would begin with an empty cell and move the
        // others along by one.
        const std::vector<std::string> cells = Split(line.substr(1), '|');
        if (cells.size() < 2)
            continue;
        // A table's head names the windows it is about, and its second cell is empty.
        if (cells[1].empty()) {
            // The title holds for the rows below it until the next head, and `CheckKeyPromises`
            // picks rows by it.
            table = cells[0];
            continue;
        }
        // "with Shift, ..." gives each key of the line a second meaning, with Shift held.
        const bool withShift = cells[1].find("with Shift") != std::string::npos;
        // A cell "Left, Right" whose meaning mentions "with Shift" gives four entries, Left,
        // Shift+Left, Right and Shift+Right, with the same table and meaning.
        for (KeyCode key : KeysOfCell(cells[0])) {
            keys.push_back({table, key, cells[1]});
            if (withShift)
                keys.push_back({table, key | key::Shift, cells[1]});
        }
    }
    return keys;
}

// Defined here so that the header can hold a mere pointer and need not include the dialog script's
// own header. That is why the destructor must delete it by hand.
struct DialogCatcher::Script {
    DialogScript script;
};

namespace {

/// The program's own dialogs that have stood for this many turns of the timer are ones that the script does not
/// play, such as those that run a loop of their own.
constexpr int kUnplayedTurns = 4;

// Runs from whatever message loop dispatches the timer, a dialog's own modal loop included. That
// lets it act while the command that opened the dialog has not yet returned to the sweep.
void CALLBACK CancelUnplayedDialogs(HWND, UINT, UINT_PTR, DWORD) {
    for (HWND dialog = FindWindowA("#32770", nullptr); dialog;
         dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) {
        if (!IsWindowVisible(dialog))
            continue;
        DialogCatcher::Opened().push_back(WindowText(dialog));
        // Posted rather than sent, so the callback returns first and the box then ends from its
        // own loop.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    // `standing` counts the turns that a dialog has been found ready, from one call to the next.
    // `seen` is built anew and replaces it, so a dialog that closes, hides or is disabled for a
    // turn starts again from 1.
    static std::map<HWND, int> standing;
    std::map<HWND, int> seen;
    for (HWND dialog = FindWindowA(kDialogClass, nullptr); dialog;
         dialog = FindWindowExA(nullptr, dialog, kDialogClass, nullptr)) {
        // A dialog disabled by another one in front of it is not counted, so the front one is
        // dealt with first.
        if (!IsWindowVisible(dialog) || !IsWindowEnabled(dialog))
            continue;
        seen[dialog] = standing[dialog] + 1;
        // Tested for equality, so a dialog that stands on after the fourth turn, at about 200 ms,
        // is not noted and cancelled again by this branch.
        if (seen[dialog] == kUnplayedTurns) {
            DialogCatcher::Opened().push_back(WindowText(dialog));
            DialogUser(dialog).Cancel();
        }
    }
    standing = seen;
}

}  // namespace

// Two means work side by side: the script answers the dialogs it is given to play, and the timer
// takes those that it does not reach. The timer has no window, so the id that SetTimer returns is
// the only handle for stopping it.
DialogCatcher::DialogCatcher() : script_(new Script), timer_(SetTimer(nullptr, 0, 50, CancelUnplayedDialogs)) {
    script_->script.ThenEvery([](const DialogUser& dialog) {
        // A dialog without a title is noted by its message, so that the log still tells which it
        // was.
        Opened().push_back(dialog.Title().empty() ? dialog.Message() : dialog.Title());
        dialog.Cancel();
    });
}

DialogCatcher::~DialogCatcher() {
    // Stopped before the leftovers are closed, so the callback does not go on counting them.
    KillTimer(nullptr, timer_);
    delete script_;
    // A modeless dialog or a window of its own that a command left open goes, so that the next case starts afresh.
    std::vector<HWND> open;
    // The windows are gathered first and closed afterwards, because closing one while the
    // enumeration runs would change what is being enumerated.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            const std::string name = ClassOf(window);
            if (IsWindowVisible(window) && (name == kDialogClass || name == "#32770"))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&open));
    for (HWND window : open) {
        // Leftovers go into the same log, so a command whose whole effect is a modeless dialog
        // still shows a change once the catcher has ended.
        Opened().push_back(WindowText(window));
        if (ClassOf(window) == kDialogClass)
            DialogUser(window).Cancel();
        else
            SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
}

// Shared by all catchers and not cleared by them; whoever compares two looks must clear it before
// the first, as `Keep` and `ChangedByEach` do.
std::vector<std::string>& DialogCatcher::Opened() {
    static std::vector<std::string> opened;
    return opened;
}

void ReportBreaches(const std::vector<std::string>& faults, std::span<const KnownBreach> known) {
    std::vector<bool> met(known.size());
    for (const std::string& fault : faults) {
        // Both texts must occur in the fault, and the first entry that fits takes it. If two
        // entries fit the same faults, the later one is reported as not met, so narrower entries
        // belong before wider ones.
        const auto breach = std::ranges::find_if(known, [&](const KnownBreach& entry) {
            return fault.find(entry.where) != std::string::npos && fault.find(entry.fault) != std::string::npos;
        });
        if (breach == known.end()) {
            ADD_FAILURE() << fault;
            continue;
        }
        met[breach - known.begin()] = true;
        std::printf("  known: %s\n", fault.c_str());
    }
    // An entry that nothing matched is printed and does not fail the run.
    for (size_t entry = 0; entry < known.size(); ++entry) {
        if (!met[entry])
            std::printf("  a known fault was not met in this run, which a slice may not reach (%s: %s): %s\n",
                        known[entry].where, known[entry].fault, known[entry].why);
    }
}

namespace {

// Clears the program's clipping through its own call and then the system's clipboard, so that what
// an earlier case copied does not decide what this one can paste. If another process holds the
// clipboard open, its contents stay.
void EmptyTheClipboard() {
    WpvClipClear();
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

/// What a promise did: what could be seen afterwards, the names of what changed, and what a new layout of the window
/// then changed of it, which shows that the action left the window at odds with itself.
struct Outcome {
    Sight after;
    std::string changed;
    std::string unsteady;
};

/// Makes the state afresh, keeps the promise as `give` does, and looks.
Outcome Keep(const PromiseState& state, const std::function<void(PromiseCase&)>& give) {
    // The order is part of the result: the clipboard is emptied before the window is made, the
    // window settles before the first look, and the dialog log is cleared before it too, so
    // `before` holds no trace of setting up.
    EmptyTheClipboard();
    const std::unique_ptr<PromiseCase> made = state.make();
    made->Settle();
    DialogCatcher::Opened().clear();
    const Sight before = made->Look();
    {
        // The inner block ends the catcher before the second look. Dialogs that the action left
        // open are thereby closed and logged, and do not stand in the list of windows.
        const DialogCatcher catcher;
        give(*made);
        made->Settle();
    }
    Outcome outcome{made->Look(), "", ""};
    outcome.changed = Changes(before, outcome.after);
    // Done only after `changed` is fixed, so what the new layout alters is never counted as the
    // action's doing.
    made->LayOutAgain();
    // Only the view is compared. A case whose look has no "view", such as one whose window has
    // gone, is passed as steady.
    if (const Sight again = made->Look(); again.contains("view") && again.at("view") != outcome.after.at("view"))
        outcome.unsteady = "leaves the view as \"" + outcome.after.at("view") +
                           "\", which laying the window out again "
                           "makes \"" +
                           again.at("view") + "\"";
    return outcome;
}

std::string Quoted(const Sight& sight, const std::string& name) {
    const auto shown = sight.find(name);
    return shown == sight.end() ? "nothing" : "\"" + shown->second + "\"";
}

/// Whether the two ways gave alike: the same things changed, and those that read the same in every case read the same.
/// Window titles and the clipboard's count of changes differ from case to case, so only that they changed counts.
std::string Unlike(const Outcome& chosen, const Outcome& pressed) {
    // The lists of names are compared first. If choosing changed "selection" and the key changed
    // nothing, the text is "changes nothing where choosing the item changes selection".
    if (chosen.changed != pressed.changed) {
        std::string unlike = "changes " + (pressed.changed.empty() ? "nothing" : pressed.changed) +
                             " where choosing the item changes " +
                             (chosen.changed.empty() ? "nothing" : chosen.changed);
        if (pressed.changed.find("windows") != std::string::npos)
            unlike +=
                "; the windows read " + Quoted(pressed.after, "windows") + " and " + Quoted(chosen.after, "windows");
        return unlike;
    }
    static const std::set<std::string> kPerCase = {"windows", "document windows", "clipboard"};
    // With equal lists, the values of names that both looks have are compared, and the first
    // difference is returned. An empty result means alike.
    for (const auto& [name, shown] : chosen.after) {
        const auto other = pressed.after.find(name);
        if (!kPerCase.contains(name) && other != pressed.after.end() && other->second != shown)
            return "leaves " + name + " reading \"" + other->second + "\" where choosing the item leaves \"" + shown +
                   "\"";
    }
    return "";
}

// With `every` at 3, cases 0, 3 and 6 are taken. The count runs on across states: after 10
// candidates in one state, the next state's first is case 10, and its third, case 12, is taken, so
// states of one menu can try different items. `every` must be at least 1. In the whole sweep the
// count is not touched.
bool InSlice(PromiseTally& tally, int every) {
    return SweepsAll("PLUMTAG_PROMISES") || tally.cases++ % every == 0;
}

/// A slice presses the keys of every this many items of the system menu, which are the same in every state.
constexpr int kSystemSlice = 3;

/// The system menu's items that are a loop of the system's own, moving or sizing the window by the keys.
constexpr int kSystemLoops[] = {SC_MOVE, SC_SIZE};

struct Offered {
    std::vector<OfferedItem> items;
    std::vector<OfferedItem> system;
};

Offered OfferedIn(const PromiseState& state, const PromiseMenus& menus) {
    Offered offered;
    // This window serves only for reading the menus; the items are tried in others, made by
    // `Keep`.
    const std::unique_ptr<PromiseCase> made = state.make();
    made->Settle();
    for (int menuId : menus.menus) {
        for (const OfferedItem& item : OfferedItems(made->Window(), menuId)) {
            // A command found in several menus is kept once, as the first of them shows it.
            if (std::ranges::none_of(offered.items, [&](const OfferedItem& seen) { return seen.id == item.id; }))
                offered.items.push_back(item);
        }
    }
    // The system menu of a document window is the system's own, with its own keys written in it.
    const ScopedMenu holder(CreateMenu());
    // The system menu is hung under a temporary menu so that the walk meets it as a popup, named
    // "System".
    AppendMenuA(holder.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(GetSystemMenu(made->Window(), FALSE)), "System");
    offered.system = OfferedItems(made->Window(), 0, holder.Get());
    // Detached again because destroying a menu destroys its submenus as well, and this one belongs
    // to the window.
    RemoveMenu(holder.Get(), 0, MF_BYPOSITION);
    return offered;
}

}  // namespace

std::string ChangedBy(const PromiseState& state, const std::function<void(PromiseCase&)>& give) {
    return Keep(state, give).changed;
}

std::vector<std::string> ChangedByEach(const PromiseState& state, std::span<const KeyCode> keys) {
    std::vector<std::string> changes;
    std::unique_ptr<PromiseCase> made;
    for (KeyCode key : keys) {
        // A window is kept for the next key as long as nothing changed, which saves making one per
        // key. If of three keys only the second changes something, two windows are made: one for
        // the first two, one for the third.
        if (!made) {
            EmptyTheClipboard();
            made = state.make();
            made->Settle();
        }
        DialogCatcher::Opened().clear();
        const Sight before = made->Look();
        {
            const DialogCatcher catcher;
            PressInFront(key);
            made->Settle();
        }
        // One entry is added per key, even an empty one, so the result can be indexed like `keys`;
        // `PressKeys` does so.
        changes.push_back(Changes(before, made->Look()));
        if (!changes.back().empty())
            made.reset();
    }
    return changes;
}

std::vector<KeyCode> StrayKeys(const AccelTable& table, std::span<const KeyCode> ownKeys) {
    std::vector<KeyCode> keys = {VK_ESCAPE};
    // Before the taken keys are struck out there are 117: Esc, 11 function keys with each of 4
    // modifier sets, and 36 letters and digits with each of the 2 sets that hold Ctrl. F1 is not
    // among them.
    for (KeyCode modifiers : {0, key::Shift, key::Ctrl, key::Ctrl | key::Shift}) {
        for (int function = VK_F2; function <= VK_F12; ++function)
            keys.push_back(modifiers | function);
        if (modifiers & key::Ctrl) {
            for (char key = 'A'; key <= 'Z'; ++key)
                keys.push_back(modifiers | key);
            for (char key = '0'; key <= '9'; ++key)
                keys.push_back(modifiers | key);
        }
    }
    std::erase_if(keys, [&](KeyCode key) { return AccelLookup(table, key) || std::ranges::count(ownKeys, key); });
    return keys;
}

std::vector<ManualKey> CheckKeyPromises(const KeyPromises& promises, std::vector<std::string>& faults) {
    std::vector<ManualKey> manual;
    for (const ManualKey& key : ManualKeys()) {
        // The title must match in full, so a table renamed in the manual drops out of the check
        // until `manualTables` follows.
        if (std::ranges::count(promises.manualTables, key.table))
            manual.push_back(key);
    }
    // Compares the parsed key, modifiers included, so the spelling in the menu does not matter:
    // "Alt-BkSpc" matches Alt with VK_BACK.
    const auto shownBy = [&](KeyCode key) {
        return std::ranges::find_if(promises.items,
                                    [&](const OfferedItem& item) { return ShortcutOf(item.text) == key; });
    };
    // First direction: what the window gives must be told somewhere, in a menu or in the manual.
    for (const auto& [key, command] : KeysOfTable(*promises.table)) {
        const bool inManual = std::ranges::any_of(manual, [&](const ManualKey& listed) { return listed.key == key; });
        if (shownBy(key) == promises.items.end() && !inManual)
            faults.push_back(promises.window + ": " + KeyName(key) + " gives command " + std::to_string(command) +
                             ", but neither the menus nor the manual's key table say so");
    }
    std::vector<ManualKey> unshown;
    for (const ManualKey& key : manual) {
        // Second direction: what the manual tells must be given, by the key table or by the window
        // itself. A key that is not given is a fault at once and is left out of the result, since
        // pressing it would only report it twice.
        const bool given = AccelLookup(*promises.table, key.key) != 0 || std::ranges::count(promises.ownKeys, key.key);
        if (!given)
            faults.push_back(promises.window + ": the manual's key table promises " + KeyName(key.key) + " (" +
                             key.meaning + "), which the window does not give");
        else if (shownBy(key.key) == promises.items.end())
            unshown.push_back(key);
    }
    return unshown;
}

KeyPresses PressKeys(std::span<const PromiseState> states, const std::string& window, std::span<const ManualKey> manual,
                     std::span<const KeyCode> stray, int strayStateSlice, std::vector<std::string>& faults) {
    KeyPresses presses;
    for (const ManualKey& key : manual) {
        bool didSomething = false;
        // The states are tried in order until the key changes something, since a key may have
        // nothing to act on in some of them.
        for (size_t state = 0; state < states.size() && !didSomething; ++state) {
            // Counts presses, not keys: a key that first does something in the third state adds 3.
            ++presses.manual;
            const Outcome pressed = Keep(states[state], [&](PromiseCase&) { PressInFront(key.key); });
            didSomething = !pressed.changed.empty();
            if (!pressed.unsteady.empty())
                faults.push_back(states[state].name + ": " + KeyName(key.key) +
                                 ", which the manual's key table says "
                                 "does \"" +
                                 key.meaning + "\", " + pressed.unsteady);
        }
        if (!didSomething)
            faults.push_back(window + ": the manual's key table says that " + KeyName(key.key) + " does \"" +
                             key.meaning + "\", but it changes nothing that can be seen");
    }
    // With a slice of 3 and 7 states, states 0, 3 and 6 are used; the whole sweep uses a step of
    // 1. The slice must not be 0, or the loop would not advance.
    const size_t every = SweepsAll("PLUMTAG_PROMISES") ? 1 : static_cast<size_t>(strayStateSlice);
    for (size_t state = 0; state < states.size(); state += every) {
        const std::vector<std::string> changes = ChangedByEach(states[state], stray);
        presses.stray += static_cast<int>(stray.size());
        for (size_t key = 0; key < stray.size(); ++key) {
            // Only a change of the selection by itself is let pass; "focus, selection" is a fault.
            if (!changes[key].empty() && changes[key] != "selection")
                faults.push_back(states[state].name + ": " + KeyName(stray[key]) +
                                 ", which neither the menus nor the manual name, changes " + changes[key]);
        }
    }
    return presses;
}

std::vector<OfferedItem> OfferedInAny(std::span<const PromiseState> states, std::span<const int> menus) {
    std::vector<OfferedItem> items;
    for (const PromiseState& state : states) {
        const std::unique_ptr<PromiseCase> made = state.make();
        made->Settle();
        for (int menuId : menus) {
            for (const OfferedItem& item : OfferedItems(made->Window(), menuId)) {
                // Kept once per text, where `OfferedIn` keeps once per id. An item whose wording
                // differs between states therefore appears in each wording, and a key written in
                // just one of them is still found by `CheckKeyPromises`.
                if (std::ranges::none_of(items, [&](const OfferedItem& seen) { return seen.text == item.text; }))
                    items.push_back(item);
            }
        }
    }
    return items;
}

namespace {

// A timer callback is given no pointer of the caller's, so the items pass through this variable
// from `ReadOpenMenu` to `RightClickMenuItems`.
std::vector<OfferedItem> readMenu;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
    const HWND popup = FindWindowA("#32768", nullptr);
    // The timer is left running here, so the next turn tries again until the menu is on the
    // screen.
    if (!popup || !IsWindowVisible(popup))
        return;
    // Stopped before the walk, so the menu is read once.
    KillTimer(nullptr, timer);
    const auto menu = reinterpret_cast<HMENU>(SendMessageA(popup, kGetMenu, 0, 0));
    const ScopedMenu holder(CreateMenu());
    AppendMenuA(holder.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Strip");
    // Its state was set before it opened, so the walk sends its message to nobody's window.
    readMenu = OfferedItems(nullptr, 0, holder.Get());
    // The popup is the program's own menu and must be detached, or it would be destroyed along
    // with the temporary one.
    RemoveMenu(holder.Get(), 0, MF_BYPOSITION);
    // Ends the menu's modal loop without a choice, which lets the click that opened it return to
    // `RightClickMenuItems`.
    EndMenu();
}

}  // namespace

std::vector<OfferedItem> RightClickMenuItems(HWND window, POINT at) {
    // Cleared first, so the items of an earlier menu are not returned when this click opens none.
    readMenu.clear();
    // Must be set before the click is sent: while the menu is open the call below does not return,
    // and only the timer, served by the menu's loop, can read and close it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, ReadOpenMenu);
    SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    // Needed when no menu opened and the callback never stopped the timer; after a menu was read
    // it merely finds nothing to stop.
    KillTimer(nullptr, timer);
    return readMenu;
}

void PressInFront(KeyCode key) {
    // The top window and the key table are looked up at the moment of the press, so the key goes
    // by whichever window is in front then.
    PressKey(key, AppTopWindow(), theFrame.currentAccel);
}

void SweepOfferedItems(std::span<const PromiseState> states, const PromiseMenus& menus, PromiseTally& tally,
                       std::vector<std::string>& faults) {
    for (const PromiseState& state : states) {
        const Offered offered = OfferedIn(state, menus);
        for (const OfferedItem& item : offered.items) {
            // `InSlice` stands last on purpose: it counts when it is called, so greyed items and
            // those left alone do not use up a place in the slice.
            if (!item.enabled || std::ranges::count(menus.notChosen, item.id) || !InSlice(tally, menus.slice))
                continue;
            const std::string where =
                state.name + ": " + item.popup + " > " + item.text + " (" + std::to_string(item.id) + ")";
            ++tally.items;
            // Sent rather than posted, so the command has run, dialogs cancelled, by the time
            // `Keep` settles the window.
            const Outcome chosen =
                Keep(state, [&](PromiseCase&) { SendMessageA(AppTopWindow(), WM_COMMAND, item.id, 0); });
            // The whole sweep records what each item did.
            if (SweepsAll("PLUMTAG_PROMISES"))
                std::printf("  %s changes %s\n", where.c_str(),
                            chosen.changed.empty() ? "nothing" : chosen.changed.c_str());
            // A ticked item shows what is chosen already, as a tool does; chosen again it may change nothing.
            if (chosen.changed.empty() && !item.checked)
                faults.push_back(where + " is offered, but choosing it changes nothing that can be seen");
            if (!chosen.unsteady.empty())
                faults.push_back(where + " " + chosen.unsteady);
            // An item without a readable key is tested by choosing alone.
            if (const KeyCode key = ShortcutOf(item.text)) {
                ++tally.keys;
                // The key is pressed in a state of its own, made afresh, so both ways start alike
                // and neither sees what the other did.
                const Outcome pressed = Keep(state, [&](PromiseCase&) { PressInFront(key); });
                // An unsteady view after the key is reported only when both ways agree otherwise,
                // so one key gives at most one fault.
                if (const std::string unlike = Unlike(chosen, pressed); !unlike.empty())
                    faults.push_back(where + ": its key " + KeyName(key) + " " + unlike);
                else if (!pressed.unsteady.empty())
                    faults.push_back(where + ": its key " + KeyName(key) + " " + pressed.unsteady);
            }
        }
        for (const OfferedItem& item : offered.system) {
            const KeyCode key = ShortcutOf(item.text);
            // Moving and sizing are left out because they would wait in a loop for further keys.
            // As above, the slice is asked last.
            if (!menus.systemMenu || !key || std::ranges::count(kSystemLoops, item.id) || !InSlice(tally, kSystemSlice))
                continue;
            ++tally.keys;
            // System items go out as WM_SYSCOMMAND to the window itself. Only the likeness of the
            // two ways is judged here: an item that changes nothing either way is no fault.
            const Outcome chosen =
                Keep(state, [&](PromiseCase& made) { SendMessageA(made.Window(), WM_SYSCOMMAND, item.id, 0); });
            const Outcome pressed = Keep(state, [&](PromiseCase&) { PressInFront(key); });
            if (const std::string unlike = Unlike(chosen, pressed); !unlike.empty())
                faults.push_back(state.name + ": System > " + item.text + ": its key " + KeyName(key) + " " + unlike);
        }
    }
}
