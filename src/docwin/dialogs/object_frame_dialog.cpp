// The properties dialog of an OLE object's frame. Its percentages are those of the content, inside the margins.
#include "document/document.h"
#include "docwin/object_dialogs.h"
#include "objects/property_fields.h"
#include "res/docwin.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"

namespace {

using namespace object_frame_dialog;

constexpr BoxFields kBox = {Left, Top, BoxWidth, BoxHeight};
constexpr MarginFields kWrapMargins = {WrapLeft, WrapTop, WrapRight, WrapBottom};
constexpr MarginFields kMargins = {MarginLeft, MarginTop, MarginRight, MarginBottom};
constexpr int kPercent = 100;

// Lasts from one opening of the dialog to the next.
int remembered = 0;

// Border and shading are copies that their own dialogs edit, so cancelling the frame dialog drops
// those changes too.
struct ObjectFrameValues {
    Document& doc;
    SIZE natural;
    BorderBox border;
    ShadeRecord shade;
};

/// One direction of the object's size.
struct Axis {
    // References to the fields, which is why the const methods below can still change what is
    // shown.
    DialogField& size;
    DialogField& percent;
    int natural;  ///< May be 0, and then no rule divides by it.
    // Margins and border of both sides together, the difference between the box and its content.
    int insets;

    // A box of 120 with insets of 20 has a content of 100, and SetContent(100) gives the 120 back.
    int Content() const { return size.value - insets; }
    void SetContent(int length) const { size.SetValue(length + insets); }
    void ShowPercent() const {
        // A content of 100 with a natural length of 200 shows as 50 percent.
        if (natural != 0)
            percent.SetValue(UtilMulDiv(Content(), kPercent, natural));
    }
    // Takes the proportion from the natural sizes and not from the present box. If the leader has
    // a content of 100 and a natural length of 200, a follower with a natural length of 80 gets a
    // content of 40, and its own insets are added to that.
    void Follow(const Axis& leader) const {
        if (leader.natural == 0)
            return;
        SetContent(UtilMulDiv(leader.Content(), natural, leader.natural));
        ShowPercent();
    }
};

std::pair<Axis, Axis> AxesOf(DialogFields fields, const ObjectFrameValues& values) {
    // Read from the fields at each call, so that an edited margin or a new border counts at once.
    // The axes keep these insets, so they have to be made again after such a change.
    const Margins insets = ObjInsetsAround(kMargins.Read(fields), values.border);
    return {{fields[BoxWidth], fields[WidthPercent], values.natural.cx, insets.Horizontal()},
            {fields[BoxHeight], fields[HeightPercent], values.natural.cy, insets.Vertical()}};
}

/// Makes the other sizes follow a field. The width leads, unless the height itself was edited.
void FollowField(DialogFields fields, const ObjectFrameValues& values, int edited) {
    const auto [across, down] = AxesOf(fields, values);
    const bool downLeads = edited == BoxHeight || edited == HeightPercent;
    const Axis& leader = downLeads ? down : across;
    // An edited percentage sets the size and is not written back itself, so rounding does not
    // alter what is being typed: 50 percent of a natural 200 gives a content of 100. After other
    // edits the box stays and its percentage is worked out anew.
    if (edited == WidthPercent || edited == HeightPercent)
        leader.SetContent(UtilMulDiv(leader.percent.value, leader.natural, kPercent));
    else
        leader.ShowPercent();
    const Axis& follower = downLeads ? across : down;
    if (fields[KeepProportions].IsChecked())
        follower.Follow(leader);
    else
        follower.ShowPercent();
}

LRESULT WpvObjectFrameProc(const DialogEvent& event) {
    if (!event.IsCommand() || !event.field)
        return DrtDefaultCallback(event);
    auto& values = event.State<ObjectFrameValues>();
    const bool isButton = event.IsFor(Border) || event.IsFor(Shading) || event.IsFor(KeepProportions);
    // The three buttons count when clicked, the other fields when their text changes to a valid
    // value. A half-typed number is passed over, so the other sizes do not jump to follow it.
    if (isButton ? !DrtIsClick(event) : event.Code() != edit_code::Changed || event.field->IsInvalid())
        return dialog_reply::Nothing;
    if (event.IsFor(Shading)) {
        BdrShadeDialog(values.doc, event.window, values.shade, kOwnCaption);
        // Shading takes no room, so no size has to follow.
        return dialog_reply::Nothing;
    }
    // A border changes the insets, so this goes on to FollowField, as a click on KeepProportions
    // does; the width leads in both cases.
    if (event.IsFor(Border))
        BdrApplyBorderDialog(event.window, values.doc, values.border);
    FollowField(event.fields, values, event.Position());
    return dialog_reply::PushChanged;
}

void WpvObjectFrameApply(DialogFields fields, OleObject& object, const ObjectFrameValues& values,
                         const ShownPositions& positions) {
    object.shade = values.shade;
    object.border = values.border;
    object.wrap = kWrapMargins.Read(fields);
    object.SetBox(kBox.Read(fields, positions));
    // The object stores its insets with the border included, so the margins from the dialog are
    // put together with the new border here.
    object.insets = ObjInsetsAround(kMargins.Read(fields), values.border);
    ObjReadWrapMode(fields[Wrap], object);
    object.flags.Assign(ObjectFlag::KeepProportions, fields[KeepProportions].IsChecked());
    object.flags.Assign(ObjectFlag::ScaleWithObject, fields[FollowContent].IsChecked());
}

bool WpvObjectFrameDialog(DocView& view, OleObject& object) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    const ShownPositions positions(view, object.page);
    ObjectFrameValues values{*view.document, object.naturalSize, object.border, object.shade};
    kBox.Show(fields, positions, object.Box());
    kWrapMargins.Show(fields, object.wrap);
    kWrapMargins.Limit(fields, positions.Size());
    // The reverse of what WpvObjectFrameApply does: an inset of 12 with a border that takes 2
    // shows as a margin of 10.
    kMargins.Show(fields, ObjMarginsInside(object.insets, object.border));
    ObjShowWrapMode(fields[Wrap], object);
    fields[KeepProportions].SetChecked(object.flags.Has(ObjectFlag::KeepProportions));
    fields[FollowContent].SetChecked(object.flags.Has(ObjectFlag::ScaleWithObject));
    // Comes after the box and the margins are in their fields, because the axes and the
    // percentages are worked out from those.
    const auto [across, down] = AxesOf(fields, values);
    across.ShowPercent();
    down.ShowPercent();
    const RememberedField kept(fields[Remembered], remembered);
    if (!fields.Run(view.window, WpvObjectFrameProc, &values))
        return false;
    // The begin and end calls enclose all writes to the object; a cancelled dialog reaches
    // neither.
    ObjBeginPropertyChange(view, object);
    WpvObjectFrameApply(fields, object, values, positions);
    ObjEndPropertyChange(view, object);
    return true;
}

}  // namespace

bool WpvOleVerbNeverChanges(Document& doc, OleObject& object, int verb) {
    // A negative verb opens the frame dialog, which can change the document, so the answer for it
    // is false. It is also false without a container or a node, when there is nothing to ask.
    return verb >= 0 && doc.container && object.node && CntVerbNeverDirties(*object.node, verb);
}

bool WpvOleObjectVerb(Document& doc, DocView& view, OleObject& object, int verb) {
    // Negative verbs stand for the frame dialog and need no container, so they are dealt with
    // before that check.
    if (verb < 0)
        return WpvObjectFrameDialog(view, object);
    return doc.container && object.node && CntDoVerb(*doc.container, *object.node, verb);
}
