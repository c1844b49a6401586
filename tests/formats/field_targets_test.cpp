// Each field of the format dialogs of text, text frames and pictures, changed alone, changes exactly the member of the
// document's format that it names and no other; and every dialog with fields that a format command opens is judged so.
#include <gtest/gtest.h>

#include <map>
#include <set>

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

std::vector<JudgedDialog> JudgedDialogs() {
    using namespace paragraph_dialog;
    namespace ch = char_dialog::id;
    const FieldTargets paragraph = {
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
        // A style sets many members at once, and the style page defines styles rather than the paragraph's format.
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
    const FieldTargets character = {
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
        {ch::Style, kNotJudged},
        {ch::BasedOn, kNotJudged},
        {ch::RelativeSize, kNotJudged},
        {ch::SizePercent, kNotJudged},
        {ch::Ctrl, kNotJudged},
        {ch::Shift, kNotJudged},
        {ch::Key, kNotJudged},
    };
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

TEST(FieldTargets, EveryDialogThatAFormatCommandOpensIsJudged) {
    ExpectEveryOpenedDialogJudged();
}
