// The chooser's frame: its pages, and the buttons and description that they share.
#include <cstring>

#include "controls/button.h"
#include "database/chooser_page.h"
#include "designs/chooser/pages.h"
#include "designs/registry/registry_parts.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/keyboard.h"
#include "document/preferences.h"
#include "docwin/alerts.h"
#include "foundation/profile_names.h"
#include "graphics/context.h"
#include "platform/base/text.h"
#include "res/designs.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

constexpr int kPageCount = 3;

struct PageHandlers {
    void (*init)(std::span<DialogField> fields, ChooserState& chooser);
    DialogCallback procedure;
    void (*end)(NewDesignChoice& choice, bool useSelection, ChooserState& chooser);
};

const PageHandlers kHandlers[kPageCount] = {
    {TplTemplatePageInit, TplTemplatePageProc, TplTemplatePageEnd},
    {TplUserPageInit, TplUserPageProc, TplUserPageEnd},
    {DbOpenPageInit, DbOpenPageProc, DbOpenPageEnd},
};

struct PageStatus {
    bool usable = true;  ///< The selection is something that OK could take.
    bool canSearch = false;
    bool canCustomise = false;
    int customText = str::CustomButton;
    bool canDelete = false;
    std::string description;
    void* state = nullptr;
};

}  // namespace

struct ChooserState {
    std::span<DialogField> fields;
    HWND window = nullptr;
    ChooserPage current = ChooserPage::Templates;
    bool windowForced = false;
    std::array<PageStatus, kPageCount> pages;
    ScopedFont font;
    int shownCustomText = str::CustomButton;

    PageStatus& Page(ChooserPage page) { return pages[static_cast<size_t>(page)]; }
    TabPageEntry& Tab(ChooserPage page) const {
        return fields[chooser_dialog::Pages].Pages()[static_cast<size_t>(page)];
    }
};

namespace {

void TplUpdateButtons(ChooserState& chooser) {
    const PageStatus& page = chooser.Page(chooser.current);
    const auto enable = [&](int position, bool enabled) {
        DialogField& field = chooser.fields[position];
        field.flags.Assign(FieldFlag::Disabled, !enabled);
        if (chooser.window)
            DgiEnable(chooser.window, field.id, enabled);
    };
    enable(chooser_dialog::Search, page.canSearch);
    enable(chooser_dialog::Custom, page.canCustomise);
    enable(chooser_dialog::Delete, page.canDelete);
    enable(chooser_dialog::NewWindow, page.usable && !chooser.windowForced);
    enable(chooser_dialog::Info, page.usable);
    if (!chooser.window)
        return;
    DgiEnable(chooser.window, IDOK, page.usable);
    const int text = page.canCustomise ? page.customText : str::CustomButton;
    if (std::exchange(chooser.shownCustomText, text) != text)
        DgiSetTextId(chooser.window, chooser_dialog::id::Custom, text);
}

void ShowDescription(ChooserState& chooser) {
    if (chooser.window)
        TplShowText(chooser.window, chooser_dialog::id::Description, chooser.font.Get(),
                    chooser.Page(chooser.current).description.c_str());
}

void UpdateIfCurrent(ChooserState& chooser, ChooserPage page) {
    if (page == chooser.current)
        TplUpdateButtons(chooser);
}

LRESULT SendToPage(ChooserState& chooser, ChooserPage page, int button, LPARAM lParam = 0) {
    const TabPageEntry& tab = chooser.Tab(page);
    return tab.callback({{tab.fields, static_cast<size_t>(tab.fieldCount)},
                         nullptr,
                         chooser.window,
                         WM_COMMAND,
                         MAKEWPARAM(button, button_code::Clicked),
                         lParam,
                         &chooser});
}

LRESULT OnButton(ChooserState& chooser, int position) {
    const int button = chooser.fields[position].id;
    if (position != chooser_dialog::Search)
        return SendToPage(chooser, chooser.current, button);
    TemplateSearch search;
    return TplSearch(chooser.window, search) ? SendToPage(chooser, chooser.current, button, AsParam(&search)) : 0;
}

LRESULT TplChooserProc(const DialogEvent& event) {
    auto& chooser = event.State<ChooserState>();
    if (!chooser.window)
        chooser.window = event.window;
    if (event.message == msg::FieldsShown) {
        TplPageSelect(chooser, chooser.current);
        // The keyboard starts in the page shown, where the choosing is done, rather than on its tab.
        if (DialogRecord* pane = chooser.Tab(chooser.current).pane)
            DlgTabFromPane(*pane);
    }
    if (event.IsOk())
        return chooser.Page(chooser.current).usable ? dialog_reply::Accept : dialog_reply::Refuse;
    if (!event.IsCommand() || event.Code() != button_code::Clicked)
        return dialog_reply::Nothing;
    switch (event.Position()) {
    case chooser_dialog::Info:
    case chooser_dialog::Search:
    case chooser_dialog::Custom:
    case chooser_dialog::Delete: return OnButton(chooser, event.Position());
    default: return dialog_reply::Nothing;
    }
}

void StartPage(ChooserState& chooser, ChooserPage page) {
    const PageHandlers& handlers = kHandlers[static_cast<size_t>(page)];
    TabPageEntry& tab = chooser.Tab(page);
    tab.callback = handlers.procedure;
    tab.userData = &chooser;
    PageStatus& status = chooser.Page(page);
    status.canSearch = SendToPage(chooser, page, chooser_dialog::id::Search) != 0;
    status.canCustomise = SendToPage(chooser, page, chooser_dialog::id::Custom) != 0;
    status.canDelete = SendToPage(chooser, page, chooser_dialog::id::Delete) != 0;
    handlers.init({tab.fields, static_cast<size_t>(tab.fieldCount)}, chooser);

    // The pages are in the order of the registries.
    const OutlineTree* tree = RegKind(static_cast<RegistryId>(page)).tree;
    if (page != ChooserPage::Templates && (!tree || !tree->firstRoot))
        tab.flags.Set(TabPageFlag::Hidden);
}

ChooserPage RememberedPage(const ChooserState& chooser) {
    const int stored = PnmGetInt(ProfileName::Select, ProfileName::Page, 0);
    const auto page = static_cast<ChooserPage>(stored >= 0 && stored < kPageCount ? stored : 0);
    return chooser.Tab(page).flags.Has(TabPageFlag::Hidden) ? ChooserPage::Templates : page;
}

}  // namespace

ChooserPage TplNewDialog(HWND owner, NewDesignChoice& choice, bool& newWindow) {
    const FieldTable fields(AppMainModule, chooser_dialog::Dialog);
    if (!fields)
        return ChooserPage::None;
    ChooserState chooser;
    chooser.fields = fields;
    chooser.font.Reset(TplCreateFont());
    chooser.windowForced = newWindow;
    fields[chooser_dialog::NewWindow].SetChecked(newWindow || AppPrefs().docFlags.Has(DocPref::NewWindow));
    for (int page = 0; page < kPageCount; ++page)
        StartPage(chooser, static_cast<ChooserPage>(page));
    TplPageSelect(chooser, RememberedPage(chooser));
    fields[chooser_dialog::Pages].SetValue(static_cast<int>(chooser.current));

    const bool accepted = fields.Run(owner, TplChooserProc, &chooser) != 0;
    chooser.window = nullptr;
    const int current = static_cast<int>(chooser.current);
    for (int page = 0; page < kPageCount; ++page)
        kHandlers[page].end(choice, accepted && page == current, chooser);
    PnmSetInt(ProfileName::Select, ProfileName::Page, current);
    if (!accepted)
        return ChooserPage::None;
    newWindow = fields[chooser_dialog::NewWindow].IsChecked();
    return chooser.current;
}

void TplPageSetText(ChooserState& chooser, ChooserPage page, const char* description) {
    chooser.Page(page).description = description ? description : "";
    if (page == chooser.current)
        ShowDescription(chooser);
}

void TplPageSetValue(ChooserState& chooser, ChooserPage page, bool usable) {
    chooser.Page(page).usable = usable;
    UpdateIfCurrent(chooser, page);
}

void TplPageSetCustom(ChooserState& chooser, ChooserPage page, bool enabled, int buttonText) {
    chooser.Page(page).canCustomise = enabled;
    chooser.Page(page).customText = buttonText;
    UpdateIfCurrent(chooser, page);
}

void TplPageSetDelete(ChooserState& chooser, ChooserPage page, bool enabled) {
    chooser.Page(page).canDelete = enabled;
    UpdateIfCurrent(chooser, page);
}

void TplPageSelect(ChooserState& chooser, ChooserPage page) {
    chooser.current = page;
    ShowDescription(chooser);
    TplUpdateButtons(chooser);
}

void*& TplPageState(ChooserState& chooser, ChooserPage page) {
    return chooser.Page(page).state;
}

FontRecord* TplChooserFont(const ChooserState& chooser) {
    return chooser.font.Get();
}

// The texts filled in at run time stand beside the dialog's own labels, so they take the dialog font's face.
FontRecord* TplCreateFont() {
    constexpr int kPoints = 8;
    FontDesc desc;
    desc.size = GfxScreenPixelsFromPoints(kPoints);
    desc.flags = MakeFontFlags(kWeightNormal, FontFamily::Swiss);
    const FontRecord* dialogFont = DlgGetFont();
    CopyText(desc.faceName,
             dialogFont && dialogFont->logFont.lfFaceName[0] ? dialogFont->logFont.lfFaceName : "MS Sans Serif");
    return FontCreate(nullptr, desc);
}

void TplShowText(HWND dialog, int id, FontRecord* font, const char* text) {
    std::string escaped(2 * std::strlen(text) + 1, '\0');
    WpvEscapeAmpersands(text, escaped);
    DgiSend(dialog, id, msg::SetFont, AsParam(font));
    DgiSetText(dialog, id, escaped.c_str());
}
