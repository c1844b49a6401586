// Looking a design's choices up in the variant tables of its block.
#pragma once

#include "designs/variation.h"

/// What a design is built from. All are null for a block without layouts, and the last three for "no variant".
struct ChosenVariants {
    const ObjectVariant* objects = nullptr;  ///< The accent's, or else the base entry's.
    const CharFormatVariant* fonts = nullptr;
    const SizeVariant* sizes = nullptr;
    const ColourVariant* colours = nullptr;
    DesignChoices entries{};  ///< The place of each in its set.

    ItemStyles Styles(int side) const;
};

ChosenVariants VarLookUp(const DesignBlock& block, const DesignChoices& choices, int stock);

/// The categories in which two sets of choices or entries differ.
FlagSet<PendingChange> VarDifferences(const DesignChoices& a, const DesignChoices& b);

/// Destroys the objects of a page that are marked for removal, closing the gaps that they leave in groups.
void VarRemoveMarkedObjects(Document& document, DocView& view, int page);
