// The properties dialog of a group, with the links between the edges of its members.
#include <algorithm>
#include <string>
#include <vector>

#include "document/doc_view.h"
#include "docwin/object_dialogs.h"
#include "objects/allocation.h"
#include "objects/groups/group.h"
#include "objects/object_layout.h"
#include "objects/property_fields.h"
#include "res/docwin.h"
#include "runtime/modules.h"

namespace {

using namespace group_dialog;

constexpr BoxFields kBox = {Left, Top, BoxWidth, BoxHeight};
constexpr MarginFields kWrapMargins = {WrapLeft, WrapTop, WrapRight, WrapBottom};

/// The list holds the kinds once in the words for a top or bottom edge, and then in those for a left or right one.
constexpr int kLinkKinds = 5;
// How many names at the start of each set stay on offer when the link points at its own member.
constexpr int kKindsWithoutTarget = 2;

// Static, so that it lasts from one opening of the dialog to the next.
int remembered = 0;

struct GroupDialogState {
    // A working copy and not the group's own table, so that cancelling leaves the group as it was.
    std::span<GroupMemberEntry> table;
    // Both sets of names one after the other, 2 * kLinkKinds = 10 pointers.
    const char* const* kindNames;
    int member = 0;  ///< Whose link is shown.
    int edge = 0;

    // Refers into the table, so a write through it changes the working copy. Both indexes have to
    // be in range; nothing is checked here.
    MemberLink& Link() const { return table[member].links[edge]; }
};

// Numbers start at 1 while indexes start at 0: with a count of 3, member 0 gets the label followed
// by 1 and member 2 the label followed by 3.
std::vector<std::string> DdlMemberNames(const char* label, int count) {
    std::vector<std::string> names;
    for (int number = 1; number <= count; ++number)
        names.push_back(std::string(label) + ' ' + std::to_string(number));
    return names;
}

/// An edge that is linked to its own member stays, or follows the opposite edge.
void GrpDlgLinkRules(MemberLink& link, int member) {
    // A kind above KeepsSize is lowered to it and the offset becomes 0, as both mean something
    // only with another member as target.
    if (link.target == member)
        link = {std::min(link.kind, LinkKind::KeepsSize), member, 0};
}

void GrpDlgShowLink(DialogFields fields, GroupDialogState& state) {
    // A negative value becomes 0, so that Link() does not index in front of the table.
    state.member = std::max(fields[Member].value, 0);
    state.edge = std::max(fields[Edge].value, 0);
    MemberLink& link = state.Link();
    const bool hasTarget = link.target != state.member;
    GrpDlgLinkRules(link, state.member);
    fields[Target].SetValue(link.target);
    // Odd edges take the names from entry 0 and even ones those from entry 5: edge 1 gets entries
    // 0 to 4, edge 2 entries 5 to 9, or just 5 and 6 without another member as target.
    fields[Kind].SetTexts(state.kindNames + (state.edge % 2 ? 0 : kLinkKinds),
                          hasTarget ? kLinkKinds : kKindsWithoutTarget);
    // Set after the texts, because the value is an index into the list that was just put in.
    fields[Kind].SetValue(static_cast<int>(link.kind));
    fields[Offset].SetValue(link.offset);
    fields[Offset].Enable(hasTarget);
    fields[OffsetCaption].Enable(hasTarget);
}

/// Stores the link that was shown, and shows the one that is chosen now.
void GrpDlgStoreLink(DialogFields fields, GroupDialogState& state) {
    // The lists may already name another link, but the state still names the one whose values are
    // in the fields. With member 0 shown and member 2 just chosen, the values go to member 0, and
    // only GrpDlgShowLink moves the state on to member 2.
    MemberLink& link = state.Link();
    link = {static_cast<LinkKind>(fields[Kind].value), fields[Target].value, fields[Offset].value};
    GrpDlgLinkRules(link, state.member);
    GrpDlgShowLink(fields, state);
}

LRESULT DdlGroupCallback(const DialogEvent& event) {
    const bool chosen = event.IsCommand() && event.field && event.Code() == combo_code::Chosen;
    if (!event.IsOk() && !chosen)
        return dialog_reply::Nothing;
    // OK stores as well, since an offset typed after the last choice in a list has not reached the
    // table yet.
    GrpDlgStoreLink(event.fields, event.State<GroupDialogState>());
    return event.IsOk() ? dialog_reply::Accept : dialog_reply::PushChanged;
}

void ShowGroup(DialogFields fields, const GroupObject& group, const ShownPositions& positions) {
    kBox.Show(fields, positions, group.Box());
    kWrapMargins.Show(fields, group.wrap);
    fields[HorizontalAnchor].SetValue(static_cast<int>(group.horizontal.anchor));
    fields[VerticalAnchor].SetValue(static_cast<int>(group.vertical.anchor));
    fields[WidthUnchanged].SetChecked(group.horizontal.fitUnchanged);
    fields[HeightUnchanged].SetChecked(group.vertical.fitUnchanged);
    fields[FitWidth].SetValue(group.fitWidth);
    fields[FitHeight].SetValue(group.fitHeight);
    fields[Order].SetValue(group.navigationOrder);
    fields[ArrowStop].SetChecked(group.flags.Has(ObjectFlag::GroupArrowStop));
    fields[TabStopOption].SetChecked(group.flags.Has(ObjectFlag::GroupTabStop));
    // ApplyGroup reads these fields back for a member too, so they are filled first and only then
    // disabled.
    if (group.IsMember())
        ObjDisableFields(fields, Left, WrapBottom);
}

// Needs the positions that ShowGroup was given, because the box is converted through them both
// ways.
void ApplyGroup(DialogFields fields, GroupObject& group, const ShownPositions& positions) {
    group.horizontal = {static_cast<GroupAnchor>(fields[HorizontalAnchor].value), fields[WidthUnchanged].IsChecked()};
    group.vertical = {static_cast<GroupAnchor>(fields[VerticalAnchor].value), fields[HeightUnchanged].IsChecked()};
    group.fitWidth = fields[FitWidth].value;
    group.fitHeight = fields[FitHeight].value;
    group.wrap = kWrapMargins.Read(fields);
    group.SetBox(kBox.Read(fields, positions));
    group.navigationOrder = fields[Order].value;
    group.flags.Assign(ObjectFlag::GroupArrowStop, fields[ArrowStop].IsChecked());
    group.flags.Assign(ObjectFlag::GroupTabStop, fields[TabStopOption].IsChecked());
}

}  // namespace

// Gives false when the group is unchanged: the fields or the table could not be had, the group has
// no members, or the dialog was cancelled.
bool DdlGroupDialog(Document& doc, DocView& view, GroupObject& group) {
    const FieldTable fields(AppMainModule, Dialog);
    const int count = group.memberCount;
    // Allocated in the document because the group takes it over on OK. Until then the handle owns
    // it and frees it on each early return.
    ScopedHandle<GroupMemberEntry*, ObjFreeBlock> table(fields && count > 0 ? ObjNew<GroupMemberEntry>(doc, count)
                                                                            : nullptr);
    if (!table)
        return false;
    if (group.table)
        std::copy_n(group.table, count, table.Get());
    else
        GrpFillMemberTable(group, table.Get(), count);

    const std::vector<std::string> names = DdlMemberNames(fields[Member].TextAt(0), count);
    std::vector<const char*> texts(names.size());
    // The pointers lead into the strings of `names`, so neither vector may change or go away while
    // the dialog runs.
    std::ranges::transform(names, texts.begin(), &std::string::c_str);
    fields[Member].SetTexts(texts.data(), count);
    fields[Target].SetTexts(texts.data(), count);
    // The kind names are taken from the field here, before GrpDlgShowLink replaces its texts with
    // one half of them.
    GroupDialogState state{std::span(table.Get(), count), static_cast<const char* const*>(fields[Kind].data)};
    GrpDlgShowLink(fields, state);
    const ShownPositions positions(view, group.page);
    ShowGroup(fields, group, positions);
    const RememberedField kept(fields[Remembered], remembered);
    if (!fields.Run(view.window, DdlGroupCallback, &state))
        return false;

    // Comes before the first write to the group, while the group still has its old properties.
    ObjBeginPropertyChange(view, group);
    ApplyGroup(fields, group, positions);
    // The group becomes the owner of the edited table, and the old one is freed.
    ObjFreeBlock(std::exchange(group.table, table.Release()));
    // The members move by the new links first, the bounds are updated from where they are then,
    // and the text reflows around the result.
    GrpMoveMembers(doc, group, group.page, true);
    GrpUpdateBounds(doc, group);
    ObjReflowAround(doc, group);
    ObjInvalidate(view, group);
    return true;
}
