// What the three windows of a board share among themselves and with its bars. Rectangles are in the client pixels of
// the board.
#pragma once

#include "designer/board.h"
#include "document/doc_view.h"
#include "platform/base/scoped.h"

struct Brush;

inline constexpr char kBoardClass[] = "QVLXBOARD";
inline constexpr char kRulersFrameClass[] = "QVLX";
inline constexpr char kSurfaceClass[] = "QVLXCHILD";

/// The width of the bevel around a single design, and that of the well's edge around the rulers frame.
inline constexpr int kBevelWidth = 8;
inline constexpr int kWellEdge = 3;

LRESULT CALLBACK BrdBoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BrdFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DcmSurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Stores a record in the window and counts the reference; for null it makes a new one. Null without memory.
BoardData* BrdDataAttach(HWND window, BoardData* board);
void BrdDataRelease(HWND window);
/// Takes the bars down, so that another design can move in.
void BrdDataTeardown(BoardData& board);

/// The client area, but never smaller than the design bar needs.
RECT BrdGetClientRect(HWND window);
/// What the bars leave of it.
RECT BrdGetDeskArea(const BoardData& board);
RECT BrdGetBoardArea(const BoardData& board);
/// The space in which the rulers frame is laid out.
RECT BrdGetDesignArea(const BoardData& board);
/// The width of the vertical ruler and the height of the horizontal one.
SIZE BrdRulerSizes(const BoardData& board);
/// The part of the rulers frame that the editing surface may use: all of it but the rulers.
RECT BrdSurfaceSpace(const BoardData& board);
bool BrdShowsSingleDesign(const BoardData& board);

/// Lays the whole board out again.
void BrdRelayout(const BoardData& board);

/// Answers WM_PAINT.
void BrdPaintBoard(BoardData& board);
Brush* BrdDeskBrush();
void BrdDestroyBevelTools();

/// Keeps a view from repainting and from setting its scroll bars, while its window goes through several sizes.
class QuietView : NonCopyable {
public:
    explicit QuietView(DocView& view) : view_(view), wasQuiet_(view.flags.Has(ViewFlag::NoHandles)) {
        view.flags.Set(ViewFlag::NoHandles);
    }
    ~QuietView() { view_.flags.Assign(ViewFlag::NoHandles, wasQuiet_); }

private:
    DocView& view_;
    bool wasQuiet_;
};
