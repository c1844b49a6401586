// The dialogs of page objects, and of what a design holds beside its text (its sheet and stock, the grid, the guides,
// fields), for the field-target sweep. Each is opened as the program opens it, on an object whose width and height
// differ, so that two fields whose targets were swapped are caught even though each shows back what was typed. A dialog
// that a button of another opens is judged through that button. Where the object's own records could hide a swap from
// the drawing, the ink is judged too: a field across moves it across, and one down moves it down.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>
#include <span>
#include <string>

#include "designs/design.h"
#include "document/document.h"
#include "docwin/object_dialogs.h"
#include "docwin/view.h"
#include "objects/editing/guides.h"
#include "objects/editing/selection.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "objects/shapes/shapes.h"
#include "res/designer.h"
#include "res/designs.h"
#include "res/dialogs.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/shell.h"
#include "support/context_dialogs.h"
#include "support/field_sweep.h"
#include "support/object_kinds.h"
#include "support/pixels.h"
#include "support/test_board.h"
#include "support/test_canvas.h"
#include "support/test_editor.h"
#include "support/test_tiles.h"
#include "text/fields/field_codes.h"
#include "text/fields/fields.h"
#include "text/format_tables.h"

namespace {

// What the dialogs changed

/// Notes records that the object dialogs hand to dialogs of their own as a whole.
template <typename Record>
void NoteWhole(const char* name, const Record& a, const Record& b, MemberChanges& changed) {
    if (!(a == b))
        changed.insert(name);
}

void NoteFlag(const char* name, const PageObject& a, const PageObject& b, ObjectFlag flag, MemberChanges& changed) {
    NoteInto(changed)(name, a.flags.Has(flag), b.flags.Has(flag));
}

/// What a boxed object shows beside its place: its border and its shading, which their own dialogs edit.
MemberChanges BoxedChanges(const BoxedObject& a, const BoxedObject& b) {
    MemberChanges changed = PlacementChanges(a, b, a.insets, b.insets);
    NoteWhole("border", a.border, b.border, changed);
    NoteWhole("shade", a.shade, b.shade, changed);
    return changed;
}

MemberChanges ShapeChanges(const ShapeObject& a, const ShapeObject& b) {
    MemberChanges changed = PlacementChanges(a, b, {}, {});
    NoteLine("outline", a.outline, b.outline, changed);
    NoteWhole("fill", a.fill, b.fill, changed);
    const auto note = NoteInto(changed);
    note("corner.across", a.corner.cx, b.corner.cx);
    note("corner.down", a.corner.cy, b.corner.cy);
    return changed;
}

MemberChanges LineChanges(const LineObject& a, const LineObject& b) {
    MemberChanges changed;
    // Each end as the line's own record gives it back, which is not the order of its outer rectangle.
    const RECT endsA = ObjLineEnds(a);
    const RECT endsB = ObjLineEnds(b);
    const auto note = NoteInto(changed);
    note("start.x", endsA.left, endsB.left);
    note("start.y", endsA.top, endsB.top);
    note("end.x", endsA.right, endsB.right);
    note("end.y", endsA.bottom, endsB.bottom);
    note("penWidth", a.penWidth, b.penWidth);
    note("colour", a.colour, b.colour);
    return changed;
}

MemberChanges EffectChanges(const EffectObject& a, const EffectObject& b) {
    MemberChanges changed = BoxedChanges(a, b);
    const EffectData& x = a.effect;
    const EffectData& y = b.effect;
    const auto note = NoteInto(changed);
    note("face", x.face, y.face);
    note("fitMode", x.fitMode, y.fitMode);
    note("alignment", static_cast<int>(x.alignment), static_cast<int>(y.alignment));
    note("style", x.style, y.style);
    note("shapeRow", x.shapeRow, y.shapeRow);
    note("shapeOutlineWidth", x.shapeOutlineWidth, y.shapeOutlineWidth);
    note("shapeOutlineColour", x.shapeOutlineColour, y.shapeOutlineColour);
    note("textOutlineWidth", x.textOutlineWidth, y.textOutlineWidth);
    note("textOutlineColour", x.textOutlineColour, y.textOutlineColour);
    note("shadowDx", x.shadowDx, y.shadowDx);
    note("shadowDy", x.shadowDy, y.shadowDy);
    note("angle", x.angle, y.angle);
    NoteWhole("textFill", x.textFill, y.textFill, changed);
    NoteWhole("shadowFill", x.shadowFill, y.shadowFill, changed);
    NoteWhole("shapeFill", x.shapeFill, y.shapeFill, changed);
    NoteSides("margins", AsRect(x.margins), AsRect(y.margins), changed);
    return changed;
}

/// A group with the links of its members, as its table holds them or, before it has one, as they are made.
struct GroupRecord {
    GroupObject group;
    std::vector<GroupMemberEntry> links;

    explicit GroupRecord(const GroupObject& from) : group(from), links(from.memberCount) {
        if (from.table)
            std::copy_n(from.table, from.memberCount, links.begin());
        else
            GrpFillMemberTable(from, links.data(), from.memberCount);
    }
};

constexpr const char* kEdgeNames[] = {"left", "top", "right", "bottom"};

MemberChanges GroupChanges(const GroupRecord& before, const GroupRecord& after) {
    const GroupObject& a = before.group;
    const GroupObject& b = after.group;
    MemberChanges changed = PlacementChanges(a, b, {}, {});
    const auto note = NoteInto(changed);
    note("horizontal.anchor", static_cast<int>(a.horizontal.anchor), static_cast<int>(b.horizontal.anchor));
    note("vertical.anchor", static_cast<int>(a.vertical.anchor), static_cast<int>(b.vertical.anchor));
    note("horizontal.fitUnchanged", a.horizontal.fitUnchanged, b.horizontal.fitUnchanged);
    note("vertical.fitUnchanged", a.vertical.fitUnchanged, b.vertical.fitUnchanged);
    note("fitWidth", a.fitWidth, b.fitWidth);
    note("fitHeight", a.fitHeight, b.fitHeight);
    note("navigationOrder", a.navigationOrder, b.navigationOrder);
    NoteFlag("arrowStop", a, b, ObjectFlag::GroupArrowStop, changed);
    NoteFlag("tabStop", a, b, ObjectFlag::GroupTabStop, changed);
    for (size_t member = 0; member < before.links.size(); ++member) {
        for (int edge = 0; edge < std::ssize(kEdgeNames); ++edge) {
            const MemberLink& x = before.links[member].links[edge];
            const MemberLink& y = after.links[member].links[edge];
            const std::string name = "member" + std::to_string(member) + "." + kEdgeNames[edge];
            note(name + ".kind", static_cast<int>(x.kind), static_cast<int>(y.kind));
            note(name + ".target", x.target, y.target);
            note(name + ".offset", x.offset, y.offset);
        }
    }
    return changed;
}

MemberChanges OleChanges(const OleObject& a, const OleObject& b) {
    MemberChanges changed = BoxedChanges(a, b);
    NoteFlag("keepProportions", a, b, ObjectFlag::KeepProportions, changed);
    NoteFlag("followContent", a, b, ObjectFlag::ScaleWithObject, changed);
    return changed;
}

struct GridRecord {
    int32_t stepX, stepY;
    int tolerance;
    bool centres;

    explicit GridRecord(const Document& doc)
        : stepX(doc.gridStepX),
          stepY(doc.gridStepY),
          tolerance(doc.snapTolerance),
          centres(doc.snapFlags.Has(SnapFlag::Centres)) {}
};

MemberChanges GridChanges(const GridRecord& a, const GridRecord& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("gridStepX", a.stepX, b.stepX);
    note("gridStepY", a.stepY, b.stepY);
    note("snapTolerance", a.tolerance, b.tolerance);
    note("centres", a.centres, b.centres);
    return changed;
}

/// A counter's settings, as its code holds them.
struct CounterRecord {
    int current, start, step, end;
    FlagSet<CounterFlag> flags;
};

CounterRecord CounterIn(const char* code) {
    using namespace counter_field;
    const auto number = [code](int offset) { return CodeValue<int32_t>(code + offset); };
    return {number(Current), number(Start), number(Step), number(End), FlagSet<CounterFlag>::FromBits(code[Flags])};
}

MemberChanges CounterChanges(const CounterRecord& a, const CounterRecord& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("current", a.current, b.current);
    note("start", a.start, b.start);
    note("step", a.step, b.step);
    note("end", a.end, b.end);
    note("restart", a.flags.Has(CounterFlag::Restart), b.flags.Has(CounterFlag::Restart));
    note("zeroFill", a.flags.Has(CounterFlag::ZeroFill), b.flags.Has(CounterFlag::ZeroFill));
    return changed;
}

/// The kind of a field, and whether a file name shows the full path.
MemberChanges FileNameFieldChanges(const std::string& a, const char* b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("kind", static_cast<int>(FieldKindOf(a.data())), static_cast<int>(FieldKindOf(b)));
    // Another kind of field has none of the settings of a file name.
    if (FieldKindOf(b) == FieldKind::FileName)
        note("fullPath", CodeValue<int16_t>(a.data() + file_field::FullPath),
             CodeValue<int16_t>(b + file_field::FullPath));
    return changed;
}

/// The guides that every page of the first page's layout shows.
struct GuidesRecord {
    std::vector<int16_t> horizontal, vertical;

    explicit GuidesRecord(Document& doc) {
        PageEntry* master = ObjGetMasterList(doc, 0);
        for (auto [kind, positions] :
             {std::pair{GuideKind::Horizontal, &horizontal}, {GuideKind::Vertical, &vertical}}) {
            if (const GuideList* list = master ? SnapGuidesOf(*master, kind) : nullptr)
                positions->assign(list->Positions().begin(), list->Positions().end());
        }
    }
};

MemberChanges GuidesChanges(const GuidesRecord& a, const GuidesRecord& b) {
    MemberChanges changed;
    if (a.horizontal != b.horizontal)
        changed.insert("horizontal");
    if (a.vertical != b.vertical)
        changed.insert("vertical");
    return changed;
}

struct ColourOptionsRecord {
    int reduction, second;

    explicit ColourOptionsRecord(const PictureRecord& picture)
        : reduction(picture.reductionOption), second(picture.secondOption) {}
};

MemberChanges ColourOptionsChanges(const ColourOptionsRecord& a, const ColourOptionsRecord& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("reductionOption", a.reduction, b.reduction);
    note("secondOption", a.second, b.second);
    return changed;
}

/// The sheet of a design: its header and the geometry of its first block of labels.
struct SheetRecord {
    SheetHeader sheet;
    BlockGeometry block;
    int stock;

    explicit SheetRecord(const DesignRecord& design)
        : sheet(design.sheet), block(design.blocks[0].geometry), stock(design.stock) {}
};

MemberChanges SheetChanges(const SheetRecord& a, const SheetRecord& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    const BlockGeometry& x = a.block;
    const BlockGeometry& y = b.block;
    note("columns", x.columns, y.columns);
    note("rows", x.rows, y.rows);
    note("originX", x.originX, y.originX);
    note("originY", x.originY, y.originY);
    note("labelWidth", x.labelWidth, y.labelWidth);
    note("labelHeight", x.labelHeight, y.labelHeight);
    note("gapX", x.gapX, y.gapX);
    note("gapY", x.gapY, y.gapY);
    note("bleed", x.bleed, y.bleed);
    note("round", x.flags.Has(BlockFlag::Round), y.flags.Has(BlockFlag::Round));
    note("staggered", x.flags.Has(BlockFlag::Staggered), y.flags.Has(BlockFlag::Staggered));
    note("sheet.width", a.sheet.width, b.sheet.width);
    note("sheet.height", a.sheet.height, b.sheet.height);
    note("sides", a.sheet.sides, b.sheet.sides);
    note("parts", a.sheet.parts, b.sheet.parts);
    for (const auto& [name, flag] :
         {std::pair{"landscape", SheetFlag::Landscape}, {"noBaseTemplate", SheetFlag::NoBaseTemplate}})
        note(name, a.sheet.flags.Has(flag), b.sheet.flags.Has(flag));
    note("stock", a.stock, b.stock);
    return changed;
}

// The fixtures

// Not square, so that a width and a height cannot stand in for each other, nor the ends of a line.
constexpr RECT kBox = RectAt(1500, 1200, 2400, 1200);
constexpr RECT kLineEnds = {1500, 1200, 3900, 2000};
constexpr RECT kSecondMember = RectAt(2100, 2100, 1800, 600);
constexpr SIZE kOwnCorner = {240, 120};

bool EditProperties(TestCanvas& canvas, PageObject& object) {
    ObjSelect(canvas.view, &object);
    return ObjEditProperties(canvas.doc, canvas.view, object, kPropertiesVerb);
}

/// Plays `user` in the dialog that a button of the first dialog that `open` opens opens, and confirms the first.
void RunThroughButton(int button, const UserStep& user, const std::function<void()>& open) {
    RunScripted(
        [&](const DialogUser& outer) {
            DialogScript inner;
            inner.Then(user);
            outer.Click(button);
            outer.Ok();
        },
        open);
}

/// Opens the dialog itself, or with `button` the dialog that that button of it opens.
void RunOwnOrThroughButton(int button, const UserStep& user, const std::function<void()>& open) {
    if (button)
        RunThroughButton(button, user, open);
    else
        RunScripted(user, open);
}

FieldTargets BoxTargets(bool rectangle) {
    namespace id = rectangle_dialog::id;
    FieldTargets targets = {
        {id::Left, "left"},
        {id::Top, "top"},
        {id::Width, "width"},
        {id::Height, "height"},
        // Equal sides take the width.
        {id::Square, "height"},
        {id::WrapLeft, "wrap.left"},
        {id::WrapRight, "wrap.right"},
        {id::WrapTop, "wrap.top"},
        {id::WrapBottom, "wrap.bottom"},
        {id::Wrap, "wrapping"},
        {id::Colour, "outline colour"},
    };
    // Rounding gives the usual corner, and taking it away leaves none.
    if (rectangle)
        targets[id::Rounded] = "corner.across corner.down";
    return targets;
}

std::function<MemberChanges(const UserStep&)> RunBoxDialog(ObjectType type, int button = 0) {
    return [type, button](const UserStep& user) {
        TestCanvas canvas;
        ShapeObject& shape = canvas.AddShape(kBox, type);
        if (type == ObjectType::Rectangle)
            shape.corner = kOwnCorner;
        const ShapeObject before = shape;
        RunOwnOrThroughButton(button, user, [&] { EditProperties(canvas, shape); });
        return ShapeChanges(before, shape);
    };
}

JudgedDialog CornerDialog() {
    namespace id = corner_dialog::id;
    return {"Rounded corners",
            corner_dialog::Dialog,
            {{id::Across, "corner.across"}, {id::Down, "corner.down"}, {id::Rounded, "corner.across corner.down"}},
            RunBoxDialog(ObjectType::Rectangle, rectangle_dialog::id::Corners)};
}

JudgedDialog LineDialog() {
    namespace id = line_dialog::id;
    return {"Line",
            line_dialog::Dialog,
            {{id::StartX, "start.x"},
             {id::StartY, "start.y"},
             {id::EndX, "end.x"},
             {id::EndY, "end.y"},
             {id::PenWidth, "penWidth"},
             {id::Colour, "colour"}},
            [](const UserStep& user) {
                TestCanvas canvas;
                LineObject& line = canvas.AddLine(kLineEnds);
                const LineObject before = line;
                RunScripted(user, [&] { EditProperties(canvas, line); });
                return LineChanges(before, line);
            }};
}

// Its regular style has the word of that of the next face in the list, which a symbol face's has not.
constexpr char kEffectFace[] = "Arial";
// An envelope with depth, whose fit can be even or in perspective.
constexpr int kRecedingRow = 1;

std::function<MemberChanges(const UserStep&)> RunEffectDialog(int button = 0) {
    return [button](const UserStep& user) {
        TestCanvas canvas;
        EffectObject& effect = canvas.AddEffect(kBox, "Plum");
        effect.effect.shapeRow = kRecedingRow;
        effect.effect.face = FmtInternFace(canvas.doc, kEffectFace);
        const EffectObject before = effect;
        // The dialog may give the effect a text of its own in place of the one that the copy points at.
        const std::string text = effect.effect.text;
        RunOwnOrThroughButton(button, user, [&] { EditProperties(canvas, effect); });
        MemberChanges changed = EffectChanges(before, effect);
        if (text != effect.effect.text)
            changed.insert("text");
        return changed;
    };
}

JudgedDialog EffectDialog() {
    namespace id = effect_dialog::id;
    return {"Text effect",
            effect_dialog::Dialog,
            {{id::Text, "text"},
             {id::Shape, "shapeRow"},
             {id::Fit, "fitMode"},
             {id::Alignment, "alignment"},
             {id::Face, "face"},
             {id::Style, "style"}},
            RunEffectDialog()};
}

JudgedDialog EffectPositionDialog() {
    namespace id = effect_position_dialog::id;
    return {"Text effect position",
            effect_position_dialog::Dialog,
            {{id::Left, "left"},
             {id::Top, "top"},
             {id::Width, "width"},
             {id::Height, "height"},
             // The fields show the box before it is turned, which a turn keeps.
             {id::Angle, "angle"},
             {id::InsetLeft, "insets.left"},
             {id::InsetRight, "insets.right"},
             {id::InsetTop, "insets.top"},
             {id::InsetBottom, "insets.bottom"},
             {id::WrapLeft, "wrap.left"},
             {id::WrapRight, "wrap.right"},
             {id::WrapTop, "wrap.top"},
             {id::WrapBottom, "wrap.bottom"},
             {id::Wrap, "wrapping"},
             {id::TextLeft, "margins.left"},
             {id::TextRight, "margins.right"},
             {id::TextTop, "margins.top"},
             {id::TextBottom, "margins.bottom"},
             {id::ShadowX, "shadowDx"},
             {id::ShadowY, "shadowDy"}},
            RunEffectDialog(effect_dialog::id::Position)};
}

/// The one dialog edits the outline of the letters or that of the shape, by the button that opens it.
JudgedDialog EffectOutlineDialog(const char* name, int button, const char* width, const char* colour) {
    namespace id = effect_outline_dialog::id;
    return {
        name, effect_outline_dialog::Dialog, {{id::PenWidth, width}, {id::Colour, colour}}, RunEffectDialog(button)};
}

// The fixture shows the link of the second member's top edge, so that neither index can be taken for 0.
constexpr int kShownMember = 1;
constexpr int kShownEdge = 1;

JudgedDialog GroupDialog() {
    namespace id = group_dialog::id;
    return {"Group",
            group_dialog::Dialog,
            {{id::Left, "left"},
             {id::Top, "top"},
             // A group that follows its members takes their extent again on OK.
             {id::BoxWidth, ""},
             {id::BoxHeight, ""},
             {id::WrapLeft, "wrap.left"},
             {id::WrapRight, "wrap.right"},
             {id::WrapTop, "wrap.top"},
             {id::WrapBottom, "wrap.bottom"},
             // The member and the edge choose the link that the three fields after them show.
             {id::Member, ""},
             {id::Edge, ""},
             {id::Target, "member1.top.target"},
             {id::Kind, "member1.top.kind"},
             {id::Offset, "member1.top.offset"},
             {id::HorizontalAnchor, "horizontal.anchor"},
             {id::VerticalAnchor, "vertical.anchor"},
             {id::FitWidth, "fitWidth"},
             {id::FitHeight, "fitHeight"},
             {id::WidthUnchanged, "horizontal.fitUnchanged"},
             {id::HeightUnchanged, "vertical.fitUnchanged"},
             {id::Order, "navigationOrder"},
             {id::ArrowStop, "arrowStop"},
             {id::TabStopOption, "tabStop"}},
            [](const UserStep& user) {
                TestCanvas canvas;
                ShapeObject& first = canvas.AddShape(kBox);
                ShapeObject& second = canvas.AddShape(kSecondMember, ObjectType::Ellipse);
                GroupObject& group = canvas.Group({&first, &second});
                const GroupRecord before(group);
                const UserStep onSecondMember = [&](const DialogUser& dialog) {
                    dialog.Choose(id::Member, kShownMember);
                    dialog.Choose(id::Edge, kShownEdge);
                    user(dialog);
                };
                RunScripted(onSecondMember, [&] { EditProperties(canvas, group); });
                return GroupChanges(before, GroupRecord(group));
            }};
}

JudgedDialog ObjectFrameDialog() {
    namespace id = object_frame_dialog::id;
    return {"Object frame",
            object_frame_dialog::Dialog,
            {{id::Left, "left"},
             {id::Top, "top"},
             {id::BoxWidth, "width"},
             {id::BoxHeight, "height"},
             {id::MarginLeft, "insets.left"},
             {id::MarginRight, "insets.right"},
             {id::MarginTop, "insets.top"},
             {id::MarginBottom, "insets.bottom"},
             {id::WrapLeft, "wrap.left"},
             {id::WrapRight, "wrap.right"},
             {id::WrapTop, "wrap.top"},
             {id::WrapBottom, "wrap.bottom"},
             {id::Wrap, "wrapping"},
             {id::WidthPercent, "width"},
             {id::HeightPercent, "height"},
             {id::KeepProportions, "keepProportions"},
             {id::FollowContent, "followContent"}},
            [](const UserStep& user) {
                TestBoard test;
                OleObject& object = InsertTile(test);
                // Kept proportions would make each size follow the other.
                object.flags.Clear(ObjectFlag::KeepProportions);
                const OleObject before = object;
                RunScripted(user, [&] { ObjEditProperties(test.doc, test.view, object, kPropertiesVerb); });
                return OleChanges(before, object);
            }};
}

JudgedDialog GridDialog() {
    namespace id = grid_dialog::id;
    return {"Grid",
            grid_dialog::Dialog,
            {{id::Across, "gridStepX"},
             {id::Down, "gridStepY"},
             {id::Tolerance, "snapTolerance"},
             {id::Centres, "centres"}},
            [](const UserStep& user) {
                TestBoard test;
                const GridRecord before(test.doc);
                RunScripted(user, [&] { test.Command(cmd::GridSettings); });
                return GridChanges(before, GridRecord(test.doc));
            }};
}

/// The magnification of the design's window, which its view keeps.
JudgedDialog ZoomDialog() {
    return {"Zoom", zoom_dialog::Dialog, {{zoom_dialog::id::Zoom, "zoom"}}, [](const UserStep& user) {
                TestBoard test;
                const int before = test.view.zoom;
                RunScripted(user, [&] { test.Command(cmd::AskZoom); });
                MemberChanges changed;
                NoteInto(changed)("zoom", before, test.view.zoom);
                return changed;
            }};
}

/// The guides of one direction, whose position field is only a value until a button of its own adds, moves or deletes
/// a guide there. Both directions run with the same fields.
JudgedDialog GuidesDialog(const char* name, int command) {
    return {name, guides_dialog::Dialog, {{guides_dialog::id::Position, ""}}, [command](const UserStep& user) {
                TestBoard test;
                const GuidesRecord before(test.doc);
                RunScripted(user, [&] { test.Command(command); });
                return GuidesChanges(before, GuidesRecord(test.doc));
            }};
}

/// The copies that make a board of several designs.
constexpr int kDesignCopies = 3;

/// Which designs a deletion took, as numbers from 1: "first" and "count" where they differ from the deletion that the
/// dialog showed when it opened.
MemberChanges DeletionChanges(std::span<const DesignCell> left, int designs, int shownFirst, int shownCount) {
    std::set<int> taken;
    for (int design = 1; design <= designs; ++design)
        taken.insert(design);
    for (const DesignCell& cell : left)
        taken.erase(cell.spare);
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("first", taken.empty() ? 0 : *taken.begin(), shownFirst);
    note("count", static_cast<int>(taken.size()), shownCount);
    return changed;
}

JudgedDialog DeleteDesignDialog() {
    namespace id = delete_design_dialog::id;
    return {"Delete designs",
            delete_design_dialog::Dialog,
            {{id::Count, "count"}, {id::First, "first"}},
            [](const UserStep& user) {
                TestBoard test;
                test.Duplicate(kDesignCopies);
                // From the first design on, so that neither number has to give way to the other.
                test.designs.MakeCurrent(0, 0);
                DesignBlock& block = test.Design().blocks[0];
                // Each design is marked with its number, in a word that the designer only keeps.
                for (int design = 0; design < block.designCount; ++design)
                    block.cells[design].spare = design + 1;
                const int designs = block.designCount;
                int shownFirst = 0, shownCount = 0;
                const UserStep noting = [&](const DialogUser& dialog) {
                    shownFirst = std::stoi(dialog.Text(id::First));
                    shownCount = std::stoi(dialog.Text(id::Count));
                    user(dialog);
                };
                RunScripted(noting, [&] { test.Command(cmd::DeleteDesign); });
                return DeletionChanges(block.Designs(), designs, shownFirst, shownCount);
            }};
}

/// The items that the fixture's design shows.
constexpr const char* kShownItems[] = {"Name", "Street"};

/// "shown" when one item of the current design came or went, and "others" when more than one did.
JudgedDialog ShowItemsDialog() {
    return {
        "Show items", show_items_dialog::Dialog, {{show_items_dialog::id::Items, "shown"}}, [](const UserStep& user) {
            TestBoard test;
            const auto shown = [&] {
                std::vector<bool> items;
                for (const char* item : kShownItems)
                    items.push_back(test.designs.Item(0, 0, item) != nullptr);
                return items;
            };
            const std::vector<bool> before = shown();
            RunScripted(user, [&] { test.Command(cmd::ShowItem); });
            const std::vector<bool> after = shown();
            const auto differ = std::inner_product(before.begin(), before.end(), after.begin(), 0, std::plus<>(),
                                                   std::not_equal_to<>());
            MemberChanges changed;
            if (differ > 0)
                changed.insert("shown");
            if (differ > 1)
                changed.insert("others");
            return changed;
        }};
}

JudgedDialog ColourOptionsDialog() {
    namespace id = colour_options_dialog::id;
    return {"Colour options",
            colour_options_dialog::Dialog,
            {{id::Reduction, "reductionOption"}, {id::Second, "secondOption"}},
            [](const UserStep& user) {
                TestBoard test;
                SelectPastedPicture(test);
                PictureObject& picture = *As<PictureObject>(test.view.currentObject);
                const ColourOptionsRecord before(picture.picture);
                RunThroughButton(picture_dialog::id::ColourOptions, user, [&] { test.Command(cmd::ObjectProperties); });
                return ColourOptionsChanges(before, ColourOptionsRecord(picture.picture));
            }};
}

/// The sheet of a new design, through its own command or a button of the dialog that that opens.
/// Other labels are confirmed where the dialog warns that the objects drawn for the old ones may not fit them.
std::function<MemberChanges(const UserStep&)> RunSheetDialog(int command, int button = 0) {
    return [command, button](const UserStep& user) {
        TestBoard test;
        const SheetRecord before(test.Design());
        const UserStep confirmingWarnings = [&](const DialogUser& dialog) {
            DialogScript warnings;
            warnings.ThenEvery(
                [](const DialogUser& box) { box.Answer(box.Text(message_box::id::Button1) == "&Yes" ? IDYES : IDOK); });
            user(dialog);
        };
        RunOwnOrThroughButton(button, confirmingWarnings, [&] { test.Command(command); });
        return SheetChanges(before, SheetRecord(test.Design()));
    };
}

JudgedDialog StockDialog() {
    namespace id = stock_dialog::id;
    return {"Custom stock",
            stock_dialog::Dialog,
            {// Without the designs of its template the sheet keeps its own.
             {id::UseBase, "noBaseTemplate"},
             // The block chooses which block the fields below it show.
             {id::Block, ""},
             {id::Width, "labelWidth"},
             {id::Height, "labelHeight"},
             {id::Bleed, "bleed"},
             {id::Columns, "columns"},
             {id::Rows, "rows"},
             // The fixture's rows touch, and its labels would overlap as circles as wide as they are, or in rows
             // staggered by no pitch: the dialog refuses either alone.
             {id::Round, kNotJudged},
             {id::Staggered, kNotJudged},
             {id::OriginX, "originX"},
             {id::OriginY, "originY"},
             {id::GapX, "gapX"},
             {id::GapY, "gapY"}},
            RunSheetDialog(cmd::SheetSetup),
            // The fixture's ten rows leave half an inch of the page below them, for nine gaps.
            {{id::GapY, "2 pt"}}};
}

JudgedDialog StockPageDialog() {
    namespace id = stock_page_dialog::id;
    return {"Page of a stock",
            stock_page_dialog::Dialog,
            // Two parts of the fixture's letter-size page would be taller than the tallest page allowed.
            {{id::Parts, kNotJudged}, {id::TwoSided, "sides"}},
            RunSheetDialog(cmd::SheetSetup, stock_dialog::id::Page)};
}

JudgedDialog StocksDialog() {
    return {"Stocks", stocks_dialog::Dialog, {{stocks_dialog::id::Stocks, "stock"}}, RunSheetDialog(cmd::Stocks)};
}

/// The settings of the counter that the fixture edits, and what is typed into each number, which it accepts alone: the
/// dialog keeps the rules that tie the numbers together to itself.
constexpr CounterRecord kCounter = {3, 1, 1, 1000, {}};

/// The first paragraph holds the field alone.
const char* FieldCode(TestEditor& editor) {
    return editor.Para(0).text;
}

/// Opens the field dialog on the field, as a user does: with the field selected.
void EditField(TestEditor& editor) {
    editor.Settle();
    editor.Press(key::Shift | VK_LEFT);
    editor.Command(cmd::Field);
}

JudgedDialog CounterDialog() {
    namespace id = counter_dialog::id;
    return {"Custom counter",
            counter_dialog::Dialog,
            {{id::Current, "current"},
             {id::Start, "start"},
             {id::Step, "step"},
             {id::End, "end"},
             // A counter that restarts shows its start value again.
             {id::Restart, "restart current"},
             {id::ZeroFill, "zeroFill"}},
            [](const UserStep& user) {
                TestEditor editor;
                FldInsertCounter(editor.view, kCounter.current, kCounter.start, kCounter.end, kCounter.step,
                                 kCounter.flags);
                const CounterRecord before = CounterIn(FieldCode(editor));
                RunThroughButton(field_dialog::id::Custom, user, [&] { EditField(editor); });
                return CounterChanges(before, CounterIn(FieldCode(editor)));
            },
            {{id::Current, "5"}, {id::Start, "2"}, {id::Step, "4"}, {id::End, "500"}}};
}

JudgedDialog FieldDialog() {
    namespace id = field_dialog::id;
    return {"Field", field_dialog::Dialog, {{id::Kind, "kind"}, {id::Format, "fullPath"}}, [](const UserStep& user) {
                TestEditor editor;
                FldInsertFileName(editor.view, false);
                const std::string before(FieldCode(editor), file_field::Text);
                RunScripted(user, [&] { EditField(editor); });
                return FileNameFieldChanges(before, FieldCode(editor));
            }};
}

std::vector<JudgedDialog> ObjectDialogs() {
    using effect_dialog::id::ShapeOutline;
    using effect_dialog::id::TextOutline;
    return {
        {"Rectangle", rectangle_dialog::Dialog, BoxTargets(true), RunBoxDialog(ObjectType::Rectangle)},
        {"Ellipse", ellipse_dialog::Dialog, BoxTargets(false), RunBoxDialog(ObjectType::Ellipse)},
        CornerDialog(),
        LineDialog(),
        EffectDialog(),
        EffectPositionDialog(),
        EffectOutlineDialog("Outline of the letters", TextOutline, "textOutlineWidth", "textOutlineColour"),
        EffectOutlineDialog("Outline of the shape", ShapeOutline, "shapeOutlineWidth", "shapeOutlineColour"),
        GroupDialog(),
        ObjectFrameDialog(),
        ColourOptionsDialog(),
    };
}

/// What a design holds beside its objects and its text's formats.
std::vector<JudgedDialog> DesignDialogs() {
    return {
        GridDialog(),
        ZoomDialog(),
        GuidesDialog("Horizontal guides", cmd::HorizontalGuides),
        GuidesDialog("Vertical guides", cmd::VerticalGuides),
        StockDialog(),
        StockPageDialog(),
        StocksDialog(),
        DeleteDesignDialog(),
        ShowItemsDialog(),
        CounterDialog(),
        FieldDialog(),
    };
}

// Where the user meets them

/// Each kind of object that the designer makes, a group and an OLE object among them, and a pasted picture, selected
/// alone, with the command that opens its properties.
void EnterEachObject(const PlaceVisit& visit) {
    for (const ObjectKind& kind : DrawnObjectKinds()) {
        SCOPED_TRACE(kind.name);
        TestBoard board;
        kind.Make(board);
        board.Settle();
        visit(board, {cmd::ObjectProperties});
    }
    TestBoard board;
    SelectPastedPicture(board);
    visit(board, {cmd::ObjectProperties});
}

/// A design, with the commands of every popup of its menu that open dialogs of the program's own, so that a popup or
/// a command that the menu gains is walked too.
void EnterDesignMenus(const PlaceVisit& visit) {
    TestBoard board;
    std::vector<int> commands;
    for (const std::string& popup : PopupTitles(board.doc.menu)) {
        for (int command : PopupDialogCommands(board, board.doc.menu, popup.c_str())) {
            if (std::ranges::count(DesignerLeavingCommands(), command) == 0)
                commands.push_back(command);
        }
    }
    visit(board, commands);
}

/// A board of several designs, where the Design menu's commands that work on more than one are offered too.
void EnterDesigns(const PlaceVisit& visit) {
    TestBoard board;
    board.Duplicate(kDesignCopies);
    visit(board, PopupDialogCommands(board, board.doc.menu, "Design"));
}

/// The text of a design, with the commands of its Insert menu that open dialogs. The field command's item does not
/// end in "..." for the program's own words, and is given as well.
void EnterDesignInsertions(const PlaceVisit& visit) {
    TestBoard board;
    board.Type("Ada");
    std::vector<int> commands = PopupDialogCommands(board, board.doc.menu, "Insert");
    commands.push_back(cmd::Field);
    visit(board, commands);
}

// The ink

/// Which way a field moves what the object draws.
enum class Way { Across, Down };

Pixels CanvasPixels(TestCanvas& canvas) {
    return GrabPixels(ScopedWindowDc(canvas.view.window).Get(), WpvClientRect(canvas.view));
}

/// What the objects of a canvas draw: the pixels that differ from those of the canvas without them.
struct Ink {
    Pixels blank, now;

    Ink(TestCanvas& canvas, const Pixels& empty) : blank(empty) {
        ObjSelect(canvas.view, nullptr);
        canvas.Paint();
        now = CanvasPixels(canvas);
    }
    bool At(int x, int y) const { return now.At(x, y) != blank.At(x, y); }
    /// The smallest rectangle of the inked pixels, or an empty one.
    RECT Bounds() const {
        RECT ink = {now.width, now.height, 0, 0};
        for (int y = 0; y < now.height; ++y) {
            for (int x = 0; x < now.width; ++x) {
                if (At(x, y))
                    ink = {std::min<int>(ink.left, x), std::min<int>(ink.top, y), std::max<int>(ink.right, x + 1),
                           std::max<int>(ink.bottom, y + 1)};
            }
        }
        return ink;
    }
};

/// Letters that are fitted anew may come out a pixel wider or narrower; every case moves its ink much further.
constexpr int kFittingPixels = 1;

bool Moved(int before, int after) {
    return std::abs(after - before) > kFittingPixels;
}

/// An object on a canvas of its own, the field of its dialog that is typed into, and which way that moves its ink.
struct InkCase {
    const char* name;
    int field;
    const char* typed;
    Way way;
    std::function<PageObject&(TestCanvas& canvas)> make;
    int button = 0;  ///< Of the properties dialog, for a field of a dialog that it opens.
};

PageObject& MakeLine(TestCanvas& canvas) {
    return canvas.AddLine(kLineEnds);
}

PageObject& MakeRoundedBox(TestCanvas& canvas) {
    ShapeObject& shape = canvas.AddShape(kBox);
    shape.corner = kOwnCorner;
    return shape;
}

PageObject& MakeShadowedEffect(TestCanvas& canvas) {
    EffectObject& effect = canvas.AddEffect(kBox, "Plum");
    effect.effect.shadowFill.kind = shade_kind::Tint;
    effect.effect.shadowFill.firstPercent = 100;
    return effect;
}

std::vector<InkCase> InkCases() {
    namespace line = line_dialog::id;
    namespace box = rectangle_dialog::id;
    namespace corner = corner_dialog::id;
    namespace place = effect_position_dialog::id;
    const int position = effect_dialog::id::Position;
    return {
        {"line start across", line::StartX, "0.5 in", Way::Across, MakeLine},
        {"line start down", line::StartY, "0.5 in", Way::Down, MakeLine},
        {"line end across", line::EndX, "4 in", Way::Across, MakeLine},
        {"line end down", line::EndY, "2.5 in", Way::Down, MakeLine},
        {"box left", box::Left, "0.5 in", Way::Across, MakeRoundedBox},
        {"box top", box::Top, "0.5 in", Way::Down, MakeRoundedBox},
        {"box width", box::Width, "3 in", Way::Across, MakeRoundedBox},
        {"box height", box::Height, "2 in", Way::Down, MakeRoundedBox},
        {"effect left", place::Left, "0.5 in", Way::Across, MakeShadowedEffect, position},
        {"effect top", place::Top, "0.5 in", Way::Down, MakeShadowedEffect, position},
        {"effect letters from the left", place::TextLeft, "40", Way::Across, MakeShadowedEffect, position},
        {"effect letters from the top", place::TextTop, "40", Way::Down, MakeShadowedEffect, position},
    };
}

const FieldSweepAddition kObjectDialogs([] {
    return FieldSweepPart{
        .judged = ObjectDialogs(),
        .excused =
            {
                {preferences_dialog::Dialog,
                 "the program's preferences: what its windows show and how it starts, which no design holds"},
                {print_dialog::Dialog, "what is printed this time, which no design holds"},
                {printer_dialog::Dialog, "the printer of the program, which no design holds"},
                {calibrate_dialog::Dialog, "where the printer puts its ink, which the program keeps for the printer"},
                {duplicate_design_dialog::Dialog, "its OK makes copies of the design, whatever was changed in it"},
            },
        .places =
            {
                {"each kind of object", EnterEachObject},
                {"the menus of a design", EnterDesignMenus},
                {"the insertions of a design", EnterDesignInsertions},
                {"a board of several designs", EnterDesigns},
            },
        .ownTest = true,
    };
});

const FieldSweepAddition kDesignDialogs([] { return FieldSweepPart{.judged = DesignDialogs(), .ownTest = true}; });

}  // namespace

TEST(FieldTargets, EachFieldOfAnObjectDialogChangesOnlyWhatItNames) {
    JudgeEveryDialog(kObjectDialogs);
}

TEST(FieldTargets, EachFieldOfADialogOfTheDesignChangesOnlyWhatItNames) {
    JudgeEveryDialog(kDesignDialogs);
}

// A field of a place or a length across moves what the object draws across only, and one down only down, where the
// records' own mapping of the fields could hide a swap.
TEST(ObjectFieldInk, AFieldAcrossMovesTheInkAcrossAndOneDownMovesItDown) {
    for (const InkCase& ink : InkCases()) {
        SCOPED_TRACE(ink.name);
        TestCanvas canvas;
        canvas.Paint();
        const Pixels blank = CanvasPixels(canvas);
        PageObject& object = ink.make(canvas);
        const RECT before = Ink(canvas, blank).Bounds();
        const UserStep type = [&](const DialogUser& dialog) {
            dialog.Type(ink.field, ink.typed);
            dialog.Ok();
        };
        RunOwnOrThroughButton(ink.button, type, [&] { EditProperties(canvas, object); });
        const RECT after = Ink(canvas, blank).Bounds();
        const bool across = Moved(before.left, after.left) || Moved(before.right, after.right);
        const bool down = Moved(before.top, after.top) || Moved(before.bottom, after.bottom);
        const std::string moved = testing::PrintToString(before) + " to " + testing::PrintToString(after);
        EXPECT_EQ(across, ink.way == Way::Across) << moved;
        EXPECT_EQ(down, ink.way == Way::Down) << moved;
    }
}

// A corner typed wide and low is drawn wide and low: along the top edge the outline begins further from the corner than
// it does down the left edge, and the other way round.
TEST(ObjectFieldInk, ARoundedCornerIsDrawnAsWideAndAsHighAsTyped) {
    namespace id = corner_dialog::id;
    const struct {
        const char *across, *down;
        Way longer;
    } cases[] = {{"0.5 in", "0.1 in", Way::Across}, {"0.1 in", "0.5 in", Way::Down}};
    for (const auto& [across, down, longer] : cases) {
        SCOPED_TRACE(across);
        TestCanvas canvas;
        canvas.Paint();
        const Pixels blank = CanvasPixels(canvas);
        ShapeObject& shape = canvas.AddShape(kBox);
        const UserStep type = [&](const DialogUser& dialog) {
            dialog.Type(id::Across, across);
            dialog.Type(id::Down, down);
            dialog.Ok();
        };
        RunThroughButton(rectangle_dialog::id::Corners, type, [&] { EditProperties(canvas, shape); });
        const Ink ink(canvas, blank);
        const RECT bounds = ink.Bounds();
        int alongTop = 0, downLeft = 0;
        while (alongTop < Width(bounds) && !ink.At(bounds.left + alongTop, bounds.top))
            ++alongTop;
        while (downLeft < Height(bounds) && !ink.At(bounds.left, bounds.top + downLeft))
            ++downLeft;
        if (longer == Way::Across)
            EXPECT_GT(alongTop, 2 * downLeft) << downLeft;
        else
            EXPECT_GT(downLeft, 2 * alongTop) << alongTop;
    }
}
