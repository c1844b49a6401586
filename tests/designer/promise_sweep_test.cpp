// Every promise that a design window makes holds: each item that its menus, its context menu and its system menu
// offer changes something that the user can see when it is chosen, each key written beside an item does what
// choosing the item does, each key of its key table is named by a menu or the manual's key table, each key that the
// manual names does something, and a key that nothing names changes nothing but the caret. Keys go as a user's go:
// through the frame's message loop and the key table of the window in front.
//
// `./test` runs a slice of the cases; PLUMTAG_PROMISES=all runs every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/board.h"
#include "designer/module.h"
#include "designer/windows/board_windows.h"
#include "dialogs/strips/strip_record.h"
#include "docwin/module.h"
#include "objects/frames/navigation.h"
#include "objects/frames/text_frame.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shared_resources.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/command_walk.h"
#include "support/object_kinds.h"
#include "support/promise_walk.h"
#include "support/test_board.h"
#include "support/undo_judge.h"

namespace {

/// A design window made afresh in a state, with a second one where the state needs it.
class BoardCase : public PromiseCase {
public:
    HWND Window() override { return main.window; }
    void Settle() override {
        main.Settle();
        RedrawWindow(AppTopWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        main.Settle();
    }
    Sight Look() override;
    /// Makes the frame, and so the design window, a little narrower and gives it its width back, as the user may.
    void LayOutAgain() override {
        if (!IsWindow(main.window))
            return;
        RECT place{};
        GetWindowRect(AppTopWindow(), &place);
        for (const int narrower : {1, 0}) {
            MoveWindow(AppTopWindow(), place.left, place.top, place.right - place.left - narrower,
                       place.bottom - place.top, true);
            main.Settle();
        }
    }
    ~BoardCase() override {
        for (TestBoard* board : {&main, other.get()}) {
            if (board && IsWindow(board->window))
                board->doc.modified = false;
        }
    }

    TestBoard main;
    std::unique_ptr<TestBoard> other;
};

Sight BoardCase::Look() {
    Sight sight;
    if (LookAtDocumentWindow(sight, main.window, menu::Designer, main, main.view)) {
        sight["file"] = std::to_string(std::hash<std::string>{}(SavedNow(main)));
        sight["modified"] = main.doc.modified ? "yes" : "no";
        // The categories that the variation bar offers.
        sight["variation bar"] = std::to_string(main.Design().varyMask.Bits());
    }
    return sight;
}

void TypeInTheFirstItem(TestBoard& test) {
    test.Type("Ada");
}

/// Back into the text of the first item, as a click there would go.
void IntoTheFirstItem(TestBoard& test) {
    test.Command(cmd::TextTool);
    auto* frame = As<TextFrame>(test.designs.Item(0, 0, "Name"));
    ASSERT_TRUE(frame);
    TfrActivateAt(*frame->flow, test.view, FlowEnd::End);
    test.Settle();
}

PromiseState Made(std::string name, std::function<void(BoardCase&)> make) {
    return {std::move(name), [make] {
                auto made = std::make_unique<BoardCase>();
                make(*made);
                return std::unique_ptr<PromiseCase>(std::move(made));
            }};
}

std::vector<PromiseState> States() {
    std::vector<PromiseState> states = {
        // First, so that the manual's keys, which are pressed until they do something, meet the whole sheet too.
        Made("a caret in the text in full-page view",
             [](BoardCase& made) {
                 TypeInTheFirstItem(made.main);
                 made.main.Command(cmd::FullPage);
             }),
        Made("a caret in the text", [](BoardCase& made) { TypeInTheFirstItem(made.main); }),
        Made("a range of the text selected",
             [](BoardCase& made) {
                 TypeInTheFirstItem(made.main);
                 made.main.Press(key::Shift | VK_HOME);
             }),
        // What the keys of formats take away, so that they have something to take away.
        Made("a range of formatted text selected",
             [](BoardCase& made) {
                 TypeInTheFirstItem(made.main);
                 made.main.Press(key::Shift | VK_HOME);
                 for (int command : {cmd::Superscript, cmd::DoubleSpacing, cmd::IncreaseIndent,
                                     cmd::IncreaseFirstIndent, cmd::AlignRight, cmd::Bold})
                     made.main.Command(command);
             }),
        Made("the select tool with nothing selected",
             [](BoardCase& made) {
                 TypeInTheFirstItem(made.main);
                 made.main.Command(cmd::SelectTool);
             }),
    };
    for (const ObjectKind& kind : ObjectKinds(TestBoard().doc.menu)) {
        states.push_back(Made("the select tool on " + kind.name, [kind](BoardCase& made) {
            TypeInTheFirstItem(made.main);
            kind.Make(made.main);
        }));
    }
    states.push_back(Made("a caret in the text with text on the clipboard", [](BoardCase& made) {
        TypeInTheFirstItem(made.main);
        made.main.Press(key::Shift | VK_HOME);
        made.main.Command(cmd::Copy);
        made.main.Press(VK_END);
    }));
    states.push_back(Made("a caret in the text with a drawn object on the clipboard", [](BoardCase& made) {
        TypeInTheFirstItem(made.main);
        ObjectKinds(made.main.doc.menu).back().Make(made.main);
        made.main.Command(cmd::Copy);
        IntoTheFirstItem(made.main);
    }));
    states.push_back(Made("a caret in the text of one of two design windows", [](BoardCase& made) {
        made.other = std::make_unique<TestBoard>();
        TypeInTheFirstItem(*made.other);
        SendMessageA(theFrame.mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(made.main.window), 0);
        TypeInTheFirstItem(made.main);
    }));
    return states;
}

/// Items whose effect lies outside what the sweep sees or that end the program, which it names instead of choosing.
constexpr int kNotChosen[] = {cmd::Exit,
                              cmd::HelpContents,
                              cmd::HelpCommands,
                              cmd::HelpKeyboard,
                              cmd::HelpOnHelp,
                              cmd::Send,
                              cmd::ConvertObject,
                              cmd::ContextConvertObject,
                              cmd::FirstVerb,
                              cmd::FirstVerb + 1,
                              cmd::FirstVerb + 2,
                              cmd::FirstVerb + 3,
                              cmd::LastVerb,
                              cmd::FirstContextVerb,
                              cmd::FirstContextVerb + 1,
                              cmd::FirstContextVerb + 2,
                              cmd::FirstContextVerb + 3,
                              cmd::FirstContextVerb + 4};
constexpr char kNotChosenText[] =
    "Exit, the Help items (the browser), Send (the mail program), Convert and the verbs of an OLE object (the "
    "system's dialog and the object's server)";

/// Keys that a design window serves itself: Tab and Shift+Tab go from text to text, Ctrl+Tab types a tab, Alt+F4
/// closes the frame through its system menu, and Ctrl+F4 and Ctrl+F6 are the system menu's of a document window.
const std::vector<KeyCode> kOwnKeys = {VK_TAB,           key::Shift | VK_TAB, key::Ctrl | VK_TAB,
                                       key::Alt | VK_F4, key::Ctrl | VK_F4,   key::Ctrl | VK_F6};

/// The frame with no document in it.
class FrameCase : public PromiseCase {
public:
    HWND Window() override { return theFrame.window; }
    void Settle() override {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&message);
    }
    Sight Look() override {
        Sight sight;
        LookAtProgram(sight);
        sight["check marks"] = CheckMarks(theFrame.window, menu::Frame);
        return sight;
    }
};

constexpr int kItemSlice = 20;
constexpr int kStrayStateSlice = 7;

}  // namespace

TEST(PromiseSweep, EveryOfferedItemAndItsKeyDoWhatTheySay) {
    StartDesignerForTests();
    const std::vector<PromiseState> states = States();
    PromiseTally tally;
    std::vector<std::string> faults;
    SweepOfferedItems(states, {{menu::Designer, menu::EditorContext}, kNotChosen, kItemSlice}, tally, faults);
    std::printf("promises of a design window%s: %zu states, %d items chosen, %d keys pressed\n",
                SweepsAll("PLUMTAG_PROMISES") ? "" : " (a slice)", states.size(), tally.items, tally.keys);
    for (const PromiseState& state : states)
        std::printf("  state: %s\n", state.name.c_str());
    std::printf("  not chosen, as what they do lies outside what the sweep sees: %s\n", kNotChosenText);
    ReportBreaches(faults, {});
}

TEST(PromiseSweep, TheFrameWithoutADocumentKeepsItsPromises) {
    StartDesignerForTests();
    ASSERT_EQ(FrameActiveChild(), nullptr);
    const PromiseState states[] = {
        {"the frame with no document", [] { return std::unique_ptr<PromiseCase>(new FrameCase); }}};
    PromiseTally tally;
    std::vector<std::string> faults;
    SweepOfferedItems(states, {{menu::Frame}, kNotChosen, 1, false}, tally, faults);
    const int menus[] = {menu::Frame};
    // Alt+F4 is the system menu's, which ends the program.
    const std::vector<KeyCode> systemKeys = {key::Alt | VK_F4};
    CheckKeyPromises({"the frame", theFrame.accel, OfferedInAny(states, menus), {"in every window"}, systemKeys},
                     faults);
    std::printf(
        "promises of the frame with no document: %d items chosen, %d keys pressed; its system menu's Close "
        "(Alt+F4) is not chosen, as it ends the program\n",
        tally.items, tally.keys);
    ReportBreaches(faults, {});
}

/// The strips that the frame shows for a design window, by their place, so that each case finds them afresh.
struct StripSlotName {
    const char* name;
    FrameStripSlot FrameState::*slot;
    int showCommand;
};
constexpr StripSlotName kStripSlots[] = {{"the control strip", &FrameState::controlStrip, cmd::ShowControlStrip},
                                         {"the status strip", &FrameState::statusStrip, cmd::ShowStatusStrip},
                                         {"the speed tools", &FrameState::speedTools, cmd::ShowSpeedTools}};

/// The strips keep their places and whether they are shown from one window to the next; each case starts from the
/// places that they had at first.
void PutStripsBack(const std::vector<StripPosition>& places) {
    for (size_t slot = 0; slot < std::size(kStripSlots); ++slot) {
        const FrameStripSlot& frameSlot = theFrame.*kStripSlots[slot].slot;
        if (!frameSlot.wanted)
            SendMessageA(AppTopWindow(), WM_COMMAND, kStripSlots[slot].showCommand, 0);
        if (const HeldStrip strip(frameSlot.current); strip && strip->position != places[slot])
            StripSetPosition(*strip, places[slot]);
    }
}

/// Chooses each item that the context menu of `window()` offers at `at()` in the state, sent to the window as the menu
/// sends it, each in the state made afresh.
int SweepContextMenu(const PromiseState& state, const std::function<HWND()>& window, const std::function<POINT()>& at,
                     std::vector<std::string>& faults) {
    std::vector<OfferedItem> items;
    {
        const auto made = state.make();
        made->Settle();
        items = RightClickMenuItems(window(), at());
    }
    if (items.empty())
        faults.push_back(state.name + ": a right click opens no menu");
    int chosen = 0;
    for (const OfferedItem& item : items) {
        if (!item.enabled)
            continue;
        ++chosen;
        const std::string changed =
            ChangedBy(state, [&](PromiseCase&) { SendMessageA(window(), WM_COMMAND, item.id, 0); });
        if (changed.empty() && !item.checked)
            faults.push_back(state.name + ": its menu's " + item.text + " (" + std::to_string(item.id) +
                             ") is offered, but choosing it changes nothing that can be seen");
    }
    return chosen;
}

POINT FarEndOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // The far end of a strip holds no tool.
    return {client.right - 2, client.bottom / 2};
}

TEST(PromiseSweep, EveryItemOfAStripsOrABarsMenuDoesWhatItSays) {
    StartDesignerForTests();
    // The menu of the board's bars, which the program loads as it starts its documents.
    const ScopedValue barMenu(BrdPopupMenu, AppLoadMenu(AppMainModule, menu::BoardPopup));
    const std::vector<PromiseState> states = States();
    std::vector<StripPosition> places;
    {
        const auto made = states.front().make();
        for (const StripSlotName& strip : kStripSlots)
            places.push_back(HeldStrip((theFrame.*strip.slot).current)->position);
    }
    std::vector<std::string> faults;
    int chosen = 0, menus = 0;
    for (const PromiseState& first : {states[1], states[4]}) {
        const PromiseState base = {first.name, [&] {
                                       auto made = first.make();
                                       PutStripsBack(places);
                                       return made;
                                   }};
        for (const StripSlotName& strip : kStripSlots) {
            const auto stripOf = [&] { return (theFrame.*strip.slot).current; };
            // Each strip docked, as it starts, and floating.
            for (const bool floating : {false, true}) {
                const PromiseState state = {base.name + ", " + strip.name + (floating ? " floating" : " docked"),
                                            [&, floating] {
                                                auto made = base.make();
                                                if (floating)
                                                    SendMessageA(stripOf(), WM_COMMAND, cmd::StripFloat, 0);
                                                return made;
                                            }};
                ++menus;
                chosen += SweepContextMenu(
                    state, stripOf, [&] { return FarEndOf(stripOf()); }, faults);
            }
        }
        // The board's own bars: the design bar at its left, the variation bar below the desk.
        const auto board = [] { return FrameActiveChild(); };
        const auto barAt = [&](bool designBar) {
            const RECT desk = BrdGetDeskArea(*BrdGetWindowData(board()));
            return designBar ? POINT{desk.left - 2, (desk.top + desk.bottom) / 2}
                             : POINT{(desk.left + desk.right) / 2, desk.bottom + 2};
        };
        for (const bool designBar : {true, false}) {
            ++menus;
            chosen += SweepContextMenu(
                {base.name + (designBar ? ", the design bar" : ", the variation bar"), base.make}, board,
                [&] { return barAt(designBar); }, faults);
        }
    }
    std::printf(
        "promises of context menus: %d menus of strips, docked and floating, and of the board's bars, %d "
        "items chosen\n",
        menus, chosen);
    ReportBreaches(faults, {});
}

TEST(PromiseSweep, EveryKeyOfADesignWindowIsPromisedAndKept) {
    StartDesignerForTests();
    const std::vector<PromiseState> states = States();
    const AccelTable& table = *WpvModule().accel;
    const int menus[] = {menu::Designer};
    const std::vector<OfferedItem> items = OfferedInAny(states, menus);
    std::vector<std::string> faults;
    const std::vector<ManualKey> unshown = CheckKeyPromises({"a design window",
                                                             &table,
                                                             items,
                                                             {"in every window", "in a design", "in a design: editing",
                                                              "in a design: characters", "in a design: paragraphs"},
                                                             kOwnKeys},
                                                            faults);

    const std::vector<KeyCode> stray = StrayKeys(table, kOwnKeys);
    const KeyPresses presses = PressKeys(states, "a design window", unshown, stray, kStrayStateSlice, faults);
    std::printf(
        "keys of a design window%s: %zu in its table, %zu of the manual's that no item shows, pressed %d "
        "times, and %zu that nothing names, pressed %d times\n",
        SweepsAll("PLUMTAG_PROMISES") ? "" : " (a slice)", KeysOfTable(table).size(), unshown.size(), presses.manual,
        stray.size(), presses.stray);
    ReportBreaches(faults, {});
}
