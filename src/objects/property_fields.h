// What the properties dialogs of all page objects share: positions, margins, turning, and the checks of them.
#pragma once

#include "dialogs/fields/editing.h"
#include "document/page_object.h"
#include "objects/editing/drag_rect.h"

/// The dialogs show positions from the origin of the label that the object lies on.
class ShownPositions {
public:
    ShownPositions(DocView& view, int page);

    /// For an object in the text, whose coordinates count from the corner of its flow's area.
    void CountFromCorner();

    /// The design's bounds, in such positions.
    const RECT& Bounds() const { return bounds_; }
    SIZE Size() const { return {Width(bounds_), Height(bounds_)}; }

    /// Shows a point of the page in two fields that accept any point of the design.
    void Show(DialogField& x, DialogField& y, POINT point) const;
    POINT Read(const DialogField& x, const DialogField& y) const;

private:
    POINT origin_;
    RECT bounds_;
};

/// The positions of the four fields that show a rectangle.
struct BoxFields {
    int left, top, width, height;

    /// The size may be up to that of the design.
    void Show(DialogFields fields, const ShownPositions& positions, const RECT& box) const;
    RECT Read(DialogFields fields, const ShownPositions& positions) const;
    SIZE Size(DialogFields fields) const { return {fields[width].value, fields[height].value}; }
    void LimitSize(DialogFields fields, SIZE largest) const;

    /// Moves the corner so that the rectangle turns about its centre.
    void Turn(DialogFields fields, int oldAngle, int newAngle) const;
    /// Whether the turned rectangle lies inside the design; if not, the user is told.
    bool CheckInside(HWND dialog, DialogFields fields, const ShownPositions& positions, int angle) const;
};

/// The positions of the four fields that show margins.
struct MarginFields {
    int left, top, right, bottom;

    void Show(DialogFields fields, const Margins& margins) const;
    Margins Read(DialogFields fields) const;
    void Limit(DialogFields fields, SIZE largest) const;

    /// Whether the margins leave room inside that size; if not, the user is shown the string.
    bool CheckFit(HWND dialog, DialogFields fields, SIZE size, int textId) const;
};

/// Between an object's insets, which include its lines, and the margins inside the lines that the dialogs show.
Margins ObjMarginsInside(const Margins& insets, const BorderBox& border);
Margins ObjInsetsAround(const Margins& margins, const BorderBox& border);

/// The lists of wrap modes have one entry for the two that let text flow beside.
void ObjShowWrapMode(DialogField& field, const PageObject& object);
void ObjReadWrapMode(const DialogField& field, PageObject& object);

/// Disables the fields from `first` to `last`.
void ObjDisableFields(DialogFields fields, int first, int last);

/// Come before and after a dialog's changes to an object.
void ObjBeginPropertyChange(DocView& view, PageObject& object);
void ObjEndPropertyChange(DocView& view, PageObject& object);
