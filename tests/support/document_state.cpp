/*
 * Takes a snapshot of a document by really writing it to a file and reading the bytes back, then
 * compares two such snapshots.
 */
#include "support/document_state.h"

#include <gtest/gtest.h>

#include "designs/design_file.h"
#include "document/body/body.h"
#include "foundation/file_stream.h"
#include "foundation/test_files.h"
#include "ole/container.h"

DocumentState::DocumentState(Document& doc, DesignRecord* design, const std::function<std::string()>& saved) {
    if (saved) {
        this->saved = saved();
    } else {
        constexpr char kSaved[] = "saved.bin";
        // The flag marks the write as a copy and is cleared again afterwards, so it is set just
        // for the time of the write.
        doc.flags2.Set(DocFlag2::SavingCopy);
        if (design) {
            const bool compound = doc.container && CntHasObjects(*doc.container);
            EXPECT_TRUE(DsnWriteFile(doc, *design, kSaved, ByteOrder::Little,
                                     compound ? DesignFileForm::Compound : DesignFileForm::Plain));
        } else {
            ScopedFile file(FileOpen(kSaved, FileMode::Write));
            EXPECT_TRUE(RecWriteBody(doc, *file, false));
        }
        doc.flags2.Clear(DocFlag2::SavingCopy);
        this->saved = ReadWholeFile(kSaved);
    }
    // Copied by value, so later changes to the slot do not reach the snapshot; no slot counts as
    // an empty one.
    undo = UndoGetSlot() ? *UndoGetSlot() : UndoSlot{};
    modified = doc.modified;
}

// Reports the first difference alone, with the saved bytes ahead of the undo and the changed flag.
std::string DocumentState::Change(const DocumentState& before) const {
    if (saved != before.saved)
        return "the saved design changed";
    if (undo.action != before.undo.action || undo.data != before.undo.data)
        return "an undo was recorded";
    if (modified != before.modified)
        return "the changed flag moved";
    return "";
}
