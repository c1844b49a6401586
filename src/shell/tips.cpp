/*
 * Shows a tip in a dialog at startup and remembers which one comes next. TipShowAtStartup opens
 * the dialog, and both it and the Next button fetch text through TipReadNext, which opens the file
 * anew for each tip. The position and the on/off choice live in one settings object, loaded from
 * the profile at first use and written back only by TipSaveSettings.
 */
#include "shell/tips.h"

#include "controls/static.h"
#include "dialogs/fields/field.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "foundation/file_stream.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "graphics/context.h"
#include "graphics/fonts/font.h"
#include "platform/base/bytes.h"
#include "res/shell.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/strip_images.h"
#include "shell/frame.h"
#include "shell/preferences.h"

namespace {

constexpr uint32_t kTipsMagic = 0x12674532;
// The head is two 32-bit numbers, the magic and the count of tips. Each entry after it is a 32-bit
// offset and a 16-bit length.
constexpr int kHeadSize = 8;
constexpr int kEntrySize = 6;
constexpr int kTipPoints = 8;

struct TipSettings {
    bool on;
    uint32_t next;
};
// Empty until something asks for it, so a run that never touches tips has nothing to save.
std::optional<TipSettings> settings;

TipSettings& TipLoadSettings() {
    if (!settings) {
        settings = {PrfGetInt(kAppSection, str::TipsOnKey, 1) != 0,
                    static_cast<uint32_t>(PrfGetInt(kAppSection, str::TipIndexKey, 0))};
    }
    return *settings;
}

ScopedFont TipFont(int weightClass) {
    return ScopedFont(FontCreate(nullptr, {.size = GfxScreenPixelsFromPoints(kTipPoints),
                                           .flags = MakeFontFlags(weightClass, FontFamily::Swiss),
                                           .faceName = "Helv"}));
}

struct TipDialog {
    char path[kPathSize] = "";
    std::string text;
    ScopedFont normal = TipFont(kNormalWeightClass);
    ScopedFont bold = TipFont(kBoldWeightClass);

    // A failed read keeps the text that is showing, and TipDialogProc then leaves the dialog as it
    // is.
    bool Advance() {
        const auto next = TipReadNext(path);
        text = next.value_or(text);
        return next.has_value();
    }
};

void ShowTip(HWND window, const TipDialog& dialog) {
    DgiSetText(window, tip_dialog::id::Tip, dialog.text.c_str());
    DgiInvalidate(window, tip_dialog::id::Tip);
}

LRESULT TipDialogProc(const DialogEvent& event) {
    auto& dialog = event.State<TipDialog>();
    if (event.message == msg::FieldsShown) {
        namespace id = tip_dialog::id;
        DgiSend(event.window, id::Picture, static_msg::SetImage, AppStripImageIndex(AppMainModule, image::TipBulb));
        DgiSend(event.window, id::Heading, msg::SetFont, AsParam(dialog.bold.Get()));
        DgiSend(event.window, id::Tip, msg::SetFont, AsParam(dialog.normal.Get()));
        ShowTip(event.window, dialog);
    } else if (event.IsCommand() && event.IsFor(tip_dialog::NextTip) && dialog.Advance()) {
        ShowTip(event.window, dialog);
    }
    return DrtDefaultCallback(event);
}

}  // namespace

std::optional<std::string> TipReadNext(const char* path) {
    const ScopedFile file(FileOpen(path, FileMode::Read));
    uint8_t headBytes[kHeadSize], entryBytes[kEntrySize];
    if (!file || !FileReadAll(*file, headBytes))
        return std::nullopt;
    ByteReader head(headBytes);
    // A wrong magic counts as no tips, so a foreign file and an empty one end the same way. The
    // second read takes the count that follows the magic.
    const uint32_t count = head.U32() == kTipsMagic ? head.U32() : 0;
    if (count == 0)
        return std::nullopt;

    // A reference into the shared settings, so moving on here is what TipSaveSettings later
    // stores.
    uint32_t& next = TipLoadSettings().next;
    // Wraps at the end: with 3 tips, a stored 3 reads tip 0 and leaves 1. A file that has become
    // shorter, or a negative number in the profile, which turns into a huge unsigned one, also
    // starts again at 0.
    const uint32_t index = next < count ? next : 0;
    // Moves on before the entry is read, so a damaged tip is passed over next time and does not
    // block those after it.
    next = index + 1;
    // Entry 2, for example, lies at 8 + 2 * 6 = 20.
    if (!FileSeek(*file, static_cast<int32_t>(kHeadSize + index * kEntrySize)) || !FileReadAll(*file, entryBytes))
        return std::nullopt;

    ByteReader entry(entryBytes);
    const int32_t offset = entry.I32();
    const MemArray<uint8_t> text(entry.U16());
    if (text.size() == 0 || !FileSeek(*file, offset) || !FileReadAll(*file, text))
        return std::nullopt;
    return std::string(ByteReader(text.Span()).FixedText(text.size()));
}

void TipShowAtStartup(HWND owner) {
    if (!TipIsOn())
        return;
    const FieldTable fields(AppMainModule, tip_dialog::Dialog);
    TipDialog dialog;
    PathSetExtension(FrameProgramPath(), dialog.path, ".tip");
    // Advance comes last because it uses up a tip. A missing dialog or font ends the function
    // before that.
    if (!fields || !dialog.normal || !dialog.bold || !dialog.Advance())
        return;

    // Tips are on whenever this point is reached, so the box starts checked.
    fields[tip_dialog::ShowAtStartup].SetChecked(true);
    // The choice is taken over only when the dialog ends with a result other than zero.
    if (fields.Run(owner, TipDialogProc, &dialog))
        TipLoadSettings().on = fields[tip_dialog::ShowAtStartup].IsChecked();
}

bool TipIsOn() {
    return TipLoadSettings().on;
}

void TipToggle() {
    TipLoadSettings().on = !TipIsOn();
}

void TipSaveSettings() {
    if (!settings)
        return;
    PrfSetInt(kAppSection, str::TipsOnKey, settings->on);
    // The number may equal the count of tips after the last one was shown. TipReadNext wraps it at
    // the next read.
    PrfSetInt(kAppSection, str::TipIndexKey, static_cast<int>(settings->next));
}
