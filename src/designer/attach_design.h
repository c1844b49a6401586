// Making the design record of a document, and joining it to the document, its view and its board.
#pragma once

#include "designs/design_file.h"

struct DesignSource {
    const char* templatePath = "";
    int stock = 0;
    bool plain = false;                    ///< The wish for a design that does not vary; the template may overrule it.
    bool generate = false;                 ///< Build the first designs. Otherwise they come from a file.
    const ZoomSteps* blankZoom = nullptr;  ///< Makes a blank design on `layout`, without reading a template.
    const SheetLayout* layout = nullptr;   ///< In place of the template's geometry.
    GivenFlags layoutFlags = GivenFlags::Keep;
};

/// Null on failure. Without a rulers frame the design gets no board.
DesignRecord* DcmAttachDesign(HWND rulersFrame, Document& document, DocView& view, const DesignSource& source);

/// The view mode and the zoom with which the preferences and the template want a design to open.
void DcmSetOpeningViewMode(Document& document, DocView& view);
void DcmSetOpeningZoom(const DesignRecord& design, DocView& view);
