/*
 * Hosts a test document in an MDI child of the real frame, with a text pane and two rulers inside
 * it, so that input can travel as window messages. The host forwards commands and owner-draw
 * messages to the pane, and the pane offers its messages to the view once GWLP_USERDATA holds the
 * pointer. The frame has to start before the document, which the order of the base classes
 * ensures; the windows go before the document is freed. The free functions put content on the
 * clipboard and read back pixels and picture copies.
 */
#include "support/test_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "docwin/module.h"
#include "docwin/pane.h"
#include "docwin/rulers/ruler.h"
#include "docwin/view.h"
#include "foundation/clipboard.h"
#include "objects/frames/navigation.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/pixels.h"
#include "support/test_frame.h"

namespace {

constexpr char kHostClass[] = "TestEditorHost";
constexpr char kPaneClass[] = "TestEditorPane";

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool forPane =
        message == WM_COMMAND || message == msg::Forward || message == msg::DrawItem || message == msg::MeasureItem;
    // Null while the host is being created, before it has a pane; the messages of that time fall
    // through to the MDI default.
    const HWND pane = FindWindowExA(window, nullptr, kPaneClass, nullptr);
    if (pane && forPane)
        return SendMessageA(pane, message, wParam, lParam);
    // As the program's own windows do, so that the pane has the caret again when the window is active again.
    if (pane && message == WM_SETFOCUS) {
        SetFocus(pane);
        return 0;
    }
    return DefMDIChildProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (DocView* view = PointerFrom<DocView>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
        // The result carries a handled mark besides the answer, so Windows gets the low word
        // alone.
        if (const LRESULT result = WpvHandleMessage(*view->document, *view, message, wParam, lParam);
            WasHandled(result))
            return LOWORD(result);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

FrameFirst::FrameFirst() {
    StartFrameForTests();
    // Without CS_DBLCLKS the windows would never receive double-click messages.
    WNDCLASSA windowClass{.style = CS_DBLCLKS, .lpfnWndProc = HostProc, .hInstance = AppMainModule};
    windowClass.lpszClassName = kHostClass;
    RegisterClassA(&windowClass);
    windowClass.lpfnWndProc = PaneProc;
    windowClass.lpszClassName = kPaneClass;
    RegisterClassA(&windowClass);
}

// ViewUser takes the view that TestDocument has made, so TestDocument must stay ahead of it among
// the bases.
TestEditor::TestEditor(std::string_view text) : TestDocument(text), ViewUser(view) {
    WpvModule().metricRulers = false;
    host = CreateMDIWindowA(kHostClass, "Editor",
                            WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, 0, 0, 960,
                            540, theFrame.mdiClient, AppMainModule, 0);
    // Starts with no size, because the room left for it depends on the rulers' thickness.
    pane = CreateWindowA(kPaneClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, host, nullptr, AppMainModule, nullptr);
    view.window = pane;
    view.dc = nullptr;
    view.flags.Set({ViewFlag::HRuler, ViewFlag::VRuler, ViewFlag::FrameOutlines});
    RulCreate(host, pane, view);
    RulVCreate(host, pane, view);

    RECT client;
    GetClientRect(host, &client);
    // With a client area of 900 x 500 and rulers 20 thick, the pane lies at (20, 20) and measures
    // 880 x 480.
    const int left = RulVControl(view.vRuler, RulerCommand::GetThickness);
    const int top = RulControl(view.hRuler, RulerCommand::GetThickness);
    MoveWindow(view.vRuler, 0, 0, left, client.bottom, TRUE);
    MoveWindow(view.hRuler, left, 0, client.right - left, top, TRUE);
    MoveWindow(pane, left, top, client.right - left, client.bottom - top, TRUE);
    // The vertical ruler starts at the host's top edge but the pane starts below the horizontal
    // ruler, so its scale is shifted by that height.
    RulVControl(view.vRuler, RulerCommand::SetPixelOffset, top);

    // Stored after creation and sizing, so the view sees none of the messages that those caused.
    SetWindowLongPtrA(pane, GWLP_USERDATA, AsParam(&view));
    const ViewDc context(view);
    WpvInitView(view);
    Send(WM_MDIACTIVATE, 0, AsParam(host));
    SetFocus(pane);
    Settle();
}

TestEditor::~TestEditor() {
    // Cuts the link first, so messages sent during destruction no longer reach the view.
    SetWindowLongPtrA(pane, GWLP_USERDATA, 0);
    SendMessageA(theFrame.mdiClient, WM_MDIDESTROY, AsParam(host), 0);
    // The pane and rulers went with their host; cleared so that WpvFreeView in the base class
    // finds no dead handles.
    view.window = view.hRuler = view.vRuler = nullptr;
}

TextFrame& TestEditor::EnterFrame(const RECT& box, std::string_view text) {
    TextFrame& frame = AddFrame(box, text);
    TfrActivateAt(*frame.flow, view, FlowEnd::Start);
    WpvRepaint(view);
    Settle();
    return frame;
}

void PutForeignText(std::string_view text) {
    const ClipScope open(AppTopWindow());
    ASSERT_TRUE(open);
    ClipEmpty();
    ClipBuffer* buffer = ClipNewBuffer(CF_TEXT);
    ClipWrite(*buffer, text.data(), static_cast<int>(text.size()));
    // CF_TEXT data must end in a null, which the string view does not supply.
    ClipWriteChar(*buffer, 0);
    ClipPutBuffer(buffer);
}

std::vector<uint32_t> WindowPixels(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // Hiding adds up in Windows, so this needs the matching ShowCaret below.
    HideCaret(window);
    std::vector<uint32_t> pixels = GrabPixels(ScopedWindowDc(window).Get(), client).rows;
    ShowCaret(window);
    return pixels;
}

void PutForeignPicture() {
    constexpr int kSide = 4;
    // The header is followed by 4 x 4 pixels of 4 bytes, 64 bytes in all; 32-bit BI_RGB needs no
    // colour table.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + kSide * kSide * sizeof(uint32_t));
    {
        const LockedGlobal<BITMAPINFOHEADER> header(block);
        *header.Get() = {sizeof(BITMAPINFOHEADER), kSide, kSide, 1, 32, BI_RGB};
        std::fill_n(reinterpret_cast<uint32_t*>(header.Get() + 1), kSide * kSide, 0x00804020);
    }
    const ClipScope open(AppTopWindow());
    ASSERT_TRUE(open);
    ClipEmpty();
    // On success the system owns the block, so it is not freed here; the scope above has unlocked
    // it by now.
    SetClipboardData(CF_DIB, block);
}

// The directory is listed in no particular order, so tests should not rely on the order of the
// names.
std::vector<std::string> PictureCopies() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(AppProgramFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("QVPIC"))
            names.push_back(name);
    }
    return names;
}
