// The Preferences dialog: general options, the design in front, databases and the user information.
#include <algorithm>
#include <vector>

#include "database/merge/merge_link.h"
#include "database/preferences.h"
#include "designer/commands/commands.h"
#include "designer/module.h"
#include "designs/design.h"
#include "dialogs/fields/editing.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/fields/tab_pages.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/saved_fields.h"
#include "document/standard_colours.h"
#include "docwin/module.h"
#include "docwin/view.h"
#include "foundation/busy.h"
#include "foundation/resource_file.h"
#include "graphics/strip_drawing.h"
#include "platform/base/text.h"
#include "res/document.h"
#include "res/shell.h"
#include "runtime/resources.h"
#include "shell/frame.h"
#include "shell/preferences.h"
#include "shell/user_info.h"
#include "text/languages.h"
#include "text/layout.h"

namespace {

// These values index the dialog's page array and are also the value of the tab field, so their
// order has to be that of the pages in the dialog resource.
enum Page { OptionsPage, DocumentPage, DatabasePage, UserPage };

constexpr int kColourListWidth = 120;
// Where the name starts in a language row. The space to its left holds the speller mark.
constexpr int kLanguageIndent = 22;
constexpr POINT kLanguageMarkOffset = {4, 1};
// The value of the start-up field for opening the last document; the other choice is 1.
constexpr int kOpenLastDocument = 2;
// Any number from 0 up would do, since PrefUserInfoPageProc tests only for a negative one.
constexpr int kFirstRunAnswered = 1;

constexpr FlagSet kRulers{ViewFlag::HRuler, ViewFlag::VRuler};
// The view flags that "make default" may take over from a view. They are the same five that the
// settings load and save, so other flags of the view do not leak into the preferences.
constexpr auto kDefaultViewFlags =
    kRulers | FlagSet{ViewFlag::ParagraphMarks, ViewFlag::FrameOutlines, ViewFlag::GuidesHidden};

constexpr struct {
    int field;
    FrameStrip strip;
    int command;
} kStrips[] = {{options_page::SpeedTools, FrameStrip::SpeedTools, cmd::ShowSpeedTools},
               {options_page::ControlStrip, FrameStrip::Control, cmd::ShowControlStrip},
               {options_page::StatusStrip, FrameStrip::Status, cmd::ShowStatusStrip}};

// The rows are matched by position with PreferencesState::boardColours: filling and reading both
// step through the two together.
constexpr struct {
    int field;
    BoardColour kind;
    PreferredColour AppPreferences::*preferred;
} kBoardColours[] = {{options_page::DesktopColour, BoardColour::Desk, &AppPreferences::desktop},
                     {options_page::LightColour, BoardColour::Light, &AppPreferences::boardLight},
                     {options_page::MediumColour, BoardColour::Medium, &AppPreferences::boardMedium},
                     {options_page::DarkColour, BoardColour::Dark, &AppPreferences::boardDark}};

constexpr std::pair<int, DesignPref> kDesignSwitches[] = {
    {document_page::DefaultZoom, DesignPref::DefaultZoom},
    {document_page::DesignBar, DesignPref::StartupButtonBar},
    {document_page::VariationBar, DesignPref::StartupVariationBar}};

/// The standard colours behind a default one.
class ColourChoices : NonCopyable {
public:
    // Row 0 is the default and the standard colours follow from row 1. The field is bound to the
    // addresses of first_ and count_, so this object has to stay where it is while the dialog
    // runs.
    void Show(DialogField& field, COLORREF defaultColour, const PreferredColour& preferred) {
        int count = 0;
        const ScopedMem<const char*> texts(RsxLoadStringList(RsxSource::Program, string_list::DocumentColours, count));
        colours_.assign(1, {"", defaultColour});
        AppLoadText(AppMainModule, str::DefaultColourEntry, colours_[0].name);
        std::transform(texts.Get(), texts.Get() + count, std::back_inserter(colours_), WpvParseColour);
        // The search starts behind row 0. Otherwise a chosen colour equal to the default, such as
        // white for the page, would be shown as the default entry.
        const auto found =
            std::ranges::find(colours_.begin() + 1, colours_.end(), preferred.colour, &NamedColour::colour);
        field.SetValue(preferred.chosen && found != colours_.end() ? static_cast<int>(found - colours_.begin()) : 0);
        // Taken only now, because adding rows may move the vector's storage.
        first_ = colours_.data();
        count_ = count + 1;
        DrtBindRowList({&first_, &count_}, field);
    }

    /// Whether the choice is another one than before.
    bool Read(const DialogField& field, PreferredColour& preferred) const {
        // `chosen` holds the row number, 0 for the default, so it can be compared with the field
        // directly: with 3 stored, row 3 is no change, while row 0 brings back the default colour.
        // A negative value means that no row is selected.
        if (field.value < 0 || field.value == preferred.chosen)
            return false;
        preferred = {colours_[field.value].colour, static_cast<uint16_t>(field.value)};
        return true;
    }

private:
    std::vector<NamedColour> colours_;
    NamedColour* first_ = nullptr;
    int count_ = 0;
};

// The document is null whenever the view is, but a view may come without a document, so the two
// are tested separately. The page callbacks and the bound colour lists refer to this object, which
// therefore has to outlive the dialog's run.
struct PreferencesState {
    Document* doc;
    DocView* view;
    std::array<ColourChoices, std::size(kBoardColours)> boardColours = {};
    ColourChoices pageColours = {};
    LanguageIndex index = {};
    // Pointers to names that belong to the index or to the current language. Reading the index
    // again would leave them stale.
    std::vector<const char*> languages = {};
    bool boardsChanged = false;
};

/// Makes the flags follow a check box, and tells whether that changed them.
template <typename Flag>
bool Follow(FlagSet<Flag>& flags, std::type_identity_t<FlagSet<Flag>> which, bool on) {
    // For a set of several flags, one that is on counts as on. With just one ruler showing, asking
    // for rulers is therefore no change and the other stays off.
    const bool changed = flags.HasAny(which) != on;
    if (changed)
        flags.Assign(which, on);
    return changed;
}

// General options

/// Where a language has no speller, the one that stands in for it is offered.
void ListLanguages(PreferencesState& state) {
    // A failed read is treated as an empty index, so the loop below is skipped and the current
    // language becomes the only entry.
    if (!LngReadIndex(state.index))
        state.index.count = 0;
    const std::span entries(state.index.entries, state.index.count);
    for (const LanguageEntry& entry : entries) {
        if (!entry.flags.Has(LanguageFlag::Speller) && entry.flags.Has(LanguageFlag::OnlyIfInstalled))
            continue;
        // Follows the fallbacks until an entry has a speller. If entry 0 has none and names 2, and
        // 2 has one, the name of 2 is offered. An index out of range ends the walk, and the step
        // limit ends it where entries point at each other in a circle; the entry reached is then
        // offered without a speller.
        const LanguageEntry* reached = &entry;
        for (int steps = 0; steps < state.index.count && !reached->flags.Has(LanguageFlag::Speller) &&
                            reached->fallback >= 0 && reached->fallback < state.index.count;
             ++steps)
            reached = &entries[reached->fallback];
        if (!entry.flags.Has(LanguageFlag::Hidden) && std::ranges::count(state.languages, reached->name) == 0)
            state.languages.push_back(reached->name);
    }
    if (state.languages.empty())
        state.languages.push_back(LngCurrent().name);
}

void PrefFillOptionsPage(DialogFields fields, PreferencesState& state) {
    using namespace options_page;
    const AppPreferences& prefs = AppPrefs();
    ListLanguages(state);
    fields[Language].SetTexts(state.languages.data(), static_cast<int>(state.languages.size()));
    fields[Language].SetText(LngCurrent().name);
    // Set after the text, so that a value from 0 up later means the user picked a row.
    // PrefReadOptionsPage relies on this to leave an untouched language alone.
    fields[Language].value = -1;
    for (const auto& [field, strip, command] : kStrips)
        fields[field].SetChecked(FrameShowsStrip(strip));
    fields[NewWindow].SetChecked(prefs.docFlags.Has(DocPref::NewWindow));
    fields[Look3d].SetChecked(DlgGet3dLook());
    fields[Display].SetValue(prefs.display);
    auto choices = state.boardColours.begin();
    for (const auto& [field, kind, preferred] : kBoardColours)
        choices++->Show(fields[field], BrdSysColour(kind), prefs.*preferred);
    // The New dialog has a check box of its own, so it is left out here. With no other start-up
    // choice set the field gets 1, otherwise 2.
    fields[Startup].SetValue(AppStartup.type.Without(StartupChoice::NewDialog).Empty() ? 1 : kOpenLastDocument);
    fields[NewDialog].SetChecked(AppStartup.type.Has(StartupChoice::NewDialog));
}

void DrawLanguage(const GadgetDrawItem& item, const PreferencesState& state) {
    if (DlgEntryNeedsDrawing(item)) {
        // An item number outside the list, such as -1 for no selection, draws the name of the
        // current language instead.
        const bool listed = item.item >= 0 && item.item < std::ssize(state.languages);
        const std::string_view name = listed ? state.languages[item.item] : LngCurrent().name;
        DlgDrawEntryText(item, item.rect, {item.rect.left + kLanguageIndent, item.rect.top}, name);
        // Looks the name up in the whole index, so the mark appears only where an entry of that
        // name has a speller itself.
        const auto spells = [&](const LanguageEntry& entry) {
            return entry.name == name && entry.flags.Has(LanguageFlag::Speller);
        };
        if (std::any_of(state.index.entries, state.index.entries + state.index.count, spells))
            GfxDrawStripImage(*item.context, item.rect.left + kLanguageMarkOffset.x,
                              item.rect.top + kLanguageMarkOffset.y,
                              AppStripImageIndex(AppMainModule, image::LanguageInstalled));
    }
    // Done even when the entry itself needs no drawing, as the focus can change alone.
    DlgDrawEntryFocus(item);
}

LRESULT PrefOptionsPageProc(const DialogEvent& event) {
    if (event.message == msg::PageSetUp) {
        for (const auto& colour : kBoardColours)
            DrtSetDropDownWidth(event.window, event.fields[colour.field].id, kColourListWidth);
    } else if (event.message == msg::DrawItem) {
        // Works because PrefRunDialog sets this page's user data to the state. Each draw request
        // on the page is taken to be for the language list.
        DrawLanguage(event.DrawItem(), event.State<PreferencesState>());
    }
    return dialog_reply::Nothing;
}

void PrefReadOptionsPage(DialogFields fields, PreferencesState& state) {
    using namespace options_page;
    AppPreferences& prefs = AppPrefs();
    // Activates a language only when a row was picked, its text is not empty and it differs from
    // the current one, ignoring case.
    if (const DialogField& language = fields[Language];
        language.value >= 0 && language.text[0] && !EqualNoCase(language.text, LngCurrent().name))
        LngActivate(language.text);
    for (const auto& [field, strip, command] : kStrips) {
        // The command does not say whether the strip should be on or off, so it is sent only where
        // the box and the strip disagree.
        if (fields[field].IsChecked() != FrameShowsStrip(strip))
            SendMessage(theFrame.window, WM_COMMAND, command, 0);
    }
    prefs.docFlags.Assign(DocPref::NewWindow, fields[NewWindow].IsChecked());
    DlgSet3dLook(fields[Look3d].IsChecked());
    if (fields[Display].value >= 0)
        prefs.display = fields[Display].value;
    auto choices = state.boardColours.begin();
    // The |= does not cut the evaluation short, so each colour is read even after an earlier one
    // has changed.
    for (const auto& [field, kind, preferred] : kBoardColours)
        state.boardsChanged |= choices++->Read(fields[field], prefs.*preferred);
    // At this point the flag stands for board colours alone, because the document page, which also
    // sets it, is read later. The tools have to be new before PrefRefreshBoards redraws.
    if (state.boardsChanged)
        BrdMakeBevelTools();
    // Starts from nothing, so just the two choices offered on this page can be on afterwards.
    AppStartup.type = {};
    AppStartup.type.Assign(StartupChoice::LastDocument, fields[Startup].value == kOpenLastDocument);
    AppStartup.type.Assign(StartupChoice::NewDialog, fields[NewDialog].IsChecked());
}

// Designs

void ShowMergePreview(DialogFields fields, Document& doc) {
    using namespace document_page;
    // Stays null when the document names no merge file or the file cannot be opened. Both boxes
    // are then disabled and the preview shows as off, whatever the document's flag says.
    const ScopedMergeSource source(doc.mergePath[0] ? MrgOpenForDocument(doc) : nullptr);
    const bool previewing = source && doc.flags.Has(DocFlag::ShowMergeData);
    fields[Preview].SetChecked(previewing);
    fields[Preview].Enable(static_cast<bool>(source));
    fields[Record].SetValue(previewing ? std::max(doc.mergeRecordSaved, 0) : 0);
    fields[Record].Enable(previewing);
    // The upper limit is capped at 32767: a source with 40000 records can be previewed only up to
    // that one.
    if (source)
        fields[Record].SetRange(0, std::min<int>(MrgRecordCount(*source.Get()), INT16_MAX));
}

void PrefFillDocumentPage(DialogFields fields, PreferencesState& state) {
    using namespace document_page;
    const AppPreferences& prefs = AppPrefs();
    for (const auto& [field, flag] : kDesignSwitches)
        fields[field].SetChecked(prefs.designFlags.Has(flag));
    fields[Backgrounds].SetChecked(prefs.designFlags.Has(DesignPref::ShowBackground));
    fields[BackgroundPictures].SetChecked(prefs.designFlags.Has(DesignPref::ShowBitmapBackground));
    // The box shows the opposite of the flag, and PrefReadDocumentPage turns it back. The wrap
    // outlines below work the same way.
    fields[SingleDesign].SetChecked(!prefs.designFlags.Has(DesignPref::ViewMode1));
    fields[WrapOutlines].SetChecked(!prefs.docFlags.Has(DocPref::HideWrapOutlines));
    fields[Backup].SetChecked(prefs.docFlags.Has(DocPref::Backup));
    fields[StickyTools].SetChecked(prefs.docFlags.Has(DocPref::StickyTools));
    fields[DesignType].SetValue(prefs.defaultDesignType);
    state.pageColours.Show(fields[PageColour], kWhite, prefs.pageRef);
    // Disables the document's own settings when there is none. With a document this enables
    // Preview and Record too, so ShowMergePreview has to come later to narrow that down.
    for (int field : {Rulers, SingleChoice, FieldCodes, Preview, Record, DecimalChar, FrameOutlines, Placeholders,
                      Guides, MakeDefault})
        fields[field].Enable(state.doc != nullptr);
    if (!state.doc)
        return;

    Document& doc = *state.doc;
    fields[Placeholders].SetChecked(doc.flags.Has(DocFlag::PicturePlaceholders));
    fields[SingleChoice].SetChecked(doc.design && doc.design->singleChoice);
    fields[FieldCodes].SetChecked(doc.flags.Has(DocFlag::ShowFieldCodes));
    fields[FrameOutlines].SetChecked(state.view->flags.Has(ViewFlag::FrameOutlines));
    fields[Guides].SetChecked(!state.view->flags.Has(ViewFlag::GuidesHidden));
    fields[Rulers].SetChecked(state.view->flags.HasAny(kRulers));
    // A single character has no terminator, so its length is passed along.
    fields[DecimalChar].SetText({&doc.decimalChar, 1});
    ShowMergePreview(fields, doc);
}

LRESULT PrefDocumentPageProc(const DialogEvent& event) {
    using namespace document_page;
    if (event.message == msg::PageSetUp)
        DrtSetDropDownWidth(event.window, id::PageColour, kColourListWidth);
    if (!event.IsCommand() || !event.IsFor(Preview) || !DrtIsClick(event))
        return dialog_reply::Nothing;
    DialogField& record = event.fields[Record];
    // The value of the check box serves as both lowest and current record. At 1 the record starts
    // from 1 and cannot go below it; at 0 both fall back to 0, which stands for no record.
    record.min = event.field->value;
    record.SetValue(event.field->value);
    record.Enable(event.field->IsChecked());
    return dialog_reply::PushChanged;
}

void SetSingleChoice(DocView& view, DesignRecord& design, bool single) {
    const unsigned shown = design.varyMask.Bits();
    // Acts only when single choice is being switched on while something is shown. The expression
    // keeps the lowest set bit: a mask of 12 (binary 1100) gives 4. The new setting is stored
    // before the category is toggled, so the toggle already runs under it.
    if (!std::exchange(design.singleChoice, single) && single && shown != 0)
        DcmToggleVaryCategory(view, static_cast<VaryCategory>(shown & -shown));
}

/// A board has windows of its own for its rulers, which come and go with them.
void ShowRulers(Document& doc, DocView& view, bool show) {
    // One visible ruler is enough to count as shown, as in the check box.
    if (view.flags.HasAny(kRulers) == show)
        return;
    // Applies only to the view that belongs to the design's board. Another view of the same
    // document just has its flags set.
    if (DesignRecord* design = DsnOf(&doc); design && design->board && design->board->view == &view)
        DcmShowRulers(*design->board, show);
    else
        view.flags.Assign(kRulers, show);
}

/// True when the text has been laid out with other merge data.
bool ReadMergePreview(DialogFields fields, Document& doc, DocView& view) {
    using namespace document_page;
    const bool previewing = fields[Preview].IsChecked();
    const int record = previewing ? std::max(fields[Record].value, 0) : 0;
    // Follow has to come first because it also sets the flag. If the flag stays as it was, only
    // another record during a preview needs work: going from 3 to 5 loads the data, while a
    // preview that stays off does not.
    if (!Follow(doc.flags, DocFlag::ShowMergeData, previewing) && (!previewing || record == doc.mergeRecordSaved))
        return false;
    // Stored before the field list is loaded, so that the load finds the new record.
    doc.mergeRecordSaved = record;
    MrgLoadFieldList(doc, &view);
    return true;
}

/// Whether the document has to be laid out again.
bool ReadDocumentSettings(DialogFields fields, Document& doc, DocView& view) {
    using namespace document_page;
    if (doc.design)
        SetSingleChoice(view, *doc.design, fields[SingleChoice].IsChecked());
    doc.modified = true;
    bool relayout = Follow(doc.flags, DocFlag::ShowFieldCodes, fields[FieldCodes].IsChecked());
    relayout |= Follow(doc.flags, DocFlag::PicturePlaceholders, fields[Placeholders].IsChecked());
    relayout |= Follow(view.flags, ViewFlag::FrameOutlines, fields[FrameOutlines].IsChecked());
    // Loading the merge data has already laid the text out with the flags set above, so their
    // request is dropped. The decimal character is handled after this and can ask for a layout of
    // its own.
    if (ReadMergePreview(fields, doc, view))
        relayout = false;
    // An empty box keeps the old character, and only a different one calls for a new layout.
    if (const char decimal = fields[DecimalChar].text[0])
        relayout |= std::exchange(doc.decimalChar, decimal) != decimal;
    ShowRulers(doc, view, fields[Rulers].IsChecked());
    view.flags.Assign(ViewFlag::GuidesHidden, !fields[Guides].IsChecked());
    // Comes after the outlines, rulers and guides have been read, so the default takes the new
    // settings of this view.
    if (fields[MakeDefault].IsChecked())
        AppPrefs().viewFlags = view.flags & kDefaultViewFlags;
    return relayout;
}

void PrefReadDocumentPage(DialogFields fields, PreferencesState& state) {
    using namespace document_page;
    AppPreferences& prefs = AppPrefs();
    for (const auto& [field, flag] : kDesignSwitches)
        prefs.designFlags.Assign(flag, fields[field].IsChecked());
    prefs.designFlags.Assign(DesignPref::ViewMode1, !fields[SingleDesign].IsChecked());
    prefs.docFlags.Assign(DocPref::StickyTools, fields[StickyTools].IsChecked());
    prefs.docFlags.Assign(DocPref::Backup, fields[Backup].IsChecked());
    // A negative value means that no row is selected; the stored type then stays.
    if (fields[DesignType].value >= 0)
        prefs.defaultDesignType = static_cast<uint8_t>(fields[DesignType].value);
    // A reference into the state: results from the options page are kept and the ones below are
    // added to them.
    bool& changed = state.boardsChanged;
    changed |= Follow(prefs.docFlags, DocPref::HideWrapOutlines, !fields[WrapOutlines].IsChecked());
    changed |= Follow(prefs.designFlags, DesignPref::ShowBackground, fields[Backgrounds].IsChecked());
    changed |= Follow(prefs.designFlags, DesignPref::ShowBitmapBackground, fields[BackgroundPictures].IsChecked());
    // The boards paint the chosen colour themselves; other windows keep white pages.
    if (state.pageColours.Read(fields[PageColour], prefs.pageRef)) {
        WpvSetPageColors(kBlack, kWhite);
        changed = true;
    }
    // Reads the document settings even when no new layout follows. The view can be used here
    // because a document is kept in the state only together with one.
    if (state.doc && ReadDocumentSettings(fields, *state.doc, *state.view))
        LayReformatDocument(*state.doc, *state.view);
    if (state.view)
        WpvRepaint(*state.view);
}

// The dialog

/// Whoever has seen this page is not asked for its entries again.
LRESULT PrefUserInfoPageProc(const DialogEvent& event) {
    // A missing key reads as -1, so this writes once and leaves an existing answer alone.
    if (event.message == msg::PageShown && PnmGetInt(ProfileName::QVLayoutrix, ProfileName::UserDefined, -1) < 0)
        PnmSetInt(ProfileName::QVLayoutrix, ProfileName::UserDefined, kFirstRunAnswered);
    return dialog_reply::Nothing;
}

// The first start shows the user information alone, and a new user starts typing at once: the caret waits in the
// first box rather than on the lone tab.
LRESULT PrefFirstRunProc(const DialogEvent& event) {
    if (event.message == msg::FieldsShown)
        DrtSelectPage(event.window, event.fields[preferences_dialog::Pages], UserPage, true);
    return DrtDefaultCallback(event);
}

void PrefRefreshBoards() {
    for (DocView* view = WpvFirstView(); view; view = view->nextView) {
        if (DesignRecord* design = DsnOf(view->document); design && design->board)
            DsnSetStockColour(*design, -1);
    }
    // Covers the MDI client with all its children and paints before returning, so the new colours
    // are on screen when the dialog function ends.
    RedrawWindow(FrameMdiClient(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

DialogFields FieldsOf(const TabPageEntry& page) {
    return {page.fields, static_cast<size_t>(page.fieldCount)};
}

}  // namespace

void PrefRunDialog(Document* document, DocView* view, bool firstRun) {
    const FieldTable fields(AppMainModule, preferences_dialog::Dialog);
    // Without the dialog resource nothing is changed or saved.
    if (!fields)
        return;
    DialogField& tabs = fields[preferences_dialog::Pages];
    const std::span<TabPageEntry> pages = tabs.Pages();
    // The document is dropped when there is no view, since its settings cannot be shown or read
    // without one.
    PreferencesState state{view ? document : nullptr, view};
    // This is the page for the first run. Otherwise the next call replaces it with the remembered
    // page, or the options page if none is stored.
    tabs.SetValue(UserPage);
    if (!firstRun)
        PnmLoadDialogItem(ProfileName::Preferences, tabs, OptionsPage);
    // Leaves the user page as the only visible one on the first run and clears the flag on the
    // others at each later run.
    for (const Page page : {OptionsPage, DocumentPage, DatabasePage})
        pages[page].flags.Assign(TabPageFlag::Hidden, firstRun);
    pages[OptionsPage].callback = PrefOptionsPageProc;
    // Has to be set before the dialog runs, because drawing the language list reads the state
    // through it. The other two callbacks do without it.
    pages[OptionsPage].userData = &state;
    pages[DocumentPage].callback = PrefDocumentPageProc;
    pages[UserPage].callback = PrefUserInfoPageProc;
    PrefFillOptionsPage(FieldsOf(pages[OptionsPage]), state);
    PrefFillDocumentPage(FieldsOf(pages[DocumentPage]), state);
    DbPrefsToDialog(FieldsOf(pages[DatabasePage]));
    UserLoadInfo(FieldsOf(pages[UserPage]));

    // The preferences are read from the pages only on a true result, so a cancelled dialog leaves
    // them as they were.
    if (fields.Run(theFrame.window, firstRun ? PrefFirstRunProc : nullptr)) {
        const BusyScope busy(theFrame.window, str::SettingPreferences);
        // The hidden pages are not read on the first run. Options come before the document page,
        // so that the changed flag still means board colours when the bevel tools are made.
        if (!firstRun) {
            DbPrefsFromDialog(FieldsOf(pages[DatabasePage]));
            PrefReadOptionsPage(FieldsOf(pages[OptionsPage]), state);
            PrefReadDocumentPage(FieldsOf(pages[DocumentPage]), state);
        }
        UserSaveInfo(FieldsOf(pages[UserPage]));
        // Comes after the pages have been read, so that it writes the new values to the settings.
        PrefSave();
    }
    // The current page is remembered even after a cancel. The first run is left out, or the user
    // page would open next time as well.
    if (!firstRun)
        PnmSaveDialogItem(ProfileName::Preferences, tabs);
    // Can be set only by reading the pages, so a cancel does not get here with it on. It gathers
    // changes from both pages into one redraw.
    if (state.boardsChanged)
        PrefRefreshBoards();
}
