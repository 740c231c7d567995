// drivers_test.cpp: the page-formatting drivers and the drawing drivers' requests.
#include "engine/steptest.h"

#include "core/qmexception.h"
#include "display/driver/drawreq.h"
#include "display/dspseams.h"
#include "engine/drivers.h"
#include "format/pagelist.h"

namespace {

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
        g_dspLastDrawReq = DRAWREQ{};
        StepTest::TearDown();
    }
};

TEST_F(DriversTest, FormatToPageAnswersTheLastPageReached)
{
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

TEST_F(DriversTest, DrawingDriversFillTheRequest)
{
    EngDrawRange(10, 20, 30, 40);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DspDrawPages"}));
    EXPECT_EQ(g_dspLastDrawReq.left, 10);
    EXPECT_EQ(g_dspLastDrawReq.top, 20);
    EXPECT_EQ(g_dspLastDrawReq.width, 30);
    EXPECT_EQ(g_dspLastDrawReq.height, 40);

    EngDrawAll();
    EXPECT_EQ(g_dspLastDrawReq.left, kDrawNoLimit);
    EXPECT_EQ(g_dspLastDrawReq.height, kDrawNoLimit);
    EXPECT_EQ(g_dspLastDrawReq.firstPage, 0u);
    EXPECT_EQ(g_dspLastDrawReq.lastPage, kDrawAllPages);

    struct ROW {
        const char* name;
        BYTE bFlags;
        LONG cx;
        LONG cy;
    };
    const ROW rows[] = {
        {"upright", 0, 800, 1000},
        {"columns 0x10", 0x10, 1000, 800},
        {"columns 0x40", 0x40, 1000, 800},
        {"skip bit only", kFmtPageSkip, 800, 1000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTPAGEREC p = g_fmtPages.aPages[2];
        p.bFlags = r.bFlags;
        EngDrawPageRecord(&p);
        EXPECT_EQ(g_dspLastDrawReq.top, 2000);
        EXPECT_EQ(g_dspLastDrawReq.width, r.cx);
        EXPECT_EQ(g_dspLastDrawReq.height, r.cy);
        EXPECT_EQ(g_dspLastDrawReq.firstPage, 3u);
        EXPECT_EQ(g_dspLastDrawReq.lastPage, 3u);
    }
}

}  // namespace
