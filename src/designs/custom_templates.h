// Custom templates: sheet geometries that the user measured out. Those made from a template are kept in the ".LBC"
// file of its name, each of the others in a file "__cuNNNN.lbc".
//
// A file is only ever replaced by a complete new one, and one that cannot be read is left alone.
#pragma once

#include <span>
#include <string_view>

#include "designs/design.h"

struct MemHeap;

inline constexpr char kCustomTemplateExtension[] = ".LBC";

struct CustomTemplateEntry : SheetOwner {
    CustomTemplateEntry() : SheetOwner{SheetOwnerKind::Layout} {}

    MemHeap* heap = nullptr;  ///< Owns the three texts.
    const char* name = "";
    const char* description = "";
    int categoryCount = 0;
    std::string_view categories = "";  ///< The paths, each ended by a zero; the last zero is not counted.
    int stock = 0;                     ///< The stock of the base template.
    COLORREF paper = kWhitePaper;
    PreviewOffsets previews{};
    SheetLayout layout;

    /// The first category path.
    const char* Category() const { return categories.data(); }
};

struct CustomTemplateSet {
    int kind;
    char name[16];
    std::span<CustomTemplateEntry> entries;
};

/// A terminated copy for an entry; null without memory.
const char* CstCopyText(MemHeap& heap, std::string_view text);

/// The custom template file of a template; for an empty path, a free name in the template folder (or an empty one).
void CstFilePath(const char* templatePath, std::span<char> out);

enum class CustomBase : uint8_t { AsStored, HasTemplate };

/// Null when the file is missing, foreign or damaged. Everything is allocated from the heap.
CustomTemplateSet* CstReadSet(const char* path, MemHeap& heap, CustomBase base);
bool CstWriteSet(const char* path, const CustomTemplateSet& set);

/// Loads a template's custom templates into its record, bringing them in line with it. False when it has none.
bool CstApplyToTemplate(DesignRecord& design, const char* templatePath);

/// These two take the path as `CstFilePath` does, count entries from 1, and report their failures.
/// Saving with the number 0, or one beyond the end, appends.
bool CstSaveEntry(const char* path, int number, const CustomTemplateEntry& entry);
bool CstDeleteEntry(const char* path, int number);
