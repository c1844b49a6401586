// Texts for statics and buttons, in which an ampersand marks the mnemonic.
#pragma once

#include <span>
#include <string_view>

struct FontRecord;

/// Copies as much as fits, with every ampersand doubled so that it shows as itself.
void DlgEscapeMnemonics(std::string_view text, std::span<char> out);

/// The width on the screen of a caption as it is drawn.
int DlgCaptionWidth(std::string_view caption, FontRecord* font);
