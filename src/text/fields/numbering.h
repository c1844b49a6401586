// List numbers, counted by outline level as the layout meets them, and the texts of numbers.
#pragma once

#include <span>

#include "document/document.h"

/// The layout starts at the top of a flow, or somewhere in it; in that case the count goes on from the number before.
void NumRestart();
void NumForget();

/// Counts the list number at `code` in `paragraph`, writes its text and gives its first byte.
char* NumListText(TextFlow& flow, const Paragraph& paragraph, char* code);

/// The number as the outline level `style` shows it: I, A, 1., a), (1), (a), (i), and then from "1." again.
void NumFormat(int style, int number, std::span<char> text);

/// In capitals. False when it does not fit.
bool NumRoman(int number, std::span<char> text);
