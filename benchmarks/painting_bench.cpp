/*
 * Measures painting on a zoomed sheet of 30 filled labels: the slowest band, the wait of a key
 * that arrives during a band, the time from keystroke to pixels, and GDI objects left over after
 * many repaints. The fixture builds the sheet and paints it once, so no test includes the first
 * painting in its figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/preferences.h"
#include "docwin/typing.h"
#include "docwin/view.h"
#include "figures.h"
#include "objects/frames/navigation.h"
#include "objects/painting/page_painter.h"
#include "support/test_canvas.h"
#include "text/layout.h"

namespace {

// A sheet of 30 addresses, each on a tint of its own, which is more than the brush cache holds.
class LabelSheet : public testing::Test {
protected:
    LabelSheet() {
        canvas.view.zoom = 1800;
        WpvSetupDC(*canvas.view.dc, canvas.view);
        for (uint8_t label = 0; label < 30; ++label) {
            // Three columns, filled row by row: label 4 is in column 1 of row 1, at 225 + 3300 =
            // 3525 across and 600 + 1200 = 1800 down.
            const RECT box = RectAt(225 + label % 3 * 3300, 600 + label / 3 * 1200, 3150, 1200);
            ShapeObject& shape = canvas.AddShape(box);
            shape.corner = {200, 200};
            // Counting up before use gives tints from 1 to 30 percent, no two alike.
            shape.fill = {.kind = shade_kind::Tint, .firstPercent = ++tint, .background = kWhiteIndex};
            frame = &canvas.AddFrame(Inset(box, Margins::All(100)),
                                     "Ada Plumley\nOrchard Supplies\n12 Damson Lane\nGreengage, WA 98001");
        }
        canvas.Paint();
    }

    TestCanvas canvas{Tool::Text, {800, 740}};
    TextFrame* frame = nullptr;
    uint8_t tint = 0;
};

TEST_F(LabelSheet, Bands) {
    double slowest = 0;
    // Each call paints one band and moves the state on, until it is idle again.
    for (canvas.view.bandState = BandState::Requested; canvas.view.bandState != BandState::Idle;)
        slowest = std::max(slowest, Milliseconds([&] { RndPaintNextBand(canvas.doc, canvas.view); }));
    ReportFigure("Slowest band of a sheet of 30 labels", slowest, "ms", 110);

    // The key arrives when the band has got as far as the page's background.
    static std::chrono::steady_clock::time_point pressed;
    // The lambda captures nothing; it can reach the time of the key because that is static.
    canvas.doc.repaint = [](RepaintPhase, Document&, DocView& view, DrawContext&, int, bool) {
        PostMessageA(view.window, WM_KEYDOWN, 'A', 0);
        pressed = std::chrono::steady_clock::now();
    };
    // The loop above ended with the state idle, so painting has to be requested anew.
    canvas.view.bandState = BandState::Requested;
    RndPaintNextBand(canvas.doc, canvas.view);
    const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - pressed;
    ReportFigure("A key waits for a band", waited.count(), "ms", 10);
}

TEST_F(LabelSheet, KeystrokeToPixels) {
    constexpr int kKeys = 20;
    for (const int display : {0, 1, 2}) {
        AppPrefs().display = display;
        // Each display mode starts from the same short text, not from what the last one typed.
        canvas.SetText(*frame->flow, "Ada Plumley\n");
        TfrActivateAt(*frame->flow, canvas.view, FlowEnd::End);
        const double total = Milliseconds([&] {
            for (int key = 0; key < kKeys; ++key) {
                WpvTypeChar(*frame->flow, canvas.view, 'a' + key);
                LayRunUntilCaretShown(*frame->flow, canvas.view);
                // GDI may hold drawing calls back in a batch; flushing makes their cost part of
                // the keystroke.
                GdiFlush();
            }
        });
        ReportFigure(("Keystroke to pixels, display mode " + std::to_string(display)).c_str(), total / kKeys, "ms", 16);
    }
}

// Not every system counts a process's GDI objects, but asking after each possible handle works everywhere.
int GdiObjectCount() {
    int count = 0;
    // The counter is wider than 16 bits, as a uint16_t could never pass UINT16_MAX and end the
    // loop.
    for (uintptr_t handle = 1; handle <= UINT16_MAX; ++handle)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

TEST_F(LabelSheet, GdiObjects) {
    // Objects that the first painting in bands creates and keeps belong in the count before, not
    // among the leftovers.
    canvas.PaintInBands();
    const int before = GdiObjectCount();
    // A count of zero would mean that the probing itself doesn't work here, and the figure would
    // always look perfect.
    ASSERT_GT(before, 0);
    for (int round = 0; round < 50; ++round) {
        canvas.Paint();
        canvas.PaintInBands();
    }
    ReportFigure("GDI objects after 100 repaints", GdiObjectCount() - before, "more", 1);
}

}  // namespace
