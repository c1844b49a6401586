/*
 * Puts a document's view into a bare popup window so that tests can add objects, move the mouse
 * and read back pixels. The window finds its view through GWLP_USERDATA, which the constructor
 * sets before the first paint. Mouse calls go straight to the view's handlers instead of through
 * the message queue, while Paint goes through WM_PAINT and PaintInBands calls the painter itself.
 * Points count from the first page's corner, and InWindow turns them into pixels for input and for
 * ColourAt alike.
 */
#include "support/test_canvas.h"

#include <gtest/gtest.h>

#include "docwin/module.h"
#include "docwin/mouse.h"
#include "docwin/scrolling.h"
#include "docwin/view.h"
#include "foundation/undo_slot.h"
#include "objects/allocation.h"
#include "objects/editing/guides.h"
#include "objects/effects/text_effect.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "objects/painting/page_painter.h"
#include "objects/shapes/shapes.h"
#include "runtime/modules.h"
#include "support/pixels.h"
#include "text/border_dialogs.h"

namespace {

constexpr char kCanvasClass[] = "TestCanvas";

LRESULT CALLBACK CanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = PointerFrom<DocView>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages sent during CreateWindowExA arrive before the view's pointer is stored, so they
    // must get the default handling.
    if (message != WM_PAINT || !view)
        return DefWindowProcA(window, message, wParam, lParam);
    RndPaintWindow(*view->document, *view);
    return 0;
}

HWND CreateCanvasWindow(SIZE size) {
    const WNDCLASSA windowClass = {
        .lpfnWndProc = CanvasProc, .hInstance = AppMainModule, .lpszClassName = kCanvasClass};
    // With a second canvas this fails because the class exists already; the first registration
    // then serves for the new window too.
    RegisterClassA(&windowClass);
    // Off the pattern grid, where bands have to line themselves up.
    return CreateWindowExA(0, kCanvasClass, "", WS_POPUP | WS_VISIBLE, 13, 21, size.cx, size.cy, nullptr, nullptr,
                           AppMainModule, nullptr);
}

}  // namespace

TestCanvas::TestCanvas(Tool tool, SIZE pixels) {
    view.dc = nullptr;
    view.window = CreateCanvasWindow(pixels);
    SetWindowLongPtrA(view.window, GWLP_USERDATA, AsParam(&view));
    WpvGetDC(view);
    WpvInitView(view);
    view.tool = view.previousTool = tool;
    view.textTool = IsTextTool(tool);
    view.selectionShown = true;
    // With the origin at the first page's corner, InWindow({0, 0}) is pixel (0, 0).
    view.originX = 0;
    view.originY = doc.pages[0].top;
    doc.cellLimit = {kDefaultPage.page.right, kDefaultPage.page.bottom};
    Paint();
}

TestCanvas::~TestCanvas() {
    // The base class frees the document after this body, so the undo slot is emptied while the
    // objects it may refer to still exist.
    UndoDiscard();
    WpvReleaseDC(view);
    // The view forgets the handle before the window is destroyed, so the base class's WpvFreeView
    // finds no window in it.
    DestroyWindow(std::exchange(view.window, nullptr));
}

ShapeObject& TestCanvas::AddShape(const RECT& box, ObjectType type) {
    ShapeObject& shape = *ObjNew<ShapeObject>(doc);
    ObjInitShape(type, shape, box, 0);
    shape.outline = BdrPresetLine(1);
    EXPECT_TRUE(ObjLinkToPage(doc, shape, nullptr, 0));
    return shape;
}

EffectObject& TestCanvas::AddEffect(const RECT& box, const char* text) {
    EffectObject& effect = *ObjNew<EffectObject>(doc);
    ObjInitShape(ObjectType::TextEffect, effect, box, 0);
    TfxInitObject(doc, effect, text, {Width(box), Height(box)});
    ObjLinkToPage(doc, effect, nullptr, 0);
    return effect;
}

LineObject& TestCanvas::AddLine(const RECT& ends, int penWidth) {
    LineObject& line = *ObjNew<LineObject>(doc);
    line.type = ObjectType::Line;
    line.penWidth = penWidth;
    ObjSetLineEnds(line, ends);
    EXPECT_TRUE(ObjLinkToPage(doc, line, nullptr, 0));
    return line;
}

// Returns the page's pointer by reference, so a test still sees the current list after the tested
// code has replaced or cleared it.
GuideList*& TestCanvas::AddHorizontalGuides(int shared, int own) {
    EXPECT_TRUE(SnapAddHGuide(doc, 0, shared));
    GuideList*& list = doc.pages[0].horizontalGuides;
    list = static_cast<GuideList*>(ObjAlloc(doc, GuideList::SizeFor(1)));
    list->count = 1;
    list->Positions()[0] = own;
    // Adding the shared guide may have left something to undo.
    UndoDiscard();
    return list;
}

// The members must be linked to a page already, since each is unlinked there before it joins the
// group. The bounds come last because the group starts with an empty box.
GroupObject& MakeGroup(Document& doc, int page, std::initializer_list<PageObject*> members) {
    GroupObject& group = *ObjNew<GroupObject>(doc);
    ObjInitShape(ObjectType::Group, group, {}, page);
    EXPECT_TRUE(ObjLinkToPage(doc, group, nullptr, page));
    PageObject* last = nullptr;
    for (PageObject* member : members) {
        ObjUnlinkFromPage(doc, *member);
        // Passes the previous member along: for {a, b, c} the calls get null, a and b, which keeps
        // the given order.
        GrpAddMember(group, *member, std::exchange(last, member));
    }
    group.memberCount = static_cast<int>(members.size());
    group.table = ObjNew<GroupMemberEntry>(doc, members.size());
    GrpFillMemberTable(group, group.table, group.memberCount);
    GrpUpdateBounds(doc, group);
    return group;
}

GroupObject& TestCanvas::Group(std::initializer_list<PageObject*> members) {
    return MakeGroup(doc, 0, members);
}

void TestCanvas::Press(POINT point, int keys) {
    // CanvasProc passes no focus or activation messages to the view, so the flags are set by hand.
    view.active = view.hasFocus = true;
    WpvMouseDown(view, keys | MK_LBUTTON, InWindow(point));
}

void TestCanvas::MoveTo(POINT point, int keys) {
    WpvMouseMove(doc, Flow(), view, InWindow(point), keys, true);
}

void TestCanvas::Release(POINT point, int keys) {
    WpvMouseUp(view, keys, InWindow(point));
}

void TestCanvas::Click(POINT point, int keys) {
    Press(point, keys);
    Release(point, keys);
}

// The keys count from the first move on, not for the press. A drag from {100, 100} to {300, 200}
// passes through {200, 150}, so the view sees movement before it reaches the end point.
void TestCanvas::Drag(POINT from, POINT to, int keys) {
    Press(from);
    MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2}, keys | MK_LBUTTON);
    MoveTo(to, keys | MK_LBUTTON);
    Release(to, keys);
}

void TestCanvas::Paint() {
    // RDW_UPDATENOW has WM_PAINT handled before the call returns, so the pixels can be read
    // straight afterwards.
    RedrawWindow(view.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TestCanvas::PaintInBands() {
    // The loop has no step of its own: it ends when RndPaintNextBand sets the state to Idle.
    for (view.bandState = BandState::Requested; view.bandState != BandState::Idle;)
        RndPaintNextBand(doc, view);
}

COLORREF TestCanvas::ColourAt(POINT point) const {
    const POINT pixel = InWindow(point);
    // The temporary context lives until GetPixel has returned. A point outside the window gives
    // CLR_INVALID.
    return GetPixel(ScopedWindowDc(view.window).Get(), pixel.x, pixel.y);
}

std::vector<uint32_t> TestCanvas::Pixels() const {
    return GrabPixels(ScopedWindowDc(view.window).Get(), WpvClientRect(view)).rows;
}

POINT TestCanvas::InWindow(POINT point) const {
    return {WpvPixelsX(view, point.x - view.originX), WpvPixelsY(view, doc.pages[0].top + point.y - view.originY)};
}
