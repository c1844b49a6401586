// Opens every layout of the resource files, so a new dialog is covered without a test of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>

#include "controls/button.h"
#include "controls/combo/combo_gadget.h"
#include "controls/list/list_gadget.h"
#include "controls/painting.h"
#include "controls/static.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/layout.h"
#include "dialogs/manager/record.h"
#include "foundation/memory.h"
#include "foundation/resource_file.h"
#include "res/dialogs.h"
#include "runtime/modules.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/program_start.h"
#include "support/test_host.h"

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

/// What a check box with this caption shows, row by row.
struct Drawing {
    int width = 0;
    std::vector<COLORREF> pixels;
};

Drawing Draw(TestHost& host, Gadget& box, const std::string& caption) {
    host.SendText(box, WM_SETTEXT, 0, caption.c_str());
    InvalidateRect(host.window, nullptr, TRUE);
    UpdateWindow(host.window);
    const ScopedWindowDc dc(host.window);
    Drawing drawing{Width(box.rect)};
    for (int y = box.rect.top; y < box.rect.bottom; ++y) {
        for (int x = box.rect.left; x < box.rect.right; ++x)
            drawing.pixels.push_back(GetPixel(dc.Get(), x, y));
    }
    return drawing;
}

/// The columns in which two drawings differ, as [first, last]; first > last when none do.
std::pair<int, int> Differing(const Drawing& a, const Drawing& b) {
    int first = INT_MAX, last = -1;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i]) {
            const int x = static_cast<int>(i) % a.width;
            first = std::min(first, x), last = std::max(last, x);
        }
    }
    return {first, last};
}

/// Draws the caption with and without its mnemonic, and up to and without its letter, so that the underline and the
/// letter are both found in the drawing itself.
void CheckUnderline(TestHost& host, Gadget& box, const std::string& caption) {
    size_t amp = caption.find('&');
    while (amp != caption.npos && amp + 1 < caption.size() && caption[amp + 1] == '&')
        amp = caption.find('&', amp + 2);
    if (amp == caption.npos || amp + 1 >= caption.size() || caption[amp + 1] == ' ')
        return;
    const std::string plain = caption.substr(0, amp) + caption.substr(amp + 1);
    const auto [lineLeft, lineRight] = Differing(Draw(host, box, caption), Draw(host, box, plain));
    const auto [letterLeft, letterRight] =
        Differing(Draw(host, box, plain.substr(0, amp + 1)), Draw(host, box, plain.substr(0, amp)));
    ASSERT_LE(lineLeft, lineRight) << caption << " has no underline";
    EXPECT_GE(lineLeft, letterLeft - 2) << caption;
    EXPECT_LE(lineRight, letterRight + 2)
        << caption << " " << lineLeft << "-" << lineRight << " " << letterLeft << "-" << letterRight;
}

/// A drop-down shows eight rows of a long list and all of a short one, as wide as its box at least, with the current
/// row in view.
void CheckDropDown(DialogRecord& record, const DialogItem& item) {
    auto& combo = static_cast<ComboGadget&>(*item.gadget);
    if (combo.IsSimple() || combo.IsSpin() || combo.HasPictures() || combo.HasStyle(combo_style::OwnerDrawn))
        return;
    const auto send = [&](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return CtlCallHandler(record, combo, message, wParam, lParam);
    };
    for (const int count : {20, 3}) {
        send(combo_msg::Reset);
        for (int row = 0; row < count; ++row)
            send(combo_msg::Add, 0, AsParam(("Row " + std::to_string(row)).c_str()));
        send(combo_msg::SetCurrent, count - 2);
        send(combo_msg::ShowDropDown, true);
        const ListGadget& list = *combo.list;
        EXPECT_EQ(list.Rows(), std::min(count, 8)) << "list " << item.id;
        EXPECT_LE(list.top, count - 2) << "list " << item.id;
        EXPECT_GT(list.top + list.Rows(), count - 2) << "list " << item.id;
        RECT popup{};
        GetWindowRect(combo.popupHost.window, &popup);
        EXPECT_GE(Width(popup), Width(combo.rect)) << "list " << item.id;
        send(combo_msg::ShowDropDown, false);
    }
}

/// A group that holds a field for each side lists them in one order everywhere: Left, Right, Top, Bottom.
void CheckSideOrder(const DialogRecord& record, const DialogTemplate& layout) {
    static constexpr std::string_view kSides[] = {"Left", "Right", "Top", "Bottom"};
    for (int g = 0; g < record.itemCount; ++g) {
        if (record.items[g].kind != GadgetKind::GroupBox)
            continue;
        std::vector<std::pair<POINT, std::string_view>> sides;
        for (int i = 0; i < record.itemCount; ++i) {
            const RECT& rect = record.items[i].rect;
            const std::string plain = StripMnemonics(layout.items[i].text).text;
            const auto side =
                std::ranges::find_if(kSides, [&](std::string_view s) { return plain == std::string(s) + ":"; });
            if (record.items[i].kind == GadgetKind::Static && side != std::end(kSides) &&
                PtInRect(&record.items[g].rect, TopLeft(rect)))
                sides.push_back({TopLeft(rect), *side});
        }
        if (sides.size() != std::size(kSides))
            continue;
        std::ranges::sort(sides, [](const auto& a, const auto& b) {
            return std::pair(a.first.y, a.first.x) < std::pair(b.first.y, b.first.x);
        });
        for (size_t n = 0; n < sides.size(); ++n)
            EXPECT_EQ(sides[n].second, kSides[n]) << layout.items[g].text;
    }
}

/// Where a field ends on the right: a spin box that stands against it belongs to it.
int RightOfField(const DialogRecord& record, const DialogItem& field) {
    int right = field.rect.right;
    for (int i = 0; i < record.itemCount; ++i) {
        const RECT& beside = record.items[i].rect;
        if (beside.left == field.rect.right && beside.top < field.rect.bottom && field.rect.top < beside.bottom)
            right = std::max(right, static_cast<int>(beside.right));
    }
    return right;
}

/// Group boxes, and the fields of one group or of groups that stand in one column, that begin or end a few pixels
/// apart were meant to begin or end in one column.
void CheckColumns(const DialogRecord& record) {
    constexpr int kNearMiss = 12;
    const auto groupOf = [&](const DialogItem& item) -> const DialogItem* {
        const DialogItem* inside = nullptr;
        for (int g = 0; g < record.itemCount; ++g) {
            const DialogItem& group = record.items[g];
            if (group.kind == GadgetKind::GroupBox && &group != &item && PtInRect(&group.rect, TopLeft(item.rect)) &&
                (!inside || Width(group.rect) < Width(inside->rect)))
                inside = &group;
        }
        return inside;
    };
    const auto isField = [](const DialogItem& item) {
        return item.kind == GadgetKind::Edit || item.kind == GadgetKind::ComboBox;
    };
    const auto nearMiss = [&](int one, int other) {
        const int apart = std::abs(one - other);
        return apart > 0 && apart <= kNearMiss;
    };
    for (int a = 0; a < record.itemCount; ++a) {
        for (int b = a + 1; b < record.itemCount; ++b) {
            const DialogItem& one = record.items[a];
            const DialogItem& other = record.items[b];
            if (!one.IsVisible() || !other.IsVisible())
                continue;
            const bool groups = one.kind == GadgetKind::GroupBox && other.kind == GadgetKind::GroupBox;
            bool fields = false;
            if (isField(one) && isField(other)) {
                const DialogItem* first = groupOf(one);
                const DialogItem* second = groupOf(other);
                fields = first == second || (first && second && first->rect.left == second->rect.left);
            }
            EXPECT_FALSE((groups || fields) && nearMiss(one.rect.left, other.rect.left))
                << "items " << one.id << " and " << other.id << " begin " << std::abs(one.rect.left - other.rect.left)
                << " pixels apart";
            const int oneRight = groups ? one.rect.right : RightOfField(record, one);
            const int otherRight = groups ? other.rect.right : RightOfField(record, other);
            EXPECT_FALSE((groups || fields) && nearMiss(oneRight, otherRight))
                << "items " << one.id << " and " << other.id << " end " << std::abs(oneRight - otherRight)
                << " pixels apart";
        }
    }
}

/// The letters that the captions of a layout give as mnemonics, in capitals.
std::set<char> MnemonicLetters(const DialogTemplate& layout) {
    std::set<char> letters;
    for (const DialogTemplateItem& item : layout.items) {
        const PlainCaption plain = StripMnemonics(item.text);
        for (const size_t at : plain.mnemonics)
            letters.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(plain.text[at]))));
    }
    return letters;
}

/// Every check box and radio button, and every push button, can be reached by a letter: its own, or that of the group
/// box around it. OK and Cancel have Enter and Esc instead, and Help has F1; a push button may go without when every
/// letter of its caption is taken, which in a dialog with pages counts the letters of all of them, so there it is
/// left out. The message box's buttons take the words that its caller gives them.
void CheckMnemonics(const OpenLayout& open, const DialogTemplate& layout) {
    if (!open.module && open.id == message_box::Dialog)
        return;
    const DialogRecord& record = *open.record;
    const std::set<char> taken = MnemonicLetters(layout);
    const bool paged =
        std::ranges::any_of(record.Items(), [](const DialogItem& item) { return bool(DlgPaneOf(item)); });
    const auto inLetteredGroup = [&](const DialogItem& item) {
        for (int g = 0; g < record.itemCount; ++g) {
            if (record.items[g].kind == GadgetKind::GroupBox && PtInRect(&record.items[g].rect, TopLeft(item.rect)) &&
                !StripMnemonics(layout.items[g].text).mnemonics.empty())
                return true;
        }
        return false;
    };
    const auto spareLetter = [&](std::string_view text) {
        return std::ranges::any_of(text, [&](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) &&
                   !taken.contains(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        });
    };
    for (int i = 0; i < record.itemCount; ++i) {
        const DialogItem& item = record.items[i];
        const std::string_view text = layout.items[i].text;
        if (item.kind != GadgetKind::Button || (item.style & button_style::ImageMask) || text.empty() ||
            item.id == IDOK || item.id == IDCANCEL || text == "Help" || inLetteredGroup(item) ||
            (item.pushButton && (paged || !spareLetter(text))))
            continue;
        EXPECT_FALSE(StripMnemonics(text).mnemonics.empty()) << "item " << item.id << " \"" << text << "\"";
    }
}

}  // namespace

TEST(EveryLayout, HasRoomForItsCaptionsAndListsAndTabReachesItsControls) {
    const int checked = WalkLayouts([](OpenLayout& open) {
        const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(open.module, open.id));
        ASSERT_TRUE(layout);
        DialogRecord& record = *open.record;
        for (int i = 0; i < record.itemCount; ++i)
            CheckCaption(record.items[i], layout->items[i].text);
        CheckSideOrder(record, *layout);
        CheckColumns(record);
        CheckMnemonics(open, *layout);
        DialogUser(open.window).Screenshot(open.name.c_str());
        for (int i = 0; i < record.itemCount; ++i) {
            if (record.items[i].kind == GadgetKind::ComboBox && record.items[i].gadget)
                CheckDropDown(record, record.items[i]);
        }
        CheckTabOrder(record);
    });
    EXPECT_GT(checked, 0);
}

TEST(EveryLayout, MnemonicUnderlinesLieUnderTheirLetters) {
    StartProgramForTests();
    std::set<std::string> captions;
    for (RsxSource source : {RsxSource::Shared, RsxSource::Program}) {
        for (int id = 1; id <= INT16_MAX; ++id) {
            if (!RsxSeek(source, *RsxFile(source), id, RsxType::DialogLayout))
                continue;
            const ScopedMem<DialogTemplate> layout(
                DlgLoadTemplate(source == RsxSource::Program ? AppMainModule : nullptr, id));
            for (const DialogTemplateItem& item : layout->items) {
                if (std::string_view(item.text).find('&') != std::string_view::npos)
                    captions.insert(item.text);
            }
        }
    }
    TestHost host(RectAt(20, 20, 600, 60));
    Gadget& box = host.Add(GadgetKind::Button, RectAt(10, 10, 580, 24), button_style::CheckBox);
    for (const std::string& caption : captions)
        CheckUnderline(host, box, caption);
    EXPECT_GT(captions.size(), 100u);
}
