// The windows that stand beside the text and put into it what the user picks, judged by what lands in the text: each
// entry of their lists, chosen alone and inserted, must put that very field or face into the document's text and onto
// the laid-out line; and every window with fields that a command of the text opens is judged so, these included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database/merge/merge_source.h"
#include "dialogs/manager/record.h"
#include "document/document.h"
#include "document/inline_codes.h"
#include "document/upcalls.h"
#include "foundation/memory.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "support/field_sweep.h"
#include "support/object_kinds.h"
#include "support/test_editor.h"
#include "text/char_formatting.h"
#include "text/fields/field_codes.h"
#include "text/fields/fields.h"

namespace {

/// Fields whose names differ in length, so that one shown for another changes the line.
constexpr char kMergeList[] = "Name,City,Postcode\nAda,Oslo,0150\n";
/// The entries of the symbols' face list before the faces of their own: the program's usual face, all of it or the
/// special characters alone.
constexpr int kUsualFaceEntries = 2;

void GiveMergeList(TestEditor& editor) {
    std::ofstream("insertion-list.csv") << kMergeList;
    CopyText(editor.doc.mergePath, std::filesystem::absolute("insertion-list.csv").string());
    editor.doc.mergeKind = static_cast<int>(MergeKind::Text);
    editor.doc.flags.Set(DocFlag::MergeFirstRecord);
    MrgLoadFieldList(editor.doc, &editor.view);
}

/// The entry that the list shows chosen.
std::string ChosenEntry(const DialogUser& window, int list) {
    const std::vector<std::string> entries = window.Entries(list);
    const int current = window.Current(list);
    return current >= 0 && current < std::ssize(entries) ? entries[current] : "";
}

/// Opens the window with its command, lets the user act in it, and gives what the document's text then holds: the
/// window is left open beside the text, as it is for the user, and closed afterwards.
template <typename Judge>
MemberChanges RunBeside(TestEditor& editor, int command, const UserStep& user, Judge judge) {
    editor.Command(command);
    editor.Settle();
    const DialogUser window(GetAncestor(GetFocus(), GA_ROOT));
    EXPECT_TRUE(HeldRecord(DlgGetRecord(window.Window()))) << "the command opened no window of the program's";
    const std::string before = TestDocument::ShownText(editor.Flow());
    user(window);
    editor.Settle();
    if (!IsWindow(window.Window()))
        return {};
    MemberChanges changed = judge(window, before);
    window.Cancel();
    editor.Settle();
    return changed;
}

/// Selects what the last insertion put just before the caret.
void SelectInserted(TestEditor& editor) {
    editor.Layout();
    editor.Press(key::Shift | VK_LEFT);
}

/// "field" when the text holds the merge field that the list shows chosen and its line shows that field's name, and
/// "another field" or "another line" when either shows something else.
MemberChanges MergeFieldChanges(TestEditor& editor, const DialogUser& list, const std::string& before) {
    const std::string shown = TestDocument::ShownText(editor.Flow());
    if (shown == before)
        return {};
    const std::string chosen = ChosenEntry(list, merge_fields_dialog::id::Names);
    MemberChanges changed;
    SelectInserted(editor);
    const char* code = FldCodeAtSelection(editor.view);
    int count = 0;
    const char** names = MrgGetFieldNames(editor.doc, count);
    const int index = code && code[code_at::FieldType] == static_cast<char>(FieldKind::Merge)
                          ? CodeValue<int16_t>(code + merge_field::Index)
                          : -1;
    changed.insert(index >= 0 && index < count && names[index] == chosen ? "field" : "another field");
    MemFree(names);
    if (shown.find(chosen) == std::string::npos)
        changed.insert("another line");
    return changed;
}

JudgedDialog MergeFieldsWindow() {
    using namespace merge_fields_dialog::id;
    return {"Merge Fields",
            merge_fields_dialog::Dialog,
            {{Names, "field"}},
            [](const UserStep& user) {
                TestEditor editor;
                GiveMergeList(editor);
                return RunBeside(editor, cmd::InsertMergeField, user,
                                 [&](const DialogUser& list, const std::string& before) {
                                     return MergeFieldChanges(editor, list, before);
                                 });
            },
            {},
            {Names}};
}

/// The face that the entry stands for: the program's usual face for the first ones, else the face that it names.
std::string FaceOfEntry(const DialogUser& window, int list) {
    if (window.Current(list) >= kUsualFaceEntries)
        return ChosenEntry(window, list);
    char usual[sizeof FontFace::name] = "";
    AppLoadText(AppMainModule, str::DefaultFace, usual);
    return usual;
}

/// "face" when the character that was inserted has the face that the list shows chosen, "another face" when not.
MemberChanges SymbolChanges(TestEditor& editor, const DialogUser& window, const std::string& before) {
    if (TestDocument::ShownText(editor.Flow()) == before)
        return {};
    const std::string face = FaceOfEntry(window, symbol_dialog::id::Faces);
    SelectInserted(editor);
    CharFormat format{};
    EXPECT_TRUE(FmtSelectionCharFormat(editor.doc, editor.view, format));
    const bool named = editor.doc.faces.Has(format.face) && editor.doc.faces[format.face].name == face;
    return {named ? "face" : "another face"};
}

JudgedDialog SymbolWindow() {
    using namespace symbol_dialog::id;
    return {"Insert Symbol",
            symbol_dialog::Dialog,
            {{Faces, "face"}},
            [](const UserStep& user) {
                TestEditor editor;
                return RunBeside(editor, cmd::InsertSymbol, user,
                                 [&](const DialogUser& window, const std::string& before) {
                                     return SymbolChanges(editor, window, before);
                                 });
            },
            {},
            {Faces}};
}

/// The text of the editor whose document has a merge file, with the commands of the menu that a right click on text
/// opens: the merge fields' list has entries there.
void EnterMergedText(const PlaceVisit& visit) {
    TestEditor editor("Plum");
    GiveMergeList(editor);
    const ScopedMenu menu(AppLoadMenu(AppMainModule, menu::EditorContext));
    visit(editor, PopupDialogCommands(editor, menu.Get(), "Text"));
}

const FieldSweepAddition kInsertingWindows([] {
    return FieldSweepPart{
        .judged = {MergeFieldsWindow(), SymbolWindow()},
        .places = {{"the text of a merged document", EnterMergedText}},
        .ownTest = true,
    };
});

}  // namespace

TEST(FieldTargets, EachEntryOfAnInsertingWindowPutsThatVeryOneIntoTheText) {
    JudgeEveryDialog(kInsertingWindows);
}
