// Every command of the design board's menu and of the editor's context menu, and on text also those that only the
// editor's keys give, given as the user gives it through the frame, on text and on a selected object, must do
// something that the user sees: the design as it is saved, the screen, what is selected, where the focus is, how the
// menus read, the clipboard or a dialog. A command that the menu greys is the greyed-commands sweep's; one that does
// nothing in a state where that is right is listed below, with why.
//
// Two commands that do the same from the same start are taken for a command that does another's work, unless they
// are listed as alike by design.
//
// `./test` gives every other run of six neighbouring commands; PLUMTAG_COMMAND_EFFECTS=all gives every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "dialogs/manager/dialog.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "support/command_walk.h"
#include "support/context_dialogs.h"
#include "support/dialog_script.h"
#include "support/object_kinds.h"
#include "support/pixels.h"
#include "support/sweep_slice.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "support/undo_judge.h"

namespace {

// The slice keeps runs of neighbours in the tables, which are the commands most alike, so that it can tell them apart.
constexpr size_t kRun = 6;
constexpr size_t kSliceEvery = 2;

bool SweepsAll() {
    return ::SweepsAll("PLUMTAG_COMMAND_EFFECTS");
}

/// Commands that rightly show nothing in the states of this sweep, with why.
struct Quiet {
    int command;
    const char* why;
};
constexpr Quiet kQuiet[] = {
    {cmd::UserInfoChanged, "the user information has not changed, so the fields show what they showed"},
    {cmd::AlignLeft, "the text is aligned left already"},
    {cmd::BringToFront, "the object made last is in front already"},
    {cmd::TextTool, "on text the text tool is chosen already"},
    {cmd::SelectTool, "on a selected object the select tool is chosen already"},
    {cmd::ArrangeIcons, "no window is minimised, so there are no icons to arrange"},
    {cmd::NextWindow, "the board is the only document window, so there is none to go to"},
    {cmd::PreviousWindow, "as the next window"},
    {cmd::NormalPosition, "the text is neither raised nor lowered"},
    {cmd::SingleSpacing, "the lines are single-spaced already"},
    {cmd::DecreaseIndent, "the text has no indent to take away"},
    {cmd::DecreaseFirstIndent, "the first line has no indent to take away"},
    {cmd::ShowGuides, "the design has no guides to show or hide"},
    {cmd::FocusFontList, "the boards of this sweep show no control strip, whose lists it opens; strip tests give it"},
    {cmd::FocusSizeBox, "as the font list"},
    {cmd::ContextHelp, "the help opens in a viewer of its own, outside the frame; the help's tests judge it"},
};

/// Pairs of commands that do the same thing by design in the states of this sweep, with why.
struct Alike {
    int command, other;
    const char* why;
};
constexpr Alike kAlike[] = {
    {cmd::ContextProperties, cmd::ObjectProperties,
     "the context menu's Properties is the Edit menu's, where it points"},
};

/// Commands that open a window with a loop of its own, which no script plays; their own tests give them.
constexpr int kOwnLoops[] = {cmd::CustomiseSpeedTools};

/// What the user can see of the program: the design as it would be saved, the frame on the screen without the
/// caret, what is selected, where the focus is, how the menu reads, the clipboard and the program's settings.
struct Seen {
    std::string saved;
    std::vector<uint32_t> screen;
    size_t aboveClient;  ///< The pixels of the caption and the menu bar, at the start of `screen`.
    std::string selection;
    std::string focus;
    std::map<int, MenuItemLook> menu;
    DWORD clipboard;
    std::string settings;

    bool operator==(const Seen&) const = default;
};

/// What the user saw after a command, in a form that the effects of two commands can be compared by. The caption,
/// which names each board with a number of its own, is left out, and the clipboard counts only as having changed or
/// not, since its number moves on from one board to the next.
std::string EffectOf(const Seen& after, const Seen& before) {
    std::string effect = after.saved + after.selection + after.focus + after.settings;
    const std::span<const uint32_t> client = std::span(after.screen).subspan(after.aboveClient);
    effect.append(reinterpret_cast<const char*>(client.data()), client.size_bytes());
    for (const auto& [id, look] : after.menu)
        effect += std::to_string(id) + look.text + (look.enabled ? "+" : "-") + (look.checked ? "x" : "o");
    effect += after.clipboard == before.clipboard ? "same clipboard" : "new clipboard";
    return std::to_string(std::hash<std::string>{}(effect));
}

bool AreAlike(int command, int other) {
    return std::ranges::any_of(kAlike, [&](const Alike& alike) {
        return (alike.command == command && alike.other == other) || (alike.command == other && alike.other == command);
    });
}

/// The kind and the id of the window with the focus, which are the same on every board.
std::string FocusNow() {
    char kind[64] = "";
    const HWND focus = GetFocus();
    GetClassNameA(focus, kind, sizeof kind);
    return std::string(kind) + " " + std::to_string(GetDlgCtrlID(focus));
}

Seen SeenNow(TestBoard& test) {
    test.Settle();
    RECT frame;
    GetWindowRect(AppTopWindow(), &frame);
    POINT client{0, 0};
    ClientToScreen(AppTopWindow(), &client);
    HideCaret(test.view.window);
    const HDC screen = GetDC(nullptr);
    Seen seen{SavedNow(test),
              GrabPixels(screen, frame).rows,
              static_cast<size_t>((frame.right - frame.left) * (client.y - frame.top)),
              test.Selection(),
              FocusNow(),
              MenuLooks(test.window, menu::Designer),
              GetClipboardSequenceNumber(),
              std::string(reinterpret_cast<const char*>(&AppPrefs()), sizeof(AppPreferences))};
    ReleaseDC(nullptr, screen);
    ShowCaret(test.view.window);
    return seen;
}

/// Puts back, when it ends, what a command may change of the program beyond its board: the strips of the frame and
/// the settings, so that each command starts where the others did.
class ProgramKept {
public:
    ProgramKept() : prefs_(AppPrefs()) {
        for (const Strip& strip : kStrips)
            shown_.push_back(FrameShowsStrip(strip.strip));
    }
    ~ProgramKept() {
        for (size_t i = 0; i < std::size(kStrips); ++i) {
            if (FrameShowsStrip(kStrips[i].strip) != shown_[i])
                SendMessageA(AppTopWindow(), WM_COMMAND, kStrips[i].toggle, 0);
        }
        AppPrefs() = prefs_;
    }
    ProgramKept(const ProgramKept&) = delete;
    ProgramKept& operator=(const ProgramKept&) = delete;

private:
    struct Strip {
        FrameStrip strip;
        int toggle;
    };
    static constexpr Strip kStrips[] = {{FrameStrip::SpeedTools, cmd::ShowSpeedTools},
                                        {FrameStrip::Control, cmd::ShowControlStrip},
                                        {FrameStrip::Status, cmd::ShowStatusStrip}};
    AppPreferences prefs_;
    std::vector<bool> shown_;
};

/// The commands that a user can give on a design board: its menu and the editor's context menu, and with `keys` also
/// those that only the editor's keys give, which are all for text.
std::vector<int> BoardCommands(bool keys) {
    const TestBoard probe;  // for the program's resources
    std::vector<int> commands;
    const auto add = [&](int id) {
        if (std::ranges::count(commands, id) == 0 && std::ranges::count(DesignerLeavingCommands(), id) == 0 &&
            std::ranges::count(kOwnLoops, id) == 0)
            commands.push_back(id);
    };
    for (const MenuEntry& entry : MenuCommands(menu::Designer))
        add(entry.id);
    for (const MenuEntry& entry : MenuCommands(menu::EditorContext))
        add(entry.id);
    for (int id : keys ? KeyCommands(accel::Editor) : std::vector<int>())
        add(id);
    return commands;
}

struct Tally {
    int given = 0, greyed = 0, dialogs = 0, quiet = 0;
};

/// Gives each command to a board made afresh by `make`, and judges that the user sees its effect.
void Sweep(const char* context, const std::vector<int>& commands, const std::function<void(TestBoard&)>& make,
           Tally& tally) {
    // A command that does what another does, from the same start, has the other's effect rather than its own.
    std::map<std::string, int> effects;
    const auto ownEffect = [&](int command, const std::string& effect) {
        const auto [first, isNew] = effects.emplace(effect, command);
        EXPECT_TRUE(isNew || AreAlike(command, first->second)) << "it does what command " << first->second << " does";
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        const int command = commands[i];
        if (!SweepsAll() && (i / kRun) % kSliceEvery != 0)
            continue;
        SCOPED_TRACE(std::string(context) + ", command " + std::to_string(command));
        const ProgramKept kept;
        TestBoard test;
        make(test);
        const std::map<int, bool> enabled = EnabledItems(test.window, menu::Designer);
        if (const auto item = enabled.find(command); item != enabled.end() && !item->second) {
            ++tally.greyed;
            continue;
        }
        const Seen before = SeenNow(test);
        std::string dialog;
        DialogScript script;
        script.ThenEvery([&](const DialogUser& opened) {
            if (dialog.empty())
                dialog = "dialog " + opened.Title();
            DismissDialog(opened);
            if (IsWindowVisible(opened.Window()) && DlgModalWindow() == opened.Window())
                opened.IsEnabled(IDOK) ? opened.Ok() : opened.Answer(IDOK);
        });
        constexpr UINT kLookEvery = 100;
        const UINT_PTR timer = SetTimer(nullptr, 0, kLookEvery, CancelSystemDialogs);
        SendMessageA(AppTopWindow(), WM_COMMAND, command, 0);
        test.Settle();
        KillTimer(nullptr, timer);
        ++tally.given;
        if (!dialog.empty()) {
            ++tally.dialogs;
            ownEffect(command, dialog);
            continue;
        }
        const bool quiet = std::ranges::any_of(kQuiet, [&](const Quiet& q) { return q.command == command; });
        const Seen after = SeenNow(test);
        if (after == before) {
            tally.quiet += quiet;
            EXPECT_TRUE(quiet) << "nothing that the user sees changed";
        } else if (!quiet) {
            // A quiet command may still bring the status strip up to date with a new board, which is no effect.
            ownEffect(command, EffectOf(after, before));
        }
    }
}

}  // namespace

TEST(CommandEffects, EveryCommandOnTextShowsWhatItDid) {
    Tally tally;
    Sweep(
        "text", BoardCommands(true),
        [](TestBoard& test) {
            test.Type("Ada Lovelace");
            test.Press(key::Ctrl | key::Shift | VK_LEFT);
        },
        tally);
    std::printf(
        "command-effects sweep on text%s: %d commands given (%d opened a dialog, %d rightly quiet), %d greyed\n",
        SweepsAll() ? "" : " (a slice)", tally.given, tally.dialogs, tally.quiet, tally.greyed);
    EXPECT_GT(tally.given, 0);
}

TEST(CommandEffects, EveryCommandOnAnObjectShowsWhatItDid) {
    const std::vector<ObjectKind> kinds = DrawnObjectKinds();
    ASSERT_FALSE(kinds.empty());
    Tally tally;
    // A second object, so that there is something to bring a shape in front of or behind.
    Sweep(
        "object", BoardCommands(false),
        [&](TestBoard& test) {
            kinds.front().Make(test);
            kinds.back().Make(test);
        },
        tally);
    std::printf(
        "command-effects sweep on objects%s: %d commands given (%d opened a dialog, %d rightly quiet), %d greyed\n",
        SweepsAll() ? "" : " (a slice)", tally.given, tally.dialogs, tally.quiet, tally.greyed);
    EXPECT_GT(tally.given, 0);
}
