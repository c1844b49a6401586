// The dialog that edits the bullet of paragraphs.
#pragma once

#include "document/doc_view.h"

/// Rewrites the partial bullet when it is confirmed, and the bullet's character format could be stored.
bool NumBulletDialog(HWND parent, DocView& view, BulletFormat& bullet);
