// The commands that give the selected objects a line style, a border or a shading. Each merges what the objects have,
// runs its dialog on that, and hands every object what is not mixed. Groups stand for their members.
#include <algorithm>
#include <functional>
#include <optional>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "docwin/undo.h"
#include "objects/editing/selection.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"
#include "objects/painting/borders.h"
#include "objects/pictures/picture_object.h"
#include "text/border_dialogs.h"
#include "text/border_sets.h"

namespace {

using ObjectVisitor = std::function<void(PageObject&)>;
using GroupVisitor = void (*)(GroupObject&);

void VisitObject(PageObject& object, const ObjectVisitor& visit, GroupVisitor afterGroup = nullptr) {
    auto* group = As<GroupObject>(&object);
    if (!group)
        return visit(object);
    for (PageObject& member : ObjectChain(group->firstMember))
        VisitObject(member, visit, afterGroup);
    if (afterGroup)
        afterGroup(*group);
}

/// Merges what `partOf` gives for the selected objects; nothing when none of them has such a part.
template <typename Part, typename PartOf, typename Merge>
std::optional<Part> MergeSelection(DocView& view, PartOf partOf, Merge merge) {
    std::optional<Part> merged;
    for (PageObject& selected : ObjSelectionScope(view)) {
        if (!selected.state.selected)
            continue;
        VisitObject(selected, [&](PageObject& object) {
            const auto part = partOf(object);
            if (part && merged)
                merge(*part, *merged);
            else if (part)
                merged = *part;
        });
    }
    return merged;
}

void EditSelection(DocView& view, const ObjectVisitor& edit, GroupVisitor afterGroup = nullptr) {
    const auto editWatched = [&](PageObject& object) {
        DsnObjectEditBegin(view, object);
        edit(object);
        DsnObjectEditEnd(view, object);
    };
    for (PageObject& selected : ObjSelectionScope(view)) {
        if (!selected.state.selected)
            continue;
        ObjInvalidate(view, selected);
        VisitObject(selected, editWatched, afterGroup);
        ObjInvalidate(view, selected);
    }
    view.document->modified = true;
}

// Lines

std::optional<BorderLine> LineOf(const PageObject& object) {
    if (const auto* shape = As<ShapeObject>(&object))
        return shape->outline;
    if (const auto* line = As<LineObject>(&object))
        return BorderLine{LineKind::Single, line->colour, static_cast<int16_t>(line->penWidth), kEmptyBorderLine.gap,
                          kEmptyBorderLine.secondWidth};
    return {};
}

void ApplyLine(const BorderLine& change, PageObject& object) {
    if (auto* shape = As<ShapeObject>(&object))
        BdrApplyLine(change, shape->outline);
    auto* line = As<LineObject>(&object);
    if (!line)
        return;
    ApplyValue(change.colour, line->colour);
    if (IsMixed(change.firstWidth))
        return;
    // The rectangle reaches half the pen beyond the end points, which are to stay.
    const int oldWidth = std::exchange(line->penWidth, change.firstWidth);
    const int shift = oldWidth / 2 - line->penWidth / 2;
    const int growth = line->penWidth - oldWidth;
    line->SetOuter(RectAt(line->x + shift, line->y + shift, line->width + growth, line->height + growth));
}

void FitGroupToMembers(GroupObject& group) {
    if (!group.firstMember)
        return;
    const RECT bounds = ObjListBounds(ObjectChain(group.firstMember), BoundsOf::All);
    group.SetBox(bounds);
    group.membersOrigin = TopLeft(bounds);
}

// Borders

constexpr std::array kBoxLines = {&BorderBox::top, &BorderBox::bottom, &BorderBox::left, &BorderBox::right};

BorderBox* BorderOf(PageObject& object) {
    auto* boxed = As<BoxedObject>(&object);
    return boxed && object.type != ObjectType::TextEffect ? &boxed->border : nullptr;
}

void MergeBorder(const BorderBox& next, BorderBox& merged) {
    for (const auto line : kBoxLines)
        DdlMixBorder(next.*line, merged.*line);
}

/// The content keeps its distance from the lines. An OLE object takes a border only in its own dialog.
void ApplyBorder(const BorderBox& change, PageObject& object) {
    if (!BorderOf(object) || object.type == ObjectType::Ole)
        return;
    auto& boxed = static_cast<BoxedObject&>(object);
    const BorderBox old = boxed.border;
    for (const auto line : kBoxLines)
        BdrApplyLine(change.*line, boxed.border.*line);
    boxed.insets = RndFollowBorder(boxed.insets, old, boxed.border);
    if (auto* frame = As<TextFrame>(&object))
        TfrLayoutFrame(*frame, true);
    else
        PctLayout(static_cast<PictureObject&>(object));
}

// Shadings

ShadeRecord* ShadeOf(PageObject& object) {
    if (auto* shape = As<ShapeObject>(&object))
        return &shape->fill;
    const bool shaded = object.type == ObjectType::TextFrame || object.type == ObjectType::Ole;
    return shaded ? &static_cast<BoxedObject&>(object).shade : nullptr;
}

}  // namespace

bool BdrLineStyleSelection(DocView& view) {
    Document& doc = *view.document;
    if (view.selectedCount == 0)
        return BdrLineStyleDialog(view.window, doc, WpvModule().defaultLine, false);
    bool linesOnly = true;
    const auto noteLine = [&](const PageObject& object) {
        linesOnly &= !As<ShapeObject>(&object);
        return LineOf(object);
    };
    auto line = MergeSelection<BorderLine>(view, noteLine, DdlMixBorder);
    if (!line || !BdrLineStyleDialog(view.window, doc, *line, linesOnly))
        return false;
    EditSelection(
        view, [&](PageObject& object) { ApplyLine(*line, object); }, FitGroupToMembers);
    return true;
}

bool BdrApplyToSelection(DocView& view) {
    Document& doc = *view.document;
    if (view.selectedCount == 0)
        return BdrApplyBorderDialog(view.window, doc, WpvModule().defaultBorder);
    auto border = MergeSelection<BorderBox>(view, BorderOf, MergeBorder);
    if (!border || !UndRecordObjectEdit(view, UndoAction::EditObject))
        return false;
    if (BdrApplyBorderDialog(view.window, doc, *border))
        EditSelection(view, [&](PageObject& object) { ApplyBorder(*border, object); });
    return true;
}

bool BdrShadeSelection(DocView& view) {
    Document& doc = *view.document;
    if (view.selectedCount == 0)
        return BdrShadeDialog(doc, view.window, WpvModule().defaultShade, kOwnCaption);
    auto shade = MergeSelection<ShadeRecord>(view, ShadeOf, BdrMergeShade);
    if (!shade || !UndRecordObjectEdit(view, UndoAction::EditObject) ||
        !BdrShadeDialog(doc, view.window, *shade, kOwnCaption))
        return false;
    EditSelection(view, [&](PageObject& object) {
        if (ShadeRecord* own = ShadeOf(object))
            BdrApplyShade(*shade, *own);
    });
    return true;
}
