#include "objects/frames/navigation.h"

#include <tuple>

#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/pane.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "objects/geometry.h"
#include "runtime/messages.h"

namespace {

constexpr int kBeforeAllOrders = -1;
constexpr int kAfterAllOrders = INT16_MAX;

// One search among the stops of one list.
struct Search {
    const DocView& view;
    PageObject* list;
    PageObject* current;
    bool tabStops;

    bool IsStop(const PageObject& object) const {
        if (!ObjInViewDesign(object, view))
            return false;
        if (const auto* frame = As<TextFrame>(&object))
            return tabStops ? frame->options.tabStop : frame->options.arrowStop;
        const auto* group = As<GroupObject>(&object);
        return group && group->flags.Has(tabStops ? ObjectFlag::GroupTabStop : ObjectFlag::GroupArrowStop) &&
               HoldsStop(*group);
    }

    // A group without a stop inside would stand in the way of those after it, and lead nowhere.
    bool HoldsStop(const GroupObject& group) const {
        for (const PageObject& member : ObjectChain(group.firstMember)) {
            if (IsStop(member))
                return true;
        }
        return false;
    }

    // Offers the other stops, in list order, to `beats(candidate, best so far or null)`.
    template <typename Beats>
    PageObject* Best(Beats beats) const {
        PageObject* best = nullptr;
        for (PageObject& object : ObjectChain(list)) {
            if (&object != current && IsStop(object) && beats(object, best))
                best = &object;
        }
        return best;
    }
};

int OrderOf(const PageObject& object) {
    if (const auto* frame = As<TextFrame>(&object))
        return frame->navigationOrder;
    const auto* group = As<GroupObject>(&object);
    return group ? group->navigationOrder : 0;
}

// Whether the candidate stands after the current object in their list.
bool Follows(const PageObject& candidate, PageObject* current) {
    for (const PageObject& object : ObjectChain(current)) {
        if (&object == &candidate)
            return true;
    }
    return false;
}

// Stops of one order follow each other as they stand in the list.
PageObject* TfrFindNextInOrder(const Search& search) {
    const int key = search.current ? OrderOf(*search.current) : kBeforeAllOrders;
    return search.Best([&](const PageObject& object, const PageObject* best) {
        const int order = OrderOf(object);
        const bool comesLater = order > key || (order == key && (!search.current || Follows(object, search.current)));
        return comesLater && (!best || order < OrderOf(*best));
    });
}

PageObject* TfrFindPrevInOrder(const Search& search) {
    const int key = search.current ? OrderOf(*search.current) : kAfterAllOrders;
    return search.Best([&](const PageObject& object, const PageObject* best) {
        const int order = OrderOf(object);
        const bool comesEarlier = order < key || (order == key && !Follows(object, search.current));
        return comesEarlier && order >= (best ? OrderOf(*best) : 0);
    });
}

// `sign` is 1 downwards and -1 upwards.
PageObject* FindNearest(const Search& search, const RECT& from, int sign) {
    const auto rank = [&](const RECT& box) { return std::tuple(sign * (box.top - from.top), box.left); };
    return search.Best([&](const PageObject& object, const PageObject* best) {
        const RECT box = ObjGetRect(object);
        const bool inLine = box.left < from.right && from.left < box.right;
        return inLine && sign * (box.top - from.top) > 0 && (!best || rank(box) < rank(ObjGetRect(*best)));
    });
}

PageObject* TfrFindAbove(const Search& search, const PageObject& reference) {
    PageObject* found = FindNearest(search, ObjGetRect(reference), -1);
    return found && ObjGetRect(*found).top >= 0 ? found : nullptr;
}

PageObject* TfrFindBelow(const Search& search, const PageObject& reference) {
    return FindNearest(search, ObjGetRect(reference), 1);
}

bool IsTab(NavDirection direction) {
    return direction == NavDirection::NextTab || direction == NavDirection::PreviousTab;
}

// The frame that the search finds in the list, or in the group that it finds there.
PageObject* FindInList(const DocView& view, PageObject* list, PageObject* current, const PageObject& reference,
                       NavDirection direction) {
    const Search search{view, list, current, IsTab(direction)};
    PageObject* found = nullptr;
    switch (direction) {
    case NavDirection::None: break;
    case NavDirection::Up: found = TfrFindAbove(search, reference); break;
    case NavDirection::Down: found = TfrFindBelow(search, reference); break;
    case NavDirection::Next:
    case NavDirection::NextTab: found = TfrFindNextInOrder(search); break;
    case NavDirection::Previous:
    case NavDirection::PreviousTab: found = TfrFindPrevInOrder(search); break;
    }
    const auto* group = As<GroupObject>(found);
    return group ? FindInList(view, group->firstMember, nullptr, reference, direction) : found;
}

NavDirection ArrowDirection(int virtualKey) {
    switch (virtualKey) {
    case VK_LEFT: return NavDirection::Previous;
    case VK_UP: return NavDirection::Up;
    case VK_RIGHT: return NavDirection::Next;
    case VK_DOWN: return NavDirection::Down;
    default: return NavDirection::None;
    }
}

std::optional<LRESULT> OnTabKey(Document& doc, DocView& view, TextFrame& frame, WPARAM wParam, LPARAM lParam) {
    const KeyCode code = KeyFromParam(lParam);
    if ((code & key::Alt) || !frame.options.tabStop)
        return std::nullopt;
    // The text's own keys type the tab for Ctrl+Tab. A tab character sent instead would arrive while Ctrl is down,
    // which the text takes for a control character and ignores.
    if (code & key::Ctrl)
        return LOWORD(WpvPaneMessage(doc, view, msg::KeyStroke, wParam, lParam));
    TfrNavigate(doc, view, frame, code & key::Shift ? NavDirection::PreviousTab : NavDirection::NextTab);
    return 0;
}

// The first or last Tab stop of a list; null for the other directions.
PageObject* TfrFindFirstInOrder(const DocView& view, PageObject* list, NavDirection direction) {
    return list && IsTab(direction) ? FindInList(view, list, nullptr, *list, direction) : nullptr;
}

// The head of the page's list or member chain that holds the object.
PageObject* TfrNavListHead(Document& doc, const PageObject& object) {
    if (const GroupObject* group = GroupOf(&object))
        return group->firstMember;
    const PageEntry* entry = object.IsAnchored() ? nullptr : ObjEntryOf(doc, object);
    return entry ? entry->first : nullptr;
}

// The frame to enter after `current` (which may be null) of `list`. Up and down start from the box of `reference`.
PageObject* TfrFindTarget(Document& doc, const DocView& view, PageObject* list, PageObject* current,
                          const PageObject& reference, NavDirection direction) {
    if (PageObject* found = FindInList(view, list, current, reference, direction))
        return found;
    GroupObject* group = GroupOf(current);
    return group ? TfrFindTarget(doc, view, TfrNavListHead(doc, *group), group, reference, direction) : nullptr;
}

// The head of its page's list in any case.
PageObject* TfrPageListHead(Document& doc, const PageObject& object) {
    const GroupObject* group = GroupOf(&object);
    return group ? TfrPageListHead(doc, *group) : TfrNavListHead(doc, object);
}

}  // namespace

std::optional<LRESULT> TfrHandleKey(Document& doc, DocView& view, TextFrame& frame, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    if (!IsTextTool(view.tool))
        return std::nullopt;
    if (message == WM_CHAR && wParam == kTabChar && frame.options.tabStop)
        return 0;
    if (message != msg::KeyStroke)
        return std::nullopt;

    const KeyCode code = KeyFromParam(lParam);
    if (VirtualKey(code) == VK_TAB)
        return OnTabKey(doc, view, frame, wParam, lParam);
    // Alt with an arrow opens the lists of combo boxes; the text has no use for it, and neither has a form.
    const NavDirection direction = ArrowDirection(VirtualKey(code));
    if (direction == NavDirection::None || (code & key::Alt))
        return std::nullopt;

    const bool movedInText = LOWORD(WpvPaneMessage(doc, view, message, wParam, lParam)) != 0;
    if (movedInText || (code & key::Shift) || !frame.options.arrowStop)
        return 0;
    return TfrNavigate(doc, view, frame, direction);
}

bool TfrNavigate(Document& doc, DocView& view, TextFrame& frame, NavDirection direction) {
    PageObject* list = TfrNavListHead(doc, frame);
    if (!list)
        return false;
    PageObject* target = TfrFindTarget(doc, view, list, &frame, frame, direction);
    if (!target)
        target = TfrFindFirstInOrder(view, TfrPageListHead(doc, frame), direction);
    if (!target)
        return false;

    WpvSetSelectionShown(view, false);
    const bool entered = ObjTabNavigate(view, *target, direction);
    WpvScrollCaretIntoView(view, true);
    WpvSetSelectionShown(view, true);
    return entered;
}
