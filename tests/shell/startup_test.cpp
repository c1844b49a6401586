#include <gtest/gtest.h>

#include <string>

#include "platform/ole_kit/com.h"
#include "runtime/modules.h"
#include "shell/startup.h"
#include "support/message_boxes.h"

TEST(StartUp, WithoutOleTheProgramSaysWhyItCannotStart) {
    // A thread already in the free-threaded apartment cannot enter OLE's, just as when something loaded into the
    // program has put it there.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    const std::string message = SystemMessageOf([] { EXPECT_FALSE(AppStartOle(AppMainModule)); });
    CoUninitialize();
    EXPECT_NE(message.find("cannot start: the system's OLE services"), std::string::npos) << message;
}
