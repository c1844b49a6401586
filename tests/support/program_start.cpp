/*
 * Starts the parts of the program that tests rely on, once in a process; later calls return at
 * once, so any helper can begin with it.
 */
#include "support/program_start.h"

#include <gtest/gtest.h>

#include <utility>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/item_list.h"
#include "controls/list_box.h"
#include "controls/scroll_bar.h"
#include "controls/spin.h"
#include "controls/static.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/strips/control_strip.h"
#include "foundation/profile.h"
#include "foundation/resource_file.h"
#include "graphics/blit.h"
#include "graphics/fonts/font.h"
#include "graphics/palette.h"
#include "graphics/pictures/picture.h"
#include "runtime/modules.h"
#include "runtime/strip_images.h"
#include "runtime/system_flags.h"

void StartProgramForTests() {
    static bool started = false;
    // The flag is set before the first step, so the start is not tried again after a failed
    // ASSERT_TRUE has left the function.
    if (std::exchange(started, true))
        return;
    AppPlatformFlags();
    AppVersionFlags();
    // Comes before the steps that take AppProgramFolder.
    AppReadProgramPath();
    ASSERT_TRUE(RsxOpen(AppProgramFolder, AppBaseName));
    PrfSetFiles(AppProgramFolder, AppBaseName);
    ASSERT_TRUE(AppLoadResourceLibrary(AppProgramFolder));
    ASSERT_TRUE(PalCreate());
    ASSERT_TRUE(ImgLibInit());
    AppLoadStripImages();
    FontInitSystem();
    ASSERT_TRUE(GfxInitBlitContext());
    ASSERT_TRUE(DlgRegisterClass(AppMainModule) && DlgRegisterPaneClass(AppMainModule));
    for (auto registerClass :
         {SpnRegisterClass, LbxRegisterClass, EdtRegisterClass, CboRegisterClasses, BtnRegisterClass, StcRegisterClass,
          ScbRegisterClass, ItlRegisterClass, StripRegisterClass})
        ASSERT_TRUE(registerClass(AppMainModule));
}
