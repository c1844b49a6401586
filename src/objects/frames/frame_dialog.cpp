/*
 * Runs the properties dialog of a text frame. The frame's values are shown in the fields, while
 * border, shading and the number of quarter turns live in a state record that the callback
 * changes. The frame itself is written after the dialog has been confirmed, by TfrPropsApply,
 * which also serves to turn the fields into the document's defaults for new frames. Fields that
 * exclude each other are kept consistent while the user works, and checked once more when they are
 * read.
 */
#include "objects/frames/frame_dialog.h"

#include "document/document.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/property_fields.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"
#include "text/layout.h"

namespace {

using namespace frame_dialog;

constexpr BoxFields kBox = {Left, Top, BoxWidth, BoxHeight};
constexpr MarginFields kTextMargins = {TextLeft, TextTop, TextRight, TextBottom};
constexpr MarginFields kWrapMargins = {WrapLeft, WrapTop, WrapRight, WrapBottom};

// ShowFrame and TfrPropsApply both run through this table and the next, so a plain number or
// switch needs just a row here to be shown and stored.
constexpr std::pair<int, int TextFrame::*> kNumbers[] = {{MaxWidth, &TextFrame::maxWidth},
                                                         {MaxHeight, &TextFrame::maxHeight},
                                                         {MinWidth, &TextFrame::minWidth},
                                                         {MinHeight, &TextFrame::minHeight},
                                                         {Order, &TextFrame::navigationOrder}};
constexpr std::pair<int, bool FrameOptions::*> kSwitches[] = {{StoredOption, &FrameOptions::storedOption},
                                                              {ArrowStop, &FrameOptions::arrowStop},
                                                              {TabStopOption, &FrameOptions::tabStop}};

// Outlives a single run of the dialog, and is shared by the frames of all documents.
int remembered = 0;

// Border and shade are copies that the dialogs opened from here may change; the frame gets them in
// TfrPropsApply, so cancelling leaves it as it was. The turns are those last chosen, from which
// the next choice is reckoned.
struct FrameDialogState {
    Document& doc;
    ShownPositions positions;
    BorderBox border;
    ShadeRecord shade;
    int turns;
};

// A fit of 0 means that the size on that axis is fixed.
bool FollowsText(DialogFields fields) {
    return fields[HorizontalFit].value != 0 || fields[VerticalFit].value != 0;
}

/// A frame that follows its text cannot also let that flow around objects.
void TfrPropsUpdateFlowAround(DialogFields fields) {
    // The check mark is removed as well as disabled, so going back to a fixed size enables the
    // field but leaves it unchecked.
    if (FollowsText(fields))
        fields[FlowsAround].SetChecked(false);
    fields[FlowsAround].Enable(!FollowsText(fields));
}

void TfrPropsSetAlignEnabled(DialogFields fields, bool enable) {
    // A disabled field is still read by TfrPropsApply, so it is also set back to Top.
    if (!enable)
        fields[Alignment].SetValue(static_cast<int>(VerticalAlignment::Top));
    fields[Alignment].Enable(enable);
    fields[AlignmentCaption].Enable(enable);
}

void TfrPropsSizeLimits(DialogFields fields, const FrameDialogState& state) {
    const SIZE size = state.positions.Size();
    // The size fields hold the box as it is before turning. On a page of 600 by 800, a frame with
    // one quarter turn may therefore be 800 wide and 600 high.
    kBox.LimitSize(fields, state.turns % 2 ? SIZE{size.cy, size.cx} : size);
}

void ShowFrame(DialogFields fields, const TextFrame& frame, const FrameDialogState& state) {
    kBox.Show(fields, state.positions, ObjGetInnerBox(frame));
    TfrPropsSizeLimits(fields, state);
    // The stored insets contain the widths of the border's lines, and the fields show the margins
    // without them. TfrPropsApply adds the widths of the border chosen by then.
    kTextMargins.Show(fields, ObjMarginsInside(frame.insets, frame.border));
    kWrapMargins.Show(fields, frame.wrap);
    kWrapMargins.Limit(fields, state.positions.Size());
    ObjShowWrapMode(fields[Wrap], frame);
    for (const auto& [field, number] : kNumbers)
        fields[field].SetValue(frame.*number);
    for (const auto& [field, option] : kSwitches)
        fields[field].SetChecked(frame.options.*option);
    fields[HorizontalFit].SetValue(static_cast<int>(frame.options.horizontalFit));
    fields[VerticalFit].SetValue(static_cast<int>(frame.options.verticalFit));
    fields[Turns].SetValue(state.turns);
    // A frame without a flow has no alignment of its own, and shows 0.
    fields[Alignment].SetValue(frame.flow ? static_cast<int>(frame.flow->Alignment()) : 0);
    fields[FlowsAround].SetChecked(frame.flags.Has(ObjectFlag::FlowsAround));
    TfrPropsUpdateFlowAround(fields);
    // Has to follow the update above, which may have just removed the check mark.
    TfrPropsSetAlignEnabled(fields, !fields[FlowsAround].IsChecked());

    for (int field : {Turns, TurnsCaption})
        fields[field].Enable(!TfrHoldsMargin(frame) && !frame.IsMember());
    // Disables a whole range of fields, so it depends on the identifiers from Left to WrapBottom
    // being consecutive.
    if (frame.IsMember())
        ObjDisableFields(fields, Left, WrapBottom);
}

void TfrPropsApply(DialogFields fields, TextFrame& frame, const FrameDialogState& state) {
    frame.shade = state.shade;
    frame.border = state.border;
    // Uses the new border, so a change of its line widths changes the stored insets even when the
    // margin fields were not touched.
    frame.insets = ObjInsetsAround(kTextMargins.Read(fields), state.border);
    frame.wrap = kWrapMargins.Read(fields);
    TfrSetAngle(frame, fields[Turns].value * kQuarterTurn);
    // Follows the wrap margins and the angle, since the frame's outer box is made from the inner
    // one with both.
    ObjSetInnerBox(frame, kBox.Read(fields, state.positions), frame.angle);
    ObjReadWrapMode(fields[Wrap], frame);
    // The alignment is kept in the flow, so for a frame without one the field is ignored.
    if (frame.flow)
        frame.flow->SetAlignment(static_cast<VerticalAlignment>(fields[Alignment].value));
    for (const auto& [field, number] : kNumbers)
        frame.*number = fields[field].value;
    for (const auto& [field, option] : kSwitches)
        frame.options.*option = fields[field].IsChecked();
    frame.options.horizontalFit = static_cast<FrameFit>(fields[HorizontalFit].value);
    frame.options.verticalFit = static_cast<FrameFit>(fields[VerticalFit].value);
    // The fits are tested again, so the flag cannot be stored together with a size that follows
    // the text.
    frame.flags.Assign(ObjectFlag::FlowsAround, !FollowsText(fields) && fields[FlowsAround].IsChecked());
}

void TfrPropsSetDefaults(HWND dialog, DialogFields fields, const FrameDialogState& state) {
    // If the fields cannot be read, the old defaults stay.
    if (!DrtReadAll(dialog, Messages::Show))
        return;
    // A temporary frame lets TfrPropsApply do the conversion. Its position, size and FlowsAround
    // flag do not go into the defaults. These are replaced at once, and stay so if the dialog is
    // then cancelled.
    TextFrame frame;
    TfrPropsApply(fields, frame, state);
    // The insets keep the widths of these lines, and a new frame adds the widths of its own lines to them once more.
    // Documents hold their defaults in this form, so it stays.
    state.doc.frameDefaults = {.wrap = frame.wrap,
                               .insets = frame.insets,
                               .border = frame.border,
                               .shade = frame.shade,
                               .options = frame.options,
                               .navigationOrder = frame.navigationOrder,
                               .maxWidth = frame.maxWidth,
                               .minWidth = frame.minWidth,
                               .maxHeight = frame.maxHeight,
                               .minHeight = frame.minHeight,
                               .angle = frame.angle};
}

bool TfrPropsValidate(HWND dialog, DialogFields fields, const FrameDialogState& state) {
    // The box is checked as it will lie after turning. The text margins are compared with its size
    // only when that check has passed.
    return kBox.CheckInside(dialog, fields, state.positions, fields[Turns].value * kQuarterTurn) &&
           kTextMargins.CheckFit(dialog, fields, kBox.Size(fields), str::BadTextMargins);
}

// The box turns about its centre, and the sizes that fit the design swap with each quarter turn.
void OnTurnsChosen(DialogFields fields, FrameDialogState& state, int turns) {
    // The state gets the new number first, because TfrPropsSizeLimits reads it to decide whether
    // to swap the sizes; the old one is still needed to turn the box from.
    const int oldTurns = std::exchange(state.turns, turns);
    kBox.Turn(fields, oldTurns * kQuarterTurn, state.turns * kQuarterTurn);
    TfrPropsSizeLimits(fields, state);
}

LRESULT TfrPropsCallback(const DialogEvent& event) {
    auto& state = event.State<FrameDialogState>();
    // OK just checks the fields; storing them is left to TfrPropertiesDialog, once Run has
    // returned.
    if (event.IsOk())
        return TfrPropsValidate(event.window, event.fields, state);
    if (!event.IsCommand())
        return dialog_reply::Nothing;
    if (event.IsFor(Turns) && event.Code() == combo_code::Chosen) {
        // Handled when an entry is chosen, so the other notifications of the list do not turn the
        // box again.
        OnTurnsChosen(event.fields, state, event.field->value);
    } else if (event.IsFor(HorizontalFit) || event.IsFor(VerticalFit)) {
        TfrPropsUpdateFlowAround(event.fields);
    } else if (event.IsFor(Border) && DrtIsClick(event)) {
        BdrApplyBorderDialog(event.window, state.doc, state.border);
    } else if (event.IsFor(Shading) && DrtIsClick(event)) {
        BdrShadeDialog(state.doc, event.window, state.shade, kOwnCaption);
    } else if (event.IsFor(SetDefaults) && DrtIsClick(event)) {
        TfrPropsSetDefaults(event.window, event.fields, state);
    }
    return dialog_reply::PushChanged;
}

}  // namespace

bool TfrPropertiesDialog(Document& doc, DocView& view, TextFrame& frame) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    // The shown positions depend on the page the frame is on, and the turns start from its present
    // angle.
    FrameDialogState state{doc, {view, frame.page}, frame.border, frame.shade, ObjQuarterTurns(frame.angle)};
    ShowFrame(fields, frame, state);
    const RememberedField kept(fields[Remembered], remembered);
    // Nothing has been written to the frame up to here, so cancelling has nothing to undo.
    if (!fields.Run(view.window, TfrPropsCallback, &state))
        return false;
    // Called while the frame still has its old values; the matching end follows when the new ones
    // are in place, and the text is reformatted last, with the new box and insets.
    ObjBeginPropertyChange(view, frame);
    TfrPropsApply(fields, frame, state);
    ObjEndPropertyChange(view, frame);
    LayReformatObject(view, frame, Reformat::All);
    return true;
}
