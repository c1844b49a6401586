/*
 * Exercises the loading of strings, menus, icons and strip images, where a null module stands for
 * the shared library and AppMainModule for the program. Each test first calls
 * StartProgramForTests, since the module handles and resource files must be ready before a lookup.
 * Two icon tests read small pictures back from registered window classes, one of them comparing
 * pixels drawn by IconPixels. The last test walks the texts of both modules and both resource
 * files through ResourceTexts, which hands them to a visitor together with their origin.
 */
#include "runtime/resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "dialogs/fields/field.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/layout.h"
#include "foundation/resource_file.h"
#include "res/foundation.h"
#include "res/shared_resources.h"
#include "res/shell.h"
#include "runtime/strip_images.h"
#include "support/program_start.h"

TEST(Resources, NullMeansTheSharedLibraryAndNeverTheProgram) {
    StartProgramForTests();
    // The buffer starts filled so that the empty string below proves that a failed load clears it
    // instead of leaving the old text.
    char text[40] = "stale";
    EXPECT_EQ(AppLoadText(AppMainModule, shared_str::FilePort, text), 0);
    EXPECT_STREQ(text, "");
    // The result is the length without the terminating zero: 5 for "FILE:".
    EXPECT_EQ(AppLoadText(nullptr, shared_str::FilePort, text), 5);
    EXPECT_STREQ(text, "FILE:");
    HMENU menu = AppLoadMenu(nullptr, menu::ControlStrip);
    ASSERT_TRUE(IsMenu(menu));
    AppDestroyMenu(menu);
    EXPECT_FALSE(IsMenu(menu));

    AppFreeResourceLibrary();
    // The same number loads from the program on the next line, so this 0 shows that null does not
    // fall back to the program once the library is freed.
    EXPECT_EQ(AppLoadText(nullptr, str::WriteError, text), 0);
    EXPECT_GT(AppLoadText(AppMainModule, str::WriteError, text), 0);
}

TEST(Resources, ImagesAndIconsKeepTheirNumbers) {
    StartProgramForTests();
    EXPECT_EQ(AppStripImageIndex(AppMainModule, 1), 0);
    // The two lookups are inverse: 10000 leads to a record, and the record's id leads back to
    // 10000. An index of 0 means no image, which is why looking up 0 gives null.
    const StripImage* first = AppFindStripImage(10000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AppStripImageIndex(AppMainModule, first->id), 10000);
    EXPECT_EQ(AppStripImageIndex(nullptr, first->id), 0);
    EXPECT_EQ(AppFindStripImage(0), nullptr);

    EXPECT_EQ(AppSystemIconId(IDI_HAND), 20000);
    EXPECT_EQ(AppSystemIconId(IDI_QUESTION), 20001);
    // Asked for again after another icon, the hand keeps its number, so a repeated request uses up
    // no new one.
    EXPECT_EQ(AppSystemIconId(IDI_HAND), 20000);
}

TEST(Resources, ClassesShareTheSmallPictureOfTheirIconOnly) {
    StartProgramForTests();
    const HICON design = AppLoadIcon(AppMainModule, icon::DesignFile);
    const HICON database = AppLoadIcon(AppMainModule, icon::DatabaseFile);
    ASSERT_TRUE(design && database);
    const char* names[] = {"IconTestA", "IconTestB", "IconTestC"};
    const HICON icons[] = {design, design, database};
    // WNDCLASSA has no member for a small icon, so whatever GetClassInfoExA reports in hIconSm was
    // supplied during AppRegisterClass.
    const auto small = [&](int which) {
        const WNDCLASSA windowClass{.lpfnWndProc = DefWindowProcA,
                                    .hInstance = AppMainModule,
                                    .hIcon = icons[which],
                                    .lpszClassName = names[which]};
        EXPECT_NE(AppRegisterClass(windowClass), 0) << names[which];
        WNDCLASSEXA found{.cbSize = sizeof(WNDCLASSEXA)};
        GetClassInfoExA(AppMainModule, names[which], &found);
        return found.hIconSm;
    };
    const auto unregister = [&] {
        for (const char* name : names)
            UnregisterClassA(name, AppMainModule);
    };

    const HICON first = small(0);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(first, &info));
    BITMAP picture{};
    // An icon without colours has no hbmColor, and then the mask gives the width. GetIconInfo
    // makes new bitmaps for its caller, so both are deleted below.
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, GetSystemMetrics(SM_CXSMICON));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(small(1), first);
    const HICON other = small(2);
    EXPECT_TRUE(other && other != first);

    // The classes go first because they still hold the handles that AppFreeClassIcons destroys.
    // GetIconInfo then fails on both old handles, which shows that they are really gone.
    unregister();
    AppFreeClassIcons();
    EXPECT_FALSE(GetIconInfo(first, &info));
    EXPECT_FALSE(GetIconInfo(other, &info));
    // Registered again after the pictures were freed, a class gets a picture that is alive.
    EXPECT_TRUE(GetIconInfo(small(0), &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // A name that stays registered would make a later registration of it in this process fail.
    unregister();
    AppFreeClassIcons();
}

namespace {

// Magenta reads the same as a colour and as a pixel of a bitmap, whose bytes run blue, green, red.
constexpr COLORREF kIconBackground = RGB(255, 0, 255);

/// What `icon` shows at its own size over a background that no icon uses, one value a pixel.
std::vector<uint32_t> IconPixels(HICON icon, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // The negative height puts the top row first. At 32 bits a pixel the rows need no padding, so
    // one copy takes the whole picture: 16 by 16 pixels are 256 values, or 1024 bytes.
    const BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                          .biWidth = width,
                                          .biHeight = -height,
                                          .biPlanes = 1,
                                          .biBitCount = 32,
                                          .biCompression = BI_RGB}};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH background = CreateSolidBrush(kIconBackground);
    const RECT whole{0, 0, width, height};
    FillRect(dc, &whole, background);
    DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    // GDI may hold drawing calls back in a batch, so they must be finished before the bitmap's
    // memory is read directly.
    GdiFlush();
    std::memcpy(pixels.data(), bits, pixels.size() * sizeof(uint32_t));
    // A bitmap should not be deleted while it is selected into a device context, hence the order
    // of this clean-up.
    SelectObject(dc, previous);
    DeleteObject(background);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Classes that share an icon share one small picture of it, the one the system would take from the icon's resource.
TEST(Resources, ClassesGetTheSmallPictureOfTheirIconsResource) {
    StartProgramForTests();
    const HICON icon = AppLoadIcon(nullptr, icon::LabelSheet);
    ASSERT_NE(icon, nullptr);
    HINSTANCE program = GetModuleHandleA(nullptr);
    const char* names[] = {"ResourcesTestFirst", "ResourcesTestSecond"};
    for (const char* name : names)
        ASSERT_NE(AppRegisterClass(
                      {.lpfnWndProc = PlainWindowProc, .hInstance = program, .hIcon = icon, .lpszClassName = name}),
                  0)
            << name;
    // The windows are never shown. They exist because GetClassLongPtrA reaches a class's data
    // through one of its windows.
    HWND first = CreateWindowExA(0, names[0], "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, program, nullptr);
    HWND second = CreateWindowExA(0, names[1], "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, program, nullptr);
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrA(first, GCLP_HICONSM));
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(second, GCLP_HICONSM)), small);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, icon);

    const int width = GetSystemMetrics(SM_CXSMICON), height = GetSystemMetrics(SM_CYSMICON);
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(small, &parts));
    BITMAP mask{};
    GetObjectA(parts.hbmMask, sizeof(mask), &mask);
    EXPECT_EQ(mask.bmWidth, width);
    // The mask of an icon without colours holds two pictures, one above the other, so a height of
    // 16 is reported as 32.
    EXPECT_EQ(mask.bmHeight, parts.hbmColor ? height : 2 * height);
    DeleteObject(parts.hbmMask);
    DeleteObject(parts.hbmColor);
    // LR_COPYFROMRESOURCE loads the picture again from the icon's resource at the size asked for,
    // instead of stretching the one in memory. That makes it the reference for the comparison.
    const HICON systems = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE));
    EXPECT_EQ(IconPixels(small, width, height), IconPixels(systems, width, height));
    // Two icons that draw nothing would also compare equal, so the picture must differ from bare
    // background.
    EXPECT_NE(IconPixels(small, width, height),
              std::vector<uint32_t>(static_cast<size_t>(width) * height, kIconBackground));
    DestroyIcon(systems);
    // UnregisterClassA fails while a window of the class still exists.
    DestroyWindow(first);
    DestroyWindow(second);
    for (const char* name : names)
        UnregisterClassA(name, program);
}

namespace {

/// Calls `visit` with every text of the two modules and the two resource files that the program shows, and with where
/// it comes from.
class ResourceTexts {
public:
    using Visit = std::function<void(const std::string& where, std::string_view text)>;

    // The whole walk happens in here, so the visitor has seen the last text when the constructor
    // returns. The enumeration callbacks are static and get the object back through their last
    // parameter.
    explicit ResourceTexts(Visit visit) : visit_(std::move(visit)) {
        for (const auto& [module, name] : {std::pair{AppMainModule, "program"}, {AppSharedModule, "shared"}}) {
            name_ = name;
            EnumResourceNamesA(module, RT_STRING, StringBlock, AsParam(this));
            EnumResourceNamesA(module, RT_MENU, Menu, AsParam(this));
        }
        for (const auto& [source, name] : {std::pair{RsxSource::Program, "program"}, {RsxSource::Shared, "shared"}})
            Records(source, name);
    }

private:
    // Windows stores strings in blocks of 16, numbered from 1. Block 3 therefore starts at (3 - 1)
    // * 16 = 32 and covers the numbers 32 to 47.
    static constexpr int kStringsInBlock = 16;
    static constexpr int kTextSize = 1024;

    void Text(const std::string& where, std::string_view text) { visit_(name_ + " " + where, text); }

    static BOOL CALLBACK StringBlock(HMODULE module, LPCSTR, LPSTR block, LONG_PTR self) {
        const int first = (static_cast<int>(reinterpret_cast<intptr_t>(block)) - 1) * kStringsInBlock;
        for (int id = first; id < first + kStringsInBlock; ++id) {
            // Slots of a block that hold no string give a length of 0 and are passed over.
            if (char text[kTextSize]; LoadStringA(module, id, text, sizeof text) > 0)
                PointerFrom<ResourceTexts>(self)->Text("string " + std::to_string(id), text);
        }
        return TRUE;
    }

    static BOOL CALLBACK Menu(HMODULE module, LPCSTR, LPSTR id, LONG_PTR self) {
        const HMENU menu = LoadMenuA(module, id);
        PointerFrom<ResourceTexts>(self)->MenuItems(menu, "menu " + std::to_string(reinterpret_cast<intptr_t>(id)));
        DestroyMenu(menu);
        return TRUE;
    }

    // An item that opens a submenu reports its own caption and is then descended into. Items are
    // addressed by position, since separators and submenus have no command number to go by.
    void MenuItems(HMENU menu, const std::string& where) {
        for (int item = 0; item < GetMenuItemCount(menu); ++item) {
            if (char text[kTextSize]; GetMenuStringA(menu, item, text, sizeof text, MF_BYPOSITION) > 0)
                Text(where, text);
            if (HMENU submenu = GetSubMenu(menu, item))
                MenuItems(submenu, where);
        }
    }

    /// The file keeps the index of one type of record at a time, so each type is walked on its own.
    static std::vector<int> Ids(RsxSource source, RsxType type) {
        std::vector<int> ids;
        // The counter is an int because a 16-bit one could never get past INT16_MAX to end the
        // loop.
        for (int id = 1; id <= INT16_MAX; ++id) {
            if (RsxSeek(source, *RsxFile(source), id, type))
                ids.push_back(id);
        }
        return ids;
    }

    void Records(RsxSource source, const char* name) {
        name_ = name;
        // Converts the source of a record into the module that the dialog loaders expect, with
        // null for the shared one.
        const HMODULE module = source == RsxSource::Program ? AppMainModule : nullptr;
        for (const int id : Ids(source, RsxType::StringList)) {
            int count = 0;
            const ScopedMem<const char*> texts(RsxLoadStringList(source, id, count));
            // A list that could not be loaded is null and contributes no texts.
            for (int n = 0; n < count && texts; ++n)
                Text("list " + std::to_string(id), texts.Get()[n]);
        }
        for (const int id : Ids(source, RsxType::DialogLayout)) {
            const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(module, id));
            Text("layout " + std::to_string(id), layout->caption);
            for (const DialogTemplateItem& item : layout->items)
                Text("layout " + std::to_string(id), item.text);
        }
        for (const int id : Ids(source, RsxType::DialogFields))
            Fields(module, id, "fields " + std::to_string(id));
    }

    void Fields(HMODULE module, int id, const std::string& where) {
        const FieldTable fields(module, id);
        for (const DialogField& field : fields.All()) {
            if (field.text)
                Text(where, field.text);
            // The entries of a field are read as text only for these two types, and not when
            // ColourList marks them as something else.
            const bool texts = (field.type == FieldType::TextList || field.type == FieldType::TextCombo) &&
                               !field.flags.Has(FieldFlag::ColourList);
            for (int entry = 0; texts && field.data && entry < field.count; ++entry)
                Text(where, field.TextAt(entry));
        }
    }

    Visit visit_;
    // Says which module or file is being walked. It must be set before each walk, since Text puts
    // it in front of the place, as in "program string 32".
    std::string name_;
};

}  // namespace

// A quote is doubled in the sources of some resource scripts, never in what the program shows.
TEST(Resources, NoTextShowsADoubledQuote) {
    StartProgramForTests();
    int texts = 0;
    ResourceTexts([&](const std::string& where, std::string_view text) {
        ++texts;
        EXPECT_EQ(text.find("''"), text.npos) << where << ": " << text;
    });
    std::printf("resource texts: %d\n", texts);
    // A walk that found nothing would pass the check for quotes, so a minimum number of texts is
    // demanded.
    EXPECT_GT(texts, 1000);
}
