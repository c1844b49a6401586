/*
 * Times two slow operations on designs: loading the template registry and changing the stock of a
 * document with many designs.
 */
#include <gtest/gtest.h>

#include "designs/cells.h"
#include "designs/registry.h"
#include "figures.h"
#include "support/test_design.h"

TEST(Designs, LoadingTheRegistry) {
    StartDesignsForTests();
    const TestDesign firstDocument;  // Starting OLE's services is not the registry's time.
    // Both figures use this same reload, and their order matters: the first builds, the second
    // finds the index.
    const auto load = [] { ASSERT_TRUE(RegLoadAll(RegistryLoad::Reload)); };
    ReportFigure("template registry, built from the library", Milliseconds(load), "ms");
    ReportFigure("template registry, from its index", Milliseconds(load), "ms");
}

TEST(Designs, ChangingTheStock) {
    TestDesign test(kAddressTemplate);
    // 299 copies and the original make 300 designs, the last at index 299.
    ASSERT_TRUE(DsnDuplicateDesign(test.Design(), test.view, 299, DuplicatePlace::AtEnd));
    ASSERT_EQ(test.Objects(0, 299).size(), 2u);
    ReportFigure("stock change on 300 designs",
                 Milliseconds([&] { ASSERT_TRUE(test.Choose(VariationCommand::Stock, 1)); }), "ms");
}
