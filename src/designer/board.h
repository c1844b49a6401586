// The design board: the three windows in which a design is edited, and the record that they share.
#pragma once

#include "designs/design.h"
#include "document/paint.h"

struct DialogRecord;
struct DocView;
struct FontRecord;

enum class BoardFlag : uint16_t { DesignBarShown = 1, VariationBarShown = 2, NothingToVary = 4 };

enum class BoardArea : uint8_t { VariationBar, DesignBar, Desk };

/// Every window that stores the record holds one reference.
struct BoardData {
    int references;
    DesignRecord* design;  ///< Null while none is attached.
    DocView* view;
    Document* document;
    HWND hRuler;
    HWND vRuler;
    HWND board;
    HWND surface;
    HWND rulersFrame;
    int variationBarHeight;
    int designBarWidth;
    FlagSet<BoardFlag> flags;
    DialogRecord* designBar;
    DialogRecord* variationBar;
    BoardArea popupArea;  ///< Where the last right click was.
    HRGN barRegion;       ///< What the bars' items leave free of their strips.
    RECT boardRect;       ///< The bevelled area of single-design view.
    int counterPosition;  ///< What the design counter last showed.
    int counterTotal;
    DialogRecord* focusBar;  ///< Gets the focus when the board next does.
    int shownSide;           ///< What the side button and the status strip's object field last showed.
    int shownObjectKind;
    int shownBlock;
    bool layingOut;
};

/// The record and the design of any of a board's three windows, or null.
BoardData* BrdGetWindowData(HWND window);
DesignRecord* BrdGetDesign(HWND window);

/// The small font of the bars and of the chooser's sheet preview; null before the designer has started.
FontRecord* BrdSmallFont();

/// The paint callback of design documents.
void BrdPaintDesigns(RepaintPhase phase, Document& doc, DocView& view, DrawContext& dc, int page, bool whole);

void BrdCreateDesignBar(BoardData& board);
void BrdDestroyDesignBar(BoardData& board);
void BrdUpdateDesignBar(DesignRecord& design);
LRESULT BrdDesignBarSend(DesignRecord& design, int command, UINT message, WPARAM wParam, LPARAM lParam);
