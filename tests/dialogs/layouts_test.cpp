// Opens every layout of the resource files, so a new dialog is covered without a test of its own.
#include <gtest/gtest.h>

#include <set>

#include "controls/button.h"
#include "controls/static.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/layout.h"
#include "foundation/memory.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"

namespace {

/// The lines that a text takes when it is wrapped at blanks; very many when a word does not fit.
int LinesNeeded(std::string_view text, int width) {
    const auto fits = [&](std::string_view line) { return DlgCaptionWidth(line, DlgGetFont()) <= width; };
    if (const size_t end = text.find('\n'); end != text.npos)
        return LinesNeeded(text.substr(0, end), width) + LinesNeeded(text.substr(end + 1), width);
    size_t end = text.size();
    while (end != text.npos && end > 0 && !fits(text.substr(0, end)))
        end = text.rfind(' ', end - 1);
    if (end == text.size())
        return 1;
    return end == text.npos || end == 0 ? 1000 : 1 + LinesNeeded(text.substr(end + 1), width);
}

void CheckCaption(const DialogItem& item, std::string_view text) {
    const int width = DlgCaptionWidth(text, DlgGetFont());
    if (text.empty() || (item.kind == GadgetKind::Button && (item.style & button_style::ImageMask)))
        return;
    if (item.kind == GadgetKind::Static && (item.style & static_style::TypeMask) == static_style::Text) {
        const int lines = LinesNeeded(text, Width(item.rect));
        EXPECT_LE(lines * DlgGetBaseUnits().cy, Height(item.rect) + 1) << text;
    } else if (item.kind == GadgetKind::Button || item.kind == GadgetKind::GroupBox) {
        constexpr int kPushBorders = 6;
        constexpr int kMarkWidth = 17;
        EXPECT_LE(width + (item.pushButton ? kPushBorders : kMarkWidth), Width(item.rect)) << text;
    }
}

void CheckTabOrder(DialogRecord& record) {
    std::set<int> reached;
    for (int n = 0; n < record.itemCount; ++n) {
        DialogUser(record.window).Press(VK_TAB);
        reached.insert(record.currentItem);
        // A list or a window of another class may keep the key for itself.
        if (reached.size() <= static_cast<size_t>(n) && GetFocus() != record.window && DlgTabNext(record))
            reached.insert(record.currentItem);
    }
    for (int i = 0; i < record.itemCount; ++i) {
        const DialogItem& item = record.items[i];
        // What an expanding dialog has yet to show lies wholly below its edge.
        if ((item.style & WS_TABSTOP) && item.IsVisible() && item.IsEnabled() && !item.pane &&
            item.rect.top < record.client.bottom) {
            EXPECT_TRUE(reached.contains(i)) << "Tab does not reach control " << item.id;
        }
    }
}

}  // namespace

TEST(EveryLayout, HasRoomForItsCaptionsAndTabReachesItsControls) {
    const int checked = WalkLayouts([](OpenLayout& open) {
        const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(open.module, open.id));
        ASSERT_TRUE(layout);
        for (int i = 0; i < open.record->itemCount; ++i)
            CheckCaption(open.record->items[i], layout->items[i].text);
        DialogUser(open.window).Screenshot(open.name.c_str());
        CheckTabOrder(*open.record);
    });
    EXPECT_GT(checked, 0);
}
