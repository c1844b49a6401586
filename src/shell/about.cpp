#include "shell/about.h"

#include "dialogs/fields/runtime.h"
#include "foundation/container.h"
#include "foundation/path.h"
#include "foundation/resource_file.h"
#include "graphics/brush.h"
#include "graphics/colour.h"
#include "graphics/context.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/pictures/picture.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"
#include "platform/base/bytes.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/strip_images.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"

namespace {

constexpr char kAboutClass[] = "QVDABOUT";
constexpr SIZE kPlainSize{400, 250};
constexpr int kBorder = 7;
constexpr int kIconInset = 3;
constexpr int kTextInset = 8;
constexpr int kTextPoints = 9;
constexpr COLORREF kTextColour = RGB(219, 200, 89);

constexpr int kLogoStoreHeadSize = 88;
constexpr int kLogoCountOffset = 6;

struct AboutRecord {
    HWND window = nullptr;
    bool closesOnInput = false;
    bool keyWentDown = false;  ///< So that the release of the key that opened the box does not close it.
    std::optional<PictureRecord> logo;
};
AboutRecord about;

/// The open store of logos and the offset of the nth of them, or null.
ScopedFile AboutLoadLogo(int n, std::span<char> path, int32_t& offset) {
    PathSetExtension(FrameProgramPath(), path, ".LGS");
    ScopedFile store(FileOpen(path.data(), FileMode::Read));
    uint8_t head[kLogoStoreHeadSize], entry[sizeof offset];
    if (!store || !FileReadAll(*store, head))
        return {};

    ByteReader reader(head);
    const uint32_t magic = reader.U32();
    reader.Seek(kLogoCountOffset);
    if (magic != kDocMagic || n >= reader.U16() || !FileSeek(*store, n * sizeof entry, SeekOrigin::Current) ||
        !FileReadAll(*store, entry))
        return {};
    offset = ByteReader(entry).I32();
    return store;
}

/// False when there is a logo that cannot be read.
bool DescribeLogo() {
    char path[kPathSize];
    int32_t offset = 0;
    const ScopedFile store = AboutLoadLogo(0, path, offset);
    if (!store)
        return true;

    PictureRecord logo;
    PicSetFile(logo, path, offset, false);
    logo.flags.Set(PictureFlag::Compressed);
    if (PicLoad(store.Get(), logo) != PictureStatus::Ok)
        return false;
    logo.flags.Set(PictureFlag::FullColour);
    about.logo = logo;
    return true;
}

void PaintEdge(DrawContext& context, const RECT& rect, StockBrush topLeft, StockBrush bottomRight) {
    GfxFrameRect(context, rect, 1, 1, BrushGetStock(bottomRight));
    GfxFillRect(context, RectAt(rect.left, rect.top, Width(rect) - 1, 1), BrushGetStock(topLeft));
    GfxFillRect(context, RectAt(rect.left, rect.top, 1, Height(rect) - 1), BrushGetStock(topLeft));
}

void AboutPaintFrame(DrawContext& context, const RECT& client) {
    GfxFrameRect(context, client, kBorder, kBorder, BrushGetStock(StockBrush::ButtonFace));
    PaintEdge(context, client, StockBrush::ButtonHighlight, StockBrush::ButtonShadow);
    PaintEdge(context, Inflated(client, 1 - kBorder, 1 - kBorder), StockBrush::ButtonShadow,
              StockBrush::ButtonHighlight);
}

void PaintVersion(DrawContext& context, const RECT& client) {
    int count = 0;
    const ScopedMem<const char*> lines(RsxLoadStringList(RsxSource::Program, string_list::AboutLines, count));
    const ScopedFont font(FontCreate(nullptr, {.size = GfxScreenPixelsFromPoints(kTextPoints),
                                               .flags = MakeFontFlags(0, FontFamily::Roman),
                                               .faceName = "MS Serif"}));
    if (count == 0 || !font)
        return;

    const ScopedDrawState saved(context);
    FontSetCurrent(context, font.Get());
    GfxSetTextColour(context, kTextColour);
    GfxSetBackColour(context, kTransparent);
    SIZE size{};
    GfxGetTextExtent(context, *lines, size);
    GfxDrawText(context, client.right - kTextInset - size.cx, kBorder, {}, nullptr, *lines);
}

void AboutPaint(HWND window) {
    const ScopedPaint paint(window);
    if (!paint)
        return;
    RECT client;
    GetClientRect(window, &client);
    const RECT area = Inflated(client, -kBorder, -kBorder);

    AboutPaintFrame(*paint, client);
    if (!about.logo || !PicDraw(*paint, *about.logo, area.left, area.top, Width(area), Height(area)))
        GfxFillRect(*paint, area, BrushGetStock(StockBrush::ButtonFace));
    PaintVersion(*paint, client);

    const int icon = AppStripImageIndex(AppMainModule, image::AboutPlum);
    if (RECT drawn; GfxGetStripImageRect(icon, drawn))
        GfxDrawStripImage(*paint, area.left + kIconInset - drawn.left, area.top + kIconInset - drawn.top, icon);
}

void AboutClose() {
    if (const HWND window = std::exchange(about.window, nullptr))
        DestroyWindow(window);
    if (about.logo)
        PicRelease(*about.logo);
    about = {};
}

LRESULT CALLBACK AboutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: AboutPaint(window); return 0;
    case WM_KEYDOWN: about.keyWentDown = true; break;
    case WM_KEYUP:
        if (!about.keyWentDown)
            break;
        [[fallthrough]];
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_KILLFOCUS:
        if (about.closesOnInput && window == about.window)
            AboutClose();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void AboutCreateWindow(bool closesOnInput) {
    static const bool registered = AppRegisterClass({.style = CS_HREDRAW | CS_VREDRAW,
                                                     .lpfnWndProc = AboutWndProc,
                                                     .hInstance = AppMainModule,
                                                     .hCursor = AppArrowCursor(),
                                                     .hbrBackground = SystemColourBackground(COLOR_APPWORKSPACE),
                                                     .lpszClassName = kAboutClass});
    AboutClose();
    if (!registered || !DescribeLogo())
        return;

    SIZE size = about.logo ? SIZE{about.logo->naturalWidth, about.logo->naturalHeight} : SIZE{};
    if (size == SIZE{})
        size = kPlainSize;
    const HWND window = AppCreateWindow(kAboutClass, nullptr, WS_POPUP, 0, 0, size.cx + 2 * kBorder,
                                        size.cy + 2 * kBorder, theFrame.window, nullptr, AppMainModule, nullptr);
    if (!window)
        return;
    about.window = window;
    about.closesOnInput = closesOnInput;
    DrtCentre(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
}

}  // namespace

void AboutShowSplash() {
    AboutCreateWindow(false);
}

void AboutCloseSplash() {
    AboutClose();
}

void AboutShowBox() {
    AboutCreateWindow(true);
    FrameShowDocumentArea();
}
