/*
 * Writes documents to a file body, reads them back and compares, then damages the bytes to see
 * that reading either mends the document or refuses it with one message. Everything builds a
 * document with many kinds of object, format and link, and the round trip compares the bytes of a
 * second write instead of single fields. The tests of damage patch that same body at offsets
 * worked out from its directory and from texts in it, so a change to what Everything holds can
 * move those places. Other tests cover what a save frees or leaves alone, pictures embedded or
 * linked, and an older layout.
 */
#include "document/body/body.h"

#include <gtest/gtest.h>

#include <random>

#include "document/doc_table.h"
#include "docwin/alerts.h"
#include "foundation/container.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/test_files.h"
#include "graphics/colour_list.h"
#include "graphics/picture_files.h"
#include "objects/allocation.h"
#include "objects/frames/text_frame.h"
#include "objects/page_lists.h"
#include "objects/painting/alignment.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "support/dialog_script.h"
#include "support/message_boxes.h"
#include "support/test_document.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/para_formatting.h"
#include "text/paragraphs.h"
#include "text/tab_sets.h"
#include "text/text_codes.h"

namespace {

using Texts = std::vector<std::string>;
const Texts kReadError = {"Error reading file"};

// The file is closed by Reset before it is read back, so that what was written is all on disk. The
// bytes returned are what the tests compare.
std::string Written(Document& doc, const char* path = "written.bin", bool swapped = false) {
    ScopedFile file(FileOpen(path, FileMode::Write));
    EXPECT_TRUE(RecWriteBody(doc, *file, swapped));
    file.Reset();
    return ReadWholeFile(path);
}

// The reader is given the full path of the file as well as the open file: embedded pictures are
// later drawn from it, and a linked picture that has moved is looked for beside it.
bool Read(Document& doc, const std::string& body, bool swapped = false) {
    char path[kPathSize];
    PathFull(path, "read.bin");
    WriteWholeFile(path, body);
    const ScopedFile file(FileOpen(path, FileMode::Read));
    return RecReadBody(doc, *file, path, swapped, BodyContainer::None);
}

// Makes an object that belongs to the document but to no page yet, as a picture anchored in text
// or a member of a group has to be; Place goes on to link it to the first page.
template <typename Object>
Object& NewObject(Document& doc, ObjectType type) {
    Object& object = *ObjNew<Object>(doc);
    ObjInitShape(type, object, {1000, 2000, 1600, 2400}, 0, Margins::All(type == ObjectType::Line ? 0 : 120));
    object.SetWrapping(WrapMode::None);
    return object;
}

template <typename Object>
Object& Place(Document& doc, ObjectType type) {
    Object& object = NewObject<Object>(doc, type);
    ObjLinkToPage(doc, object, nullptr, 0);
    return object;
}

// The data is the 6 bytes from offset 4 of the file, "pixels", with dots around it that must stay
// out of the body. It is no real JPEG, which is enough where it is copied and not drawn.
void Embed(Document& doc, PictureObject& object) {
    WriteWholeFile("source.bin", "....pixels....");
    object.flags.Set(ObjectFlag::Embedded);
    object.embeddedLength = 6;
    object.picture = {.path = "source.bin",
                      .kind = PictureKind::Jpeg,
                      .offset = 4,
                      .flags = PictureFlag::FullColour,
                      .naturalWidth = 40000,
                      .naturalHeight = 32,
                      .depth = 24};
    PctLinkToDocument(doc, object);
}

void AddText(TestDocument& test) {
    Document& doc = test.doc;
    auto& inlined = NewObject<PictureObject>(doc, ObjectType::Picture);
    Embed(doc, inlined);
    inlined.flags.Set(ObjectFlag::Anchored);
    // The words "Plain ", "field" and "Last" are searched for by the tests of damaged bodies,
    // which count their offsets from them. The picture is set up before this line because the text
    // refers to it by its anchor.
    test.SetText(ListNumber() + "\tPlain " + Code(CharAttr::Face, FmtInternFace(doc, "Other face")) + "other " +
                 Anchor(&inlined) + FixedField("field") + "\nLast");
    TabStop stop = {TabType::Right, TabLeader::Dots, 2400};
    test.Para(0).format = FmtInternParaFormat(
        doc, {.level = 2, .lineSpacing = 100, .tabSet = static_cast<int16_t>(TabSetIntern(doc, {1, 600, &stop}))}, 0);

    TextFrame& frame = test.AddFrame(RectAt(3000, 3000, 1500, 2000), "In a frame");
    // The values differ from one another, so that two fields exchanged in writing or reading would
    // show.
    std::tie(frame.designSlot, frame.designIndex, frame.blockIndex, frame.objectFlags) =
        std::tuple(3, 4, 5, DesignFlag::TemplateContent);
    std::tie(frame.navigationOrder, frame.maxWidth, frame.minWidth, frame.maxHeight, frame.minHeight) =
        std::tuple(21, 22, 23, 24, 25);
    frame.options.tabStop = true;
    frame.angle = 9000;
    frame.flow->SetQuarterTurns(1);
    TfrLayoutFrame(frame, true);
    // Set after the layout, so that laying out cannot replace them. Both need more than 16 bits:
    // 70000 and 0x38000 would come back changed from a 16-bit field.
    frame.flow->itemKey = 70000;
    frame.flow->lineSpread = 0x38000;
}

void AddShapes(Document& doc) {
    auto& picture = Place<PictureObject>(doc, ObjectType::Picture);
    Embed(doc, picture);
    picture.picture.crop = {1, 2, 3, 4};
    picture.picture.angle = 35000;
    std::tie(picture.innerOrigin, picture.innerSize) = std::tuple(POINT{5, 6}, SIZE{7, 8});
    std::tie(picture.foreground, picture.background) = std::tuple(2, kTransparentIndex);

    auto& line = Place<LineObject>(doc, ObjectType::Line);
    // The colour has the name of a deleted one but is still used by this line, so a save has to
    // keep it.
    line.colour = static_cast<uint8_t>(TableAppend(doc, doc.colours, NamedColour{{kDeletedColourMark}, RGB(1, 2, 3)}));
    line.penWidth = 33;
    line.designSlot = -2;

    auto& rounded = Place<ShapeObject>(doc, ObjectType::Rectangle);
    rounded.corner = {300, 200};
    rounded.outline = {LineKind::Double, 5, 17, 33, 50};
    rounded.fill = {0, shade_kind::Tint, 40, 100, 3, 7};
    Place<ShapeObject>(doc, ObjectType::Ellipse);
}

void AddGroupAndEffect(Document& doc) {
    auto& group = Place<GroupObject>(doc, ObjectType::Group);
    PageObject* members[] = {&NewObject<ShapeObject>(doc, ObjectType::Rectangle),
                             &NewObject<ShapeObject>(doc, ObjectType::Ellipse)};
    group.firstMember = members[0];
    members[0]->next = members[1];
    group.memberCount = 2;
    group.table = ObjNew<GroupMemberEntry>(doc, 2);
    for (int i : {0, 1}) {
        members[i]->flags.Set(ObjectFlag::GroupMember);
        members[i]->prev = &group;
        // The table lists the members in the opposite order to the chain: entry 0 holds the second
        // member and entry 1 the first. The round trip can thus tell whether the table's own order
        // is restored or just rebuilt from the chain.
        group.table[1 - i].member = members[i];
    }
    // Ties entry 0 to entry 1 of the table. With two entries, an index of 2 is the first that is
    // out of range, which the tests of damage make use of.
    group.table[0].links[0] = {LinkKind::ToEnd, 1, -60};
    group.horizontal = {GroupAnchor::KeepStart, true};
    group.vertical = {GroupAnchor::KeepCentre};
    std::tie(group.fitWidth, group.fitHeight, group.navigationOrder) = std::tuple(51, 52, 53);

    auto& effect = Place<EffectObject>(doc, ObjectType::TextEffect);
    std::tie(effect.innerOrigin, effect.innerSize) = std::tuple(POINT{61, 62}, SIZE{63, 64});
    effect.effect = {1,
                     1,
                     EffectAlignment::Right,
                     0x87,
                     65,
                     66,
                     3,
                     4,
                     67,
                     -5,
                     6,
                     {},
                     {0, shade_kind::Tint, 50},
                     {},
                     {71, 72, 73, 74},
                     nullptr,
                     WpvStrDup(doc, "Sale"),
                     0,
                     4500};
}

/// A document with one of everything.
struct Everything : TestDocument {
    Everything() {
        AddText(*this);
        AddShapes(doc);
        AddGroupAndEffect(doc);
        GuideList* guides = doc.pages[0].horizontalGuides =
            static_cast<GuideList*>(ObjAlloc(doc, GuideList::SizeFor(2)));
        guides->count = 2;
        std::ranges::copy(std::array{100, 200}, guides->Positions().begin());
        ObjLinkToPage(doc, NewObject<LineObject>(doc, ObjectType::Line), nullptr, 0, PageList::Master);

        PageLayout& layout = doc.pageLayouts[0];
        layout.options = PageOption::Landscape;
        std::tie(layout.gutter, layout.pagesWithoutMasters, layout.firstPageNumber, layout.ordinal, layout.firstPage) =
            std::tuple(11, 12, 13, 14, 15);
        CopyText(doc.mergePath, "C:\\list.csv");
        std::tie(doc.mergeKind, doc.mergeRecordSaved) = std::tuple(64, 2);
        // Runs after all content is in place, so that the lines that get saved belong to the
        // finished document.
        LayReformatDocument(doc, view);
    }
};

/// Where a record of the directory begins.
size_t RecordAt(const std::string& body, int type) {
    // The directory starts at byte 10 with entries of 8 bytes: the type in the first two and the
    // record's offset in the last four. The type asked for must be present, since finding it is
    // what ends the loop.
    size_t entry = 10;
    while (CodeValue<uint16_t>(&body[entry]) != type)
        entry += 8;
    return CodeValue<uint32_t>(&body[entry + 4]);
}

TEST(BodySample, Everything) {
    Written(Everything().doc, "everything.bin");
}

TEST(Body, ComesBackAsItWasInEitherByteOrder) {
    Everything original;
    const std::string body = Written(original.doc);
    for (const bool swapped : {false, true}) {
        TestDocument copy;
        ASSERT_TRUE(Read(copy.doc, Written(original.doc, "written.bin", swapped), swapped));
        EXPECT_TRUE(copy.doc.flags.Has(DocFlag::NeedsRelayout)) << "one of its faces is not installed";
        copy.doc.flags.Clear(DocFlag::NeedsRelayout);
        // The copy is written unswapped whichever order it was read in, so both rounds are held
        // against the same bytes.
        EXPECT_TRUE(Written(copy.doc) == body);
        EXPECT_TRUE(std::ranges::equal(copy.Para(0).Lines(), original.Para(0).Lines()));

        // The page's chain begins with the object placed last, the effect, and the group comes
        // next. Its origin is the top left corner its two members share.
        const auto* group = As<GroupObject>(copy.doc.pages[0].first->next);
        EXPECT_EQ(group->membersOrigin, (POINT{1000, 2000}));
        EXPECT_EQ(group->table[0].member, group->firstMember->next);
    }
}

TEST(Body, WhatIsSavedDoesNotDependOnWhichLinesTheViewHasShown) {
    TestDocument test("left\ncentred\nright\njustified text that runs on over the width of more than one line");
    constexpr ParaAlignment kAlignments[] = {ParaAlignment::Centre, ParaAlignment::Right, ParaAlignment::Justify};
    for (int paragraph = 1; paragraph <= 3; ++paragraph) {
        test.Select(paragraph, 0, paragraph, 0);
        ASSERT_TRUE(FmtSetParaAttr(test.view, ParaAttr::Alignment, static_cast<int>(kAlignments[paragraph - 1])));
    }
    // The selection stays in paragraph 0 while the first body is written. Selecting from paragraph
    // 1 to 3 afterwards takes the view to the aligned lines, and whatever is worked out to show
    // them must not reach the file.
    test.Select(0, 0, 0, 0);
    ASSERT_TRUE(LayReformatDocument(test.doc, test.view));
    const std::string body = Written(test.doc);
    test.Select(1, 2, 3, 2);
    EXPECT_TRUE(Written(test.doc) == body);
}

TEST(Body, SavingFreesWhatNothingUses) {
    Everything test;
    Document& doc = test.doc;
    // Appended right after the colour of the line from AddShapes, which is why the entry before it
    // is the deleted colour still in use.
    const int unusedColour = TableAppend(doc, doc.colours, NamedColour{{kDeletedColourMark}});
    const int face = FmtInternFace(doc, "Not laid out yet");
    // The text is changed after the layout, so the new face is named by nothing but the code in
    // the text. A save that looked for faces in laid-out formats alone would free it.
    ParReplaceText(test.Para(1), 0, 0, Code(CharAttr::Face, face));
    const CharFormat big = {.size = 900}, small = {.size = 90};
    const int freed = FmtInternCharFormat(doc, big, 0);
    doc.flags2.Set(DocFlag2::SavingCopy);
    const std::string body = Written(doc);

    EXPECT_TRUE(doc.charFormats[freed].IsFree());
    EXPECT_EQ(doc.colours[unusedColour].name[0], kEmptyColourMark);
    EXPECT_EQ(doc.colours[unusedColour - 1].name[0], kDeletedColourMark) << "a line still has it";
    EXPECT_FALSE(doc.faces[face].IsFree());
    // The freed slot may still hold the old attributes. Were it found by them but not taken into
    // use again, the small format would move into the same slot, and both indices would give size
    // 90 instead of 900 and 90.
    const int bigAgain = FmtInternCharFormat(doc, big, 0);
    const int smallIndex = FmtInternCharFormat(doc, small, 0);
    EXPECT_EQ(std::pair(doc.charFormats[bigAgain].size, doc.charFormats[smallIndex].size),
              std::pair(big.size, small.size));

    TestDocument copy;
    ASSERT_TRUE(Read(copy.doc, body));
    EXPECT_FALSE(copy.doc.flags2.HasAny({DocFlag2::SavingCopy, DocFlag2::Loading}));
    EXPECT_EQ(copy.Para(0).lineCount, 0) << "the second paragraph's lines were stale";
}

TEST(Body, AFaceChosenBeforeASaveIsKeptOnceTextHasIt) {
    TestDocument test;
    // The format holds the index of a face that no text uses at the time of the save. Interning
    // the format afterwards has to claim that face again, or "Chosen later" could be given its
    // slot and the index would lead to the wrong name.
    const CharFormat typing = {.face = static_cast<int16_t>(FmtInternFace(test.doc, "Chosen")), .size = 200};
    Written(test.doc);
    FmtInternCharFormat(test.doc, typing, 0);
    FmtInternFace(test.doc, "Chosen later");
    EXPECT_STREQ(test.doc.faces[typing.face].name, "Chosen");
}

TEST(Body, AFailedSaveChangesNothing) {
    MessageBoxLog boxes;
    Everything test;
    const int unused = FmtInternCharFormat(test.doc, {.size = 900}, 0);
    // Both embedded pictures take their data from this file, so the save fails when it comes to
    // copy them. The format and the face checked below must then still be there, for the document
    // stays open and may be saved again.
    FileDelete("source.bin");
    const ScopedFile file(FileOpen("written.bin", FileMode::Write));
    EXPECT_FALSE(RecWriteBody(test.doc, *file, false));
    EXPECT_EQ(boxes.Take(), Texts{"Cannot open picture file"});
    EXPECT_FALSE(test.doc.charFormats[unused].IsFree() || test.doc.faces[0].IsFree());
}

// Draws the picture into 40 by 20 pixels and samples its four quarters, so data taken from a wrong
// offset or badly unpacked shows up as other colours.
Quadrants Drawn(PictureRecord& picture) {
    const Canvas canvas(40, 20);
    PicDraw(*canvas, picture, 0, 0, 40, 20);
    return QuadrantsOf(canvas, RectAt(0, 0, 40, 20));
}

TEST(Body, EmbeddedPicturesFollowTheSavedFile) {
    for (const std::string& file : {QuadrantBmp(), QuadrantMetafile()}) {
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(file.substr(0, 2) + (compressed ? " compressed" : ""));
            TestDocument test;
            auto& object = Place<PictureObject>(test.doc, ObjectType::Picture);
            object.flags.Set(ObjectFlag::Embedded);
            object.flags.Assign(ObjectFlag::Compressed, compressed);
            object.picture = PictureOf(file);
            PctLinkToDocument(test.doc, object);

            // The second save takes the data from the first one's file.
            std::string body;
            for (const char* saved : {"first.bin", "second.bin"}) {
                const std::string source = object.picture.path;
                body = Written(test.doc, saved);
                EXPECT_EQ(object.picture.path, source) << "it may be a mailed copy";
                // Writing alone leaves the picture pointing to its old source; this call is what
                // moves it to the saved file. The source is deleted straight after it, so the
                // drawing that follows can succeed only with the new file.
                RecAfterSave(test.doc, saved);
                ASSERT_TRUE(FileDelete(source.c_str()));
                EXPECT_EQ(Drawn(object.picture), kQuadrants) << saved;
            }
            TestDocument copy;
            ASSERT_TRUE(Read(copy.doc, body));
            EXPECT_EQ(Drawn(As<PictureObject>(copy.doc.pictures)->picture), kQuadrants);
        }
    }
}

TEST(Body, ALinkedPictureIsFoundBesideItAndNeverDeleted) {
    MessageBoxLog boxes;
    WriteWholeFile("moved.bmp", QuadrantBmp());
    TestDocument original;
    auto& object = Place<PictureObject>(original.doc, ObjectType::Picture);
    CopyText(object.picture.path, "C:\\gone\\moved.bmp");
    std::string body = Written(original.doc);
    // In the picture's record the path begins at byte 92 and the flags at byte 56, so the byte
    // patched lies 36 before the path. It marks a linked picture as a private file, a mark the
    // reader has to drop.
    body[body.find("C:\\gone") - 92 + 56] |= static_cast<char>(PictureFlag::PrivateFile);
    {
        // The copy lives in a scope of its own, so that it has been freed, with whatever files it
        // would delete, before the picture is looked for again.
        TestDocument copy;
        ASSERT_TRUE(Read(copy.doc, body));
        const PictureRecord& picture = As<PictureObject>(copy.doc.pictures)->picture;
        EXPECT_TRUE(PathSameFile(picture.path, "moved.bmp"));
        EXPECT_FALSE(picture.flags.Has(PictureFlag::PrivateFile));
    }
    EXPECT_TRUE(PathExists("moved.bmp"));
    EXPECT_EQ(boxes.Take(), Texts{});
}

TEST(Body, MissingPicturesAreAskedAboutUntilAllAreSkipped) {
    namespace id = missing_picture_dialog::id;
    TestDocument original;
    for (int i = 0; i < 3; ++i)
        CopyText(Place<PictureObject>(original.doc, ObjectType::Picture).picture.path, "C:\\gone\\logo.bmp");
    const std::string body = Written(original.doc);

    DialogScript script;
    // The first read uses up Stop at its first picture and fails. The second skips one picture,
    // then skips all at the next, so the third brings no question although three are missing; a
    // fourth would have no step to answer it.
    for (const int button : {id::Stop, id::Skip, id::SkipAll})
        script.Then([button](const DialogUser& dialog) { dialog.Click(button); });
    TestDocument stopped, skipped;
    EXPECT_FALSE(Read(stopped.doc, body));
    ASSERT_TRUE(Read(skipped.doc, body));
    EXPECT_STREQ(As<PictureObject>(skipped.doc.pictures)->picture.path, "C:\\gone\\logo.bmp");
}

TEST(Body, OldLayoutsAreConverted) {
    TestDocument test;
    const auto word = [](int value) { return LittleEndian(value, 2); };
    // An 18-byte head, and a frame of 52 bytes: turned once, growing upwards, with one colour for its border.
    std::string frame =
        word(1) + word(0x0C80) + word(0) + word(0) + word(900) + word(500) + word(0) + word(0) + word(0x8002);
    frame += std::string(16, 0) + word(2) + word(10) + word(20) + word(30) + std::string(24, 0) + word(5) + "\xE3\x29";
    frame += word(1) + word(1) + word(0) + word(0);
    frame += word(0) + word(7) + std::string(8, 0) + Code(CharAttr::Width, 110);
    frame += std::string(16, 0) + word(480) + std::string(10, 0);
    WriteWholeFile("old.bin", frame);
    // Tells the reader which layout to expect, so it has to come before the object is read.
    RecSetBodyVersion(1);
    const ScopedFile file(FileOpen("old.bin", FileMode::Read));
    const auto* read = As<TextFrame>(RecReadObject(test.doc, nullptr, *file, "old.bin"));

    ASSERT_TRUE(read);
    // The old record must be used up to its last byte; a wrong length would put whatever follows
    // it out of step.
    EXPECT_EQ(FileTell(*file), std::ssize(frame));
    EXPECT_EQ(std::tuple(read->designIndex, read->objectFlags.Bits(), read->flags.Bits()), std::tuple(2, 1u, 0u));
    // The frame is turned once, so the 900 and 500 of its head come back as an inner size of 500
    // by 900, and the turn as an angle of 9000.
    EXPECT_EQ(std::tuple(read->angle, read->innerSize, read->options.verticalFit),
              std::tuple(9000, SIZE{500, 900}, FrameFit::KeepEnd));
    // The three words 10, 20 and 30 of the old frame come back in the opposite order.
    EXPECT_EQ(read->border.top, (BorderLine{LineKind::Double, 5, 30, 20, 10}));
    EXPECT_EQ(read->shade, (ShadeRecord{0, shade_kind::Tint, 40, 100, 3, kTransparentIndex}));
    EXPECT_EQ(ReadFormatCode(read->flow->first->text).value, 60);
    EXPECT_TRUE(read->flow->first->next && read->flow->first->next->IsEnd());
    EXPECT_EQ(read->flow->areas[0].layoutWidth, 480);
}

/// Either way the document is still good to lay out and to free.
Texts ReadDamaged(MessageBoxLog& boxes, const std::string& body, bool& opened) {
    TestDocument test;
    opened = Read(test.doc, body);
    // Taken before the layout starts, so the texts are those of the reading alone. The layout then
    // runs whether or not the body was accepted.
    const Texts texts = boxes.Take();
    LayInvalidateFrom(test.Flow(), nullptr);
    LayFinishQueuedFlows(test.doc, test.view);
    LayReformatDocument(test.doc, test.view);
    return texts;
}

TEST(DamagedBody, IsRefusedWithOneMessageOrMended) {
    MessageBoxLog boxes;
    const std::string body = Written(Everything().doc);
    // The offsets are found in the sound body and applied to fresh copies of it, so one row's
    // damage does not reach the next. Paragraph entries start 18 bytes into their record, and the
    // text follows the first entry's 14 bytes.
    const size_t paragraph = RecordAt(body, 4) + 18, text = paragraph + 14;
    const size_t faceCode = body.find("Plain ", text) + 6, field = body.find("field", text) - user_field::Text;
    const size_t lastPiece = body.find("Last", text) + 4, area = RecordAt(body, 13) - 30;
    const size_t groupEntry = body.find("Sale") + 4 + 23 + 20;
    const auto word = [](int value) { return LittleEndian(value, 2); };
    // Each row overwrites a few bytes in place, leaving the length as it was. Where opens is true
    // the damage has to be mended without a word; otherwise there must be exactly one message. For
    // instance, the type of directory entry 18, at 10 + 18 * 8 = 154, becomes 20, and the body
    // still opens, while a paragraph count of 0 is refused.
    const struct {
        const char* what;
        size_t at;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"directory count", 8, word(0xFFFF), false},
        {"merge link of 3 bytes", 10 + 18 * 8 + 2, word(3), false},
        {"unknown record", 10 + 18 * 8, word(20), true},
        {"paragraph count", RecordAt(body, 4), word(0), false},
        {"paragraph format", paragraph + 6, word(99), false},
        {"section", paragraph + 8, word(1), false},
        {"field longer than the text", text + 1, word(5000), false},
        {"list level", text + list_field::Level, "\xFF", true},
        {"stray anchor byte", faceCode - 3, "\2", false},
        {"objects without their flags", paragraph, word(0), false},
        {"face code", faceCode + 2, word(99), false},
        {"style code", faceCode + 1, std::string(1, 0) + word(99), false},
        {"stale hint", faceCode + 4, word(999), true},
        {"anchor byte in a field's text", field + user_field::Text, "\2", true},
        {"field too short for its type", field + 3, "\5", true},
        {"piece's area", lastPiece, word(1), false},
        {"piece's format", lastPiece + 16, word(99), false},
        {"piece's length", lastPiece + 22, word(5000), true},
        {"area's paragraph", area, word(9), false},
        {"area's line", area + 6, word(500), true},
        {"format's face", RecordAt(body, 1) + 2, word(99), false},
        {"format's tabs", RecordAt(body, 2) + 20, word(99), false},
        {"style's base", RecordAt(body, 5) + 24, word(1), false},
        {"unterminated name", RecordAt(body, 0), std::string(30, 'x'), true},
        {"page's layout", RecordAt(body, 11) + 10, word(1), false},
        {"object's type", RecordAt(body, 11) + 13, word(9), false},
        {"object's page", RecordAt(body, 11) + 25, word(77), true},
        {"group's member", groupEntry, word(2), false},
        {"link's target", groupEntry + 4, word(2), true},
    };
    bool opened = false;
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDamaged(boxes, std::string(body).replace(c.at, c.bytes.size(), c.bytes), opened),
                  c.opens ? Texts{} : kReadError)
            << c.what;
        EXPECT_EQ(opened, c.opens) << c.what;
    }
    // Overwrites 16-bit places with the largest value they hold, and expects a single message
    // wherever the reading gives up.
    for (const size_t count : {size_t{12}, RecordAt(body, 4), RecordAt(body, 4) + 2, RecordAt(body, 11) + 4})
        EXPECT_EQ(ReadDamaged(boxes, std::string(body).replace(count, 2, word(0xFFFF)), opened).size(), 1u) << count;
    // Cuts the body at 5, 102, 199 and so on; the odd step reaches both odd and even places within
    // the records.
    for (size_t size = 5; size < body.size(); size += 97)
        EXPECT_EQ(ReadDamaged(boxes, body.substr(0, size), opened), kReadError) << "cut at " << size;
    // No version of the program writes a body of a later version, so it is as damaged as any other.
    EXPECT_EQ(ReadDamaged(boxes, std::string(body).replace(4, 2, word(3)), opened), kReadError);
    EXPECT_FALSE(opened);
}

TEST(DamagedBody, GroupsNestOnlySoDeep) {
    MessageBoxLog boxes;
    for (const int depth : {64, 65}) {
        TestDocument test;
        GroupObject* group = &Place<GroupObject>(test.doc, ObjectType::Group);
        // The group on the page is the first level and the loop adds the others, so depth groups
        // lie inside one another. 64 are read, and one more is refused.
        for (int level = 1; level < depth; ++level) {
            group->memberCount = 1;
            group = As<GroupObject>(group->firstMember = &NewObject<GroupObject>(test.doc, ObjectType::Group));
        }
        bool opened = false;
        EXPECT_EQ(ReadDamaged(boxes, Written(test.doc), opened), depth == 64 ? Texts{} : kReadError);
    }
}

TEST(DamagedBody, RandomBytesDoNoHarm) {
    MessageBoxLog boxes;
    const std::string body = Written(Everything().doc);
    // The fixed seed gives the same sequence in each run, so a failing round, named by the trace,
    // can be repeated.
    std::mt19937 random(1996);
    int openedCount = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        std::string damaged = body;
        // Changes up to three bytes, from byte 6 to the start of record 27, which leaves the
        // version at byte 4 as it is. About half of them become 255, which makes for large counts
        // and indices.
        for (int i = 0; i < 3; ++i)
            damaged[6 + random() % (RecordAt(body, 27) - 6)] = static_cast<char>(random() % 2 ? random() : 255);
        bool opened = false;
        const size_t messages = ReadDamaged(boxes, damaged, opened).size();
        EXPECT_TRUE(opened || messages >= 1);
        openedCount += opened;
    }
    // More than one round in ten has to open; otherwise the reader would be turning nearly all
    // away, and the layout of mended documents would go untested.
    EXPECT_GT(openedCount, 40) << "enough of them must get as far as the layout";
}

}  // namespace
