/*
 * Builds and runs the pages of a tab field. The initial push makes a tab and a pane for each page,
 * with a session where the page has fields or a callback; later pushes refresh them. The value of
 * the field is the page in front, and DrtSelectPage changes it, whether the strip, a push or a
 * reveal asks. A page takes part in pushes, reads and messages once it has the SetUp flag and a
 * live pane, which a page marked SetUpWhenShown gets only when it first comes to the front.
 */
#include "dialogs/fields/tab_pages.h"

#include <algorithm>

#include "controls/item_list.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/session.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/keyboard.h"
#include "runtime/modules.h"

namespace {

constexpr COLORREF kMarkedTabColour = RGB(0, 0, 255);
// WS_DISABLED is more than a look: DrtSelectPage and DrtSetupTabPages take an enabled pane as the
// sign that its page is in front.
constexpr DWORD kPaneStyle = WS_CHILD | WS_DISABLED | WS_GROUP | WS_TABSTOP;

// With a strip of id 100, page 0 has pane 101 and page 2 has pane 103, so the ids up to id + count
// must be kept free for the panes.
int PaneId(const DialogField& field, int page) {
    return field.id + 1 + page;
}

// The flag alone is not enough: SetUp sets it even for a page whose pane could not be made or went
// away while loading, and the callers go on to use the pane.
bool IsSetUp(const TabPageEntry& page) {
    return page.flags.Has(TabPageFlag::SetUp) && page.pane;
}

void Tell(const TabPageEntry& page, UINT message, WPARAM wParam = 0) {
    if (IsSetUp(page) && page.callback)
        page.callback(
            {std::span(page.fields, page.fieldCount), nullptr, page.pane->window, message, wParam, 0, page.userData});
}

void SetUp(TabPageEntry& page) {
    if (page.flags.Has(TabPageFlag::SetUp))
        return;
    // Set before the call, because Tell passes over pages without the flag.
    page.flags.Set(TabPageFlag::SetUp);
    Tell(page, msg::PageSetUp);
}

/// Opens a gap in the item table.
bool InsertEmptyItem(DialogRecord& record, int index) {
    if (!DlgSetItemCount(record, record.itemCount + 1))
        return false;
    // The table grows at its end, and the new item is then turned into place: with index 1, A B C
    // _ becomes A _ B C.
    std::rotate(record.items + index, record.items + record.itemCount - 1, record.items + record.itemCount);
    // These are indexes into the table, so those at or behind the gap go up by one to stay with
    // their items.
    for (int* kept :
         {&record.focusedItem, &record.currentItem, &record.defaultButton, &record.groupFirst, &record.groupLast}) {
        if (*kept >= index)
            ++*kept;
    }
    return true;
}

/// The layout has only the first pane; the others are made in its image.
void CreatePaneItem(HWND window, const DialogField& field, int page) {
    const HeldRecord record(DlgGetRecord(window));
    const int first = record ? DlgFindItem(*record, PaneId(field, 0)) : kNoItem;
    if (first == kNoItem)
        return;
    record->items[first].style |= kPaneStyle;
    const DWORD style = record->items[first].style;
    // Page 0 uses the pane of the layout. Each later one goes directly behind it, so `first` stays
    // valid and three pages lie in the order 0, 2, 1; they are found by id, not by place.
    if (page > 0 && InsertEmptyItem(*record, first + 1))
        DgiCreate(*record, kPaneClass, "", style, DgiGetRectByIndex(*record, first), PaneId(field, page), AppMainModule,
                  first + 1);
}

void CreatePane(HWND window, const DialogField& field, int index) {
    TabPageEntry& page = field.Pages()[index];
    CreatePaneItem(window, field, index);
    page.pane = PointerFrom<DialogRecord>(DgiSend(window, PaneId(field, index), msg::PaneRecord));
    // Set even when there is no pane, so a failed page is not tried again at the next initial
    // push.
    page.flags.Set(TabPageFlag::PaneCreated);
    if (!page.pane)
        return;

    if (page.callback || page.fieldCount > 0) {
        page.session = DrtAddSession(SessionKind::Page, AppMainModule, page.callback,
                                     std::span(page.fields, page.fieldCount), page.userData, page.pane->window);
    }
    // The session and its procedure are in place before the layout is loaded, so that messages
    // from the loading already find them.
    if (page.session) {
        page.session->initialised = true;
        page.pane->callback = DrtDialogProc;
    }
    // The handle is copied because the load may destroy the pane, and its record must not be read
    // after that.
    HWND pane = page.pane->window;
    SendMessage(pane, msg::PaneLoad, 0, AsParam(page.layout));
    if (!IsWindow(pane))
        page.pane = nullptr;
}

/// Gives whether a pane had to be made.
bool CreatePages(HWND window, const DialogField& field) {
    bool created = false;
    DgiSend(window, field.id, item_list_msg::Clear);
    for (int index = 0; index < field.count; ++index) {
        TabPageEntry& page = field.Pages()[index];
        // A tab stands for its page by its place, so a strip that lost one would show the wrong pages.
        if (DgiSend(window, field.id, item_list_msg::Add, 0, AsParam(page.caption)) < 0) {
            DgiSend(window, field.id, item_list_msg::Clear);
            DrtEndRefused(window);
            return created;
        }
        if (!page.flags.Has(TabPageFlag::PaneCreated)) {
            CreatePane(window, field, index);
            created = true;
        }
        if (!page.flags.Has(TabPageFlag::SetUpWhenShown))
            SetUp(page);
    }
    return created;
}

void PushTab(HWND window, int stripId, int index, const TabPageEntry& page) {
    const bool marked = page.flags.Has(TabPageFlag::BlueCaption);
    // Each state is sent in both directions, so a flag that was taken away since the last push
    // takes effect too.
    DgiSend(window, stripId, item_list_msg::EnableItem, index, !page.flags.Has(TabPageFlag::Disabled));
    DgiSend(window, stripId, item_list_msg::ShowItem, index, !page.flags.Has(TabPageFlag::Hidden));
    DgiSend(window, stripId, item_list_msg::SetItemColour, index,
            marked ? kMarkedTabColour : GetSysColor(COLOR_WINDOWTEXT));
}

void ShowPane(HWND window, int paneId, bool show) {
    DgiEnable(window, paneId, show);
    DgiShow(window, paneId, show);
}

void ShowPage(HWND window, DialogField& field, int index) {
    const auto pages = field.Pages();
    // After the panes are made the value is kNoItem, and then no page hears that it was hidden.
    if (field.value != index && field.value >= 0 && field.value < field.count)
        Tell(pages[field.value], msg::PageHidden);
    field.value = index;
    // The value is already the new one when the callback runs. A page that is not set up yet is
    // passed over here, and hears PageSetUp below instead.
    Tell(pages[index], msg::PageShown);

    for (int other = 0; other < field.count; ++other) {
        if (other != index)
            ShowPane(window, PaneId(field, other), false);
    }
    // A late page is set up first, so that its callback can prepare the values, then pushed, and
    // shown only when it is filled.
    if (!pages[index].flags.Has(TabPageFlag::SetUp)) {
        SetUp(pages[index]);
        if (pages[index].pane)
            DrtPushAll(pages[index].pane->window, true, false);
    }
    ShowPane(window, PaneId(field, index), true);
}

/// The items beside and below the strip follow its right and bottom edges, which have moved in by `gain`.
void CloseUpItems(DialogRecord& record, const DialogField& field, const RECT& strip, SIZE gain) {
    for (int i = 0; i < record.itemCount; ++i) {
        if (record.items[i].id >= field.id && record.items[i].id <= field.id + field.count)
            continue;
        const RECT r = DgiGetRectByIndex(record, i);
        // Take a strip from (10, 10) to (210, 110) and a gain of 20 by 10. A button at (220, 20)
        // is beside and moves left by 20, one at (20, 120) is below and moves up by 10, and one at
        // (220, 120) is both and moves both ways. The second half of each test catches items that
        // begin inside the strip.
        const bool beside =
            r.left >= strip.right || (r.left > strip.left && r.top < strip.bottom && r.bottom > strip.top);
        const bool below = r.top >= strip.bottom || (r.top > strip.top && r.left < strip.right && r.right > strip.left);
        if (beside || below)
            DgiMoveByIndex(record, i, Moved(r, beside ? -gain.cx : 0, below ? -gain.cy : 0));
    }
}

/// The room that the tabs need is known only now. The pages keep their size; the strip and the dialog give way.
void FitStrip(HWND window, const DialogField& field) {
    RECT strip;
    RECT area;
    const HeldRecord record(DlgGetRecord(window));
    if (!record || !DgiGetRect(window, field.id, strip) || !DgiGetRect(window, PaneId(field, 0), area))
        return;
    // Each answer packs two insets, left or top in the high word and right or bottom in the low
    // one. With the strip at 10, insets of 2 and 4 and a pane 200 wide, the page runs from 12 to
    // 212 and the strip ends at 216. Had it ended at 226, the dialog gets 10 narrower; a negative
    // gain makes it wider.
    const LRESULT across = DgiSend(window, field.id, item_list_msg::HorizontalInsets);
    const LRESULT down = DgiSend(window, field.id, item_list_msg::VerticalInsets);
    const RECT page = RectAt(strip.left + HIWORD(across), strip.top + HIWORD(down), Width(area), Height(area));
    const RECT fitted{strip.left, strip.top, page.right + LOWORD(across), page.bottom + LOWORD(down)};
    // This also ends the round when the strip's report of its new layout leads back here.
    if (fitted == strip && page == area)
        return;

    const SIZE gain{strip.right - fitted.right, strip.bottom - fitted.bottom};
    for (int index = 0; index < field.count; ++index)
        DgiMove(window, PaneId(field, index), page);
    CloseUpItems(*record, field, strip, gain);
    RECT outer;
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, Width(outer) - gain.cx, Height(outer) - gain.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Last, since the strip may report its new layout at once.
    DgiMove(window, field.id, fitted);
}

void RevealPane(HWND window, HWND pane) {
    // Held throughout, since selecting a page runs callbacks that may end the dialog.
    const HeldSession session = DrtFindSession(window);
    if (!session)
        return;
    for (DialogField& field : session->fields) {
        for (int index = 0; index < std::ssize(field.Pages()); ++index) {
            const DialogRecord* record = field.Pages()[index].pane;
            if (record && record->window == pane)
                DrtSelectPage(window, field, index, false);
        }
    }
}

void RevealOutwards(const DialogRecord& record) {
    if (const HeldRecord parent = DlgParentOf(record)) {
        // The recursion comes first, so the outermost page turns before the ones inside it.
        RevealOutwards(*parent);
        RevealPane(parent->window, record.window);
    }
}

}  // namespace

void DrtSetupTabPages(HWND window, DialogField& field, bool initial) {
    if (field.type != FieldType::TabPages || field.Pages().empty())
        return;
    const bool created = initial && CreatePages(window, field);
    for (int index = 0; index < field.count; ++index)
        PushTab(window, field.id, index, field.Pages()[index]);

    // The page may be a remembered one, from settings that anybody can edit.
    const int wanted = field.value >= 0 && field.value < field.count ? field.value : 0;
    // No page is in front yet. Without this, a remembered page would count as shown before, and be
    // told that it was hidden if another one came up.
    if (created)
        field.value = kNoItem;
    // The focus follows only when an existing dialog turns to another page, not while it is being
    // built.
    const bool turning = !DgiIsEnabled(window, PaneId(field, wanted));
    DrtSelectPage(window, field, wanted, !created && turning);

    for (const TabPageEntry& page : field.Pages()) {
        if (IsSetUp(page))
            DrtPushAll(page.pane->window, initial, false);
    }
    DgiSend(window, field.id, item_list_msg::SetRedraw, TRUE);
}

void DrtPushPages(const DialogField& field, bool initial) {
    for (const TabPageEntry& page : field.Pages()) {
        if (IsSetUp(page))
            DrtPushAll(page.pane->window, initial, true);
    }
}

bool DrtReadPages(const DialogField& field, Messages messages) {
    bool allValid = true;
    for (const TabPageEntry& page : field.Pages()) {
        // A page that was never set up, or has no fields, counts as valid. With messages on, the
        // reading stops at the first bad page, so later pages add no messages of their own.
        if (!IsSetUp(page) || page.fieldCount == 0 || DrtReadAll(page.pane->window, messages))
            continue;
        allValid = false;
        if (messages == Messages::Show)
            break;
    }
    return allValid;
}

void DrtSelectPage(HWND window, DialogField& field, int page, bool focus) {
    if (page < 0 || page >= std::ssize(field.Pages()))
        return;
    // The value alone does not tell what shows: a callback may have set it, and then the pane is
    // still disabled. Choosing the page already in front tells no callback.
    if (page != field.value || !DgiIsEnabled(window, PaneId(field, page)))
        ShowPage(window, field, page);
    DgiSend(window, field.id, item_list_msg::SetCurrent, page);
    if (DialogRecord* pane = field.Pages()[page].pane; focus && pane)
        DlgTabFromPane(*pane);
}

void DrtTabNotify(HWND window, DialogField& field, int code) {
    if (code == item_list_code::Selected)
        DrtSelectPage(window, field, static_cast<int>(DgiSend(window, field.id, item_list_msg::GetCurrent)), true);
    else if (code == item_list_code::PageMoved)
        FitStrip(window, field);
}

void DrtTellPages(std::span<DialogField> fields, UINT message, WPARAM wParam) {
    for (const DialogField& field : fields) {
        for (const TabPageEntry& page : field.Pages())
            Tell(page, message, wParam);
    }
}

void DrtConfirmPages(std::span<DialogField> fields) {
    DrtTellPages(fields, WM_COMMAND, IDOK);
}

void DrtRevealField(HWND window, int controlId) {
    const HeldRecord record(DlgGetRecord(window));
    if (!record)
        return;
    RevealOutwards(*record);
    if (const DialogItem* item = record->Item(DlgFindItem(*record, controlId)); item && item->pane) {
        HWND pane = item->window;
        RevealPane(window, pane);
        // An item with another id is a pane that holds the control further inside, so the search
        // goes on in there.
        if (item->id != controlId)
            DrtRevealField(pane, controlId);
    }
}
