#include <gtest/gtest.h>

#include <limits>

#include "database/merge/merge_link.h"
#include "database/test_tables.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "figures.h"
#include "objects/frames/navigation.h"
#include "support/test_document.h"
#include "text/layout.h"

/// The program's import of this function, through which the fonts that it creates are counted.
#ifdef _WIN64
extern decltype(&CreateFontIndirectA) createFontImport asm("__imp_CreateFontIndirectA");
#else
extern decltype(&CreateFontIndirectA) createFontImport asm("__imp__CreateFontIndirectA@4");
#endif

namespace {

constexpr int kFew = 1000;
constexpr int kMany = 10000;
constexpr int kLabelsPerSheet = 30;

/// Ten times the records may take a little more than ten times as long, since a tree gets deeper.
constexpr double kGrowthTarget = 15;

int fontsCreated = 0;

void CountFonts() {
    static const auto createFont = createFontImport;
    DWORD protection;
    VirtualProtect(&createFontImport, sizeof createFontImport, PAGE_READWRITE, &protection);
    createFontImport = [](const LOGFONTA* font) WINAPI {
        ++fontsCreated;
        return createFont(font);
    };
}

void WriteList(int records) {
    std::ofstream list("list.csv");
    for (int record = 0; record < records; ++record)
        list << "Person " << record << ',' << record % 240 << " Damson Lane,Plumfield " << record % 97 << '\n';
}

ScopedTable FillTable(int records) {
    ScopedTable table(TblCreate(Here("list").c_str(), kNameAndNumber, kByName));
    for (int record = 0; record < records; ++record)
        AppendName(*table, std::to_string(record * 7919 % kMany));
    return table;
}

/// Reads the records as a print run does, which starts each sheet with a rewind.
double TimePass(const char* name) {
    const ScopedMergeSource source(MrgOpen(Here(name).c_str(), MergeKind::Text));
    return Milliseconds([&] {
        char text[100];
        for (int first = 1; MrgSetRange(*source, first, source->recordCount); first += kLabelsPerSheet) {
            bool more = MrgRewind(*source, MergePass::Range);
            for (int label = 0; more && label < kLabelsPerSheet; ++label, more = MrgNextRecord(*source))
                MrgGetFieldText(*source, 0, text);
        }
    });
}

/// The best of several runs of each size, the two sizes taking turns, so that a spell of load on a shared machine falls
/// on both alike and cannot make one of them look slow.
constexpr int kRounds = 5;

template <typename Time>
void ReportGrowth(const std::string& what, Time time) {
    double few = std::numeric_limits<double>::max();
    double many = few;
    for (int round = 0; round < kRounds; ++round) {
        few = std::min(few, time(kFew));
        many = std::min(many, time(kMany));
    }
    ReportFigure((what + ", 10,000 records").c_str(), many, "ms");
    ReportFigure((what + ", against 1,000").c_str(), many / few, "times", kGrowthTarget);
}

}  // namespace

TEST(Merge, Sources) {
    ReportGrowth("merge pass over a text file", [](int records) {
        WriteList(records);
        return TimePass("list.csv");
    });
    ReportGrowth("merge pass over a table", [](int records) {
        FillTable(records);
        return TimePass("list.dbf");
    });
}

TEST(Merge, Tables) {
    ReportGrowth("append under a tag", [](int records) { return Milliseconds([&] { FillTable(records); }); });
    ReportGrowth("rebuild an index", [](int records) {
        const ScopedTable table = FillTable(records);
        return Milliseconds([&] { TblReindex(*table); });
    });
}

TEST(Merge, LayoutOfALabel) {
    TestDocument test;
    WriteList(kMany);
    CopyText(test.doc.mergePath, Here("list.csv"));
    test.doc.mergeKind = static_cast<int>(MergeKind::Text);
    MrgLoadFieldList(test.doc, &test.view);
    TextFrame& frame = test.AddFrame({0, 0, 3000, 1200}, "\n\n");
    TfrActivateFlow(*frame.flow, test.view);
    for (int line = 0; line < 3; ++line) {
        WpvPutCaret(test.view, test.Para(line), 0);
        MrgInsertFieldCode(test.view, line, 80, EmptyMergeField::DropsBlanks);
        test.Layout();
    }

    const ScopedMergeSource source(MrgOpenForDocument(test.doc));
    const ScopedValue printing(test.doc.mergeSource, source.Get());
    CountFonts();
    const double time = Milliseconds([&] {
        do {
            test.doc.mergeRecord = source->currentRecord;
            LayReformatObject(test.view, frame, Reformat::All);
        } while (MrgNextRecord(*source));
    });
    EXPECT_EQ(TestDocument::ShownText(*frame.flow), "Person 9999\n159 Damson Lane\nPlumfield 8");
    ReportFigure("lay out one merged label", 1000 * time / kMany, "us");
    ReportFigure("fonts created for 10,000 merged labels", fontsCreated, "fonts", 2);
}
