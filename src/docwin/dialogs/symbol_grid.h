// The grid of characters in the symbol dialog, and the magnified character that floats over it while it has the focus.
#pragma once

#include <cstdint>

#include "dialogs/fields/field.h"
#include "docwin/symbol_fonts.h"
#include "graphics/fonts/font.h"

struct Document;
struct DocView;

inline constexpr RECT kSymbolGridRect = RectAt(7, 9, 448, 126);

struct SymbolDialogState {
    HWND dialog = nullptr;
    HWND grid = nullptr;
    HWND popup = nullptr;
    std::span<DialogField> fields;
    MemArray<SymbolFontEntry> faces;

    char face[LF_FACESIZE] = "";
    bool ownFace = false;  ///< Otherwise the character goes in with the format at the caret.
    bool special = false;  ///< The grid is one row of typographic characters.
    int current = 0;       ///< The cell, counted from the code of a blank.
    bool mouseDown = false;
    FontRecord* gridFont = nullptr;  ///< Both are made when they are first drawn with.
    FontRecord* popupFont = nullptr;

    Document* target = nullptr;  ///< Null while there is nothing to insert into.
    int typingFormat = -1;       ///< What was typed in before the first symbol, in `typingView`.
    const DocView* typingView = nullptr;
};

bool SymRegisterClasses();
/// Gives the state to the grid, and makes the popup.
void SymAttachWindows(SymbolDialogState& state);

/// Takes an entry of the list of faces.
void SymSetFace(SymbolDialogState& state, int entry);
void SymSelect(SymbolDialogState& state, int cell);
char SymCurrentCharacter(const SymbolDialogState& state);
void SymFreeFonts(SymbolDialogState& state);

/// Has the document in front insert the current character, and gives it the focus.
void SymRequestInsertion(SymbolDialogState& state);
