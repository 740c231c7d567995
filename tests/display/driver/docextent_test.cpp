// docextent_test.cpp: the view's document extent (VwSetDocExtent), which the scroll range update
// stores: what is stored, when the view scrolls back, and when a centred page view is redrawn.
#include "display/driver/drawformat.h"
#include "display/viewstate.h"
#include "support/recordingviewops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The view's document extent: what is stored, when the view scrolls back, and when a centred
// page view is redrawn; each call's operations come from the recording table.
TEST(DocExtent, ExtentsGrowOrAreForcedAndTheViewFollows)
{
    struct ROW {
        const char* name;
        LONG lWidth, lHeight;
        BOOL fForce;
        BYTE bMode;
        LONG lDocW, lDocH;             // stored afterwards
        std::vector<std::string> log;
    };
    // The view starts with a document of 1000 x 5000, 400 scrolled down, 800 x 600 visible.
    const ROW rows[] = {
        {"smaller without force: nothing", 900, 4000, FALSE, 0, 1000, 5000, {}},
        {"taller: the scroll bars", 900, 6000, FALSE, 0, 1000, 6000, {"UpdateScrollBars(view)"}},
        {"forced smaller: scrolls back", 1000, 900, TRUE, 0, 1000, 900,
         {"ScrollView(view, 0, -100)", "UpdateScrollBars(view)"}},
        {"forced narrower than the window, centred pages: redrawn", 700, 5000, TRUE, kVwModeCentredPages, 700,
         5000, {"ScrollView(view, -100, 0)", "UpdateScrollBars(view)", "RedrawArea(view, 0, 0, 800, 600)"}},
        {"wider, still wider than the window, centred pages: no redraw", 1200, 5000, FALSE, kVwModeCentredPages,
         1200, 5000, {"UpdateScrollBars(view)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        VIEWSTATE view{};
        view.ops = RecVopTable();
        view.lDocWidth = 1000;
        view.lDocHeight = 5000;
        view.lTopPos = 400;
        view.lVisibleWidth = 800;
        view.lVisibleHeight = 600;
        view.wViewMode = r.bMode;
        RecVopReset();
        VwSetDocExtent(&view, r.lWidth, r.lHeight, r.fForce);
        EXPECT_EQ(view.lDocWidth, r.lDocW);
        EXPECT_EQ(view.lDocHeight, r.lDocH);
        EXPECT_EQ(RecVopLog(), r.log);
    }
    RecVopReset();
}

}  // namespace
