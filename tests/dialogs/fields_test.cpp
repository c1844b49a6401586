/*
 * Drives dialogs built from field tables in the program's resources and checks what comes back. A
 * typical test fills the table's fields, queues scripted user actions and expected message boxes,
 * runs the dialog, and then compares its result and the fields with plain values. Because a modal
 * run returns only when the dialog has ended, the script has to be queued before the run starts.
 * Other tests parse table bytes directly, damaged or short of memory, and use the count of memory
 * blocks to show that a failed load leaves nothing allocated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/list_box.h"
#include "controls/outline_tree.h"
#include "controls/spin.h"
#include "dialogs/fields/field_table.h"
#include "dialogs/fields/folder_lists.h"
#include "dialogs/manager/items.h"
#include "foundation/memory.h"
#include "foundation/resource_file.h"
#include "graphics/printing/papers.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/bytes.h"
#include "runtime/help.h"
#include "support/dialog_script.h"
#include "support/test_dialogs.h"

namespace {

using namespace std::literals;
using Texts = std::vector<std::string>;

// Holds what a scripted run shares: the owner window, the script that plays the user, and the log
// that a callback can fill. gtest builds a new fixture for each test, so script and log start
// empty.
class Fields : public testing::Test {
protected:
    void SetUp() override {
        UseTestDialogs();
        owner = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    }

    // Queues the step first, since the dialog takes control until it ends. The log goes along as
    // user data even when there is no callback, so a test can pass LogMessages without further
    // setup.
    int Run(const FieldTable& fields, DialogScript::Step step, DialogCallback callback = nullptr) {
        script.Then(step);
        return fields.Run(owner, callback, &log);
    }

    HWND owner = nullptr;
    DialogScript script;
    std::vector<UINT> log;
};

// Records only messages that arrive without a field, which keeps events of single controls out of
// the expected lists. The user data must be a vector of UINT, because State casts to that type.
// Everything is still passed to the default callback, so the dialog behaves as it would without
// logging.
LRESULT LogMessages(const DialogEvent& event) {
    if (!event.field)
        event.State<std::vector<UINT>>().push_back(event.message);
    return DrtDefaultCallback(event);
}

}  // namespace

TEST_F(Fields, ValuesGoIntoTheControlsAndComeBack) {
    const FieldTable fields(AppMainModule, form::Dialog);
    fields[form::Name].SetText("Ann");
    // Above the range on purpose: Copies takes 1 to 99, so the control shows 99 when the dialog
    // opens.
    fields[form::Copies].SetValue(500);
    const auto step = [](const DialogUser& dialog) {
        EXPECT_EQ(HelpSetContext(77), 77);
        EXPECT_EQ(dialog.Text(form::id::Name), "Ann");
        EXPECT_EQ(dialog.Text(form::id::Copies), "99");
        EXPECT_EQ(dialog.Text(form::id::Width), "0.834 in");
        EXPECT_EQ(dialog.Current(form::id::Numbers), 1);
        EXPECT_EQ(dialog.Entries(form::id::Fruit), (Texts{"apple", "fig", "plum"}));
        EXPECT_EQ(dialog.Text(form::id::Fruit), "plum");
        dialog.Screenshot("fields");

        // Eleven letters go in, but the field gives back the first eight, "Bartholo".
        dialog.Type(form::id::Name, "Bartholomew");
        dialog.Click(form::id::Right);
        EXPECT_FALSE(dialog.IsChecked(form::id::Centre));
        dialog.Choose(form::id::Fruit, "fig");
        // A double click in the list ends the dialog, and the run returns the list's id instead of
        // IDOK.
        dialog.Notify(form::id::Numbers, list_code::DoubleClicked);
    };
    EXPECT_EQ(Run(fields, step, LogMessages), form::id::Numbers);
    EXPECT_EQ(log, (std::vector<UINT>{WM_INITDIALOG, msg::FieldsShown, WM_COMMAND, msg::DialogEnd}));
    EXPECT_STREQ(fields[form::Name].text, "Bartholo");
    // Lengths count 1200 to the inch: 1001 / 1200 is 0.8342, shown as "0.834 in" above.
    EXPECT_EQ(fields[form::Width].value, 1001);
    EXPECT_EQ(fields[form::Align].value, 3);
    EXPECT_EQ(fields[form::Numbers].value, 1);
    EXPECT_EQ(fields[form::Fruit].value, 1);
    EXPECT_EQ(HelpSetContext(0), kNoHelpTopic);
}

TEST_F(Fields, BadInputKeepsTheDialogOpenUntilCancel) {
    // The order matters. Width still holds "30 cm" when the last case puts 0 into Copies, so that
    // complaint also shows that Copies is checked before Width. The range is reported in the unit
    // that was typed: the limit of 10 inches appears as 25.400 cm.
    const struct {
        int id;
        const char *typed, *complaint;
    } cases[] = {
        {form::id::Width, "wide", "Error in number"},
        {form::id::Width, "30 cm", "Value must be between 0.000 cm and 25.400 cm"},
        {form::id::Copies, "0", "Number must be between 1 and 99"},
    };
    const FieldTable fields(AppMainModule, form::Dialog);
    const auto step = [&](const DialogUser& dialog) {
        for (const auto& c : cases) {
            dialog.Type(c.id, c.typed);
            // Moves the focus away from the bad control, so that finding it there after OK proves
            // the dialog put it back.
            DgiSetFocus(dialog.Window(), form::id::Name);
            // Queued before OK, because the message box comes up while OK is still being handled.
            script.ThenMessage(c.complaint);
            dialog.Ok();
            EXPECT_EQ(dialog.FocusId(), c.id);
        }
        dialog.Cancel();
    };
    // A cancelled dialog returns 0, not IDCANCEL.
    EXPECT_EQ(Run(fields, step), 0);
}

TEST_F(Fields, MixedValuesStayMixedUntilTheyAreTouched) {
    const FieldTable fields(AppMainModule, form::Dialog);
    // The word 0x8000 marks a field as mixed, meaning it has no single value to show. Read back as
    // a byte, the same state is 255.
    for (int position : {form::Name, form::Copies, form::Width, form::Bold, form::Align, form::Numbers, form::Fruit})
        DrtSetWordField(fields[position], 0x8000);
    Run(fields, [](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(form::id::Copies), "");
        // From the mixed state the clicks go to checked, unchecked and mixed again. The third
        // click thus brings Bold back to where it began, which is why it is expected among the
        // mixed fields at the end.
        for (int state : {BST_CHECKED, BST_UNCHECKED, BST_INDETERMINATE}) {
            dialog.Click(form::id::Bold);
            EXPECT_EQ(DgiSend(dialog.Window(), form::id::Bold, button_msg::GetCheck), state);
        }
        // A number without a unit is taken as inches here, so 2 becomes 2 * 1200 = 2400.
        dialog.Type(form::id::Width, "2");
        dialog.Click(form::id::Align);
        dialog.Ok();
    });
    for (int position : {form::Name, form::Copies, form::Bold, form::Numbers, form::Fruit})
        EXPECT_EQ(DrtGetByteField(fields[position]), 255) << position;
    EXPECT_EQ(DrtGetWordField(fields[form::Width]), 2400);
    EXPECT_EQ(DrtGetWordField(fields[form::Align]), 1);
}

TEST_F(Fields, SpinsStepAndTheCallbackFollows) {
    // Copies the new number into Name whenever the text of Copies changes. The field already holds
    // the new value when the event arrives. PushChanged is the reply that gets the altered field
    // into its control; the checks of Name's text depend on it.
    const auto mirror = [](const DialogEvent& event) {
        if (!event.IsFor(form::Copies) || event.Code() != edit_code::Changed)
            return DrtDefaultCallback(event);
        event.fields[form::Name].SetText(std::to_string(event.field->value));
        return dialog_reply::PushChanged;
    };
    const auto step = [](const DialogUser& dialog) {
        const struct {
            const char* typed;
            int code;
            // One step is 2, so 5 goes up to 7. From 2 a step down would give 0, and the value
            // stops at the lower end, 1. Text that is no number ends at 99 after a step down.
            const char* shown;
        } cases[] = {{"5", spin_code::Up, "7"}, {"2", spin_code::Down, "1"}, {"x", spin_code::Down, "99"}};
        for (const auto& c : cases) {
            dialog.Type(form::id::Copies, c.typed);
            // The spin control's id is the one right after its edit control's.
            dialog.Notify(form::id::Copies + 1, c.code);
            EXPECT_EQ(dialog.Text(form::id::Copies), c.shown);
            EXPECT_EQ(dialog.Text(form::id::Name), c.shown);
        }
        // Two notches of the wheel towards the user are two steps down from the 99 left by the
        // last case: 99 - 2 * 2 = 95.
        SendMessage(dialog.Window(), WM_MOUSEWHEEL, PackPoint({0, -2 * WHEEL_DELTA}), 0);
        EXPECT_EQ(dialog.Text(form::id::Name), "95");
        dialog.Ok();
    };
    EXPECT_EQ(Run(FieldTable(AppMainModule, form::Dialog), step, mirror), IDOK);
}

TEST_F(Fields, ATreeOpensOnEnterAndAnExpansionShowsItsList) {
    namespace id = expanding::id;
    // Declared before the field table, so it is destroyed after it and the field never points to a
    // tree that is gone.
    const ScopedHandle<OutlineTree*, TreeDestroy> tree(TreeCreate());
    const OutlineNode* leaf = TreeFindPath(*tree, "Fruit\\Plum", TreeMissing::Create);
    // The selection lives in the caller's array and is written back there, with the field's value
    // as the number of entries in use. It starts as the single entry 2 and has room for more than
    // the two entries that come back.
    int days[3] = {2};
    const FieldTable fields(AppMainModule, expanding::Dialog);
    fields[expanding::Outline].SetTree(tree.Get());
    fields[expanding::Days].selection = days;
    fields[expanding::Days].SetValue(1);

    const auto step = [](const DialogUser& dialog) {
        // Return on the closed branch opens it and leaves the dialog running; the list then shows
        // the two nodes Fruit and Plum.
        dialog.Press(VK_RETURN);
        EXPECT_EQ(dialog.Entries(id::Outline).size(), 2u);
        dialog.Press(VK_DOWN);
        dialog.Click(id::More);
        EXPECT_FALSE(dialog.IsEnabled(id::More));
        dialog.Press(VK_TAB);
        EXPECT_EQ(dialog.FocusId(), id::Days);
        // Adds entry 0 to the selection without dropping entry 2, so the array comes back as 0, 2
        // in list order.
        DgiSend(dialog.Window(), id::Days, list_msg::SetState, TRUE, 0);
        dialog.Screenshot("expanded");
        dialog.Press(VK_TAB);
        // This Return ends the dialog with the tree's id, where the first one only opened a
        // branch.
        dialog.Press(VK_RETURN);
    };
    EXPECT_EQ(Run(fields, step), id::Outline);
    EXPECT_EQ(fields[expanding::Outline].node, leaf);
    EXPECT_EQ(std::vector(days, days + fields[expanding::Days].value), (std::vector{0, 2}));
}

TEST_F(Fields, AModelessDialogCanEndItselfAndLeavesNothingBehind) {
    // Ends the dialog from inside its own callback. The window and the fields must stay usable
    // until the callback returns, and the two checks after DrtEnd hold it to that. Answering
    // DialogEnd with FreeFields hands the fields over to be freed, so the test doesn't free them
    // itself.
    const auto endOnMore = [](const DialogEvent& event) {
        if (event.IsFor(form::More) && event.Code() == button_code::Clicked) {
            DrtEnd(event.window, 1);
            EXPECT_TRUE(IsWindow(event.window));
            EXPECT_EQ(event.fields[form::Copies].value, 5);
        }
        return event.message == msg::DialogEnd ? dialog_reply::FreeFields : 0;
    };
    int blocks = 0;
    for (int round = 0; round < 2; ++round) {
        // Taken anew in each round, so the final comparison covers the second round only and
        // blocks that the first one allocates once and keeps don't count.
        blocks = MemBlockCount();
        int count;
        DialogField* fields = DrtLoadFields(AppMainModule, form::Dialog, count);
        // A dialog that doesn't exist gives -1 and must leave the fields intact, since the next
        // call runs with the same ones.
        EXPECT_EQ(DrtRunModal(AppMainModule, 999, owner, nullptr, fields, count, nullptr), -1);
        HWND window = DrtRunModeless(AppMainModule, form::Dialog, owner, endOnMore, fields, count, nullptr);
        DialogUser(window).Click(form::id::More);
        EXPECT_FALSE(IsWindow(window));
    }
    EXPECT_EQ(MemBlockCount(), blocks);
}

TEST_F(Fields, DamagedTablesDoNotLoad) {
    const auto body = RsxLoadRecord(RsxSource::Program, form::Dialog, RsxType::DialogFields);
    const auto pages = RsxLoadRecord(RsxSource::Program, tabbed::Dialog, RsxType::DialogFields);
    const int blocks = MemBlockCount();
    int count = -1;

    // Byte offsets of 16-bit members within a 26-byte record. The records follow a 2-byte head, so
    // member 22 of the record at position 3 would lie at 2 + 26 * 3 + 22 = 102.
    constexpr int kCount = 8, kData = 12, kAux2 = 20, kText = 22;
    for (auto [position, member] : {std::pair{form::Name, kText},
                                    {form::Name, kAux2},
                                    {form::Numbers, kCount},
                                    {form::Fruit, kCount},
                                    {form::Fruit, kData},
                                    {form::Colour, kData}}) {
        // A fresh copy for each case, so that exactly one member is wrong and a refusal can be put
        // down to it.
        std::vector<uint8_t> damaged(body.begin(), body.end());
        ByteWriter(std::span(damaged).subspan(2 + 26 * position + member)).U16(5000);
        EXPECT_EQ(DrtParseFields(AppMainModule, form::Dialog, damaged, count), nullptr) << position << " " << member;
    }
    // 40 bytes hold the head, one whole record and 12 bytes of the next, so the table breaks off
    // inside a record.
    EXPECT_EQ(DrtParseFields(AppMainModule, form::Dialog, body.Span().first(40), count), nullptr);
    // As the table of its own second page.
    EXPECT_EQ(DrtParseFields(AppMainModule, second_page::Dialog, pages, count), nullptr);
    // The count keeps its starting value because a failed parse doesn't write it.
    EXPECT_EQ(count, -1);
    EXPECT_EQ(MemBlockCount(), blocks);
}

// Its callers fill and read every page that the file gives, so a page that memory ran short for fails the table.
TEST_F(Fields, ATableWithPagesLoadsWholeOrNotAtAll) {
    const auto body = RsxLoadRecord(RsxSource::Program, tabbed::Dialog, RsxType::DialogFields);
    const auto pagesOf = [](DialogField* fields) {
        std::vector<bool> loaded;
        for (const TabPageEntry& page : fields[tabbed::Pages].Pages())
            loaded.push_back(page.fields && page.layout);
        return loaded;
    };
    int count = 0;
    DialogField* whole = DrtParseFields(AppMainModule, tabbed::Dialog, body, count);
    ASSERT_NE(whole, nullptr);
    const std::vector<bool> loaded = pagesOf(whole);
    DrtFreeFields(whole, count);
    // With enough memory each page has both its fields and its layout; the passes below rely on
    // the record itself being sound.
    ASSERT_EQ(loaded, std::vector<bool>(loaded.size(), true));

    const int blocks = MemBlockCount();
    int refusals = 0;
    // Lets one more allocation succeed in each pass before the failures start. With 3 granted, the
    // fourth is the first to fail, hence "granted + 1" in the messages. The loop ends at the first
    // pass in which parsing finishes without meeting a failure.
    for (int granted = 0;; ++granted) {
        MemSetReserve();
        MemSimulateFailures(2, granted);
        DialogField* fields = DrtParseFields(AppMainModule, tabbed::Dialog, body, count);
        // Turning the simulation off returns how many failures were left over; fewer than the two
        // asked for means that parsing ran into at least one.
        const bool met = MemSimulateFailures(0) < 2;
        MemSetReserve();
        if (!met) {
            DrtFreeFields(fields, count);
            break;
        }
        ++refusals;
        EXPECT_EQ(fields, nullptr) << "allocation " << granted + 1;
        DrtFreeFields(fields, count);
        EXPECT_EQ(MemBlockCount(), blocks) << "allocation " << granted + 1;
    }
    // Guards against a loop that ends almost at once: parsing has to have been refused at several
    // different allocations.
    EXPECT_GT(refusals, 2);
}

TEST_F(Fields, TabPagesAreSetUpShownAndValidated) {
    const FieldTable fields(AppMainModule, tabbed::Dialog);
    TabPageEntry& second = fields[tabbed::Pages].Pages()[1];
    // Only the second page gets the logging callback; the dialog itself runs without one, so every
    // entry in the log comes from that page.
    second.callback = LogMessages;
    second.userData = &log;
    Run(fields, [&](const DialogUser& dialog) {
        dialog.Screenshot("tab_pages");
        for (int id : std::initializer_list<int>{first_page::id::Count, first_page::id::Press, IDOK, IDCANCEL,
                                                 tabbed::id::Pages}) {
            dialog.Press(VK_TAB);
            EXPECT_EQ(dialog.FocusId(), id);
        }
        // Nothing is logged yet, because a page is set up only when it is first chosen.
        EXPECT_TRUE(log.empty());

        dialog.Choose(tabbed::id::Pages, 1);
        EXPECT_EQ(dialog.FocusId(), second_page::id::Size);
        EXPECT_EQ(dialog.Text(second_page::id::Size), "7");
        dialog.Type(second_page::id::Size, "10");
        // Leaving the page with 10 in a field that takes 0 to 9 raises no complaint. The check
        // waits for OK, which then brings the second page back and puts the focus on the bad
        // field.
        dialog.Choose(tabbed::id::Pages, 0);
        script.ThenMessage("between 0 and 9");
        dialog.Ok();
        EXPECT_EQ(dialog.Current(tabbed::id::Pages), 1);
        EXPECT_EQ(dialog.FocusId(), second_page::id::Size);

        dialog.Type(second_page::id::Size, "3");
        dialog.Press(VK_RETURN);
    });
    EXPECT_EQ(second.fields[second_page::Size].value, 3);
    // The page is set up once. PageHidden comes from choosing the first page, and PageShown from
    // OK returning to this one with the complaint.
    EXPECT_EQ(log, (std::vector<UINT>{msg::PageSetUp, msg::PageHidden, msg::PageShown, WM_COMMAND, msg::DialogEnd}));
}

TEST_F(Fields, APageSizeFollowsPapersOrientationAndTyping) {
    namespace id = page_setup::id;
    // Runs the page setup dialog on a given size, lets the step act, presses OK and returns the
    // size that came back. Steps must therefore leave the dialog open.
    const auto edited = [&](SIZE size, DialogScript::Step step) {
        const FieldTable fields(AppMainModule, page_setup::Dialog);
        DialogField& page = fields[page_setup::Size];
        page.width = size.cx;
        page.height = size.cy;
        Run(fields, [&](const DialogUser& dialog) {
            step(dialog);
            dialog.Ok();
        });
        return SIZE{page.width, page.height};
    };
    const auto paper = [](const DialogUser& dialog) { return dialog.Text(id::Papers); };

    EXPECT_EQ(edited({9921, 14031}, [&](auto& dialog) { EXPECT_EQ(paper(dialog), "A4"); }), (SIZE{9921, 14031}));
    // 13200 by 10200 is 11 by 8.5 inches, Letter turned on its side. Choosing portrait swaps the
    // two lengths.
    EXPECT_EQ(edited({13200, 10200},
                     [&](auto& dialog) {
                         EXPECT_NE(paper(dialog).find("Letter"), std::string::npos);
                         EXPECT_TRUE(dialog.IsChecked(id::Landscape));
                         dialog.Screenshot("page_size");
                         dialog.Click(id::Portrait);
                         EXPECT_EQ(dialog.Text(id::Width), "8.500 in");
                     }),
              (SIZE{10200, 13200}));
    // The margin of 5 units allows for rounding when the paper's size is converted: 210 mm is
    // 9921.26 units.
    EXPECT_NEAR(edited({1200, 1200}, [](auto& dialog) { dialog.Choose(id::Papers, "A4"); }).cx, 9921, 5);
    EXPECT_EQ(edited({10200, 13200},
                     [&](auto& dialog) {
                         for (auto [typed, complaint] : {std::pair{"abc", "Error in number"},
                                                         {"23 in", "Value must be between 0.000 in and 22.000 in"}}) {
                             dialog.Type(id::Width, typed);
                             script.ThenMessage(complaint);
                             dialog.Ok();
                         }
                         // 2.54 cm is one inch, 1200 units. Tab leaves the field, after which the
                         // paper list shows that the new size matches no paper.
                         dialog.Type(id::Width, "2.54 cm");
                         dialog.Press(VK_TAB);
                         EXPECT_EQ(paper(dialog), "Custom");
                     }),
              (SIZE{1200, 13200}));
}

TEST_F(Fields, ARangeTakesBothOfItsEndsAndRefusesWhatLiesPast) {
    const struct {
        int dialog, id;
        const char* typed;
        bool taken;
    } cases[] = {
        {form::Dialog, form::id::Copies, "99", true},
        {form::Dialog, form::id::Copies, "100", false},
        {form::Dialog, form::id::Copies, "1", true},
        {form::Dialog, form::id::Copies, "0", false},
        {form::Dialog, form::id::Width, "10 in", true},
        {form::Dialog, form::id::Width, "10.01 in", false},
        {form::Dialog, form::id::Width, "0 in", true},
        {form::Dialog, form::id::Width, "-0.01 in", false},
        {page_setup::Dialog, page_setup::id::Width, "22 in", true},
        {page_setup::Dialog, page_setup::id::Width, "22.01 in", false},
        {page_setup::Dialog, page_setup::id::Height, "0 in", true},
        {page_setup::Dialog, page_setup::id::Height, "-0.01 in", false},
    };
    for (const auto& c : cases) {
        const FieldTable fields(AppMainModule, c.dialog);
        const int ended = Run(fields, [&](const DialogUser& dialog) {
            dialog.Type(c.id, c.typed);
            // A refused value brings up the range message and leaves the dialog open, so it has to
            // be cancelled and the run returns 0. An accepted one ends with IDOK and no message.
            if (!c.taken)
                script.ThenMessage("between");
            dialog.Ok();
            if (!c.taken)
                dialog.Cancel();
        });
        EXPECT_EQ(ended, c.taken ? IDOK : 0) << c.typed;
    }
}

TEST_F(Fields, APaperWithinItsToleranceIsThatPaper) {
    namespace id = page_setup::id;
    char printer[kPrinterTextSize];
    ASSERT_TRUE(PrnGetCurrent(printer));
    const PaperList papers = PrnGetPapers(printer);
    const auto a4 = std::ranges::find_if(papers.papers, [](const Paper& paper) { return paper.name == "A4"sv; });
    ASSERT_NE(a4, papers.papers.end());
    // Tenths of a millimetre from the printer's own size, typed in millimetres.
    const auto off = [](int length, int tenths) {
        constexpr int kTenthsPerMm = 10;
        const int typed = length + tenths;
        return std::to_string(typed / kTenthsPerMm) + "." + std::to_string(typed % kTenthsPerMm) + " mm";
    };
    const SIZE size = a4->size;
    // A side may be off by 0.9 mm but not by a whole millimetre. For A4, 8.3 in is 210.82 mm and
    // passes, while 8.31 in is 211.07 mm and does not.
    const struct {
        std::string width, height;
        const char* paper;
    } cases[] = {
        {"8.3 in", "11.7 in", "A4"},
        {"8.31 in", "11.7 in", "Custom"},
        {off(size.cx, 9), off(size.cy, -9), "A4"},
        {off(size.cx, -9), off(size.cy, 9), "A4"},
        {off(size.cx, 10), off(size.cy, 0), "Custom"},
        {off(size.cx, 0), off(size.cy, -10), "Custom"},
    };
    for (const auto& c : cases) {
        const FieldTable fields(AppMainModule, page_setup::Dialog);
        Run(fields, [&](const DialogUser& dialog) {
            dialog.Type(id::Width, c.width);
            dialog.Type(id::Height, c.height);
            dialog.Press(VK_TAB);
            EXPECT_EQ(dialog.Text(id::Papers), c.paper) << c.width << " x " << c.height;
            dialog.Cancel();
        });
    }
}

TEST_F(Fields, AChooserFollowsFoldersAndPatternsAndChecksTheName) {
    namespace id = chooser::id;
    const std::string base = std::filesystem::current_path().string() + "\\files\\";
    for (const char* folder : {"zoo", "Ark"})
        std::filesystem::create_directories(base + folder);
    for (const char* file : {"a.txt", "b.csv", "zoo\\c.csv"})
        std::ofstream(base + file).put('x');

    const FieldTable fields(AppMainModule, chooser::Dialog);
    fields[chooser::File].SetText(base + "b.csv");
    Run(fields, [&](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Current(id::Types), 1);
        EXPECT_EQ(dialog.Text(id::Name), "b.csv");
        const Texts folders = dialog.Entries(id::Folders);
        // Only the last three entries are compared, since the folders above "files" depend on
        // where the test runs.
        EXPECT_EQ(Texts(folders.end() - 3, folders.end()), (Texts{"files", "Ark", "zoo"}));
        dialog.Screenshot("file_chooser");

        const auto enter = [&](const char* name) {
            dialog.Type(id::Name, name);
            dialog.Ok();
        };
        // A pattern in the name box makes OK filter the list instead of ending the dialog.
        enter("*.txt");
        EXPECT_EQ(dialog.Entries(id::Name), Texts{"a.txt"});
        script.ThenMessage("File not found.");
        // Only the zoo folder has a file called c, so the name fails here. After zoo is opened,
        // the same "c" is completed to c.csv and accepted.
        enter("c");
        dialog.Choose(id::Folders, "zoo");
        dialog.Notify(id::Folders, list_code::DoubleClicked);
        enter("c");
    });
    EXPECT_EQ(fields[chooser::File].text, base + "zoo\\c.csv");

    std::string path = "c:\\one\\two\\three";
    // Each call shortens the path in place and returns true while it could still take something
    // out. The drive and the last part remain.
    while (DrtShortenPath(path)) {
    }
    EXPECT_EQ(path, "c:\\...\\three");
}

// A list whose entries are chosen by their positions must not come up short: one that memory runs out for while it is
// filled again says so once and ends the dialog as cancelled, leaving nothing behind.
TEST_F(Fields, AListThatCannotBeFilledEndsTheDialog) {
    constexpr int kLongText = 1000;
    constexpr int kTexts = 40;
    constexpr int kNumbers = 4000;
    std::vector<std::string> long_texts;
    for (int entry = 0; entry < kTexts; ++entry)
        long_texts.push_back(std::string(kLongText, static_cast<char>('a' + entry % 26)) + std::to_string(entry));
    // The pointers are taken once all strings are in place, because a growing vector may move
    // them.
    std::vector<const char*> texts;
    for (const std::string& text : long_texts)
        texts.push_back(text.c_str());
    std::vector<int16_t> numbers(kNumbers);
    std::iota(numbers.begin(), numbers.end(), int16_t{1000});

    const struct {
        const char* list;
        int position;
        std::function<void(DialogField&)> refill;
    } cases[] = {
        {"numbers", form::Numbers, [&](DialogField& field) { field.SetNumbers(numbers); }},
        {"texts", form::Fruit, [&](DialogField& field) { field.SetTexts(texts.data(), kTexts); }},
    };
    for (const auto& c : cases) {
        // The first message box of the program keeps what it loads.
        int blocks = 0;
        for (int round = 0; round < 2; ++round) {
            blocks = MemBlockCount();
            const FieldTable fields(AppMainModule, form::Dialog);
            script.Then([&](const DialogUser& dialog) {
                // The new contents are set while memory is still available, so the simulated
                // failures strike only the refresh that fills the list.
                c.refill(fields[c.position]);
                MemSimulateFailures(2);
                DrtRefresh(dialog.Window());
                MemSimulateFailures(0);
            });
            script.ThenMessage("Out of memory");
            // Calls the table's own Run, as the fixture's would queue its step after the expected
            // message.
            EXPECT_EQ(fields.Run(owner), 0) << c.list;
        }
        EXPECT_EQ(MemBlockCount(), blocks) << c.list;
    }
}

// With no printer there are no papers to list, but the size that the dialog was given is shown and taken back as it is.
TEST_F(Fields, WithoutAPrinterAPageSizeKeepsItsSize) {
    char device[kPrinterTextSize];
    GetProfileStringA("windows", "device", "", device, sizeof device);
    WriteProfileStringA("windows", "device", "");
    // The device entry names the user's default printer, so it is put back however the test is
    // left.
    const ScopeExit restore([&] { WriteProfileStringA("windows", "device", device); });
    const FieldTable fields(AppMainModule, page_setup::Dialog);
    DialogField& page = fields[page_setup::Size];
    page.width = 10200;
    page.height = 13200;
    const int ended = Run(fields, [&](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(page_setup::id::Width), "8.500 in");
        EXPECT_EQ(dialog.Text(page_setup::id::Height), "11.000 in");
        dialog.Ok();
    });
    EXPECT_EQ(ended, IDOK);
    // Both lengths come back unchanged, even though no paper could be matched to them.
    EXPECT_EQ((SIZE{page.width, page.height}), (SIZE{10200, 13200}));
}
