// The chooser's Custom, Modify and Delete buttons.
#include <algorithm>

#include "designs/chooser/pages.h"
#include "designs/custom_templates.h"
#include "designs/previews/sheet_preview.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "dialogs/message_box.h"
#include "document/document.h"
#include "foundation/memory_heap.h"
#include "res/designs.h"

namespace {

// One label of an inch on Letter paper.
constexpr SheetLayout kStartingLayout{
    {.flags = SheetFlag::NoBaseTemplate,
     .width = kLetterPage.right,
     .height = kLetterPage.bottom,
     .blockCount = 1,
     .sides = 1,
     .parts = 1},
    {{{.columns = 1, .rows = 1, .originX = 600, .originY = 600, .labelWidth = 1200, .labelHeight = 1200}}}};

// The file that holds the custom templates of an entry's template, or the entry itself.
std::string CustomFileOf(const TemplateEntry& entry) {
    char path[kPathSize];
    RegFilePath(RegKind(entry.kind), RegistryExtension::Custom, RegFileName(entry), path);
    return path;
}

}  // namespace

// A custom template is edited in place. Any other entry serves as the base of a new template, and
// a node without an entry supplies only its path while the editor starts from kStartingLayout. The
// result is nullopt alike for a missing heap, a cancelled editor and a failed save.
std::optional<std::string> TplCustomTemplate(HWND owner, const OutlineNode& selected) {
    const auto* entry = static_cast<const TemplateEntry*>(RegEntryOf(&selected));
    const bool modifies = entry && entry->custom;
    const TemplateEntry* base = entry ? TplBaseEntry(*entry) : nullptr;
    const std::optional<SheetPicture> picture = TplSheetPicture(entry);
    const std::string folder = TplNodePath(&selected, {PathOption::WithoutLeaf, PathOption::WithoutSortedFolder});
    const std::string description =
        modifies ? RegPoolText(RegKind(entry->kind), pool::TemplateDescriptions, entry->description)
                 : DsnText(str::NewTemplateDescription);
    // Declared before `custom`, which holds the heap's handle, so it is destroyed after it. The
    // description and the picture live just as long, which keeps the pointers taken from them
    // valid through the editor and the save.
    const ScopedHeap heap(MemHeapCreate(heap_params::Templates));
    if (!heap)
        return std::nullopt;

    CustomTemplateEntry custom;
    custom.heap = heap.Get();
    custom.name = modifies ? selected.name : "";
    custom.description = description.c_str();
    custom.categories = folder;
    // An empty path counts as no category rather than as one without a name.
    custom.categoryCount = folder.empty() ? 0 : 1;
    custom.layout = picture ? picture->layout : kStartingLayout;
    StockEditorBase editorBase{.hasLayout = picture.has_value(), .title = base ? base->node->name : nullptr};
    if (base && picture) {
        custom.stock = entry->stock;
        custom.paper = picture->paper;
        custom.previews = picture->previews;
        editorBase.blocks = picture->base.Blocks();
        editorBase.previewFile = picture->previewFile.c_str();
    }
    // The short circuit keeps a cancelled editor from saving. Number 0 goes with a new template,
    // so a modified one passes at least 1: customNumber 0 becomes 1, and 3 stays 3.
    if (!CstStockDialog(owner, custom, editorBase) ||
        !CstSaveEntry(entry ? CustomFileOf(*entry).c_str() : "", modifies ? std::max(entry->customNumber, 1) : 0,
                      custom))
        return std::nullopt;

    // Read after the editor has run, because these flags come from the layout it leaves behind.
    // Place "Labels" and name "Mine" give "Labels\Mine"; without a place the name stands alone.
    const bool filed = custom.layout.sheet.flags.HasAny({SheetFlag::NoBaseTemplate, SheetFlag::ChosenCategory});
    const std::string place = filed ? custom.Category() : base ? TplNodePath(base->node->parent) : folder;
    return place.empty() ? custom.name : place + '\\' + custom.name;
}

// The node must have an entry, since it is dereferenced unchecked. A template that is not custom
// returns false without a question, and so does any answer but Yes; a true result means the caller
// has to reload.
bool TplDeleteTemplate(HWND owner, const OutlineNode& selected) {
    const auto& entry = *static_cast<const TemplateEntry*>(RegEntryOf(&selected));
    return entry.custom &&
           MsgBox(owner, DsnFormat(str::DeleteTemplateQuestion, entry.node->name).c_str(),
                  DsnText(str::DeleteTemplateCaption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES &&
           CstDeleteEntry(CustomFileOf(entry).c_str(), entry.customNumber);
}
