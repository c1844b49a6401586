#include <gtest/gtest.h>

#include <fstream>

#include "designs/cells.h"
#include "designs/custom_templates.h"
#include "designs/model/design_objects.h"
#include "document/upcalls.h"
#include "formats/bitmap_file.h"
#include "foundation/file_system.h"
#include "foundation/memory_heap.h"
#include "foundation/util.h"
#include "objects/geometry.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "support/dialog_script.h"
#include "support/message_boxes.h"
#include "support/test_design.h"
#include "whole_files.h"

// After <windows.h>.
#include <dlgs.h>

using namespace std::string_literals;

namespace {

void Replace(std::string& bytes, const std::string& from, const std::string& to) {
    ASSERT_NE(bytes.rfind(from), bytes.npos) << from;
    bytes.replace(bytes.rfind(from), to.size(), to);
}

// Two designs, the first in layout 2 on yellow.
std::string SavedDesign(ByteOrder order = ByteOrder::Little) {
    TestDesign test(kAddressTemplate);
    test.Type(0, 0, "Name", "Ada");
    DsnDuplicateDesign(test.Design(), test.view, 1, DuplicatePlace::AtEnd);
    test.Type(0, 1, "Name", "Grace");
    test.MakeCurrent(0, 0);
    test.Choose(VariationCommand::Layout, 1);
    test.Choose(VariationCommand::Stock, 1);
    EXPECT_TRUE(test.Save("saved.lbn", order));
    return Contents("saved.lbn");
}

// Where the fields that follow the template's name begin.
size_t SectionHead(const std::string& file) {
    return file.rfind(kAddressTemplate) + sizeof kAddressTemplate;
}

size_t DesignCount(const std::string& file) {
    return file.rfind("Street\0"s) + sizeof "Street";
}

uint32_t Word(const std::string& file, size_t at) {
    return static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8;
}

void PutWord(std::string& file, size_t at, uint32_t value) {
    file[at] = static_cast<char>(value);
    file[at + 1] = static_cast<char>(value >> 8);
}

/// Where the body's directory lists its records: the type, the count (of entries or bytes), then the place.
std::vector<size_t> BodyEntries(const std::string& file) {
    constexpr size_t kHeader = 10, kEntry = 8, kCountAt = 8;
    const size_t body = file.find("\x2D\x59\x41\x31");
    std::vector<size_t> entries;
    for (size_t index = 0; body != file.npos && index < Word(file, body + kCountAt); ++index)
        entries.push_back(body + kHeader + index * kEntry);
    return entries;
}

/// Counts that no file of this size could hold: a request for them would only come from damage.
constexpr uint32_t kDamagedCounts[] = {0x8000, 0xFFFF};

using Texts = std::vector<std::string>;

/// A file refused for a count is refused as damage, and one that the count does not matter for opens.
void ExpectDamageOrNothing(MessageBoxLog& told, bool opened, const std::string& what) {
    const Texts said = told.Take();
    EXPECT_EQ(said, opened ? Texts{} : Texts{"Error reading file"}) << what;
}

// Where a record of a template begins, from its directory.
size_t TemplateRecord(const std::string& file, int type) {
    const auto word = [&](size_t at) {
        return static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8;
    };
    constexpr size_t kDirectory = 18;
    for (size_t entry = kDirectory; entry < kDirectory + 8 * word(kDirectory - 2); entry += 8) {
        if (word(entry) == type)
            return word(entry + 4) | word(entry + 6) << 16;
    }
    return std::string::npos;
}

const char* pictureToChoose = "";

// Says the name, and OK, until the dialog has gone: an OK that comes while it is still opening is lost.
void CALLBACK ChooseThePicture(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowA("#32770", "Picture File Name");
    if (!dialog)
        dialog = FindWindowA("#32770", "New Picture");
    if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog))
        return;
    SetDlgItemTextA(dialog, edt1, pictureToChoose);
    SetDlgItemTextA(dialog, cmb13, pictureToChoose);
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

/// Replaces the picture of an object as the user does, through the file dialog.
void ReplacePicture(TestDesign& test, PictureObject& picture, const char* file) {
    pictureToChoose = file;
    constexpr UINT kLookEveryMs = 100;
    const UINT_PTR timer = SetTimer(nullptr, 0, kLookEveryMs, ChooseThePicture);
    EXPECT_TRUE(PctReplaceDialog(test.view, picture));
    KillTimer(nullptr, timer);
}

SIZE InnerSize(const PageObject& object) {
    const RECT inner = ObjGetInnerBox(object);
    return {Width(inner), Height(inner)};
}

}  // namespace

TEST(DesignFile, HasItsStatedFormAndComesBackInEitherByteOrder) {
    const DialogScript noMessages;
    const std::string file = SavedDesign();
    EXPECT_EQ(file.substr(0, 18), "\x51\x56\x00\xFF\x0C\x00\x12\x00\x3D\x00\x01\x00\x01\x00\x3D\x00\x02\x00"s);
    EXPECT_EQ(file.substr(34, 4), "\x2D\x59\x41\x31");
    EXPECT_EQ(file.substr(DesignCount(file), 4), "\2\0\1\0"s) << "two designs, and layout 2 as 1";

    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
        SavedDesign(order);
        TestDesign test;
        ASSERT_TRUE(test.Open("saved.lbn"));
        EXPECT_EQ(test.Design().stock, 1);
        EXPECT_EQ(test.Cell(0, 0).choices.layout, 2);
        EXPECT_EQ(test.doc.fileStream, nullptr);
        test.MakeCurrent(0, 1);
        ASSERT_TRUE(test.Choose(VariationCommand::Layout, 2));
        EXPECT_EQ(test.Text(0, 0, "Name"), "Ada");
        EXPECT_EQ(test.Text(0, 1, "Name"), "Grace");
    }
}

TEST(DesignFile, KeepsItsObjectsWithoutItsTemplate) {
    std::string file = SavedDesign();
    const std::string path = TemplatePath(kAddressTemplate);
    ASSERT_TRUE(FileRename(path.c_str(), "T101.LBT"));
    // Only the name counts, so this does not reach the file outside the template folder.
    Replace(file, kAddressTemplate, "../T101.LBT");
    Store("saved.lbn", file);

    DialogScript script;
    script.ThenMessage("Looksmith that file was created with (T101.LBT) could not be found!");
    TestDesign test;
    ASSERT_TRUE(test.Open("saved.lbn"));
    EXPECT_FALSE(test.Design().Varies());
    ASSERT_FALSE(test.Objects(0, 1).empty());
    for (const PageObject* object : test.Objects(0, 1))
        EXPECT_TRUE(!DsnIsFromLayout(*object) && DsnItemKeyOf(*object) == 0);
}

TEST(DesignFile, AnItemThatTheTemplateDoesNotKnowBecomesTheUsersOwn) {
    const std::string saved = SavedDesign();
    const DialogScript noMessages;
    std::string renamed = saved;
    Replace(renamed, "Street\0"s, "Strand");
    std::string otherKind = saved;
    otherKind[saved.rfind("Street\0"s) - 11] = static_cast<char>(ItemKind::Object);

    for (const std::string& file : {renamed, otherKind}) {
        Store("saved.lbn", file);
        TestDesign test;
        ASSERT_TRUE(test.Open("saved.lbn"));
        EXPECT_EQ(test.Item(0, 1, "Street"), nullptr);
        EXPECT_EQ(test.Text(0, 1, "Name"), "Grace");
        EXPECT_FALSE(test.Design().blocks[0].items[1].flags.Has(ItemFlag::Present));
        EXPECT_TRUE(test.Choose(VariationCommand::Layout, 0));
    }
}

TEST(DesignFile, RefusesDamageWithOneMessage) {
    const std::string saved = SavedDesign();
    const size_t head = SectionHead(saved);
    const struct {
        const char* what;
        size_t at;
        std::string bytes;  // None cuts the file there.
        const char* message = "Error reading file";
    } cases[] = {
        {"another type of file", 6, "\x14", "is not a design"},
        {"a newer version", 14, "\x47", "no longer supported"},
        {"cut in the directory", 20, ""},
        {"cut in the body", head / 2, ""},
        {"cut in the last value", saved.size() - 1, ""},
        {"a name without its end", head - 1, "x"},
        {"more blocks than the sheet", head + 6, "\2"},
        {"three sides", head + 12, "\3"},
        {"no parts", head + 14, "\0"s},
        {"a zoom of 0", head + 16, "\0"s},
        {"eleven blocks", head + 36, "\x0B"},
        {"no columns", head + 40, "\0"s},
        {"too many designs", DesignCount(saved), "\xFF\x7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = saved;
        Store("bad.lbn", c.bytes.empty() ? file.substr(0, c.at) : file.replace(c.at, c.bytes.size(), c.bytes));
        DialogScript script;
        if (c.message)
            script.ThenMessage(c.message);
        TestDesign test;
        EXPECT_FALSE(test.Open("bad.lbn"));
        EXPECT_EQ(test.doc.design, nullptr);
    }
}

// Each count of the body's directory, and each pair of bytes of its pages, which hold the pages' and their objects'
// counts, is set beyond what the file holds.
TEST(DesignFile, ACountThatTheFileCannotHoldIsDamage) {
    const std::string saved = SavedDesign();
    constexpr uint16_t kPages = 11;
    std::vector<size_t> counts;
    size_t pages = saved.npos;
    for (const size_t entry : BodyEntries(saved)) {
        counts.push_back(entry + 2);
        if (Word(saved, entry) == kPages)
            pages = Word(saved, entry + 4) | Word(saved, entry + 6) << 16;
    }
    ASSERT_GT(counts.size(), 10u);
    ASSERT_NE(pages, saved.npos);
    constexpr size_t kPagesLooked = 64;
    for (size_t at = pages; at < std::min(pages + kPagesLooked, saved.size() - 1); ++at)
        counts.push_back(at);
    for (const size_t at : counts) {
        for (const uint32_t count : kDamagedCounts) {
            std::string file = saved;
            PutWord(file, at, count);
            Store("bad.lbn", file);
            MessageBoxLog told;
            TestDesign test;
            ExpectDamageOrNothing(told, test.Open("bad.lbn"), std::to_string(count) + " at " + std::to_string(at));
        }
    }
}

TEST(TemplateFile, ACountThatTheFileCannotHoldIsDamage) {
    UseFixtureTemplates();
    const std::string sound = Contents(TemplatePath(kAddressTemplate));
    constexpr size_t kDirectory = 18, kEntry = 8;
    constexpr uint16_t kLayout = 10, kCreator = 13;
    for (size_t entry = kDirectory; entry < kDirectory + kEntry * Word(sound, kDirectory - 2); entry += kEntry) {
        // A table's entry holds the count of its entries; the layout and the creator are measured otherwise.
        if (const uint32_t type = Word(sound, entry); type == kLayout || type == kCreator)
            continue;
        for (const uint32_t count : kDamagedCounts) {
            std::string file = sound;
            PutWord(file, entry + 2, count);
            Store("bad.lbt", file);
            MessageBoxLog told;
            const TestDesign test;
            DesignRecord* design = TplReadTemplate(test.doc, "bad.lbt", TemplateRead::Whole);
            const bool read = design != nullptr;
            DsnFree(design);
            ExpectDamageOrNothing(told, read,
                                  "record " + std::to_string(Word(sound, entry)) + " of " + std::to_string(count));
        }
    }
}

TEST(TemplateFile, RefusesCountsAndIndexesThatDoNotHold) {
    UseFixtureTemplates();
    const std::string sound = Contents(TemplatePath(kAddressTemplate));
    const size_t sheet = sound.find("\xD8\x27\x90\x33\x02\x00\x01\x00"s);
    const size_t block = sound.find("\x2C\x01\x58\x02\xB8\x0B\xB0\x04"s);
    constexpr int kParaFormats = 2, kParaFormatSize = 28, kTabSetField = 20;
    const size_t paraFormats = TemplateRecord(sound, kParaFormats);
    ASSERT_TRUE(sheet != sound.npos && block != sound.npos && paraFormats != sound.npos);
    // The first two formats are also those of text, which is checked anyway; the others only layouts use.
    const size_t layoutFormat = paraFormats + 2 * kParaFormatSize;
    const struct {
        const char* what;
        size_t at;
        std::string bytes;
    } cases[] = {
        {"a listed stock that is not there", sheet - 2, "\2"},
        {"65 stocks", sheet + 4, "\x41"},
        {"no blocks", sheet + 6, "\0"s},
        {"three sides", sheet + 8, "\3"},
        {"no rows", block + 14, "\0"s},
        {"a negative number of items", block + 18, "\xFF\xFF"},
        // A layout's format becomes that of a design's paragraphs, which has no mixed values.
        {"a layout's paragraph format with mixed tab stops", layoutFormat + kTabSetField, "\x00\x80"s},
    };
    for (const auto& c : cases) {
        Store("bad.lbt", std::string(sound).replace(c.at, c.bytes.size(), c.bytes));
        DialogScript script;
        script.ThenMessage("Error reading file");
        const TestDesign test;
        EXPECT_EQ(TplReadTemplate(test.doc, "bad.lbt", TemplateRead::Whole), nullptr) << c.what;
    }
}

TEST(CustomTemplates, AreAddedReplacedAndRemovedInTheirFile) {
    UseFixtureTemplates();
    const DialogScript noMessages;
    const std::string path = TemplatePath("mine.lbc");
    for (const char* name : {"a", "b", "c", "d"})
        ASSERT_TRUE(CstSaveEntry(path.c_str(), 0, TestCustomStock(name)));
    ASSERT_TRUE(CstSaveEntry(path.c_str(), 3, TestCustomStock("C")));
    ASSERT_TRUE(CstDeleteEntry(path.c_str(), 2));

    const ScopedHeap heap(MemHeapCreate(heap_params::Templates));
    const CustomTemplateSet* set = CstReadSet(path.c_str(), *heap, CustomBase::AsStored);
    ASSERT_TRUE(set && set->entries.size() == 3);
    EXPECT_EQ(""s + set->entries[0].name + set->entries[1].name + set->entries[2].name, "aCd");
    EXPECT_EQ(set->entries[2].categories, TestCustomStock("").categories);
    EXPECT_EQ(set->entries[2].layout.blocks[0], TestCustomStock("").layout.blocks[0]);

    for (const char* name : {"__cu0000.lbc", "__cu0001.lbc"}) {
        ASSERT_TRUE(CstSaveEntry("", 0, TestCustomStock("x")));
        EXPECT_TRUE(PathExists(TemplatePath(name).c_str()));
    }
}

// Editing a custom stock replaces it in its place, whether it is the file's first, a middle or its last entry; a
// number past the end adds one. Removing leaves the others in order.
TEST(CustomTemplates, AreReplacedAndRemovedInEveryPlaceOfTheirFile) {
    UseFixtureTemplates();
    const DialogScript noMessages;
    const std::string path = TemplatePath("mine.lbc");
    const auto names = [&] {
        const ScopedHeap heap(MemHeapCreate(heap_params::Templates));
        const CustomTemplateSet* set = CstReadSet(path.c_str(), *heap, CustomBase::AsStored);
        std::string names;
        for (const CustomTemplateEntry& entry : set ? set->entries : std::span<CustomTemplateEntry>())
            names += entry.name;
        return names;
    };
    const struct {
        bool removes;
        int number;
        const char* after;
    } cases[] = {
        {false, 1, "Xbc"},  {false, 2, "aXc"}, {false, 3, "abX"}, {false, 4, "abcX"},
        {false, 0, "abcX"}, {true, 1, "bc"},   {true, 2, "ac"},   {true, 3, "ab"},
    };
    for (const auto& c : cases) {
        DeleteFileA(path.c_str());
        for (const char* name : {"a", "b", "c"})
            ASSERT_TRUE(CstSaveEntry(path.c_str(), 0, TestCustomStock(name)));
        ASSERT_TRUE(c.removes ? CstDeleteEntry(path.c_str(), c.number)
                              : CstSaveEntry(path.c_str(), c.number, TestCustomStock("X")));
        EXPECT_EQ(names(), c.after) << (c.removes ? "removing " : "replacing ") << c.number;
    }
}

TEST(CustomTemplates, AFileThatCannotBeReadOrReplacedStaysAsItIs) {
    UseFixtureTemplates();
    const std::string path = TemplatePath("mine.lbc");
    ASSERT_TRUE(CstSaveEntry(path.c_str(), 0, TestCustomStock("a")));
    const std::string sound = Contents(path);
    const std::pair<size_t, char> damages[] = {{40, 2}, {42 + 10, 11}, {42 + 12, 3}, {sound.size() - 6, 0}};
    for (const auto& [at, byte] : damages) {
        std::string damaged = sound;
        damaged[at] = byte;
        Store(path, damaged);
        DialogScript script;
        script.ThenMessage("Error reading file");
        EXPECT_FALSE(CstSaveEntry(path.c_str(), 0, TestCustomStock("b"))) << at;
        EXPECT_EQ(Contents(path), damaged);
    }

    Store(path, sound);
    const std::ifstream inUse(path);
    DialogScript script;
    script.ThenMessage("The file is in use by another program");
    EXPECT_FALSE(CstSaveEntry(path.c_str(), 0, TestCustomStock("b")));
    EXPECT_EQ(Contents(path), sound);
}

TEST(CustomTemplates, FollowTheirTemplate) {
    UseFixtureTemplates();
    CustomTemplateEntry entry = TestCustomStock("Mine");
    entry.stock = 7;
    ASSERT_TRUE(CstSaveEntry(TemplatePath(kAddressTemplate).c_str(), 0, entry));
    const TestDesign test(kAddressTemplate);

    const ScopedHeap heap(MemHeapCreate(heap_params::Templates));
    const CustomTemplateSet* set = CstReadSet(TemplatePath("TEST101.LBC").c_str(), *heap, CustomBase::AsStored);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->entries[0].stock, 1);
    EXPECT_EQ(set->entries[0].paper, RGB(255, 255, 0));
    EXPECT_STREQ(set->entries[0].Category(), "Labels\\Address");
}

TEST(DesignFile, APictureKeepsTheBoxItWasFittedIntoForTheNextOne) {
    StartDesignsForTests();
    const DialogScript noQuestions;
    constexpr int kLong = 192, kShort = 48;
    WriteBitmap("wide.bmp", kLong, kShort);
    WriteBitmap("tall.bmp", kShort, kLong);
    const auto shortSide = [](int longSide) { return UtilMulDiv(longSide, kShort, kLong); };
    // The shipped layouts give pictures square boxes; one of other proportions shows which way round it is kept.
    const SIZE box{900, 300};
    {
        TestDesign test(TemplatePath("PLUM117.LBT").c_str());  // Business cards, with a logo.
        const auto logoOf = [&] { return As<PictureObject>(test.Item(0, 0, "Logo")); };
        ASSERT_TRUE(test.Choose(VariationCommand::Layout, 1));
        ASSERT_NE(logoOf(), nullptr);
        const SIZE square = InnerSize(*logoOf());  // The box that the second layout gives its picture.
        ASSERT_TRUE(test.Choose(VariationCommand::Layout, 0));
        auto* logo = logoOf();
        ASSERT_NE(logo, nullptr);
        ReplacePicture(test, *logo, "wide.bmp");
        ASSERT_TRUE(test.Choose(VariationCommand::Layout, 1));
        logo = logoOf();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(VarObjectVariation(test.doc, *logo), square) << "the box, not the picture that was fitted into it";
        EXPECT_EQ(InnerSize(*logo), (SIZE{square.cx, shortSide(square.cx)}))
            << "the wide picture takes its box's width";

        test.Cell(0, 0).items[logo->designSlot - 1].valuePair = box;
        ASSERT_TRUE(test.Save("logo.lbn"));
    }
    TestDesign test;
    ASSERT_TRUE(test.Open("logo.lbn"));
    auto* logo = As<PictureObject>(test.Item(0, 0, "Logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(VarObjectVariation(test.doc, *logo), box);
    ReplacePicture(test, *logo, "tall.bmp");
    EXPECT_EQ(InnerSize(*logo), (SIZE{shortSide(box.cy), box.cy}));
    ReplacePicture(test, *logo, "wide.bmp");
    EXPECT_EQ(InnerSize(*logo), (SIZE{box.cx, shortSide(box.cx)}));
}
