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
#include "controls/item_list.h"
#include "database/merge/merge_link.h"
#include "database/merge/merge_source.h"
#include "designs/registry.h"
#include "dialogs/fields/field.h"
#include "dialogs/fields/session.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/layout.h"
#include "dialogs/strips/control_strip.h"
#include "foundation/memory.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/message_loop.h"
#include "runtime/window_creation.h"
#include "support/context_dialogs.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/object_kinds.h"
#include "support/test_board.h"
#include "support/test_design.h"
#include "support/test_editor.h"
#include "support/test_form.h"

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

/// A control of the dialog, or of a page that it shows: an item of the dialog's record or of a shown pane's.
struct Spot {
    DialogRecord* record;
    int index;
    HWND holder;  ///< The window of the record.

    DialogItem& Item() const { return record->items[index]; }
    bool operator==(const Spot&) const = default;
};

void CollectSpots(DialogRecord& record, HWND holder, std::vector<Spot>& spots) {
    for (int i = 0; i < record.itemCount; ++i) {
        const DialogItem& item = record.items[i];
        if (!item.pane) {
            spots.push_back({&record, i, holder});
        } else if (item.window && item.IsVisible() && item.IsEnabled()) {
            if (auto* pane = PointerFrom<DialogRecord>(SendMessageA(item.window, msg::PaneRecord, 0, 0)))
                CollectSpots(*pane, item.window, spots);
        }
    }
}

/// The controls of an open dialog in the order of its layout, those of its shown pages where the page lies.
std::vector<Spot> SpotsOf(const OpenLayout& open) {
    std::vector<Spot> spots;
    CollectSpots(*open.record, open.window, spots);
    return spots;
}

int SpotOfId(const std::vector<Spot>& spots, int id) {
    for (int s = 0; s < static_cast<int>(spots.size()); ++s) {
        if (spots[s].Item().id == id)
            return s;
    }
    return kNoItem;
}

/// The spot with the focus, kNoItem when the dialog or a page itself has it, or kOutside.
int FocusedSpot(const OpenLayout& open, const std::vector<Spot>& spots) {
    HWND focus = GetFocus();
    for (int s = 0; s < static_cast<int>(spots.size()); ++s) {
        if (spots[s].Item().window && spots[s].Item().window == focus)
            return s;
    }
    for (int s = 0; s < static_cast<int>(spots.size()); ++s) {
        const DialogRecord& record = *spots[s].record;
        if (spots[s].holder == focus && record.flags.Has(DialogFlag::ItemFocusLive) &&
            record.focusedItem == spots[s].index)
            return s;
    }
    return focus == open.window || IsChild(open.window, focus) ? kNoItem : kOutside;
}

/// Where focusing a spot lands: a group of controls that is entered at its head passes the focus to its checked member.
int Landing(const std::vector<Spot>& spots, int spot) {
    const Spot& at = spots[spot];
    const DialogRecord& record = *at.record;
    const auto heads = [&](int index) { return (record.items[index].style & WS_GROUP) != 0; };
    if (at.index > 0 && !heads(at.index))
        return spot;
    int last = at.index + 1;
    while (last < record.itemCount && !heads(last))
        ++last;
    for (int member = at.index; member < last && last - at.index > 1; ++member) {
        if (DlgSendToItem(*at.record, member, button_msg::GetCheck) != 1)
            continue;
        while (IsLabel(record.items[member]) && member + 1 < last)
            ++member;
        return spot + (member - at.index);
    }
    return spot;
}

std::string Describe(const std::vector<Spot>& spots, int spot) {
    if (spot == kOutside)
        return "outside the dialog";
    if (spot == kNoItem)
        return "the dialog itself";
    return "control " + std::to_string(spots[spot].Item().id);
}

/// The clicks of buttons and Esc among what reached the dialog, as ids.
std::vector<int> Clicks(const OpenLayout& open, const std::vector<Spot>& spots) {
    std::vector<int> ids;
    for (const LayoutCommand& command : open.commands) {
        const int spot = SpotOfId(spots, command.id);
        const bool button = spot >= 0 && spots[spot].Item().kind == GadgetKind::Button;
        if (command.code == button_code::Clicked && (button || command.id == IDCANCEL))
            ids.push_back(command.id);
    }
    return ids;
}

/// A dialog that runs where its command opens it carries out what it is given, and may end under a case; the cases
/// that are left then run in the dialog opened again.
struct Resuming {
    std::set<std::string> done;
    bool ended = false;
};
Resuming* resuming = nullptr;

/// One case: the keys of one property from one control. Its steps leave pictures when asked.
class Case {
public:
    Case(OpenLayout& open, const std::vector<Spot>& spots, std::string name, bool pictures)
        : open_(open), spots_(spots), name_(std::move(name)), pictures_(pictures) {}

    /// Gives the spot that has the focus then.
    int Focus(int spot) {
        const Spot& at = spots_[spot];
        DlgSetCurrent(*at.record, at.index);
        DlgFocusItem(*at.record, at.index);
        open_.commands.clear();
        Picture();
        return FocusedSpot(open_, spots_);
    }

    /// `leaving` says that the key is to take the focus out of the dialog.
    void Press(KeyCode code, bool leaving = false) {
        PressKey(code, open_.commandWindow, open_.table);
        Picture();
        if (!leaving && Ended())
            Fail("the dialog ended");
        else if (!leaving && FocusedSpot(open_, spots_) == kOutside) {
            char name[64] = "";
            GetClassNameA(GetFocus(), name, sizeof name);
            Fail(std::string("the focus left the dialog for a window of class \"") + name + "\"");
        }
    }

    void Fail(const std::string& why) {
        if (failure_.empty())
            failure_ = why;
    }

    bool Ended() const { return resuming && DlgModalWindow() != open_.window; }
    const std::string& Failure() const { return failure_; }
    const std::string& Name() const { return name_; }

private:
    void Picture() {
        if (pictures_ && IsWindow(open_.window))
            DialogUser(open_.window)
                .Screenshot(("keys-" + open_.name + "-" + name_ + "-" + std::to_string(++step_)).c_str());
    }

    OpenLayout& open_;
    const std::vector<Spot>& spots_;
    std::string name_;
    bool pictures_;
    int step_ = 0;
    std::string failure_;
};

/// Runs a case; when it fails, runs it again with pictures and reports it.
void RunCase(OpenLayout& open, const std::vector<Spot>& spots, Tally& tally, const std::string& name,
             const std::function<void(Case&)>& body) {
    if (resuming && (resuming->ended || resuming->done.contains(name)))
        return;
    ++tally.cases;
    Case first(open, spots, name, false);
    body(first);
    if (resuming) {
        resuming->done.insert(name);
        resuming->ended = first.Ended();
    }
    if (first.Failure().empty())
        return;
    std::string pictures;
    if (!first.Ended()) {
        Case again(open, spots, name, true);
        body(again);
        pictures = " (pictures keys-" + open.name + "-" + name + "-*)";
        std::replace(pictures.begin(), pictures.end(), ' ', '_');
    }
    ADD_FAILURE() << open.name << ", " << name << ": " << first.Failure() << pictures;
}

std::vector<int> TabStops(const std::vector<Spot>& spots) {
    std::vector<int> stops;
    for (int s = 0; s < static_cast<int>(spots.size()); ++s) {
        const Spot& at = spots[s];
        if (DlgIsTabStop(*at.record, at.Item()) && TakesFocus(*at.record, at.Item()))
            stops.push_back(s);
    }
    return stops;
}

/// The letter after a single '&' of an item's text, or 0.
char Mnemonic(const Spot& spot) {
    char text[kLayoutTextSize] = {};
    DlgSendToItem(*spot.record, spot.index, WM_GETTEXT, sizeof text, AsParam(text));
    for (const char* at = text; *at; ++at) {
        if (*at == '&' && at[1] && *++at != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(*at)));
    }
    return 0;
}

/// The cases of one dialog, or of one page of it, with the controls that they reach.
struct Sweep {
    OpenLayout& open;
    Tally& tally;
    std::string prefix;  ///< Names the page that the cases run on.
    std::vector<Spot> spots = SpotsOf(open);
    std::vector<int> stops = TabStops(spots);
    std::set<int> reached;

    void Run(const std::string& name, const std::function<void(Case&)>& body) {
        RunCase(open, spots, tally, prefix + name, body);
    }
    void Count(int spot) { tally.controls.insert(open.name + "/" + std::to_string(spots[spot].Item().id)); }
    int Focused() const { return FocusedSpot(open, spots); }
};

void SweepTab(Sweep& sweep) {
    if (sweep.stops.empty())
        return;
    for (const auto& [name, code, step] :
         {std::tuple{"tab", KeyCode{VK_TAB}, 1}, {"shift-tab", key::Shift | VK_TAB, -1}}) {
        sweep.Run(name, [&](Case& kase) {
            kase.Focus(sweep.stops[0]);
            const int count = static_cast<int>(sweep.stops.size());
            for (int n = 1; n <= count; ++n) {
                kase.Press(code);
                const int expected = Landing(sweep.spots, sweep.stops[((n * step) % count + count) % count]);
                const int focused = sweep.Focused();
                if (focused >= 0)
                    sweep.reached.insert(focused);
                if (focused != expected)
                    return kase.Fail("press " + std::to_string(n) + " went to " + Describe(sweep.spots, focused) +
                                     " in place of " + Describe(sweep.spots, expected));
            }
        });
    }
}

/// Where a mnemonic of a label leads: the control after it, in the same dialog or page.
int MnemonicTarget(const std::vector<Spot>& spots, int label) {
    for (int s = label + 1; s < static_cast<int>(spots.size()) && spots[s].record == spots[label].record; ++s) {
        if (!IsLabel(spots[s].Item()))
            return s;
    }
    return kNoItem;
}

/// Where `pushButtonsAct`, a push button does the dialog's own work, which the cases of that dialog judge.
void SweepMnemonics(Sweep& sweep, bool pushButtonsAct = false) {
    const std::vector<Spot>& spots = sweep.spots;
    for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
        const DialogItem& item = spots[i].Item();
        if (item.kind != GadgetKind::Button && !IsLabel(item))
            continue;
        const char letter = Mnemonic(spots[i]);
        int target = IsLabel(item) ? MnemonicTarget(spots, i) : i;
        if (target != kNoItem && spots[target].record != spots[i].record)
            target = kNoItem;
        // A label's mnemonic does nothing while the control after it is disabled.
        if (!letter || target == kNoItem || !item.IsEnabled() || !item.IsVisible() ||
            !spots[target].Item().IsEnabled() || item.rect.bottom > spots[i].record->client.bottom ||
            (!TakesFocus(*spots[target].record, spots[target].Item()) &&
             spots[target].Item().kind != GadgetKind::Button))
            continue;
        const DialogItem& aim = spots[target].Item();
        if (pushButtonsAct && aim.pushButton)
            continue;
        sweep.Count(target);
        // With Alt from a stop other than the target; the letter alone where a push button has the focus.
        const auto other = [&](bool pushButton) {
            const auto stop = std::find_if(sweep.stops.begin(), sweep.stops.end(), [&](int at) {
                return at != target && (!pushButton || spots[at].Item().pushButton);
            });
            return stop == sweep.stops.end() ? kNoItem : *stop;
        };
        for (const auto& [how, code, start] :
             {std::tuple{"alt-", key::Alt | letter, other(false)}, {"letter-", KeyCode{letter}, other(true)}}) {
            if (start == kNoItem)
                continue;
            sweep.Run(how + std::string(1, letter) + "-to-" + std::to_string(aim.id), [&](Case& kase) {
                const int from = kase.Focus(start);
                const Spot& at = spots[target];
                const LRESULT checkBefore = DlgSendToItem(*at.record, at.index, button_msg::GetCheck);
                kase.Press(code);
                const bool isButton = aim.kind == GadgetKind::Button;
                if (pushButtonsAct && isButton) {
                    // The dialog's own code checks its buttons: what they show tells that they were pressed.
                    const uint32_t type = aim.style & button_style::TypeMask;
                    const LRESULT check = DlgSendToItem(*at.record, at.index, button_msg::GetCheck);
                    if ((type == button_style::CheckBox || type == button_style::ThreeState) && check == checkBefore)
                        return kase.Fail("the check box did not change");
                    if (type == button_style::Radio && check != 1)
                        return kase.Fail("the radio button was not chosen");
                } else if (const std::vector<int> clicks = Clicks(sweep.open, spots);
                           isButton && clicks != std::vector<int>{aim.id}) {
                    return kase.Fail("the button was not pressed once");
                } else if (!pushButtonsAct && !isButton && !clicks.empty()) {
                    return kase.Fail("a button was pressed");
                }
                const int focused = sweep.Focused();
                const int expected = aim.pushButton ? from : isButton ? target : Landing(spots, target);
                if (focused >= 0)
                    sweep.reached.insert(focused);
                if (focused != expected && TakesFocus(*at.record, aim))
                    kase.Fail("the focus went to " + Describe(spots, focused) + " in place of " +
                              Describe(spots, expected));
            });
        }
    }
}

/// What a combo box shows: its current item, and the text or the picture in its box.
std::string Entry(HWND holder, const DialogItem& item) {
    const int id = item.id;
    std::string shown;
    if (item.style & (combo_style::PictureButton | combo_style::PictureFlat)) {
        shown = std::to_string(DgiSend(holder, id, combo_msg::GetBoxValue));
    } else if (char text[kLayoutTextSize] = ""; DgiSend(holder, id, WM_GETTEXT, sizeof text, AsParam(text)) > 0) {
        shown = text;
    }
    return std::to_string(DgiSend(holder, id, combo_msg::GetCurrent)) + " " + shown;
}

/// An arrow that moves the current item of an open list to another one, never to the last, where a colour list
/// defines new colours; 0 when there is no such item.
KeyCode StepInList(HWND holder, int id) {
    const LRESULT count = DgiSend(holder, id, combo_msg::GetCount);
    const LRESULT current = DgiSend(holder, id, combo_msg::GetCurrent);
    if (current + 1 < count - 1)
        return VK_DOWN;
    return current > 0 ? VK_UP : 0;
}

/// Esc, Enter and Tab on an open list close only the list: Esc puts back the entry that the list opened on, the others
/// keep the one chosen in it, and Tab goes on to the next control.
void SweepOpenList(Sweep& sweep, int spot) {
    const DialogItem item = sweep.spots[spot].Item();
    const HWND holder = sweep.spots[spot].holder;
    for (const auto& [name, code] :
         {std::pair{"esc", KeyCode{VK_ESCAPE}}, {"enter", KeyCode{VK_RETURN}}, {"tab", KeyCode{VK_TAB}}}) {
        sweep.Run("open-list-" + std::string(name) + "-" + std::to_string(item.id), [&](Case& kase) {
            kase.Focus(spot);
            const std::string opened = Entry(holder, item);
            kase.Press(key::Alt | VK_DOWN);
            if (!DgiSend(holder, item.id, combo_msg::IsShown))
                return kase.Fail("Alt+Down did not open the list");
            if (const KeyCode step = StepInList(holder, item.id))
                kase.Press(step);
            const std::string chosen = Entry(holder, item);
            kase.Press(code);
            if (DgiSend(holder, item.id, combo_msg::IsShown))
                return kase.Fail("the list stayed open");
            if (!Clicks(sweep.open, sweep.spots).empty())
                return kase.Fail("the key reached a button of the dialog, or cancelled it");
            const std::string shown = Entry(holder, item);
            if (code == VK_ESCAPE && shown != opened)
                return kase.Fail("the list closed on \"" + shown + "\" in place of \"" + opened + "\"");
            if (code != VK_ESCAPE && shown != chosen)
                return kase.Fail("the list closed on \"" + shown + "\" in place of \"" + chosen + "\"");
            if (code != VK_TAB && sweep.Focused() != spot)
                kase.Fail("the focus went to " + Describe(sweep.spots, sweep.Focused()));
        });
    }
}

bool BreaksLines(const DialogItem& item) {
    return item.kind == GadgetKind::Edit && (item.style & edit_style::MultiLine) &&
           (item.style & edit_style::WantReturn);
}

void SweepEnterAndEsc(Sweep& sweep) {
    const DialogRecord& record = *sweep.open.record;
    for (int spot : sweep.reached) {
        const DialogItem item = sweep.spots[spot].Item();
        sweep.Count(spot);
        const DialogItem* byDefault = record.Item(record.defaultButton);
        int pressed = item.pushButton ? item.id : byDefault && byDefault->IsEnabled() ? byDefault->id : kNoItem;
        const std::string at = std::to_string(item.id);
        if (!BreaksLines(item)) {
            sweep.Run("enter-" + at, [&](Case& kase) {
                kase.Focus(spot);
                kase.Press(VK_RETURN);
                if (Clicks(sweep.open, sweep.spots) !=
                    (pressed == kNoItem ? std::vector<int>{} : std::vector<int>{pressed}))
                    kase.Fail(pressed == kNoItem ? "a button was pressed"
                                                 : "control " + std::to_string(pressed) + " was not pressed once");
            });
        }
        sweep.Run("esc-" + at, [&](Case& kase) {
            kase.Focus(spot);
            kase.Press(VK_ESCAPE);
            if (Clicks(sweep.open, sweep.spots) != std::vector<int>{IDCANCEL})
                kase.Fail("the dialog was not cancelled once");
        });
        const bool dropDown =
            item.kind == GadgetKind::ComboBox && !(item.style & (combo_style::Simple | combo_style::Spin));
        const HWND holder = sweep.spots[spot].holder;
        if (dropDown) {
            sweep.Run("drop-down-" + at, [&](Case& kase) {
                kase.Focus(spot);
                for (const auto& [code, shown] : {std::pair{key::Alt | VK_DOWN, true},
                                                  {key::Alt | VK_UP, false},
                                                  {key::Alt | VK_DOWN, true},
                                                  {key::Alt | VK_DOWN, false}}) {
                    kase.Press(code);
                    if ((DgiSend(holder, item.id, combo_msg::IsShown) != 0) != shown)
                        return kase.Fail(shown ? "Alt with an arrow did not open the list"
                                               : "Alt with an arrow did not close the list");
                }
            });
            SweepOpenList(sweep, spot);
        } else if (item.kind != GadgetKind::ComboBox) {
            // Alt with an arrow belongs to drop-down lists: elsewhere it neither moves nor chooses.
            sweep.Run("alt-arrows-" + at, [&](Case& kase) {
                const int focused = kase.Focus(spot);
                for (const KeyCode code : {key::Alt | VK_DOWN, key::Alt | VK_UP}) {
                    kase.Press(code);
                    if (sweep.Focused() != focused || !sweep.open.commands.empty())
                        return kase.Fail("Alt with an arrow acted on a control without a list");
                }
            });
        }
    }
}

/// Finds what neither Tab nor a mnemonic reaches; the arrows reach the members of a group that they lead to, and Tab
/// a control that a check box or a radio button of the dialog has enabled meanwhile.
void CheckEveryControlIsReached(Sweep& sweep) {
    const std::vector<Spot>& spots = sweep.spots;
    for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
        const Spot& at = spots[i];
        if (!TakesFocus(*at.record, at.Item()) || sweep.reached.contains(i))
            continue;
        sweep.Run("reach-" + std::to_string(at.Item().id), [&](Case& kase) {
            int head = i;
            while (head > 0 && spots[head - 1].record == at.record && !(spots[head].Item().style & WS_GROUP))
                --head;
            const bool tabStop = DlgIsTabStop(*at.record, at.Item());
            if (!sweep.reached.contains(head) && !(tabStop && !sweep.stops.empty()))
                return kase.Fail("no key reaches it");
            kase.Focus(tabStop ? sweep.stops[0] : head);
            for (int n = 0; n < static_cast<int>(spots.size()) && sweep.Focused() != i; ++n)
                kase.Press(tabStop ? KeyCode{VK_TAB} : KeyCode{VK_DOWN});
            if (sweep.Focused() != i)
                return kase.Fail("no key reaches it");
            sweep.reached.insert(i);
        });
    }
}

}  // namespace

TEST(KeyboardSweep, EveryLayoutWorksByKeysAlone) {
    Tally tally;
    tally.dialogs = WalkLayouts([&](OpenLayout& open) {
        Sweep sweep{open, tally};
        SweepTab(sweep);
        SweepMnemonics(sweep);
        CheckEveryControlIsReached(sweep);
        SweepEnterAndEsc(sweep);
    });
    std::printf("keyboard sweep: %d dialogs, %zu controls, %d cases\n", tally.dialogs, tally.controls.size(),
                tally.cases);
    EXPECT_GT(tally.cases, tally.dialogs);
}

namespace {

using LayoutKey = std::pair<HMODULE, int>;

std::string LayoutName(const LayoutKey& layout) {
    return (layout.first ? "dialog_" : "shared_dialog_") + std::to_string(layout.second);
}

struct KnownLayout {
    LayoutKey key;
    std::string caption;
    std::vector<int> ids;
};

/// The layouts that a running dialog may have been made from: those whose items it has, in their order, beside the
/// pages that the runtime adds; of several such, those with its caption. Two layouts alike give both.
std::vector<LayoutKey> LayoutsOf(HWND window) {
    static const std::vector<KnownLayout> known = [] {
        std::vector<KnownLayout> layouts;
        EachLayoutId([&](HMODULE module, int id) {
            const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(module, id));
            KnownLayout entry{{module, id}, layout->caption, {}};
            for (const DialogTemplateItem& item : layout->items)
                entry.ids.push_back(item.id);
            layouts.push_back(std::move(entry));
        });
        return layouts;
    }();
    const HeldRecord record(DlgGetRecord(window));
    if (!record)
        return {};
    char caption[kLayoutTextSize] = "";
    GetWindowTextA(window, caption, sizeof caption);
    std::vector<LayoutKey> found;
    std::vector<LayoutKey> captioned;
    for (const KnownLayout& layout : known) {
        size_t matched = 0;
        bool fits = true;
        for (const DialogItem& item : record->Items()) {
            if (matched < layout.ids.size() && item.id == layout.ids[matched])
                ++matched;
            else if (!item.pane)
                fits = false;
        }
        if (!fits || matched != layout.ids.size())
            continue;
        (layout.caption == caption ? captioned : found).push_back(layout.key);
    }
    return captioned.empty() ? found : captioned;
}

/// The item of a record with the id, inside its panes too.
const DialogItem* FindDeep(DialogRecord& record, int id) {
    DialogItem* item = record.Item(DlgFindItem(record, id));
    if (item && item->pane && item->id != id && item->window) {
        if (auto* pane = PointerFrom<DialogRecord>(SendMessageA(item->window, msg::PaneRecord, 0, 0)))
            return FindDeep(*pane, id);
    }
    return item;
}

/// Notes what reaches the procedures of a dialog that runs in its place, and keeps from them the clicks of its push
/// buttons and of Esc: a key that presses one shows it so, while the button does not do its work, which would end the
/// dialog or open another. Check boxes and radio buttons do theirs.
class Listening : NonCopyable {
public:
    explicit Listening(OpenLayout& open) {
        listening_ = &open;
        Wrap(open.window, *open.record);
        for (const DialogItem& item : open.record->Items()) {
            auto* pane = item.pane && item.window
                             ? PointerFrom<DialogRecord>(SendMessageA(item.window, msg::PaneRecord, 0, 0))
                             : nullptr;
            // A page without a session of its own hands what it gets to the dialog's procedure.
            if (pane && pane->callback == DrtDialogProc)
                Wrap(item.window, *pane);
        }
    }
    ~Listening() {
        for (const auto& [record, callback] : records_)
            record->callback = callback;
        originals_.clear();
        listening_ = nullptr;
    }

private:
    void Wrap(HWND window, DialogRecord& record) {
        if (record.callback == Proc)
            return;
        records_.emplace_back(&record, record.callback);
        originals_[window] = record.callback;
        record.callback = Proc;
    }

    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && listening_) {
            const int id = LOWORD(wParam);
            listening_->commands.push_back({id, HIWORD(wParam)});
            const HeldRecord record(DlgGetRecord(window));
            const DialogItem* item = record ? FindDeep(*record, id) : nullptr;
            if (HIWORD(wParam) == button_code::Clicked && (id == IDCANCEL || (item && item->pushButton)))
                return 0;
        }
        const auto original = originals_.find(window);
        return original != originals_.end() && original->second ? original->second(window, message, wParam, lParam) : 0;
    }

    static inline OpenLayout* listening_ = nullptr;
    static inline std::map<HWND, DialogProc> originals_;
    std::vector<std::pair<DialogRecord*, DialogProc>> records_;
};

/// The tab strip of a dialog with pages, with the pages that a user can choose.
struct PageStrip {
    int id = 0;
    std::vector<int> pages;
    std::vector<int> layouts;  ///< The layout of each of `pages`.
};

std::optional<PageStrip> PagesOf(HWND window) {
    const HeldSession session = DrtFindSession(window);
    if (!session)
        return std::nullopt;
    for (const DialogField& field : session->fields) {
        if (field.type != FieldType::TabPages)
            continue;
        PageStrip strip{field.id};
        const std::span<TabPageEntry> pages = field.Pages();
        for (int n = 0; n < static_cast<int>(pages.size()); ++n) {
            if (!pages[n].flags.Has(TabPageFlag::Disabled) && !pages[n].flags.Has(TabPageFlag::Hidden)) {
                strip.pages.push_back(n);
                strip.layouts.push_back(pages[n].pageId);
            }
        }
        return strip;
    }
    return std::nullopt;
}

/// Ctrl+Tab and Ctrl+Shift+Tab, from a control of each page, turn to the next page and to the one before, round the
/// ends, and take the focus onto it.
void SweepPageKeys(OpenLayout& open, const DialogUser& user, const PageStrip& strip, const std::string& prefix,
                   Tally& tally) {
    const int count = static_cast<int>(strip.pages.size());
    for (int n = 0; n < count; ++n) {
        user.Choose(strip.id, strip.pages[n]);
        const std::vector<Spot> spots = SpotsOf(open);
        const std::vector<int> stops = TabStops(spots);
        const auto onPage = std::ranges::find_if(stops, [&](int stop) { return spots[stop].record != open.record; });
        for (const auto& [name, code, step] : {std::tuple{"ctrl-tab-", key::Ctrl | VK_TAB, 1},
                                               {"ctrl-shift-tab-", key::Ctrl | key::Shift | VK_TAB, -1}}) {
            const int next = strip.pages[(n + step + count) % count];
            RunCase(open, spots, tally, prefix + name + "from-page-" + std::to_string(strip.pages[n]), [&](Case& kase) {
                user.Choose(strip.id, strip.pages[n]);
                if (onPage != stops.end())
                    kase.Focus(*onPage);
                kase.Press(code);
                if (DgiSend(open.window, strip.id, item_list_msg::GetCurrent) != next)
                    return kase.Fail("page " + std::to_string(next) + " was not shown");
                const DialogItem* pane = FindDeep(*open.record, strip.id + 1 + next);
                if (!pane || !pane->window || (GetFocus() != pane->window && !IsChild(pane->window, GetFocus())))
                    kase.Fail("the focus did not go onto page " + std::to_string(next));
            });
        }
    }
}

/// What the sweep of the dialogs in their places has done so far.
struct InPlace {
    std::map<LayoutKey, std::string> places;  ///< Where each layout ran.
    std::map<LayoutKey, Resuming> progress;
    std::set<LayoutKey> complete;
    Tally tally;
    bool sweeping = false;
    /// While a button of a dialog is pressed for the dialog that it opens: where that one is, and whether its cases
    /// are left unfinished, for each dialog in the chain.
    std::vector<std::pair<std::string, bool>> pressing;
};

bool SweepInPlace(const DialogUser& user, std::string place, InPlace& run);

/// Closes the dialogs of the system that a button opens, such as a printer's own settings, which no script plays.
void CALLBACK CloseSystemDialogs(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            char name[16] = "";
            GetClassNameA(window, name, sizeof name);
            if (std::string_view(name) == "#32770" && IsWindowVisible(window))
                PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
}

constexpr UINT kSystemDialogCheck = 200;  ///< How often, in ms, the dialogs of the system are looked for.
constexpr int kMostOpenings = 50;         ///< How often a dialog is opened again for the cases it has left.

/// Presses a button, again while the dialog that it opens has cases left.
void PressUntilSwept(const DialogUser& user, OpenLayout& open, const DialogItem& item, const std::string& place,
                     InPlace& run) {
    for (int opening = 0; opening < kMostOpenings && DlgModalWindow() == open.window; ++opening) {
        if (!item.IsEnabled() || !item.IsVisible())
            break;
        run.pressing.emplace_back(place + ", from " + open.name, false);
        user.Click(item.id);
        const bool again = run.pressing.back().second;
        run.pressing.pop_back();
        if (!again)
            break;
    }
}

bool IsList(const DialogField& field) {
    switch (field.type) {
    case FieldType::TextList:
    case FieldType::IntegerList:
    case FieldType::DecimalList:
    case FieldType::MeasureList: return true;
    case FieldType::TextCombo: return !field.flags.Has(FieldFlag::ColourList);
    default: return false;
    }
}

/// Presses, with each entry of each list of the dialog chosen in turn, the push buttons that were disabled at first:
/// a choice may enable one and lead it to a dialog of its own, as the kind of a field leads to the dialog of its
/// format.
void PressWithEachChoice(const DialogUser& user, OpenLayout& open, const std::vector<Spot>& disabled,
                         const std::string& place, InPlace& run) {
    const HeldSession session = DrtFindSession(open.window);
    for (const DialogField& field : session && !disabled.empty() ? session->fields : std::span<DialogField>()) {
        if (!IsList(field) || !DgiIsEnabled(open.window, field.id))
            continue;
        const int entries = static_cast<int>(user.Entries(field.id).size());
        for (int entry = 0; entry < entries && DlgModalWindow() == open.window; ++entry) {
            user.Choose(field.id, entry);
            for (const Spot& spot : disabled)
                PressUntilSwept(user, open, spot.Item(), place, run);
        }
    }
}

/// Presses each push button of a dialog that does not end it, so that the dialogs it opens are swept where they open.
/// Each is pressed again while the dialog that it opens has cases left.
void PressForDialogs(const DialogUser& user, OpenLayout& open, const std::string& place, InPlace& run) {
    const UINT_PTR guard = SetTimer(nullptr, 0, kSystemDialogCheck, CloseSystemDialogs);
    std::vector<Spot> disabled;
    for (const Spot& spot : SpotsOf(open)) {
        const DialogItem& item = spot.Item();
        char text[kLayoutTextSize] = "";
        DlgSendToItem(*spot.record, spot.index, WM_GETTEXT, sizeof text, AsParam(text));
        const bool ends = item.id >= IDOK && item.id <= IDIGNORE;
        if (!item.pushButton || ends || std::string_view(text).find("Help") != std::string_view::npos)
            continue;
        if (!item.IsEnabled() && item.IsVisible())
            disabled.push_back(spot);
        PressUntilSwept(user, open, item, place, run);
    }
    PressWithEachChoice(user, open, disabled, place, run);
    // The last entry of a colour list leads to the dialog that defines colours.
    const HeldSession session = DrtFindSession(open.window);
    for (const DialogField& field : session ? session->fields : std::span<DialogField>()) {
        const bool defines = field.type == FieldType::TextCombo && field.flags.Has(FieldFlag::ColourList) &&
                             !field.flags.Has(FieldFlag::NoDefineColours);
        if (!defines || !DgiIsEnabled(open.window, field.id) || DlgModalWindow() != open.window)
            continue;
        const std::vector<std::string> entries = user.Entries(field.id);
        if (entries.empty())
            continue;
        run.pressing.emplace_back(place + ", from " + open.name, false);
        user.Choose(field.id, static_cast<int>(entries.size()) - 1);
        run.pressing.pop_back();
    }
    KillTimer(nullptr, guard);
}

/// Whether a dialog shows a page whose layout has been swept nowhere yet.
bool ShowsNewPage(HWND window, HMODULE module, const InPlace& run) {
    const std::optional<PageStrip> strip = PagesOf(window);
    return strip && std::ranges::any_of(strip->layouts, [&](int id) {
               return id && !run.places.contains({module, id});
           });
}

/// The cases of an open dialog, on each page that it shows, with its buttons kept from doing their work.
void SweepShownPages(const DialogUser& user, OpenLayout& open, const std::string& place, const std::string& prefix,
                     Resuming& progress, InPlace& run) {
    const ScopedValue<Resuming*> resumed(resuming, &progress);
    const ScopedValue<bool> sweeping(run.sweeping, true);
    const Listening listening(open);
    const std::optional<PageStrip> strip = PagesOf(open.window);
    const int shown = strip ? static_cast<int>(strip->pages.size()) : 1;
    for (int n = 0; n < shown && !progress.ended; ++n) {
        // A hidden or disabled page is no place of its layout: its cases never run there.
        const int page = strip ? strip->pages[n] : -1;
        if (strip) {
            user.Choose(strip->id, page);
            if (strip->layouts[n])
                run.places.try_emplace({open.module, strip->layouts[n]}, place + ", as a page of " + open.name);
        }
        Sweep sweep{open, run.tally, prefix + (page >= 0 ? "page-" + std::to_string(page) + "-" : "")};
        SweepTab(sweep);
        SweepMnemonics(sweep);
        CheckEveryControlIsReached(sweep);
        SweepEnterAndEsc(sweep);
    }
    if (strip && strip->pages.size() > 1 && !progress.ended)
        SweepPageKeys(open, user, *strip, prefix, run.tally);
}

/// The cases of one dialog where a command has opened it, each page in turn. True when the dialog ended before all of
/// them ran, so that it is to be opened again.
bool SweepInPlace(const DialogUser& user, std::string place, InPlace& run) {
    const std::vector<LayoutKey> alike = LayoutsOf(user.Window());
    const std::optional<LayoutKey> layout = alike.empty() ? std::nullopt : std::optional(alike.front());
    if (!layout) {
        ADD_FAILURE() << "no layout makes the dialog \"" << user.Title() << "\"";
        return false;
    }
    if (run.sweeping) {
        // A key has opened a dialog from inside another: the clicks of buttons never reach a dialog's procedure.
        ADD_FAILURE() << "a key opened " << LayoutName(*layout) << " (\"" << user.Title() << "\")";
        return false;
    }
    // A dialog opened in another way may show a page that it hides elsewhere: that page is swept there.
    const bool newPage = ShowsNewPage(user.Window(), layout->first, run);
    const auto [at, first] = run.places.try_emplace(*layout, place);
    for (const LayoutKey& same : alike)
        run.places.try_emplace(same, place);
    if (!newPage && (run.complete.contains(*layout) || (!first && at->second != place)))
        return false;
    Resuming& progress = run.progress[*layout];
    progress.ended = false;
    OpenLayout open{LayoutName(*layout), layout->first, layout->second, user.Window(), DlgGetRecord(user.Window())};
    SCOPED_TRACE(open.name + " in " + place);
    SweepShownPages(user, open, place, "", progress, run);
    if (const std::optional<PageStrip> strip = PagesOf(open.window); strip && !progress.ended) {
        for (int page : strip->pages) {
            if (DlgModalWindow() == open.window) {
                user.Choose(strip->id, page);
                PressForDialogs(user, open, place, run);
            }
        }
    } else if (!progress.ended) {
        PressForDialogs(user, open, place, run);
    }
    // A button may have changed the dialog in place, as one that starts defining a style shows the style's page.
    if (!progress.ended && DlgModalWindow() == open.window && ShowsNewPage(open.window, open.module, run))
        SweepShownPages(user, open, place, "changed-", progress, run);
    if (!progress.ended && DlgModalWindow() == open.window) {
        // At last Esc closes the dialog, with its own procedure.
        const std::vector<Spot> spots = SpotsOf(open);
        const std::vector<int> stops = TabStops(spots);
        RunCase(open, spots, run.tally, "esc-closes", [&](Case& kase) {
            if (DlgModalWindow() != open.window)
                return;
            if (!stops.empty())
                kase.Focus(stops[0]);
            kase.Press(VK_ESCAPE, true);
            if (DlgModalWindow() == open.window)
                kase.Fail("Esc did not close the dialog");
        });
        run.complete.insert(*layout);
    }
    DlgRelease(open.record);
    return progress.ended;
}

/// Opens the dialogs of each command where `user` is, again while one of them has cases left.
void SweepCommands(ViewUser& user, std::span<const int> commands, std::span<const int> skipped,
                   const std::string& place, InPlace& run) {
    // The dialogs that stay open beside the document have sweeps of their own.
    constexpr int kModeless[] = {cmd::InsertSymbol, cmd::InsertMergeField};
    for (const int command : commands) {
        if (std::ranges::count(skipped, command) || std::ranges::count(kModeless, command))
            continue;
        for (int opening = 0; opening < kMostOpenings; ++opening) {
            bool again = false;
            std::string swept;
            HWND before = GetFocus();
            OpenCommandDialogs(user, {&command, 1}, {}, [&](const DialogUser& dialog, int) {
                const int cases = run.tally.cases;
                if (run.pressing.empty())
                    again = SweepInPlace(dialog, place, run) || again;
                else if (SweepInPlace(dialog, run.pressing.back().first, run))
                    run.pressing.back().second = true;
                if (run.pressing.empty() && run.tally.cases > cases)
                    swept = dialog.Title();
            });
            // Closed by Esc, a dialog gives the focus back to where the user was: the document's window, or its pane
            // which takes the window's keys.
            HWND after = GetFocus();
            if (!swept.empty() && !again && after != before && !IsChild(after, before) && !IsChild(before, after)) {
                char was[64] = "";
                char is[64] = "";
                GetClassNameA(before, was, sizeof was);
                GetClassNameA(after, is, sizeof is);
                ADD_FAILURE() << "after \"" << swept << "\" in " << place << ", the focus is in a window of class \""
                              << is << "\", not back in the \"" << was << "\"";
            }
            if (!again)
                break;
        }
    }
}

}  // namespace

// Every dialog that a command of the editor, the designer or a database opens, where the command opens it: with its
// own procedure and fields, on what the document has selected, and on each of its pages. The layouts that no command
// opens are swept on their own by EveryLayoutWorksByKeysAlone.
TEST(KeyboardSweep, EveryDialogWorksByKeysWhereItsCommandOpensIt) {
    InPlace run;
    {
        TestEditor editor("one two\nthree");
        editor.Select(0, 0, 0, 3);
        GiveABullet(editor);
        SweepCommands(editor, MenuCommandIds(menu::EditorContext), {}, "the editor", run);
        // The tools would leave the text, whose commands the rest are.
        std::vector<int> leaving(DesignerLeavingCommands().begin(), DesignerLeavingCommands().end());
        for (int tool : {cmd::SelectTool, cmd::TextFrameTool, cmd::PictureTool, cmd::TextEffectTool, cmd::OleTool,
                         cmd::LineTool, cmd::RectangleTool, cmd::RoundedRectangleTool, cmd::EllipseTool})
            leaving.push_back(tool);
        SweepCommands(editor, MenuCommandIds(menu::Designer), leaving, "the editor", run);
        SelectPastedPicture(editor);
        SweepCommands(editor, MenuCommandIds(menu::EditorContext), {}, "a picture of the editor", run);
    }
    {
        TestBoard board;
        GiveABullet(board);
        SweepCommands(board, MenuCommandIds(menu::Designer), DesignerLeavingCommands(), "the designer", run);
        // The choice of a new design, which Esc leaves without one. It shows the page of the user's own designs only
        // when there is one.
        {
            TestDesign own(kAddressTemplate);
            ASSERT_TRUE(own.Save(TemplatePath("MY LABEL.LBU").c_str()));
        }
        ASSERT_TRUE(RegLoadAll(RegistryLoad::Reload));
        const int choosing[] = {cmd::New};
        SweepCommands(board, choosing, {}, "the designer", run);
        SelectPastedPicture(board);
        const int onObject[] = {cmd::ObjectProperties, cmd::Borders, cmd::Lines, cmd::Shades};
        SweepCommands(board, onObject, {}, "a picture of the designer", run);
    }
    for (const ObjectKind& kind : ObjectKinds(TestBoard().doc.menu)) {
        TestBoard board;
        kind.Make(board);
        std::vector<int> onObject = PopupCommands(board.doc.menu, "Format");
        onObject.push_back(cmd::ObjectProperties);
        SweepCommands(board, onObject, DesignerLeavingCommands(), "a design, on its " + kind.name, run);
    }
    {
        TestForm form(kAddressList, "friends", {"Ann\tYoung", "Bob\tAdams"});
        // What would close the form or start another, and the help.
        const int leaving[] = {cmd::New,
                               cmd::Open,
                               cmd::Close,
                               cmd::SaveDatabaseAs,
                               cmd::Exit,
                               cmd::CloseAll,
                               cmd::HelpContents,
                               cmd::HelpCommands,
                               cmd::HelpKeyboard,
                               cmd::HelpOnHelp,
                               cmd::CustomiseSpeedTools};
        SweepCommands(form, MenuCommandIds(menu::Database), leaving, "a database", run);
    }

    std::map<std::string, std::vector<std::string>> byPlace;
    for (const auto& [layout, place] : run.places)
        byPlace[place].push_back(LayoutName(layout));
    std::string alone;
    int layouts = 0;
    EachLayoutId([&](HMODULE module, int id) {
        ++layouts;
        if (!run.places.contains({module, id}))
            alone += (alone.empty() ? "" : " ") + LayoutName({module, id});
    });
    for (const auto& [place, names] : byPlace) {
        std::string list;
        for (const std::string& name : names)
            list += " " + name;
        std::printf("in %s:%s\n", place.c_str(), list.c_str());
    }
    std::printf("on their layouts alone: %s\n", alone.c_str());
    std::printf("keyboard sweep in place: %zu of %d dialogs, %zu controls, %d cases\n", run.places.size(), layouts,
                run.tally.controls.size(), run.tally.cases);
    EXPECT_GT(run.places.size(), 0u);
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
void SweepWayBack(ModelessDialog& dialog, TestEditor& editor, Sweep& sweep) {
    for (int index : sweep.reached) {
        const DialogItem item = sweep.spots[index].Item();
        sweep.Count(index);
        const std::string at = std::to_string(item.id);
        sweep.Run("esc-" + at, [&](Case& kase) {
            dialog.EnsureOpen();
            sweep.spots = SpotsOf(dialog.open);
            kase.Focus(index);
            kase.Press(VK_ESCAPE, true);
            if (IsWindow(dialog.open.window))
                return kase.Fail("the dialog stayed open");
            if (!dialog.FocusInDocument())
                kase.Fail("the focus did not go back to the document");
        });
        if (item.pushButton && item.id != IDOK)
            continue;
        sweep.Run("enter-" + at, [&](Case& kase) {
            dialog.EnsureOpen();
            sweep.spots = SpotsOf(dialog.open);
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
    editor.doc.mergeKind = static_cast<int>(MergeKind::Text);
    editor.doc.flags.Set(DocFlag::MergeFirstRecord);
    MrgLoadFieldList(editor.doc, &editor.view);

    Tally tally;
    for (int command : {cmd::InsertSymbol, cmd::InsertMergeField}) {
        ModelessDialog dialog(editor, command);
        ASSERT_TRUE(dialog.open.record) << command;
        SCOPED_TRACE(dialog.open.name);
        ++tally.dialogs;
        Sweep sweep{dialog.open, tally};
        SweepTab(sweep);
        SweepMnemonics(sweep, true);
        CheckEveryControlIsReached(sweep);
        SweepWayBack(dialog, editor, sweep);
    }
    std::printf("keyboard sweep of the modeless dialogs: %d dialogs, %zu controls, %d cases\n", tally.dialogs,
                tally.controls.size(), tally.cases);
}

namespace {

/// Enter and Esc in a list of a strip give the focus back to the document; Alt with an arrow opens and closes it.
void SweepStripLists(Sweep& sweep, TestEditor& editor) {
    OpenLayout& open = sweep.open;
    for (int index = 0; index < static_cast<int>(sweep.spots.size()); ++index) {
        const DialogItem item = sweep.spots[index].Item();
        if (item.kind != GadgetKind::ComboBox || !TakesFocus(*open.record, item))
            continue;
        sweep.Count(index);
        const std::string at = std::to_string(item.id);
        for (const auto& [name, code] : {std::pair{"enter-", KeyCode{VK_RETURN}}, {"esc-", KeyCode{VK_ESCAPE}}}) {
            sweep.Run(name + at, [&](Case& kase) {
                kase.Focus(index);
                kase.Press(code, true);
                editor.Settle();
                if (!InDocument(editor))
                    kase.Fail("the focus did not go back to the document");
            });
        }
        sweep.Run("drop-down-" + at, [&](Case& kase) {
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
    Sweep sweep{open, tally};
    SweepTab(sweep);
    SweepStripLists(sweep, editor);

    // The commands that take the focus to a list open it, and Esc closes it again.
    for (int command : {cmd::FocusFontList, cmd::FocusSizeBox}) {
        sweep.Run("command-" + std::to_string(command), [&](Case& kase) {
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
    std::vector<std::pair<int, bool>> reached;  // the controls that keys reach, and whether each is a push button
    SpellingSession(editor, open, [&] {
        Sweep sweep{open, tally};
        SweepTab(sweep);
        SweepMnemonics(sweep, true);
        CheckEveryControlIsReached(sweep);
        for (int spot : sweep.reached)
            reached.emplace_back(sweep.spots[spot].Item().id, sweep.spots[spot].Item().pushButton);
    });
    std::vector<Spot> spots;
    for (const auto& [id, pushButton] : reached) {
        tally.controls.insert(open.name + "/" + std::to_string(id));
        RunCase(open, spots, tally, "esc-" + std::to_string(id), [&](Case& kase) {
            SpellingSession(editor, open, [&] {
                spots = SpotsOf(open);
                kase.Focus(SpotOfId(spots, id));
                kase.Press(VK_ESCAPE, true);
            });
            if (IsWindow(open.window) || !InDocument(editor))
                kase.Fail("the dialog did not close and give the focus back to the document");
        });
    }
    for (const auto& [id, pushButton] : reached) {
        if (pushButton)
            continue;
        RunCase(open, spots, tally, "enter-" + std::to_string(id), [&](Case& kase) {
            DialogScript script;
            script.ThenMessage("Spell check complete");
            SpellingSession(editor, open, [&] {
                spots = SpotsOf(open);
                kase.Focus(SpotOfId(spots, id));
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
        std::vector<int> reached;
        DialogScript script;
        script.Then([&](const DialogUser& user) {
            OpenLayout open{user.Title(), AppMainModule, 0, user.Window(), DlgGetRecord(user.Window())};
            ++tally.dialogs;
            Sweep sweep{open, tally};
            SweepTab(sweep);
            SweepMnemonics(sweep, true);
            CheckEveryControlIsReached(sweep);
            for (int spot : sweep.reached) {
                sweep.Count(spot);
                reached.push_back(sweep.spots[spot].Item().id);
            }
            DlgRelease(open.record);
            user.Cancel();
        });
        editor.Command(command);
        // Esc closes the dialog from each control, opened afresh for each.
        for (int id : reached) {
            script.Then([&](const DialogUser& user) {
                OpenLayout open{user.Title(), AppMainModule, 0, user.Window(), DlgGetRecord(user.Window())};
                const std::vector<Spot> spots = SpotsOf(open);
                RunCase(open, spots, tally, "esc-" + std::to_string(id), [&](Case& kase) {
                    if (DlgModalWindow() != open.window)
                        return;  // closed by the first run of the case
                    kase.Focus(SpotOfId(spots, id));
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
