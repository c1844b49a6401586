#include "support/test_editor.h"

#include <gtest/gtest.h>

#include "dialogs/strips/control_strip.h"
#include "document/inline_codes.h"
#include "docwin/module.h"
#include "docwin/pane.h"
#include "docwin/rulers/ruler.h"
#include "docwin/scrolling.h"
#include "docwin/view.h"
#include "foundation/clipboard.h"
#include "foundation/undo_slot.h"
#include "objects/frames/navigation.h"
#include "res/docwin.h"
#include "runtime/idle_jobs.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/test_frame.h"

namespace {

constexpr char kHostClass[] = "TestEditorHost";
constexpr char kPaneClass[] = "TestEditorPane";

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool forPane = message == WM_COMMAND || message == msg::DrawItem || message == msg::MeasureItem;
    if (const HWND pane = FindWindowExA(window, nullptr, kPaneClass, nullptr); pane && forPane)
        return SendMessageA(pane, message, wParam, lParam);
    return DefMDIChildProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (DocView* view = PointerFrom<DocView>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
        if (const LRESULT result = WpvHandleMessage(*view->document, *view, message, wParam, lParam);
            WasHandled(result))
            return LOWORD(result);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string Characters(const DocView& view, bool marked) {
    std::string text;
    for (const Paragraph* paragraph = view.activeFlow->first; paragraph; paragraph = paragraph->next) {
        const auto isAt = [&](const SelectionEnd& end, int offset) {
            return marked && end.position.paragraph == paragraph && end.position.offset == offset;
        };
        if (paragraph->prev &&
            (!paragraph->IsEnd() || isAt(view.caret, 0) || (view.HasRange() && isAt(view.anchor, 0))))
            text += '\n';
        for (int offset = 0;; offset += ParUnitSize(*paragraph, offset)) {
            if (view.HasRange() && isAt(view.anchor, offset))
                text += '^';
            if (isAt(view.caret, offset))
                text += '|';
            if (offset >= paragraph->length)
                break;
            const char byte = paragraph->text[offset];
            if (byte != kFormatCode)
                text += byte == kLineBreak ? '\v' : byte <= kFieldCode ? '#' : byte;
        }
    }
    return text;
}

}  // namespace

FrameFirst::FrameFirst() {
    StartFrameForTests();
    WNDCLASSA windowClass{.style = CS_DBLCLKS, .lpfnWndProc = HostProc, .hInstance = AppMainModule};
    windowClass.lpszClassName = kHostClass;
    RegisterClassA(&windowClass);
    windowClass.lpfnWndProc = PaneProc;
    windowClass.lpszClassName = kPaneClass;
    RegisterClassA(&windowClass);
}

TestEditor::TestEditor(std::string_view text) : TestDocument(text) {
    WpvModule().metricRulers = false;
    host = CreateMDIWindowA(kHostClass, "Editor",
                            WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, 0, 0, 960,
                            540, theFrame.mdiClient, AppMainModule, 0);
    pane = CreateWindowA(kPaneClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, host, nullptr, AppMainModule, nullptr);
    view.window = pane;
    view.dc = nullptr;
    view.flags.Set({ViewFlag::HRuler, ViewFlag::VRuler, ViewFlag::FrameOutlines});
    RulCreate(host, pane, view);
    RulVCreate(host, pane, view);

    RECT client;
    GetClientRect(host, &client);
    const int left = RulVControl(view.vRuler, RulerCommand::GetThickness);
    const int top = RulControl(view.hRuler, RulerCommand::GetThickness);
    MoveWindow(view.vRuler, 0, 0, left, client.bottom, TRUE);
    MoveWindow(view.hRuler, left, 0, client.right - left, top, TRUE);
    MoveWindow(pane, left, top, client.right - left, client.bottom - top, TRUE);
    RulVControl(view.vRuler, RulerCommand::SetPixelOffset, top);

    SetWindowLongPtrA(pane, GWLP_USERDATA, AsParam(&view));
    const ViewDc context(view);
    WpvInitView(view);
    Send(WM_MDIACTIVATE, 0, AsParam(host));
    SetFocus(pane);
    Settle();
}

TestEditor::~TestEditor() {
    SetWindowLongPtrA(pane, GWLP_USERDATA, 0);
    SendMessageA(theFrame.mdiClient, WM_MDIDESTROY, AsParam(host), 0);
    view.window = view.hRuler = view.vRuler = nullptr;
}

TextFrame& TestEditor::EnterFrame(const RECT& box, std::string_view text) {
    TextFrame& frame = AddFrame(box, text);
    TfrActivateAt(*frame.flow, view, FlowEnd::Start);
    WpvRepaint(view);
    Settle();
    return frame;
}

LRESULT TestEditor::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(pane, message, wParam, lParam);
}

void TestEditor::Type(std::string_view text) {
    for (char character : text) {
        if (character == ' ' || character == '\n')
            Press(character == ' ' ? VK_SPACE : VK_RETURN);
        else
            Send(WM_CHAR, character);
    }
}

void TestEditor::Press(KeyCode code, int times) {
    while (times-- > 0)
        Send(msg::KeyStroke, 0, PackKey(code));
}

void TestEditor::Command(int id) {
    Send(WM_COMMAND, id);
    Settle();
}

void TestEditor::Undo() {
    EXPECT_TRUE(UndoPerform());
    Settle();
}

POINT TestEditor::InWindow(POINT onPage) const {
    return {WpvPixelsX(view, onPage.x - view.originX), WpvPixelsY(view, doc.pages[0].top + onPage.y - view.originY)};
}

void TestEditor::Drag(POINT from, POINT to, int keys) {
    Send(WM_MOUSEMOVE, keys, PackPoint(InWindow(from)));
    Send(WM_LBUTTONDOWN, keys | MK_LBUTTON, PackPoint(InWindow(from)));
    if (from != to) {
        Send(WM_MOUSEMOVE, keys | MK_LBUTTON, PackPoint(InWindow({(from.x + to.x) / 2, (from.y + to.y) / 2})));
        Send(WM_MOUSEMOVE, keys | MK_LBUTTON, PackPoint(InWindow(to)));
    }
    Send(WM_LBUTTONUP, keys, PackPoint(InWindow(to)));
    Settle();
}

void TestEditor::Settle() {
    constexpr int kFarTooManyTurns = 100000;
    int turns = 0;
    do {
        // Where the real pointer happens to lie must not matter.
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (message.message != WM_MOUSEMOVE)
                DispatchMessageA(&message);
        }
        ASSERT_LT(++turns, kFarTooManyTurns) << "the idle jobs never finish";
    } while (AppRunIdleJob());
}

std::string TestEditor::Text() const {
    return Characters(view, false);
}

std::string TestEditor::Marked() const {
    return Characters(view, true);
}

std::string TestEditor::MenuItem(int id) {
    // Some rules set a whole family of items.
    const ScopedMenu menu(CreatePopupMenu());
    for (int other : {cmd::Cut, cmd::Italic, cmd::Lines}) {
        if (other != id)
            AppendMenuA(menu.Get(), MF_STRING, other, "Other");
    }
    AppendMenuA(menu.Get(), MF_STRING, id, "Item");
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.Get()));
    char text[100] = "";
    GetMenuStringA(menu.Get(), id, text, sizeof text, MF_BYCOMMAND);
    return GetMenuState(menu.Get(), id, MF_BYCOMMAND) & MF_GRAYED ? "(" + std::string(text) + ")" : text;
}

std::string TestEditor::StripText(int id) const {
    const bool inFormatStrip = id >= cmd::StripTextTool && id <= cmd::ColourList;
    char text[256] = "";
    StripItemMessage(inFormatStrip ? doc.formatStrip : doc.statusStrip, id, WM_GETTEXT, sizeof text, AsParam(text));
    return text;
}

void PutForeignText(std::string_view text) {
    const ClipScope open(AppTopWindow());
    ASSERT_TRUE(open);
    ClipEmpty();
    ClipBuffer* buffer = ClipNewBuffer(CF_TEXT);
    ClipWrite(*buffer, text.data(), static_cast<int>(text.size()));
    ClipWriteChar(*buffer, 0);
    ClipPutBuffer(buffer);
}
