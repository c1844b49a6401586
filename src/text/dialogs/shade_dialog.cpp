// The shading dialog, and the one behind it for fills of two tinted colours.
#include <algorithm>

#include "dialogs/manager/dialog.h"
#include "graphics/feedback.h"
#include "graphics/shapes.h"
#include "objects/painting/borders.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"
#include "text/dialogs/format_fields.h"

namespace {

constexpr uint8_t kSolid = 100;
constexpr int kTintSteps = 8;
constexpr int kSampleInset = 4;

/// The buttons of the fill choice.
enum FillChoice { OtherFill, NoFill, TintFill };

// Holds its own copy of the shade, so that edits and samples can follow the user while the
// caller's record waits for OK.
struct ShadeDialogState {
    Document& doc;
    ShadeRecord shade;
    int captionId = kOwnCaption;
};

// Even steps fall on whole percentages: step 2 gives 25 and step 8 gives 100. Odd steps fall on
// halves, such as 12.5, and so have no exact byte value.
uint8_t PercentOfStep(int step) {
    return static_cast<uint8_t>(UtilMulDiv(step, kSolid, kTintSteps));
}

/// The value of a row of tint samples. Only the quarters count as steps.
int StepChoice(int percent) {
    // Gives a one-based choice, with 0 for none. 25 percent makes step 2, which turns back into
    // 25, so the choice is 3. 13 percent makes step 1, which turns back into 12, so nothing is
    // chosen.
    const int step = percent * kTintSteps / kSolid;
    return percent <= kSolid && step * kSolid / kTintSteps == percent ? step + 1 : 0;
}

/// Leaves the percentage alone while its field is empty, or holds what is no number.
void ReadPercent(const DialogField& field, uint8_t& percent) {
    // The clamp comes before the cast, so a large entry ends at 100 instead of wrapping within a
    // byte.
    if (!field.IsMixed() && !field.IsInvalid())
        percent = static_cast<uint8_t>(std::clamp<int>(field.value, 0, kSolid));
}

/// The lists of two-colour fills begin with "none", which stands for a plain tint.
void ShowGradient(DialogField& field, uint8_t kind) {
    field.SetValue(kind >= shade_kind::FirstGradient ? kind - shade_kind::FirstGradient + 1 : 0);
    field.SetMixed(IsMixed(kind));
}

// The inverse of ShowGradient. The mixed state is tested first because the field's value means
// nothing then. Entry 1 gives FirstGradient back, and entry 0 a tint, whatever plain or patterned
// kind had led to it.
uint8_t KindOfGradient(const DialogField& field) {
    if (field.IsMixed())
        return kMixedByte;
    return field.value > 0 ? static_cast<uint8_t>(shade_kind::FirstGradient + field.value - 1) : shade_kind::Tint;
}

ShadeRecord SampleShade(uint8_t kind, uint8_t percent = kSolid) {
    ShadeRecord shade;
    WpvInitShade(shade);
    shade.kind = kind;
    shade.firstPercent = percent;
    return shade;
}

void DrawShade(const Document& doc, const GadgetDrawItem& item, const ShadeRecord& shade, bool chosen) {
    DrawContext& dc = *item.context;
    // The margin around the sample leaves room for the frame that marks a chosen one.
    const RECT sample = Inflated(item.rect, -kSampleInset, -kSampleInset);
    GfxFillRect(dc, item.rect, BrushGetStock(DlgGet3dLook() ? StockBrush::ButtonFace : StockBrush::Window));
    GfxFillRect(dc, sample, BrushGetStock(StockBrush::White));
    // One mixed part is enough to leave the sample white, as there is no definite fill to draw.
    const bool known = !IsMixed(shade.kind) && !IsMixed(shade.firstPercent) && !IsMixed(shade.secondPercent) &&
                       !IsMixed(shade.foreground) && !IsMixed(shade.background);
    if (known)
        RndFillShade(&doc, dc, sample, shade, Medium::Screen, Medium::Screen);
    // Drawn after the fill, which would otherwise cover the outline.
    GfxFrameRect(dc, sample, 1, 1, BrushGetStock(StockBrush::Black));
    if (chosen)
        DlgDrawItemFrame(dc, Inflated(item.rect, -1, -1), 1, true, false);
    if (item.state.Has(DrawItemState::Focused))
        GfxDrawTrackingFrame(dc, item.rect);
}

// The shading dialog

void ShowFill(DialogFields fields, const ShadeRecord& shade) {
    using namespace shade_dialog;
    const bool tint = shade.kind == shade_kind::Tint;
    const bool pattern = shade.kind >= shade_kind::FirstPattern && shade.kind <= shade_kind::LastPattern;
    fields[Fill].SetValue(tint ? TintFill : shade.Present() ? OtherFill : NoFill);
    // The percentage is shown for tints alone and is mixed for other kinds. ReadShade relies on
    // this: a percentage in the field turns the shade into a tint.
    DrtSetByteField(fields[Percent], tint ? shade.firstPercent : kMixedByte);
    fields[Tints].SetValue(tint ? StepChoice(shade.firstPercent) : 0);
    fields[Patterns].SetValue(pattern ? shade.kind - shade_kind::FirstPattern + 1 : 0);
    ShowGradient(fields[Gradient], shade.kind);
}

void ShowShade(DialogFields fields, ShadeDialogState& state) {
    ShadeRecord& shade = state.shade;
    // A shade that is absent starts from black on white, so the colour lists have definite entries
    // to show. This writes to the dialog's state, and the colours are read back from the fields
    // later.
    if (!shade.Present()) {
        shade.reserved = 0;
        shade.foreground = kBlackIndex;
        shade.background = kWhiteIndex;
    }
    ShowFill(fields, shade);
    FmtShowColours(fields[shade_dialog::Foreground], state.doc, shade.foreground);
    FmtShowColours(fields[shade_dialog::Background], state.doc, shade.background);
}

void ReadShade(DialogFields fields, ShadeRecord& shade) {
    using namespace shade_dialog;
    // A pattern or gradient keeps its kind here because ShowFill has left its percentage field
    // mixed.
    if (!fields[Percent].IsMixed())
        shade.kind = shade_kind::Tint;
    ReadPercent(fields[Percent], shade.firstPercent);
    shade.foreground = DrtGetByteField(fields[Foreground]);
    shade.background = DrtGetByteField(fields[Background]);
}

// A typed percentage counts once the field loses focus, so half-typed numbers do not alter the
// shade. Lists count on selection, and the remaining fields on a click.
bool ChangesShade(const DialogEvent& event) {
    switch (event.field->type) {
    case FieldType::Integer: return event.Code() == edit_code::LostFocus;
    case FieldType::TextCombo:
        return event.Code() == combo_code::SelectionChanged || event.Code() == combo_code::Chosen;
    default: return DrtIsClick(event);
    }
}

void EditShade(const DialogEvent& event, ShadeDialogState& state) {
    using namespace shade_dialog;
    ShadeRecord& shade = state.shade;
    const auto tint = [&](uint8_t percent) {
        shade.kind = shade_kind::Tint;
        shade.firstPercent = percent;
    };
    // Reading has to come before the switch. With 50 percent shown and pattern button 2 clicked,
    // this step still makes a tint of 50; the switch then sets the pattern, and ShowFill empties
    // the percentage so that the next reading keeps it.
    ReadShade(event.fields, shade);
    switch (event.Position()) {
    case Fill: shade.kind = event.field->value == NoFill ? shade_kind::None : shade_kind::Tint; break;
    case Tints: tint(PercentOfStep(DrtButtonIndex(event))); break;
    case Patterns: shade.kind = static_cast<uint8_t>(shade_kind::FirstPattern + DrtButtonIndex(event)); break;
    // Choosing a foreground where there is no shade starts a solid tint, since the colour would
    // otherwise not show. For a present shade the reading above has already taken the colour, as
    // it has for the background.
    case Foreground:
        if (!shade.Present())
            tint(kSolid);
        break;
    // A newly chosen gradient starts with both colours at full strength. The entry for none
    // becomes a solid tint and leaves the second percentage as it is.
    case Gradient:
        shade.kind = KindOfGradient(*event.field);
        shade.firstPercent = kSolid;
        if (shade.kind != shade_kind::Tint)
            shade.secondPercent = kSolid;
        break;
    case Custom:
        // The dialog writes straight into the state's shade when confirmed. Its colours may have
        // changed too, so the whole display is refreshed rather than the fill alone.
        if (BdrCustomShadeDialog(state.doc, event.window, shade))
            ShowShade(event.fields, state);
        break;
    }
    ShowFill(event.fields, shade);
    // These fields are drawn from the state's shade and not from field values, so they need a
    // redraw after every edit that gets here.
    for (int field : {Tints, Patterns, Sample})
        DrtRedrawField(event.window, event.fields[field]);
}

void DrawShadeSample(const DialogEvent& event, const ShadeDialogState& state) {
    using namespace shade_dialog;
    const GadgetDrawItem& item = event.DrawItem();
    // The buttons of a row have consecutive ids starting at the field's own, so the difference is
    // the button's index.
    const int index = item.controlId - event.field->id;
    if (event.IsFor(Tints)) {
        const ShadeRecord sample = SampleShade(shade_kind::Tint, PercentOfStep(index));
        // Compares the percentages themselves, so a tint picked at an odd step is marked as well,
        // although StepChoice gives 0 for it.
        DrawShade(state.doc, item, sample,
                  state.shade.kind == sample.kind && state.shade.firstPercent == sample.firstPercent);
    } else if (event.IsFor(Patterns)) {
        const ShadeRecord sample = SampleShade(static_cast<uint8_t>(shade_kind::FirstPattern + index));
        DrawShade(state.doc, item, sample, state.shade.kind == sample.kind);
    } else if (event.IsFor(Sample)) {
        DrawShade(state.doc, item, state.shade, false);
    }
}

LRESULT BdrShadeCallback(const DialogEvent& event) {
    auto& state = event.State<ShadeDialogState>();
    if (event.message == WM_INITDIALOG && state.captionId != kOwnCaption) {
        DlgSetWindowTextId(event.window, state.captionId);
    } else if (event.message == msg::DrawItem) {
        DrawShadeSample(event, state);
    } else if (event.IsCommand() && event.field && ChangesShade(event)) {
        // A percentage that is no number keeps its text, so that OK can refuse it, and changes nothing meanwhile.
        if (event.field->IsInvalid())
            return dialog_reply::Nothing;
        EditShade(event, state);
        return dialog_reply::PushChanged;
    }
    // Setting the caption and drawing a sample also end up here, since those branches do not
    // return.
    return DrtDefaultCallback(event);
}

// The dialog of two tinted colours

void ShowSteps(DialogFields fields, const ShadeRecord& shade) {
    fields[custom_shade_dialog::FirstTints].SetValue(StepChoice(shade.firstPercent));
    fields[custom_shade_dialog::SecondTints].SetValue(StepChoice(shade.secondPercent));
}

// The percentages keep their old values while their fields are empty or hold no number; kind and
// colours are taken as the fields stand.
void ReadCustomShade(DialogFields fields, ShadeRecord& shade) {
    using namespace custom_shade_dialog;
    shade.kind = KindOfGradient(fields[Gradient]);
    ReadPercent(fields[FirstPercent], shade.firstPercent);
    ReadPercent(fields[SecondPercent], shade.secondPercent);
    shade.foreground = DrtGetByteField(fields[FirstColour]);
    shade.background = DrtGetByteField(fields[SecondColour]);
}

LRESULT BdrCustomShadeCallback(const DialogEvent& event) {
    using namespace custom_shade_dialog;
    auto& state = event.State<ShadeDialogState>();
    const bool onTints = event.IsFor(FirstTints) || event.IsFor(SecondTints);
    if (event.message == msg::DrawItem && onTints) {
        const int step = event.DrawItem().controlId - event.field->id;
        DrawShade(state.doc, event.DrawItem(), SampleShade(shade_kind::Tint, PercentOfStep(step)),
                  step + 1 == event.field->value);
    } else if (event.message == msg::DrawItem && event.IsFor(Sample)) {
        DrawShade(state.doc, event.DrawItem(), state.shade, false);
    } else if (event.IsCommand() && event.field && ChangesShade(event)) {
        // A clicked tint is first written into its percentage field, because ReadCustomShade takes
        // the percentages from there and not from the row of tints.
        if (onTints)
            event.fields[event.IsFor(FirstTints) ? FirstPercent : SecondPercent].SetValue(
                PercentOfStep(DrtButtonIndex(event)));
        ReadCustomShade(event.fields, state.shade);
        // The rows are matched to a percentage when that field was the one edited. Doing so after
        // a click on an odd step would clear the mark, as StepChoice finds no step for it.
        if (event.IsFor(FirstPercent) || event.IsFor(SecondPercent))
            ShowSteps(event.fields, state.shade);
        for (int field : {FirstTints, SecondTints, Sample})
            DrtRedrawField(event.window, event.fields[field]);
        return dialog_reply::PushChanged;
    }
    return DrtDefaultCallback(event);
}

}  // namespace

bool BdrShadeDialog(Document& doc, HWND parent, ShadeRecord& shade, int captionId) {
    const FieldTable fields(AppMainModule, shade_dialog::Dialog);
    if (!fields)
        return false;
    ShadeDialogState state{doc, shade, captionId};
    ShowShade(fields, state);
    if (!fields.Run(parent, BdrShadeCallback, &state))
        return false;
    // Reads once more after OK, since a percentage typed last may not have lost focus and so not
    // have reached EditShade. The caller's shade is replaced only after this; a cancelled dialog
    // leaves it untouched.
    ReadShade(fields, state.shade);
    shade = state.shade;
    return true;
}

bool BdrCustomShadeDialog(Document& doc, HWND parent, ShadeRecord& shade) {
    using namespace custom_shade_dialog;
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    ShowGradient(fields[Gradient], shade.kind);
    DrtSetByteField(fields[FirstPercent], shade.firstPercent);
    DrtSetByteField(fields[SecondPercent], shade.secondPercent);
    ShowSteps(fields, shade);
    FmtShowColours(fields[FirstColour], doc, shade.foreground);
    FmtShowColours(fields[SecondColour], doc, shade.background);
    ShadeDialogState state{doc, shade};
    // Brings the state into line with the fields before the first sample is drawn. A pattern, for
    // instance, has no entry in the gradient list and becomes a tint here.
    ReadCustomShade(fields, state.shade);
    if (!fields.Run(parent, BdrCustomShadeCallback, &state))
        return false;
    // The fields are the source of the result; the state's copy served the samples.
    ReadCustomShade(fields, shade);
    return true;
}
