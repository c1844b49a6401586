// The chooser's second page: the designs that the user has saved as templates.
#include "designs/chooser/pages.h"
#include "designs/previews/sheet_preview.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "dialogs/manager/items.h"
#include "foundation/profile_names.h"
#include "res/designs.h"
#include "runtime/messages.h"

namespace {

// Runs the page from a state object that hangs in the chooser's slot for it. Init creates the
// state and loads the tree, the page procedure answers the dialog's events, and End remembers the
// selection, hands over the choice and frees the state. Loading and clicks in the tree both end in
// one selection step, which derives the current node from the tree's row and updates the page's
// value, description and preview.
constexpr ChooserPage kPage = ChooserPage::UserDesigns;

struct UserDesignPageState {
    std::span<DialogField> fields;
    // Null until the page is set up. The first load happens before that, hence the tests ahead of
    // redrawing.
    HWND window = nullptr;
    OutlineTree view;  ///< The registry's nodes, in the chooser's font.
    // Set anew by `TplUserSelect` after each load, since a node from the previous view may no
    // longer exist.
    OutlineNode* node = nullptr;

    // The cast holds because the view is only ever filled from the registry of user designs.
    const UserDesignEntry* Entry() const { return static_cast<const UserDesignEntry*>(RegEntryOf(node)); }
};

UserDesignPageState& StateOf(ChooserState& chooser) {
    // Valid only between `TplUserPageInit` and `TplUserPageEnd`, as the slot is dereferenced
    // without a test.
    return *static_cast<UserDesignPageState*>(TplPageState(chooser, kPage));
}

// A design made without a template, or from a custom one, gets a fixed text; one whose template is
// known gets that template's description; otherwise the text names the file that is missing.
std::string TplUserDescription(const UserDesignEntry& entry) {
    const RegistryKind& templates = RegKind(RegistryId::Templates);
    if (entry.userDefined || (entry.templateEntry && entry.templateEntry->custom))
        return DsnText(str::MadeWithoutTemplate);
    if (entry.templateEntry)
        return RegPoolText(templates, pool::TemplateDescriptions, entry.templateEntry->description);

    // When the template was missing from the start, its file's name stands in the place of its entry's.
    const char* fileName = RegTemplateFileName(entry);
    if (!fileName || !*fileName)
        fileName = RegPoolText(RegKind(entry.kind), pool::UserTemplateNames, entry.templateNames);
    char path[kPathSize];
    RegFilePath(templates, RegistryExtension::Own, fileName, path);
    return DsnFormat(str::BaseTemplateMissing, path);
}

void TplUserSelect(ChooserState& chooser) {
    UserDesignPageState& page = StateOf(chooser);
    // The field's value is a row among the visible nodes, so it fits only the folders' present
    // open or closed state.
    page.node = TreeVisibleNode(page.view, page.fields[user_design_page::Tree].value);
    const UserDesignEntry* entry = page.Entry();
    // A design whose template is missing gives false here, yet the next line still shows its
    // description, which tells what is missing. Folders give false too.
    TplPageSetValue(chooser, kPage, entry && !page.node->IsFolder() && (entry->userDefined || entry->templateEntry));
    TplPageSetText(chooser, kPage, entry ? TplUserDescription(*entry).c_str() : nullptr);
    if (page.window)
        DgiInvalidate(page.window, user_design_page::id::Preview);
}

}  // namespace

void TplUserPageInit(std::span<DialogField> fields, ChooserState& chooser) {
    // The slot must be filled before the reload, which fetches the state from it.
    TplPageState(chooser, kPage) = new UserDesignPageState{fields};
    TplUserPageReload(chooser);
}

void TplUserPageReload(ChooserState& chooser) {
    UserDesignPageState& page = StateOf(chooser);
    const OutlineTree* registry = RegKind(RegistryId::UserDesigns).tree;
    // The tree record is copied so that the chooser's font can be set without touching the
    // registry's own. Without a registry tree the view is empty.
    page.view = registry ? *registry : OutlineTree{};
    page.view.font = TplChooserFont(chooser);

    char path[kPathSize];
    PnmGetString(ProfileName::Select, ProfileName::UserPath, "", path);
    DialogField& tree = page.fields[user_design_page::Tree];
    tree.SetTree(&page.view);
    // The selection comes from the path in the profile, not from the current node, which a changed
    // registry may have dropped. If the path leads nowhere, row 0 is selected.
    tree.SetValue(TplSelectPath(page.view, path));
    TplNodeOpen(page.view);
    // Must follow the tree's new value and folder states, from which it works out the node.
    TplUserSelect(chooser);
    if (page.window)
        DrtRefresh(page.window);
}

LRESULT TplUserPageProc(const DialogEvent& event) {
    if (!event.window)
        return 0;
    auto& chooser = event.State<ChooserState>();
    UserDesignPageState& page = StateOf(chooser);
    if (event.message == msg::PageSetUp) {
        // From here on, selecting and reloading also redraw.
        page.window = event.window;
        DgiSend(page.window, user_design_page::id::Tree, msg::SetFont, AsParam(page.view.font));
    } else if (event.message == msg::PageShown) {
        TplPageSelect(chooser, kPage);
    } else if (event.message == msg::DrawItem && event.IsFor(user_design_page::Preview)) {
        TplDrawSheetPreview(event.DrawItem(), page.Entry());
    } else if (event.IsCommand() && event.IsFor(user_design_page::Tree)) {
        // Opening or closing a folder shifts the rows, so the node is looked up afresh on every
        // command of the tree.
        TplUserSelect(chooser);
    } else if (event.IsCommand() && event.Id() == chooser_dialog::id::Info && page.Entry()) {
        const UserDesignEntry& entry = *page.Entry();
        TplInfoDialog(event.window, entry, *page.node,
                      RegPoolText(RegKind(entry.kind), pool::UserDescriptions, entry.description));
    }
    return dialog_reply::Nothing;
}

void TplUserPageEnd(NewDesignChoice& choice, bool useSelection, ChooserState& chooser) {
    const UserDesignPageState& page = StateOf(chooser);
    // Stored even if the selection isn't used, so the next chooser starts at the same place.
    // Without a node the stored path is empty.
    PnmSetString(ProfileName::Select, ProfileName::UserPath, TplNodePath(page.node).c_str());
    if (useSelection && page.Entry()) {
        // Cleared first so that nothing from an earlier choice remains. When the selection isn't
        // used, the caller's choice is left untouched.
        choice = {};
        choice.userDesign = true;
        RegEntryPath(*page.node, choice.path);
    }
    // Has to stay last: `page` refers to the object freed here.
    delete &page;
}
