// A dialog whose own check refuses OK keeps itself open, says why once (or beeps where it says nothing) and takes the
// user back to the control whose value it refused, even when OK had the focus.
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
    std::vector<std::pair<int, const char*>> typed;
    int focus;
    const char* message;  ///< Part of the message, or null where the dialog only beeps.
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
    const Refusal refusals[] = {
        {"stock page",
         OpenStockPage,
         {{stock_page_dialog::id::Parts, "2"}, {stock_page_dialog::id::Height, "9 in"}},
         stock_page_dialog::id::Height,
         "must not exceed"},
        {"effect position", OpenEffectPosition, {{position::Left, "6.5 in"}}, position::Left, "design bounds"},
        {"effect position", OpenEffectPosition, {{position::InsetTop, "-0.1 in"}}, position::InsetTop, "negative"},
        {"effect position",
         OpenEffectPosition,
         {{position::InsetRight, "3.01 in"}},
         position::InsetLeft,
         "the width of the frame"},
        {"effect position",
         OpenEffectPosition,
         {{position::InsetBottom, "1.5 in"}},
         position::InsetTop,
         "the height of the frame"},
        {"box", OpenBox, {{box::Left, "6.5 in"}}, box::Left, "design bounds"},
        {"box", OpenBox, {{box::Top, "6.5 in"}}, box::Top, "design bounds"},
        {"counter", OpenCounter, {{counter::Step, "0"}}, counter::Step, nullptr},
        {"counter", OpenCounter, {{counter::Current, "0"}}, counter::Current, nullptr},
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
                dialog.Cancel();
            });
            if (refusal.message)
                script.ThenMessage(refusal.message);
        };
        EXPECT_FALSE(refusal.open(script, refuse));
    }
}

}  // namespace
