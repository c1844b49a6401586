// Every dialog layout by keys alone: mnemonics, Tab and Shift+Tab, Enter and Esc, and the drop-down lists, each case
// judged by where the focus goes and what reaches the dialog. Keys travel through the program's message loop, as they
// do for a user. A case that fails leaves a picture of each of its steps in build/pictures/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "database/merge/merge_link.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/layout.h"
#include "dialogs/strips/control_strip.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/text.h"
#include "runtime/message_loop.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/test_editor.h"

namespace {

constexpr int kOutside = -2;  ///< The focus has left the dialog.

struct Tally {
    int dialogs = 0;
    int cases = 0;
    std::set<std::string> controls;
};

bool IsLabel(const DialogItem& item) {
    return item.kind == GadgetKind::Static || item.kind == GadgetKind::GroupBox;
}

/// Whether a user could give the item the focus at all.
bool TakesFocus(const DialogRecord& record, const DialogItem& item) {
    if (IsLabel(item) || item.pane || item.kind == GadgetKind::ScrollBar || !item.IsEnabled() || !item.IsVisible())
        return false;
    if (item.kind == GadgetKind::Window && !(item.style & WS_TABSTOP))
        return false;
    // A button that a click does not focus, such as a tool of a strip, can still be a tab stop.
    if (item.kind == GadgetKind::Button && (item.style & button_style::NoFocus) && !(item.style & WS_TABSTOP))
        return false;
    // A picture or a read-only text outside the tab order only shows something.
    const uint32_t type = item.style & button_style::TypeMask;
    if (!(item.style & WS_TABSTOP) && ((item.kind == GadgetKind::Button && type == button_style::OwnerDrawn) ||
                                       (item.kind == GadgetKind::Edit && (item.style & edit_style::ReadOnly))))
        return false;
    // What an expanding dialog has yet to show lies wholly below its edge.
    return item.rect.top < record.client.bottom;
}

/// The index of the item with the focus, kNoItem when the dialog itself has it, or kOutside.
int FocusedIndex(const OpenLayout& open) {
    HWND focus = GetFocus();
    const DialogRecord& record = *open.record;
    for (int i = 0; i < record.itemCount; ++i) {
        if (record.items[i].window && record.items[i].window == focus)
            return i;
    }
    if (focus != open.window)
        return kOutside;
    return record.flags.Has(DialogFlag::ItemFocusLive) ? record.focusedItem : kNoItem;
}

std::string Describe(const OpenLayout& open, int index) {
    if (index == kOutside)
        return "outside the dialog";
    if (index == kNoItem)
        return "the dialog itself";
    return "control " + std::to_string(open.record->items[index].id);
}

/// The clicks of buttons and Esc among what reached the dialog, as ids.
std::vector<int> Clicks(const OpenLayout& open) {
    std::vector<int> ids;
    for (const LayoutCommand& command : open.commands) {
        const int index = DlgFindItem(*open.record, command.id);
        const bool button = index >= 0 && open.record->items[index].kind == GadgetKind::Button;
        if (command.code == button_code::Clicked && (button || command.id == IDCANCEL))
            ids.push_back(command.id);
    }
    return ids;
}

/// One case: the keys of one property from one control. Its steps leave pictures when asked.
class Case {
public:
    Case(OpenLayout& open, std::string name, bool pictures)
        : open_(open), name_(std::move(name)), pictures_(pictures) {}

    void Focus(int index) {
        DlgSetCurrent(*open_.record, index);
        DlgFocusItem(*open_.record, index);
        open_.commands.clear();
        Picture();
    }

    /// `leaving` says that the key is to take the focus out of the dialog.
    void Press(KeyCode code, bool leaving = false) {
        PressKey(code, open_.commandWindow, open_.table);
        Picture();
        if (!leaving && FocusedIndex(open_) == kOutside) {
            char name[64] = "";
            GetClassNameA(GetFocus(), name, sizeof name);
            Fail(std::string("the focus left the dialog for a window of class \"") + name + "\"");
        }
    }

    void Fail(const std::string& why) {
        if (failure_.empty())
            failure_ = why;
    }

    const std::string& Failure() const { return failure_; }
    const std::string& Name() const { return name_; }

private:
    void Picture() {
        if (pictures_ && IsWindow(open_.window))
            DialogUser(open_.window)
                .Screenshot(("keys-" + open_.name + "-" + name_ + "-" + std::to_string(++step_)).c_str());
    }

    OpenLayout& open_;
    std::string name_;
    bool pictures_;
    int step_ = 0;
    std::string failure_;
};

/// Runs a case; when it fails, runs it again with pictures and reports it.
void RunCase(OpenLayout& open, Tally& tally, const std::string& name, const std::function<void(Case&)>& body) {
    ++tally.cases;
    Case first(open, name, false);
    body(first);
    if (first.Failure().empty())
        return;
    Case again(open, name, true);
    body(again);
    std::string pictures = " (pictures keys-" + open.name + "-" + name + "-*)";
    std::replace(pictures.begin(), pictures.end(), ' ', '_');
    ADD_FAILURE() << open.name << ", " << name << ": " << first.Failure() << pictures;
}

std::vector<int> TabStops(const DialogRecord& record) {
    std::vector<int> stops;
    for (int i = 0; i < record.itemCount; ++i) {
        if (DlgIsTabStop(record, record.items[i]) && TakesFocus(record, record.items[i]))
            stops.push_back(i);
    }
    return stops;
}

/// The letter after a single '&' of an item's text, or 0.
char Mnemonic(DialogRecord& record, int index) {
    char text[kLayoutTextSize] = {};
    DlgSendToItem(record, index, WM_GETTEXT, sizeof text, AsParam(text));
    for (const char* at = text; *at; ++at) {
        if (*at == '&' && at[1] && *++at != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(*at)));
    }
    return 0;
}

void SweepTab(OpenLayout& open, Tally& tally, const std::vector<int>& stops, std::set<int>& reached) {
    if (stops.empty())
        return;
    for (const auto& [name, code, step] :
         {std::tuple{"tab", KeyCode{VK_TAB}, 1}, {"shift-tab", key::Shift | VK_TAB, -1}}) {
        RunCase(open, tally, name, [&](Case& kase) {
            kase.Focus(stops[0]);
            const int count = static_cast<int>(stops.size());
            for (int n = 1; n <= count; ++n) {
                kase.Press(code);
                const int expected = stops[((n * step) % count + count) % count];
                const int focused = FocusedIndex(open);
                if (focused >= 0)
                    reached.insert(focused);
                if (focused != expected)
                    return kase.Fail("press " + std::to_string(n) + " went to " + Describe(open, focused) +
                                     " in place of " + Describe(open, expected));
            }
        });
    }
}

/// Where a mnemonic of item `index` leads: a label hands over to the control after it.
int MnemonicTarget(const DialogRecord& record, int index) {
    while (index < record.itemCount && IsLabel(record.items[index]))
        ++index;
    return index < record.itemCount ? index : kNoItem;
}

/// Where `pushButtonsAct`, a push button does the dialog's own work, which the cases of that dialog judge.
void SweepMnemonics(OpenLayout& open, Tally& tally, const std::vector<int>& stops, std::set<int>& reached,
                    bool pushButtonsAct = false) {
    DialogRecord& record = *open.record;
    for (int i = 0; i < record.itemCount; ++i) {
        const DialogItem& item = record.items[i];
        if (item.kind != GadgetKind::Button && !IsLabel(item))
            continue;
        const char letter = Mnemonic(record, i);
        const int target = MnemonicTarget(record, i);
        if (!letter || target == kNoItem || !item.IsEnabled() || !item.IsVisible() ||
            item.rect.bottom > record.client.bottom ||
            (!TakesFocus(record, record.items[target]) && record.items[target].kind != GadgetKind::Button))
            continue;
        const DialogItem& aim = record.items[target];
        if (pushButtonsAct && aim.pushButton)
            continue;
        tally.controls.insert(open.name + "/" + std::to_string(aim.id));
        // With Alt from a stop other than the target; the letter alone where a push button has the focus.
        const auto other = [&](bool pushButton) {
            const auto stop = std::find_if(stops.begin(), stops.end(), [&](int at) {
                return at != target && (!pushButton || record.items[at].pushButton);
            });
            return stop == stops.end() ? kNoItem : *stop;
        };
        for (const auto& [how, code, start] :
             {std::tuple{"alt-", key::Alt | letter, other(false)}, {"letter-", KeyCode{letter}, other(true)}}) {
            if (start == kNoItem)
                continue;
            RunCase(open, tally, how + std::string(1, letter) + "-to-" + std::to_string(aim.id), [&](Case& kase) {
                kase.Focus(start);
                const LRESULT checkBefore = DlgSendToItem(record, target, button_msg::GetCheck);
                kase.Press(code);
                const bool isButton = aim.kind == GadgetKind::Button;
                if (pushButtonsAct && isButton) {
                    // The dialog's own code checks its buttons: what they show tells that they were pressed.
                    const uint32_t type = aim.style & button_style::TypeMask;
                    const LRESULT check = DlgSendToItem(record, target, button_msg::GetCheck);
                    if ((type == button_style::CheckBox || type == button_style::ThreeState) && check == checkBefore)
                        return kase.Fail("the check box did not change");
                    if (type == button_style::Radio && check != 1)
                        return kase.Fail("the radio button was not chosen");
                } else if (const std::vector<int> clicks = Clicks(open);
                           isButton && clicks != std::vector<int>{aim.id}) {
                    return kase.Fail("the button was not pressed once");
                } else if (!pushButtonsAct && !isButton && !clicks.empty()) {
                    return kase.Fail("a button was pressed");
                }
                const int focused = FocusedIndex(open);
                const int expected = aim.pushButton ? start : target;
                if (focused >= 0)
                    reached.insert(focused);
                if (focused != expected && TakesFocus(record, aim))
                    kase.Fail("the focus went to " + Describe(open, focused) + " in place of " +
                              Describe(open, expected));
            });
        }
    }
}

bool BreaksLines(const DialogItem& item) {
    return item.kind == GadgetKind::Edit && (item.style & edit_style::MultiLine) &&
           (item.style & edit_style::WantReturn);
}

void SweepEnterAndEsc(OpenLayout& open, Tally& tally, const std::set<int>& reached) {
    DialogRecord& record = *open.record;
    for (int index : reached) {
        const DialogItem item = record.items[index];
        tally.controls.insert(open.name + "/" + std::to_string(item.id));
        const DialogItem* byDefault = record.Item(record.defaultButton);
        int pressed = item.pushButton ? item.id : byDefault && byDefault->IsEnabled() ? byDefault->id : kNoItem;
        const std::string at = std::to_string(item.id);
        if (!BreaksLines(item)) {
            RunCase(open, tally, "enter-" + at, [&](Case& kase) {
                kase.Focus(index);
                kase.Press(VK_RETURN);
                if (Clicks(open) != (pressed == kNoItem ? std::vector<int>{} : std::vector<int>{pressed}))
                    kase.Fail(pressed == kNoItem ? "a button was pressed"
                                                 : "control " + std::to_string(pressed) + " was not pressed once");
            });
        }
        RunCase(open, tally, "esc-" + at, [&](Case& kase) {
            kase.Focus(index);
            kase.Press(VK_ESCAPE);
            if (Clicks(open) != std::vector<int>{IDCANCEL})
                kase.Fail("the dialog was not cancelled once");
        });
        const bool dropDown =
            item.kind == GadgetKind::ComboBox && !(item.style & (combo_style::Simple | combo_style::Spin));
        if (dropDown) {
            RunCase(open, tally, "drop-down-" + at, [&](Case& kase) {
                kase.Focus(index);
                for (const auto& [code, shown] : {std::pair{key::Alt | VK_DOWN, true},
                                                  {key::Alt | VK_UP, false},
                                                  {key::Alt | VK_DOWN, true},
                                                  {key::Alt | VK_DOWN, false}}) {
                    kase.Press(code);
                    if ((DgiSend(open.window, item.id, combo_msg::IsShown) != 0) != shown)
                        return kase.Fail(shown ? "Alt with an arrow did not open the list"
                                               : "Alt with an arrow did not close the list");
                }
            });
        } else if (item.kind != GadgetKind::ComboBox) {
            // Alt with an arrow belongs to drop-down lists: elsewhere it neither moves nor chooses.
            RunCase(open, tally, "alt-arrows-" + at, [&](Case& kase) {
                kase.Focus(index);
                for (const KeyCode code : {key::Alt | VK_DOWN, key::Alt | VK_UP}) {
                    kase.Press(code);
                    if (FocusedIndex(open) != index || !open.commands.empty())
                        return kase.Fail("Alt with an arrow acted on a control without a list");
                }
            });
        }
    }
}

/// Finds what neither Tab nor a mnemonic reaches; the arrows reach the members of a group that they lead to.
void CheckEveryControlIsReached(OpenLayout& open, Tally& tally, std::set<int>& reached) {
    DialogRecord& record = *open.record;
    for (int i = 0; i < record.itemCount; ++i) {
        if (!TakesFocus(record, record.items[i]) || reached.contains(i))
            continue;
        RunCase(open, tally, "reach-" + std::to_string(record.items[i].id), [&](Case& kase) {
            int head = i;
            while (head > 0 && !(record.items[head].style & WS_GROUP))
                --head;
            if (!reached.contains(head))
                return kase.Fail("no key reaches it");
            kase.Focus(head);
            for (int n = 0; n < record.itemCount && FocusedIndex(open) != i; ++n)
                kase.Press(VK_DOWN);
            if (FocusedIndex(open) != i)
                return kase.Fail("no key reaches it");
            reached.insert(i);
        });
    }
}

}  // namespace

TEST(KeyboardSweep, EveryLayoutWorksByKeysAlone) {
    Tally tally;
    tally.dialogs = WalkLayouts([&](OpenLayout& open) {
        const std::vector<int> stops = TabStops(*open.record);
        std::set<int> reached;
        SweepTab(open, tally, stops, reached);
        SweepMnemonics(open, tally, stops, reached);
        CheckEveryControlIsReached(open, tally, reached);
        SweepEnterAndEsc(open, tally, reached);
    });
    std::printf("keyboard sweep: %d dialogs, %zu controls, %d cases\n", tally.dialogs, tally.controls.size(),
                tally.cases);
    EXPECT_GT(tally.cases, tally.dialogs);
}

namespace {

/// The document window has the focus, or its pane, which gets the keys either way.
bool InDocument(const TestEditor& editor) {
    return GetFocus() == editor.host || IsChild(editor.host, GetFocus());
}

/// A modeless dialog of the editor, opened by its command and opened again whenever a case has closed it.
class ModelessDialog {
public:
    ModelessDialog(TestEditor& editor, int command) : editor_(editor), command_(command) {
        open.commandWindow = AppTopWindow();
        open.table = AppSetLoopAccelTable(nullptr);
        AppSetLoopAccelTable(open.table);
        EnsureOpen();
    }
    ~ModelessDialog() {
        if (open.record)
            DlgRelease(open.record);
        if (IsWindow(open.window))
            PressKey(VK_ESCAPE, open.commandWindow, open.table);
    }

    void EnsureOpen() {
        if (IsWindow(open.window))
            return;
        if (open.record)
            DlgRelease(open.record);
        editor_.Command(command_);
        open.window = GetAncestor(GetFocus(), GA_ROOT);
        open.record = DlgGetRecord(open.window);
        char title[80] = "";
        GetWindowTextA(open.window, title, sizeof title);
        open.name = title;
    }

    bool FocusInDocument() const { return InDocument(editor_); }

    OpenLayout open{};

private:
    TestEditor& editor_;
    int command_;
};

/// Esc closes the dialog, and the default button does its work, from every control; both lead back to the document.
void SweepWayBack(ModelessDialog& dialog, TestEditor& editor, Tally& tally, const std::set<int>& reached) {
    for (int index : reached) {
        const DialogItem item = dialog.open.record->items[index];
        tally.controls.insert(dialog.open.name + "/" + std::to_string(item.id));
        const std::string at = std::to_string(item.id);
        RunCase(dialog.open, tally, "esc-" + at, [&](Case& kase) {
            dialog.EnsureOpen();
            kase.Focus(index);
            kase.Press(VK_ESCAPE, true);
            if (IsWindow(dialog.open.window))
                return kase.Fail("the dialog stayed open");
            if (!dialog.FocusInDocument())
                kase.Fail("the focus did not go back to the document");
        });
        if (item.pushButton && item.id != IDOK)
            continue;
        RunCase(dialog.open, tally, "enter-" + at, [&](Case& kase) {
            dialog.EnsureOpen();
            kase.Focus(index);
            const std::string before = editor.Text();
            kase.Press(VK_RETURN, true);
            editor.Settle();
            if (!IsWindow(dialog.open.window))
                return kase.Fail("the dialog closed");
            if (editor.Text() == before)
                return kase.Fail("nothing was inserted");
            if (!dialog.FocusInDocument())
                kase.Fail("the focus did not go back to the document");
        });
    }
}

}  // namespace

TEST(KeyboardSweep, ModelessDialogsWorkByKeysAndLeadBackToTheDocument) {
    TestEditor editor("Plum");
    std::ofstream("list.csv") << "Name,City\nAda,Oslo\n";
    CopyText(editor.doc.mergePath, std::filesystem::absolute("list.csv").string());
    editor.doc.mergeKind = 3;
    editor.doc.flags.Set(DocFlag::MergeFirstRecord);
    MrgLoadFieldList(editor.doc, &editor.view);

    Tally tally;
    for (int command : {cmd::InsertSymbol, cmd::InsertMergeField}) {
        ModelessDialog dialog(editor, command);
        ASSERT_TRUE(dialog.open.record) << command;
        SCOPED_TRACE(dialog.open.name);
        ++tally.dialogs;
        const std::vector<int> stops = TabStops(*dialog.open.record);
        std::set<int> reached;
        SweepTab(dialog.open, tally, stops, reached);
        SweepMnemonics(dialog.open, tally, stops, reached, true);
        CheckEveryControlIsReached(dialog.open, tally, reached);
        SweepWayBack(dialog, editor, tally, reached);
    }
    std::printf("keyboard sweep of the modeless dialogs: %d dialogs, %zu controls, %d cases\n", tally.dialogs,
                tally.controls.size(), tally.cases);
}

namespace {

/// Enter and Esc in a list of a strip give the focus back to the document; Alt with an arrow opens and closes it.
void SweepStripLists(OpenLayout& open, TestEditor& editor, Tally& tally) {
    for (int index = 0; index < open.record->itemCount; ++index) {
        const DialogItem item = open.record->items[index];
        if (item.kind != GadgetKind::ComboBox || !TakesFocus(*open.record, item))
            continue;
        tally.controls.insert(open.name + "/" + std::to_string(item.id));
        const std::string at = std::to_string(item.id);
        for (const auto& [name, code] : {std::pair{"enter-", KeyCode{VK_RETURN}}, {"esc-", KeyCode{VK_ESCAPE}}}) {
            RunCase(open, tally, name + at, [&](Case& kase) {
                kase.Focus(index);
                kase.Press(code, true);
                editor.Settle();
                if (!InDocument(editor))
                    kase.Fail("the focus did not go back to the document");
            });
        }
        RunCase(open, tally, "drop-down-" + at, [&](Case& kase) {
            kase.Focus(index);
            for (const auto& [code, shown] : {std::pair{key::Alt | VK_DOWN, true}, {key::Alt | VK_UP, false}}) {
                kase.Press(code);
                if ((DgiSend(open.window, item.id, combo_msg::IsShown) != 0) != shown)
                    return kase.Fail(shown ? "Alt with an arrow did not open the list"
                                           : "Alt with an arrow did not close the list");
            }
        });
    }
}

}  // namespace

TEST(KeyboardSweep, FormatStripListsWorkByKeysAndLeadBackToTheDocument) {
    TestEditor editor("Plum");
    OpenLayout open{"format strip", AppMainModule, 0, editor.doc.formatStrip, DlgGetRecord(editor.doc.formatStrip)};
    ASSERT_TRUE(open.record);
    open.commandWindow = AppTopWindow();
    open.table = AppSetLoopAccelTable(nullptr);
    AppSetLoopAccelTable(open.table);

    Tally tally{1};
    const std::vector<int> stops = TabStops(*open.record);
    std::set<int> reached;
    SweepTab(open, tally, stops, reached);
    SweepStripLists(open, editor, tally);

    // The commands that take the focus to a list open it, and Esc closes it again.
    for (int command : {cmd::FocusFontList, cmd::FocusSizeBox}) {
        RunCase(open, tally, "command-" + std::to_string(command), [&](Case& kase) {
            editor.Command(command);
            const DialogItem* focused = open.record->Item(open.record->focusedItem);
            if (GetFocus() != open.window || !focused || focused->kind != GadgetKind::ComboBox)
                return kase.Fail("no list of the strip has the focus");
            if (!DgiSend(open.window, focused->id, combo_msg::IsShown))
                return kase.Fail("the list did not open");
            const int id = focused->id;
            kase.Press(VK_ESCAPE, true);
            if (DgiSend(open.window, id, combo_msg::IsShown) || !InDocument(editor))
                kase.Fail("Esc did not close the list and go back to the document");
        });
    }
    DlgRelease(open.record);
    std::printf("keyboard sweep of the format strip: %zu controls, %d cases\n", tally.controls.size(), tally.cases);
}

namespace {

constexpr RECT kFrame = {1200, 2400, 7200, 4800};

/// Runs the spell check of the editor's document, and `visit` once from inside the dialog's own loop while it waits for
/// the user; the visit ends by closing the dialog or by ending the check.
class SpellingSession {
public:
    SpellingSession(TestEditor& editor, OpenLayout& open, std::function<void()> visit) : open_(open) {
        visit_ = std::move(visit);
        current_ = this;
        const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Tick);
        editor.Command(cmd::SpellCheck);
        KillTimer(nullptr, timer);
        current_ = nullptr;
        EXPECT_TRUE(visited_) << "the spelling dialog never waited";
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        SpellingSession* session = current_;
        HWND dialog = FindWindowA(kDialogClass, "Spell Check");
        if (!session || session->visited_ || DlgModalWindow() || !dialog ||
            DialogUser(dialog).Text(spelling_dialog::id::Status) != "No More Suggestions")
            return;
        session->visited_ = true;
        OpenLayout& open = session->open_;
        if (open.record)
            DlgRelease(open.record);
        open.window = dialog;
        open.record = DlgGetRecord(dialog);
        session->visit_();
        // The dialog's own loop takes it, once it has shown what the visit left it at.
        if (IsWindow(dialog))
            PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 1);
    }

    static inline SpellingSession* current_ = nullptr;
    OpenLayout& open_;
    std::function<void()> visit_;
    bool visited_ = false;
};

}  // namespace

TEST(KeyboardSweep, TheSpellingDialogWorksByKeysAndLeadsBackToTheDocument) {
    TestEditor editor;
    editor.EnterFrame(kFrame, "Teh cat.");
    OpenLayout open{"Spell Check", AppMainModule, spelling_dialog::Dialog};
    Tally tally{1};
    std::set<int> reached;
    SpellingSession(editor, open, [&] {
        const std::vector<int> stops = TabStops(*open.record);
        SweepTab(open, tally, stops, reached);
        SweepMnemonics(open, tally, stops, reached, true);
        CheckEveryControlIsReached(open, tally, reached);
    });
    for (int index : reached) {
        tally.controls.insert(open.name + "/" + std::to_string(open.record->items[index].id));
        RunCase(open, tally, "esc-" + std::to_string(open.record->items[index].id), [&](Case& kase) {
            SpellingSession(editor, open, [&] {
                kase.Focus(index);
                kase.Press(VK_ESCAPE, true);
            });
            if (IsWindow(open.window) || !InDocument(editor))
                kase.Fail("the dialog did not close and give the focus back to the document");
        });
    }
    for (int index : reached) {
        if (open.record->items[index].pushButton)
            continue;
        RunCase(open, tally, "enter-" + std::to_string(open.record->items[index].id), [&](Case& kase) {
            DialogScript script;
            script.ThenMessage("Spell check complete");
            SpellingSession(editor, open, [&] {
                kase.Focus(index);
                kase.Press(VK_RETURN, true);
            });
            if (editor.Text() != "The cat.")
                kase.Fail("Enter did not change the word");
            else if (IsWindow(open.window) || !InDocument(editor))
                kase.Fail("the check did not end in the document");
            editor.Undo();
        });
    }
    if (open.record)
        DlgRelease(open.record);
    std::printf("keyboard sweep of the spelling dialog: %zu controls, %d cases\n", tally.controls.size(), tally.cases);
}

// The find dialog runs modally, and shows more controls in its replace mode than its layout shows at first.
TEST(KeyboardSweep, TheFindDialogWorksByKeysInBothItsModes) {
    TestEditor editor("Plum");
    Tally tally;
    for (int command : {cmd::Find, cmd::Replace}) {
        std::set<int> reached;
        DialogScript script;
        script.Then([&](const DialogUser& user) {
            OpenLayout open{user.Title(), AppMainModule, 0, user.Window(), DlgGetRecord(user.Window())};
            ++tally.dialogs;
            const std::vector<int> stops = TabStops(*open.record);
            SweepTab(open, tally, stops, reached);
            SweepMnemonics(open, tally, stops, reached, true);
            CheckEveryControlIsReached(open, tally, reached);
            for (int index : reached)
                tally.controls.insert(open.name + "/" + std::to_string(open.record->items[index].id));
            DlgRelease(open.record);
            user.Cancel();
        });
        editor.Command(command);
        // Esc closes the dialog from each control, opened afresh for each.
        for (int index : reached) {
            script.Then([&](const DialogUser& user) {
                OpenLayout open{user.Title(), AppMainModule, 0, user.Window(), DlgGetRecord(user.Window())};
                RunCase(open, tally, "esc-" + std::to_string(open.record->items[index].id), [&](Case& kase) {
                    if (DlgModalWindow() != open.window)
                        return;  // closed by the first run of the case
                    kase.Focus(index);
                    kase.Press(VK_ESCAPE, true);
                    if (DlgModalWindow() == open.window)
                        kase.Fail("Esc did not close the dialog");
                });
                DlgRelease(open.record);
                if (DlgModalWindow() == open.window)
                    user.Cancel();
            });
            editor.Command(command);
        }
    }
    std::printf("keyboard sweep of the find dialog: %d dialogs, %zu controls, %d cases\n", tally.dialogs,
                tally.controls.size(), tally.cases);
}
