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
#include "objects/pictures/picture_object.h"
#include "text/border_dialogs.h"
#include "text/border_sets.h"

namespace {

using ObjectVisitor = std::function<void(PageObject&)>;
using GroupVisitor = void (*)(GroupObject&);

// Walks a group depth first, so the visitor never sees a group itself. The group's own step comes
// after its members, which means that an inner group is finished before the outer one measures it.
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
    // Stays empty until the first object that has the part; that part is copied, and later ones
    // are merged into the copy, so the objects themselves do not change.
    std::optional<Part> merged;
    for (PageObject& selected : ObjSelectionScope(view)) {
        if (!selected.state.selected)
            continue;
        VisitObject(selected, [&](PageObject& object) {
            // This may be an optional or a pointer; both can be tested and dereferenced alike,
            // which lets one template serve lines, borders and shadings.
            const auto part = partOf(object);
            if (part && merged)
                merge(*part, *merged);
            else if (part)
                merged = *part;
        });
    }
    return merged;
}

/// Whether `changes` holds for any of the selected objects, or any member of a selected group.
bool AnyChanges(DocView& view, const std::function<bool(PageObject&)>& changes) {
    bool any = false;
    for (PageObject& selected : ObjSelectionScope(view)) {
        // Once one change is found the test is no longer called, though the walk still runs to its
        // end.
        if (selected.state.selected)
            VisitObject(selected, [&](PageObject& object) { any = any || changes(object); });
    }
    return any;
}

// Applies an edit to every selected object and group member, each between its own begin and end
// call. It marks the document as modified without looking, so callers first make sure that
// something will change and that undo has been recorded.
void EditSelection(DocView& view, const ObjectVisitor& edit, GroupVisitor afterGroup = nullptr) {
    const auto editWatched = [&](PageObject& object) {
        DsnObjectEditBegin(view, object);
        edit(object);
        DsnObjectEditEnd(view, object);
    };
    for (PageObject& selected : ObjSelectionScope(view)) {
        if (!selected.state.selected)
            continue;
        // Invalidated before and after, because an edit can resize or move the object and both the
        // old and the new area have to be repainted.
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
    // A line object has only a colour and a pen, so it is presented as a single line, with the
    // empty line supplying the gap and second width it lacks.
    if (const auto* line = As<LineObject>(&object))
        return BorderLine{LineKind::Single, line->colour, static_cast<int16_t>(line->penWidth), kEmptyBorderLine.gap,
                          kEmptyBorderLine.secondWidth};
    return {};
}

// Gives a shape the whole change but a line object only its colour and pen width; style and gap
// mean nothing to the latter.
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
    // Going from pen 20 to 40 shifts by 10 - 20 = -10 and grows by 20, so the rectangle spreads 10
    // to each side and the end points stay put. Each half is rounded by itself, as the half pen
    // is: 15 to 20 shifts by 7 - 10 = -3.
    const int shift = oldWidth / 2 - line->penWidth / 2;
    const int growth = line->penWidth - oldWidth;
    line->SetOuter(RectAt(line->x + shift, line->y + shift, line->width + growth, line->height + growth));
}

// Must agree with ApplyLine on what counts. The shape's change is tried on a copy and compared;
// for a line object only the two values that ApplyLine would set are looked at.
bool LineChanges(const BorderLine& change, PageObject& object) {
    if (const auto* shape = As<ShapeObject>(&object)) {
        BorderLine outline = shape->outline;
        BdrApplyLine(change, outline);
        return outline != shape->outline;
    }
    const auto* line = As<LineObject>(&object);
    const bool recoloured = line && !IsMixed(change.colour) && change.colour != line->colour;
    return recoloured || (line && !IsMixed(change.firstWidth) && change.firstWidth != line->penWidth);
}

// A new pen width changes the rectangles of member lines, so the box and the members' origin are
// both taken again from the same bounds. An empty group has no bounds and keeps its box.
void FitGroupToMembers(GroupObject& group) {
    if (!group.firstMember)
        return;
    const RECT bounds = ObjListBounds(ObjectChain(group.firstMember), BoundsOf::All);
    group.SetBox(bounds);
    group.membersOrigin = TopLeft(bounds);
}

// Borders

constexpr std::array kBoxLines = {&BorderBox::top, &BorderBox::bottom, &BorderBox::left, &BorderBox::right};

// Null means that the object has no border, and merging, comparing and applying all skip it on
// that. Text effects are left out by their type, whatever the cast says.
BorderBox* BorderOf(PageObject& object) {
    auto* boxed = As<BoxedObject>(&object);
    return boxed && object.type != ObjectType::TextEffect ? &boxed->border : nullptr;
}

void MergeBorder(const BorderBox& next, BorderBox& merged) {
    for (const auto line : kBoxLines)
        DdlMixBorder(next.*line, merged.*line);
}

bool BorderChanges(const BorderBox& change, PageObject& object) {
    const BorderBox* border = BorderOf(object);
    return border && BdrAppliedBox(change, *border) != *border;
}

/// The content keeps its distance from the lines.
void ApplyBorder(Document& doc, const BorderBox& change, PageObject& object) {
    // This test also makes the cast to BoxedObject below valid.
    if (!BorderOf(object))
        return;
    // Embedded objects have their own way of taking a border and must be caught before the general
    // path.
    if (auto* ole = As<OleObject>(&object))
        return OclApplyBorder(doc, *ole, change);
    auto& boxed = static_cast<BoxedObject&>(object);
    BdrApplyObjectBorder(change, boxed.border, boxed.insets);
    // New lines and insets change the room for the content, so it is laid out again. Whatever is
    // not a text frame is taken to be a picture here; another boxed type with a border would need
    // its own branch.
    if (auto* frame = As<TextFrame>(&object))
        TfrLayoutFrame(*frame, true);
    else
        PctLayout(static_cast<PictureObject&>(object));
}

// Shadings

ShadeRecord* ShadeOf(PageObject& object) {
    // Shapes keep their shading in the fill, text frames and embedded objects in the box. Anything
    // else, pictures included, gives null and takes no part.
    if (auto* shape = As<ShapeObject>(&object))
        return &shape->fill;
    const bool shaded = object.type == ObjectType::TextFrame || object.type == ObjectType::Ole;
    return shaded ? &static_cast<BoxedObject&>(object).shade : nullptr;
}

bool ShadeChanges(const ShadeRecord& change, PageObject& object) {
    const ShadeRecord* own = ShadeOf(object);
    if (!own)
        return false;
    ShadeRecord after = *own;
    BdrApplyShade(change, after);
    return after != *own;
}

}  // namespace

// False means nothing was accepted, the selection has no line to edit, or undo could not be
// recorded. With nothing selected the dialog edits the default line instead.
bool BdrLineStyleSelection(DocView& view) {
    Document& doc = *view.document;
    if (view.selectedCount == 0)
        return BdrLineStyleDialog(view.window, doc, WpvModule().defaultLine, false);
    bool linesOnly = true;
    const auto noteLine = [&](const PageObject& object) {
        // Noted during the merge, which visits group members as well, so one shape deep inside a
        // group is enough to open the style choice.
        linesOnly &= !As<ShapeObject>(&object);
        return LineOf(object);
    };
    auto line = MergeSelection<BorderLine>(view, noteLine, DdlMixBorder);
    if (!line || !BdrLineStyleDialog(view.window, doc, *line, linesOnly))
        return false;
    // An accepted dialog that alters nothing still succeeds, but leaves no undo step and does not
    // mark the document as modified.
    if (!AnyChanges(view, [&](PageObject& object) { return LineChanges(*line, object); }))
        return true;
    // Undo has to be recorded while the objects are still in their old state.
    if (!UndRecordObjectEdit(view, UndoAction::EditObject))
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
    // No selected object has a border, so there is nothing to show.
    if (!border)
        return false;
    // What the dialog leaves as it was is no change: the user's last action stays the one to undo.
    if (!BdrApplyBorderDialog(view.window, doc, *border) ||
        !AnyChanges(view, [&](PageObject& object) { return BorderChanges(*border, object); }))
        return true;
    if (!UndRecordObjectEdit(view, UndoAction::EditObject))
        return false;
    EditSelection(view, [&](PageObject& object) { ApplyBorder(doc, *border, object); });
    return true;
}

bool BdrShadeSelection(DocView& view) {
    Document& doc = *view.document;
    if (view.selectedCount == 0)
        return BdrShadeDialog(doc, view.window, WpvModule().defaultShade, kOwnCaption);
    auto shade = MergeSelection<ShadeRecord>(view, ShadeOf, BdrMergeShade);
    if (!shade || !BdrShadeDialog(doc, view.window, *shade, kOwnCaption))
        return false;
    if (!AnyChanges(view, [&](PageObject& object) { return ShadeChanges(*shade, object); }))
        return true;
    if (!UndRecordObjectEdit(view, UndoAction::EditObject))
        return false;
    EditSelection(view, [&](PageObject& object) {
        // A selection can hold objects without a shading next to those with one; they are passed
        // over here.
        if (ShadeRecord* own = ShadeOf(object))
            BdrApplyShade(*shade, *own);
    });
    return true;
}
