// The paragraph format dialog, which also defines paragraph styles. What it does to a style takes effect at once.
#include <algorithm>

#include "dialogs/fields/controls.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "docwin/alerts.h"
#include "docwin/undo.h"
#include "foundation/resource_file.h"
#include "platform/base/text.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "text/border_sets.h"
#include "text/dialogs/para_parts.h"
#include "text/dialogs/style_fields.h"
#include "text/dialogs/tab_editor.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/languages.h"
#include "text/styles.h"
#include "text/tab_sets.h"

namespace {

using namespace paragraph_dialog;

// The page on which styles are defined. PrepareFields hides it, and kDefining names it for the
// switch to define mode.
constexpr int kStylePage = 4;
constexpr StyleDefining kDefining = {Define, Save, Delete, Rename, Pages, kStylePage, str::DefineParaStyleTitle};
/// In the order of the list of their names.
constexpr std::array kLeadings = {100, 150, 200, 120, 80};
constexpr int kLeadingNamesWidth = 65;

// Filling and reading both go through this table, so a length added here travels in both
// directions.
constexpr std::pair<int, int16_t ParaFormat::*> kLengths[] = {
    {LeftIndent, &ParaFormat::leftIndent},   {RightIndent, &ParaFormat::rightIndent},
    {FirstIndent, &ParaFormat::firstIndent}, {SpaceBefore, &ParaFormat::spaceBefore},
    {SpaceAfter, &ParaFormat::spaceAfter},   {Leading, &ParaFormat::lineSpacing}};
// These are kept apart from the lengths because each is a group of bits with its own mixed bit
// rather than a whole number with a mixed value.
constexpr std::pair<int, BitField> kChoices[] = {
    {Alignment, para_bits::Alignment},       {Hyphenation, para_bits::Hyphenation},
    {ColumnBreak, para_bits::ColumnBreak},   {PageBreak, para_bits::PageBreak},
    {KeepWithNext, para_bits::KeepWithNext}, {KeepTogether, para_bits::KeepTogether},
    {WidowControl, para_bits::WidowControl}};

int rememberedPage = 0;

// The window is null until the fields are shown, so nothing that needs it may run earlier. The
// extras belong to the caller and outlive the dialog; edits on the tab page stay in the tab state
// until TabPageResult moves them there.
struct ParaDialogState {
    DialogFields fields;
    Document& doc;
    ParaChangeExtras& extras;
    TabEditState tabs;
    HWND window = nullptr;
    StyleNames styleNames = {};
};

int StyFindInDialog(const Document& doc, const DialogField& field) {
    return field.IsMixed() ? -1 : StyFind(doc, field.text);
}

ParaFormat FormatOfStyle(const Document& doc, int style) {
    ParaFormat format = doc.paraFormats[doc.paraStyles[style].format];
    // The index is written into the copy because StyDialogFill looks up the name to show by it.
    format.style = static_cast<int16_t>(style);
    return format;
}

void ListStyles(ParaDialogState& state) {
    const DialogFields fields = state.fields;
    state.styleNames.Show(StyListLive, state.doc, {&fields[Style], &fields[BasedOn], &fields[Next]});
}

/// Shows the change that the extras start from.
void StyDialogFill(ParaDialogState& state) {
    const DialogFields fields = state.fields;
    const ParaChange& change = state.extras.start;
    const auto& styles = state.doc.paraStyles;
    ListStyles(state);
    DrtSetByteField(fields[Level], change.level);
    for (const auto& [field, length] : kLengths)
        DrtSetWordField(fields[field], change.*length);
    for (const auto& [field, bits] : kChoices) {
        fields[field].SetValue(change.Get(bits));
        fields[field].SetMixed(change.IsMixed(bits));
    }
    const ParaStyle style = styles.Has(change.style) ? styles[change.style] : ParaStyle{.basedOn = -1, .next = -1};
    StyShowName(fields[Style], StyNameOf(styles, change.style));
    StyShowName(fields[BasedOn], StyNameOf(styles, style.basedOn));
    StyShowName(fields[Next], StyNameOf(styles, style.next));
    StyKeyToFields(style.shortcut, fields[Key], fields[Ctrl], fields[Shift]);
    // Remembers the name that the fields were filled from. Saving and the check for edits use this
    // copy, not the box, which may already show another choice.
    CopyText(state.extras.styleName, fields[Style].text);
    state.extras.style = StyFindInDialog(state.doc, fields[Style]);
    // Starts the tab page afresh from the extras, so tab edits not yet moved there are gone after
    // a fill.
    TabPageInit(state.doc, state.extras, state.tabs);
}

ParaChange StyDialogRead(const ParaDialogState& state) {
    const DialogFields fields = state.fields;
    // Starting from the original change keeps what has no field of its own here, such as the style
    // and the character format.
    ParaChange change = state.extras.start;
    change.level = DrtGetByteField(fields[Level]);
    for (const auto& [field, length] : kLengths)
        change.*length = DrtGetWordField(fields[field]);
    for (const auto& [field, bits] : kChoices) {
        if (fields[field].IsMixed())
            change.mixed |= bits.mixedBit;
        else
            change.Set(bits, fields[field].value);
    }
    return change;
}

void UpdateStyleButtons(ParaDialogState& state) {
    const DialogFields fields = state.fields;
    // Looked up by the text in the box, so the buttons follow a name while it is being typed: an
    // unknown one can be saved as new, but not reset or deleted.
    const int style = StyFindInDialog(state.doc, fields[Style]);
    if (style < 0)
        StyShowName(fields[Next], nullptr);
    StyLabelSaveButton(state.window, id::Save, style < 0);
    DrtKeepEnabled(fields[Reset], style >= 0 && state.extras.kind != ParaDialogKind::FindFormat);
    // Style 0 cannot be deleted; it is what other code here falls back on when no style is known.
    DrtKeepEnabled(fields[Delete], style > 0);
}

// The line spacing: its list has names, and its box the percentage.

void ShowLeading(HWND window, const DialogField& field) {
    // Selects the list name that fits the value, so 120 selects entry 3. A mixed value is looked
    // up as 0, which is not in the list, and so selects nothing.
    const ListControl list = ListControl::Of(window, field);
    char text[kNumberTextSize];
    // Selecting an entry replaces the text of the box with its name, so the text is kept here and
    // put back afterwards.
    DgiGetText(window, field.id, text);
    const auto named = std::ranges::find(kLeadings, field.IsMixed() ? 0 : field.value);
    const int entry = named == kLeadings.end() ? kNoItem : static_cast<int>(named - kLeadings.begin());
    if (entry == list.Current())
        return;
    list.SetCurrent(entry);
    DgiSend(window, field.id, combo_msg::SetBoxText, 0, AsParam(text));
    // The caret goes to the end, so that the user can go on typing where the number stops.
    const int end = static_cast<int>(std::strlen(text));
    DgiSend(window, field.id, combo_msg::SetEditSelection, 0, PackSelection(end, end));
}

void ListLeadings(HWND window, const DialogField& field) {
    int count = 0;
    const ScopedMem<const char*> names(RsxLoadStringList(RsxSource::Program, string_list::Leadings, count));
    {
        // The inner block ends the refill before the list is widened and an entry is selected.
        ListRefill refill(ListControl::Of(window, field));
        for (const char* name : std::span(names.Get(), count))
            refill.Add(name);
        if (!refill.Complete())
            return;
    }
    DrtWidenDropDown(window, field.id, kLeadingNamesWidth);
    ShowLeading(window, field);
}

void OnLeading(HWND window, DialogField& field, int code) {
    const ListControl list = ListControl::Of(window, field);
    // Typing looks for a matching name. With other notifications the list leads: choosing entry 1
    // sets 150 and shows that number in place of the name. The comparison with the value keeps a
    // mere change of focus from rewriting the box.
    if (code == combo_code::EditChanged) {
        ShowLeading(window, field);
    } else if (const int entry = list.Current(); entry >= 0 && field.value != kLeadings[entry]) {
        field.value = kLeadings[entry];
        DgiSend(window, field.id, combo_msg::SetBoxText, 0, AsParam(DrtNumberText(field, field.value).c_str()));
    }
}

// Styles

void Refill(ParaDialogState& state) {
    // The fill comes first, since the other three steps show the fields and the tab state that it
    // sets.
    StyDialogFill(state);
    UpdateStyleButtons(state);
    TabPageShow(state.window, state.tabs);
    ShowLeading(state.window, state.fields[Leading]);
}

// An index without a style does nothing, so callers can pass on the -1 of a save, deletion or
// renaming that did not happen, and the fields stay as they are.
void StyLoadIntoDialog(ParaDialogState& state, int style) {
    if (!state.doc.paraStyles.Has(style))
        return;
    // Changes waiting in the extras belong to the format shown before and would otherwise be laid
    // over the new style.
    FmtFreeParaExtras(state.extras);
    state.extras.start = FormatOfStyle(state.doc, style);
    Refill(state);
}

bool CheckIndents(ParaDialogState& state) {
    const DialogFields fields = state.fields;
    const int left = fields[LeftIndent].value;
    // The furthest right that a line may start. With an area of 6000 and a right indent of 1000
    // this is 5000; a left indent of 4000 then fits, but a first indent of 1500 on top of it makes
    // 5500 and is refused.
    const int room = state.extras.areaWidth - fields[RightIndent].value;
    const int first = left + fields[FirstIndent].value;
    // With either side mixed there is no single position to check, so the indents pass.
    if (fields[LeftIndent].IsMixed() || fields[RightIndent].IsMixed())
        return true;
    // The first line may hang out to the left, but no further than the inset.
    const bool firstFits = fields[FirstIndent].IsMixed() || (first >= -state.extras.leftInset && first <= room);
    if (left <= room && firstFits)
        return true;
    WpvError(state.window, left > room ? str::BadIndents : str::BadFirstIndent);
    DrtFocusField(state.window, left > room ? id::LeftIndent : id::FirstIndent);
    return false;
}

bool Validate(ParaDialogState& state) {
    // The fields are read first because the indent check uses their values; the first failure ends
    // the chain.
    return DrtReadAll(state.window, Messages::Show) && CheckIndents(state) && TabPagePending(state.window, state.tabs);
}

/// The fields as a whole format: what is mixed comes from the style that they show, or from the first.
ParaFormat CompleteFormat(const ParaDialogState& state) {
    // Returning this as a ParaFormat drops the mixed bits, which is sound only because the next
    // call has filled in what was mixed.
    ParaChange change = StyDialogRead(state);
    FmtFillParaChange(FormatOfStyle(state.doc, IsMixed(change.style) ? 0 : change.style), change);
    return change;
}

bool StyInternExtras(Document& doc, const ParaChangeExtras& extras, ParaFormat& format) {
    // Keeps the index of the stored record in the format and reports whether there is one. A
    // negative index ends the chain below, leaving the format half done, so callers discard it on
    // false. Extras that are not set are skipped.
    const auto store = [](int16_t& field, int index) { return (field = static_cast<int16_t>(index)) >= 0; };
    return (!extras.charChange ||
            store(format.charFormat, FmtApplyCharChangeTo(doc, *extras.charChange, format.charFormat))) &&
           (!extras.tabSet ||
            store(format.tabSet, TabApplyChange(doc, format.tabSet, *extras.tabSet, extras.clearList))) &&
           (!extras.bullet || store(format.bullet, NumMergeBullet(doc, format.bullet, *extras.bullet))) &&
           (!extras.borderSet || store(format.borderSet, BdrApplyBorderSet(doc, format.borderSet, *extras.borderSet)));
}

/// The style that follows `self` as the fields show it: with none chosen, `self` follows itself.
int NextStyleShown(const Document& doc, const DialogFields fields, int self) {
    const int next = StyFindInDialog(doc, fields[Next]);
    return next < 0 ? self : next;
}

// Turns the fields and the extras into a style that refers to stored records. The caller sets the
// name beforehand, as it decides between an existing style and a new one.
bool StyBuildFromDialog(ParaDialogState& state, ParaStyle& style) {
    const DialogFields fields = state.fields;
    Document& doc = state.doc;
    ParaFormat format = CompleteFormat(state);
    // TabPageResult has to come first, because it puts the tabs into the extras that
    // StyInternExtras then stores.
    if (!TabPageResult(state.tabs, state.extras) || !StyInternExtras(doc, state.extras, format))
        return false;
    const int known = StyFind(doc, style.name);
    // The format names its style before that style exists: with five styles, a new one is given
    // index 5.
    format.style = static_cast<int16_t>(known < 0 ? StyCount(doc) : known);
    style.flags = StyleFlag::Standard;
    // With no parent found, the style is based on style 0.
    style.basedOn = static_cast<int16_t>(std::max(StyFindInDialog(doc, fields[BasedOn]), 0));
    style.next = static_cast<int16_t>(NextStyleShown(doc, fields, format.style));
    style.shortcut = static_cast<int16_t>(StyKeyFromFields(fields[Key], fields[Ctrl], fields[Shift]));
    style.format = static_cast<int16_t>(FmtInternParaFormat(doc, format, 0));
    return style.format >= 0;
}

/// Adds or redefines the style; its index, or -1.
int StySaveFromDialog(ParaDialogState& state) {
    ParaChangeExtras& extras = state.extras;
    ParaStyle style = {};
    CopyText(style.name, extras.styleName);
    if (!style.name[0] || !Validate(state))
        return -1;
    // Recorded only while no style change has been noted in this dialog, and before the build
    // starts adding records to the document.
    if (!extras.doneShown)
        UndRecordFormat(*extras.view->activeFlow, *extras.view, UndoAction::EditParaStyle);
    WpvSetDoneButton(state.window, extras.doneShown);
    if (!StyBuildFromDialog(state, style))
        return -1;
    const int index = StyAdd(state.doc, style);
    // The format was stored with the index expected for the new style. As the style was not added,
    // the format goes back to style 0 rather than name one that is not there.
    if (index < 0)
        state.doc.paraFormats[style.format].style = 0;
    // The lists are filled again so that a new name appears in all three.
    ListStyles(state);
    return index;
}

bool StyleIsEdited(const ParaDialogState& state) {
    const ParaChangeExtras& extras = state.extras;
    const int index = StyFind(state.doc, extras.styleName);
    // A name not yet in use counts as edited, and so does any waiting part from another page,
    // without comparing its content.
    if (index < 0 || extras.charChange || extras.bullet || extras.borderSet || extras.tabSet || state.tabs.edited)
        return true;
    const ParaStyle& style = state.doc.paraStyles[index];
    const DialogFields fields = state.fields;
    // A new key alone is worth keeping too, or OK would drop it without a word.
    return StyDialogRead(state) != extras.start || StyFindInDialog(state.doc, fields[BasedOn]) != style.basedOn ||
           NextStyleShown(state.doc, fields, index) != style.next ||
           StyKeyFromFields(fields[Key], fields[Ctrl], fields[Shift]) != style.shortcut;
}

/// The index of the style, when it was saved; otherwise -1.
int OfferToSaveStyle(ParaDialogState& state) {
    // The question comes last in the chain, so the user is asked only in define mode, with a name,
    // and when something was edited.
    const bool wanted =
        state.extras.defineMode && state.extras.styleName[0] && StyleIsEdited(state) && StyAskToSave(state.window);
    return wanted ? StySaveFromDialog(state) : -1;
}

// Turns the current change, which may be partly mixed, into a complete format that can be saved as
// a style.
void EnterDefineMode(ParaDialogState& state) {
    const DialogFields fields = state.fields;
    ParaChangeExtras& extras = state.extras;
    const Document& doc = state.doc;
    // Tab edits must reach the extras now, since the refill at the end starts the tab page again
    // from them. If anything cannot be read, the mode is not entered.
    if (!DrtReadAll(state.window, Messages::Show) || (state.tabs.edited && !TabPageResult(state.tabs, extras)))
        return;
    extras.defineMode = true;
    StyShowDefining(state.window, fields, kDefining);

    // Has to precede the steps below: each fills the gaps in one extra from the record that this
    // completed format refers to.
    extras.start = CompleteFormat(state);
    if (extras.charChange)
        FmtFillCharChange(doc.charFormats[extras.start.charFormat], *extras.charChange);
    if (extras.bullet)
        NumFillBullet(doc.bullets[extras.start.bullet], *extras.bullet);
    if (extras.borderSet)
        BdrFillBorderSet(doc.borderSets[extras.start.borderSet], *extras.borderSet);
    if (extras.tabSet)
        TabFillDefault(doc.tabSets[extras.start.tabSet], *extras.tabSet);
    Refill(state);
}

void OnStyleList(ParaDialogState& state, int code) {
    if (code == combo_code::EditChanged) {
        // Typing changes only the name, not the format, so a new name followed by Save makes a new
        // style out of what the fields show.
        CopyText(state.extras.styleName, state.fields[Style].text);
        UpdateStyleButtons(state);
    } else if (code == combo_code::Chosen) {
        // Found before the offer to save, which can refill the lists. The offer itself concerns
        // the former style, because the remembered name is not replaced until the chosen style is
        // loaded.
        const int chosen = StyFindInDialog(state.doc, state.fields[Style]);
        OfferToSaveStyle(state);
        StyLoadIntoDialog(state, chosen);
    }
}

/// The style to show afterwards, or -1.
int StyRename(ParaDialogState& state) {
    // The style last loaded is the one renamed, whatever has been typed since; that text goes to
    // the question along with the old name. The index stays the same, so whatever refers to the
    // style by index still finds it.
    const int style = state.extras.style;
    char name[kStyleNameSize];
    if (style < 0 || !StyAskNewName(state.window, {state.doc, StyFind, style, state.doc.paraStyles[style].name},
                                    state.fields[Style].text, name))
        return -1;
    CopyText(state.doc.paraStyles[style].name, name);
    return style;
}

void ShowChangedStyle(ParaDialogState& state, int style) {
    // A negative index means that nothing was changed, so the button stays as it was and the load
    // does nothing.
    if (style >= 0)
        WpvSetDoneButton(state.window, state.extras.doneShown);
    StyLoadIntoDialog(state, style);
}

// The callback

void EditBullet(ParaDialogState& state) {
    DialogField& indent = state.fields[LeftIndent];
    // The bullet page opens in either case, but its room is added only to a known indent. The sum
    // stops at 0: an indent of 300 with a room of -500 becomes 0.
    if (const auto room = NumBulletPage(state.window, state.doc, state.extras); room && !indent.IsMixed())
        indent.SetValue(std::max(indent.value + *room, 0));
}

/// The dialog goes on from what the page has, and the page from what the dialog leaves.
void FmtTabsPage(ParaDialogState& state) {
    // If the tabs cannot be taken over, the larger dialog stays closed, since it would start from
    // outdated ones.
    if (state.tabs.edited && !TabPageResult(state.tabs, state.extras))
        return;
    TabDialog(state.window, state.doc, state.extras);
    TabPageInit(state.doc, state.extras, state.tabs);
    TabPageShow(state.window, state.tabs);
}

void OnButton(ParaDialogState& state, int button) {
    Document& doc = state.doc;
    switch (button) {
    case Character: FmtCharPage(state.window, doc, state.extras); break;
    case Bullets: EditBullet(state); break;
    case Tabs: FmtTabsPage(state); break;
    case Shading: BdrBorderPage(state.window, doc, state.extras, BorderPart::Shading); break;
    case Borders: BdrBorderPage(state.window, doc, state.extras, BorderPart::Lines); break;
    // Loads the stored style again, which also discards the changes waiting in the extras.
    case Reset: StyLoadIntoDialog(state, StyFindInDialog(doc, state.fields[Style])); break;
    case Define: EnterDefineMode(state); break;
    // A successful save shows the style as stored; a failed one gives -1 and leaves the fields for
    // the user to correct.
    case Save: StyLoadIntoDialog(state, StySaveFromDialog(state)); break;
    case Delete: ShowChangedStyle(state, StyDelete(state.window, doc, state.fields[Style].text)); break;
    case Rename: ShowChangedStyle(state, StyRename(state)); break;
    }
}

LRESULT OnFieldCommand(const DialogEvent& event, ParaDialogState& state) {
    // Brings the field values up to date for the handlers below, quietly, because the user may
    // still be in the middle of an entry.
    DrtReadAll(state.window, Messages::Quiet);
    // Relies on the tab fields standing together in the table, from TabPosition to TabClearAll.
    if (event.Position() >= TabPosition && event.Position() <= TabClearAll)
        return TabPageProc(event, state.tabs);
    if (event.IsFor(Leading))
        OnLeading(state.window, *event.field, event.Code());
    else if (event.IsFor(Style))
        OnStyleList(state, event.Code());
    else if (event.IsFor(Key))
        StyLockCtrl(*event.field, state.fields[Ctrl]);
    else if (DrtIsClick(event))
        OnButton(state, event.Position());
    return dialog_reply::PushChanged;
}

LRESULT StyParaDialogProc(const DialogEvent& event) {
    auto& state = event.State<ParaDialogState>();
    if (event.message == msg::FieldsShown) {
        // Must be set before the rest of the dialog's code runs, as the handlers take the window
        // from the state.
        state.window = event.window;
        ListLeadings(event.window, state.fields[Leading]);
        UpdateStyleButtons(state);
        TabPageShow(event.window, state.tabs);
    } else if (event.IsOk() && Validate(state)) {
        // The paragraphs then take the style that was saved.
        StyLoadIntoDialog(state, OfferToSaveStyle(state));
        return dialog_reply::Accept;
    } else if (event.IsCommand() && event.field) {
        return OnFieldCommand(event, state);
    }
    return dialog_reply::Nothing;
}

void PrepareFields(DialogFields fields, const ParaChangeExtras& extras) {
    // The negative limit lets text reach out into the inset on that side, as CheckIndents does for
    // the first line.
    fields[LeftIndent].SetRange(-extras.leftInset, extras.areaWidth);
    fields[RightIndent].SetRange(-extras.rightInset, extras.areaWidth);
    // A negative value makes a hanging first line.
    fields[FirstIndent].SetRange(-extras.areaWidth, extras.areaWidth);
    fields[SpaceBefore].SetRange(0, extras.areaHeight);
    fields[SpaceAfter].SetRange(0, extras.areaHeight);
    for (int field : {Hyphenation, HyphenationCaption})
        fields[field].Enable(LngCurrent().flags.Has(LanguageFlag::Hyphenation));
    fields[Pages].Pages()[kStylePage].flags.Set(TabPageFlag::Hidden);
    if (extras.kind != ParaDialogKind::FindFormat)
        return;
    for (DialogField& field : fields)
        field.flags.Set(FieldFlag::PushedMixed);
    // A search only describes a format, so there is no style to define from it.
    fields[Define].Enable(false);
}

}  // namespace

// An empty optional means that the dialog could not be loaded. After a cancelled dialog the change
// is untouched, yet the outcome can still report changed styles, since those were saved while it
// was open.
FormatDialogResult StyParaDialog(HWND owner, Document& doc, ParaChange& change, ParaChangeExtras& extras) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return std::nullopt;
    // The style page starts out hidden, so the dialog must not open on it.
    if (rememberedPage == kStylePage)
        rememberedPage = 0;
    const RememberedField page(fields[Pages], rememberedPage);
    // The tab state is given the fields from TabPosition to the end of the table, the same ones
    // that TabPageProc handles.
    ParaDialogState state{fields, doc, extras, {fields.All().subspan(TabPosition)}};
    StyDialogFill(state);
    PrepareFields(fields, extras);

    FlagSet<FormatOutcome> outcome;
    // Tabs that were edited on the page but not yet taken over reach the extras here; if that
    // fails, the format is not applied.
    if (fields.Run(owner, StyParaDialogProc, &state) && TabPageResult(state.tabs, extras)) {
        change = StyDialogRead(state);
        outcome.Set(FormatOutcome::Apply);
    }
    outcome.Assign(FormatOutcome::StylesChanged, extras.doneShown);
    // A format to apply changes the document only once it is applied, if at all, and one to find never does.
    doc.modified |= outcome.Has(FormatOutcome::StylesChanged);
    return outcome;
}
