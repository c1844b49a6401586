/*
 * Checks how text, formats and colours leave one document and arrive in another: as plain text on
 * the Windows clipboard, through the editor's own copy and paste, and by copying a page object.
 * The clipboard tests drive a TestEditor with menu commands and read the result back as marked
 * text, while the colour tests call WpvMapColor and WpvCopyObject directly. AddColour fills a
 * document's colours through that same mapping, so the set-up leans on the function under test.
 * ColourBytes hands out pointers into an object, which lets one test both write and read its
 * colours.
 */
#include "docwin/clipboard.h"

#include <gtest/gtest.h>

#include "docwin/object_copy.h"
#include "foundation/clipboard.h"
#include "graphics/colour_list.h"
#include "objects/page_lists.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/object_kinds.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "text/char_formatting.h"
#include "text/format_tables.h"
#include "text/styles.h"

namespace {

std::string TextForOthers() {
    const ClipScope open(nullptr);
    // Declared after the scope, the buffer is destroyed before it, while the clipboard is still
    // held. Without any CF_TEXT the result is "nothing", so a failed comparison shows that instead
    // of reading through null.
    const ScopedClipBuffer buffer(ClipGetData(CF_TEXT));
    return buffer ? reinterpret_cast<const char*>(ClipBytes(*buffer).data()) : "nothing";
}

/// Gives the document a colour under that name, the way a paste does.
int AddColour(Document& doc, const char* name, COLORREF value) {
    // The throwaway source borrows this local as a colour table of one entry, which is why index 0
    // is mapped below. The result is the colour's index in doc, or 0 if its table is full.
    NamedColour colour{{}, value};
    CopyText(colour.name, name);
    Document source{};
    source.colours = {&colour, 1};
    return WpvMapColor(source, doc, 0, false);
}

TEST(Clipboard, TakesAnotherProgramsTextWithoutCodeBytes) {
    TestEditor editor;
    // Parentheses around a menu text stand for an item that is not offered; with nothing selected
    // there is nothing to cut.
    EXPECT_EQ(editor.MenuItem(cmd::Cut), "(Cu&t\tCtrl+X)");
    // A lone carriage return counts as a paragraph break and the bytes 2 and 3 are dropped, so the
    // text arrives as "x\nyz", with | for the caret.
    PutForeignText("x\ry\2\3z");
    EXPECT_EQ(editor.MenuItem(cmd::Paste), "&Paste Text\tCtrl+V");
    editor.Command(cmd::Paste);
    EXPECT_EQ(editor.Marked(), "x\nyz|");
    EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Undo Paste\tCtrl+Z");
    editor.Undo();
    EXPECT_EQ(editor.Text(), "");

    PutForeignText("a\r\n\r\nb\r\n");
    editor.Command(cmd::Paste);
    EXPECT_EQ(editor.Marked(), "a\n\nb\n|");
}

TEST(Clipboard, RendersPlainTextOnRequest) {
    TestEditor editor("one\vtwo\nthree\nfour");
    editor.Select(1, 0, 1, 2);
    editor.Command(cmd::Bold);
    editor.Select(2, 0, 2, 0);
    // The date field appears as # in the marked text but adds nothing to the plain text, where the
    // line break \v becomes \n and a paragraph break \r\n.
    editor.Command(cmd::InsertDate);
    editor.Command(cmd::SelectAll);
    editor.Command(cmd::Copy);
    EXPECT_EQ(TextForOthers(), "one\ntwo\r\nthree\r\nfour\r\n");

    // The break that closes the copied text is left out at the end of a flow.
    editor.Command(cmd::Paste);
    EXPECT_EQ(editor.Marked(), "one\vtwo\nthree\n#four|");
    // Only a paragraph break ends the first paragraph; the \v inside it does not, so "one\vtwo" is
    // added whole.
    WpvPaste(editor.view, {PasteOption::FirstParagraphOnly, PasteOption::PlainText});
    EXPECT_EQ(editor.Marked(), "one\vtwo\nthree\n#fourone\vtwo|");
}

TEST(Clipboard, FormatsSurviveTheirDocument) {
    constexpr COLORREF kPlum = RGB(120, 20, 110);
    {
        // The source editor is gone before the paste, so names and formats must have been carried
        // along and cannot be looked up in it.
        TestEditor source("a plum tag");
        CharFormat format = source.doc.charFormats[0];
        // The style about to be added will take the present count as its index, and the format
        // must carry that index before it is interned for the style.
        const int index = format.style = static_cast<int16_t>(source.doc.charStyles.count);
        StyAddCharStyle(source.doc,
                        {.name = "Label", .format = static_cast<int16_t>(FmtInternCharFormat(source.doc, format, 0))});
        source.Select(0, 2, 0, 6);
        FmtSetCharAttr(source.Flow(), source.view, CharAttr::Style, index);
        FmtSetCharAttr(source.Flow(), source.view, CharAttr::Colour, AddColour(source.doc, "Damson", kPlum));
        FmtSetFaceByName(source.Flow(), source.view, "Courier New");
        source.Command(cmd::Copy);
    }
    TestEditor target("[]");
    // The target gets a colour, a face and a style of its own first, so that an index copied over
    // unchanged is likely to name the wrong entry.
    AddColour(target.doc, "Other", RGB(1, 2, 3));
    FmtInternFace(target.doc, "Arial");
    StyAddCharStyle(target.doc, {.name = "Another"});
    target.Press(VK_RIGHT);
    target.Command(cmd::Paste);
    ASSERT_EQ(target.Text(), "[plum]");

    const Paragraph& paragraph = target.Para(0);
    const auto formatAt = [&](std::string_view text) {
        const size_t offset = std::string_view(paragraph.text, paragraph.length).rfind(text);
        return target.doc.charFormats[FmtCharFormatAt(target.doc, paragraph, static_cast<int>(offset))];
    };
    const CharFormat pasted = formatAt("plum");
    EXPECT_EQ(target.doc.colours[pasted.colour].colour, kPlum);
    EXPECT_STREQ(target.doc.faces[pasted.face].name, "Courier New");
    EXPECT_STREQ(target.doc.charStyles[pasted.style].name, "Label");
    // The bracket behind the pasted word keeps the document's first format, so the paste has not
    // spilled over.
    EXPECT_TRUE(FmtCharFormatEqual(formatAt("]"), target.doc.charFormats[0]));
}

TEST(ColourMapping, GoesByNameWithinItsLimits) {
    TestDocument source, target;
    const int damson = AddColour(source.doc, "Damson", 1);
    AddColour(target.doc, "Other", 2);
    const int known = AddColour(target.doc, "Damson", 3);
    // The names match, so the target's own entry is returned and keeps its value 3; the source's
    // value 1 is not copied over it.
    EXPECT_EQ(WpvMapColor(source.doc, target.doc, damson, false), known);
    EXPECT_EQ(target.doc.colours[known].colour, 3u);
    EXPECT_EQ(WpvMapColor(source.doc, target.doc, kTransparentIndex, false), kTransparentIndex);
    // An index just past the end of the source's table falls back to 0.
    EXPECT_EQ(WpvMapColor(source.doc, target.doc, source.doc.colours.count, false), 0);

    const int longest = AddColour(source.doc, std::string(31, 'n').c_str(), 4);
    WpvTemplateColourMode() = true;
    // In this mode the new name gets a byte 2 in front. The name is already 31 letters long, so
    // its last letter gives way: 1 + 30 is 31 again.
    const int marked = WpvMapColor(source.doc, target.doc, longest, false);
    WpvTemplateColourMode() = false;
    EXPECT_EQ(target.doc.colours[marked].name, "\2" + std::string(30, 'n'));
    EXPECT_EQ(target.doc.colours[marked].colour, 4u);

    // Naming each colour after the current count keeps the added names distinct. A repeated name
    // would find its old entry, and the count would stop growing.
    while (target.doc.colours.count < kMaxNamedColours)
        AddColour(target.doc, std::to_string(target.doc.colours.count).c_str(), 5);
    EXPECT_EQ(AddColour(target.doc, "One too many", 6), 0);
}

/// Every colour byte that an object and its members carry.
std::vector<uint8_t*> ColourBytes(PageObject& object) {
    std::vector<uint8_t*> bytes;
    const auto add = [&](std::initializer_list<uint8_t*> more) { bytes.insert(bytes.end(), more); };
    const auto addShade = [&](ShadeRecord& shade) { add({&shade.foreground, &shade.background}); };
    // The casts are tried one after another without else, since an object may answer to several of
    // them, such as a boxed one that is also a picture. Groups recurse, so a group within a group
    // is covered too.
    if (auto* boxed = As<BoxedObject>(&object)) {
        BorderBox& border = boxed->border;
        add({&border.top.colour, &border.bottom.colour, &border.left.colour, &border.right.colour});
        addShade(boxed->shade);
    }
    if (auto* picture = As<PictureObject>(&object))
        add({&picture->foreground, &picture->background});
    if (auto* line = As<LineObject>(&object))
        add({&line->colour});
    if (auto* shape = As<ShapeObject>(&object)) {
        addShade(shape->fill);
        add({&shape->outline.colour});
    }
    if (auto* effect = As<EffectObject>(&object)) {
        EffectData& data = effect->effect;
        add({&data.shapeOutlineColour, &data.textOutlineColour});
        for (ShadeRecord* fill : {&data.textFill, &data.shadowFill, &data.shapeFill})
            addShade(*fill);
    }
    if (auto* group = As<GroupObject>(&object)) {
        for (PageObject& member : ObjectChain(group->firstMember))
            std::ranges::copy(ColourBytes(member), std::back_inserter(bytes));
    }
    return bytes;
}

TEST(ColourMapping, EveryKindOfObjectTakesItsColoursByNameIntoAnotherDocument) {
    std::vector<ObjectKind> kinds;
    {
        // This board serves only to list the kinds; each kind then starts on a fresh board.
        const TestBoard probe;
        kinds = ObjectKinds(probe.doc.menu);
    }
    for (const ObjectKind& kind : kinds) {
        TestBoard test;
        PageObject& made = kind.Make(test);
        const int damson = AddColour(test.doc, "Damson", 1);
        for (uint8_t* colour : ColourBytes(made))
            *colour = static_cast<uint8_t>(damson);
        // At the index that the colour has in the source, the target holds another.
        TestDocument target;
        AddColour(target.doc, "Other", 2);
        AddColour(target.doc, "Else", 3);

        PageObject* copy = WpvCopyObject(target.doc, test.doc, made, true);
        ASSERT_TRUE(copy) << kind.name;
        const std::vector<uint8_t*> colours = ColourBytes(*copy);
        // The number of bytes is compared as well, because members lost from a copied group would
        // go unnoticed in the loop below.
        EXPECT_EQ(colours.size(), ColourBytes(made).size()) << kind.name;
        for (const uint8_t* colour : colours)
            EXPECT_STREQ(target.doc.colours[*colour].name, "Damson") << kind.name;
        ObjDestroy(target.doc, *copy);
    }
}

}  // namespace
