// A document in a plain window of its own, at actual size and with the first page's corner in the window's. Points are
// given in page units; multiples of 25 fall on whole pixels.
#pragma once

#include <vector>

#include "support/test_document.h"

struct GuideList;

/// Takes objects of a page into a new group on it, in front, whose links leave them as they are.
GroupObject& MakeGroup(Document& doc, int page, std::initializer_list<PageObject*> members);

class TestCanvas : public TestDocument {
public:
    explicit TestCanvas(Tool tool = Tool::Select, SIZE pixels = {640, 480});
    ~TestCanvas();

    /// A rectangle with a thin black outline, or an ellipse, in front of the first page's other objects.
    ShapeObject& AddShape(const RECT& box, ObjectType type = ObjectType::Rectangle);
    LineObject& AddLine(const RECT& ends, int penWidth = 17);
    EffectObject& AddEffect(const RECT& box, const char* text);

    /// A guide across every page at `shared` and one of the first page's own at `own`, with nothing to undo yet; the
    /// first page's own list.
    GuideList*& AddHorizontalGuides(int shared, int own);

    /// Takes objects of the first page into a new group, whose links leave them as they are.
    GroupObject& Group(std::initializer_list<PageObject*> members);

    /// `keys` are the MK_ flags of the keys that are held.
    void Press(POINT point, int keys = 0);
    void MoveTo(POINT point, int keys = 0);
    void Release(POINT point, int keys = 0);
    void Click(POINT point, int keys = 0);
    void Drag(POINT from, POINT to, int keys = 0);

    /// Paints the whole window, directly or band by band.
    void Paint();
    void PaintInBands();

    /// What the window shows.
    COLORREF ColourAt(POINT point) const;
    std::vector<uint32_t> Pixels() const;

    POINT InWindow(POINT point) const;
};
