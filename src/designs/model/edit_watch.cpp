// Notices when the user changes an object that came from the layout, so that the variation engine asks before it
// throws that work away. What a build carries over (a picture's file, a text) does not count.
#include <tuple>
#include <variant>

#include "designs/model/design_objects.h"
#include "document/doc_view.h"
#include "document/upcalls.h"

namespace {

using Snapshot = std::variant<std::monostate, TextFrame, PictureObject, LineObject, ShapeObject, GroupObject,
                              EffectObject, OleObject>;

// One object is edited at a time.
Snapshot snapshot;

// Ties references into the object, so the tuple is valid only while the object lives. The page is
// included: moving to another page counts as a change.
auto Placement(const PageObject& o) {
    return std::tie(o.x, o.y, o.page, o.wrap);
}

auto Head(const PageObject& o) {
    return std::tuple_cat(Placement(o), std::tie(o.width, o.height, o.flags));
}

auto Box(const BoxedObject& o) {
    return std::tie(o.insets, o.border, o.shade);
}

auto Settings(const TextFrame& o) {
    // The options word is returned by value, so it goes in through std::tuple; std::tie takes only
    // lvalues.
    return std::tuple_cat(Head(o), Box(o), std::tuple(o.options.Word()),
                          std::tie(o.navigationOrder, o.maxWidth, o.minWidth, o.maxHeight, o.minHeight, o.angle));
}

auto Settings(const LineObject& o) {
    return std::tuple_cat(Head(o), std::tie(o.colour, o.penWidth));
}

auto Settings(const ShapeObject& o) {
    return std::tuple_cat(Head(o), std::tie(o.fill, o.outline, o.corner.cx, o.corner.cy));
}

auto Settings(const GroupObject& o) {
    return std::tuple_cat(Head(o), std::tuple(o.horizontal.Byte(), o.vertical.Byte()),
                          std::tie(o.navigationOrder, o.fitWidth, o.fitHeight, o.memberCount));
}

auto Settings(const EffectObject& o) {
    const EffectData& e = o.effect;
    return std::tuple_cat(Head(o), Box(o),
                          std::tie(e.face, e.fitMode, e.alignment, e.style, e.shapeRow, e.shapeOutlineWidth,
                                   e.shapeOutlineColour, e.textOutlineColour, e.textOutlineWidth, e.shadowDx,
                                   e.shadowDy, e.textFill, e.shadowFill, e.shapeFill, e.margins, e.angle));
}

// Serves the record types without an overload of their own below. An object that is no longer of
// the recorded type counts as changed.
template <typename Record>
bool Differs(const Record& before, const PageObject& object) {
    const Record* now = As<Record>(&object);
    return !now || Settings(before) != Settings(*now);
}

// Compares Placement and not Head, because size and flags need looser rules here than for other
// objects.
bool Differs(const PictureObject& before, const PageObject& object) {
    // These flags are left out of the comparison, so switching KeepProportions alone is no change.
    constexpr ObjectFlags kOfContent{ObjectFlag::EmptyPicture, ObjectFlag::PictureOption, ObjectFlag::Compressed,
                                     ObjectFlag::Embedded, ObjectFlag::KeepProportions};
    const auto* now = As<PictureObject>(&object);
    if (!now)
        return true;
    // Another picture with other proportions shortens one side by itself.
    const int sidesChanged = (now->width != before.width) + (now->height != before.height);
    // With KeepProportions set, one changed side is allowed: 300 by 200 becoming 300 by 150
    // passes, 280 by 150 counts as an edit. Without it a single changed side is enough.
    return sidesChanged > (now->flags.Has(ObjectFlag::KeepProportions) ? 1 : 0) ||
           Placement(*now) != Placement(before) || Box(*now) != Box(before) ||
           now->picture.angle != before.picture.angle ||
           now->flags.Without(kOfContent) != before.flags.Without(kOfContent);
}

// No settings are compared, so ending the edit of a recorded OLE object always counts as a change.
bool Differs(const OleObject&, const PageObject&) {
    return true;
}

// Nothing was recorded at the start of the edit, so there is nothing to mark.
bool Differs(std::monostate, const PageObject&) {
    return false;
}

// Tries each record type in turn and stores the object under the one it matches. If none matches,
// the snapshot stays empty.
template <typename... Records>
void Take(const PageObject& object) {
    ((As<Records>(&object) ? void(snapshot = *As<Records>(&object)) : void()), ...);
}

}  // namespace

// Must come before DsnObjectEditEnd for the same object. Clearing first keeps an earlier snapshot
// from being compared with this object; one that is not from the layout leaves it empty, so its
// end marks nothing.
void DsnObjectEditBegin(DocView& view, const PageObject& object) {
    snapshot = {};
    if (DsnOf(view.document) && DsnIsFromLayout(object))
        Take<TextFrame, PictureObject, LineObject, ShapeObject, GroupObject, EffectObject, OleObject>(object);
}

// All the flags of the view's current cell as one number, or -1 without a design or cell.
// DsnSetLabelMark ignores negative numbers, so the result can be handed back unchanged.
int DsnLabelMark(const DocView& view) {
    DesignRecord* design = DsnOf(view.document);
    const DesignCell* cell = design ? DsnFindCell(*design, view.blockIndex, view.designIndex) : nullptr;
    return cell ? static_cast<int>(cell->flags.Bits()) : -1;
}

void DsnSetLabelMark(DocView& view, int mark) {
    DesignRecord* design = mark >= 0 ? DsnOf(view.document) : nullptr;
    // Replaces the whole set of flags, so a mark taken before an edit also takes back an Edited
    // flag set since.
    if (DesignCell* cell = design ? DsnFindCell(*design, view.blockIndex, view.designIndex) : nullptr)
        cell->flags = FlagSet<CellFlag>::FromBits(static_cast<uint16_t>(mark));
}

// Finds the cell by the object's own block and design index, not by the view's current label, and
// only adds Edited to the flags already there.
void DsnObjectEditEnd(DocView& view, const PageObject& object) {
    const bool changed = std::visit([&](const auto& before) { return Differs(before, object); }, snapshot);
    // Emptied whatever the outcome, so a second call without a new begin finds no change.
    snapshot = {};
    DesignRecord* design = changed ? DsnOf(view.document) : nullptr;
    if (DesignCell* cell = design ? DsnFindCell(*design, object.blockIndex, object.designIndex) : nullptr)
        cell->flags.Set(CellFlag::Edited);
}
