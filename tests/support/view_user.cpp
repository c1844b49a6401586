/*
 * Drives a document window as a user would, by sending it keystrokes, mouse messages and commands,
 * and describes its text and selection as strings that a test can compare. Points are given on the
 * first page and converted to pixels for each message. Commands, drags and undo end by settling,
 * which empties the message queue and runs the idle jobs until none is left. Typing and single
 * keys do not settle, so a test that depends on idle work after them has to settle itself.
 */
#include "support/view_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialogs/strips/control_strip.h"
#include "document/document.h"
#include "document/inline_codes.h"
#include "document/page_object.h"
#include "docwin/scrolling.h"
#include "foundation/undo_slot.h"
#include "objects/page_lists.h"
#include "platform/base/scoped.h"
#include "res/docwin.h"
#include "runtime/idle_jobs.h"

namespace {

// With marks, '^' is the anchor of a range and '|' the caret: "abcd" selected from 1 to 3 reads
// "a^bc|d".
std::string Characters(const DocView& view, bool marked) {
    std::string text;
    for (const Paragraph* paragraph = view.activeFlow->first; paragraph; paragraph = paragraph->next) {
        const auto isAt = [&](const SelectionEnd& end, int offset) {
            return marked && end.position.paragraph == paragraph && end.position.offset == offset;
        };
        // The closing paragraph adds a line only when the caret or the anchor stands at its start.
        // Otherwise the text would seem to end in an empty line.
        if (paragraph->prev &&
            (!paragraph->IsEnd() || isAt(view.caret, 0) || (view.HasRange() && isAt(view.anchor, 0))))
            text += '\n';
        // The loop goes on to the offset equal to the length, so that a mark behind the last
        // character still shows. It steps by whole units, as a code may take several bytes.
        for (int offset = 0;; offset += ParUnitSize(*paragraph, offset)) {
            if (view.HasRange() && isAt(view.anchor, offset))
                text += '^';
            if (isAt(view.caret, offset))
                text += '|';
            if (offset >= paragraph->length)
                break;
            const char byte = paragraph->text[offset];
            // Format codes leave no trace in the string, though they count in the offsets;
            // positions in the result are therefore not paragraph offsets.
            if (byte != kFormatCode)
                text += byte == kLineBreak ? '\v' : byte <= kFieldCode ? '#' : byte;
        }
    }
    return text;
}

// The objects of every page, front to back, each group followed by its members.
std::vector<const PageObject*> AllObjects(const Document& document) {
    std::vector<const PageObject*> all;
    // A lambda cannot name itself, so it is handed itself to recurse. For A, a group G of B and C,
    // then D, the order is A, G, B, C, D, and the index of C is 3.
    const auto visit = [&](const auto& self, PageObject* first) -> void {
        for (const PageObject& object : ObjectChain(first)) {
            all.push_back(&object);
            if (const auto* group = As<GroupObject>(&object))
                self(self, group->firstMember);
        }
    };
    for (int page = 0; page < document.pageCount; ++page)
        visit(visit, document.pages[page].first);
    return all;
}

std::string PlaceOf(const std::vector<const PageObject*>& all, const PageObject* object) {
    const auto found = std::ranges::find(all, object);
    return found == all.end() ? "elsewhere" : std::to_string(found - all.begin());
}

}  // namespace

std::string ViewUser::Selection() const {
    const std::vector<const PageObject*> all = AllObjects(*view_.document);
    std::string selection = "tool " + std::to_string(static_cast<int>(view_.tool));
    if (view_.EditsText()) {
        const PageObject* owner = view_.activeFlow->owner;
        selection +=
            ", text of " + (owner ? "object " + PlaceOf(all, owner) : std::string("the page")) + ": " + Marked();
    }
    selection += ", selected:";
    for (const PageObject* object : all) {
        // The current object is left out here and named at the end, as in "tool 2, selected: 0 3
        // current 1".
        if (object->state.selected && object != view_.currentObject)
            selection += " " + PlaceOf(all, object);
    }
    if (view_.currentObject)
        selection += " current " + PlaceOf(all, view_.currentObject);
    return selection;
}

LRESULT ViewUser::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(view_.window, message, wParam, lParam);
}

void ViewUser::Type(std::string_view text) {
    for (char character : text) {
        // Space and Enter go as keystrokes and not as characters.
        if (character == ' ' || character == '\n')
            Press(character == ' ' ? VK_SPACE : VK_RETURN);
        else
            Send(WM_CHAR, character);
    }
}

void ViewUser::Press(KeyCode code, int times) {
    while (times-- > 0)
        Send(msg::KeyStroke, 0, PackKey(code));
}

void ViewUser::Command(int id) {
    Send(WM_COMMAND, id);
    Settle();
}

void ViewUser::Undo() {
    EXPECT_TRUE(UndoPerform());
    Settle();
}

POINT ViewUser::InWindow(POINT onPage) const {
    // The view's origin is taken off before scaling: with the page's top at 50 and the origin at
    // 100, a y of 300 gives 250 units, which then become pixels.
    return {WpvPixelsX(view_, onPage.x - view_.originX),
            WpvPixelsY(view_, view_.document->pages[0].top + onPage.y - view_.originY)};
}

void ViewUser::Drag(POINT from, POINT to, int keys) {
    Send(WM_MOUSEMOVE, keys, PackPoint(InWindow(from)));
    Send(WM_LBUTTONDOWN, keys | MK_LBUTTON, PackPoint(InWindow(from)));
    // Equal points make a plain click. Otherwise the pointer passes the midpoint first: from (100,
    // 100) to (300, 200) it goes by (200, 150), so the drag is under way before it reaches its
    // end.
    if (from != to) {
        Send(WM_MOUSEMOVE, keys | MK_LBUTTON, PackPoint(InWindow({(from.x + to.x) / 2, (from.y + to.y) / 2})));
        Send(WM_MOUSEMOVE, keys | MK_LBUTTON, PackPoint(InWindow(to)));
    }
    Send(WM_LBUTTONUP, keys, PackPoint(InWindow(to)));
    Settle();
}

void ViewUser::DragOutOfRuler(bool vertical, POINT to) {
    constexpr int kAcross = 10;
    const HWND ruler = vertical ? view_.vRuler : view_.hRuler;
    POINT at = InWindow(to);
    // The messages go to the ruler even when the pointer is over the page, so the target is
    // converted to the ruler's client area, where it may lie outside its bounds.
    MapWindowPoints(view_.window, ruler, &at, 1);
    SendMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(vertical ? POINT{kAcross, at.y} : POINT{at.x, kAcross}));
    SendMessageA(ruler, WM_MOUSEMOVE, MK_LBUTTON, PackPoint(at));
    SendMessageA(ruler, WM_LBUTTONUP, 0, PackPoint(at));
    Settle();
}

void ViewUser::Settle() {
    constexpr int kFarTooManyTurns = 100000;
    int turns = 0;
    // Messages go before each idle job, because a job may post more of them and a message may give
    // rise to another job.
    do {
        // Where the real pointer happens to lie must not matter.
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (message.message != WM_MOUSEMOVE)
                DispatchMessageA(&message);
        }
        // A failed assertion returns from this method only; the test goes on with the failure
        // noted.
        ASSERT_LT(++turns, kFarTooManyTurns) << "the idle jobs never finish";
    } while (AppRunIdleJob());
}

std::string ViewUser::Text() const {
    return Characters(view_, false);
}

std::string ViewUser::Marked() const {
    return Characters(view_, true);
}

std::string ViewUser::MenuItem(int id) {
    // Some rules set a whole family of items.
    const ScopedMenu menu(CreatePopupMenu());
    for (int other : {cmd::Cut, cmd::Italic, cmd::Lines}) {
        // Two items with the same id would make the lookup by command ambiguous.
        if (other != id)
            AppendMenuA(menu.Get(), MF_STRING, other, "Other");
    }
    AppendMenuA(menu.Get(), MF_STRING, id, "Item");
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.Get()));
    char text[100] = "";
    GetMenuStringA(menu.Get(), id, text, sizeof text, MF_BYCOMMAND);
    // A greyed item comes back in parentheses, as "(Item)", so a comparison with the bare text
    // also checks that it is enabled.
    return GetMenuState(menu.Get(), id, MF_BYCOMMAND) & MF_GRAYED ? "(" + std::string(text) + ")" : text;
}

std::string ViewUser::StripText(int id) const {
    // Ids from StripTextTool to ColourList, both included, are looked up in the format strip, and
    // others in the status strip.
    const bool inFormatStrip = id >= cmd::StripTextTool && id <= cmd::ColourList;
    char text[256] = "";
    StripItemMessage(inFormatStrip ? view_.document->formatStrip : view_.document->statusStrip, id, WM_GETTEXT,
                     sizeof text, AsParam(text));
    return text;
}
