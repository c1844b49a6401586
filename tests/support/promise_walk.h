// What a window promises its user, and what a user can see change when a promise is kept. A window promises each item
// that its menus offer, the key written beside an item, and the keys of the manual's key table; a sweep keeps each
// promise as a user would and compares what could be seen before and after.
//
//     const Sight before = look();
//     PressKey(key::Ctrl | 'B', AppTopWindow(), theFrame.currentAccel);
//     EXPECT_NE(Changes(before, look()), "");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/win32.h"
#include "runtime/messages.h"
#include "support/command_walk.h"
#include "support/sweep_slice.h"

class ViewUser;
struct DocView;

/// What a user can see, each thing by name: the file, the selection, the windows and so on.
using Sight = std::map<std::string, std::string>;

/// The names of the things that differ, separated by commas; empty when none does.
std::string Changes(const Sight& before, const Sight& after);

/// What the program shows whatever window is in front: its windows and dialogs, the document windows and which is in
/// front, what each shows of its size, the clipboard, the strips and the settings.
void LookAtProgram(Sight& sight);

/// What a view shows: its zoom and scroll place, its tool and flags, and the selection.
void LookAtView(Sight& sight, ViewUser& user, const DocView& view);

/// The check marks that a window's menu shows, which tell what a setting or the typing format now is.
std::string CheckMarks(HWND window, int menuId);

/// What the program shows and, while `window` stands, what its view shows, its Edit menu's undo and its menu's check
/// marks. False when the window has gone.
bool LookAtDocumentWindow(Sight& sight, HWND window, int menuId, ViewUser& user, const DocView& view);

/// The key that a menu item's text shows after its tab or backspace ("Ctrl+X", "F7", "Alt-BkSpc", "Ctrl +"), or 0.
KeyCode ShortcutOf(const std::string& itemText);

/// A key as the manual writes it: "Ctrl+Shift+W".
std::string KeyName(KeyCode code);

/// One line's key of the manual's key table, with the title of the table it stands in and what it says the key does.
struct ManualKey {
    std::string table;
    KeyCode key;
    std::string meaning;
};

/// Every key of the manual's key table, read from the manual in the checkout.
std::vector<ManualKey> ManualKeys();

/// Cancels every dialog and message box that opens while it lives, the system's too, and notes their titles. What
/// stays open of the program's own windows when it ends is closed.
class DialogCatcher {
public:
    DialogCatcher();
    ~DialogCatcher();
    DialogCatcher(const DialogCatcher&) = delete;
    DialogCatcher& operator=(const DialogCatcher&) = delete;

    /// The titles of the dialogs that opened, in order.
    static std::vector<std::string>& Opened();

private:
    struct Script;
    Script* script_;
    UINT_PTR timer_;
};

/// A promise that a sweep finds broken and that is not kept yet: a fault whose case names `where` and whose words hold
/// `fault` is printed as known instead of failing.
struct KnownBreach {
    const char* where;
    const char* fault;
    const char* why;  ///< What goes wrong, for the reader.
};

/// Fails each fault that no known breach covers, prints those that one does, and names the breaches that were not met.
void ReportBreaches(const std::vector<std::string>& faults, std::span<const KnownBreach> known);

/// A window made afresh in one state of a sweep; it goes when this goes.
class PromiseCase {
public:
    virtual ~PromiseCase() = default;
    /// The window in front, which the keys reach and whose menus are walked.
    virtual HWND Window() = 0;
    /// Everything that a user can see now.
    virtual Sight Look() = 0;
    /// Serves messages and idle jobs until there are none.
    virtual void Settle() = 0;
    /// Lays the window out again, as a change of the system's metrics does; what an action did must hold through it.
    virtual void LayOutAgain() {}
};

struct PromiseState {
    std::string name;
    std::function<std::unique_ptr<PromiseCase>()> make;
};

/// What a sweep walks in each state: the menus of the window, beside its system menu, and the commands that it
/// leaves alone because what they do lies outside what it sees.
struct PromiseMenus {
    std::vector<int> menus;
    std::span<const int> notChosen;
    int slice;               ///< Every this many items are chosen in a slice.
    bool systemMenu = true;  ///< Not the frame's: its Close ends the program.
};

struct PromiseTally {
    int cases = 0, items = 0, keys = 0;
};

/// Chooses every item that the menus offer in each state, each in a window made afresh, and presses the key written
/// beside it, through the frame's loop and the key table of the window in front; notes a fault where an offered item
/// changes nothing, and where its key does otherwise than choosing it.
void SweepOfferedItems(std::span<const PromiseState> states, const PromiseMenus& menus, PromiseTally& tally,
                       std::vector<std::string>& faults);

/// The items of the menus as they read in any of the states, each command once.
std::vector<OfferedItem> OfferedInAny(std::span<const PromiseState> states, std::span<const int> menus);

/// The items of the context menu that a right click at a point of a window opens, as the click sets them, read while
/// the menu is open; the menu is then closed without a choice. Empty when no menu opened.
std::vector<OfferedItem> RightClickMenuItems(HWND window, POINT at);

/// Presses a key as a user does, through the frame's loop and the key table of the window in front.
void PressInFront(KeyCode key);

/// Makes the state afresh, does what `give` does, and names what changed that a user can see; empty when nothing did.
std::string ChangedBy(const PromiseState& state, const std::function<void(PromiseCase&)>& give);

/// Presses each key in turn in the state, made afresh once and again after a key that changed something, and gives
/// for each key what it changed.
std::vector<std::string> ChangedByEach(const PromiseState& state, std::span<const KeyCode> keys);

/// The keys that a kind of window gives and promises: its key table, the items of its menus as they read in one of
/// its states, the tables of the manual that are about it, and the keys that it serves itself, outside its table.
struct KeyPromises {
    std::string window;
    const struct AccelTable* table;
    std::vector<OfferedItem> items;
    std::vector<std::string> manualTables;
    std::vector<KeyCode> ownKeys;
};

/// The keys that a window's table and `ownKeys` leave free, which must change nothing but the caret: the function keys,
/// Ctrl and Ctrl+Shift with a letter or a digit, and Esc. Alt with a letter opens a menu by its mnemonic, and is left
/// to the menus.
std::vector<KeyCode> StrayKeys(const struct AccelTable& table, std::span<const KeyCode> ownKeys);

struct KeyPresses {
    int manual = 0, stray = 0;
};

/// Presses each of the manual's keys that no item shows in the states until one changes something, and each of the
/// stray keys in every `strayStateSlice`-th state (every state when the whole sweep runs), where it must change nothing
/// but the selection; notes a fault for each that does otherwise.
KeyPresses PressKeys(std::span<const PromiseState> states, const std::string& window, std::span<const ManualKey> manual,
                     std::span<const KeyCode> stray, int strayStateSlice, std::vector<std::string>& faults);

/// Notes a fault for each key of the table that neither a menu item nor the manual names, and for each key that the
/// manual names for the window and the window does not give. Gives the manual's keys for the window that no item
/// shows, which only pressing them can judge.
std::vector<ManualKey> CheckKeyPromises(const KeyPromises& promises, std::vector<std::string>& faults);
