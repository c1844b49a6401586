/*
 * Starts the program or, if a frame window is already running, hands it the command line and ends
 * with 0 before OLE or anything else is set up. A failure in the later set-up steps ends with -1
 * before the frame runs.
 */
#include "foundation/memory.h"
#include "graphics/blit.h"
#include "runtime/modules.h"
#include "runtime/system_flags.h"
#include "shell/command_line.h"
#include "shell/file_types.h"
#include "shell/frame.h"
#include "shell/single_instance.h"
#include "shell/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int showCommand) {
    constexpr int kCannotStart = -1;

    if (!AppPlatformFlags())
        return 0;
    if (const HWND running = AppFindRunningInstance(kFrameClass)) {
        AppHandOverCommandLine(running, commandLine);
        return 0;
    }

    if (!AppStartOle(instance) || !AppInit())
        return kCannotStart;
    FregRegisterFileTypes(AppProgramFolder);
    if (!AppRegisterWindowClasses(instance) || !GfxInitBlitContext())
        return kCannotStart;
    MemSetReserve();
    FrameRun(instance, AppSkipProgramName(commandLine), showCommand);
}
