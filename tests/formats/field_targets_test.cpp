// Each field of the format dialogs of text, text frames and pictures, changed alone, changes exactly the member of the
// document's format that it names and no other, so that two fields whose targets were swapped are caught even though
// each shows back what was typed. The fields are those of the running dialog's own table, tab pages included; a field
// that the table gains later fails until its target is written down here.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "dialogs/fields/session.h"
#include "dialogs/manager/dialog.h"
#include "document/body/body.h"
#include "objects/frames/frame_dialog.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "res/objects.h"
#include "res/text.h"
#include "support/dialog_script.h"
#include "support/test_canvas.h"
#include "support/test_editor.h"
#include "text/char_formatting.h"
#include "text/format_dialogs.h"

namespace {

/// The members of a format that a field names, apart by spaces; "" for a field that changes no member when changed
/// alone, and `kNotJudged` for one that sets many at once (a style) or acts through a dialog or button of its own.
constexpr const char* kNotJudged = "-";
using Targets = std::map<int, const char*>;

/// Where a field lies: the page that must be in front for it, or -1, and the field itself.
struct PlacedField {
    int page;
    DialogField field;
};

bool IsChangeable(const DialogField& field) {
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::Decimal:
    case FieldType::Measure:
    case FieldType::IntegerSpin:
    case FieldType::DecimalSpin:
    case FieldType::MeasureSpin:
    case FieldType::IntegerCombo:
    case FieldType::DecimalCombo:
    case FieldType::MeasureCombo:
    case FieldType::Check:
    case FieldType::Radio:
    case FieldType::MixedCheck:
    case FieldType::TextList:
    case FieldType::TextCombo:
    case FieldType::IntegerList: return field.IsEnabled() && !field.flags.Has(FieldFlag::Hidden);
    default: return false;
    }
}

/// The fields of a running dialog that a user can change, with the page of each.
std::vector<PlacedField> ChangeableFields(const DialogUser& dialog, int& pagesId) {
    std::vector<PlacedField> found;
    const HeldSession session = DrtFindSession(dialog.Window());
    if (!session)
        return found;
    for (const DialogField& field : session->fields) {
        if (IsChangeable(field))
            found.push_back({-1, field});
        if (field.type != FieldType::TabPages)
            continue;
        pagesId = field.id;
        const std::span<TabPageEntry> pages = field.Pages();
        for (int entry = 0; entry < static_cast<int>(pages.size()); ++entry) {
            for (int p = 0; p < pages[entry].fieldCount; ++p) {
                if (IsChangeable(pages[entry].fields[p]))
                    found.push_back({entry, pages[entry].fields[p]});
            }
        }
    }
    return found;
}

/// Gives the field a value other than the one it shows. `step` differs from field to field, so that no two fields
/// are given the same number.
void ChangeAlone(const DialogUser& dialog, const DialogField& field, int step) {
    switch (field.type) {
    case FieldType::Check:
    case FieldType::Radio:
    case FieldType::MixedCheck:
        if (field.count <= 1) {
            dialog.Click(field.id);
        } else {
            const int shown = std::max(1, field.value);
            dialog.Click(field.id + shown % field.count);
        }
        return;
    case FieldType::TextList:
    case FieldType::TextCombo:
    case FieldType::IntegerList: {
        const int entries = static_cast<int>(dialog.Entries(field.id).size());
        if (entries > 1)
            dialog.Choose(field.id, (std::max(0, dialog.Current(field.id)) + 1) % entries);
        return;
    }
    case FieldType::Measure:
    case FieldType::MeasureSpin:
    case FieldType::MeasureCombo: dialog.Type(field.id, std::to_string(2 + step) + " pt"); return;
    default: {
        // A whole number as the field shows it, inside its range where it has one, and off its present value.
        const int scale = std::max(field.scale, 1);
        const bool ranged = field.max > field.min;
        int number = ranged ? field.min / scale + 1 + step : 90 + step;
        if (ranged && number > field.max / scale)
            number = field.max / scale;
        if (number * scale == field.value)
            number = ranged && number > field.min / scale ? number - 1 : number + 1;
        dialog.Type(field.id, std::to_string(number));
    }
    }
}

/// Gives a function that notes the name of a member whose two values differ.
auto NoteInto(std::set<std::string>& changed) {
    return [&changed](const char* name, int x, int y) {
        if (x != y)
            changed.insert(name);
    };
}

std::set<std::string> ParaChanges(const ParaFormat& a, const ParaFormat& b) {
    std::set<std::string> changed;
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

std::set<std::string> CharChanges(const CharFormat& a, const CharFormat& b) {
    std::set<std::string> changed;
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

/// A format dialog opened as the program opens it, on a fixture of its own. `run` opens it once with `user` as what the
/// user does in it, and gives the members of the document's records that changed.
using UserStep = std::function<void(const DialogUser&)>;
struct JudgedDialog {
    const char* name;
    Targets targets;
    std::function<std::set<std::string>(const UserStep& user)> run;
};

ParaFormat& SecondParagraphFormat(TestEditor& editor) {
    return editor.doc.paraFormats[editor.Para(1).format];
}

CharFormat SelectedCharFormat(TestEditor& editor) {
    CharFormat format{};
    EXPECT_TRUE(FmtSelectionCharFormat(editor.doc, editor.view, format));
    return format;
}

std::set<std::string> Members(std::string_view names) {
    std::set<std::string> members;
    while (!names.empty()) {
        const size_t end = std::min(names.find(' '), names.size());
        members.emplace(names.substr(0, end));
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return members;
}

void Prepare(TestEditor& editor) {
    editor.SetText("a\nbb\nc");
    editor.Select(1, 0, 1, 2);
}

/// Runs `open` with `user` as the first step of the dialog that it opens; a message on the way fails the test.
void RunScripted(const UserStep& user, const std::function<void()>& open) {
    DialogScript script;
    script.Then(user);
    script.ThenEvery([](const DialogUser& box) {
        ADD_FAILURE() << "a message: " << box.Message();
        box.Answer(IDOK);
    });
    open();
}

constexpr RECT kFrameBox = RectAt(1500, 1200, 2400, 1200);

Targets FrameTargets() {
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
        {FlowsAround, kNotJudged},
        {Alignment, kNotJudged},
    };
}

/// Notes a side of four that differs, as "name.side".
void NoteSides(const char* name, const RECT& a, const RECT& b, std::set<std::string>& changed) {
    const std::string prefix = std::string(name) + ".";
    for (const auto& [side, member] :
         {std::pair{"left", &RECT::left}, {"top", &RECT::top}, {"right", &RECT::right}, {"bottom", &RECT::bottom}}) {
        if (a.*member != b.*member)
            changed.insert(prefix + side);
    }
}

RECT AsRect(const Margins& margins) {
    return {margins.left, margins.top, margins.right, margins.bottom};
}

/// What every placed object shows: the box inside its wrap margins, which the position and size fields show, the
/// wrap margins and the wrapping, and the margins between the box and its content.
std::set<std::string> PlacementChanges(const PageObject& a, const PageObject& b, const Margins& insetsA,
                                       const Margins& insetsB) {
    std::set<std::string> changed;
    const RECT boxA = ObjGetInnerBox(a);
    const RECT boxB = ObjGetInnerBox(b);
    const auto note = NoteInto(changed);
    note("left", boxA.left, boxB.left);
    note("top", boxA.top, boxB.top);
    note("width", Width(boxA), Width(boxB));
    note("height", Height(boxA), Height(boxB));
    NoteSides("wrap", AsRect(a.wrap), AsRect(b.wrap), changed);
    NoteSides("insets", AsRect(insetsA), AsRect(insetsB), changed);
    note("wrapping", static_cast<int>(a.Wrapping()), static_cast<int>(b.Wrapping()));
    return changed;
}

std::set<std::string> FrameChanges(const TextFrame& a, const TextFrame& b) {
    std::set<std::string> changed = PlacementChanges(a, b, a.insets, b.insets);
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
    return changed;
}

Targets PictureTargets() {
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

std::set<std::string> PictureChanges(const PictureObject& a, const PictureObject& b) {
    std::set<std::string> changed = PlacementChanges(a, b, a.insets, b.insets);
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
    const Targets paragraph = {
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
    const Targets character = {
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
        {"Paragraph", paragraph,
         [](const UserStep& user) {
             TestEditor editor;
             Prepare(editor);
             const ParaFormat before = SecondParagraphFormat(editor);
             RunScripted(user, [&] { FmtParaDialog(editor.doc, editor.view, editor.Flow(), ParaDialogKind::Format); });
             return ParaChanges(before, SecondParagraphFormat(editor));
         }},
        {"Character", character,
         [](const UserStep& user) {
             TestEditor editor;
             Prepare(editor);
             const CharFormat before = SelectedCharFormat(editor);
             RunScripted(user, [&] { FmtCharStyleDialog(editor.Flow(), editor.view); });
             return CharChanges(before, SelectedCharFormat(editor));
         }},
        {"Text frame", FrameTargets(),
         [](const UserStep& user) {
             TestCanvas canvas;
             TextFrame& frame = canvas.AddFrame(kFrameBox, "Plum");
             const TextFrame before = frame;
             RunScripted(user, [&] { TfrPropertiesDialog(canvas.doc, canvas.view, frame); });
             return FrameChanges(before, frame);
         }},
        {"Picture", PictureTargets(),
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

}  // namespace

TEST(FieldTargets, EachFieldOfAFormatDialogChangesOnlyTheMemberItNames) {
    for (const JudgedDialog& judged : JudgedDialogs()) {
        SCOPED_TRACE(judged.name);
        std::vector<PlacedField> fields;
        int pagesId = 0;
        judged.run([&](const DialogUser& dialog) {
            fields = ChangeableFields(dialog, pagesId);
            dialog.Cancel();
        });
        ASSERT_FALSE(fields.empty()) << "the dialog showed no fields";
        int step = 0;
        int judgedFields = 0;
        for (const PlacedField& placed : fields) {
            const int control = placed.field.id;
            SCOPED_TRACE("control " + std::to_string(control));
            const auto target = judged.targets.find(control);
            if (target == judged.targets.end()) {
                ADD_FAILURE() << "no member is written down for this field";
                continue;
            }
            if (target->second == std::string_view(kNotJudged))
                continue;
            const std::set<std::string> changed = judged.run([&](const DialogUser& dialog) {
                if (placed.page >= 0)
                    dialog.Choose(pagesId, placed.page);
                ChangeAlone(dialog, placed.field, step);
                dialog.Ok();
                if (DlgModalWindow() == dialog.Window()) {
                    ADD_FAILURE() << "the dialog refused the value";
                    dialog.Cancel();
                }
            });
            ++step;
            EXPECT_EQ(changed, Members(target->second));
            ++judgedFields;
        }
        std::printf("%s: %d of %zu fields judged\n", judged.name, judgedFields, fields.size());
        EXPECT_GT(judgedFields, 0);
    }
}
