// The chooser's first page: the design templates, with the favourites on top and a filter by category.
#include <algorithm>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "designs/chooser/pages.h"
#include "designs/previews/sheet_preview.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "dialogs/manager/items.h"
#include "document/preferences.h"
#include "foundation/profile_names.h"
#include "res/designs.h"
#include "runtime/messages.h"

namespace {

// Shows the registry's template tree, filtered by category and headed by the favourites, and turns
// the selected row into the user's choice. One state object serves the page from Init to End.
// Events change a field or the registry, after which ShowPath or ShowRow refills the list and
// TplSelectRow derives the node, the buttons, the description and the preview from the selected
// row. The list works on the registry's own nodes, so whatever replaces or relinks them must
// refresh the view before the old nodes go.
constexpr ChooserPage kPage = ChooserPage::Templates;
// The first item of the category list, which Category() reports as an empty name.
constexpr int kAllCategories = 0;
constexpr int kUseLastDesignType = 2;
constexpr size_t kCategorySize = 33;  // The settings keep a category's name to 32 characters.

// Climbs through the parents until one is generated or the root is passed, so a template at any
// depth below such a folder counts as well.
bool IsGeneratedFolder(const OutlineNode* node) {
    return node && (RegIsFavouritesFolder(*node) || RegIsSortedFolder(*node) || IsGeneratedFolder(node->parent));
}

// The settings keep a design type as 1 for a design that varies.
bool PrefersPlain() {
    // Type 0 is plain. A default of 2 defers to the last type used: 2 with a last type of 0 gives
    // true, while a default of 1 gives false whatever was used last.
    const AppPreferences& preferences = AppPrefs();
    return (preferences.defaultDesignType == kUseLastDesignType ? preferences.lastDesignType
                                                                : preferences.defaultDesignType) == 0;
}

// Must stay where it was created: the tree field points to view_, whose first root may be
// favourites_, and the category field gets the pointers in categoryTexts_.
class TemplatePageState : NonCopyable {
public:
    // Runs before there is a window, so it only fills fields. The categories come before the path
    // because ShowPath filters by the category field's value.
    TemplatePageState(std::span<DialogField> fields, ChooserState& chooser) : fields_(fields), chooser_(chooser) {
        char category[kCategorySize];
        char path[kPathSize];
        PnmGetString(ProfileName::Select, ProfileName::Category, "", category);
        PnmGetString(ProfileName::Select, ProfileName::PathSpec, "", path);
        fields_[template_page::ShowDesigns].SetChecked(AppPrefs().designFlags.Has(DesignPref::NewBackground));
        TplFillCategories(category);
        ShowPath(path);
    }

    LRESULT OnEvent(const DialogEvent& event) {
        switch (event.message) {
        case msg::PageSetUp:
            window_ = event.window;
            DgiSend(window_, template_page::id::Tree, msg::SetFont, AsParam(view_.font));
            // Repeats the selection now that window_ is set, so that the favourite button's text
            // and the preview follow as well.
            ShowRow(fields_[template_page::Tree].value);
            return dialog_reply::PushChanged;
        case msg::PageShown: TplPageSelect(chooser_, kPage); return dialog_reply::Nothing;
        case msg::DrawItem:
            // A preview that can't be drawn switches previews off, in the preferences too, rather
            // than failing again at every repaint.
            if (event.IsFor(template_page::Preview) && !TplDrawSheetPreview(event.DrawItem(), Entry()))
                ShowDesigns(false);
            return dialog_reply::Nothing;
        case WM_COMMAND: return event.field ? OnControl(event) : OnChooserButton(event);
        default: return dialog_reply::Nothing;
        }
    }

    // The settings are stored whatever the user did. `choice` is filled only when the selection is
    // wanted and has an entry; otherwise it stays untouched.
    void End(NewDesignChoice& choice, bool useSelection) {
        const bool plain = fields_[template_page::Plain].IsChecked();
        // Stores the user's wish and not the check box, which may show what the selected template
        // dictates. The number is inverted: plain_ true is stored as 0.
        AppPrefs().lastDesignType = !plain_;
        PnmSetInt(ProfileName::QVLayoutrix, ProfileName::LastDesignType, !plain_);
        PnmSetInt(ProfileName::QVLayoutrix, ProfileName::NewBackground,
                  fields_[template_page::ShowDesigns].IsChecked());
        PnmSetString(ProfileName::Select, ProfileName::Category, Category().c_str());
        PnmSetString(ProfileName::Select, ProfileName::PathSpec, SelectedPath().c_str());

        const TemplateEntry* entry = useSelection ? Entry() : nullptr;
        if (!entry)
            return;
        RegEntryPath(*node_, choice.path);
        choice.stock = entry->stock;
        choice.plain = plain;
        choice.custom = entry->custom;
        if (entry->custom)
            choice.layout = RegEntryLayout(*entry).value_or(SheetLayout{});
    }

private:
    // Asked for anew on each use, since a reload replaces the tree. It is null while no tree is
    // loaded.
    static OutlineTree* Registry() { return RegKind(RegistryId::Templates).tree; }

    // The folder is recognised only as the first root, the place that FirstCategory and
    // RemoveFavourite count on too.
    static OutlineNode* FavouritesFolder() {
        OutlineNode* first = Registry() ? Registry()->firstRoot : nullptr;
        return first && RegIsFavouritesFolder(*first) ? first : nullptr;
    }

    static OutlineNode* FirstCategory() {
        return FavouritesFolder() ? FavouritesFolder()->nextSibling : Registry() ? Registry()->firstRoot : nullptr;
    }

    TemplateEntry* Entry() const { return static_cast<TemplateEntry*>(RegEntryOf(node_)); }

    // A favourite is remembered by the place where it is really listed.
    std::string SelectedPath() const {
        // Only the folder's header is copied for the list, so its children still name the
        // registry's folder as their parent. The test for a parent keeps a root node from matching
        // when there is no favourites folder and both sides are null.
        const bool isFavourite = Entry() && node_->parent && node_->parent == FavouritesFolder();
        return TplNodePath(isFavourite ? Entry()->node : node_);
    }

    // Empty for all of them.
    std::string Category() const {
        const int index = fields_[template_page::Category].value;
        return index > kAllCategories && index < std::ssize(categories_) ? categories_[index] : "";
    }

    void TplFillCategories(const std::string& selected) {
        categories_.clear();
        for (const OutlineNode* node = FirstCategory(); node; node = node->nextSibling)
            categories_.push_back(node->name);
        // A registry without categories gets no "all" item either, and the list stays empty.
        if (!categories_.empty())
            categories_.insert(categories_.begin(), DsnText(str::AllTemplateTypes));
        // The pointers are taken only once categories_ is complete, because inserting or growing
        // would move the strings.
        categoryTexts_.clear();
        for (const std::string& name : categories_)
            categoryTexts_.push_back(name.c_str());

        DialogField& field = fields_[template_page::Category];
        // A name that is no longer there, or an empty one, selects all categories.
        const auto found = std::ranges::find(categories_, selected);
        field.SetTexts(categoryTexts_.data(), static_cast<int>(categoryTexts_.size()));
        field.SetValue(found != categories_.end() ? static_cast<int>(found - categories_.begin()) : kAllCategories);
    }

    // The list shows the registry's own nodes under a header of its own. The favourites' folder is a copy, so that it
    // can stand in front of any category while the registry's tree stays whole.
    void TplApplyCategory() {
        // Copies only the tree's header; the nodes remain the registry's. Without a registry the
        // view is empty.
        view_ = Registry() ? *Registry() : OutlineTree{};
        view_.font = TplChooserFont(chooser_);
        view_.firstRoot = FirstCategory();
        // The result is used unchecked: a category's name comes from this same tree, so it has to
        // be found. That holds only if TplFillCategories runs after every change of tree and
        // before this.
        if (const std::string category = Category(); !category.empty())
            view_.firstRoot = TreeFindChild(*Registry(), nullptr, category.c_str(), TreeMissing::Fail)->firstChild;
        if (const OutlineNode* folder = FavouritesFolder()) {
            favourites_ = *folder;
            // Puts the copy in front and links it to the former first root. If the chosen category
            // starts with A, the list reads favourites, A and so on, while the registry's folder
            // still leads to the first category.
            favourites_.nextSibling = std::exchange(view_.firstRoot, &favourites_);
        }
    }

    // TplApplyCategory overwrites the copy with the registry's folder, so the open or closed state
    // has to be written back first. The test skips a copy that is not in the list.
    void KeepFavouritesOpenState() {
        if (OutlineNode* folder = FavouritesFolder(); folder && view_.firstRoot == &favourites_)
            folder->flags = favourites_.flags;
    }

    void ShowPath(const std::string& path) {
        TplApplyCategory();
        // This row is taken as counted with the favourites closed. Opening them moves each row
        // below the folder down by the number of favourites: row 3 with four favourites becomes 7,
        // while row 0, the folder itself, stays.
        const int row = TplSelectPath(view_, path.c_str());
        // The favourites are there to be seen.
        favourites_.flags.Set(NodeFlag::Expanded);
        ShowRow(view_.firstRoot == &favourites_ && row > 0 ? RowAfterOpeningFavourites(row) : row);
    }

    int RowAfterOpeningFavourites(int row) const {
        for (const OutlineNode* child = favourites_.firstChild; child; child = child->nextSibling)
            ++row;
        return row;
    }

    // Refills the list.
    void ShowRow(int row) {
        TplNodeOpen(view_);
        DialogField& tree = fields_[template_page::Tree];
        tree.SetTree(&view_);
        // Has to precede TplSelectRow, which finds the node from this value.
        tree.SetValue(row);
        TplSelectRow();
    }

    // Follows the row that the list has selected.
    void TplSelectRow() {
        // Null when the row holds no node; the code below has to work without a selection.
        node_ = TreeVisibleNode(view_, fields_[template_page::Tree].value);
        TplUpdateSelection();
        const TemplateEntry* entry = Entry();
        TplPageSetText(
            chooser_, kPage,
            entry ? RegPoolText(RegKind(entry->kind), pool::TemplateDescriptions, entry->description) : nullptr);
        // Before the dialog is up, the fields and the chooser's page data carry the whole state.
        if (window_) {
            DgiSetTextId(window_, template_page::id::Favourite,
                         FavouriteNode() ? str::RemoveFavorite : str::AddFavorite);
            DgiInvalidate(window_, template_page::id::Preview);
            DrtRefresh(window_);
        }
    }

    void TplUpdateSelection() {
        const TemplateEntry* entry = Entry();
        const bool usable = entry && !node_->IsFolder();
        // No entry or no readable layout means no flags, which leaves the user no choice of type.
        const FlagSet<SheetFlag> flags =
            entry ? RegEntryLayout(*entry).value_or(SheetLayout{}).sheet.flags : FlagSet<SheetFlag>();
        const bool hasChoice = usable && flags.HasAll({SheetFlag::PlainLayoutHidden, SheetFlag::DesignTypeChoice});
        fields_[template_page::Favourite].Enable(usable);
        fields_[template_page::Plain].Enable(hasChoice);
        // With a choice the box shows the user's wish, otherwise what the layout dictates. If
        // plain_ is true, a layout with neither flag shows an unchecked, disabled box, yet plain_
        // is kept and returns with the next template that leaves the choice.
        fields_[template_page::Plain].SetChecked(hasChoice ? plain_ : flags.Has(SheetFlag::PlainLayoutHidden));

        const bool custom = entry && entry->custom;
        TplPageSetDelete(chooser_, kPage, custom);
        // A folder will do here, as a new template can be started in it, but generated folders
        // hold no place of their own to store one.
        TplPageSetCustom(chooser_, kPage, node_ && !IsGeneratedFolder(node_),
                         custom ? str::ModifyButton : str::CustomButton);
        TplPageSetValue(chooser_, kPage, usable);
    }

    // Keeps preference, field and control alike; it is called both for a click and after a failed
    // drawing.
    void ShowDesigns(bool show) {
        AppPrefs().designFlags.Assign(DesignPref::NewBackground, show);
        fields_[template_page::ShowDesigns].SetChecked(show);
        DgiSetCheck(window_, template_page::id::ShowDesigns, show);
        DgiInvalidate(window_, template_page::id::Preview);
    }

    // The link to the favourite that stands for the selected template. A template that is listed twice may have two
    // entries, so it is known by its file and name.
    OutlineNode** FavouriteNode() const {
        // Walks over the links instead of the nodes, so that the caller can unhook the favourite
        // without knowing its predecessor. Both comparisons ignore case.
        OutlineNode* folder = Entry() ? FavouritesFolder() : nullptr;
        for (OutlineNode** link = folder ? &folder->firstChild : nullptr; link && *link; link = &(*link)->nextSibling) {
            if (EqualNoCase((*link)->name, node_->name) &&
                EqualNoCase(RegFileName(*RegEntryOf(*link)), RegFileName(*Entry())))
                return link;
        }
        return nullptr;
    }

    void AddFavourite(std::vector<Favourite>& stored) {
        OutlineNode* folder =
            FavouritesFolder() ? FavouritesFolder() : RegAddFavouritesFolder(*Registry(), NodeFlag::Expanded);
        // The favourite shares the entry of the listed template. If the folder or the node can't
        // be made, `stored` stays as it was and is merely written back.
        if (!folder || !TreeAddNode(*Registry(), folder, node_->name, Entry(), {}, {}, TreeNodeImageId(*node_)))
            return;
        Entry()->marks.Set(EntryMark::Favourite);
        stored.push_back({RegFileName(*Entry()), node_->name});
    }

    void RemoveFavourite(OutlineNode*& link, std::vector<Favourite>& stored) {
        // The mark has to go first, since the next line makes `link` refer to the following
        // favourite. The node is unhooked but not freed here, so node_ may still point to it while
        // the list is refilled.
        RegEntryOf(link)->marks.Clear(EntryMark::Favourite);
        link = link->nextSibling;
        // An empty folder leaves the root list. FavouritesFolder() is null from then on, which the
        // loop below allows for.
        if (!FavouritesFolder()->firstChild)
            Registry()->firstRoot = FavouritesFolder()->nextSibling;

        // A stored name that no longer exists stood for this entry too, so only what the folder still shows is kept.
        stored.clear();
        for (const OutlineNode* node = FavouritesFolder() ? FavouritesFolder()->firstChild : nullptr; node;
             node = node->nextSibling)
            stored.push_back({RegFileName(*RegEntryOf(node)), node->name});
    }

    void TplToggleFavourite() {
        if (!Entry())
            return;
        // Has to come before the folder changes and before TplApplyCategory copies it again.
        KeepFavouritesOpenState();
        std::vector<Favourite> stored = RegStoredFavourites();
        if (OutlineNode** link = FavouriteNode())
            RemoveFavourite(*link, stored);
        else
            AddFavourite(stored);
        RegStoreFavourites(stored);

        TplApplyCategory();
        // The selected node is looked up again because rows shift when a favourite comes or goes.
        // If it was itself the favourite removed, there is no row and the one above is taken: 3
        // becomes 2, and 0 stays 0.
        const int row = TplRowOf(view_, node_);
        ShowRow(row >= 0 ? row : std::max(fields_[template_page::Tree].value - 1, 0));
    }

    // Builds the registries anew. The old trees go only when no list shows them any more.
    void TplTemplatePageReload(const std::string& path) {
        // Read first, as the refill below replaces the names it is taken from.
        const std::string category = Category();
        RegistryKind& templates = RegKind(RegistryId::Templates);
        RegistryKind& userDesigns = RegKind(RegistryId::UserDesigns);
        // The selection points into the tree that is about to be replaced.
        node_ = nullptr;
        // Both handles destroy their trees at the end of the function, after ShowPath and
        // TplUserPageReload have moved the two lists to the new ones.
        const ScopedHandle<OutlineTree*, TreeDestroy> oldTemplates(RegDetachTree(templates));
        const ScopedHandle<OutlineTree*, TreeDestroy> oldUserDesigns(RegDetachTree(userDesigns));
        // The favourites are loaded only when both registries are there.
        if (RegRebuild(templates) && RegLoad(userDesigns))
            RegLoadFavourites();
        // The filter survives only if the path lies within it: "Cards" is kept for "Cards\Mine"
        // and dropped for "Labels\Mine", which it would hide. The backslash keeps "Card" from
        // matching "Cards\Mine".
        TplFillCategories(path.starts_with(category + '\\') ? category : "");
        ShowPath(path);
        TplUserPageReload(chooser_);
    }

    LRESULT OnControl(const DialogEvent& event) {
        const bool clicked = event.Code() == button_code::Clicked;
        if (event.IsFor(template_page::Tree)) {
            TplSelectRow();
        } else if (event.IsFor(template_page::Category) && event.Code() == combo_code::SelectionChanged) {
            // The field holds the new category already while node_ is still the old selection, so
            // the same template is selected again where the new filter shows it.
            ShowPath(SelectedPath());
        } else if (clicked && event.IsFor(template_page::Favourite)) {
            TplToggleFavourite();
        } else if (clicked && event.IsFor(template_page::Plain)) {
            // The only place where the wish changes; selecting a template merely changes the box.
            plain_ = event.field->IsChecked();
        } else if (clicked && event.IsFor(template_page::ShowDesigns)) {
            ShowDesigns(event.field->IsChecked());
        }
        return dialog_reply::Nothing;
    }

    LRESULT OnChooserButton(const DialogEvent& event) {
        if (event.Id() == chooser_dialog::id::Search) {
            // Searches the filtered view, starting from the selection. Without a match the list
            // stays as it is.
            if (const OutlineNode* found =
                    TplFindNode(event.window, view_, node_, *PointerFrom<TemplateSearch>(event.lParam)))
                ShowRow(TplRevealNode(view_, *found));
        } else if (event.Id() == chooser_dialog::id::Custom && node_) {
            // Needs a node but no entry, so that a folder can start a new template. Without a
            // result nothing is reloaded.
            if (const auto path = TplCustomTemplate(event.window, *node_))
                TplTemplatePageReload(*path);
        } else if (event.Id() == chooser_dialog::id::Delete && Entry()) {
            // SelectedPath() is evaluated before the reload starts, while the old tree is still
            // there to read.
            if (TplDeleteTemplate(event.window, *node_))
                TplTemplatePageReload(SelectedPath());
        } else if (event.Id() == chooser_dialog::id::Info && Entry()) {
            TplInfoDialog(event.window, *Entry(), *node_, nullptr);
        }
        return dialog_reply::Nothing;
    }

    std::span<DialogField> fields_;
    ChooserState& chooser_;
    HWND window_ = nullptr;
    // The list's own header over the registry's nodes, built anew by TplApplyCategory.
    OutlineTree view_;
    OutlineNode favourites_;
    OutlineNode* node_ = nullptr;
    bool plain_ = PrefersPlain();  ///< The user's wish, for the templates that leave the choice.
    std::vector<std::string> categories_;
    // Points into categories_ and must be rebuilt whenever that changes.
    std::vector<const char*> categoryTexts_;
};

TemplatePageState* StateOf(ChooserState& chooser) {
    return static_cast<TemplatePageState*>(TplPageState(chooser, kPage));
}

}  // namespace

void TplTemplatePageInit(std::span<DialogField> fields, ChooserState& chooser) {
    // The chooser's slot holds the only pointer to the object, which TplTemplatePageEnd must
    // delete.
    TplPageState(chooser, kPage) = new TemplatePageState(fields, chooser);
}

// The question is answered with yes for every button and without touching the page's state.
LRESULT TplTemplatePageProc(const DialogEvent& event) {
    // Without a window, this is the question whether the page has a use for a button.
    return event.window ? StateOf(event.State<ChooserState>())->OnEvent(event) : 1;
}

// Must be called once for each Init, even after a cancel, since it stores the settings and frees
// the state. The slot isn't cleared, so the page can take no events afterwards.
void TplTemplatePageEnd(NewDesignChoice& choice, bool useSelection, ChooserState& chooser) {
    StateOf(chooser)->End(choice, useSelection);
    delete StateOf(chooser);
}
