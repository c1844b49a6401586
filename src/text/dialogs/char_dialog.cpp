// The character format dialog, which also defines character styles. What it does to a style takes effect at once.
#include <algorithm>
#include <optional>

#include "dialogs/fields/controls.h"
#include "dialogs/fields/state_window.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "document/doc_table.h"
#include "docwin/alerts.h"
#include "docwin/undo.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "text/dialogs/char_fields.h"
#include "text/dialogs/format_fields.h"
#include "text/dialogs/style_fields.h"
#include "text/format_attributes.h"
#include "text/format_dialogs.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/styles.h"

namespace {

using namespace char_dialog;

constexpr char kSampleClass[] = "QVSAMPLEDLG";
// Room for 80 characters and the terminating zero.
constexpr int kSampleTextSize = 81;
constexpr int kStylePage = 2;
constexpr StyleDefining kDefining = {Define, Save, Delete, Rename, Pages, kStylePage, str::DefineCharStyleTitle};
constexpr int kLargestPoints = 999;
constexpr int kUsualSmallCaps = 75;
constexpr int kPercent = 100;

// Lasts from one dialog to the next, so that it can open again on the page last used.
int rememberedPage = 0;

// Lives on the stack of FmtCharDialog and is shared by the dialog callback and the sample window.
// `window` is null until WM_INITDIALOG, so ShowFormat, which also runs before that, must not use
// it. `typedName` is the name last typed or chosen; it still holds the old style when a choice
// from the list has already changed the field.
struct CharDialogState {
    DialogFields fields;
    Document& doc;
    DocView& view;
    FlagSet<CharDialogFlag> flags;
    CharFormat format;  ///< What the fields were last filled from.
    HWND window = nullptr;
    StyleNames styleNames = {};
    bool defining = false;
    bool stylesChanged = false;
    char typedName[kStyleNameSize] = "";
};

// Gives a copy, with the style's own index written into it. The style must exist, since its index
// is not checked here.
CharFormat FormatOfStyle(const Document& doc, int style) {
    CharFormat format = doc.charFormats[doc.charStyles[style].format];
    format.style = static_cast<int16_t>(style);
    return format;
}

int BasedOnStyle(const CharDialogState& state) {
    // A name that is not found gives -1, which becomes 0, so there is always a base to start from.
    return std::max(StyFindCharStyleExact(state.doc, state.fields[BasedOn].text), 0);
}

/// The points of which a relative size is a percentage.
int BaseSize(const CharDialogState& state) {
    return FmtToPoints(FormatOfStyle(state.doc, BasedOnStyle(state)).size);
}

/// None when the face cannot be stored in the document.
std::optional<CharFormat> ReadFormat(CharDialogState& state) {
    // Starts from the format last shown, so what the fields do not cover keeps its value.
    CharFormat format = state.format;
    FmtFieldsToCharFormat(state.fields, state.doc, format);
    const DialogField& face = state.fields[Face];
    if (face.IsMixed()) {
        format.face = kMixedShort;
        return format;
    }
    const int index = FmtInternFace(state.doc, face.text);
    if (index < 0)
        return std::nullopt;
    format.face = static_cast<int16_t>(index);
    return format;
}

void ShowFormat(CharDialogState& state, const CharFormat& format) {
    // ReadFormat builds on this format and Reset goes back to its style, so it must change
    // together with the fields.
    state.format = format;
    state.styleNames.Show(StyListCharStyles, state.doc, {&state.fields[Style], &state.fields[BasedOn]});
    FmtCharFormatToFields(state.fields, state.doc, format);
}

void FollowFace(CharDialogState& state) {
    FmtFillSizeList(state.window, state.fields[Size], state.fields[Face].text);
    FmtShowFontNote(state.window, id::FontNote, state.fields[Face].text);
}

void UpdateStyleButtons(CharDialogState& state) {
    const int style = StyFindCharStyleExact(state.doc, state.fields[Style].text);
    StyLabelSaveButton(state.window, id::Save, style < 0);
    // Neither an unknown name, which gives -1, nor style 0 can be deleted.
    DrtKeepEnabled(state.fields[Delete], style > 0);
}

void LoadStyle(CharDialogState& state, int style) {
    // Callers hand over results that may be -1, such as a failed save or a name that was not
    // found. Then the fields stay as they are.
    if (!state.doc.charStyles.Has(style))
        return;
    ShowFormat(state, FormatOfStyle(state.doc, style));
    FollowFace(state);
    UpdateStyleButtons(state);
}

bool Validate(CharDialogState& state) {
    if (!DrtReadAll(state.window, Messages::Show))
        return false;
    const DialogField& size = state.fields[Size];
    // A mixed size is allowed, because the format then has no single size.
    if (size.IsMixed() || (size.value >= 1 && size.value <= kLargestPoints))
        return true;
    WpvError(state.window, str::BadPointSize);
    DrtFocusField(state.window, size.id);
    return false;
}

// Styles

/// Comes before every change of a style.
void BeginStyleChange(CharDialogState& state) {
    // The undo record must be taken ahead of the change, to hold the styles as they were. Later
    // changes in the same dialog find the flag set and add no record, so they are undone together
    // with the first.
    if (!state.stylesChanged)
        UndRecordCharFormat(state.view, UndoAction::EditCharStyle);
    WpvSetDoneButton(state.window, state.stylesChanged);
}

// Turns the dialog from editing a format into defining a style. If the face cannot be stored,
// nothing changes.
void EnterDefineMode(CharDialogState& state) {
    const DialogFields fields = state.fields;
    const std::optional<CharFormat> read = ReadFormat(state);
    if (!read)
        return;
    CharFormat format = *read;
    if (IsMixed(format.style))
        format.style = 0;
    // A style has no use for mixed values, so those left in the format are filled from its style,
    // or from style 0 when the style itself was mixed.
    FmtFillCharChange(FormatOfStyle(state.doc, format.style), format);
    ShowFormat(state, format);

    state.defining = true;
    fields[BasedOn].Enable();
    StyShowDefining(state.window, fields, kDefining);
    UpdateStyleButtons(state);
}

/// The index that a style of this name has, or will get.
int IndexForStyle(const Document& doc, std::string_view name) {
    // A known name keeps its index; a new one gets the first deleted entry, or else a new one at
    // the end. With five entries and entry 3 deleted, a new style gets 3, and without a deleted
    // entry 5. StyAddCharStyle has to settle on the same index, as the format is marked with it
    // beforehand.
    int index = StyFindCharStyleExact(doc, name);
    if (index < 0)
        index = TableFind(doc.charStyles, std::mem_fn(&CharStyle::IsDeleted));
    return index < 0 ? doc.charStyles.count : index;
}

/// The fields as the complete format of a style.
std::optional<CharFormat> FormatToDefine(CharDialogState& state, std::string_view name) {
    std::optional<CharFormat> format = ReadFormat(state);
    if (format) {
        FmtFillCharChange(FormatOfStyle(state.doc, BasedOnStyle(state)), *format);
        format->style = static_cast<int16_t>(IndexForStyle(state.doc, name));
    }
    return format;
}

/// What the fields say of the style beside its format: its base, its key and its size against the base's.
CharStyle StyleOfFields(const CharDialogState& state) {
    const DialogFields fields = state.fields;
    CharStyle style = {};
    style.basedOn = static_cast<int16_t>(BasedOnStyle(state));
    style.shortcut = static_cast<int16_t>(StyKeyFromFields(fields[Key], fields[Ctrl], fields[Shift]));
    // Zero stands for a style without a relative size.
    style.sizePercent = fields[SizePercent].IsMixed() ? 0 : static_cast<uint16_t>(fields[SizePercent].value);
    return style;
}

/// Adds or redefines the style; its index, or -1.
int StyDefineFromDialog(CharDialogState& state) {
    const DialogFields fields = state.fields;
    CharStyle style = StyleOfFields(state);
    // The remembered name comes first, because after a choice from the list the field already
    // names another style.
    CopyText(style.name, state.typedName[0] ? state.typedName : fields[Style].text);
    // Without a name no format is made, and the check below ends the attempt.
    const std::optional<CharFormat> defined = style.name[0] ? FormatToDefine(state, style.name) : std::nullopt;
    const int format = defined ? FmtInternCharFormat(state.doc, *defined, 0) : -1;
    if (format < 0)
        return -1;
    style.format = static_cast<int16_t>(format);

    // What can fail early has been done by now, so a refused definition leaves no undo record.
    BeginStyleChange(state);
    const int index = StyAddCharStyle(state.doc, style);
    if (index < 0) {
        // The stored format already carries the index of a style that was not added, so it is put
        // back to style 0.
        state.doc.charFormats[format].style = 0;
        return -1;
    }
    state.styleNames.Show(StyListCharStyles, state.doc, {&fields[Style], &fields[BasedOn]});
    LayReformatVisiblePages(state.view);
    return index;
}

// Asks whether to keep the edits of the style named in `typedName`, before another style is loaded
// or the dialog is accepted. It stays silent outside define mode, without a name, or when the
// fields match the stored style.
void OfferToSaveStyle(CharDialogState& state) {
    if (!state.defining || !state.typedName[0])
        return;
    const Document& doc = state.doc;
    const int style = StyFindCharStyleExact(doc, state.typedName);
    const std::optional<CharFormat> defined = FormatToDefine(state, state.typedName);
    // A new key or relative size alone is worth keeping too, or OK would drop it without a word.
    const CharStyle shown = StyleOfFields(state);
    // A name without a style counts as changed, and so does a format that could not be read. The
    // test of `style` must come first, since the others use it as an index.
    const bool unchanged = style >= 0 && doc.charStyles[style].basedOn == shown.basedOn &&
                           doc.charStyles[style].shortcut == shown.shortcut &&
                           doc.charStyles[style].sizePercent == shown.sizePercent && defined &&
                           FmtCharFormatEqual(*defined, FormatOfStyle(doc, style));
    // The fields are checked only once the user has agreed to save, so a refusal to save brings no
    // error message.
    if (!unchanged && StyAskToSave(state.window) && Validate(state))
        StyDefineFromDialog(state);
}

void OnStyleList(CharDialogState& state, int code) {
    if (code != combo_code::EditChanged && code != combo_code::Chosen)
        return;
    if (code == combo_code::Chosen && !state.flags.Has(CharDialogFlag::Find)) {
        // The index is looked up before the offer, since saving fills the style list again.
        const int chosen = StyFindCharStyleExact(state.doc, state.fields[Style].text);
        OfferToSaveStyle(state);
        LoadStyle(state, chosen);
    }
    // Comes after the offer to save, which still needs the name of the style being left.
    CopyText(state.typedName, state.fields[Style].text);
    UpdateStyleButtons(state);
}

void DeleteStyle(CharDialogState& state) {
    const int style = StyFindCharStyleExact(state.doc, state.fields[Style].text);
    if (style <= 0 || !StyConfirmDeletion(state.window, str::DeleteCharStyleQuestion, state.doc.charStyles[style].name))
        return;
    BeginStyleChange(state);
    // Clearing the name keeps OfferToSaveStyle from offering to bring the deleted style back.
    state.typedName[0] = '\0';
    LoadStyle(state, StyDeleteCharStyle(state.doc, style));
}

void RenameStyle(CharDialogState& state) {
    // Takes the style that was last shown, not the text in the list, which may be a name typed
    // since.
    const int style = state.format.style;
    char name[kStyleNameSize];
    if (!state.doc.charStyles.Has(style) ||
        !StyAskNewName(state.window, {state.doc, StyFindCharStyleExact, style, state.doc.charStyles[style].name},
                       state.fields[Style].text, name))
        return;
    // The undo record waits until the new name is confirmed, so a cancelled question leaves none.
    BeginStyleChange(state);
    CopyText(state.doc.charStyles[style].name, name);
    CopyText(state.typedName, name);
    LoadStyle(state, style);
}

// The callback

void UpdateSizePercent(CharDialogState& state) {
    const DialogFields fields = state.fields;
    // With a base of 12 points, a size of 9 gives 75 percent. A base of zero is ruled out before
    // the division. In the other cases the percentage is mixed, which StyleOfFields stores as 0.
    if (fields[RelativeSize].IsChecked() && !fields[Size].IsMixed() && BaseSize(state) > 0)
        fields[SizePercent].SetValue(UtilMulDiv(fields[Size].value, kPercent, BaseSize(state)));
    else
        fields[SizePercent].SetMixed();
}

void OnClick(CharDialogState& state, int field) {
    const DialogFields fields = state.fields;
    switch (field) {
    case SmallCaps:
        DrtSetByteField(fields[SmallCapsPercent], fields[SmallCaps].IsChecked() ? kUsualSmallCaps : kMixedByte);
        break;
    case Position: FmtPositionChosen(fields); break;
    case RelativeSize: UpdateSizePercent(state); break;
    case Reset: LoadStyle(state, state.format.style); break;
    case Define: EnterDefineMode(state); break;
    case Save:
        // A failed definition gives -1, and LoadStyle then leaves the user's entries in place.
        if (Validate(state))
            LoadStyle(state, StyDefineFromDialog(state));
        break;
    case Delete: DeleteStyle(state); break;
    case Rename: RenameStyle(state); break;
    }
}

void OnFieldCommand(const DialogEvent& event, CharDialogState& state) {
    const DialogFields fields = state.fields;
    const int code = event.Code();
    // A field that was emptied or holds half a number also reports a change, but must not check
    // the box beside it.
    const bool typed = code == edit_code::Changed && !event.field->IsMixed() && !event.field->IsInvalid();
    switch (event.Position()) {
    case Style: return OnStyleList(state, code);
    case Face:
        // Waits until the face is complete instead of following each letter typed into the box.
        if (code == combo_code::LostFocus || code == combo_code::SelectionChanged)
            FollowFace(state);
        break;
    case Size:
        if (code == combo_code::LostFocus || code == combo_code::SelectionChanged)
            UpdateSizePercent(state);
        break;
    case SmallCapsPercent:
        if (typed)
            fields[SmallCaps].SetChecked(true);
        break;
    case SizePercent:
        if (typed) {
            fields[RelativeSize].SetChecked(true);
            // The reverse of UpdateSizePercent: 75 percent of a base of 12 points sets the size to
            // 9.
            fields[Size].SetValue(UtilMulDiv(BaseSize(state), fields[SizePercent].value, kPercent));
        }
        break;
    case Key: return StyLockCtrl(fields[Key], fields[Ctrl]);
    default:
        if (DrtIsClick(event))
            OnClick(state, event.Position());
    }
}

LRESULT FmtCharDialogCallback(const DialogEvent& event) {
    auto& state = event.State<CharDialogState>();
    if (event.message == WM_INITDIALOG) {
        state.window = event.window;
        DgiSend(event.window, id::Sample, msg::Forward, 0, AsParam(&state));
        // When the dialog is there only to define a style, there is no text to apply a format to,
        // so OK is disabled.
        if (state.flags.Has(CharDialogFlag::DefineStyle)) {
            DgiEnable(event.window, IDOK, false);
            EnterDefineMode(state);
        }
    } else if (event.message == msg::FieldsShown) {
        FollowFace(state);
        UpdateStyleButtons(state);
        DrtRefresh(event.window);
    } else if ((event.message == msg::DrawItem || event.message == msg::MeasureItem) && event.IsFor(Face)) {
        return FmtDrawFaceEntry(event);
    } else if (event.IsOk() && Validate(state)) {
        OfferToSaveStyle(state);
        return dialog_reply::Accept;
    } else if (event.IsCommand() && event.field && event.Code() != edit_code::GotFocus) {
        // Brings the field values up to date with the controls before they are used. It is quiet
        // because the user may be halfway through a number.
        DrtReadAll(state.window, Messages::Quiet);
        OnFieldCommand(event, state);
        DgiInvalidate(state.window, id::Sample);
        return dialog_reply::PushChanged;
    }
    return dialog_reply::Nothing;
}

LRESULT CALLBACK SampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* state = DlgWindowState<CharDialogState>(window, message, lParam);
    if (!state || message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    if (const ScopedPaint dc{window}) {
        RECT client;
        GetClientRect(window, &client);
        char text[kSampleTextSize] = "";
        // If some field cannot be read yet, the text stays empty and the sample is drawn without
        // it.
        if (DrtReadAll(state->window, Messages::Quiet))
            GetWindowText(window, text, sizeof text);
        FmtDrawSample(*dc, client, text, state->fields, state->doc);
    }
    return 0;
}

}  // namespace

FormatDialogResult FmtCharDialog(HWND owner, Document& doc, DocView& view, CharFormat& format,
                                 FlagSet<CharDialogFlag> flags) {
    const FieldTable fields(AppMainModule, Dialog);
    // No result at all means that the dialog could not be shown. A cancelled one gives a set of
    // outcomes, which may be empty.
    if (!fields || !DlgRegisterStateClass(kSampleClass, SampleWndProc))
        return std::nullopt;
    CharDialogState state{fields, doc, view, flags, format};
    ShowFormat(state, format);
    fields[Define].Enable(!flags.Has(CharDialogFlag::NoStyles));
    // Marks each field as mixed, so that only what the user then sets counts. `state.format` keeps
    // the format that was passed in.
    if (flags.Has(CharDialogFlag::StartBlank)) {
        for (DialogField& field : fields.All())
            field.flags.Set(FieldFlag::PushedMixed);
        fields[Reset].Enable(false);
    }
    // The style page is hidden below, so the dialog may open on it only when it starts in define
    // mode.
    if (rememberedPage == kStylePage && !flags.Has(CharDialogFlag::DefineStyle))
        rememberedPage = 0;
    const RememberedField page(fields[Pages], rememberedPage);
    fields[Pages].Pages()[kStylePage].flags.Set(TabPageFlag::Hidden);

    FlagSet<FormatOutcome> outcome;
    if (fields.Run(owner, FmtCharDialogCallback, &state)) {
        // A face that cannot be stored leaves the text as it was.
        if (const std::optional<CharFormat> read = ReadFormat(state)) {
            format = *read;
            outcome.Set(FormatOutcome::Apply);
        }
    } else if (flags.Has(CharDialogFlag::DefineStyle)) {
        // After defining styles without OK, the caller still learns which style was shown last.
        format.style = state.format.style;
    }
    // Reported after a cancel too, because changes to styles are already in the document and
    // closing the dialog does not take them back.
    outcome.Assign(FormatOutcome::StylesChanged, state.stylesChanged);
    doc.modified |= state.stylesChanged;
    return outcome;
}
