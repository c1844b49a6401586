// The template registry: three trees that list what a new document can be made from (design templates, the user's own
// designs, database templates). Each is built from the files of the template folder and cached in an index file there.
//
// A node with data is an entry, one without is a folder. Entries keep their texts as offsets into the kind's pools.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "designs/design.h"

struct OutlineNode;
struct OutlineTree;
struct RegistryKind;

enum class RegistryId : uint8_t { Templates, UserDesigns, Databases };

using PoolOffset = uint16_t;
inline constexpr PoolOffset kNoPoolOffset = 0xFFFF;

/// What the pools of each kind hold.
namespace pool {
inline constexpr int FileNames = 0;
inline constexpr int TemplateDescriptions = 1;
inline constexpr int TemplateLayouts = 2;
inline constexpr int UserTemplateNames = 1;
inline constexpr int UserDescriptions = 2;
inline constexpr int UserLayouts = 3;
inline constexpr int DatabaseFirstTexts = 1;
inline constexpr int DatabaseSecondTexts = 2;
}  // namespace pool

/// Tells whether a file changed since it was indexed.
struct FileStamp {
    uint16_t date;
    uint16_t time;
    uint32_t sizeLow;
    uint32_t sizeHigh;

    bool operator==(const FileStamp&) const = default;
};

enum class EntryMark : uint32_t { Favourite = 1, FileFound = 2 };

struct RegistryEntry {
    RegistryId kind;
    PoolOffset fileName;  ///< Without folder and extension.
    OutlineNode* node;    ///< The first of the nodes that show the entry.
    FlagSet<EntryMark> marks;
    FileStamp stamp;
};

/// One stock of a template file, or one custom template.
struct TemplateEntry : RegistryEntry {
    bool custom;
    int stock;
    COLORREF paper;           ///< Not for custom templates,
    PreviewOffsets previews;  ///< which take both from their base.
    int customNumber;         ///< Counted from 1 in its file; 0 for the only one of a file of its own.
    PoolOffset baseLayout;    ///< The layout of the template that a numbered custom template was made from.
    PoolOffset description;
    PoolOffset layout;
};

struct UserDesignEntry : RegistryEntry {
    bool userDefined;          ///< Made without a base template.
    PoolOffset templateNames;  ///< Two texts: the template's entry name and its file name.
    PoolOffset description;
    PoolOffset layout;
    OutlineNode* templateNode;  ///< Null, like the entry, when the template is not installed.
    TemplateEntry* templateEntry;
    COLORREF paper;
    PreviewOffsets previews;
};

struct DatabaseEntry : RegistryEntry {
    PoolOffset firstText;
    PoolOffset secondText;
};

/// The two sorts of files of a kind.
enum class RegistryFiles : uint8_t { Own, Custom };

/// Adds the entries of one file, and tells whether there were any.
using RegistryBuilder = bool (*)(RegistryKind& kind, RegistryFiles files, const char* path, const FileStamp& stamp);

struct RegistryKind {
    RegistryId id;
    OutlineTree* tree;
    const char* indexName;
    char folder[kPathSize];  ///< Ends in a backslash.
    const char* extension;
    std::array<std::span<uint8_t>, 4> pools;
    int poolCount;
    RegistryBuilder builder;
    bool rebuild;  ///< The next load reads the folder, not the index.
    int title;     ///< String number.
    char customPrefix[8];
    const char* customExtension;  ///< Null for a kind without custom files.
};

RegistryKind& RegKind(RegistryId id);

/// Fills in the three kinds for the template folder of the preferences. Needs no window.
void RegSetupKinds();

enum class RegistryLoad : uint8_t { First, Reload };

bool RegLoadAll(RegistryLoad load);
OutlineTree* RegLoad(RegistryKind& kind);
void RegFree(RegistryKind& kind);
void RegPoolFree(RegistryKind& kind, int pool);

/// Empties a kind, but leaves its tree, with the pools and entries in it, to a caller that still shows it.
OutlineTree* RegDetachTree(RegistryKind& kind);

/// Frees a kind and builds it anew from its folder.
OutlineTree* RegRebuild(RegistryKind& kind);

/// Makes the "Personal Favorites" folder from the settings.
void RegLoadFavourites();

/// Both give `kNoPoolOffset` when there is nothing to append or no room for it. A text is appended with its zero.
PoolOffset RegPoolAppend(RegistryKind& kind, int pool, std::span<const uint8_t> bytes);
PoolOffset RegPoolAppendText(RegistryKind& kind, int pool, const char* text);

/// The text at an offset; an empty one for none.
const char* RegPoolText(const RegistryKind& kind, int pool, PoolOffset offset);

/// A new, empty entry of the type that goes with the kind.
RegistryEntry* RegAllocEntryData(RegistryKind& kind);

/// Lists an entry under a category (folder names joined by backslashes). It takes the entry over, also on failure.
bool RegAddEntry(RegistryKind& kind, const char* name, const char* path, const char* category, RegistryEntry& entry,
                 int image);

enum class RegistryExtension : uint8_t { Own, Custom, None };

void RegFilePath(const RegistryKind& kind, RegistryExtension extension, const char* name, std::span<char> out);

/// The file of a node's entry; a folder writes nothing.
void RegEntryPath(const OutlineNode& node, std::span<char> out);

/// The first folder of the design templates, and the one in each top-level folder that lists all its entries.
bool RegIsFavouritesFolder(const OutlineNode& node);
bool RegIsSortedFolder(const OutlineNode& node);

/// Null for a folder or no node.
RegistryEntry* RegEntryOf(const OutlineNode* node);
const char* RegFileName(const RegistryEntry& entry);

/// The sheet of a template or user design.
std::optional<SheetLayout> RegEntryLayout(const RegistryEntry& entry);

/// The node of the template and stock that a design was made from, or null.
OutlineNode* DsnTemplateNode(const DesignRecord& design);

/// The product names of the design's stock, such as "Plum 101/Plum 102".
const char* DsnTemplateDescription(DesignRecord& design);
