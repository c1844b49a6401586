// Walking all records of an open database must take time in proportion to their number.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/forms/form.h"
#include "database/merge/merge_source.h"
#include "figures.h"
#include "support/test_form.h"

namespace {

constexpr int kLastName = 1;
/// Ten times the records, and room for the noise in times as short as these.
constexpr double kMostGrowth = 20;

struct Times {
    double find;
    double merge;
};

Times Measure(int count) {
    std::vector<std::string> records;
    for (int number = 0; number < count; ++number)
        records.push_back("Pat\tName" + std::to_string(number * 7919 % count));
    const std::string path = MakeDatabase(kAddressList, ("people" + std::to_string(count)).c_str(), records);
    TestForm test(path);
    char text[] = "nobody";
    int fields[] = {kLastName};
    const ScopedValue findText(test.database.findText, text);
    const ScopedValue findFields(test.database.findFields, fields);

    const auto find = [&] { EXPECT_FALSE(FrmSearch(test.form.pane, test.form.cursor, FindStart::AtCurrent)); };
    const auto merge = [&] {
        const ScopedMergeSource source(MrgOpen(path.c_str(), MergeKind::Database));
        int seen = 0;
        char name[40];
        for (bool more = MrgRewind(*source, MergePass::All); more; more = MrgNextRecord(*source))
            seen += MrgGetFieldText(*source, kLastName, name) > 0;
        EXPECT_EQ(seen, count);
    };
    // The best of a few, since one pass over 1,000 records is over in a time that a busy machine can double.
    const auto best = [](auto work) { return std::min({Milliseconds(work), Milliseconds(work), Milliseconds(work)}); };
    return {best(find), best(merge)};
}

TEST(Database, FindAndMergePass) {
    const Times small = Measure(1000);
    const Times large = Measure(10000);
    ReportFigure("Find without a hit, 10,000 records", large.find, "ms");
    ReportFigure("the same against 1,000 records", large.find / small.find, "times", kMostGrowth);
    ReportFigure("merge pass over an open database, 10,000 records", large.merge, "ms");
    ReportFigure("that pass against 1,000 records", large.merge / small.merge, "times", kMostGrowth);
}

}  // namespace
