/*
 * Doubles the ampersands in texts meant for captions, and measures captions on a screen context.
 */
#include "dialogs/manager/captions.h"

#include "controls/control_drawing.h"
#include "graphics/fonts/font.h"

void DlgEscapeMnemonics(std::string_view text, std::span<char> out) {
    size_t length = 0;
    // The buffer must hold at least the final zero. "R&D" in 4 bytes becomes "R&&".
    for (char character : text) {
        for (int copies = character == '&' ? 2 : 1; copies > 0 && length + 1 < out.size(); --copies)
            out[length++] = character;
    }
    out[length] = '\0';
}

int DlgCaptionWidth(std::string_view caption, FontRecord* font) {
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    if (!screen)
        return 0;
    FontSetCurrent(*screen, font);
    return CtlTextExtent(*screen, caption).cx;
}
