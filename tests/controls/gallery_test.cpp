// Every control in its states and looks. The pictures are for people; what is checked is that drawing a change
// piecemeal, as the controls do, leaves the same pixels as painting everything afresh.
#include <gtest/gtest.h>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/item_list.h"
#include "controls/list_box.h"
#include "controls/outline_tree.h"
#include "controls/scroll_bar.h"
#include "controls/spin.h"
#include "controls/static.h"
#include "runtime/strip_images.h"
#include "runtime/system_flags.h"
#include "support/pixels.h"
#include "support/screenshot.h"
#include "support/test_host.h"

namespace {

// One variant of the whole gallery. The name goes into the test and picture names, and the style
// is added to each gadget; a style of 0 also selects the window colour instead of the button face
// as background.
struct Look {
    const char* name;
    bool newLook;
    uint32_t style;
};

// Holds six columns: the last starts at 8 + 5 * 125 = 633 and ends at 749, inside the width of
// 760. A further column would be cut off and never compared.
constexpr SIZE kSize{760, 470};
constexpr uint32_t kOff = gadget_style::Disabled;
constexpr uint32_t kBorder = gadget_style::Border;
constexpr const char* kFruit[] = {"Apple", "Cherry", "Damson", "Fig", "Greengage", "Mirabelle", "Pear", "Plum", "Sloe"};

// Builds the full set of controls for one Look in its constructor; the test then works through the
// gadgets collected in all.
class Gallery : public testing::TestWithParam<Look> {
protected:
    Gallery() {
        // Assigned for either value, because the flag is global and would otherwise carry over
        // from the look tested before. It is set before the arrow width is updated and before any
        // control is made.
        AppSystemFlags.Assign(SystemFlag::NewLook, GetParam().newLook);
        ScbUpdateArrowWidth();
        host.background = GetParam().style ? COLOR_BTNFACE : COLOR_WINDOW;
        // The order of these calls is the order of the columns. The buttons start at the initial
        // position, and each later method begins with NextColumn.
        AddButtons();
        AddStatics();
        AddEdits();
        AddLists();
        AddCombos();
        AddTabsAndBars();
    }

    /// Stacks the controls in columns.
    Gadget& Add(GadgetKind kind, int height, uint32_t style, const char* text = nullptr) {
        Gadget& gadget = host.Add(kind, RectAt(at.x, at.y, 116, height), style | GetParam().style, text);
        // Goes on from the rect the gadget ended up with, not from the height asked for, as lists
        // and combo boxes may settle on less. A gadget from 8 to 31 puts the next one at 37.
        at.y = gadget.rect.bottom + 6;
        all.push_back(&gadget);
        return gadget;
    }
    void NextColumn() { at = {at.x + 125, 8}; }

    void AddButtons() {
        using namespace button_style;
        for (uint32_t style : {Push, DefaultPush, Push | kOff})
            Add(GadgetKind::Button, 23, style, "&Print && Go");
        // The variant with a centred image has no caption; the other two show image and text
        // together.
        for (uint32_t style : {0u, CentreImage, kOff}) {
            Gadget& tool =
                Add(GadgetKind::Button, 23, style | PushLook | ImageMask, style == CentreImage ? "" : "Open");
            host.Send(tool, button_msg::SetImage, AppCommonImages.openFolder, button_slot::Normal);
        }
        // Three buttons for each type: unchecked, checked, and checked but disabled. The check
        // value is 1, or 2 for ThreeState, which thus shows its third state.
        for (uint32_t type : {CheckBox, Radio, ThreeState}) {
            Add(GadgetKind::Button, 16, type, "&Off");
            for (uint32_t state : {0u, kOff})
                host.Send(Add(GadgetKind::Button, 16, type | state, "O&n"), button_msg::SetCheck,
                          1 + (type == ThreeState));
        }
        Add(GadgetKind::GroupBox, 34, GroupBox, "&Group");
        Add(GadgetKind::GroupBox, 34, GroupBox | kOff, "Disabled");
    }

    void AddStatics() {
        using namespace static_style;
        NextColumn();
        Add(GadgetKind::Static, 56, Text, "A &text that is long enough to wrap.\nAnd a new line.");
        for (uint32_t style : {Centre, Right, kOff, Sunken, Panel, kBorder})
            Add(GadgetKind::Static, 24, style, "&Static");
        for (uint32_t type : {BlackFrame, BlackRect, GreyFrame, GreyRect, WhiteFrame, WhiteRect})
            Add(GadgetKind::Static, 12, type);
        host.Send(Add(GadgetKind::Static, 32, Image), static_msg::SetImage, AppSystemIconId(IDI_QUESTION));
    }

    void AddEdits() {
        using namespace edit_style;
        NextColumn();
        for (uint32_t style : {AutoHScroll, ReadOnly, kOff})
            Add(GadgetKind::Edit, 21, style | kBorder, "A single line that is rather long");
        // The same six lines without bars, with a vertical bar, and with both bars. Only the last
        // has AutoHScroll, so the long address line is shown in two ways.
        for (uint32_t style : {0u, VScrollBar, VScrollBar | HScrollBar | AutoHScroll}) {
            Add(GadgetKind::Edit, 90, style | MultiLine | AutoVScroll | kBorder,
                "Ada Plum\r\n12 Orchard Lane, behind the old cider mill\r\n\r\nDamson Green\r\nKent\r\nEngland");
        }
    }

    void AddLists() {
        using namespace list_style;
        NextColumn();
        for (uint32_t style : {0u, CheckMarks, Extended, kOff}) {
            Gadget& list = Add(GadgetKind::ListBox, 72, style | ScrollBar | kBorder);
            for (const char* fruit : kFruit)
                host.SendText(list, list_msg::Add, 0, fruit);
            // Both messages go to each list, whatever its style: SetCurrent for single selection,
            // SetStateRange for the lists that can select several.
            host.Send(list, list_msg::SetCurrent, 1);
            host.Send(list, list_msg::SetStateRange, true, MAKELPARAM(1, 2));
        }
        for (const char* path : {"Cards\\Folded\\Large", "Cards\\Post", "Labels\\Address"})
            TreeFindPath(*tree, path, TreeMissing::Create);
        TreeAddNode(*tree, nullptr, "Red", nullptr, {}, {}, 0, RGB(200, 0, 0));
        TreeToggleNode(*tree, 0);
        // In place before the owner-drawn list is made, since its rows are drawn only through this
        // handler.
        host.onNotify = [&](const TestHost::Notification& notification) {
            if (notification.message == msg::DrawItem)
                TreeDrawItem(*tree, *PointerFrom<GadgetDrawItem>(notification.lParam));
            return 0;
        };
        Gadget& outline = Add(GadgetKind::ListBox, 90, OwnerDrawn | kBorder);
        // One row for each visible node, until TreeVisibleNode returns null. The texts stay empty
        // because the drawing takes its content from the tree, so the rows match only while no
        // node is toggled or added afterwards.
        for (int row = 0; TreeVisibleNode(*tree, row); ++row)
            host.SendText(outline, list_msg::Add, 0, "");
    }

    void AddCombos() {
        using namespace combo_style;
        NextColumn();
        for (uint32_t style : {DropList, DropList | kOff, DropDown, DropDown | kOff, Spin | FitItems, Simple}) {
            // Here 110 is not the height each closed combo box takes up: six of them with gaps of
            // 6 would need 696 pixels, and the window has 470. The column relies on Add stepping
            // on from the actual rect.
            Gadget& combo = Add(GadgetKind::ComboBox, 110, style | ScrollBar);
            for (const char* fruit : kFruit)
                host.SendText(combo, combo_msg::Add, 0, fruit);
            host.SendText(combo, combo_msg::SetFormat, 0, "%s %d/%d");
            host.Send(combo, combo_msg::SetCurrent, 0);
        }
        for (uint32_t style : {PictureButton, PictureFlat}) {
            Gadget& combo = Add(GadgetKind::ComboBox, 22, style);
            // In the picture styles the item value is an image number instead of a pointer to
            // text.
            for (int image : {AppCommonImages.leaf, AppCommonImages.closedFolder})
                host.Send(combo, combo_msg::Add, 0, image);
            const RECT size{0, 0, 40, 32};
            host.Send(combo, combo_msg::SetListSize, 0, AsParam(&size));
            host.Send(combo, combo_msg::SetCurrent, 0);
        }
    }

    void AddTabsAndBars() {
        using namespace item_list_style;
        NextColumn();
        for (uint32_t style : {TabLook, 0u, TabLook | Vertical, Vertical}) {
            Gadget& tabs = Add(GadgetKind::ItemList, style & Vertical ? 76 : 50, style | TakesFocus);
            for (const char* name : {"&A", "&Be", "&C"})
                host.SendText(tabs, item_list_msg::Add, 0, name);
            host.Send(tabs, item_list_msg::EnableItem, 2, false);
            host.Send(tabs, item_list_msg::SetCurrent, 1);
            // Sent last, when the items, the disabled "&C" and the current "&Be" are all in place.
            host.Send(tabs, item_list_msg::SetRedraw, true);
        }
        for (uint32_t style : {0u, kOff}) {
            for (int thickness : {16, 21}) {
                Gadget& bar = Add(GadgetKind::ScrollBar, thickness, style);
                host.Send(bar, scroll_msg::SetRange, 0, 10);
                host.Send(bar, scroll_msg::SetPosition, 3);
            }
        }
        // These are windows of their own and not in all, so the test never operates them. They
        // count only as part of the compared pixels.
        host.AddWindow(kSpinClass, RectAt(at.x, at.y, 15, 21));
        host.AddWindow(kSpinClass, RectAt(at.x + 25, at.y, 15, 21), WS_DISABLED);
    }

    // Finishes pending painting first, then hides the caret, whose blinking could make two equal
    // pictures differ.
    std::vector<uint32_t> Pixels() {
        UpdateWindow(host.window);
        HideCaret(nullptr);
        return GrabPixels(ScopedWindowDc(host.window).Get(), {0, 0, kSize.cx, kSize.cy}).rows;
    }

    void ExpectSameAsFreshPaint(const Gadget& gadget, const char* after) {
        // Must be taken before the invalidation, which replaces what the controls drew piecemeal.
        const auto piecemeal = Pixels();
        InvalidateRect(host.window, nullptr, TRUE);
        // The index of the first differing pixel, or the full size if there is none. Rows are 760
        // wide, so an offset of 1530 is reported as 10, 2. Only in1 may be used here: the second
        // picture is a temporary, gone after this statement.
        const auto offset = std::ranges::mismatch(piecemeal, Pixels()).in1 - piecemeal.begin();
        EXPECT_EQ(offset, std::ssize(piecemeal)) << "gadget " << gadget.id << " after " << after << ", at "
                                                 << offset % kSize.cx << ", " << offset / kSize.cx;
    }

    void Shoot(HWND window, const char* what) {
        SaveScreenshot(window, (std::string("controls_") + GetParam().name + what).c_str());
    }

    TestHost host{RectAt(10, 10, kSize.cx, kSize.cy)};
    ScopedHandle<OutlineTree*, TreeDestroy> tree{TreeCreate()};
    // Borrowed pointers in the order of creation; the host holds the gadgets.
    std::vector<Gadget*> all;
    POINT at{8, 8};
};

TEST_P(Gallery, ChangesLeaveNoTraces) {
    Shoot(host.window, "");
    for (Gadget* gadget : all) {
        // Disabled gadgets and statics are still in every picture, but are not operated
        // themselves.
        if (!gadget->Enabled() || gadget->kind == GadgetKind::Static)
            continue;
        host.Focus(gadget);
        ExpectSameAsFreshPaint(*gadget, "the focus");
        host.Mouse(WM_LBUTTONDOWN, {gadget->rect.left + 12, gadget->rect.top + 10});
        host.Mouse(WM_MOUSEMOVE, {gadget->rect.left + 40, gadget->rect.bottom - 6});
        ExpectSameAsFreshPaint(*gadget, "a drag");
        host.Mouse(WM_LBUTTONUP, {gadget->rect.left + 40, gadget->rect.bottom - 6});
        for (KeyCode code : {VK_DOWN, VK_NEXT, VK_NEXT, key::Shift | VK_UP, key::Shift | VK_END}) {
            host.Key(code);
            // Paints after each key. Otherwise the invalid areas of several keys would merge into
            // one paint and could cover up a trace left by one of them.
            UpdateWindow(host.window);
        }
        ExpectSameAsFreshPaint(*gadget, "keys");
        // Taken here because a list that the keys or the click opened may close again when the
        // focus goes.
        if (IsWindowVisible(host.dropDownPopup))
            Shoot(host.dropDownPopup, ("_list" + std::to_string(gadget->id)).c_str());
        host.Type("mm\b");
        // The focus is removed before the comparison, so the last check also covers the erasing of
        // the focus marks.
        host.Focus(nullptr);
        ExpectSameAsFreshPaint(*gadget, "typing");
    }
}

// "new" and "old" differ only in the NewLook flag, "flat" from "old" only in lacking the Look3d
// style.
INSTANTIATE_TEST_SUITE_P(Looks, Gallery,
                         testing::Values(Look{"new", true, gadget_style::Look3d},
                                         Look{"old", false, gadget_style::Look3d}, Look{"flat", false, 0}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
