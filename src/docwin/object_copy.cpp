/*
 * Copies page objects by handing each to the copy routine of its type, then cuts the copy loose
 * from page and chain so that the caller can link it where it belongs. Borders and shades hold
 * colours as indexes into a document's table, so the Remap functions pass each index to
 * WpvMapColor, which finds the colour in the target by name or adds it. Template mode is a single
 * flag shared by all documents, and it changes the name under which that lookup runs.
 */
#include "docwin/object_copy.h"

#include <algorithm>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/idle.h"
#include "foundation/memory_heap.h"
#include "graphics/colour_list.h"
#include "objects/allocation.h"
#include "objects/effects/text_effect.h"
#include "objects/frames/text_frame.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"
#include "platform/base/text.h"
#include "text/layout.h"

namespace {

constexpr char kTemplateColourMark = kLastUndefinedMark;

// `withContents` matters to text frames and groups alone. ObjCopyShape takes the source before the
// target, unlike its neighbours.
PageObject* CopyByType(Document& target, Document& source, PageObject& object, bool withContents) {
    switch (object.type) {
    case ObjectType::TextFrame: return TfrCopy(target, source, *As<TextFrame>(&object), withContents);
    case ObjectType::Picture: return PctCopy(target, source, *As<PictureObject>(&object));
    case ObjectType::Line:
    case ObjectType::Rectangle:
    case ObjectType::Ellipse: return ObjCopyShape(source, target, object);
    case ObjectType::Group: return GrpCopy(target, source, *As<GroupObject>(&object), withContents);
    case ObjectType::TextEffect: return TfxCopy(target, source, *As<EffectObject>(&object));
    case ObjectType::Ole: return OclCopyToDocument(target, source, *As<OleObject>(&object));
    }
    return nullptr;
}

/// The entry under which a source colour is looked for and stored.
NamedColour KeyOf(const NamedColour& colour) {
    // The name starts out zeroed, so a mark put at its front is already terminated and the
    // colour's name follows it. In template mode "Red" becomes the mark plus "Red", which does not
    // match a plain "Red".
    NamedColour key{{}, colour.colour};
    if (WpvTemplateColourMode())
        key.name[0] = kTemplateColourMark;
    AppendText(key.name, TextIn(colour.name));
    return key;
}

int IndexOfName(const DocTable<NamedColour>& colours, std::string_view name) {
    const auto found = std::ranges::find(colours, name, [](const NamedColour& entry) { return TextIn(entry.name); });
    return found == colours.end() ? -1 : static_cast<int>(found - colours.begin());
}

}  // namespace

PageObject* WpvCopyObject(Document& target, Document& source, PageObject& object, bool withContents) {
    PageObject* copy = CopyByType(target, source, object, withContents);
    if (copy) {
        copy->page = kNoPage;
        copy->next = copy->prev = nullptr;
    }
    return copy;
}

PageObject** WpvCopyObjectList(Document& target, Document& source, PageObject* const* list, int count) {
    PageObject** copies = ObjNew<PageObject*>(target, count);
    for (int i = 0; copies && i < count; ++i) {
        copies[i] = WpvCopyObject(target, source, *list[i], true);
        // A failure at index 2 destroys copies 0 and 1 and then frees the array.
        if (!copies[i]) {
            WpvFreeObjectList(target, copies, i);
            return nullptr;
        }
    }
    return copies;
}

void WpvFreeObjectList(Document& document, PageObject** list, int count) {
    for (PageObject* object : std::span(list, count))
        ObjDestroy(document, *object);
    ObjFreeBlock(list);
}

void WpvShelveObject(PageObject& object) {
    if (const TextFrame* frame = As<TextFrame>(&object); frame && frame->flow)
        LayDequeueFlow(*frame->flow);
    // The recursion also reaches frames in groups that lie within groups.
    if (const GroupObject* group = As<GroupObject>(&object)) {
        for (PageObject& member : ObjectChain(group->firstMember))
            WpvShelveObject(member);
    }
}

bool& WpvTemplateColourMode() {
    static bool on = false;
    return on;
}

int WpvMapColor(const Document& source, Document& target, int index, bool update) {
    if (index == kTransparentIndex)
        return index;
    if (!source.colours.Has(index))
        return 0;

    // The key is a copy, so it survives the resize below, which may move the entries when source
    // and target are one document.
    const NamedColour key = KeyOf(source.colours[index]);
    DocTable<NamedColour>& colours = target.colours;
    // Deleted colours may share one name, and within a document each still has to stay itself.
    const bool toItself = &source == &target && !WpvTemplateColourMode();
    if (const int known = toItself ? index : IndexOfName(colours, key.name); known >= 0) {
        // Without `update` the target's own value wins: a "Red" of another shade there stays as it
        // is, and the copied object takes on that shade.
        if (update)
            colours[known].colour = key.colour;
        return known;
    }

    int slot = IndexOfName(colours, "");
    if (slot < 0) {
        if (colours.count >= kMaxNamedColours)
            return 0;
        // The count is raised after the resize has succeeded, so a failed one leaves it matching
        // the entries.
        if (!MemHeapResizeArray(*target.tableHeap, colours.entries, colours.count + 1))
            return -1;
        slot = colours.count++;
    }
    colours[slot] = key;
    // The format strip's rows stand for colours by their order, and this one may have come between two of them.
    WpvScheduleStripFill();
    return slot;
}

bool WpvRemapColors(const Document& source, Document& target, uint8_t* colours, int count) {
    // Indexes are replaced one by one, and a failure does not undo them: if the third of three
    // fails, the first two already refer to the target's table.
    for (uint8_t& colour : std::span(colours, count)) {
        const int mapped = WpvMapColor(source, target, colour, false);
        if (mapped < 0)
            return false;
        colour = static_cast<uint8_t>(mapped);
    }
    return true;
}

bool WpvRemapEdgeColors(const Document& source, Document& target, BorderLine* lines, int count) {
    return std::all_of(lines, lines + count,
                       [&](BorderLine& line) { return WpvRemapColors(source, target, &line.colour, 1); });
}

bool WpvRemapBoxColors(const Document& source, Document& target, BorderBox& box) {
    // The array holds pointers, so that the box's own lines are rewritten and not copies of them.
    return std::ranges::all_of(std::array{&box.top, &box.bottom, &box.left, &box.right},
                               [&](BorderLine* line) { return WpvRemapEdgeColors(source, target, line, 1); });
}

bool WpvRemapShadeColors(const Document& source, Document& target, ShadeRecord* shades, int count) {
    return std::all_of(shades, shades + count, [&](ShadeRecord& shade) {
        return WpvRemapColors(source, target, &shade.foreground, 1) &&
               WpvRemapColors(source, target, &shade.background, 1);
    });
}
