/*
 * Swaps in the fixture dialogs by copying their compiled file and opening the copy, which needs
 * AppProgramFolder to be the current folder.
 */
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include "foundation/resource_file.h"
#include "runtime/modules.h"
#include "support/program_start.h"

void UseTestDialogs() {
    StartProgramForTests();
    const std::string compiled = std::getenv("PLUMTAG_BUILD") + std::string("\\fixture_dialogs\\LBAPP.RSX");
    ASSERT_TRUE(CopyFileA(compiled.c_str(), "TESTS.RSX", FALSE));
    ASSERT_TRUE(RsxOpen(AppProgramFolder, "TESTS"));
}
