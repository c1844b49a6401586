/*
 * Runs the design registries, the chooser with the dialogs it opens, the stock editor and the
 * drawing of stored previews, and checks the results and the files they leave. A test queues steps
 * on a DialogScript before it makes the modal call. The steps stand in the order in which dialogs
 * and messages open: a step that clicks a button is still running while the next one serves the
 * dialog which that click brought up. The Chooser fixture supplies a small set of templates and a
 * loaded registry, and a test that changes the indexed files itself calls Load again before it
 * looks at the outcome.
 */
#include <gtest/gtest.h>

#include "controls/list_box.h"
#include "designs/cells.h"
#include "designs/chooser/pages.h"
#include "designs/previews/stored_previews.h"
#include "designs/registry/registry_parts.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "document/upcalls.h"
#include "foundation/file_system.h"
#include "foundation/memory_heap.h"
#include "foundation/profile_names.h"
#include "graphics/context.h"
#include "graphics/memory_context.h"
#include "platform/base/text.h"
#include "res/designs.h"
#include "support/dialog_script.h"
#include "support/program_start.h"
#include "support/screenshot.h"
#include "support/test_design.h"
#include "whole_files.h"

using namespace std::string_literals;

namespace {

constexpr int kTree = template_page::id::Tree;

// The callback answers false for each entry, so the search never stops early and passes through
// the whole registry. Sorting makes the result independent of the order in the tree.
std::vector<std::string> Paths(RegistryId id) {
    std::vector<std::string> paths;
    RegFindEntry(RegKind(id),
                 [&](OutlineNode& node, RegistryEntry&) { return paths.push_back(TplNodePath(&node)), false; });
    std::ranges::sort(paths);
    return paths;
}

// Loads the registries, and gives what the progress windows said.
std::string Load() {
    // These are static because the hook procedure has to be a lambda without captures, which can
    // reach no local variables of the function.
    static std::string said;
    static HWND last;
    said.clear();
    const HHOOK hook = SetWindowsHookExA(
        WH_CALLWNDPROC,
        [](int, WPARAM, LPARAM lParam) -> LRESULT CALLBACK {
            const CWPSTRUCT& sent = *PointerFrom<CWPSTRUCT>(lParam);
            char text[64];
            // A progress window may be painted several times; remembering the last one adds its
            // text once. An empty result therefore means that no such window was painted, which
            // the tests take as the index having been read and not built.
            if (sent.message == WM_PAINT && sent.hwnd != last &&
                DgiGetText(sent.hwnd, index_progress_dialog::id::Text, text) > 0) {
                last = sent.hwnd;
                said += text;
            }
            return 0;
        },
        nullptr, GetCurrentThreadId());
    EXPECT_TRUE(RegLoadAll(RegistryLoad::Reload));
    UnhookWindowsHookEx(hook);
    return said;
}

// With startAt, the chooser opens as if that path had been remembered from an earlier run; without
// it, it opens where the last run left off.
ChooserPage RunChooser(NewDesignChoice& choice, const char* startAt = nullptr) {
    if (startAt)
        PnmSetString(ProfileName::Select, ProfileName::PathSpec, startAt);
    bool newWindow = false;
    return TplNewDialog(nullptr, choice, newWindow);
}

std::string Selected(const DialogUser& dialog) {
    // The at() call throws on an index outside the list, so a missing selection fails the test
    // instead of reading past the entries.
    return dialog.Entries(kTree).at(dialog.Current(kTree));
}

class Chooser : public testing::Test {
protected:
    void SetUp() override {
        UseFixtureTemplates();
        // This has to come before the first load, or the index would also list the stocks of the
        // two-block template and the expected paths would not match.
        FileDelete(TemplatePath(kTwoBlockTemplate).c_str());
        // Kept because only this load has to build the index; a test that calls Load afterwards
        // gets an empty text unless it has changed something.
        firstLoad = Load();
    }

    std::string firstLoad;
    NewDesignChoice choice;
};

using Registry = Chooser;

}  // namespace

TEST_F(Registry, IsBuiltOnceAndThenComesFromItsIndex) {
    // Two stocks give four paths, since each is listed under its product folder and once more
    // under the sorted folder.
    const std::vector<std::string> listed{"Labels\\(sorted by product)\\Plum 101 Address",
                                          "Labels\\(sorted by product)\\Plum 102 Address",
                                          "Labels\\Address\\Plum 101 Address", "Labels\\Address\\Plum 102 Address"};
    const std::string path = TemplatePath("design.lbx");
    const std::string index = Contents(path);
    EXPECT_EQ(firstLoad, "Building the Design index");
    EXPECT_TRUE(index.starts_with("QVLBTEMPLATEREGISTRY_32"));
    EXPECT_EQ(Paths(RegistryId::Templates), listed);
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(Paths(RegistryId::Templates), listed);

    // No user's own designs: their empty index stays as it is.
    const std::string userIndex = std::string(RegKind(RegistryId::UserDesigns).folder) + "user.lbx";
    const auto writtenAt = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        EXPECT_TRUE(GetFileAttributesExA(userIndex.c_str(), GetFileExInfoStandard, &data)) << userIndex;
        return uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
    };
    {
        // With the time set far back, any rewrite of the file would change it visibly. Against a
        // fresh time, a rewrite straight after could go unnoticed.
        const FILETIME longAgo = {0, 30000000};
        const ScopedHandle<HANDLE, CloseHandle> file(
            CreateFileA(userIndex.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &longAgo));
    }
    const uint64_t before = writtenAt();
    Load();
    EXPECT_EQ(writtenAt(), before);
    EXPECT_EQ(Paths(RegistryId::UserDesigns), std::vector<std::string>{});

    // The file ends with an entry of 80 bytes, after its name and a head of 8.
    const size_t entry = index.size() - 80;
    // Offsets count back from the last entry. The name takes 17 bytes with its terminator and the
    // head 8, so "a length" hits entry - 25, the first byte of the head, and "a name's end" hits
    // the terminator at entry - 1.
    const std::pair<const char*, size_t> damages[] = {
        {"the header", 3},     {"a name's end", entry - 1}, {"a file name", entry + 1},
        {"a kind", entry + 6}, {"a layout", entry + 79},    {"a length", entry - sizeof "Plum 102 Address" - 8}};
    for (const auto& [what, at] : damages) {
        // Every damage goes into a new copy of the good index, so each case has just one wrong
        // byte. The load must notice it and write back exactly the bytes of the first build.
        Store(path, std::string(index).replace(at, 1, "\x7F"));
        EXPECT_EQ(Load(), "Building the Design index") << what;
        EXPECT_EQ(Contents(path), index) << what;
    }
    // Cut off after its pools, before the first folder's head and the level's, it would list no template at all.
    constexpr size_t kHeads = 6 + 6;
    // The 7 is the length of "Labels" with its terminator. The s suffix keeps the zero bytes in
    // the search text, which would otherwise end at the first of them.
    Store(path, index.substr(0, index.find("\x07\0Labels\0"s) - kHeads));
    EXPECT_EQ(Load(), "Building the Design index");
    EXPECT_EQ(Paths(RegistryId::Templates), listed);
}

TEST_F(Registry, FollowsTheUsersOwnTemplates) {
    const std::string path = TemplatePath("MY LABEL.LBU");
    {
        // The inner block closes the design before the registry is loaded and comes across the
        // saved file.
        TestDesign test(kAddressTemplate);
        test.Choose(VariationCommand::Stock, 1);
        ASSERT_TRUE(test.Save(path.c_str()));
    }
    // Only the user index is built anew; the index of the shipped templates is still good and is
    // not mentioned. The second load finds both up to date.
    EXPECT_EQ(Load(), "Building the User index");
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(Paths(RegistryId::UserDesigns), std::vector{"Templates\\My label"s});

    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(chooser_dialog::id::Pages, 1);
        EXPECT_FALSE(dialog.IsEnabled(chooser_dialog::id::Search));
        // Row 0 is the folder and row 1 the design in it.
        dialog.Choose(user_design_page::id::Tree, 1);
        dialog.Screenshot("chooser_user_designs");
        dialog.Click(chooser_dialog::id::Info);
        dialog.Ok();
    });
    script.Then([](const DialogUser& info) {
        // The design was saved with stock 1, the second of its template, and the info dialog has
        // to name that one.
        EXPECT_EQ(info.Text(user_design_info_dialog::id::Name), "Plum 102");
        info.Screenshot("user_design_info");
        info.Ok();
    });
    EXPECT_EQ(RunChooser(choice), ChooserPage::UserDesigns);
    EXPECT_TRUE(choice.userDesign && EqualNoCase(choice.path, path));

    FileDelete(TemplatePath(kAddressTemplate).c_str());
    // With the index gone as well, the next load must build it from the files that are left, and
    // the user's design then has no base.
    FileDelete(TemplatePath("design.lbx").c_str());
    // Queued ahead of Load, because it is the load itself that puts up this message, before any
    // chooser is open.
    script.ThenMessage("could not be found");
    Load();
    script.Then([](const DialogUser& dialog) {
        EXPECT_TRUE(dialog.Text(chooser_dialog::id::Description)
                        .starts_with("Looksmith that template is based on is missing!"));
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.Cancel();
    });
    EXPECT_EQ(RunChooser(choice), ChooserPage::None);

    FileDelete(path.c_str());
    Load();
    EXPECT_TRUE(Paths(RegistryId::UserDesigns).empty());
}

TEST_F(Chooser, FindsATemplateAndRemembersIt) {
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDOK)) << "a folder is selected";
        dialog.Click(chooser_dialog::id::Search);
        EXPECT_EQ(Selected(dialog), "Plum 102 Address");
        // This second search finds nothing, and the check after it shows that a failed search
        // leaves the selection where it was.
        dialog.Click(chooser_dialog::id::Search);
        dialog.Choose(template_page::id::Category, "Labels");
        EXPECT_EQ(Selected(dialog), "Plum 102 Address");
        dialog.Click(template_page::id::Plain);
        dialog.Click(chooser_dialog::id::Info);
        dialog.Ok();
    });
    for (const char* text : {"PLUM 102", "damson"}) {
        // The text is captured by value: the step runs long after the loop variable is gone.
        script.Then([=](const DialogUser& search) {
            search.Type(template_search_dialog::id::Text, text);
            search.Screenshot("template_search");
            search.Ok();
        });
    }
    script.ThenMessage("Could not find substring\ndamson");
    script.Then([](const DialogUser& info) {
        EXPECT_EQ(info.Text(template_info_dialog::id::File), kAddressTemplate);
        // Both stocks come from one file, so the info on one gives the other as a further name.
        EXPECT_EQ(info.Text(template_info_dialog::id::OtherNames), "Plum 101 Address");
        info.Screenshot("template_info");
        info.Ok();
    });
    ASSERT_EQ(RunChooser(choice), ChooserPage::Templates);
    EXPECT_EQ(choice.path, TemplatePath(kAddressTemplate));
    // Stock numbers start at 0, so 1 is the second stock, Plum 102.
    EXPECT_TRUE(choice.stock == 1 && choice.plain && !choice.custom);

    // Nothing is passed to start at, so the category and the selection can only come from what the
    // run before stored.
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(template_page::id::Category), "Labels");
        EXPECT_EQ(Selected(dialog), "Plum 102 Address");
        dialog.Cancel();
    });
    EXPECT_EQ(RunChooser(choice), ChooserPage::None);
}

TEST(ChooserFont, IsTheDialogFontsFaceAtEightPoints) {
    StartProgramForTests();
    const ScopedFont font(TplCreateFont());
    ASSERT_TRUE(font && DlgGetFont());
    EXPECT_STREQ(font.Get()->logFont.lfFaceName, DlgGetFont()->logFont.lfFaceName);
    // A negative lfHeight asks Windows for a character height; a positive one would be taken as
    // the height of the whole cell and give a smaller face.
    EXPECT_EQ(font.Get()->logFont.lfHeight, -GfxScreenPixelsFromPoints(8));
}

TEST_F(Chooser, KeepsFavouritesAcrossStarts) {
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        const int row = dialog.Current(kTree);
        dialog.Click(template_page::id::Favourite);
        // The favourites folder and its single entry are put in above the selected row. The
        // selection stays on the same template, which is now two rows further down.
        EXPECT_EQ(dialog.Current(kTree), row + 2);
        EXPECT_EQ(dialog.Entries(kTree)[0], "Personal Favorites");
        dialog.Cancel();
    });
    RunChooser(choice, "Labels\\Address\\Plum 102 Address");
    EXPECT_EQ(RegStoredFavourites(), (std::vector<Favourite>{{"TEST101", "Plum 102 Address"}}));

    // A favourite whose template does not exist is dropped by the next load, and the valid one
    // beside it has to survive.
    RegStoreFavourites({{"GONE", "Plum 1"}, {"TEST101", "Plum 102 Address"}});
    Load();
    EXPECT_EQ(RegStoredFavourites().size(), 1u);
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(Selected(dialog), "Plum 102 Address");
        EXPECT_EQ(dialog.Text(template_page::id::Favourite), "Remove from &Favorites");
        // Row 1 is the entry within the favourites folder at row 0. No custom stock can be derived
        // from there.
        dialog.Choose(kTree, 1);
        EXPECT_FALSE(dialog.IsEnabled(chooser_dialog::id::Custom));
        dialog.Click(template_page::id::Favourite);
        // Removing the last favourite takes its folder away too, so the first ordinary folder
        // moves up to row 0.
        EXPECT_EQ(dialog.Entries(kTree)[0], "Labels");
        dialog.Cancel();
    });
    RunChooser(choice);
    EXPECT_TRUE(RegStoredFavourites().empty());
}

TEST_F(Chooser, MakesAndDeletesAStockOfTheUsersOwn) {
    // A name and a description of the greatest lengths allowed.
    const std::string kLongestName = "Mine, of thirty-two characters..";
    const std::string kLongestDescription(128, 'd');
    const std::string path = TemplatePath("__cu0000.lbc");
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(chooser_dialog::id::Custom), "Custom...");
        // Returns only when the editor and the name dialog have both closed; the new stock is then
        // selected, and the same button now offers to modify it.
        dialog.Click(chooser_dialog::id::Custom);
        EXPECT_EQ(Selected(dialog), kLongestName);
        EXPECT_EQ(dialog.Text(chooser_dialog::id::Custom), "Modify...");
        dialog.Ok();
    });
    script.Then([](const DialogUser& editor) {
        // Three columns of 2.5 in take 7.5 in and fit the sheet, while four would take 10. The
        // first OK is therefore refused with a message and the editor stays open for the
        // correction.
        editor.Type(stock_dialog::id::Columns, "4");
        editor.Type(stock_dialog::id::Width, "2.5 in");
        editor.Ok();
        editor.Type(stock_dialog::id::Columns, "3");
        editor.Ok();
    });
    script.ThenMessage("Designs in block 1 exceed the page bounds.");
    script.Then([&](const DialogUser& name) {
        using namespace stock_name_dialog;
        const std::string description = name.Text(id::Description);
        // Each refusal keeps the dialog open with the focus on what has to change.
        const struct {
            std::string name;
            std::string description;
            int focus;
        } refused[] = {
            {"", description, id::Name},
            {"a\\b", description, id::Name},
            {kLongestName + "3", description, id::Name},
            {"Mine", kLongestDescription + "d", id::Description},
        };
        // Each round brings up one refusal message, so the rows must stay in the order of the
        // messages queued below, and a new row needs a message of its own there.
        for (const auto& c : refused) {
            name.Type(id::Name, c.name);
            name.Type(id::Description, c.description);
            name.Screenshot("stock_name");
            // From the OK button, so that the refusal has to bring the focus back.
            DgiSetFocus(name.Window(), IDOK);
            name.Press(VK_RETURN);
            EXPECT_EQ(DlgModalWindow(), name.Window()) << c.name;
            EXPECT_EQ(name.FocusId(), c.focus) << c.name;
        }
        // What is as long as it may be is taken.
        name.Type(id::Name, kLongestName);
        name.Type(id::Description, kLongestDescription);
        name.Ok();
    });
    script.ThenMessage("is required").ThenMessage("may not contain").ThenMessage("Name is too long!");
    script.ThenMessage("Description is too long!");
    ASSERT_EQ(RunChooser(choice, "Labels"), ChooserPage::Templates);
    const std::string file = Contents(path);
    EXPECT_TRUE(file.starts_with("QVLXCUSTOMTEMPLATE"));
    EXPECT_NE(file.find(kLongestName), file.npos);
    EXPECT_NE(file.find(kLongestDescription), file.npos);
    // The chooser was started on a folder and not on a template, so the new stock has no template
    // beneath it.
    EXPECT_TRUE(choice.custom && choice.layout.sheet.flags.Has(SheetFlag::NoBaseTemplate));
    // The 2.5 in typed for the width is stored as 3000, which makes 1200 units to the inch.
    EXPECT_EQ(choice.layout.blocks[0], (BlockGeometry{{}, 3, 1, 600, 600, 3000, 1200}));

    // This run opens on the stock just made, as that was the last choice. Deleting it moves the
    // selection to the folder that held it.
    script.Then([](const DialogUser& dialog) {
        dialog.Click(chooser_dialog::id::Delete);
        EXPECT_EQ(Selected(dialog), "Labels");
        dialog.Cancel();
    });
    script.ThenMessage("delete the template?\n" + kLongestName, IDYES);
    RunChooser(choice);
    EXPECT_FALSE(PathExists(path.c_str()));
}

TEST_F(Chooser, DerivesAStockThatKeepsItsTemplatesDesigns) {
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        dialog.Click(chooser_dialog::id::Custom);
        EXPECT_EQ(Selected(dialog), "Nine rows");
        dialog.Ok();
    });
    script.Then([](const DialogUser& editor) {
        editor.Type(stock_dialog::id::Rows, "9");
        // Opens the name dialog ahead of time. With a name given, the OK below asks for none, and
        // so the script holds only one step for that dialog.
        editor.Click(stock_dialog::id::Name);
        EXPECT_EQ(editor.Title(), "Custom Stock - Nine rows");
        editor.Screenshot("stock_editor");
        editor.Ok();
    });
    script.Then([](const DialogUser& name) {
        name.Type(stock_name_dialog::id::Name, "Nine rows");
        name.Ok();
    });
    ASSERT_EQ(RunChooser(choice, "Labels\\Address\\Plum 102 Address"), ChooserPage::Templates);

    const TestDesign test;
    // Hands over what the chooser returned, as an attached design needs it: the path and stock of
    // the base template, with the layout that replaces the template's own.
    const DesignSource source{
        .templatePath = choice.path, .stock = choice.stock, .generate = true, .layout = &choice.layout};
    ASSERT_TRUE(DcmAttachDesign(nullptr, test.doc, test.view, source));
    EXPECT_EQ(test.Design().blocks[0].geometry.rows, 9);
    // The rows come from the derived layout, but the stock number and the "Name" item still come
    // from the base template.
    EXPECT_EQ(test.Design().stock, 1);
    EXPECT_NE(test.Item(0, 0, "Name"), nullptr);
}

TEST(StockEditor, ChangesTheSheetOfAnOpenDesign) {
    TestDesign test(kTwoBlockTemplate);
    // Cleared so that the check at the end shows that the dialog itself marks the document as
    // changed.
    test.doc.modified = false;
    DialogScript script;
    script.Then([](const DialogUser& editor) {
        EXPECT_FALSE(editor.IsEnabled(stock_dialog::id::Name));
        editor.Choose(stock_dialog::id::Block, "Block 2 of 2");
        editor.Click(stock_dialog::id::Round);
        // A round label has one diameter, so ticking this makes width and height equal.
        EXPECT_EQ(editor.Text(stock_dialog::id::Width), editor.Text(stock_dialog::id::Height));
        editor.Click(stock_dialog::id::Page);
        editor.Screenshot("stock_editor_two_blocks");
        editor.Ok();
    });
    script.Then([](const DialogUser& page) {
        page.Screenshot("stock_page");
        // Two parts are refused and the page dialog stays open, so the same step goes on to put in
        // 1 and try again.
        page.Type(stock_page_dialog::id::Parts, "2");
        page.Ok();
        page.Type(stock_page_dialog::id::Parts, "1");
        page.Click(stock_page_dialog::id::TwoSided);
        page.Ok();
    });
    script.ThenMessage("must not exceed").ThenMessage("block 2 is smaller").ThenMessage("differ substantially", IDYES);
    script.ThenMessage("sides has been reduced");
    ASSERT_TRUE(CstStockDialog(nullptr, test.Design()));
    EXPECT_EQ(test.Design().blocks[1].geometry.labelWidth, 3600);
    // The design has lost its second side, and the document's page for it has to go as well.
    EXPECT_EQ(test.doc.pageCount, 1);
    EXPECT_TRUE(test.doc.modified);
}

TEST(StockEditor, LeavesAloneWhatWasNotTypedIn) {
    TestDesign test(kAddressTemplate);
    DesignRecord& design = test.Design();
    // At 1200 units to the inch, 303 is 0.2525 in. Shown as 0.253 and read back it would be 303.6,
    // so a field that was not edited must keep its stored number and not be parsed from its text.
    design.sheet.height = 13203;
    design.blocks[0].geometry.originX = 303;  // Between two thousandths of an inch.
    DialogScript script;
    script.Then([](const DialogUser& editor) {
        editor.Click(stock_dialog::id::Page);
        editor.Ok();
    });
    script.Then([](const DialogUser& page) { page.Ok(); });
    ASSERT_TRUE(CstStockDialog(nullptr, design));
    EXPECT_EQ(design.blocks[0].geometry.originX, 303);
    EXPECT_EQ(design.sheet.height, 13203);
}

TEST(ShippedChooser, ShowsASheetWithItsDesigns) {
    StartDesignsForTests();
    ASSERT_TRUE(RegLoadAll(RegistryLoad::First));
    // The search ends at the first entry for which the callback answers true. Entries in the
    // sorted folder are passed over, as the same sheet is listed there a second time.
    const OutlineNode* card = RegFindEntry(RegKind(RegistryId::Templates), [](OutlineNode& node, RegistryEntry&) {
        return std::string_view(node.name).find("Shipping") != std::string_view::npos &&
               !RegIsSortedFolder(*node.parent);
    });
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Screenshot("chooser");
        EXPECT_TRUE(dialog.IsChecked(template_page::id::ShowDesigns)) << "a preview that fails switches this off";
        dialog.Cancel();
    });
    NewDesignChoice choice;
    RunChooser(choice, TplNodePath(card).c_str());
}

TEST(ShippedChooser, EveryEntryOfTheLibraryKeepsItsTexts) {
    StartDesignsForTests();
    ASSERT_TRUE(RegLoadAll(RegistryLoad::First));
    const RegistryKind& templates = RegKind(RegistryId::Templates);
    int entries = 0;
    RegFindEntry(templates, [&](OutlineNode& node, RegistryEntry& entry) {
        // The cast holds because this registry's entries are all of the template kind.
        const auto& stock = static_cast<const TemplateEntry&>(entry);
        ++entries;
        EXPECT_TRUE(RegPoolHasText(templates, pool::TemplateDescriptions, stock.description)) << node.name;
        EXPECT_NE(stock.layout, kNoPoolOffset) << node.name;
        return false;
    });
    // Without this, an empty registry would pass, since the checks above run once for each entry
    // found.
    EXPECT_GT(entries, 100);
    // The pools live in blocks of the memory layer, and the library leaves room for the user's own stocks.
    for (const std::span<uint8_t> pool : templates.pools)
        EXPECT_LT(pool.size(), kMemHeapMaxBlock / 2);
}

TEST(StoredPreviews, AreDrawnOnlyWithinTheirLength) {
    StartDesignsForTests();
    // The s suffix is needed on these literals: they contain zero bytes, and a conversion from a
    // plain literal would stop at the first.
    const std::string redTable = "\1\0\xFF\0\0\0"s;
    const std::string rectangle = "\5\0\0\0\0\0\0\0\x08\0\x08\0"s + "\0\0\0\1\x64\x64\0\0"s + std::string(12, '\0');
    const std::string memoryPicture =
        "\3\0\0\0\0\0\0\0\x08\0\x08\0"s + std::string(194, '\0') + '\3' + std::string(43, '\0');
    const std::string dib = "\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0"s + std::string(24, '\0') + "\0\0\xFF\0"s;
    const struct {
        const char* what;
        char kind;
        std::string body;
        bool drawn;
    } cases[] = {
        {"a list that ends with its body", 0, redTable + rectangle, true},
        {"a bitmap", 2, dib, true},
        {"more colours than bytes", 0, "\x09" + redTable.substr(1), false},
        {"half a record", 0, redTable + rectangle.substr(0, 20), false},
        {"a picture in memory", 0, redTable + memoryPicture, false},
        {"a bitmap without its pixels", 2, dib.substr(0, dib.size() - 1), false},
        {"a newer kind", 3, dib, false},
    };
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    for (const auto& c : cases) {
        // The length is written as two bytes with the low one first: a body of 300 bytes gives 44
        // and 1, as 300 = 256 + 44.
        const std::string size{static_cast<char>(c.body.size()), static_cast<char>(c.body.size() >> 8)};
        // The label of the case also serves as the file name, so each case has a file of its own
        // and the labels must be valid names.
        Store(c.what, "-QVLBPRVHDR"s + c.kind + "\0\0\0"s + size + c.body);
        // A new picture for each case, so that red left by an earlier one cannot pass for this
        // one's drawing.
        const ScopedMemContext context(GfxCreateMemContext(*screen, 8, 8));
        EXPECT_EQ(PrvDrawBlock(c.what, 1, *context, {0, 0, 8, 8}), c.drawn) << c.what;
        // The middle pixel is red exactly when the block counts as drawn; a refused block must not
        // have painted it before it failed.
        EXPECT_EQ(GetPixel(context->dc, 4, 4) == RGB(255, 0, 0), c.drawn) << c.what;
        // The painting mode and colour table are shared state, and have to be reset after a
        // refusal as well as after a success.
        EXPECT_TRUE(DsnPaintingMode().Empty() && PrvGetColour(0) == 0) << c.what;
    }
}

TEST(ShippedChooser, OpensWithTheKeyboardOnThePageShown) {
    StartDesignsForTests();
    ASSERT_TRUE(RegLoadAll(RegistryLoad::First));
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.FocusId(), template_page::id::Category);
        // Down opens the category list rather than turning to another page.
        dialog.Press(VK_DOWN);
        EXPECT_EQ(dialog.FocusId(), template_page::id::Category);
        EXPECT_EQ(dialog.Current(chooser_dialog::id::Pages), 0);
        SaveScreenshot(nullptr, "chooser_categories");
        // The open list takes this key and closes. The dialog itself stays up, which is why it can
        // still be cancelled.
        dialog.Press(VK_RETURN);
        dialog.Cancel();
    });
    NewDesignChoice choice;
    RunChooser(choice);
}
