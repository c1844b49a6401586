#include "runtime/resources.h"

#include <gtest/gtest.h>

#include "res/foundation.h"
#include "res/shared_resources.h"
#include "runtime/strip_images.h"
#include "support/program_start.h"

TEST(Resources, NullMeansTheSharedLibraryAndNeverTheProgram) {
    StartProgramForTests();
    char text[40] = "stale";
    EXPECT_EQ(AppLoadText(AppMainModule, shared_str::FilePort, text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(AppLoadText(nullptr, shared_str::FilePort, text), 5);
    EXPECT_STREQ(text, "FILE:");
    HMENU menu = AppLoadMenu(nullptr, menu::ControlStrip);
    ASSERT_TRUE(IsMenu(menu));
    AppDestroyMenu(menu);
    EXPECT_FALSE(IsMenu(menu));

    AppFreeResourceLibrary();
    EXPECT_EQ(AppLoadText(nullptr, str::WriteError, text), 0);
    EXPECT_GT(AppLoadText(AppMainModule, str::WriteError, text), 0);
}

TEST(Resources, ImagesAndIconsKeepTheirNumbers) {
    StartProgramForTests();
    EXPECT_EQ(AppStripImageIndex(AppMainModule, 1), 0);
    const StripImage* first = AppFindStripImage(10000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AppStripImageIndex(AppMainModule, first->id), 10000);
    EXPECT_EQ(AppStripImageIndex(nullptr, first->id), 0);
    EXPECT_EQ(AppFindStripImage(0), nullptr);

    EXPECT_EQ(AppSystemIconId(IDI_HAND), 20000);
    EXPECT_EQ(AppSystemIconId(IDI_QUESTION), 20001);
    EXPECT_EQ(AppSystemIconId(IDI_HAND), 20000);
}
