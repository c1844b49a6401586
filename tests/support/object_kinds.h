// Every kind of page object that a user can make on a design, each made as a user makes it: the creating tools are
// found in the Insert menu, and a group is made of two shapes. The commands of a menu's popup are found by its title.
//
//     for (const ObjectKind& kind : ObjectKinds(TestBoard().doc.menu)) {
//         TestBoard test;
//         PageObject& made = kind.Make(test);
//     }
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "document/page_object.h"
#include "support/test_board.h"

struct ObjectKind {
    std::string name;     ///< As the menu says it, without the mnemonic.
    int tool = 0;         ///< The creating tool, or 0 for a group.
    int members[2] = {};  ///< A group's: the tools of its two members.

    /// Makes one on the first label of the design, selected with the select tool.
    PageObject& Make(TestBoard& test) const;
    /// Makes one in any view, near `corner` of its first page, selected with the select tool.
    PageObject& Make(ViewUser& user, Document& doc, DocView& view, POINT corner) const;
    /// A plain click of its tool at `at` of the first label, with a picture file of `picture` pixels for the picture
    /// tool; what the click made, if anything. A group is never made so.
    PageObject* Click(TestBoard& test, POINT at, SIZE picture) const;
};

/// The kinds whose tools the menu offers, and a group of the first two.
std::vector<ObjectKind> ObjectKinds(HMENU menu);

/// The kinds that the designer's tools draw, and a group of the first two. The picture tool asks for its file in the
/// system's own dialog, which no script plays: a picture is pasted where one is needed.
std::vector<ObjectKind> DrawnObjectKinds();

/// The commands of a popup that open a dialog, which their items end in "..." to say, and that are not greyed now.
std::vector<int> PopupDialogCommands(ViewUser& user, HMENU menu, const char* popup);

/// The titles of the menu's popups, without their mnemonics, in menu order.
std::vector<std::string> PopupTitles(HMENU menu);

/// The commands of the popup whose title, without the mnemonic, is `title`; empty when there is none.
std::vector<int> PopupCommands(HMENU menu, const char* title);

/// Which of the commands of a popup its menu state greys, as when the user opens it.
bool IsGreyed(ViewUser& test, HMENU menu, const char* title, int command);

/// The text of a menu item without the mnemonic and the key.
std::string PlainItemText(HMENU menu, int command);
