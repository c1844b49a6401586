// A design in a real board of the real frame, made from one of the fixture templates.
//
//     TestBoard test;
//     test.Type("Ada");
//     test.Choose(cmd::LayoutList, 1);
//     EXPECT_EQ(test.designs.Text(0, 0, "Name"), "Ada");
#pragma once

#include "designer/board.h"
#include "support/test_design.h"
#include "support/view_user.h"

/// Starts the frame, the editor and the designer. The template folder holds only the fixtures.
void StartDesignerForTests();

class TestBoard : public ViewUser {
public:
    /// A new design from a fixture template or, for a name that ends in ".lbn", that file.
    explicit TestBoard(const char* file = kAddressTemplate);
    /// Closes the board, unless it has gone, without asking to save.
    ~TestBoard();

    /// Picks an entry of one of the variation bar's lists.
    void Choose(int list, int entry);
    /// The entry that such a list shows, and what any item of the design bar reads.
    std::string Chosen(int list) const;
    std::string BarText(int command) const;

    /// Answers the Duplicate Design dialog.
    void Duplicate(int copies);
    /// Saves under a name in the current folder.
    bool SaveAs(const char* name);

    DesignRecord& Design() const { return *board.design; }

    BoardData& board;
    Document& doc;
    DocView& view;
    const HWND window;
    TestDesign designs;

private:
    explicit TestBoard(BoardData& opened);
};
