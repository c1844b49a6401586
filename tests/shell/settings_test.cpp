#include <gtest/gtest.h>

#include <fstream>

#include "designs/upcalls.h"
#include "dialogs/fields/field.h"
#include "foundation/profile.h"
#include "platform/base/text.h"
#include "res/shell.h"
#include "shell/preferences.h"
#include "shell/recent_files.h"
#include "shell/tips.h"
#include "shell/user_info.h"
#include "support/dialog_script.h"
#include "support/program_start.h"
#include "support/test_board.h"
#include "support/test_document.h"

using std::string;
using namespace std::string_literals;

TEST(Preferences, HaveDefaultsAndSurviveSaving) {
    StartProgramForTests();
    PrfSetInt(kAppSection, "NoSelection", 1);
    PrfSetString("Templates", "Directory", "A_VERY_LONG_NAME");
    PrefLoad();
    AppPreferences& prefs = AppPrefs();
    EXPECT_EQ(prefs.docFlags.Bits(), 0x0026);
    EXPECT_EQ(prefs.viewFlags.Bits(), 0x0032);
    EXPECT_EQ(prefs.designFlags.Bits(), 0xEABB);
    EXPECT_STREQ(prefs.templatesFolder, "A_VERY_LONG");
    EXPECT_EQ(PrfGetInt(kAppSection, "NoSelection", -1), 0);
    EXPECT_EQ(AppStartup.fileType, StartupFileType::Nothing);
    PrefSave();
    EXPECT_EQ(PrfGetInt(kAppSection, "NewWindow", -1), 2);

    // The opposite of every default that is stored.
    prefs.docFlags = FlagSet<DocPref>::FromBits(0x0069);
    prefs.viewFlags = {ViewFlag::ParagraphMarks, ViewFlag::GuidesHidden};
    prefs.designFlags = FlagSet<DesignPref>::FromBits(0x1444);
    prefs.printFlags = PrintPref::Clip;
    prefs.boardDark = {RGB(1, 2, 3), true};
    AppStartup = {StartupChoice::LastDocument, StartupFileType::Design, "C:\\a.lbn", false, true, 5};
    PrefSave();
    EXPECT_EQ(PrfGetInt(kAppSection, "Guides", -1), 0);
    const AppPreferences saved = std::exchange(prefs, {});
    AppStartup = {};
    PrefLoad();
    EXPECT_TRUE(prefs.docFlags == saved.docFlags && prefs.viewFlags == saved.viewFlags);
    EXPECT_TRUE(prefs.designFlags == saved.designFlags && prefs.printFlags == saved.printFlags);
    EXPECT_TRUE(prefs.boardDark.chosen && prefs.boardDark.colour == RGB(1, 2, 3) && !prefs.desktop.chosen);
    EXPECT_TRUE(AppStartup.fileType == StartupFileType::Design && AppStartup.user && AppStartup.stock == 5);
    EXPECT_STREQ(AppStartup.file, "C:\\a.lbn");
}

// The board's rulers are windows of their own: the check box must take them away and bring them back.
TEST(Preferences, RulersComeAndGoOnTheBoard) {
    StartDesignerForTests();
    TestBoard test;
    for (const bool shown : {false, true}) {
        DialogScript script;
        script.Then([](const DialogUser& dialog) {
            dialog.Press(key::Ctrl | VK_TAB);
            dialog.Click(document_page::id::Rulers);
            dialog.Ok();
        });
        PrefRunDialog(&test.doc, &test.view, false);
        EXPECT_EQ(IsWindowVisible(test.board.hRuler) != 0, shown);
        EXPECT_EQ(IsWindowVisible(test.board.vRuler) != 0, shown);
    }
}

TEST(RecentFiles, KeepTheLatestFour) {
    StartProgramForTests();
    for (const char* path : {"a", "b", "c", "", "d", "e", "C"})
        AppAddRecent(path, *path == 'C');
    AppAddRecent(AppRecentPath(2), false);
    AppSaveRecent();
    AppAddRecent("unsaved", false);
    AppLoadRecent();

    string list;
    for (int i = 0; i < AppRecentCount(); ++i)
        list += AppRecentPath(i) + string(AppRecentFile(i).userDesign ? "*" : "");
    EXPECT_EQ(list, "dC*eb");
}

// Opening a listed file moves it to the top from wherever it stands, and the rest keep their order.
TEST(RecentFiles, ReopeningMovesToTheTopFromAnyPlace) {
    StartProgramForTests();
    const auto listed = [] {
        string list;
        for (int i = 0; i < AppRecentCount(); ++i)
            list += AppRecentPath(i);
        return list;
    };
    const struct {
        int place;
        const char* expected;
    } cases[] = {{0, "dcba"}, {2, "bdca"}, {kMaxRecentFiles - 1, "adcb"}};
    for (const auto& c : cases) {
        // Filling it anew puts the four back in one order, whatever the last case left.
        for (const char* path : {"a", "b", "c", "d"})
            AppAddRecent(path, false);
        const string path = AppRecentPath(c.place);
        AppAddRecent(path.c_str(), false);
        EXPECT_EQ(listed(), c.expected) << "from place " << c.place;
    }
    // A file not listed goes in at the top and pushes the last one out.
    AppAddRecent("e", false);
    EXPECT_EQ(listed(), "eadc");
}

TEST(Tips, ComeInTurnAndDamageIsRefused) {
    StartProgramForTests();
    const auto next = [](const string& count, const string& rest) {
        std::ofstream("test.tip", std::ios::binary) << "\x32\x45\x67\x12" << count << "\0\0\0"s << rest;
        return TipReadNext("test.tip").value_or("none");
    };
    // The last text lacks its terminator.
    const string three =
        "\32\0\0\0\2\0"
        "\34\0\0\0\2\0"
        "\36\0\0\0\1\0"
        "a\0b\0c"s;
    for (const char* expected : {"a", "b", "c", "a"})
        EXPECT_EQ(next("\3", three), expected);
    TipSaveSettings();
    EXPECT_EQ(PrfGetInt(kAppSection, "TipsOfDayIdx", -1), 1);

    EXPECT_EQ(next("\0"s, three), "none");
    EXPECT_EQ(next("\1", "\16\0\0\0\0\0a"s), "none");
    EXPECT_EQ(next("\1", "\16\0\0\0\11\0a"s), "none");
}

TEST(UserInfo, MakesTheReturnAddressOnce) {
    StartDocumentsForTests();
    std::array<std::array<char, 64>, 14> texts{};
    std::array<DialogField, 14> fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].UseBuffer(texts[i]);
    const auto save = [&](std::initializer_list<const char*> entries) {
        for (size_t i = 0; const char* entry : entries)
            CopyText(texts[i++], entry);
        UserSaveInfo(fields);
        char address[512];
        PrfGetString("ENVELOPE", "FROM", "", address);
        return string(address);
    };
    // A first start answered with every box left empty makes no address, and so leaves room for a real one.
    EXPECT_EQ(save({"", " ", "", "", "\t"}), "");
    const string expected = "Orchard Ltd\r1 Plum Lane\rSalem, OR  97301";
    EXPECT_EQ(save({" \t", "Orchard Ltd", "", "", "1 Plum Lane", " ", "Salem", "OR", "97301"}), expected);
    EXPECT_EQ(save({"Ada"}), expected);

    texts = {};
    UserLoadInfo(fields);
    EXPECT_STREQ(texts[0].data(), "Ada");
    EXPECT_STREQ(texts[8].data(), "97301");

    // What was never given, or was left blank, starts empty and leaves no entry behind.
    CopyText(texts[1], "");
    CopyText(texts[8], " ");
    UserSaveInfo(fields);
    CopyText(texts[1], "left over");
    UserLoadInfo(fields);
    for (const size_t blank : {1, 2, 8, 13})
        EXPECT_STREQ(texts[blank].data(), "") << blank;
    char postcode[16];
    PrfGetString("UserInfo", "Postcode", "none", postcode);
    EXPECT_STREQ(postcode, "none");
}

// The boxes are taken in the order in which an address is read, so what is typed for the state lands in its box.
TEST(UserInfo, TabTakesTheBoxesInTheOrderOfAnAddress) {
    StartDocumentsForTests();
    namespace id = user_page::id;
    const std::vector<int> address = {id::Name, id::Company, id::Title,    id::Address1, id::Address2,
                                      id::City, id::State,   id::Postcode, id::Country,  id::Phone,
                                      id::Fax,  id::Email,   id::Web};
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        std::vector<int> reached;
        for (size_t n = 0; n < address.size(); ++n) {
            reached.push_back(dialog.FocusId());
            dialog.Press(VK_TAB);
        }
        EXPECT_EQ(reached, address);
        dialog.Cancel();
    });
    PrefRunDialog(nullptr, nullptr, true);
}
