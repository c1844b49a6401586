#include <gtest/gtest.h>

#include "platform/base/scoped.h"

TEST(PrinterSample, WordAtOneAndTwoInches) {
    ScopedDc printer(CreateDCA(nullptr, "PDF", nullptr, nullptr));
    ASSERT_TRUE(printer);
    const int inch = GetDeviceCaps(printer.Get(), LOGPIXELSX);
    const DOCINFOA job{sizeof job, "Sample"};
    ASSERT_GT(StartDocA(printer.Get(), &job), 0);
    StartPage(printer.Get());
    TextOutA(printer.Get(), inch, 2 * inch, "Plum", 4);
    EndPage(printer.Get());
    EndDoc(printer.Get());
}
