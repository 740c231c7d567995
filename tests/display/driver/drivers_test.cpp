// drivers_test.cpp: the drawing drivers' requests (the page-formatting drivers are tested where
// documents are formatted into pages, tests/format/breaks/pagerecords_test.cpp).
#include "engine/steptest.h"

#include "core/qmexception.h"
#include "display/driver/drawreq.h"
#include "display/dspseams.h"
#include "display/driver/drivers.h"
#include "display/viewstate.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

namespace {

class DriversTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("a"), Ch("bc")}, 1);
        Calls();
    }
};

// The drawing drivers' requests, seen through the pages the page drawer draws: five display
// pages 1000 high from 0, one line each, in a draft view.
class DrawDriversTest : public DriversTest {
protected:
    void SetUp() override
    {
        DriversTest::SetUp();
        RecVopReset();
        for (DWORD i = 0; i < 5; ++i) {
            b.Line(0, i);
            DSPPAGE& p = *b.At<DSPPAGE>(kDspListPages, b.Page(i, 1));
            p.absTopNormal = 1000 * i;
            p.pageHeightNormal = 1000;
        }
        b.Add(kDspListLineAttrs, LINEATTRREC{});
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        g_dsp.pView = &view;
        g_dsp.pDspLists = &b.lists;
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        RecVopReset();
        DriversTest::TearDown();
    }
    // The page origins the drawer set since the last look.
    static std::vector<std::string> Origins() { return RecVopTakeOf({"SetPageOrigin"}); }
    DspListBuilder b;
    VIEWSTATE view{};
};

TEST_F(DrawDriversTest, DrawingDriversDrawThePagesOfTheirArea)
{
    EngDrawRange(10, 1120, 30, 40);
    EXPECT_EQ(Origins(), std::vector<std::string>{"SetPageOrigin(0, 1000)"}) << "1120 to 1160 lies on page 1 (and page 0 with its shadow above it)";

    EngDrawAll();
    EXPECT_EQ(Origins(), (std::vector<std::string>{"SetPageOrigin(0, 0)", "SetPageOrigin(0, 1000)",
                                                    "SetPageOrigin(0, 2000)", "SetPageOrigin(0, 3000)",
                                                    "SetPageOrigin(0, 4000)"}));

    // One page, by its index: the drawer sets only its origin.
    struct ROW {
        const char* name;
        BYTE bOrientation;
        std::vector<std::string> origins;
    };
    const ROW rows[] = {
        {"upright", 0, {"SetPageOrigin(0, 3000)"}},
        {"turned across", kDpLandscape, {"SetPageOrigin(0, 3000)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPPAGE& p = *b.At<DSPPAGE>(kDspListPages, 3);
        p.pageWidth = 1000;
        p.orientation = r.bOrientation;
        EngDrawPageRecord(3);
        EXPECT_EQ(Origins(), r.origins) << "only its own page";
    }
    EngDrawPageRecord(9);
    EXPECT_TRUE(Origins().empty()) << "no such page";
}

}  // namespace
