/*
 * Finds the creating tools by trying the commands of the Insert menu, and makes objects with them
 * by dragging the mouse. ObjectKinds keeps a command as a kind when it leaves the view in a tool
 * other than select and text. Make then plays that tool through Draw, or, for a kind whose tool is
 * 0, draws two members side by side and has Grouped move them from the page into a new group. The
 * menu functions look popups up by their plain titles, so callers need not know the mnemonics.
 */
#include "support/object_kinds.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "document/document.h"
#include "objects/allocation.h"
#include "objects/editing/selection.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "res/docwin.h"
#include "support/dialog_script.h"
#include "support/test_tiles.h"

namespace {

constexpr char kPictureFile[] = "kind.bmp";
constexpr UINT kAnswerEvery = 50;

/// Where the objects are drawn on the label: two places side by side, below the corner.
constexpr RECT kPlaces[] = {{200, 150, 900, 600}, {1000, 150, 1700, 600}};

// "&Open...\tCtrl+O" becomes "Open...". The dots stay, and PopupDialogCommands relies on them.
std::string Plain(const char* text) {
    std::string plain;
    for (const char* c = text; *c && *c != '\t'; ++c) {
        if (*c != '&')
            plain += *c;
    }
    return plain;
}

/// Room for the text of a menu item, its shortcut's name included.
constexpr int kMenuTextSize = 100;

/// The text of the menu's item at `position` without its mnemonic or shortcut.
std::string PlainTextAt(HMENU menu, int position) {
    char text[kMenuTextSize] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return Plain(text);
}

HMENU FindPopup(HMENU menu, const char* title) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        HMENU popup = GetSubMenu(menu, position);
        if (popup && PlainTextAt(menu, position) == title)
            return popup;
    }
    return nullptr;
}

// The picture tool asks for the file in the system's own dialog, which only a timer can answer.
void CALLBACK ChooseThePicture(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "New Picture");
    // The dialog may not be ready yet; the timer then looks again at its next turn.
    if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog))
        return;
    // Killed before the answer is posted, so that a dialog that is slow to close is not answered
    // twice.
    KillTimer(nullptr, timer);
    // SetDlgItemTextA does nothing for an id that the dialog lacks, so setting both fields serves
    // a dialog that has either.
    SetDlgItemTextA(dialog, edt1, kPictureFile);
    SetDlgItemTextA(dialog, cmb13, kPictureFile);
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

constexpr SIZE kSquarePicture = {24, 24};

// Rows of 24-bit pixels are padded to whole words, which none is given: the width has to be a multiple of four.
void WritePicture(SIZE pixels) {
    const DWORD headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const std::string rows(static_cast<size_t>(pixels.cx) * pixels.cy * 3, '\x40');
    // For 24 by 24 pixels the headers take 54 bytes and the rows 24 * 24 * 3 = 1728, which gives a
    // file size of 1782.
    const BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(headers + rows.size()), 0, 0, headers};
    const BITMAPINFOHEADER info = {sizeof info, pixels.cx, pixels.cy, 1, 24};
    FILE* out = std::fopen(kPictureFile, "wb");
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(rows.data(), rows.size(), 1, out);
    std::fclose(out);
}

PageObject* Draw(ViewUser& test, DocView& view, POINT corner, int tool, const RECT& place,
                 SIZE picture = kSquarePicture) {
    test.Command(cmd::SelectTool);
    // Clears the selection beforehand, since the result is read from view.currentObject after the
    // drag.
    ObjSelect(view, nullptr);
    UseTileServer();
    WritePicture(picture);
    // Has to run before the tool is used, because the file dialog holds up its caller until it is
    // answered. For other tools the timer finds no dialog and is killed after the drag.
    const UINT_PTR timer = SetTimer(nullptr, 0, kAnswerEvery, ChooseThePicture);
    test.Command(tool);
    // The place is relative to `corner`: from a corner at (100, 100), the first place is dragged
    // from (300, 250) to (1000, 700).
    test.Drag({corner.x + place.left, corner.y + place.top}, {corner.x + place.right, corner.y + place.bottom});
    KillTimer(nullptr, timer);
    PageObject* made = view.currentObject;
    test.Command(cmd::SelectTool);
    return made;
}

PageObject& Grouped(Document& doc, PageObject& first, PageObject& second) {
    GroupObject& group = *ObjNew<GroupObject>(doc);
    ObjInitShape(ObjectType::Group, group, {}, 0);
    EXPECT_TRUE(ObjLinkToPage(doc, group, nullptr, 0));
    // Each member leaves the page before it joins the group, so it is never in both. The table is
    // filled and the bounds are worked out only when both members are in.
    ObjUnlinkFromPage(doc, first);
    GrpAddMember(group, first, nullptr);
    ObjUnlinkFromPage(doc, second);
    GrpAddMember(group, second, &first);
    group.memberCount = 2;
    group.table = ObjNew<GroupMemberEntry>(doc, 2);
    GrpFillMemberTable(group, group.table, group.memberCount);
    GrpUpdateBounds(doc, group);
    return group;
}

}  // namespace

PageObject& ObjectKind::Make(TestBoard& test) const {
    return Make(test, test.doc, test.view, test.doc.gridOrigin);
}

PageObject& ObjectKind::Make(ViewUser& user, Document& doc, DocView& view, POINT corner) const {
    PageObject* made = nullptr;
    if (tool != 0) {
        made = Draw(user, view, corner, tool, kPlaces[0]);
    } else {
        PageObject* first = Draw(user, view, corner, members[0], kPlaces[0]);
        PageObject* second = Draw(user, view, corner, members[1], kPlaces[1]);
        if (first && second)
            made = &Grouped(doc, *first, *second);
    }
    // A reference cannot say that nothing was made, so the failure is recorded with the kind's
    // name and the process ends.
    if (!made) {
        ADD_FAILURE() << "no " << name << " was made";
        std::abort();
    }
    ObjSelect(view, made);
    user.Settle();
    return *made;
}

PageObject* ObjectKind::Click(TestBoard& test, POINT at, SIZE picture) const {
    // A place without size makes the drag end where it began, which is a click.
    const RECT place = {at.x, at.y, at.x, at.y};
    PageObject* made = tool ? Draw(test, test.view, test.doc.gridOrigin, tool, place, picture) : nullptr;
    test.Settle();
    return made;
}

std::vector<ObjectKind> ObjectKinds(HMENU menu) {
    // A creating tool is a command of the Insert menu that, with nothing selected, leaves the select tool for a tool
    // of its own.
    TestBoard probe;
    DialogScript script;
    // Some commands open a dialog instead of choosing a tool; each is cancelled so that the search
    // can go on.
    script.ThenEvery([](const DialogUser& dialog) { dialog.Cancel(); });
    std::vector<ObjectKind> kinds;
    for (const int command : PopupCommands(menu, "Insert")) {
        // Without this, the tool left by the previous command would make the next one look like a
        // creating tool.
        probe.Command(cmd::SelectTool);
        ObjSelect(probe.view, nullptr);
        if (IsGreyed(probe, menu, "Insert", command))
            continue;
        probe.Command(command);
        if (probe.view.tool != Tool::Select && probe.view.tool != Tool::Text)
            kinds.push_back({PlainItemText(menu, command), command});
        ReleaseCapture();
    }
    if (kinds.size() >= 2)
        kinds.push_back({"Group", 0, {kinds[0].tool, kinds[1].tool}});
    return kinds;
}

std::vector<std::string> PopupTitles(HMENU menu) {
    std::vector<std::string> titles;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (GetSubMenu(menu, position))
            titles.push_back(PlainTextAt(menu, position));
    }
    return titles;
}

std::vector<int> PopupCommands(HMENU menu, const char* title) {
    std::vector<int> commands;
    if (HMENU popup = FindPopup(menu, title)) {
        for (int position = 0; position < GetMenuItemCount(popup); ++position) {
            const auto id = static_cast<int>(GetMenuItemID(popup, position));
            // GetMenuItemID gives 0 for a separator and -1, as an int, for an item that opens a
            // popup; neither is a command.
            if (id > 0)
                commands.push_back(id);
        }
    }
    return commands;
}

bool IsGreyed(ViewUser& test, HMENU menu, const char* title, int command) {
    HMENU popup = FindPopup(menu, title);
    // The view sets the item states when it gets this message, so it must come before the state is
    // read. A command that the popup lacks counts as greyed, because GetMenuState then gives -1,
    // with every bit set.
    test.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup));
    return GetMenuState(popup, command, MF_BYCOMMAND) & MF_GRAYED;
}

std::string PlainItemText(HMENU menu, int command) {
    char text[kMenuTextSize] = "";
    GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND);
    return Plain(text);
}

std::vector<ObjectKind> DrawnObjectKinds() {
    std::vector<ObjectKind> kinds;
    {
        const TestBoard probe;
        kinds = ObjectKinds(probe.doc.menu);
    }
    // The group goes as well, as the picture tool may be one of its members. A new one is made
    // from the first two kinds that are left.
    std::erase_if(kinds, [](const ObjectKind& kind) { return kind.tool == cmd::PictureTool || kind.tool == 0; });
    if (kinds.size() >= 2)
        kinds.push_back({"Group", 0, {kinds[0].tool, kinds[1].tool}});
    return kinds;
}

std::vector<int> PopupDialogCommands(ViewUser& user, HMENU menu, const char* popup) {
    std::vector<int> commands;
    for (int command : PopupCommands(menu, popup)) {
        if (PlainItemText(menu, command).ends_with("...") && !IsGreyed(user, menu, popup, command))
            commands.push_back(command);
    }
    return commands;
}
