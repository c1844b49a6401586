// What the dialogs of the drawn shapes share.
#pragma once

#include "dialogs/fields/runtime.h"
#include "document/border.h"
#include "objects/property_fields.h"

void ObjShowColours(DialogField& field, Document& doc, int colour);

/// Makes the button the checked one of a row of line samples, and hands it the focus if the first one has it.
void ObjStartOnSample(HWND dialog, int firstId, int count, int index);
void ObjDrawSampleButton(Document& doc, const GadgetDrawItem& item, const BorderLine& line, bool chosen);

/// A field for a line's width, and the consecutive buttons that show common ones. A width of 0 is no line.
struct WidthSamples {
    int widthField;
    int firstButtonField;
    std::span<const int16_t> widths;
};

/// The callback of a dialog that has nothing else to react to.
LRESULT ObjServeWidthSamples(const DialogEvent& event, Document& doc, const WidthSamples& samples);
