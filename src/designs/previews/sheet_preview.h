// The picture of a whole sheet in the chooser and the stock editor: the paper, its labels, and the stored previews.
#pragma once

#include <string>

#include "designs/registry.h"

struct GadgetDrawItem;

struct SheetPicture {
    SheetLayout layout;
    COLORREF paper = kWhitePaper;
    std::string previewFile;  ///< Empty for no previews.
    PreviewOffsets previews{};
    SheetLayout base;  ///< The labels that the previews were made for; they are centred on others.
    std::string textAbove;
    std::string textBelow;
};

/// Answers an owner-draw request; without a picture only the background is drawn. False when a preview failed.
bool TplDrawSheet(const GadgetDrawItem& item, const SheetPicture* picture);

/// The picture of a template or user design; nothing for an entry without a layout.
std::optional<SheetPicture> TplSheetPicture(const RegistryEntry* entry);

/// The same two in one, with the texts that tell of a sheet's orientation and sides.
bool TplDrawSheetPreview(const GadgetDrawItem& item, const RegistryEntry* entry);

/// The stock from which a custom template was made, or null; any other entry is its own base.
const TemplateEntry* TplBaseEntry(const TemplateEntry& entry);
