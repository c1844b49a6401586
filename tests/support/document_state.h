// A document as a save would write it, with what Undo would take back and whether it counts as changed, so that a
// sweep can tell what a user's step did to it.
//
//     const DocumentState before(board.doc, &board.Design());
//     board.Command(cmd::Preferences);
//     EXPECT_EQ(DocumentState(board.doc, &board.Design()).Change(before), "");
#pragma once

#include <functional>
#include <string>

#include "designs/design.h"
#include "document/document.h"
#include "foundation/undo_slot.h"

struct DocumentState {
    std::string saved;
    UndoSlot undo;
    bool modified;

    /// A design is written as its file, which keeps an object of another program in storage of its own. A document
    /// whose own file is not its body, such as a database's, gives in `saved` what it would store.
    explicit DocumentState(Document& doc, DesignRecord* design = nullptr,
                           const std::function<std::string()>& saved = {});

    /// What changed since `before`, in words, or nothing.
    std::string Change(const DocumentState& before) const;
};
