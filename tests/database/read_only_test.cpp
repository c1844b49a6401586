// A database on a medium that may not be written: whatever the user tries, the files and the form stay as they were,
// and the user hears once why.
#include <gtest/gtest.h>

#include "database/forms/form.h"
#include "foundation/path.h"
#include "res/database.h"
#include "support/dialog_script.h"
#include "support/test_form.h"

namespace {

constexpr int kFirst = 0;
const std::vector<std::string> kFriends = {"Yo\tYoung", "Al\tAdams", "Mo\tMiller"};

}  // namespace

// Run by read_only_test.py, which then shows the folder "store" read-only as "medium".
TEST(ReadOnlySample, MakesADatabase) {
    MakeDatabase(kAddressList, "store\\friends", kFriends);
}

TEST(ReadOnlySample, RefusesADeleteAndOffersNoPack) {
    StartDatabasesForTests();
    char path[kPathSize];
    PathFull(path, "medium\\friends.qvd");
    TestForm test(path);
    test.Command(cmd::NextRecord);
    ASSERT_EQ(test.Status(), "Record 2 of 3");
    DialogScript().ThenMessage("delete", IDYES).ThenMessage("File is read only"), test.Command(cmd::DeleteRecord);
    EXPECT_EQ(test.Status(), "Record 2 of 3");
    EXPECT_EQ(test.Box(kFirst), "Mo");
    EXPECT_EQ(test.Column(kFirst), (std::vector<std::string>{"Al", "Mo", "Yo"}));
    EXPECT_EQ(TblRecordCount(*test.database.table), 3);

    // Nothing was deleted, so there is nothing to pack; the document that cannot be stored is said to be read only.
    DialogScript script;
    script.ThenMessage("Are you sure you want to close", IDYES).ThenMessage("File is read only");
    EXPECT_TRUE(test.Close());
}
