/*
 * Edits a working copy of a paragraph's tab stops together with the list of positions to clear.
 * TabPageInit fills a TabEditState from the extras or the document, the buttons change its two
 * vectors, and TabPageResult turns them back into records that the extras own. The list fields
 * point into those vectors, so TabPageShow follows each change made by a button. A position or
 * kind that has been entered but not yet set is tracked as pending, which lets OK ask about it.
 */
#include "text/dialogs/tab_editor.h"

#include <algorithm>

#include "dialogs/fields/controls.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "docwin/alerts.h"
#include "foundation/memory.h"
#include "res/foundation.h"
#include "res/text.h"
#include "runtime/resources.h"
#include "text/tab_sets.h"

namespace {

using namespace tabs_dialog;

/// Covers the rounding of a position that is shown to a hundredth of an inch.
constexpr int kTolerance = 7;
constexpr int16_t kFirstProposal = 600;

// The limit itself still matches: 600 and 607 are the same position, 600 and 608 are not.
bool IsNear(int a, int b) {
    return std::abs(a - b) <= kTolerance;
}

auto FindStop(TabEditState& state, int position) {
    return std::ranges::find_if(state.stops, [&](const TabStop& stop) { return IsNear(stop.position, position); });
}

void ShowKind(DialogFields fields, const TabStop& stop) {
    fields[Type].SetValue(static_cast<int>(stop.type));
    fields[Leader].SetValue(static_cast<int>(stop.leader));
}

// The fields get pointers into the vectors, which an insertion or removal can invalidate, so this
// must run again after either. The stride of a whole TabStop lets the list step from one position
// member to the next. An empty vector has no first stop to point at, hence the null.
void BindLists(TabEditState& state) {
    const int16_t* positions = state.stops.empty() ? nullptr : &state.stops[0].position;
    state.fields[Position].SetEntries(positions, static_cast<int>(state.stops.size()), sizeof(TabStop));
    state.fields[Cleared].SetRecords(state.cleared.data(), static_cast<int>(state.cleared.size()));
    state.fields[Cleared].SetMixed();
}

void TabDlgShowStop(TabEditState& state) {
    // With no stop nearby, the type and leader stay as the user left them, ready for a new stop.
    if (const auto stop = FindStop(state, state.fields[Position].value); stop != state.stops.end())
        ShowKind(state.fields, *stop);
}

void TabDlgRemoveStop(TabEditState& state, int position) {
    if (const auto stop = FindStop(state, position); stop != state.stops.end())
        state.stops.erase(stop);
}

void TabDlgUnclear(TabEditState& state, int position) {
    // Searches from the end, so the last of several near positions is the one taken out.
    const auto last = std::find_if(state.cleared.rbegin(), state.cleared.rend(),
                                   [&](int cleared) { return IsNear(cleared, position); });
    if (last != state.cleared.rend())
        state.cleared.erase(std::prev(last.base()));
}

bool TabDlgSet(HWND window, TabEditState& state) {
    const DialogFields fields = state.fields;
    // A true result means that the position was refused. Returning before anything changes keeps
    // the entry pending.
    if (DrtCheckRange(window, AppMainModule, fields[Position], str::BadTabPosition, str::ErrorCaption, state.minimum,
                      state.maximum))
        return false;
    state.pending = false;
    // An empty position counts as success with nothing to set.
    if (fields[Position].IsMixed())
        return true;
    const TabStop stop = {static_cast<TabType>(fields[Type].value), static_cast<TabLeader>(fields[Leader].value),
                          static_cast<int16_t>(fields[Position].value)};
    // The nearby stop goes first, so the new one replaces it: setting 605 among 600 and 1200
    // leaves 605 and 1200. The insertion below keeps the stops in ascending order.
    TabDlgRemoveStop(state, stop.position);
    state.stops.insert(std::ranges::upper_bound(state.stops, stop.position, {}, &TabStop::position), stop);
    // A position that has a stop must not also be listed as cleared.
    TabDlgUnclear(state, stop.position);
    state.edited = true;
    TabPageShow(window, state);
    return true;
}

void TabDlgClear(TabEditState& state, int position) {
    // Once everything is cleared, single positions add nothing and are not listed. Otherwise the
    // position is inserted in order unless a near one is there already.
    if (!state.clearAll && std::ranges::none_of(state.cleared, [&](int cleared) { return IsNear(cleared, position); }))
        state.cleared.insert(std::ranges::upper_bound(state.cleared, position), position);
    TabDlgRemoveStop(state, position);
}

// The single positions go too, because the flag covers them. Stops set afterwards are kept beside
// the flag.
void TabDlgClearAll(TabEditState& state) {
    state.clearAll = true;
    state.cleared.clear();
    state.stops.clear();
}

void TakeClearedPosition(HWND window, TabEditState& state) {
    const int entry = ListControl::Of(window, state.fields[Cleared]).Current();
    // The line that stands for clearing everything has no position behind it, since the vector is
    // empty then, so choosing it empties the position field.
    if (entry >= 0 && entry < std::ssize(state.cleared))
        state.fields[Position].SetValue(state.cleared[entry]);
    else
        state.fields[Position].SetMixed();
    state.pending = false;
}

void OnButton(HWND window, TabEditState& state, int button) {
    const DialogField& position = state.fields[Position];
    const bool known = !position.IsMixed() && !position.IsInvalid();
    // A refused position ends the click here, leaving the stops and the pending entry as they
    // were.
    if (button == Set && !TabDlgSet(window, state))
        return;
    if (button == ClearAll) {
        TabDlgClearAll(state);
    } else if (button == Clear && known) {
        TabDlgClear(state, position.value);
    } else if (button == Leave && known) {
        TabDlgUnclear(state, position.value);
        TabDlgRemoveStop(state, position.value);
    } else if (button == Leave) {
        state.clearAll = false;
    }
    state.pending = false;
    state.edited = true;
    TabPageShow(window, state);
    // Puts the user back at the position, ready for the next one.
    if (button == Set || button == Clear)
        DrtFocusField(window, position.id);
}

LRESULT TabDialogProc(const DialogEvent& event) {
    auto& state = event.State<TabEditState>();
    if (event.message == msg::FieldsShown)
        TabPageShow(event.window, state);
    if (!event.IsOk())
        return event.IsCommand() && event.field ? TabPageProc(event, state) : dialog_reply::Nothing;
    const bool wanted = state.pending && WpvAlert(event.window, str::SetTabQuestion, str::QuestionCaption,
                                                  MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Answering no lets OK go ahead without the pending stop. Answering yes does so just when the
    // stop could be set.
    return !wanted || TabPagePending(event.window, state);
}

}  // namespace

void TabPageInit(const Document& doc, const ParaChangeExtras& extras, TabEditState& state) {
    // A set confirmed earlier takes precedence over the one in the document.
    const TabSet* set = extras.tabSet;
    if (!set && doc.tabSets.Has(extras.start.tabSet))
        set = &doc.tabSets[extras.start.tabSet];
    // Resets everything but the fields. Positions may reach into the insets on both sides: with
    // insets of 100 and a width of 5000 the range is -100 to 5100.
    state = {.fields = state.fields, .minimum = -extras.leftInset, .maximum = extras.areaWidth + extras.rightInset};
    if (set)
        state.stops.assign(set->Stops().begin(), set->Stops().end());
    state.clearAll = extras.clearList && extras.clearList[0] == kClearAllTabs;
    // The list ends with kNoTabStop. When its first entry is kClearAllTabs, the flag takes its
    // place and no positions are copied.
    for (const int* cleared = extras.clearList; cleared && !state.clearAll && *cleared != kNoTabStop; ++cleared)
        state.cleared.push_back(*cleared);

    const TabStop first =
        state.stops.empty() ? TabStop{TabType::Left, TabLeader::None, kFirstProposal} : state.stops[0];
    state.fields[Position].SetValue(first.position);
    ShowKind(state.fields, first);
    DialogField& interval = state.fields[Interval];
    // Without a tab set there is no common interval, so the field starts out mixed.
    DrtSetWordField(interval, set ? set->defaultInterval : kMixedShort);
    // A frame that is narrower than the interval which it has must not keep the dialog open.
    interval.SetRange(0, std::max(state.maximum + extras.leftInset, interval.value));
    BindLists(state);
}

void TabPageShow(HWND window, TabEditState& state) {
    // The runtime leaves a list without entries as it is.
    const ListControl cleared = ListControl::Of(window, state.fields[Cleared]);
    DgiSend(window, state.fields[Position].id, combo_msg::Reset);
    DgiSend(window, cleared.id, cleared.messages.reset);
    // Clearing everything is shown as one line of text in place of positions. If that line cannot
    // be added, the method stops before the lists are bound again.
    if (char all[kNumberTextSize]; state.clearAll && AppLoadText(AppMainModule, str::AllTabs, all)) {
        ListRefill refill(cleared);
        refill.Add(all);
        if (!refill.Complete())
            return;
    }
    BindLists(state);
    DrtRefresh(window);
}

LRESULT TabPageProc(const DialogEvent& event, TabEditState& state) {
    const int code = event.Code();
    // The field's index comes from its place in the state's array, so the event must carry a field
    // of this page; TabDialogProc checks that there is one.
    switch (const auto field = static_cast<int>(event.field - state.fields.data())) {
    case Position:
        if (code == combo_code::SelectionChanged)
            TabDlgShowStop(state);
        // Typing a position makes it pending, while choosing an existing one does not.
        if (code == combo_code::SelectionChanged || code == combo_code::EditChanged)
            state.pending = code == combo_code::EditChanged;
        break;
    case Cleared:
        if (code == list_code::SelectionChanged)
            TakeClearedPosition(event.window, state);
        break;
    case Type:
    // A new type or leader can raise the pending flag but not lower it.
    case Leader: state.pending |= code == combo_code::SelectionChanged; break;
    case Interval: state.edited |= code == edit_code::Changed; break;
    default:
        if (DrtIsClick(event))
            OnButton(event.window, state, field);
    }
    return dialog_reply::PushChanged;
}

bool TabPagePending(HWND window, TabEditState& state) {
    return !state.pending || TabDlgSet(window, state);
}

bool TabPageResult(const TabEditState& state, ParaChangeExtras& extras) {
    // The state is const, so the set is built over a copy of the stops, which has to live until
    // TabSetCopy has run.
    std::vector<TabStop> stops = state.stops;
    const TabSet edited = {static_cast<int16_t>(stops.size()), DrtGetWordField(state.fields[Interval]), stops.data()};
    const std::vector<int> cleared = state.clearAll ? std::vector{kClearAllTabs} : state.cleared;
    // Both allocations come before the extras are touched, so a shortage of memory leaves the
    // earlier set and list in place. The list has one element more for its closing kNoTabStop,
    // which is also what an empty list consists of.
    ScopedMem<TabSet> set(TabSetCopy(&edited));
    MemArray<int> list(cleared.size() + 1);
    if (!set || !list)
        return false;
    *std::ranges::copy(cleared, list.begin()).out = kNoTabStop;
    // Ownership passes to the extras, and the record that they held before is freed.
    MemFree(std::exchange(extras.tabSet, set.Release()));
    MemFree(std::exchange(extras.clearList, list.Release()));
    return true;
}

bool TabDialog(HWND owner, const Document& doc, ParaChangeExtras& extras) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    TabEditState state{fields};
    TabPageInit(doc, extras, state);
    // The result is stored just after a confirmed run. False can thus mean a cancelled dialog or a
    // failure to store.
    return fields.Run(owner, TabDialogProc, &state) && TabPageResult(state, extras);
}
