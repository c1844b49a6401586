// The dialog that edits one line: its style, its widths and its colour.
#include <algorithm>
#include <array>
#include <tuple>

#include "dialogs/manager/items.h"
#include "graphics/shapes.h"
#include "objects/shapes/shape_fields.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"
#include "text/dialogs/format_fields.h"

namespace {

using namespace line_style_dialog;

constexpr int kNoChoice = -1;

// Mixed is -1 so that the named styles count from 0: the same number is a button's index in the
// Styles group and an index into the preset list. The order matters too, since code below treats
// everything from Double on as a line of two bars.
enum class LineStyle { Mixed = kNoChoice, None, Single, Double, ThinThick, ThickThin };
/// The preset line that stands for each style.
constexpr std::array kStylePresets = {0, 1, 4, 6, 7};

// Holds a copy of the caller's line, so a cancelled dialog leaves the original alone. The style
// and the width choice are derived from that line and are worked out again whenever it changes.
struct LineStyleState {
    Document& doc;
    BorderLine line;
    LineStyle style = LineStyle::Mixed;
    int widthChoice = kNoChoice;
};

LineStyle StyleOf(const BorderLine& line) {
    switch (line.kind) {
    case LineKind::None: return LineStyle::None;
    case LineKind::Single: return LineStyle::Single;
    case LineKind::Double:
        // The kind has no value for uneven bars, so the widths decide: 15 and 45 is ThinThick, 45
        // and 15 is ThickThin.
        if (line.firstWidth == line.secondWidth)
            return LineStyle::Double;
        return line.firstWidth < line.secondWidth ? LineStyle::ThinThick : LineStyle::ThickThin;
    default: return LineStyle::Mixed;
    }
}

/// The width that the samples stand for: that of the thin bar.
int16_t ReferenceWidth(const LineStyleState& state) {
    return state.style == LineStyle::ThickThin ? state.line.secondWidth : state.line.firstWidth;
}

int ChoiceOfWidth(int width) {
    // One unit of difference still counts as a match, so a width that rounding has moved slightly
    // keeps its button pressed.
    const auto found = std::ranges::find_if(kStandardLineWidths, [&](int each) { return std::abs(each - width) <= 1; });
    return found == kStandardLineWidths.end() ? kNoChoice : static_cast<int>(found - kStandardLineWidths.begin());
}

// Goes to half points and back, which leaves a width that is a whole number of them as UtilMulDiv
// rounds. Widths up to 7 pass through unchanged.
int16_t ToHalfPoints(int width) {
    constexpr int kHalfPointsPerInch = 144;
    constexpr int kHairline = 7;
    if (width > kHairline)
        width = UtilMulDiv(UtilMulDiv(width, kHalfPointsPerInch, kUnitsPerInch), kUnitsPerInch, kHalfPointsPerInch);
    return static_cast<int16_t>(width);
}

// Derives the whole line from the width of its thin bar. Width 3 as ThinThick gives 3, a gap of 6,
// which is small enough to stay unrounded, and a second bar of 9 taken to half points. None and
// Single leave the gap and the second width as they were, and a mixed style changes nothing.
void SetWidths(BorderLine& line, LineStyle style, int16_t width) {
    if (style == LineStyle::Mixed)
        return;
    line.firstWidth = width;
    if (style == LineStyle::Double) {
        line.gap = line.secondWidth = width;
    } else if (style > LineStyle::Double) {
        line.gap = ToHalfPoints(2 * width);
        line.secondWidth = ToHalfPoints(3 * width);
        // Swapping at the end keeps the thin bar equal to the given width, which is where
        // ReferenceWidth looks for it in this style.
        if (style == LineStyle::ThickThin)
            std::swap(line.firstWidth, line.secondWidth);
    }
}

void ShowWidths(DialogFields fields, const BorderLine& line) {
    DrtSetWordFields(&fields[FirstWidth], std::array{line.firstWidth, line.gap, line.secondWidth});
}

void ShowChoices(HWND window, DialogFields fields, const LineStyleState& state) {
    // Choices count from -1 and field values from 0, so no choice is stored as 0 and the first
    // button as 1.
    fields[Widths].SetValue(state.widthChoice + 1);
    fields[Styles].SetValue(static_cast<int>(state.style) + 1);
    const bool present = state.style != LineStyle::None;
    // A mixed style counts as having two bars, so all three width boxes stay open for it.
    const bool twoBars = present && state.style != LineStyle::Single;
    fields[Widths].Enable(present);
    for (const auto& [field, label, enable] : {std::tuple<int, int, bool>{FirstWidth, id::FirstWidthLabel, present},
                                               {Gap, id::GapLabel, twoBars},
                                               {SecondWidth, id::SecondWidthLabel, twoBars}}) {
        DrtKeepEnabled(fields[field], enable);
        DgiEnable(window, label, enable);
    }
    for (int field : {Widths, Styles, Sample})
        DrtRedrawField(window, fields[field]);
}

void ReadLine(DialogFields fields, LineStyleState& state) {
    // No field holds the kind, so it is carried over from the state; everything else is what the
    // user sees.
    state.line = {state.line.kind, DrtGetByteField(fields[Colour]), DrtGetWordField(fields[FirstWidth]),
                  DrtGetWordField(fields[Gap]), DrtGetWordField(fields[SecondWidth])};
    // The style has to be known before the width choice, because ReferenceWidth picks the bar by
    // it. Typing a second width equal to the first therefore turns ThinThick into Double.
    state.style = StyleOf(state.line);
    state.widthChoice = ChoiceOfWidth(ReferenceWidth(state));
}

void ChooseStyle(LineStyleState& state, LineStyle style) {
    // Taken while the old style still stands: going from ThickThin 45, 30, 15 to Single must keep
    // 15, not 45.
    int16_t width = ReferenceWidth(state);
    // The bars of a double line are multiples of one width, so there has to be one.
    if (IsMixed(width) && style >= LineStyle::Double)
        width = kEmptyBorderLine.firstWidth;
    state.style = style;
    // Both uneven styles are stored as a double line; only the widths tell them apart afterwards.
    state.line.kind = static_cast<LineKind>(std::min(style, LineStyle::Double));
    SetWidths(state.line, style, width);
}

LRESULT OnCommand(const DialogEvent& event, LineStyleState& state) {
    if (event.IsOk()) {
        ReadLine(event.fields, state);
        return dialog_reply::Accept;
    }
    // An edit box counts only when the user leaves it, so a half-typed number does not disturb the
    // samples. The colour list counts as soon as a colour is chosen.
    const int leaving = event.IsFor(Colour) ? combo_code::Chosen : edit_code::LostFocus;
    if (event.IsFor(Widths) || event.IsFor(Styles)) {
        if (!DrtIsClick(event))
            return dialog_reply::Nothing;
        // Takes in what was typed before the click acts on it; otherwise the line would be rebuilt
        // from old values.
        ReadLine(event.fields, state);
        if (event.IsFor(Styles))
            ChooseStyle(state, static_cast<LineStyle>(DrtButtonIndex(event)));
        else
            SetWidths(state.line, state.style, kStandardLineWidths[DrtButtonIndex(event)]);
        state.widthChoice = ChoiceOfWidth(ReferenceWidth(state));
        ShowWidths(event.fields, state.line);
    } else if (event.field && event.Code() == leaving) {
        ReadLine(event.fields, state);
    } else {
        return dialog_reply::Nothing;
    }
    ShowChoices(event.window, event.fields, state);
    return dialog_reply::PushChanged;
}

void DrawWholeLine(const GadgetDrawItem& item, LineStyleState& state) {
    // Works on a copy, so the black that stands in for a mixed colour is never stored. A line
    // mixed in anything else leaves the sample blank.
    BorderLine line = state.line;
    if (IsMixed(line.colour))
        line.colour = kBlackIndex;
    GfxFillRect(*item.context, item.rect, BrushGetStock(StockBrush::Window));
    if (!BdrLineMixed(line))
        BdrDrawLineSample(state.doc, *item.context, item.rect, line, false, true, false);
}

void DrawSample(const DialogEvent& event, LineStyleState& state) {
    const GadgetDrawItem& item = event.DrawItem();
    // The buttons of a group have consecutive ids that start at the id of their field.
    const int index = item.controlId - event.field->id;
    if (event.IsFor(Widths)) {
        const BorderLine line = {LineKind::Single, kBlackIndex, kStandardLineWidths[index]};
        ObjDrawSampleButton(state.doc, item, line, index == state.widthChoice);
    } else if (event.IsFor(Styles)) {
        ObjDrawSampleButton(state.doc, item, BdrPresetLine(kStylePresets[index]),
                            index == static_cast<int>(state.style));
    } else if (event.IsFor(Sample)) {
        DrawWholeLine(item, state);
    }
}

LRESULT BdrLineStyleCallback(const DialogEvent& event) {
    auto& state = event.State<LineStyleState>();
    switch (event.message) {
    case WM_INITDIALOG:
        ReadLine(event.fields, state);
        ShowChoices(event.window, event.fields, state);
        break;
    case msg::FieldsShown:
        // With no line the width controls are disabled, so the focus stays where it is. Otherwise
        // it goes to the matching width button, or to the width box when no button matches.
        if (state.style != LineStyle::None)
            DgiSetFocus(event.window, state.widthChoice == kNoChoice ? id::FirstWidth : id::Widths + state.widthChoice);
        break;
    case WM_COMMAND: return OnCommand(event, state);
    case msg::DrawItem: DrawSample(event, state); break;
    }
    return dialog_reply::Nothing;
}

}  // namespace

// Returns true only when the user accepted, and only then writes to the line. A field table that
// cannot be loaded gives the same false as a cancelled dialog.
bool BdrLineStyleDialog(HWND parent, Document& doc, BorderLine& line, bool linesOnly) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    // Line objects are always single, so there is no style to choose when the selection has no
    // shapes.
    fields[Styles].Enable(!linesOnly);
    // The fields must be filled before the dialog runs, since its first message reads the state
    // back out of them.
    ShowWidths(fields, line);
    FmtShowColours(fields[Colour], doc, line.colour);
    LineStyleState state{doc, line};
    if (!fields.Run(parent, BdrLineStyleCallback, &state))
        return false;
    line = state.line;
    return true;
}
