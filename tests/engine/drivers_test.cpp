// drivers_test.cpp: the page-formatting drivers and the drawing drivers' requests.
#include "engine/steptest.h"

#include "core/qmexception.h"
#include "display/driver/drawreq.h"
#include "display/dspseams.h"
#include "engine/drivers.h"
#include "format/pagelist.h"
#include "docwnd/viewstate.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

namespace {

// Checks how the engine answers page questions from the formatter's page list, and which display
// pages its drawing calls reach. DriversTest fills the global list with five page records and sets
// up a three-byte text. DrawDriversTest adds five display pages and a view whose operations are
// recorded, so a test reads a drawing call back as a list of page origins. Both fixtures work on
// global state, so they clear what they set before handing over to the tear-down of their base.
class DriversTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_fmtPages = FMTPAGELIST{};
        // Five pages of 1000 by 800, the text of page n starting at 100 n less an offset of n.
        for (WORD i = 0; i < 5; ++i) {
            FMTPAGEREC p{};
            p.yTop = LONG(i) * 1000;
            p.cyPage = 1000;
            p.cxPage = 800;
            p.wPage = WORD(i + 1);
            p.dwTextPos = 100u * (i + 1);
            p.wStartOffset = WORD(i + 1);
            g_fmtPages.aPages.push_back(p);
        }
        Make({Ch("a"), Ch("bc")}, 1);
        Calls();
    }
    void TearDown() override
    {
        g_fmtPages = FMTPAGELIST{};
        
        StepTest::TearDown();
    }
};

TEST_F(DriversTest, FormatToPageAnswersTheLastPageReached)
{
    // The answer is the number of the last record, 5, both for a page already in the list and for
    // one past it. Only the second request moves the cursor, from 1 to 3, the end of the text.
    EXPECT_EQ(EngFormatToPage(2), 5) << "already formatted: nothing moves";
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(EngFormatToPage(7), 5) << "the text ends before page 8";
    EXPECT_EQ(Cursor(), 3u);
    g_fmtPages.aPages.clear();
    EXPECT_EQ(EngFormatToPage(1), 0);
}

TEST_F(DriversTest, PageRecordFindWalksBothWaysAndRestoresTheCurrentRecord)
{
    struct ROW {
        const char* name;
        DWORD iCurrent;
        WORD wPage;
        int nOut;
        DWORD dwStart;
    };
    const ROW rows[] = {
        {"forwards", 1, 4, 0, 396},
        {"backwards", 4, 1, 0, 99},
        {"the current one", 2, 3, 0, 297},
        {"a number no record has", 2, 9, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmtPages.iCurrent = r.iCurrent;
        // The status starts at -1, so a failed search shows that it left the field alone, while a
        // successful one sets it to 0. The start is dwTextPos less wStartOffset: for page 4, 400 -
        // 4 = 396.
        ENGPAGEQUERY q{r.wPage, 0, 0, 0, -1};
        EXPECT_EQ(EngPageRecordFind(&q), r.nOut);
        EXPECT_EQ(q.dwStart, r.dwStart);
        EXPECT_EQ(q.nStatus, r.nOut == 0 ? 0 : -1);
        if (r.nOut == 0) {
            EXPECT_EQ(q.lExtentX, 800);
            EXPECT_EQ(q.lExtentY, 1000);
        }
        EXPECT_EQ(g_fmtPages.iCurrent, r.iCurrent);
    }
}

TEST_F(DriversTest, PageRecordFindThrowsWhenTheCurrentRecordCannotBeLocked)
{
    g_fmtPages.iCurrent = 2;
    g_fmtPages.fRelockFails = TRUE;
    ENGPAGEQUERY q{4, 0, 0, 0, -1};
    EXPECT_THROW((void)EngPageRecordFind(&q), CQuillmarkException);
}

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
            // Page i covers 1000 i to 1000 i + 1000, the same spacing as the formatter's records.
            p.absTopNormal = 1000 * i;
            p.pageHeightNormal = 1000;
        }
        b.Add(kDspListLineAttrs, LINEATTRREC{});
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        g_eng.pView = &view;
        g_eng.pDspLists = &b.lists;
    }
    void TearDown() override
    {
        // The globals point at members of this fixture, so they must be cleared before it is
        // destroyed.
        g_eng.pView = nullptr;
        g_eng.pDspLists = nullptr;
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
    // The second and fourth arguments are top and height: 1120 + 40 = 1160.
    EngDrawRange(10, 1120, 30, 40);
    EXPECT_EQ(Origins(), std::vector<std::string>{"SetPageOrigin(0, 1000)"}) << "1120 to 1160 lies on page 1 (and page 0 with its shadow above it)";

    EngDrawAll();
    EXPECT_EQ(Origins(), (std::vector<std::string>{"SetPageOrigin(0, 0)", "SetPageOrigin(0, 1000)",
                                                    "SetPageOrigin(0, 2000)", "SetPageOrigin(0, 3000)",
                                                    "SetPageOrigin(0, 4000)"}));

    struct ROW {
        const char* name;
        BYTE bFlags;
    };
    const ROW rows[] = {
        {"upright", 0},
        {"columns 0x10", 0x10},
        {"skip bit only", kFmtPageSkip},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTPAGEREC p = g_fmtPages.aPages[2];
        p.bFlags = r.bFlags;
        // The copy of the third record moves from 2000 to 3000. The origin drawn must follow yTop,
        // not the record's place in the list, and none of the flags may change that.
        p.yTop = 3000;
        EngDrawPageRecord(&p);
        EXPECT_EQ(Origins(), std::vector<std::string>{"SetPageOrigin(0, 3000)"}) << "only its own page";
    }
}

}  // namespace
