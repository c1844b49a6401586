#include "database/chooser_page.h"

#include "controls/outline_tree.h"
#include "designs/chooser/pages.h"
#include "designs/registry.h"
#include "dialogs/manager/items.h"
#include "foundation/profile_names.h"
#include "res/designs.h"
#include "runtime/messages.h"

namespace {

constexpr ChooserPage kPage = ChooserPage::Databases;

struct DatabasePageState {
    std::span<DialogField> fields;
    HWND window = nullptr;
    OutlineTree view;  ///< The registry's nodes, in the chooser's font.
    OutlineNode* node = nullptr;

    const DatabaseEntry* Entry() const { return static_cast<const DatabaseEntry*>(RegEntryOf(node)); }
};

DatabasePageState& StateOf(ChooserState& chooser) {
    return *static_cast<DatabasePageState*>(TplPageState(chooser, kPage));
}

void FollowSelection(ChooserState& chooser) {
    DatabasePageState& page = StateOf(chooser);
    page.node = TreeVisibleNode(page.view, page.fields[database_page::Tree].value);
    const DatabaseEntry* entry = page.Entry();
    const RegistryKind& kind = RegKind(RegistryId::Databases);
    TplPageSetValue(chooser, kPage, entry && !page.node->IsFolder());
    TplPageSetText(chooser, kPage, entry ? RegPoolText(kind, pool::DatabaseFirstTexts, entry->firstText) : nullptr);
    if (page.window) {
        TplShowText(page.window, database_page::id::Fields, page.view.font,
                    entry ? RegPoolText(kind, pool::DatabaseSecondTexts, entry->secondText) : "");
    }
}

void OnPageSetUp(ChooserState& chooser, HWND window) {
    DatabasePageState& page = StateOf(chooser);
    page.window = window;
    DgiSend(window, database_page::id::Tree, msg::SetFont, AsParam(page.view.font));
    FollowSelection(chooser);
}

}  // namespace

void DbOpenPageInit(std::span<DialogField> fields, ChooserState& chooser) {
    const OutlineTree* registry = RegKind(RegistryId::Databases).tree;
    auto* page = new DatabasePageState{.fields = fields, .view = registry ? *registry : OutlineTree{}};
    TplPageState(chooser, kPage) = page;
    page->view.font = TplChooserFont(chooser);

    char path[kPathSize];
    PnmGetString(ProfileName::Select, ProfileName::DatabasePath, "", path);
    DialogField& tree = fields[database_page::Tree];
    tree.SetTree(&page->view);
    tree.SetValue(TplSelectPath(page->view, path));
    TplNodeOpen(page->view);
    FollowSelection(chooser);
}

LRESULT DbOpenPageProc(const DialogEvent& event) {
    if (!event.window)
        return dialog_reply::Nothing;
    auto& chooser = event.State<ChooserState>();
    DatabasePageState& page = StateOf(chooser);
    if (event.message == msg::PageSetUp) {
        OnPageSetUp(chooser, event.window);
    } else if (event.message == msg::PageShown) {
        TplPageSelect(chooser, kPage);
    } else if (event.IsCommand() && event.IsFor(database_page::Tree)) {
        FollowSelection(chooser);
    } else if (event.IsCommand() && event.Id() == chooser_dialog::id::Info && page.Entry()) {
        TplInfoDialog(event.window, *page.Entry(), *page.node, "");
    }
    return dialog_reply::Nothing;
}

void DbOpenPageEnd(NewDesignChoice& choice, bool useSelection, ChooserState& chooser) {
    const DatabasePageState& page = StateOf(chooser);
    PnmSetString(ProfileName::Select, ProfileName::DatabasePath, TplNodePath(page.node).c_str());
    if (useSelection && page.Entry()) {
        choice = {};
        RegEntryPath(*page.node, choice.path);
    }
    delete &page;
    TplPageState(chooser, kPage) = nullptr;
}
