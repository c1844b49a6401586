/*
 * Brings up the one frame window that tests in a process share: the first call starts the program,
 * loads paths and preferences and creates window and strips; later calls return the same window.
 */
#include "support/test_frame.h"

#include <gtest/gtest.h>

#include "dialogs/strips/control_strip.h"
#include "foundation/intl.h"
#include "runtime/modules.h"
#include "shell/frame.h"
#include "shell/preferences.h"
#include "support/program_start.h"

HWND StartFrameForTests() {
    if (theFrame.window)
        return theFrame.window;
    StartProgramForTests();
    StripLoadContextMenu();
    FrameReadPaths();
    IntlLoad();
    PrefLoad();
    EXPECT_TRUE(FrameRegisterClass(AppMainModule) && FrameCreate());
    SetWindowPos(theFrame.window, HWND_TOP, 0, 0, 1000, 720, SWP_SHOWWINDOW);
    FrameCreateStrips();
    return theFrame.window;
}
