/*
 * Times the refresh of a dialog whose sorted list field holds 5,000 texts, twice over in the same
 * window.
 */
#include <gtest/gtest.h>

#include "dialogs/fields/runtime.h"
#include "figures.h"
#include "runtime/modules.h"
#include "support/test_dialogs.h"

TEST(DialogLists, PushingASortedListOfFiveThousand) {
    UseTestDialogs();
    std::vector<std::string> names;
    std::vector<const char*> texts;
    // 7919 shares no factor with 5000, so each number from 0 to 4999 comes up once: 0, 2919, 838
    // and so on.
    for (int i = 0; i < 5000; ++i)
        names.push_back("Entry " + std::to_string(i * 7919 % 5000));
    // Pointers are taken only once the names are complete, as a growing vector moves its strings.
    for (const std::string& name : names)
        texts.push_back(name.c_str());

    const FieldTable fields(AppMainModule, long_list::Dialog);
    HWND window = DrtRunModeless(AppMainModule, long_list::Dialog, nullptr, nullptr, fields.All().data(), 1, nullptr);
    fields[long_list::Entries].flags.Set(FieldFlag::Sorted);
    for (const char* what : {"push a list of 5000, shuffled", "push a list of 5000, already sorted"}) {
        fields[long_list::Entries].SetTexts(texts.data(), static_cast<int>(texts.size()));
        ReportFigure(what, Milliseconds([&] { DrtRefresh(window); }), "ms");
    }
    DrtEnd(window, 0);
}
