// The entries that a template, a custom template file and a user design contribute, and the way back from a design to
// the entry of its template.
#include <algorithm>

#include "designs/custom_templates.h"
#include "designs/design_file.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "document/document.h"
#include "foundation/memory_heap.h"
#include "foundation/util.h"
#include "res/designs.h"

namespace {

// Turns one file on disk into registry entries: a template file gives an entry for each of its
// listings plus its custom templates, a custom file one for each template in its set, and a user
// design file one entry. The builders allocate entries from the kind's tree, append texts and
// layouts to its pools and finish in RegAddEntry, so kind.tree must exist before they run. User
// designs are linked to their template by a search of the Templates kind, which therefore has to
// be loaded first.
constexpr size_t kMaxDescriptionNames = 12;

// The document on which a file is read only to learn about it.
class ScratchDocument : NonCopyable {
public:
    ScratchDocument() : document_(WpvCreateDocument(&kDesignPage)) {}
    ~ScratchDocument() {
        if (document_) {
            // The design pointer is held by the document, so it has to be read and freed before
            // the document goes.
            DsnFree(document_->design);
            WpvFreeDocument(document_);
        }
    }

    explicit operator bool() const { return document_ != nullptr; }
    Document& operator*() const { return *document_; }
    Document* operator->() const { return document_; }

private:
    Document* document_;
};

// Adds the entries of one file of the design templates.
class TemplateLister {
public:
    // The path is kept as a bare pointer and the kind as a reference, so both must outlive the
    // lister.
    TemplateLister(RegistryKind& kind, const char* path, const FileStamp& stamp)
        : kind_(kind), path_(path), stamp_(stamp) {}

    bool AddedAny() const { return addedAny_; }

    void AddTemplate(DesignRecord& design) {
        // Description and layout go into the pools once here; the entries of all listings then
        // share the two offsets.
        const std::string description = std::string(design.descriptions[0]) + "\n\n" + design.descriptions[1];
        TemplateEntry entry = NewEntry(description.c_str(), DsnGetLayout(design));
        for (const TemplateListing& listing : design.listings) {
            entry.stock = listing.stock;
            entry.paper = design.stocks[listing.stock].Paper();
            entry.previews = design.stocks[listing.stock].previews;
            Add(entry, listing.name, listing.category, image::TemplateLeaf);
            AddDerived(design, listing, entry.layout);
        }
    }

    void AddCustom(const CustomTemplateEntry& custom, int number, PoolOffset baseLayout, const char* name,
                   const char* category) {
        // Previews stay zeroed and the paper stays white, which agrees with the index file: it
        // stores no paper for a custom entry, and its reader sets white again.
        TemplateEntry entry = NewEntry(custom.description, custom.layout);
        entry.custom = true;
        entry.stock = custom.stock;
        entry.customNumber = number;
        entry.baseLayout = baseLayout;
        Add(entry, name, category, number > 0 ? image::DerivedTemplateLeaf : image::CustomTemplateLeaf);
    }

private:
    // A custom template stands beside each listing of its stock, unless the user has filed it somewhere.
    void AddDerived(const DesignRecord& design, const TemplateListing& listing, PoolOffset baseLayout) {
        const std::string_view baseName = listing.name;
        // Keeps the folder part of the listing's name: "Cards\Plum 101" gives "Cards\". Without a
        // backslash rfind returns npos, npos + 1 wraps to 0, and the prefix is empty.
        const std::string prefix(baseName.substr(0, baseName.rfind('\\') + 1));
        int number = 0;
        for (const CustomTemplateEntry& custom : design.customTemplates) {
            // Counted before the tests below, so the number is the 1-based place among all custom
            // templates of the design, including those skipped for this listing.
            ++number;
            if (custom.layout.sheet.flags.Has(SheetFlag::ChosenCategory)) {
                // This function runs once for each listing; comparing with the first one adds a
                // template filed by the user once instead of once per listing.
                if (&listing == design.listings.data())
                    AddCustom(custom, number, baseLayout, custom.name, custom.Category());
            } else if (custom.stock == listing.stock) {
                AddCustom(custom, number, baseLayout, (prefix + custom.name).c_str(), listing.category);
            }
        }
    }

    // Makes the values shared by several entries. Either offset may come back as kNoPoolOffset; a
    // missing description is accepted, while Add refuses an entry without a layout.
    TemplateEntry NewEntry(const char* description, const SheetLayout& layout) {
        TemplateEntry entry{};
        entry.kind = kind_.id;
        entry.stamp = stamp_;
        entry.paper = kWhitePaper;
        entry.description = RegPoolAppendText(kind_, pool::TemplateDescriptions, description);
        entry.layout = RegPoolAppendLayout(kind_, pool::TemplateLayouts, layout);
        return entry;
    }

    void Add(const TemplateEntry& values, const char* name, const char* category, int image) {
        // The layout is tested before allocating. The copy below overwrites the whole new entry,
        // including the kind that RegAllocEntryData set, which is why NewEntry fills in the kind
        // too.
        auto* entry = values.layout != kNoPoolOffset ? static_cast<TemplateEntry*>(RegAllocEntryData(kind_)) : nullptr;
        if (entry) {
            *entry = values;
            // RegAddEntry frees the entry when it cannot give it a node, so the entry must not be
            // used after this call. One success among several entries is enough for addedAny_.
            addedAny_ |= RegAddEntry(kind_, name, path_, category, *entry, image);
        }
    }

    RegistryKind& kind_;
    const char* path_;
    FileStamp stamp_;
    bool addedAny_ = false;
};

void DescribeUserDesign(RegistryKind& kind, DesignRecord& design, UserDesignEntry& entry) {
    // A design without a base template is not searched for; its node and template entry are both
    // null.
    entry.userDefined = design.sheet.flags.Has(SheetFlag::NoBaseTemplate);
    entry.templateNode = entry.userDefined ? nullptr : DsnTemplateNode(design);
    entry.templateEntry = static_cast<TemplateEntry*>(RegEntryOf(entry.templateNode));
    entry.description = RegPoolAppendText(kind, pool::UserDescriptions, DsnTemplateDescription(design));
    entry.layout = RegPoolAppendLayout(kind, pool::UserLayouts, DsnGetLayout(design));
    // Without stocks the entry keeps the white paper that the caller has set.
    if (!design.stocks.empty()) {
        entry.paper = design.stocks[design.stock].Paper();
        entry.previews = design.stocks[design.stock].previews;
    }
}

// The two texts by which the template is found again.
std::string TemplateNames(const UserDesignEntry& entry, const char* templatePath) {
    // Both forms hold exactly two terminated texts, since the index reader refuses a user entry
    // whose second text is absent. With a node they are its name and its file name; otherwise they
    // are the bare template name, or nothing for a user-defined design, and an empty text.
    if (entry.templateNode)
        return std::string(entry.templateNode->name) + '\0' + RegFileName(*entry.templateEntry) + '\0';
    return (entry.userDefined ? "" : RegBareName(templatePath)) + '\0' + '\0';
}

// Lowers the whole name and raises its first character, so "MY LABELS" becomes "My labels". An
// empty name passes a count of 0.
std::string Capitalised(std::string name) {
    GfxStrLower(name.data());
    CharUpperBuffA(name.data(), name.empty() ? 0 : 1);
    return name;
}

// "Plum 101" of "Plum 101 Address, white".
std::string_view ProductOf(std::string_view name) {
    // Cuts at the first space that follows a digit, so "A4 Plum 101" gives "A4". Starting at 1
    // keeps name[at - 1] in range; a name without such a space is returned whole.
    for (size_t at = 1; at < name.size(); ++at) {
        if (name[at] == ' ' && name[at - 1] >= '0' && name[at - 1] <= '9')
            return name.substr(0, at);
    }
    return name;
}

// The names under which the design's stock is listed; failing that, the template's first.
std::vector<std::string_view> StockNames(const DesignRecord& design) {
    // The result has at least one element, possibly an empty name, so callers may take front()
    // unchecked. The views refer to the listings' names and must not outlive them.
    std::vector<std::string_view> names;
    for (const TemplateListing& listing : design.listings) {
        if (listing.stock == design.stock)
            names.push_back(listing.name);
    }
    if (names.empty())
        names.push_back(design.listings.empty() ? "" : design.listings[0].name);
    return names;
}

}  // namespace

bool RegBuildTemplates(RegistryKind& kind, RegistryFiles files, const char* path, const FileStamp& stamp) {
    TemplateLister lister(kind, path, stamp);
    if (files == RegistryFiles::Custom) {
        // The set is read onto this heap, which has to last until the loop ends; what the entries
        // need is copied into the pools by then.
        const ScopedHeap heap(MemHeapCreate(heap_params::Templates));
        if (const CustomTemplateSet* set = heap ? CstReadSet(path, *heap, CustomBase::AsStored) : nullptr) {
            for (const CustomTemplateEntry& custom : set->entries)
                lister.AddCustom(custom, 0, 0, custom.name, custom.Category());
        }
    } else if (const ScratchDocument document; document) {
        // Stored in the scratch document so that its destructor frees the design on every way out.
        document->design = TplReadTemplate(*document, path, TemplateRead::Information);
        if (document->design)
            lister.AddTemplate(*document->design);
    }
    return lister.AddedAny();
}

bool RegBuildUserDesigns(RegistryKind& kind, RegistryFiles files, const char* path, const FileStamp& stamp) {
    const ScratchDocument document;
    if (files != RegistryFiles::Own || !document)
        return false;
    char missingTemplate[kPathSize];
    DesignRecord* design =
        DsnReadFile(*document, nullptr, nullptr, path, missingTemplate, KeepFile::Never) ? document->design : nullptr;
    // A design that cannot be read is still listed if the read reports a missing template. Such an
    // entry has only its name, stamp and template name.
    auto* entry = design || *missingTemplate ? static_cast<UserDesignEntry*>(RegAllocEntryData(kind)) : nullptr;
    if (!entry)
        return false;

    entry->stamp = stamp;
    // Offset 0 is a valid place in a pool, so an entry that is not described below needs these
    // explicit marks for "none".
    entry->description = entry->layout = kNoPoolOffset;
    entry->paper = kWhitePaper;
    if (design)
        DescribeUserDesign(kind, *design, *entry);
    // The design can be dereferenced here: the test above lets a null design through only when
    // missingTemplate is not empty.
    const std::string names = TemplateNames(*entry, *missingTemplate ? missingTemplate : design->templatePath);
    entry->templateNames = RegPoolAppend(kind, pool::UserTemplateNames, AsBytes(names));
    return RegAddEntry(kind, Capitalised(RegBareName(path)).c_str(), path, DsnText(str::UserDesignsFolder).c_str(),
                       *entry, image::UserDesignLeaf);
}

OutlineNode* DsnTemplateNode(const DesignRecord& design) {
    const std::string fileName = RegBareName(design.templatePath);
    const std::string_view stockName = StockNames(design).front();
    // The file name is compared without regard to case, the stock name exactly. The name comes
    // from entry.node, the entry's main node, because the same entry may also hang under the
    // sorted or favourites folder.
    return RegFindEntry(RegKind(RegistryId::Templates), [&](OutlineNode&, const RegistryEntry& entry) {
        return EqualNoCase(RegFileName(entry), fileName) && entry.node->name == stockName;
    });
}

const char* DsnTemplateDescription(DesignRecord& design) {
    // The first character doubles as the "already made" flag, so an empty description is worked
    // out again at each call. The pointer returned leads into the design.
    if (*design.cachedDescription)
        return design.cachedDescription;
    std::vector<std::string_view> products;
    std::string text;
    // Names that shorten to the same product count once: "Plum 101 Address, white", "Plum 101
    // Address, clear" and "Plum 205 Round" give "Plum 101/Plum 205".
    for (std::string_view name : StockNames(design)) {
        const std::string_view product = ProductOf(name);
        if (std::ranges::find(products, product) != products.end())
            continue;
        // The 1 stands for the slash, and >= leaves room for the terminator. The list ends at the
        // first product that does not fit, even if a later one would.
        if (products.size() == kMaxDescriptionNames || text.size() + 1 + product.size() >= kPathSize)
            break;
        text.append(products.empty() ? "" : "/").append(product);
        products.push_back(product);
    }
    CopyText(design.cachedDescription, text);
    return design.cachedDescription;
}
