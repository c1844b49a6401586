// A dialog whose own check refuses OK keeps itself open, says why once (or beeps where it says nothing) and takes the
// user back to the control whose value it refused, even when OK had the focus. One past a limit is refused, and the
// limit itself is then taken.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "controls/edit.h"
#include "designs/chooser.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "docwin/fields/counter_format.h"
#include "objects/effects/effect_dialogs.h"
#include "objects/shapes/shape_dialogs.h"
#include "res/designs.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "support/dialog_script.h"
#include "support/test_canvas.h"
#include "support/test_design.h"

namespace {

constexpr RECT kBox = {1200, 1200, 4800, 2400};

struct Refusal {
    const char* dialog;
    /// Runs the dialog, with the steps that `refuse` queues played in it; true when something was confirmed.
    std::function<bool(DialogScript& script, const std::function<void()>& refuse)> open;
    std::vector<std::pair<int, const char*>> typed;  ///< One past a limit.
    int focus;
    const char* message;                               ///< Part of the message, or null where the dialog only beeps.
    std::vector<std::pair<int, const char*>> atLimit;  ///< The same fields at the limit, which OK takes.
};

// Inside the stock editor of an open design, whose Page button opens it.
bool OpenStockPage(DialogScript& script, const std::function<void()>& refuse) {
    TestDesign test(kAddressTemplate);
    script.Then([](const DialogUser& editor) {
        editor.Click(stock_dialog::id::Page);
        editor.Cancel();
    });
    refuse();
    CstStockDialog(nullptr, test.Design());
    return test.doc.modified;
}

bool OpenEffectPosition(DialogScript&, const std::function<void()>& refuse) {
    refuse();
    TestCanvas canvas;
    canvas.view.bounds = {600, 600, 9000, 9000};
    EffectObject& object = canvas.AddEffect(kBox, "Plum");
    return TfxPositionDialog(nullptr, canvas.doc, canvas.view, object);
}

bool OpenBox(DialogScript&, const std::function<void()>& refuse) {
    refuse();
    TestCanvas canvas;
    canvas.view.bounds = {600, 600, 9000, 9000};
    return ObjBoxDialog(canvas.doc, canvas.view, canvas.AddShape(kBox));
}

bool OpenCounter(DialogScript&, const std::function<void()>& refuse) {
    refuse();
    CounterFormat format{1, 1, 1, 9999, {}};
    return DdlEditCounterFormat(nullptr, format);
}

TEST(RefusedOk, TakesTheUserBackToWhatWasRefused) {
    namespace position = effect_position_dialog::id;
    namespace box = rectangle_dialog::id;
    namespace counter = counter_dialog::id;
    // The design bounds of these dialogs run from half an inch to 7.5 inches, and the box is 3 by 1 inches.
    const Refusal refusals[] = {
        {"stock page",
         OpenStockPage,
         {{stock_page_dialog::id::Parts, "2"}, {stock_page_dialog::id::Height, "8.001 in"}},
         stock_page_dialog::id::Height,
         "must not exceed",
         {{stock_page_dialog::id::Height, "8 in"}}},
        {"stock page",
         OpenStockPage,
         {{stock_page_dialog::id::Parts, "1"}, {stock_page_dialog::id::Height, "16.001 in"}},
         stock_page_dialog::id::Height,
         "must not exceed",
         {{stock_page_dialog::id::Height, "16 in"}}},
        {"effect position",
         OpenEffectPosition,
         {{position::Left, "4.001 in"}},
         position::Left,
         "design bounds",
         {{position::Left, "4 in"}}},
        {"effect position",
         OpenEffectPosition,
         {{position::InsetTop, "-0.001 in"}},
         position::InsetTop,
         "negative",
         {{position::InsetTop, "0"}}},
        {"effect position",
         OpenEffectPosition,
         {{position::InsetLeft, "0"}, {position::InsetRight, "3.001 in"}},
         position::InsetLeft,
         "the width of the frame",
         {{position::InsetRight, "3 in"}}},
        {"effect position",
         OpenEffectPosition,
         {{position::InsetTop, "0"}, {position::InsetBottom, "1.001 in"}},
         position::InsetTop,
         "the height of the frame",
         {{position::InsetBottom, "1 in"}}},
        {"box", OpenBox, {{box::Left, "4.001 in"}}, box::Left, "design bounds", {{box::Left, "4 in"}}},
        {"box", OpenBox, {{box::Top, "6.001 in"}}, box::Top, "design bounds", {{box::Top, "6 in"}}},
        {"counter", OpenCounter, {{counter::Step, "0"}}, counter::Step, nullptr, {{counter::Step, "1"}}},
        {"counter", OpenCounter, {{counter::Current, "0"}}, counter::Current, nullptr, {{counter::Current, "1"}}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.dialog);
        DialogScript script;
        const auto refuse = [&] {
            script.Then([&](const DialogUser& dialog) {
                for (const auto& [id, text] : refusal.typed)
                    dialog.Type(id, text);
                // From the OK button, so that the refusal has to bring the focus back.
                DgiSetFocus(dialog.Window(), IDOK);
                dialog.Press(VK_RETURN);
                EXPECT_EQ(DlgModalWindow(), dialog.Window());
                EXPECT_EQ(dialog.FocusId(), refusal.focus);
                // Its text is selected, to be typed over.
                const LRESULT selection = DgiSend(dialog.Window(), refusal.focus, edit_msg::GetSelection, 0, 0);
                EXPECT_EQ(LOWORD(selection), 0);
                EXPECT_EQ(HIWORD(selection), dialog.Text(refusal.focus).size());
                dialog.Screenshot("refused_ok");
                for (const auto& [id, text] : refusal.atLimit)
                    dialog.Type(id, text);
                dialog.Ok();
            });
            if (refusal.message)
                script.ThenMessage(refusal.message);
        };
        refusal.open(script, refuse);
    }
}

}  // namespace
