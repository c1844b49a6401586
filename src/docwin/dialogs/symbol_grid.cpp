/*
 * Runs two child windows for picking a character: a grid of cells, and a popup that draws the
 * current cell at double size. Both work on one SymbolDialogState, which reaches them by
 * msg::Forward; until then their procedures leave messages to DefWindowProc. Keys, typed
 * characters and the mouse all end in SymSelect, which moves the popup and invalidates both
 * windows, and painting then reads the state back. SymRegisterClasses has to come first, then
 * SymAttachWindows, and only then SymSetFace or SymSelect, since these position the popup.
 */
#include "docwin/dialogs/symbol_grid.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "dialogs/fields/state_window.h"
#include "dialogs/manager/items.h"
#include "docwin/modeless_place.h"
#include "docwin/pane.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/shapes.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"
#include "text/dialogs/format_fields.h"

namespace {

constexpr char kGridClass[] = "QVINSSYMDLG";
constexpr char kPopupClass[] = "QVISPOPUP";

// Cells are numbered from the code of a blank, so in the ordinary grid a cell's number is also its
// character code.
constexpr int kFirstCell = ' ';
constexpr std::string_view kSpecialCharacters = "\x85\x91\x92\x93\x94\x96\x97\x98\x99\xA2\xA9\xAE\xB0\xBC\xBD\xBE";

constexpr int kColumns = 32;
constexpr int kRows = 7;
constexpr int kGridPoints = 8;
constexpr int kTextTop = 3;

/// The special characters are shown at twice the size.
struct GridShape {
    int columns, rows, magnification;

    // The ordinary grid ends at 32 + 32 * 7 - 1 = 255, the row of sixteen special characters at 32
    // + 16 - 1 = 47.
    int Last() const { return kFirstCell + columns * rows - 1; }
    // Ordinary cells are 448 / 32 = 14 by 126 / 7 = 18 pixels. Special ones are 28 by 36, so
    // sixteen of them fill the same 448 pixels.
    SIZE CellSize() const {
        return {Width(kSymbolGridRect) / kColumns * magnification, Height(kSymbolGridRect) / kRows * magnification};
    }
    // In the grid's own client coordinates. For 'A' (65) in the ordinary grid the offset is 33,
    // which is column 1 of row 1, at 14, 18.
    RECT CellRect(int cell) const {
        const SIZE size = CellSize();
        return RectAt((cell - kFirstCell) % columns * size.cx, (cell - kFirstCell) / columns * size.cy, size.cx,
                      size.cy);
    }
};

GridShape ShapeOf(const SymbolDialogState& state) {
    return state.special ? GridShape{static_cast<int>(kSpecialCharacters.size()), 1, 2} : GridShape{kColumns, kRows, 1};
}

// The cell must lie between kFirstCell and the shape's Last(): indexing the special characters is
// not checked.
char CharacterOf(const SymbolDialogState& state, int cell) {
    return state.special ? kSpecialCharacters[cell - kFirstCell] : static_cast<char>(cell);
}

// Does nothing while a grid font exists, so a change of face or magnification shows only after
// SymFreeFonts.
void SymMakeFonts(SymbolDialogState& state) {
    if (state.gridFont)
        return;
    const int size = FmtFromPoints(kGridPoints * ShapeOf(state).magnification);
    FontDesc desc{.size = UtilMulDiv(size, GfxScreenResolution().y, kUnitsPerInch), .charset = DEFAULT_CHARSET};
    CopyText(desc.faceName, state.face);
    state.gridFont = FontCreate(nullptr, desc);
    desc.size *= 2;
    state.popupFont = state.gridFont ? FontCreate(nullptr, desc) : nullptr;
}

void SymDrawCentred(DrawContext& dc, const RECT& cell, int top, char character, COLORREF colour) {
    SIZE size = {};
    GfxGetTextExtent(dc, {&character, 1}, size);
    GfxSetTextAlign(dc, TA_LEFT | TA_TOP);
    GfxSetTextColour(dc, colour);
    GfxSetBackColour(dc, kTransparent);
    // The line on a cell's left edge takes one pixel, so the character is centred in what remains.
    // In a cell 14 wide, a character 7 wide starts at (14 + 1 - 7) / 2 = 4, with 3 free pixels on
    // either side of it.
    GfxDrawText(dc, cell.left + (Width(cell) + 1 - size.cx) / 2, cell.top + top, TextOption::Clipped, &cell,
                {&character, 1});
}

void SymDrawGridLines(DrawContext& dc, const RECT& client, const GridShape& shape) {
    Brush* black = BrushGetStock(StockBrush::Black);
    const SIZE cell = shape.CellSize();
    const RECT grid = {0, 0, client.right, shape.rows * cell.cy};
    // A single row of special characters is only 36 pixels high; the rest of the window below it
    // takes the dialog's colour.
    GfxFillRect(dc, {0, grid.bottom, client.right, client.bottom}, BrushGetStock(StockBrush::ButtonFace));
    GfxFillRect(dc, grid, BrushGetStock(StockBrush::White));
    GfxFrameRect(dc, grid, 1, 1, black);
    for (int column = 1; column < shape.columns; ++column)
        GfxFillRect(dc, RectAt(column * cell.cx, 0, 1, grid.bottom), black);
    for (int row = 1; row < shape.rows; ++row)
        GfxFillRect(dc, RectAt(0, row * cell.cy, grid.right, 1), black);
}

void SymPaintGrid(DrawContext& dc, const RECT& client, const SymbolDialogState& state) {
    const GridShape shape = ShapeOf(state);
    SymDrawGridLines(dc, client, shape);
    FontSetCurrent(dc, state.gridFont);
    for (int cell = kFirstCell; cell <= shape.Last(); ++cell) {
        const RECT rect = shape.CellRect(cell);
        COLORREF colour = state.target ? kBlack : kLightGrey;
        if (state.target && cell == state.current) {
            // Starting one pixel in keeps the lines on the cell's left and top.
            GfxFillRect(dc, {rect.left + 1, rect.top + 1, rect.right, rect.bottom},
                        BrushGetStock(StockBrush::ButtonShadow));
            colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        SymDrawCentred(dc, rect, kTextTop, CharacterOf(state, cell), colour);
    }
}

void SymPaintPopup(DrawContext& dc, const RECT& client, const SymbolDialogState& state) {
    // The popup's frame and text colours depend on the focus, which is read afresh at each
    // painting.
    const bool focused = GetFocus() == state.grid;
    GfxFillRect(dc, client, BrushGetStock(StockBrush::ButtonShadow));
    GfxFrameRect(dc, Inflated(client, -1, -1), 1, 1,
                 BrushGetStock(focused ? StockBrush::ButtonHighlight : StockBrush::Window));
    FontSetCurrent(dc, state.popupFont);
    // The top margin is doubled along with the font, to keep the proportions of an ordinary cell.
    SymDrawCentred(dc, client, 2 * kTextTop, SymCurrentCharacter(state),
                   state.target ? GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT) : kLightGrey);
}

LRESULT Paint(HWND window, SymbolDialogState& state,
              void (*paint)(DrawContext&, const RECT&, const SymbolDialogState&)) {
    if (const ScopedPaint dc{window}) {
        RECT client;
        GetClientRect(window, &client);
        SymMakeFonts(state);
        // Declared after the paint context, so it is destroyed first, while that context still
        // exists.
        const ScopedDrawState saved(*dc);
        paint(*dc, client, state);
    }
    return 0;
}

/// False for a key that is the dialog's.
bool SymGridKey(SymbolDialogState& state, KeyCode code) {
    const int last = ShapeOf(state).Last();
    int cell = state.current;
    // With Alt held the key becomes 0, matches no case and goes on to the dialog.
    switch (code & key::Alt ? 0 : VirtualKey(code)) {
    case VK_HOME: cell = kFirstCell; break;
    case VK_END: cell = last; break;
    case VK_LEFT: --cell; break;
    case VK_RIGHT: ++cell; break;
    // Up and Down step by 32 codes: Down from 'A' (65) gives 'a' (97). Among the special
    // characters such a step always leaves the row.
    case VK_UP: cell -= kColumns; break;
    case VK_DOWN: cell += kColumns; break;
    default: return false;
    }
    // A step past either end leaves the selection alone, but the key still counts as used and does
    // not reach the dialog.
    if (cell >= kFirstCell && cell <= last)
        SymSelect(state, cell);
    return true;
}

bool SymGridChar(SymbolDialogState& state, int character) {
    // Special cells are numbered by position and not by code, so typing selects nothing there.
    const bool shown = !state.special && character >= kFirstCell && character <= ShapeOf(state).Last();
    if (shown)
        SymSelect(state, character);
    return shown;
}

void SymTrackMouse(SymbolDialogState& state, POINT point) {
    const GridShape shape = ShapeOf(state);
    // Clamping gives a point outside the cells the nearest one, such as a click below the single
    // row of special characters.
    const int column = std::clamp<int>(point.x / shape.CellSize().cx, 0, shape.columns - 1);
    const int row = std::clamp<int>(point.y / shape.CellSize().cy, 0, shape.rows - 1);
    // Moving within one cell causes no repainting.
    if (const int cell = kFirstCell + row * shape.columns + column; cell != state.current)
        SymSelect(state, cell);
}

void OnButtonDown(SymbolDialogState& state, POINT point) {
    CboCloseDropDown();
    state.mouseDown = true;
    // Taking the focus also brings up the popup, through WM_SETFOCUS.
    if (GetFocus() != state.grid)
        DgiSetFocus(state.dialog, symbol_dialog::id::Grid);
    SymTrackMouse(state, point);
}

LRESULT CALLBACK SymGridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = DlgWindowState<SymbolDialogState>(window, message, lParam);
    switch (state ? message : WM_NULL) {
    case msg::Forward: state->grid = window; break;
    case WM_SETFOCUS: ShowWindow(state->popup, SW_SHOWNA); break;
    case WM_KILLFOCUS: ShowWindow(state->popup, SW_HIDE); break;
    case WM_ENABLE: RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); break;
    case WM_PAINT: return Paint(window, *state, SymPaintGrid);
    case WM_CHAR: return SymGridChar(*state, LOWORD(wParam)) ? 0 : AppSendToParent(window, message, wParam, lParam);
    case msg::KeyStroke:
        return SymGridKey(*state, KeyFromParam(lParam)) ? TRUE : AppSendToParent(window, message, wParam, lParam);
    // A mnemonic is the dialog's, as if the grid were one of its own items: left to the system it would open a menu.
    case WM_SYSCHAR: return AppSendToParent(window, message, wParam, lParam);
    case WM_LBUTTONDOWN: OnButtonDown(*state, PointFrom(lParam)); break;
    case WM_MOUSEMOVE:
        // The flag shows that the press began in the grid. The button is tested too, because a
        // release outside the window may not arrive here.
        if (state->mouseDown && (wParam & MK_LBUTTON))
            SymTrackMouse(*state, PointFrom(lParam));
        break;
    case WM_LBUTTONUP: state->mouseDown = false; break;
    // The first press of the pair has already selected the cell under the mouse.
    case WM_LBUTTONDBLCLK: SymRequestInsertion(*state); break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK SymPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = DlgWindowState<SymbolDialogState>(window, message, lParam);
    switch (state ? message : WM_NULL) {
    case WM_PAINT: return Paint(window, *state, SymPaintPopup);
    case WM_NCHITTEST: return HTTRANSPARENT;  // The mouse is for the grid below.
    // The focus goes straight back to the window that lost it, which wParam names.
    case WM_SETFOCUS: SetFocus(PointerFrom<HWND__>(wParam)); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

bool SymRegisterClasses() {
    // Without CS_DBLCLKS the grid would receive a second press instead of WM_LBUTTONDBLCLK.
    return DlgRegisterStateClass(kGridClass, SymGridProc, CS_DBLCLKS) &&
           DlgRegisterStateClass(kPopupClass, SymPopupProc, CS_SAVEBITS);
}

void SymAttachWindows(SymbolDialogState& state) {
    // Has to come first: the grid's handler for this message fills in state.grid, which the next
    // line uses.
    DgiSend(state.dialog, symbol_dialog::id::Grid, msg::Forward, 0, AsParam(&state));
    // The popup is a sibling that overlaps the grid; without this style, painting the grid would
    // draw over it.
    SetWindowLong(state.grid, GWL_STYLE, GetWindowLong(state.grid, GWL_STYLE) | WS_CLIPSIBLINGS);
    // Made hidden and without size. SymSelect gives it its place, and the grid's focus shows it.
    state.popup = AppCreateWindow(kPopupClass, "Popup", WS_CHILD, 0, 0, 0, 0, state.dialog, nullptr, nullptr, nullptr);
    SendMessage(state.popup, msg::Forward, 0, AsParam(&state));
}

void SymSetFace(SymbolDialogState& state, int entry) {
    state.ownFace = entry >= kFixedSymbolFontCount && entry < std::ssize(state.faces);
    if (state.ownFace)
        CopyText(state.face, state.faces[entry].name);
    else
        AppLoadText(AppMainModule, str::DefaultFace, state.face);
    state.special = entry == kSpecialCharactersEntry;
    // Needed even when only the magnification changes, since SymMakeFonts keeps fonts that exist.
    SymFreeFonts(state);
    // Selects even an unchanged cell, because the popup's size follows the shape. Going from 'A'
    // (65) to the special characters, whose last cell is 47, starts again at the first.
    SymSelect(state, state.current > ShapeOf(state).Last() ? kFirstCell : state.current);
}

void SymSelect(SymbolDialogState& state, int cell) {
    state.current = cell;
    // The grid lies half a small cell from the dialog's corner, which centres the popup over such a cell.
    const RECT rect = ShapeOf(state).CellRect(cell);
    // Keeps the popup of the last special cell from running too far right: that cell starts at
    // 420, but the limit is 7 + 455 - 56 = 406. Ordinary cells reach at most 434, which is exactly
    // their limit.
    const int left = std::min<int>(rect.left, kSymbolGridRect.left + kSymbolGridRect.right - 2 * Width(rect));
    SetWindowPos(state.popup, HWND_TOP, left, rect.top, 2 * Width(rect), 2 * Height(rect), SWP_NOACTIVATE);
    InvalidateRect(state.popup, nullptr, FALSE);
    InvalidateRect(state.grid, nullptr, FALSE);
}

char SymCurrentCharacter(const SymbolDialogState& state) {
    return CharacterOf(state, state.current);
}

void SymFreeFonts(SymbolDialogState& state) {
    FontDestroy(std::exchange(state.gridFont, nullptr));
    FontDestroy(std::exchange(state.popupFont, nullptr));
}

void SymRequestInsertion(SymbolDialogState& state) {
    // SendMessage returns only when the request has been handled, so the focus moves after the
    // insertion was attempted.
    SendMessage(AppTopWindow(), msg::Forward, pane_request::InsertSymbol, AsParam(&state));
    WpvReturnFromModeless(state.dialog);
}
