// Each field of the format dialogs of text, text frames and pictures, changed alone, changes exactly the member of the
// document's format that it names and no other; so does each field of the character and paragraph dialogs where they
// define a style, to the style and to the text that carries it; and every dialog with fields that a format command
// opens is judged so.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "document/body/body.h"
#include "objects/frames/frame_dialog.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "support/field_sweep.h"
#include "support/object_kinds.h"
#include "support/test_board.h"
#include "support/test_canvas.h"
#include "support/test_editor.h"
#include "text/char_formatting.h"
#include "text/format_dialogs.h"
#include "text/styles.h"

namespace {

MemberChanges ParaChanges(const ParaFormat& a, const ParaFormat& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("leftIndent", a.leftIndent, b.leftIndent);
    note("rightIndent", a.rightIndent, b.rightIndent);
    note("firstIndent", a.firstIndent, b.firstIndent);
    note("spaceBefore", a.spaceBefore, b.spaceBefore);
    note("spaceAfter", a.spaceAfter, b.spaceAfter);
    note("lineSpacing", a.lineSpacing, b.lineSpacing);
    note("style", a.style, b.style);
    note("charFormat", a.charFormat, b.charFormat);
    note("tabSet", a.tabSet, b.tabSet);
    note("bullet", a.bullet, b.bullet);
    note("borderSet", a.borderSet, b.borderSet);
    note("level", a.level, b.level);
    for (const auto& [name, bits] : {std::pair{"alignment", para_bits::Alignment},
                                     {"hyphenation", para_bits::Hyphenation},
                                     {"columnBreak", para_bits::ColumnBreak},
                                     {"pageBreak", para_bits::PageBreak},
                                     {"keepWithNext", para_bits::KeepWithNext},
                                     {"keepTogether", para_bits::KeepTogether},
                                     {"widowControl", para_bits::WidowControl}})
        note(name, a.Get(bits), b.Get(bits));
    return changed;
}

MemberChanges CharChanges(const CharFormat& a, const CharFormat& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("style", a.style, b.style);
    note("face", a.face, b.face);
    note("size", a.size, b.size);
    note("smallCaps", a.smallCaps, b.smallCaps);
    note("colour", a.colour, b.colour);
    note("spacing", a.spacing, b.spacing);
    note("width", a.width, b.width);
    note("raiseSize", a.raiseSize, b.raiseSize);
    note("raise", a.raise, b.raise);
    for (const auto& [name, bits] : {std::pair{"weight", char_bits::Weight},
                                     {"underline", char_bits::Underline},
                                     {"italic", char_bits::Italic},
                                     {"strikeThrough", char_bits::StrikeThrough},
                                     {"allCaps", char_bits::AllCaps},
                                     {"doubleUnderline", char_bits::DoubleUnderline}})
        note(name, a.Get(bits), b.Get(bits));
    return changed;
}

ParaFormat& SecondParagraphFormat(TestEditor& editor) {
    return editor.doc.paraFormats[editor.Para(1).format];
}

CharFormat SelectedCharFormat(TestEditor& editor) {
    CharFormat format{};
    EXPECT_TRUE(FmtSelectionCharFormat(editor.doc, editor.view, format));
    return format;
}

void Prepare(TestEditor& editor) {
    editor.SetText("a\nbb\nc");
    editor.Select(1, 0, 1, 2);
}

constexpr RECT kFrameBox = RectAt(1500, 1200, 2400, 1200);

FieldTargets FrameTargets() {
    using namespace frame_dialog::id;
    return {
        {Left, "left"},
        {Top, "top"},
        {BoxWidth, "width"},
        {BoxHeight, "height"},
        {TextLeft, "insets.left"},
        {TextRight, "insets.right"},
        {TextTop, "insets.top"},
        {TextBottom, "insets.bottom"},
        {WrapLeft, "wrap.left"},
        {WrapRight, "wrap.right"},
        {WrapTop, "wrap.top"},
        {WrapBottom, "wrap.bottom"},
        {Wrap, "wrapping"},
        // A turn keeps the frame's centre where it was, and a fit sizes the frame to its text at once.
        {Turns, "angle left top"},
        {HorizontalFit, "horizontalFit width"},
        {VerticalFit, "verticalFit height"},
        {MaxWidth, "maxWidth"},
        {MaxHeight, "maxHeight"},
        {MinWidth, "minWidth"},
        {MinHeight, "minHeight"},
        {StoredOption, "storedOption"},
        {ArrowStop, "arrowStop"},
        {TabStopOption, "tabStop"},
        {Order, "navigationOrder"},
        {FlowsAround, "flowsAround"},
        {Alignment, "alignment"},
    };
}

MemberChanges FrameChanges(const TextFrame& a, const TextFrame& b) {
    MemberChanges changed = PlacementChanges(a, b, a.insets, b.insets);
    const auto note = NoteInto(changed);
    note("angle", a.angle, b.angle);
    note("horizontalFit", static_cast<int>(a.options.horizontalFit), static_cast<int>(b.options.horizontalFit));
    note("verticalFit", static_cast<int>(a.options.verticalFit), static_cast<int>(b.options.verticalFit));
    note("storedOption", a.options.storedOption, b.options.storedOption);
    note("arrowStop", a.options.arrowStop, b.options.arrowStop);
    note("tabStop", a.options.tabStop, b.options.tabStop);
    note("maxWidth", a.maxWidth, b.maxWidth);
    note("maxHeight", a.maxHeight, b.maxHeight);
    note("minWidth", a.minWidth, b.minWidth);
    note("minHeight", a.minHeight, b.minHeight);
    note("navigationOrder", a.navigationOrder, b.navigationOrder);
    note("flowsAround", a.flags.Has(ObjectFlag::FlowsAround), b.flags.Has(ObjectFlag::FlowsAround));
    return changed;
}

FieldTargets PictureTargets() {
    using namespace picture_dialog::id;
    return {
        {Left, "left"},
        {Top, "top"},
        {ScaleX, "width"},
        {ScaleY, "height"},
        {BoxWidth, "width"},
        {BoxHeight, "height"},
        {KeepProportions, "keepProportions"},
        {Embed, "embedded"},
        {Compress, "compressed"},
        {WrapLeft, "wrap.left"},
        {WrapRight, "wrap.right"},
        {WrapTop, "wrap.top"},
        {WrapBottom, "wrap.bottom"},
        {Foreground, "foreground"},
        {Background, "background"},
        {Wrap, "wrapping"},
        // A turn keeps the picture's centre where it was.
        {Rotation, "angle left top"},
        {MarginLeft, "insets.left"},
        {MarginRight, "insets.right"},
        {MarginTop, "insets.top"},
        {MarginBottom, "insets.bottom"},
        {CropLeft, "crop.left"},
        {CropRight, "crop.right"},
        {CropTop, "crop.top"},
        {CropBottom, "crop.bottom"},
    };
}

MemberChanges PictureChanges(const PictureObject& a, const PictureObject& b) {
    MemberChanges changed = PlacementChanges(a, b, a.insets, b.insets);
    NoteSides("crop", a.picture.crop, b.picture.crop, changed);
    const auto note = NoteInto(changed);
    note("foreground", a.foreground, b.foreground);
    note("background", a.background, b.background);
    note("angle", a.picture.angle, b.picture.angle);
    for (const auto& [name, flag] : {std::pair{"keepProportions", ObjectFlag::KeepProportions},
                                     {"embedded", ObjectFlag::Embedded},
                                     {"compressed", ObjectFlag::Compressed}})
        note(name, a.flags.Has(flag), b.flags.Has(flag));
    return changed;
}

FieldTargets ParagraphTargets() {
    using namespace paragraph_dialog;
    return {
        {id::LeftIndent, "leftIndent"},
        {id::RightIndent, "rightIndent"},
        {id::FirstIndent, "firstIndent"},
        {id::SpaceBefore, "spaceBefore"},
        {id::SpaceAfter, "spaceAfter"},
        {id::Leading, "lineSpacing"},
        {id::Alignment, "alignment"},
        {id::Hyphenation, "hyphenation"},
        {id::ColumnBreak, "columnBreak"},
        {id::PageBreak, "pageBreak"},
        {id::KeepWithNext, "keepWithNext"},
        {id::KeepTogether, "keepTogether"},
        {id::WidowControl, "widowControl"},
        {id::Level, "level"},
        // A style sets many members at once, and the style page defines styles rather than the paragraph's format: they
        // are judged where a style is defined.
        {id::Style, kNotJudged},
        {id::BasedOn, kNotJudged},
        {id::Next, kNotJudged},
        {id::Ctrl, kNotJudged},
        {id::Shift, kNotJudged},
        {id::Key, kNotJudged},
        // Tab stops are set by their own buttons.
        {id::TabPosition, kNotJudged},
        {id::TabCleared, kNotJudged},
        {id::TabType, kNotJudged},
        {id::TabLeader, kNotJudged},
        {id::TabInterval, kNotJudged},
    };
}

FieldTargets CharacterTargets() {
    namespace ch = char_dialog::id;
    return {
        {ch::Bold, "weight"},
        {ch::Italic, "italic"},
        {ch::StrikeThrough, "strikeThrough"},
        {ch::AllCaps, "allCaps"},
        {ch::Underline, "underline"},
        {ch::DoubleUnderline, "doubleUnderline"},
        {ch::Size, "size"},
        {ch::Face, "face"},
        {ch::Colour, "colour"},
        // Raising or lowering also gives the text the usual size for it.
        {ch::Position, "raise raiseSize"},
        {ch::Raise, "raise"},
        {ch::RaiseSize, "raiseSize"},
        {ch::Spacing, "spacing"},
        {ch::CharWidth, "width"},
        {ch::SmallCaps, "smallCaps"},
        {ch::SmallCapsPercent, "smallCaps"},
        // Judged where a style is defined.
        {ch::Style, kNotJudged},
        {ch::BasedOn, kNotJudged},
        {ch::RelativeSize, kNotJudged},
        {ch::SizePercent, kNotJudged},
        {ch::Ctrl, kNotJudged},
        {ch::Shift, kNotJudged},
        {ch::Key, kNotJudged},
    };
}

std::vector<JudgedDialog> JudgedDialogs() {
    const FieldTargets paragraph = ParagraphTargets();
    const FieldTargets character = CharacterTargets();
    return {
        {"Paragraph", paragraph_dialog::Dialog, paragraph,
         [](const UserStep& user) {
             TestEditor editor;
             Prepare(editor);
             const ParaFormat before = SecondParagraphFormat(editor);
             RunScripted(user, [&] { FmtParaDialog(editor.doc, editor.view, editor.Flow(), ParaDialogKind::Format); });
             return ParaChanges(before, SecondParagraphFormat(editor));
         }},
        {"Character", char_dialog::Dialog, character,
         [](const UserStep& user) {
             TestEditor editor;
             Prepare(editor);
             const CharFormat before = SelectedCharFormat(editor);
             RunScripted(user, [&] { FmtCharStyleDialog(editor.Flow(), editor.view); });
             return CharChanges(before, SelectedCharFormat(editor));
         }},
        {"Text frame", frame_dialog::Dialog, FrameTargets(),
         [](const UserStep& user) {
             TestCanvas canvas;
             TextFrame& frame = canvas.AddFrame(kFrameBox, "Plum");
             const TextFrame before = frame;
             // The copy shares the frame's flow, which holds the alignment.
             const VerticalAlignment alignment = frame.flow->Alignment();
             RunScripted(user, [&] { TfrPropertiesDialog(canvas.doc, canvas.view, frame); });
             MemberChanges changed = FrameChanges(before, frame);
             NoteInto(changed)("alignment", static_cast<int>(alignment), static_cast<int>(frame.flow->Alignment()));
             return changed;
         }},
        {"Picture", picture_dialog::Dialog, PictureTargets(),
         [](const UserStep& user) {
             TestCanvas canvas;
             RECT box = kFrameBox;
             // A metafile, which may lie at any slant and leave its paper out; not square, so that width and height
             // cannot stand in for each other.
             const PictureRecord record{.kind = PictureKind::Metafile, .naturalWidth = 96, .naturalHeight = 48};
             PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, record, box, 0, 0, PictureFit::Stretch);
             ObjLinkToPage(canvas.doc, picture, nullptr, 0);
             const PictureObject before = picture;
             RunScripted(user, [&] { PctPropertiesDialog(canvas.doc, canvas.view, picture); });
             return PictureChanges(before, picture);
         }},
    };
}

// Styles, as the dialogs define them

constexpr char kSaveStyleQuestion[] = "Save Current Style?";
constexpr char kStyleName[] = "Plum";
constexpr int kCharStylePage = 2;
constexpr int kParaStylePage = 4;

/// What a user sees of a style: its name, what it is based on, its keys, and its own format; and the format of text
/// that carries the style without being selected, which must follow every change of it.
template <typename Style, typename Format>
struct StyleSeen {
    Style style;
    Format own, text;
};

/// Notes the members of the style itself, those of its own format, and, as "text " and the member, each change of the
/// format that the text carrying the style does not follow, or that it makes alone.
template <typename Seen, typename Changes>
MemberChanges StyleChanges(const Seen& a, const Seen& b, Changes formatChanges) {
    MemberChanges changed = formatChanges(a.own, b.own);
    const MemberChanges followed = formatChanges(a.text, b.text);
    std::set<std::string> apart;
    std::ranges::set_symmetric_difference(changed, followed, std::inserter(apart, apart.end()));
    for (const std::string& member : apart)
        changed.insert("text " + member);
    const auto note = NoteInto(changed);
    note("name", std::string_view(a.style.name) != b.style.name, false);
    note("basedOn", a.style.basedOn, b.style.basedOn);
    // The parts of the key stroke apart, so that Ctrl and Shift cannot stand in for each other.
    note("shortcut.key", VirtualKey(a.style.shortcut), VirtualKey(b.style.shortcut));
    note("shortcut.ctrl", a.style.shortcut & key::Ctrl, b.style.shortcut & key::Ctrl);
    note("shortcut.shift", a.style.shortcut & key::Shift, b.style.shortcut & key::Shift);
    return changed;
}

/// The text "a", "bb" and "c"; the style is defined in the dialog on the first two paragraphs, as a user defines it,
/// and the second is then selected, so that the first shows what a change of the style does to text.
struct StyledEditor : TestEditor {
    StyledEditor() {
        SetText("a\nbb\nc");
        Select(0, 0, 1, 2);
    }
    void SelectSecond() { Select(1, 0, 1, 2); }
};

using CharStyleSeen = StyleSeen<CharStyle, CharFormat>;

CharStyleSeen CharStyleOf(StyledEditor& editor, int style) {
    editor.Layout();
    editor.Select(0, 0, 0, 1);
    const CharFormat text = SelectedCharFormat(editor);
    editor.SelectSecond();
    const CharStyle& record = editor.doc.charStyles[style];
    return {record, editor.doc.charFormats[record.format], text};
}

MemberChanges CharStyleChanges(const CharStyleSeen& a, const CharStyleSeen& b) {
    MemberChanges changed = StyleChanges(a, b, CharChanges);
    NoteInto(changed)("sizePercent", a.style.sizePercent, b.style.sizePercent);
    return changed;
}

/// Runs the character dialog on the selection and enters its define mode on the style of the selection, which the
/// user names so that the dialog offers to keep what was changed.
void DefiningCharStyle(StyledEditor& editor, const UserStep& user) {
    namespace ch = char_dialog::id;
    RunScripted(
        [&](const DialogUser& dialog) {
            dialog.Click(ch::Define);
            dialog.Type(ch::Style, kStyleName);
            user(dialog);
        },
        [&] { FmtCharStyleDialog(editor.Flow(), editor.view); }, kSaveStyleQuestion);
}

/// A bold style of 14 points with the key F5, its size relative to the style that it is based on, carried by the
/// first two paragraphs; its index.
int DefineCharStyle(StyledEditor& editor) {
    namespace ch = char_dialog::id;
    DefiningCharStyle(editor, [](const DialogUser& dialog) {
        dialog.Click(ch::Bold);
        dialog.Choose(ch::Size, "14");
        dialog.Choose(ch::Pages, kCharStylePage);
        dialog.Choose(ch::Key, "F5");
        dialog.Click(ch::RelativeSize);
        dialog.Click(ch::Save);
        dialog.Ok();
    });
    editor.SelectSecond();
    const int style = StyFindCharStyleExact(editor.doc, kStyleName);
    EXPECT_GT(style, 0) << "the style was not defined";
    return style;
}

/// Opens a dialog on the editor with `user` as what the user does in it.
using StyleOpener = std::function<void(StyledEditor& editor, const UserStep& user)>;

/// The character dialog in its define mode, on the style that the fixture defined in it.
std::function<MemberChanges(const UserStep&)> RunCharStyleDialog(const StyleOpener& open) {
    return [open](const UserStep& user) {
        StyledEditor editor;
        const int style = std::max(DefineCharStyle(editor), 0);
        const CharStyleSeen before = CharStyleOf(editor, style);
        open(editor, user);
        return CharStyleChanges(before, CharStyleOf(editor, style));
    };
}

/// Runs `user` in the rename dialog that the button of the dialog's define mode opens, then confirms both.
UserStep InRenameDialog(int renameButton, const UserStep& user) {
    return [renameButton, user](const DialogUser& dialog) {
        {
            DialogScript inner;
            inner.Then(user);
            dialog.Click(renameButton);
        }
        dialog.Ok();
    };
}

using ParaStyleSeen = StyleSeen<ParaStyle, ParaFormat>;

ParaStyleSeen ParaStyleOf(StyledEditor& editor, int style) {
    editor.Layout();
    const ParaStyle& record = editor.doc.paraStyles[style];
    return {record, editor.doc.paraFormats[record.format], editor.doc.paraFormats[editor.Para(0).format]};
}

MemberChanges ParaStyleChanges(const ParaStyleSeen& a, const ParaStyleSeen& b) {
    MemberChanges changed = StyleChanges(a, b, ParaChanges);
    NoteInto(changed)("next", a.style.next, b.style.next);
    return changed;
}

/// Runs the paragraph dialog on the selection and enters its define mode on the style of the selected paragraph.
void DefiningParaStyle(StyledEditor& editor, const UserStep& user) {
    RunScripted(
        [&](const DialogUser& dialog) {
            dialog.Click(paragraph_dialog::id::Define);
            user(dialog);
        },
        [&] { FmtParaDialog(editor.doc, editor.view, editor.Flow(), ParaDialogKind::Format); }, kSaveStyleQuestion);
}

/// A style that indents by half an inch, with space before and after and the key F5, carried by the first two
/// paragraphs; its index.
int DefineParaStyle(StyledEditor& editor) {
    using namespace paragraph_dialog;
    DefiningParaStyle(editor, [](const DialogUser& dialog) {
        // A name that names no style takes the next style away, so the next style is chosen once the name is typed.
        dialog.Type(id::Style, kStyleName);
        dialog.Choose(id::Pages, 0);
        dialog.Type(id::LeftIndent, "0.5");
        dialog.Choose(id::Pages, 1);
        dialog.Type(id::SpaceBefore, "3 pt");
        dialog.Type(id::SpaceAfter, "5 pt");
        dialog.Choose(id::Pages, kParaStylePage);
        dialog.Choose(id::Key, "F5");
        dialog.Choose(id::Next, "Normal");
        dialog.Click(id::Save);
        dialog.Ok();
    });
    editor.SelectSecond();
    const int style = StyFind(editor.doc, kStyleName);
    EXPECT_GT(style, 0) << "the style was not defined";
    return style;
}

std::function<MemberChanges(const UserStep&)> RunParaStyleDialog(const StyleOpener& open) {
    return [open](const UserStep& user) {
        StyledEditor editor;
        const int style = std::max(DefineParaStyle(editor), 0);
        const ParaStyleSeen before = ParaStyleOf(editor, style);
        open(editor, user);
        return ParaStyleChanges(before, ParaStyleOf(editor, style));
    };
}

std::vector<JudgedDialog> StyleDialogs() {
    namespace ch = char_dialog::id;
    FieldTargets character = CharacterTargets();
    for (const auto& [field, members] : {
             std::pair{ch::Style, ""},
             // The style's size is relative to that of the style it is based on.
             {ch::Size, "size sizePercent"},
             // Redefined on another base, the style keeps each value that the dialog shows.
             {ch::BasedOn, "basedOn"},
             {ch::RelativeSize, "sizePercent"},
             {ch::SizePercent, "size sizePercent"},
             {ch::Ctrl, "shortcut.ctrl"},
             {ch::Shift, "shortcut.shift"},
             {ch::Key, "shortcut.key"},
         })
        character[field] = members;
    FieldTargets paragraph = ParagraphTargets();
    for (const auto& [field, members] : {
             // Another style is shown, and the one defined is kept as it was.
             std::pair{paragraph_dialog::id::Style, ""},
             {paragraph_dialog::id::BasedOn, "basedOn"},
             {paragraph_dialog::id::Next, "next"},
             {paragraph_dialog::id::Ctrl, "shortcut.ctrl"},
             {paragraph_dialog::id::Shift, "shortcut.shift"},
             {paragraph_dialog::id::Key, "shortcut.key"},
         })
        paragraph[field] = members;
    const FieldTargets rename = {{rename_style_dialog::id::Present, ""}, {rename_style_dialog::id::NewName, "name"}};
    return {
        {"Character style",
         char_dialog::Dialog,
         character,
         RunCharStyleDialog(DefiningCharStyle),
         // Of the size of the style that it is based on.
         {{ch::SizePercent, "150"}}},
        {"Renamed character style", rename_style_dialog::Dialog, rename,
         RunCharStyleDialog([](StyledEditor& editor, const UserStep& user) {
             DefiningCharStyle(editor, InRenameDialog(ch::Rename, user));
         })},
        {"Paragraph style", paragraph_dialog::Dialog, paragraph, RunParaStyleDialog(DefiningParaStyle)},
        {"Renamed paragraph style", rename_style_dialog::Dialog, rename,
         RunParaStyleDialog([](StyledEditor& editor, const UserStep& user) {
             DefiningParaStyle(editor, InRenameDialog(paragraph_dialog::id::Rename, user));
         })},
    };
}

const FieldSweepAddition kStyleDialogs([] { return FieldSweepPart{.judged = StyleDialogs(), .ownTest = true}; });

/// The caret in the text of a frame on a design, as a new design starts.
void EnterDesignText(const PlaceVisit& visit) {
    TestBoard board;
    board.Type("Ada Lovelace");
    board.Press(key::Shift | VK_HOME);
    visit(board, PopupDialogCommands(board, board.doc.menu, "Format"));
}

/// Each kind of object that the designer draws, selected alone.
void EnterEachDrawnObject(const PlaceVisit& visit) {
    for (const ObjectKind& kind : DrawnObjectKinds()) {
        SCOPED_TRACE(kind.name);
        TestBoard board;
        kind.Make(board);
        board.Settle();
        visit(board, PopupDialogCommands(board, board.doc.menu, "Format"));
    }
}

/// A range of the editor's text, with the commands of the menu that a right click on text opens.
void EnterEditorText(const PlaceVisit& visit) {
    TestEditor editor;
    Prepare(editor);
    const ScopedMenu menu(AppLoadMenu(AppMainModule, menu::EditorContext));
    visit(editor, PopupDialogCommands(editor, menu.Get(), "Text"));
}

const FieldSweepAddition kTextDialogs([] {
    return FieldSweepPart{
        .judged = JudgedDialogs(),
        .places =
            {
                {"the text of a design", EnterDesignText},
                {"a drawn object", EnterEachDrawnObject},
                {"the text of the editor", EnterEditorText},
            },
    };
});

}  // namespace

TEST(FieldTargets, EachFieldOfAFormatDialogChangesOnlyTheMemberItNames) {
    for (const FieldSweepPart& part : FieldSweepParts()) {
        for (const JudgedDialog& judged : part.ownTest ? std::vector<JudgedDialog>() : part.judged)
            EXPECT_GT(JudgeEachField(judged), 0) << judged.name;
    }
}

TEST(FieldTargets, EachFieldOfAStyleDefinitionChangesOnlyWhatItNames) {
    JudgeEveryDialog(kStyleDialogs);
}

TEST(FieldTargets, EveryDialogThatAFormatCommandOpensIsJudged) {
    ExpectEveryOpenedDialogJudged();
}
