// What the dialogs of the drawn shapes share.
#pragma once

#include "dialogs/fields/runtime.h"
#include "document/border.h"
#include "objects/editing/drag_rect.h"

/// The dialogs show positions from the origin of the label that the shape lies on.
class ShownPositions {
public:
    ShownPositions(DocView& view, int page);

    /// The design's bounds, in such positions.
    const RECT& Bounds() const { return bounds_; }

    /// Shows a point of the page in two fields that accept any point of the design.
    void Show(DialogField& x, DialogField& y, POINT point) const;
    POINT Read(const DialogField& x, const DialogField& y) const;

private:
    POINT origin_;
    RECT bounds_;
};

void ObjShowColours(DialogField& field, Document& doc, const DocView& view, int colour);

/// Makes the button the checked one of a row of line samples, and hands it the focus if the first one has it.
void ObjStartOnSample(HWND dialog, int firstId, int count, int index);
void ObjDrawSampleButton(Document& doc, const GadgetDrawItem& item, const BorderLine& line, bool chosen);

/// A list of the wrap modes.
void ObjShowWrapMode(DialogField& field, const PageObject& object);
void ObjReadWrapMode(const DialogField& field, PageObject& object);

/// A field for a line's width, and the consecutive buttons that show common ones. A width of 0 is no line.
struct WidthSamples {
    int widthField;
    int firstButtonField;
    std::span<const int16_t> widths;
};

/// The callback of a dialog that has nothing else to react to.
LRESULT ObjServeWidthSamples(const DialogEvent& event, Document& doc, const WidthSamples& samples);
