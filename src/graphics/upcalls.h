// What drawing and printing need of the layers above them. Each owner includes this header and defines its functions.
#pragma once

#include "platform/base/win32.h"

struct Document;
struct DrawContext;
struct EffectRenderKey;

// dialogs/

/// The program's own message box. Gives IDOK to IDNO, or -1 when the box cannot be shown. A help context adds a Help
/// button. Lines are broken only at "\n", and the text is cut at 255 characters.
int MsgBox(HWND owner, const char* text, const char* caption, UINT type, int helpContext = 0);

// text/

/// Destroys the cached fonts of a document, or of all documents for null.
void FmtFlushFontCache(const Document* doc);

/// Makes the text engine forget a context that is going away; to be called before a context is released or its printer
/// changes.
void FmtReleaseFontSelection(DrawContext& dc);

// docwin/

/// The shared off-screen context, on which documents are measured when there is no printer.
DrawContext* WpvOffscreenContext();

/// The reference context and the installed faces are new: the format strip's font list is to be refilled at the next
/// idle moment, and each view's document without a reference device of its own is laid out on the new context.
void WpvPrinterChanged();

// objects/

/// A text effect in the render cache is a copy of its key, which also holds its bitmaps. The copy is null when memory
/// runs out.
bool TfxCacheKeyEquals(const EffectRenderKey& key, const EffectRenderKey& cached);
EffectRenderKey* TfxCacheKeyCopy(const EffectRenderKey& key);
void TfxCacheFree(EffectRenderKey* cached);

// shell/

/// Enters the busy state with a string (0 for none) in the status strip; a negative number leaves it.
void FrameSetBusy(int textId);
