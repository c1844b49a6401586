// The design model: one `DesignRecord` for each design document.
//
// A sheet is divided into blocks, a block into cells, and every cell holds one design: five variation choices and a
// value for each of the block's items. What the template brings (layouts, item defaults, the record itself) lives in
// the heaps of a hidden template document; what the user made (saved contents, removed shapes) in those of the design
// document.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "designs/sheet.h"

struct BoardData;
struct Brush;
struct CustomTemplateEntry;
struct Document;
struct PageObject;
struct Paragraph;

inline constexpr int kMaxStocks = 64;
inline constexpr int kMaxDesignsPerBlock = 1125;

/// Stands for every block or every design in a range, and for none in a view.
inline constexpr int kAllBlocks = -1;
inline constexpr int kAllDesigns = -1;
inline constexpr int kNoDesign = -1;

template <typename T>
constexpr int CountOf(std::span<T> table) {
    return static_cast<int>(table.size());
}

/// Zoom steps in percent. A design opens at the middle one.
using ZoomSteps = std::array<int, 5>;
inline constexpr ZoomSteps kDefaultZoomSteps{50, 75, 100, 150, 200};
inline constexpr int kOpeningZoomStep = 2;
inline constexpr int kZoomToFit = -1;

struct StockEntry {
    bool coloured;
    COLORREF colour;
    PreviewOffsets previews;

    COLORREF Paper() const { return coloured ? colour : kWhitePaper; }
};

/// Files may hold other numbers, which mean paragraphs too.
enum class ItemKind : int16_t { Paragraphs = 1, Text = 2, Object = 4 };

constexpr ItemKind DsnItemClass(ItemKind kind) {
    return kind == ItemKind::Text || kind == ItemKind::Object ? kind : ItemKind::Paragraphs;
}

/// What an item shows. Only the member of the item's kind is ever set.
struct ItemContent {
    char* text;
    PageObject* object;
    Paragraph* paragraphs;

    explicit operator bool() const { return text || object || paragraphs; }
};

enum class ItemFlag : uint16_t { Present = 0x0001 };

/// One variable element of a block's designs. Objects name item n by the item key n + 1.
struct DesignItem {
    ItemKind kind;
    const char* name;
    const char* secondName;  ///< Differs from the name only in old templates.
    FlagSet<ItemFlag> flags;
    ItemContent defaultContent;  ///< In the template document.
};

inline constexpr int kNoParaFormat = -1;

/// The value of one item in one design.
struct CellItem {
    FlagSet<ItemFlag> flags;
    SIZE valuePair;     ///< For a picture: the box into which it was fitted.
    int paraFormat;     ///< The format that the last build gave its text.
    ItemContent saved;  ///< In the design document.
};

/// Artwork that depicts a stock on one side.
struct StockRendition {
    uint16_t flags;
    PageObject* objects;   ///< A chain in the design document.
    mutable bool laidOut;  ///< Its text is laid out when it is first drawn.

    int Side() const { return flags & kSideBit; }
    int Class() const { return flags >> kClassShift & kClassMask; }  ///< 0 is unspecified.

private:
    static constexpr int kSideBit = 1;
    static constexpr int kClassShift = 1;
    static constexpr int kClassMask = 3;
};

struct BlockStock {
    char name[40];
    std::span<StockRendition> renditions;
};

/// One bit for each stock, or for each font choice.
struct ChoiceMask {
    uint64_t bits;

    bool Has(int choice) const { return choice >= 0 && choice < kMaxStocks && (bits >> choice & 1); }
};

template <typename T>
using PerSide = std::array<T, kMaxSides>;

/// The arrays of the variants have one element for each item, and their indexes refer to the template document.
struct ObjectVariant {
    ChoiceMask stocks;
    PerSide<PageObject*> objects;
    PerSide<int16_t*> paraFormats;
};

template <typename Element>
struct ValueVariant {
    ChoiceMask stocks;
    PerSide<Element*> values;
};

struct ColourElement {
    uint8_t colour;
    int16_t borderSet;
};

using CharFormatVariant = ValueVariant<int16_t>;
using ColourVariant = ValueVariant<ColourElement>;

struct SizeVariant {
    ChoiceMask stocks;
    ChoiceMask fonts;
    PerSide<int16_t*> values;
};

/// The alternatives of one choice for different stocks; never empty.
template <typename Entry>
using VariantSet = std::span<Entry>;

struct DesignLayout {
    std::span<VariantSet<ObjectVariant>> accentSets;
    std::span<VariantSet<CharFormatVariant>> fontSets;
    std::span<VariantSet<SizeVariant>> sizeSets;
    std::span<VariantSet<ColourVariant>> colourSets;
    VariantSet<ObjectVariant> baseEntries;
};

/// One number for each of the five categories that a design chooses for itself.
struct DesignChoices {
    int layout;
    int accent;
    int font;
    int size;
    int colour;

    bool operator==(const DesignChoices&) const = default;
};

enum class CellFlag : uint16_t { Edited = 0x0001 };

struct DesignCell {
    /// The layout is an index; the others count sets from 1, with 0 for no variant. Beyond its table means the last.
    DesignChoices choices;
    FlagSet<CellFlag> flags;
    DesignChoices entries;         ///< The entry of each set that serves the stock; -1 forces a new lookup.
    std::span<int> removedShapes;  ///< Keys of layout shapes that the user deleted. Owned by this cell alone.
    int spare;                     ///< Only kept and stored.
    CellItem* items;               ///< One for each item of the block.
};

/// What the next build of a block's designs has to do. Whoever starts the build clears them afterwards.
enum class PendingChange : uint32_t {
    Stock = 0x0001,
    Layout = 0x0002,
    Accent = 0x0004,
    Font = 0x0008,
    Size = 0x0010,
    Colour = 0x0020,
    ObjectReturned = 0x0040,
    ObjectsToRemove = 0x0080,
    FirstBuild = 0x0400,
};

/// The changes that make a build copy the objects from the template anew.
inline constexpr FlagSet<PendingChange> kRegeneratingChanges{PendingChange::Layout, PendingChange::Accent,
                                                             PendingChange::ObjectReturned, PendingChange::FirstBuild};

struct DesignBlock {
    BlockGeometry geometry;
    BlockGeometry templateGeometry;  ///< Its label size is the one that the layouts were drawn for.
    std::span<DesignLayout> layouts;
    int designCount;
    DesignCell* cells;  ///< Cell 0 exists even before the block has a design. Resized with `DsnResizeCells`.
    std::span<DesignItem> items;
    std::span<BlockStock> stocks;
    std::span<int16_t> itemMap;  ///< For each item of the design file, its index among `items`, or -1.
    FlagSet<PendingChange> pending;
    bool allAlike;

    std::span<DesignCell> Designs() const { return {cells, static_cast<size_t>(designCount)}; }
    bool HasDesign(int design) const { return design >= 0 && design < designCount; }
};

enum class DesignViewMode : int16_t { FullSheet = 1, SingleDesign = 2 };

enum class VaryCategory : uint8_t { Stock = 1, Layout = 2, Accent = 4, Font = 8, Size = 16, Colour = 32 };

/// One line of the chooser that a template contributes.
struct TemplateListing {
    const char* category;
    const char* name;
    int stock;
};

struct TemplateCreator {
    int family;
    int version;

    bool operator==(const TemplateCreator&) const = default;
};

enum class DesignOrigin : uint8_t { Template = 1, UserDesign = 2, DesignFile = 4 };

/// What a design window was opened from, remembered for the next start of the program.
struct TemplateChoice {
    DesignOrigin kind;
    char path[kPathSize];
    bool blank;
    bool user;
    int stock;
};

struct DesignRecord : SheetOwner {
    Document* document;
    Document* templateDocument;
    BoardData* board;  ///< Null while no window shows the design.
    DesignViewMode viewMode;
    ZoomSteps zoomSteps;
    int storedZoom;     ///< The last zoom asked for, or `kZoomToFit`.
    bool singleChoice;  ///< Kept by the variation bar.
    bool textToolsEnabled;
    FlagSet<VaryCategory> varyMask;
    DesignChoices categoryMaxima;  ///< Worked out once by the variation bar.
    TemplateChoice templateChoice;

    char templatePath[kPathSize];  ///< Empty for a blank design.
    TemplateCreator creator;
    int creatorWord;
    std::array<uint8_t, 2> creatorFlags;
    std::span<TemplateListing> listings;
    std::array<const char*, 2> descriptions;
    const char* furtherText;
    char cachedDescription[kPathSize];  ///< See `DsnTemplateDescription`.
    std::span<CustomTemplateEntry> customTemplates;

    int stock;
    std::span<StockEntry> stocks;
    Brush* backgroundBrush;  ///< Null while a stock brush serves.

    SheetHeader sheet;
    SheetHeader templateSheet;
    std::array<DesignBlock, kMaxBlocks> blocks;

    std::span<DesignBlock> Blocks() { return std::span(blocks).first(sheet.blockCount); }
    std::span<const DesignBlock> Blocks() const { return std::span(blocks).first(sheet.blockCount); }
    bool HasBlock(int block) const { return block >= 0 && block < sheet.blockCount; }
    bool Varies() const { return !sheet.flags.Has(SheetFlag::NoVariation); }

    /// 1 while the plain layout is hidden. The variation bar and design files count layouts from this one.
    int FirstOfferedLayout() const { return Varies() && sheet.flags.Has(SheetFlag::PlainLayoutHidden) ? 1 : 0; }
};

/// The design of a design document; null for any other document, and while none is attached.
DesignRecord* DsnOf(const Document* document);

/// Work on a record that was found through a document or window is bracketed by these two.
inline bool DsnLock(const DesignRecord* design) {
    return design != nullptr;
}
inline void DsnUnlock(const DesignRecord*) {}

inline DesignBlock* DsnGetBlocks(DesignRecord* design) {
    return design ? design->blocks.data() : nullptr;
}

/// The cell that an object's keys name, or null when they name none.
DesignCell* DsnFindCell(DesignRecord& design, int block, int index);

/// Makes a stock current (a negative number keeps the current one) and gives the document its paper colour.
void DsnSetStockColour(DesignRecord& design, int stock);

/// A paper colour as the screen can fill with it.
COLORREF DsnScreenColour(COLORREF paper);

/// The rendition that suits a side and a class best; null only when the stock has none.
const StockRendition* DsnPickRendition(const BlockStock* stock, int side, int wantedClass);

/// Gives the document's pages the size and orientation of a sheet.
void DsnSetPageSize(Document& document, const SheetHeader& sheet);

/// Moves every object to its place on a new geometry. The caller stores that geometry in the record afterwards.
bool DsnApplySheet(DesignRecord& design, const SheetLayout& layout);

/// Frees the record with its template document. The design document must not use it any more.
void DsnFree(DesignRecord* design);
