/*
 * Checks how a command line is split into arguments, how print switches are recognised, how
 * arguments are rewritten with full paths, and how a file with a long path is found.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/modules.h"
#include "shell/documents.h"
#include "support/program_start.h"

using std::string;

TEST(CommandLine, SplitsIntoArguments) {
    const struct {
        string text;
        std::vector<string> arguments;
    } cases[] = {
        {" \t", {}},
        {" a.lbn\tb\"c ", {"a.lbn", "b\"c"}},
        {R"("my file.lbn""-p:other file)", {"my file.lbn", "-p:other file"}},
        {R"("" a" b ")", {"\" a", "b"}},
    };
    // Each case is copied because the splitter is given writable text.
    for (auto c : cases) {
        const auto split = AppSplitCommandLine(c.text.data());
        EXPECT_EQ(std::vector<string>(split.begin(), split.end()), c.arguments);
    }
    string many;
    for (int i = 0; i < 70; ++i)
        many += "x ";
    // Of the 70 words, those beyond kMaxArguments are dropped.
    EXPECT_EQ(AppSplitCommandLine(many.data()).size(), kMaxArguments);

    EXPECT_TRUE(AppHasPrintSwitch("a \"-Q:b\""));
    // A switch counts only at the start of an argument, so the "-p:" inside "a-p:b" is ignored.
    EXPECT_FALSE(AppHasPrintSwitch("a-p:b -m:c"));
}

TEST(CommandLine, HandsOverFullPaths) {
    StartProgramForTests();
    const string here = AppProgramFolder;
    const std::pair<const char*, string> cases[] = {
        {"ship", here + "ship"},
        {"-P:ship", "-p:" + here + "ship.lbn"},
        {R"(-p:C:\MY.DIR\SHIP)", R"(-p:C:\MY.DIR\SHIP)"},
        {"-q:ship:Laser,DRV,LPT1:", "-q:" + here + "ship.lbn:Laser,DRV,LPT1:"},
        {R"(-Q:C:\A.qvd:Laser,DRV,Ne00)", R"(-q:C:\A.qvd:Laser,DRV,Ne00)"},
        {"-m:ship", "-m:ship"},
    };
    for (const auto& [argument, expected] : cases)
        EXPECT_EQ(AppArgumentForHandOver(argument), expected);
}

TEST(CommandLine, FindsAFileWithALongPath) {
    StartProgramForTests();
    string name = AppProgramFolder;
    name.resize(240, 'n');
    char path[kPathSize];
    EXPECT_FALSE(AppLocateFile(name.c_str(), path));
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is looked for.
    std::ofstream(name) << "x";
    ASSERT_TRUE(AppLocateFile(name.c_str(), path));
    EXPECT_EQ(path, name);
}
