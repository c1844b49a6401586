// A long run of random commands, keys and clicks on an open design, as a restless user would give them. The seed and
// the number of steps come from PLUMTAG_RANDOM_SEED and PLUMTAG_RANDOM_STEPS; without them a short fixed slice runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "designer/life_cycle.h"
#include "document/document.h"
#include "graphics/pictures/picture.h"
#include "objects/painting/colours.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/dialog_script.h"
#include "support/test_board.h"

namespace {

constexpr int kSliceSteps = 400;
constexpr unsigned kSliceSeed = 20;
constexpr int kPageWidth = 10200;
constexpr int kPageHeight = 13200;

// What leaves the window or the program, waits for another program, or opens a dialog that no script can answer: the
// system's own, and those that keep a loop of their own while they stay open.
constexpr int kLeftOut[] = {
    cmd::Exit,          cmd::Close,        cmd::CloseAll,
    cmd::Open,          cmd::SaveAs,       cmd::SetMergeFile,
    cmd::ChoosePrinter, cmd::Send,         cmd::HelpContents,
    cmd::HelpCommands,  cmd::HelpKeyboard, cmd::HelpOnHelp,
    cmd::InsertPicture, cmd::PictureTool,  cmd::OleTool,
    cmd::ObjectLinks,   cmd::PasteSpecial, cmd::FirstVerb,
    cmd::About,         cmd::SpellCheck,   cmd::CustomiseSpeedTools,
};

constexpr KeyCode kKeys[] = {
    VK_LEFT,
    VK_RIGHT,
    VK_UP,
    VK_DOWN,
    VK_HOME,
    VK_END,
    VK_PRIOR,
    VK_NEXT,
    VK_RETURN,
    VK_BACK,
    VK_DELETE,
    VK_TAB,
    VK_ESCAPE,
    VK_SPACE,
    VK_INSERT,
    key::Shift | VK_LEFT,
    key::Shift | VK_RIGHT,
    key::Shift | VK_UP,
    key::Shift | VK_DOWN,
    key::Shift | VK_END,
    key::Shift | VK_TAB,
    key::Ctrl | VK_HOME,
    key::Ctrl | VK_END,
    key::Ctrl | VK_LEFT,
    key::Ctrl | VK_RIGHT,
    key::Ctrl | 'Z',
    key::Ctrl | 'X',
    key::Ctrl | 'C',
    key::Ctrl | 'V',
    key::Ctrl | 'A',
    key::Ctrl | 'B',
    key::Shift | VK_DELETE,
    key::Ctrl | VK_BACK,
    key::Ctrl | VK_DELETE,
};

// In dialogs only keys that move and choose: no number grows the design past all patience, and no button opens the
// printer's own dialogs.
constexpr KeyCode kDialogKeys[] = {VK_TAB, key::Shift | VK_TAB, VK_UP, VK_DOWN, VK_HOME, VK_END};

unsigned FromEnvironment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

void CollectCommands(HMENU menu, std::vector<int>& commands) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (HMENU popup = GetSubMenu(menu, position)) {
            CollectCommands(popup, commands);
            continue;
        }
        const auto id = static_cast<int>(GetMenuItemID(menu, position));
        if (id > 0 && id < cmd::FirstWindow && std::ranges::count(kLeftOut, id) == 0)
            commands.push_back(id);
    }
}

// Wine answers 0 for the count that Windows keeps, but finds an object by the low word of its handle alone.
DWORD GdiObjects() {
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    DWORD count = 0;
    for (uintptr_t handle = 1; handle <= 0xFFFF; ++handle)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

// Wine keeps every window DC that it has handed out, each with a region, for a later GetDC, so that cache grows to
// the most DCs ever held at once, now and then by one or two more in a long run. Holding more at once than the
// program ever does, before the first count, keeps the system's cache out of the comparison.
void FillSystemDcCache() {
    constexpr int kMoreDcsThanEverHeld = 64;
    const HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HDC held[kMoreDcsThanEverHeld];
    for (HDC& dc : held)
        dc = GetDC(window);
    for (HDC dc : held)
        ReleaseDC(window, dc);
    DestroyWindow(window);
}

class RandomUser {
public:
    RandomUser(TestBoard& test, unsigned seed) : test_(test), random_(seed) {
        CollectCommands(test.doc.menu, commands_);
    }

    size_t CommandCount() const { return commands_.size(); }

    /// A command now and then, mostly typing, keys, clicks and drags.
    void Step() {
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2: return GiveCommand();
        case 3:
        case 4: return test_.Type(std::string(1 + Pick(6), static_cast<char>('a' + Pick(26))));
        case 5:
        case 6: return test_.Press(kKeys[Pick(std::size(kKeys))]);
        case 7:
        case 8: return test_.Click(PointOnPage(), Pick(4) == 0 ? MK_SHIFT : 0);
        default: return test_.Drag(PointOnPage(), PointOnPage());
        }
    }

    /// Moves about in a dialog, then mostly cancels it.
    void PlayDialog(const DialogUser& dialog) {
        for (int keys = Pick(4); keys > 0; --keys)
            dialog.Press(kDialogKeys[Pick(std::size(kDialogKeys))]);
        if (Pick(3) == 0 && dialog.IsEnabled(IDOK))
            dialog.Ok();
        if (IsWindow(dialog.Window()))
            dialog.Cancel();
    }

private:
    int Pick(size_t count) { return static_cast<int>(random_() % count); }

    POINT PointOnPage() { return {Pick(kPageWidth), Pick(kPageHeight)}; }

    void GiveCommand() {
        const int id = commands_[Pick(commands_.size())];
        // A user can choose only what the menu offers.
        if (test_.MenuItem(id).starts_with("("))
            return;
        test_.Command(id);
    }

    TestBoard& test_;
    std::mt19937 random_;
    std::vector<int> commands_;
};

}  // namespace

// The GDI objects are counted with no design open, once after a first half of the run, which fills the caches of
// fonts, dialogs and bands, and once after the second half. Two bounded caches are emptied before each count, since
// the second half may fill them further: the renderings of pictures and text effects (64 slots, each a bitmap and
// its mask) and the brushes and pens of document colours (16 each). What may still grow a little is the rest of the
// program's caches, such as fonts that the second half asks for first; a leak grows with the steps.
TEST(RandomRun, EndsWithADesignThatSavesAndReopensAndNoGdiObjectsLost) {
    constexpr DWORD kCacheGrowth = 12;
    const unsigned seed = FromEnvironment("PLUMTAG_RANDOM_SEED", kSliceSeed);
    const unsigned steps = FromEnvironment("PLUMTAG_RANDOM_STEPS", kSliceSteps);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::printf("seed %u, %u steps\n", seed, steps);
    {
        TestBoard test;
        ASSERT_TRUE(test.SaveAs("run.lbn"));
    }

    FillSystemDcCache();
    std::mt19937 seeds(seed);
    DWORD counts[2] = {};
    for (DWORD& count : counts) {
        int designCount = 0;
        std::string firstName;
        {
            TestBoard test("run.lbn");
            RandomUser user(test, seeds());
            DialogScript script;
            script.ThenEvery([&](const DialogUser& dialog) { user.PlayDialog(dialog); });
            ASSERT_GT(user.CommandCount(), 80u);
            for (unsigned step = 0; step < steps / 2 && !HasFatalFailure(); ++step)
                user.Step();
            ASSERT_TRUE(DcmSaveDesign(test.Design(), test.doc, test.view, SaveName::Keep));
            designCount = test.Design().blocks[0].designCount;
            firstName = test.designs.Text(0, 0, "Name");
        }
        {
            const DialogScript noDialogs;
            const TestBoard reopened("run.lbn");
            EXPECT_EQ(reopened.Design().blocks[0].designCount, designCount);
            EXPECT_EQ(reopened.designs.Text(0, 0, "Name"), firstName);
        }
        PicCacheFlush();
        WpvFlushBrushCache();
        count = GdiObjects();
    }
    std::printf("GDI objects: %lu after the first half, %lu after the second\n", counts[0], counts[1]);
    EXPECT_LE(counts[1], counts[0] + kCacheGrowth);
}
