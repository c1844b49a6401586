// Opening, replacing, saving and closing design documents. Opening one in a new board is in module.h.
#pragma once

#include "designer/board.h"

struct NewDesignChoice;

/// The view of a design file that gets no window, or null. It is freed with `DcmCloseHidden`.
DocView* DcmOpenHidden(const char* path);
void DcmCloseHidden(DocView* view);

/// Puts a new design into a board, once the user has let go of the one that is there.
bool DcmReplaceDesign(BoardData& board, const NewDesignChoice& choice);

/// Offers to save a changed design. False when it has to stay open.
bool DcmSavePrompt(Document& document, DocView& view);

/// Asks as above, and remembers the design for the File menu and for the next start. True when the board may go.
bool DcmCloseDesign(BoardData& board);

enum class SaveName : uint8_t { Keep, Ask };

/// A failure has been reported, and leaves the old file and the document's path as they were.
bool DcmSaveDesign(DesignRecord& design, Document& document, DocView& view, SaveName name);

void DcmAddRecent(const Document& document);
/// Makes the design what the program opens when it is next started.
void DcmRecordStartup(const DesignRecord& design);
