// The dialog that picks one character style from a list.
#include <algorithm>

#include "docwin/alerts.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "text/dialogs/style_fields.h"
#include "text/format_attributes.h"
#include "text/format_dialogs.h"
#include "text/styles.h"

namespace {

using namespace char_style_dialog;

// Lives on the stack of StyChooseCharStyle while the dialog runs, so the callback may keep
// references to the caller's document and view.
struct ChooserState {
    Document& doc;
    DocView& view;
    StyleNames names = {};
    bool stylesChanged = false;
};

void ShowStyles(DialogFields fields, ChooserState& state, int style) {
    state.names.Show(StyListCharStyles, state.doc, {&fields[Style]});
    StyShowName(fields[Style], StyNameOf(state.doc.charStyles, style));
}

// Handles a click on Define and leaves the rest to the default. The format it passes on is mixed
// in everything but the style, so the character dialog opens on that style without claiming other
// attributes.
LRESULT ChooserCallback(const DialogEvent& event) {
    if (!event.IsCommand() || !event.IsFor(Define) || !DrtIsClick(event))
        return DrtDefaultCallback(event);
    auto& state = event.State<ChooserState>();
    CharFormat format = {};
    FmtCharFormatMixed(format);
    format.style = static_cast<int16_t>(std::max(StyFindCharStyleExact(state.doc, event.fields[Style].text), 0));
    const auto result = FmtCharDialog(event.window, state.doc, state.view, format, CharDialogFlag::DefineStyle);
    // Names may have changed, so the list is filled again.
    if (result && result->Has(FormatOutcome::StylesChanged)) {
        WpvSetDoneButton(event.window, state.stylesChanged);
        ShowStyles(event.fields, state, format.style);
    }
    return dialog_reply::PushChanged;
}

}  // namespace

// Leaves `style` alone unless the dialog is confirmed with a name that exists. StylesChanged is
// reported after a cancel too, since styles defined meanwhile are not undone here; nullopt means
// that the dialog could not be set up.
FormatDialogResult StyChooseCharStyle(HWND owner, Document& doc, DocView& view, int16_t& style) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return std::nullopt;
    ChooserState state{doc, view};
    ShowStyles(fields, state, style);
    const int chosen = fields.Run(owner, ChooserCallback, &state) ? StyFindCharStyleExact(doc, fields[Style].text) : -1;
    if (chosen >= 0)
        style = static_cast<int16_t>(chosen);
    FlagSet<FormatOutcome> outcome;
    outcome.Assign(FormatOutcome::Apply, chosen >= 0);
    outcome.Assign(FormatOutcome::StylesChanged, state.stylesChanged);
    return outcome;
}
