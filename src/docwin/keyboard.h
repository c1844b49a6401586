// The keys of a view. A key is a virtual key with the modifier bits of a key stroke.
#pragma once

#include "document/doc_view.h"

bool WpvKeyMessage(DocView& view, int key);
bool WpvTextKey(TextFlow& flow, DocView& view, int key);
bool WpvObjectKey(DocView& view, int key);
/// Whether a character that arrives in text changes it, as Backspace, Tab and the printable characters do.
bool WpvCharacterEdits(int character);
void WpvCharMessage(TextFlow& flow, DocView& view, int character);
