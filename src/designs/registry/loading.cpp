// Loading a kind from its index or, behind a progress window, from the files of its folder; and the favourites.
#include <algorithm>

#include "controls/gadget.h"
#include "database/database_registry.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "foundation/file_system.h"
#include "foundation/profile_names.h"
#include "foundation/util.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "res/designs.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

// Supplies a kind's tree, from its index if that still matches the folder, otherwise by running
// the kind's builder over each file found and writing a new index. Templates are loaded before
// user designs, whose entries point into the template tree, and a rebuild of the first forces one
// of the second. Favourites are kept in the profile as pairs of file name and entry name; once the
// trees are loaded, they are matched to template entries and shown as extra nodes in a folder of
// their own.
constexpr int kWhole = 100;
constexpr int kFavouriteNameSize = 256;

class ProgressWindow : NonCopyable {
public:
    explicit ProgressWindow(int title) {
        // Both statics are set before the window is created, because Procedure reads the title
        // while handling WM_INITDIALOG, during the creation itself.
        title_ = title;
        percent_ = 0;
        window_ = DlgCreateModeless(AppMainModule, index_progress_dialog::Dialog, GetFocus(), Procedure);
        // The building loop handles no messages, so painting has to be forced here and in Show.
        // Without a window the build simply runs on unseen.
        if (window_)
            UpdateWindow(window_);
    }
    ~ProgressWindow() {
        if (window_)
            DestroyWindow(window_);
    }

    void Show(int percent) {
        // The new value is stored in any case, but painting happens only when it differs: a
        // thousand files cause about a hundred repaints.
        if (std::exchange(percent_, percent) == percent || !window_)
            return;
        DgiInvalidate(window_, index_progress_dialog::id::Bar);
        UpdateWindow(window_);
    }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            DrtCentre(window);
            DgiSetText(window, index_progress_dialog::id::Text,
                       DsnFormat(str::BuildingIndex, DsnText(title_).c_str()).c_str());
        } else if (message == msg::DrawItem) {
            const GadgetDrawItem& item = *PointerFrom<GadgetDrawItem>(lParam);
            DrawBar(*item.context, item.rect);
        }
        return 0;
    }

    static void DrawBar(DrawContext& context, const RECT& rect) {
        constexpr int kFrame = 2;
        const RECT inner = Inflated(rect, -kFrame, -kFrame);
        // With an inner width of 200 and 25 percent, the filled part ends 50 to the right of
        // inner.left.
        const int done = inner.left + UtilMulDiv(Width(inner), percent_, kWhole);
        const auto fill = [&](RECT part, StockBrush brush) { GfxFillRect(context, part, BrushGetStock(brush)); };
        // The six rectangles cover the whole bar without overlapping, so no background has to be
        // erased first. At 0 percent the filled part is empty, at 100 the rest is.
        fill({rect.left, rect.top, rect.right, inner.top}, StockBrush::ButtonShadow);
        fill({rect.left, inner.top, inner.left, rect.bottom}, StockBrush::ButtonShadow);
        fill({inner.left, inner.bottom, rect.right, rect.bottom}, StockBrush::ButtonHighlight);
        fill({inner.right, inner.top, rect.right, inner.bottom}, StockBrush::ButtonHighlight);
        fill({inner.left, inner.top, done, inner.bottom}, StockBrush::Highlight);
        fill({done, inner.top, inner.right, inner.bottom}, StockBrush::ButtonFace);
    }

    // A dialog procedure has no user data, and only one of these windows is ever open.
    static inline int title_ = 0;
    static inline int percent_ = 0;
    HWND window_;
};

struct FoundFile {
    // Tells the builder which of the kind's two sets of files this one belongs to, and so how to
    // read it.
    RegistryFiles files;
    std::string name;
    FileStamp stamp;
};

void FindFiles(const RegistryKind& kind, RegistryFiles files, std::vector<FoundFile>& result) {
    const bool custom = files == RegistryFiles::Custom;
    const char* extension = custom ? kind.customExtension : kind.extension;
    char pattern[kPathSize];
    // Gives a pattern such as "TEMPLATE\*.LBT"; for custom files the prefix stands before the
    // asterisk.
    FormatText(pattern, "%s%s*%s", kind.folder, custom ? kind.customPrefix : "", extension);
    FileFindData found;
    for (bool more = FileFindFirst(pattern, found); more; more = FileFindNext(found)) {
        // The size is split into its low and high 32 bits, the form in which the index stores it.
        const FileStamp stamp{found.dosDate, found.dosTime, static_cast<uint32_t>(found.size),
                              static_cast<uint32_t>(found.size >> 32)};
        if (!found.attributes.Has(FileAttribute::Folder))
            result.push_back({files, found.name, stamp});
    }
}

std::vector<FoundFile> FilesOf(const RegistryKind& kind) {
    std::vector<FoundFile> files;
    // Own files come first and are therefore built before the custom ones. A kind without a custom
    // extension has only its own.
    FindFiles(kind, RegistryFiles::Own, files);
    if (kind.customExtension)
        FindFiles(kind, RegistryFiles::Custom, files);
    return files;
}

bool IndexIsCurrent(const RegistryKind& kind) {
    // The design templates come with the program, and change only through it; none at all is a damaged index.
    if (kind.id == RegistryId::Templates)
        return kind.tree->firstRoot != nullptr;
    const std::vector<FoundFile> files = FilesOf(kind);
    const auto unchanged = [&](const FoundFile& file) { return RegCheckFile(file.name.c_str(), kind, file.stamp); };
    // An empty folder has an index without entries, which stays current while the folder stays empty.
    return std::ranges::all_of(files, unchanged) && !RegCheckFile(nullptr, kind, {});
}

void BuildFromFolder(RegistryKind& kind) {
    const std::vector<FoundFile> files = FilesOf(kind);
    // No progress window appears for an empty folder; the tree just stays empty.
    if (files.empty())
        return;
    ProgressWindow progress(kind.title);
    int done = 0;
    for (const FoundFile& file : files) {
        char path[kPathSize];
        // The names found already carry their extension, so none is added.
        RegFilePath(kind, RegistryExtension::None, file.name.c_str(), path);
        // The result is ignored: a file that yields no entry is passed over and the others are
        // still listed.
        kind.builder(kind, file.files, path, file.stamp);
        // Counting before the division lets the last file reach 100; the fourth of eight shows 50.
        progress.Show(UtilMulDiv(++done, kWhole, static_cast<int>(files.size())));
    }
    TreeSortFoldersFirst(*kind.tree);
}

// A renamed entry is still found by its file.
OutlineNode* FindFavourite(const RegistryKind& kind, const Favourite& favourite) {
    OutlineNode* sameFile = nullptr;
    // An exact match of file and name ends the search with that node. Otherwise the last node seen
    // with the same file is returned, or null if the file is not listed.
    RegFindEntry(kind, [&](OutlineNode& node, const RegistryEntry& entry) {
        if (!EqualNoCase(RegFileName(entry), favourite.fileName))
            return false;
        sameFile = &node;
        return EqualNoCase(node.name, favourite.name);
    });
    return sameFile;
}

}  // namespace

OutlineTree* RegLoad(RegistryKind& kind) {
    // Reading an index appends to the pools, so they must be empty first.
    RegFree(kind);
    if (!kind.rebuild && RegReadIndex(kind) && IndexIsCurrent(kind))
        return kind.tree;

    // An index that was read but proved out of date has filled the tree and pools, which must go
    // before building.
    RegFree(kind);
    kind.rebuild = false;
    // Entries of user designs point to template nodes and entries that no longer exist once the
    // templates are rebuilt. The flag makes the next load of the user designs ignore their index.
    if (kind.id == RegistryId::Templates)
        RegKind(RegistryId::UserDesigns).rebuild = true;
    kind.tree = TreeCreate();
    if (!kind.tree)
        return nullptr;
    BuildFromFolder(kind);
    // A failed write is not an error for the caller, who still gets the tree; the next load then
    // has to build again.
    RegWriteIndex(kind);
    return kind.tree;
}

OutlineTree* RegRebuild(RegistryKind& kind) {
    kind.rebuild = true;
    return RegLoad(kind);
}

bool RegLoadAll(RegistryLoad load) {
    if (load == RegistryLoad::Reload) {
        // User designs are freed before the templates, as their entries point into the template
        // tree.
        for (RegistryId id : {RegistryId::UserDesigns, RegistryId::Templates, RegistryId::Databases})
            RegFree(RegKind(id));
    }
    if (!RegLoad(RegKind(RegistryId::Templates)) || !RegLoad(RegKind(RegistryId::UserDesigns)))
        return false;
    // Comes after RegLoad has written any new index, so the favourites folder is not part of that
    // file.
    RegLoadFavourites();
    DbRegistryLoad();
    return true;
}

std::vector<Favourite> RegStoredFavourites() {
    std::vector<Favourite> favourites;
    const int count = PnmGetInt(ProfileName::UserStock, ProfileName::ItemCount, 0);
    // The stored count is capped at INT16_MAX, and a negative one gives an empty list.
    for (int number = 0; number < std::min(count, int{INT16_MAX}); ++number) {
        char fileName[kPathSize];
        char name[kFavouriteNameSize];
        PnmGetStringN(ProfileName::UserStock, ProfileName::StockKey, number, "", fileName);
        PnmGetStringN(ProfileName::UserStock, ProfileName::StockName, number, "", name);
        favourites.push_back({fileName, name});
    }
    return favourites;
}

void RegStoreFavourites(const std::vector<Favourite>& favourites) {
    const int count = static_cast<int>(favourites.size());
    // The old count must be read before the new one is stored below. With five favourites before
    // and three now, numbers 0 to 2 get their texts and 3 and 4 are passed null.
    const int oldCount = static_cast<int>(RegStoredFavourites().size());
    for (int number = 0; number < std::max(count, oldCount); ++number) {
        const Favourite* kept = number < count ? &favourites[number] : nullptr;
        PnmSetStringN(ProfileName::UserStock, ProfileName::StockKey, number, kept ? kept->fileName.c_str() : nullptr);
        PnmSetStringN(ProfileName::UserStock, ProfileName::StockName, number, kept ? kept->name.c_str() : nullptr);
    }
    PnmSetInt(ProfileName::UserStock, ProfileName::ItemCount, count);
}

OutlineNode* RegAddFavouritesFolder(OutlineTree& tree, FlagSet<NodeFlag> flags) {
    // RegIsFavouritesFolder recognises the folder by this same text, so the two must stay in step.
    return TreeAddNode(tree, nullptr, DsnText(str::PersonalFavorites).c_str(), nullptr, flags | NodeFlag::Pinned, {},
                       image::TemplateLeaf);
}

void RegLoadFavourites() {
    RegistryKind& kind = RegKind(RegistryId::Templates);
    std::vector<Favourite> favourites = RegStoredFavourites();
    // Favourites whose file is no longer listed are dropped, and the profile is rewritten only if
    // there were any.
    if (std::erase_if(favourites, [&](const Favourite& favourite) { return !FindFavourite(kind, favourite); }) > 0)
        RegStoreFavourites(favourites);
    OutlineNode* folder = favourites.empty() ? nullptr : RegAddFavouritesFolder(*kind.tree, {});
    if (!folder)
        return;

    for (const Favourite& favourite : favourites) {
        // Not null, because the unmatched favourites were removed above and nodes are only added
        // since.
        const OutlineNode& node = *FindFavourite(kind, favourite);
        RegistryEntry& entry = *RegEntryOf(&node);
        // Two favourites can lead to the same entry, for instance after a renaming; the mark keeps
        // it from being shown twice.
        if (entry.marks.Has(EntryMark::Favourite))
            continue;
        entry.marks.Set(EntryMark::Favourite);
        // The new node shares the entry, while entry.node still names the original one. The label
        // is the entry's present name, not the one stored with the favourite.
        TreeAddNode(*kind.tree, folder, entry.node->name, &entry, {}, {}, TreeNodeImageId(node));
    }
}
