// The order in which Tab visits the frames of a layout, and putting the caret into the first of them.
#include <algorithm>

#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/doc_view.h"
#include "docwin/view.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "objects/groups/group.h"
#include "platform/base/scoped.h"

namespace {

// Counts down over all calls, so DsnSetShapeKeyBase has to come before a numbering. From -1 the
// first two shapes get -1 and -2. The base must be below zero, since a slot of 0 means no record.
int nextShapeKey = 0;

// A group stands where its first numbered frame does.
int OrderKey(const PageObject& object) {
    if (const auto* frame = As<TextFrame>(&object))
        return frame->navigationOrder;
    // Zero stands for no number. Members with 0, 7 and 3 give the group 3, and a group without
    // numbered frames gives 0 and sorts to the front.
    int lowest = 0;
    for (const PageObject& member : DsnMembersOf(object)) {
        const int key = OrderKey(member);
        if (key != 0 && (lowest == 0 || key < lowest))
            lowest = key;
    }
    return lowest;
}

int NumberObject(PageObject& object, int number) {
    if (auto* frame = As<TextFrame>(&object)) {
        frame->options.arrowStop = frame->options.tabStop = true;
        frame->navigationOrder = number++;
    } else if (auto* group = As<GroupObject>(&object)) {
        // A group is numbered after its members. Starting at 5, two frames get 5 and 6, the group
        // gets 7, and 8 is returned. A group without frames uses up no number, though its lines
        // and shapes still get their keys.
        const int next = VarNumberObjects(group->firstMember, number);
        if (next != number) {
            group->flags.Set({ObjectFlag::GroupTabStop, ObjectFlag::GroupArrowStop});
            group->navigationOrder = next;
            number = next + 1;
        }
    } else if (As<LineObject>(&object) || As<ShapeObject>(&object)) {
        object.designSlot = nextShapeKey--;
    }
    return number;
}

PageObject* FindFirstObject(PageObject* first, int block, int index, bool lowestNumber) {
    TextFrame* best = nullptr;
    PageObject* other = nullptr;
    for (PageObject& object : ObjectChain(first)) {
        if (!DsnBelongsTo(object, block, index))
            continue;
        // The fallback for a design without any text frame.
        if (!other)
            other = &object;
        DsnVisitTree(object, [&](PageObject& part) {
            auto* frame = As<TextFrame>(&part);
            // Without lowestNumber the first frame found stays. With it the smallest number wins,
            // and among equal numbers the last one found.
            if (frame && (!best || (lowestNumber && frame->navigationOrder <= best->navigationOrder)))
                best = frame;
        });
    }
    return best ? best : other;
}

}  // namespace

void DsnSetShapeKeyBase(int key) {
    nextShapeKey = key;
}

int VarNumberObjects(PageObject* first, int number) {
    std::vector<PageObject*> objects;
    for (PageObject& object : ObjectChain(first))
        objects.push_back(&object);
    // Only this list is sorted, and the chain keeps its order. The sort must finish before the
    // numbering, which overwrites the numbers that it reads. Being stable, it leaves objects with
    // equal keys in chain order.
    std::ranges::stable_sort(objects, {}, [](const PageObject* object) { return OrderKey(*object); });
    for (PageObject* object : objects)
        number = NumberObject(*object, number);
    return number;
}

bool VarFocusFirstObject(DocView& view, PageObject* first, int index, FlagSet<FocusOption> options) {
    PageObject* object = FindFirstObject(first, view.blockIndex, index, options.Has(FocusOption::LowestNumber));
    if (!object)
        return false;
    // With a tool that shows no handles the caret goes into the object, and nothing is selected.
    if (!ShowsHandles(view.tool)) {
        const bool wholeText = options.Has(FocusOption::TextNavigation);
        return ObjTabNavigate(view, *object, wholeText ? NavDirection::PreviousTab : NavDirection::None);
    }

    // With handles the whole group is selected, not the frame inside it.
    if (GroupObject* group = GrpOutermostGroup(object))
        object = group;
    WpvSetSelectionShown(view, false);
    bool entered = false;
    {
        // The tool is switched only for the navigation and the selection. The scope ends before
        // the selection is shown again, so that happens with the user's own tool.
        const ScopedValue tool(view.tool, Tool::Variation);
        entered = ObjTabNavigate(view, *object, NavDirection::None);
        if (entered) {
            ObjSelectAll(view, false);
            ObjSelect(view, object);
        }
    }
    // After a success without ShowAgain the selection stays hidden, and it is up to the caller to
    // show it.
    if (!entered || options.Has(FocusOption::ShowAgain))
        WpvSetSelectionShown(view, true);
    return entered;
}
