// Judges each field of a format dialog by what it does to the document: changed alone to a value that differs, a field
// must change exactly the members of the document's records that it names, so that two fields whose targets were
// swapped are caught even though each shows back what was typed. The fields are those of the running dialog's own
// table, tab pages included; a field that the table gains later fails until its target is written down.
//
// A test file of tests/formats adds its dialogs, and the places where the program's commands open them, once:
//
//     const FieldSweepAddition kShapes([] {
//         return FieldSweepPart{
//             .judged = {{"Rectangle", rectangle_dialog::Dialog, RectangleTargets(), RunRectangleDialog}},
//             .places = {{"a rectangle", EnterWithARectangle}},
//         };
//     });
//
// The sweep's own test in that folder judges them, unless the part says that a test of the file's own does, which
// keeps each test short as the dialogs grow in number:
//
//     TEST(FieldTargets, EachFieldOfAShapeDialogChangesOnlyWhatItNames) { JudgeEveryDialog(kShapes); }
//
// The sweep's check there fails for a dialog with fields that a command opens in any place that a file has added but
// that no file judges or excuses.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/fields/field.h"
#include "document/page_object.h"
#include "support/dialog_script.h"
#include "support/view_user.h"

/// Names of members of the document's records, such as "spaceBefore" or "wrap.left".
using MemberChanges = std::set<std::string>;

/// What a user does in a dialog once it is open.
using UserStep = std::function<void(const DialogUser&)>;

/// For each control of a dialog, the members that changing it alone changes, apart by spaces: "" for a field that
/// changes nothing alone, and `kNotJudged` for one that sets many at once (a style) or acts through a button of its
/// own.
using FieldTargets = std::map<int, const char*>;
inline constexpr const char* kNotJudged = "-";

/// A format dialog opened as the program opens it, on a fixture of its own.
struct JudgedDialog {
    const char* name;
    int dialogId;  ///< The layout whose field table the dialog runs with.
    FieldTargets targets;
    /// Opens the dialog once with `user` as what the user does in it, and gives the members that changed.
    std::function<MemberChanges(const UserStep& user)> run;
    /// What to type into a field whose limits its dialog keeps to itself, in place of a number the sweep chooses.
    std::map<int, const char*> typed = {};
    /// Lists of a dialog that acts on the entry chosen, such as one that inserts it: each of their entries is chosen
    /// alone in turn, the one shown first included, and must change what the targets name.
    std::set<int> eachEntry = {};
};

/// A dialog with fields that the format commands open but whose fields change no format, and why.
struct ExcusedDialog {
    int dialogId;
    const char* reason;
};

/// Gives the commands of a window's menus to try where the user stands in it.
using PlaceVisit = std::function<void(ViewUser& user, const std::vector<int>& commands)>;

/// Where the user meets format dialogs: `enter` makes a window in that state, as the user makes it, and calls `visit`
/// with it and the commands that its menus offer there. Every dialog with fields that those commands open, and that a
/// "..." button of such a dialog opens, is to be judged or excused.
struct CommandPlace {
    const char* name;
    std::function<void(const PlaceVisit& visit)> enter;
};

struct FieldSweepPart {
    std::vector<JudgedDialog> judged = {};
    std::vector<ExcusedDialog> excused = {};
    std::vector<CommandPlace> places = {};
    bool ownTest = false;  ///< A test of the adding file judges the dialogs, with JudgeEveryDialog.
};

/// Adds a part to the sweep while the test program starts; `make` runs when the tests need it.
class FieldSweepAddition {
public:
    explicit FieldSweepAddition(std::function<FieldSweepPart()> make);
    FieldSweepPart Make() const { return make_(); }

private:
    std::function<FieldSweepPart()> make_;
};

/// Every part that the test program's files have added, made now.
std::vector<FieldSweepPart> FieldSweepParts();

/// Opens the dialog with each of its changeable fields changed alone and confirmed, and fails the test for each field
/// whose changed members are not those that its targets name. Gives the number of fields judged.
int JudgeEachField(const JudgedDialog& judged);

/// Fails for each dialog with fields that a command opens in a place of any part of the test program, directly or
/// through the "..." buttons of another, and that no part judges or excuses.
void ExpectEveryOpenedDialogJudged();

/// Judges each field of each dialog that the addition names, and fails for a dialog of which none could be judged.
void JudgeEveryDialog(const FieldSweepAddition& addition);

/// The fields of the running dialog's table that a user can change; a field on a tab page with that page's index.
struct PlacedField {
    int page;  ///< -1 outside the pages
    DialogField field;
};
std::vector<PlacedField> ChangeableFields(const DialogUser& dialog, int& pagesId);

/// Whether the running dialog runs with the field table of layout `dialogId`.
bool RunsFieldsOf(const DialogUser& dialog, int dialogId);

/// Runs `open` with `user` as the step of the first dialog that it opens. A message that contains `answeredYes` is
/// answered Yes; any other message or dialog on the way fails the test.
void RunScripted(const UserStep& user, const std::function<void()>& open, const char* answeredYes = nullptr);

/// "a b c" as {"a", "b", "c"}.
MemberChanges Members(std::string_view names);

/// Gives a function (name, x, y) that notes `name` into `changed` when x and y differ.
inline auto NoteInto(MemberChanges& changed) {
    return [&changed](const std::string& name, int x, int y) {
        if (x != y)
            changed.insert(name);
    };
}

/// Notes each side of four that differs, as "name.left" and so on.
void NoteSides(const char* name, const RECT& a, const RECT& b, MemberChanges& changed);
RECT AsRect(const Margins& margins);

/// Notes `side` when the two lines differ, and what of them differs: "kind", "colour", and "widths" (the first, the gap
/// and the second) of a line that is there afterwards, since the widths of no line count for nothing.
void NoteLine(const char* side, const BorderLine& a, const BorderLine& b, MemberChanges& changed);

/// Notes "kind", "firstPercent", "secondPercent", "foreground" and "background" of a shading, as far as they count:
/// no fill has no colours, and a tint no second percentage.
void NoteShade(const ShadeRecord& a, const ShadeRecord& b, MemberChanges& changed);

/// What every placed object shows: "left", "top", "width" and "height" of the box inside its wrap margins, the sides
/// of "wrap" and of "insets" (the margins between the box and its content), and "wrapping".
MemberChanges PlacementChanges(const PageObject& a, const PageObject& b, const Margins& insetsA,
                               const Margins& insetsB);

/// A dialog with fields that a command opened at a place, directly or through the "..." buttons of another.
struct OpenedDialog {
    std::string place;
    int command;
    std::string title;
    std::vector<int> layouts;  ///< Those of the given ones whose field table it runs with.
};

/// Gives each command of the place, and gives back the dialogs with changeable fields that open, matched against
/// `layouts`. Every "..." button of such a dialog, on each of its tab pages, is clicked once and what it opens is
/// taken too; each dialog is then cancelled.
std::vector<OpenedDialog> DialogsOpenedAt(const CommandPlace& place, const std::vector<int>& layouts);
