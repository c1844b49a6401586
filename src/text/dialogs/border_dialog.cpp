// The border dialogs of page objects and of paragraphs. Both show one line, which stands for all the chosen sides.
#include <algorithm>

#include "dialogs/manager/items.h"
#include "objects/shapes/shape_fields.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"
#include "text/border_sets.h"
#include "text/dialogs/border_picker.h"
#include "text/dialogs/format_fields.h"

namespace {

// An object's dialog has the same fields, without those of the distances and the extent.
using namespace paragraph_border_dialog;
using enum BorderSide;

/// In the order of BorderSet::Lines.
constexpr std::array kSides = {Between, Top, Bottom, Left, Right};
/// In the order of the list.
constexpr std::array<BorderSides, 8> kSideChoices = {
    kBoxSides, Top, Bottom, Left, Right, BorderSides{Top, Bottom}, BorderSides{Left, Right}, Between};
/// The preset that choosing each kind of line stands for.
constexpr std::array kKindPresets = {0, 1, 4};

/// The dialog shows the outer bar of a double line first, but a stored line begins with its upper or left bar.
BorderLine Mirrored(BorderLine line, BorderSide side) {
    // Swapping twice gives the line back, so the same call turns a stored line into the shown one
    // and the shown one back. A bottom line stored with the widths 10 and 30 is shown as 30 and
    // 10.
    if (line.kind == LineKind::Double && (side == Bottom || side == Right))
        std::swap(line.firstWidth, line.secondWidth);
    return line;
}

// Walks kSides and BorderSet::Lines by one index, so the two must keep the same order. The visitor
// gets a reference into `state.set` and may change the line in place.
template <typename Visit>
void ForChosenLines(BorderDialogState& state, Visit visit) {
    for (size_t i = 0; i < kSides.size(); ++i) {
        if (state.sides.Has(kSides[i]))
            visit(*state.set.Lines()[i], kSides[i]);
    }
}

void MergeChosenLines(BorderDialogState& state) {
    // With no side chosen nothing replaces this value: the kind and the widths stay mixed, and the
    // colour field goes on showing the last colour.
    state.current = {LineKind::Mixed, state.current.colour, kMixedShort, kMixedShort, kMixedShort};
    bool first = true;
    ForChosenLines(state, [&](const BorderLine& line, BorderSide side) {
        // The first chosen line is copied, and each later one is mixed into it. Both are mirrored
        // first, or the same double line at the top and at the bottom would seem to differ.
        if (std::exchange(first, false))
            state.current = Mirrored(line, side);
        else
            DdlMixBorder(Mirrored(line, side), state.current);
    });
}

// The change is in the order that the dialog shows, so each line is mirrored, changed and mirrored
// back. The second call goes by the new kind: a line that has just become double gets its bars in
// stored order too.
void ApplyToChosenLines(BorderDialogState& state, const BorderLine& change) {
    ForChosenLines(state, [&](BorderLine& line, BorderSide side) {
        BorderLine shown = Mirrored(line, side);
        BdrApplyLine(change, shown);
        line = Mirrored(shown, side);
    });
}

void ApplyPreset(BorderDialogState& state, int preset) {
    BorderLine line = BdrPresetLine(preset);
    // The colour comes from the current line, so choosing another kind or preset does not bring in
    // the preset's own colour.
    line.colour = state.current.colour;
    ApplyToChosenLines(state, line);
}

/// The preset that looks like the line, or -1.
int PresetOf(const BorderLine& line) {
    for (int preset = 0; preset < kPresetLineCount; ++preset) {
        if (BdrLineEqual(line, BdrPresetLine(preset)))
            return preset;
    }
    return -1;
}

void ShowState(HWND window, DialogFields fields, BorderDialogState& state) {
    MergeChosenLines(state);
    // A choice of sides that the list lacks, such as top with left, gives the index 8, one past
    // its end. The mixed mark then covers that value, and EditLines refuses a mixed list before it
    // indexes kSideChoices.
    const auto choice = std::ranges::find(kSideChoices, state.sides);
    fields[Sides].SetValue(static_cast<int>(choice - kSideChoices.begin()));
    fields[Sides].SetMixed(choice == kSideChoices.end());
    fields[Kind].SetValue(static_cast<int>(state.current.kind));
    fields[Kind].SetMixed(state.current.kind == LineKind::Mixed);
    FmtShowColours(fields[Colour], state.doc, state.current.colour);
    // The field counts from 1, so the -1 for a line like no preset becomes 0 and preset 0 becomes
    // 1.
    fields[Presets].SetValue(PresetOf(state.current) + 1);
    // Shift-clicks in the picker can leave no side chosen, and then there is no line for these
    // buttons to change.
    for (int field : {Presets, LineStyle})
        fields[field].Enable(!state.sides.Empty());
    DrtRedrawField(window, fields[Presets]);
    DgiInvalidate(window, id::Picker);
}

void ShowSpacing(DialogFields fields, const BorderSet& set) {
    // The four distances are written to consecutive fields from LeftDistance on, so the array must
    // follow the order of the fields: left, top, right, bottom.
    DrtSetWordFields(&fields[LeftDistance],
                     std::array{set.leftDistance, set.topDistance, set.rightDistance, set.bottomDistance});
    // Entry 0 of the list stands for the extent with the value 1. ReadSpacing adds the 1 again.
    fields[Extent].SetValue(static_cast<int>(set.extent) - 1);
    fields[Extent].SetMixed(set.extent == BorderExtent::Keep || set.extent == BorderExtent::Mixed);
}

void ReadSpacing(DialogFields fields, BorderSet& set) {
    set.leftDistance = DrtGetWordField(fields[LeftDistance]);
    set.topDistance = DrtGetWordField(fields[TopDistance]);
    set.rightDistance = DrtGetWordField(fields[RightDistance]);
    set.bottomDistance = DrtGetWordField(fields[BottomDistance]);
    set.extent = fields[Extent].IsMixed() ? BorderExtent::Keep : static_cast<BorderExtent>(fields[Extent].value + 1);
}

/// False for a command that changes neither the sides nor their lines.
bool EditLines(const DialogEvent& event, BorderDialogState& state) {
    const DialogField& field = *event.field;
    const bool isList = field.type == FieldType::TextCombo;
    // A list counts only when its selection changes to a real entry, because the value indexes a
    // table below. Other fields count when they are clicked.
    if (isList ? event.Code() != combo_code::SelectionChanged || field.IsMixed() || field.value < 0
               : !DrtIsClick(event))
        return false;
    switch (event.Position()) {
    case Sides: state.sides = kSideChoices[field.value]; break;
    case Kind: ApplyPreset(state, kKindPresets[field.value]); break;
    case Presets: ApplyPreset(state, DrtButtonIndex(event)); break;
    case Colour:
        // Colour is the same in either order of the bars, so the stored lines are changed without
        // mirroring.
        ForChosenLines(state, [&](BorderLine& line, BorderSide) { line.colour = DrtGetByteField(field); });
        // OnCommand does not merge the lines again after a colour change, so the current line has
        // to be kept in step here.
        state.current.colour = DrtGetByteField(field);
        break;
    case LineStyle:
        if (BdrLineStyleDialog(event.window, state.doc, state.current, false))
            ApplyToChosenLines(state, state.current);
        break;
    }
    // A click on a field with no case of its own also gives true, so that the fields are filled
    // again from the state.
    return true;
}

LRESULT OnCommand(const DialogEvent& event, BorderDialogState& state) {
    if (!event.field)
        return DrtDefaultCallback(event);
    // The test relies on the distances and the extent being neighbours in the field order. Reading
    // them at every command keeps the picture in step with what is typed.
    if (state.forParagraphs && event.Position() >= LeftDistance && event.Position() <= Extent) {
        ReadSpacing(event.fields, state.set);
        DgiInvalidate(event.window, id::Picker);
        return dialog_reply::Nothing;
    }
    if (event.IsFor(Colour) && event.Code() == combo_code::SelectionChanged) {
        // The list is not filled again while the user moves through it.
        EditLines(event, state);
        DgiInvalidate(event.window, id::Picker);
        return dialog_reply::Nothing;
    }
    if (!EditLines(event, state))
        return dialog_reply::Nothing;
    ShowState(event.window, event.fields, state);
    return dialog_reply::PushChanged;
}

LRESULT BdrDialogCallback(const DialogEvent& event) {
    auto& state = event.State<BorderDialogState>();
    if (event.message == WM_INITDIALOG) {
        DgiSend(event.window, id::Picker, msg::Forward, 0, AsParam(&state));
        ShowState(event.window, event.fields, state);
    } else if (event.message == msg::FieldsShown && PresetOf(state.current) >= 0) {
        ObjStartOnSample(event.window, id::Presets, kPresetLineCount, PresetOf(state.current));
    } else if (event.message == msg::DrawItem && event.IsFor(Presets)) {
        // The preset buttons have consecutive ids, so the distance from the first one is the
        // preset's number.
        const int preset = event.DrawItem().controlId - id::Presets;
        ObjDrawSampleButton(state.doc, event.DrawItem(), BdrPresetLine(preset), preset == PresetOf(state.current));
    }
    return event.IsCommand() ? OnCommand(event, state) : dialog_reply::Nothing;
}

bool RunBorderDialog(HWND parent, BorderDialogState& state) {
    const FieldTable fields(AppMainModule, state.forParagraphs ? Dialog : border_dialog::Dialog);
    if (!fields || !BdrRegisterPicker())
        return false;
    // The dialog opens on the sides that have a line, so a paragraph with only a bottom line
    // starts with Bottom chosen. Without any line it starts with the four sides of the box.
    for (size_t i = 0; i < kSides.size(); ++i)
        state.sides.Assign(kSides[i], state.set.Lines()[i]->Present());
    if (state.sides.Empty())
        state.sides = kBoxSides;
    if (state.forParagraphs)
        ShowSpacing(fields, state.set);
    if (!fields.Run(parent, BdrDialogCallback, &state))
        return false;
    // The fields are read once more after the dialog is accepted, so the result does not hang on
    // the last command that came.
    if (state.forParagraphs)
        ReadSpacing(fields, state.set);
    return true;
}

}  // namespace

// Edits a copy of the box, which is written back only on acceptance; when the result is false,
// `border` is as it was.
bool BdrApplyBorderDialog(HWND parent, Document& doc, BorderBox& border) {
    BorderDialogState state{doc, false, {.box = border}};
    for (BorderLine* line : {&state.set.box.top, &state.set.box.bottom}) {
        if (!IsMixed(line->colour) && !doc.colours.Has(line->colour))
            line->colour = kBlackIndex;
    }
    if (!RunBorderDialog(parent, state))
        return false;
    border = state.set.box;
    return true;
}

// The whole set is copied in and out, with the line between paragraphs, the distances and the
// extent.
bool BdrParagraphBorderDialog(HWND parent, Document& doc, BorderSet& set) {
    BorderDialogState state{doc, true, set};
    if (!RunBorderDialog(parent, state))
        return false;
    set = state.set;
    return true;
}
