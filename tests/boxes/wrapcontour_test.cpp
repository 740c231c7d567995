// wrapcontour_test.cpp: when a box gets a wrap contour and which, the bounds collector's
// rectangles, the bounds view, and the failures that must leave the contour clean.
#include "boxes/wrapcontour.h"

#include "core/qmexception.h"
#include "display/viewops.h"
#include "engine/enginetest.h"
#include "engine/steptest.h"
#include "platform/maker/vgx/gibound.h"
#include "display/dspstate.h"
#include "display/viewmake.h"

#include <string>
#include <vector>

namespace {

// Checks the path from drawing to a box's stored contour: render calls paint into a collector of
// cells, the cells merge into rectangles, and these are copied into the box's record as a list
// from the engine heap. The box fixture holds one record whose flag, count and pointer have to
// agree after a success and after a forced allocation failure. Render seams stand in for the
// drawing: their settings choose what is painted, and their call log tells whether measuring ran.
// The closing tests build a code around a sub-record and check which offsets and marks the reader
// accepts.
std::string Rects(const GIBOUNDRECT* p, int c)
{
    std::string s;
    for (int i = 0; i < c; ++i)
        s += (i ? " " : "") + std::to_string(p[i].left) + "," + std::to_string(p[i].top) + "," +
             std::to_string(p[i].right) + "," + std::to_string(p[i].bottom);
    return s;
}

TEST(BoundsCollector, CoveredCellsComeBackAsMergedRectangles)
{
    CGIBOUND bound(10, 6, 48, 48);
    GIBOUNDRECT* p = nullptr;
    // The count starts at -1, so the 0 expected after Init must have been written by the query.
    int c = -1;
    EXPECT_FALSE(bound.QueryBounds(&p, &c)) << "before Init";
    ASSERT_TRUE(bound.Init());
    ASSERT_TRUE(bound.QueryBounds(&p, &c));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(c, 0) << "nothing drawn";

    bound.MarkRect(1, 0, 4, 3);     // a block of three rows
    bound.MarkRect(6, 1, 20, 2);    // a run cut at the right edge
    bound.MarkRect(1, 3, 3, 4);     // narrower below the block: a rectangle of its own
    bound.MarkRect(-5, 5, 2, 9);    // cut at the left and bottom
    ASSERT_TRUE(bound.QueryBounds(&p, &c));
    // Right and bottom are exclusive, and the list runs from the top row down. The run to column
    // 20 ends at 10, the collector's width, and the mark from -5,5 to 2,9 shrinks to 0,5,2,6
    // because there are only six rows.
    EXPECT_EQ(Rects(p, c), "1,0,4,3 6,1,10,2 1,3,3,4 0,5,2,6");
    // The query hands its list over to the caller, who returns it through giWinMemFree and not
    // through the engine heap.
    giWinMemFree(p);

    struct ROW {
        const char* name;
        LONG cx, cy;
    };
    // 40000 exceeds 32767, the largest value a signed 16-bit coordinate can hold.
    const ROW bad[] = {{"no width", 0, 5}, {"no height", 5, 0}, {"too wide for 16 bits", 40000, 5}};
    for (const ROW& row : bad) {
        SCOPED_TRACE(row.name);
        CGIBOUND b(row.cx, row.cy, 48, 48);
        EXPECT_FALSE(b.Init());
    }
}

class WrapContour : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The seam settings are global, so a paint rectangle set by one test would otherwise turn
        // up as painted cells in the next.
        g_boxRenderSeams = {};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        EngHeapFree(m_box.contour.pRects);
        m_box.contour = {};
        EngineTest::TearDown();
    }
    static std::vector<SHORT> Values(const WRAPCONTOUR& c)
    {
        // Four values make one rectangle, so a count of 1 gives 4 SHORTs; a null list gives an
        // empty vector.
        return c.pRects == nullptr ? std::vector<SHORT>{} : std::vector<SHORT>(c.pRects, c.pRects + 4 * c.cRects);
    }
    BOXRECORD m_box{};
};

TEST_F(WrapContour, TheRulesInTheirOrder)
{
    // kEmpty is a present contour without rectangles or drawing, kNothing leaves the present flag
    // clear, kMeasured draws content, border and caption in that order, and kDefault stores one
    // fixed rectangle.
    enum OUTCOME { kKept, kEmpty, kNothing, kMeasured, kDefault };
    struct ROW {
        const char* name;
        BYTE bWrap;
        BYTE bOptions;
        BYTE bContentKind;
        BYTE fContentAsks;
        OUTCOME outcome;
    };
    // The type 6 rule goes before the contour rule: byte 22 is 16 + 6 and lies among the contour
    // bytes, yet on a graphic without the option it gives an empty contour. Bytes 15 and 16 on the
    // same graphic show where contour wrap begins.
    const ROW rows[] = {
        {"wrap type 6 without the option", 6, 0, 0, 0, kEmpty},
        {"wrap byte 22 is wrap type 6 too", 22, 0, kBoxContentGraphic, 0, kEmpty},
        {"wrap type 6 with the option: a contour wrap byte", 22, kBoxOptionContour, 0, 0, kMeasured},
        {"wrap byte 32", 32, 0, kBoxContentGraphic, 0, kNothing},
        {"wrap byte 200", 200, kBoxOptionContour, 0, 0, kNothing},
        {"contour wrap of a graphic", 16, 0, kBoxContentGraphic, 0, kMeasured},
        {"contour wrap the content asks for", 31, 0, 1, 1, kMeasured},
        {"contour wrap of plain content", 17, 0, 1, 0, kDefault},
        {"wrap byte 15 of a graphic", 15, 0, kBoxContentGraphic, 0, kDefault},
        {"wrap byte 0", 0, 0, 0, 0, kDefault},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A default row leaves a list that only this record points to, so it is freed before the
        // record is cleared. The clearing also drops the present flag, which would make the next
        // row's call do nothing.
        EngHeapFree(m_box.contour.pRects);
        m_box.contour = {};
        m_box.bWrap = row.bWrap;
        m_box.bOptions = row.bOptions;
        m_box.bContentKind = row.bContentKind;
        m_box.fContentAsksContour = row.fContentAsks;
        m_box.alSize[0] = 1200;
        m_box.alSize[1] = 600;
        EngBoxWrapContour(&m_box, nullptr);
        // Reading the names also empties the log, which is why the second reading below can expect
        // no calls after a measured row.
        const std::vector<std::string> calls = SeamCallNames();
        const bool fMeasured = calls == std::vector<std::string>{"BoxRenderContent", "BoxRenderBorder", "BoxRenderCaption"};
        EXPECT_EQ(fMeasured, row.outcome == kMeasured);
        EXPECT_EQ((m_box.contour.wFlags & kWrapContourPresent) != 0, row.outcome != kNothing);
        if (row.outcome == kDefault) {
            EXPECT_EQ(Values(m_box.contour), (std::vector<SHORT>{0, -1, 0, -1}));
        } else {
            EXPECT_EQ(m_box.contour.cRects, 0) << "nothing painted, nothing kept";
            EXPECT_EQ(m_box.contour.pRects, nullptr);
        }
        // A present contour is not measured or replaced again.
        SHORT* pBefore = m_box.contour.pRects;
        EngBoxWrapContour(&m_box, nullptr);
        if (row.outcome != kNothing) {
            EXPECT_TRUE(SeamCallNames().empty());
            EXPECT_EQ(m_box.contour.pRects, pBefore);
        }
    }
}

TEST_F(WrapContour, MeasuringSwitchesTheViewAndFailsCleanly)
{
    VIEWSTATE current{};
    g_dsp.pView = &current;
    m_box.alSize[0] = 2400;
    m_box.alSize[1] = 1;
    m_box.contour.wFlags = 0;
    EngBoxDefaultContour(&m_box.contour);    // a held list the measuring frees first
    // Called directly, the measuring does not stop at a present contour: the default one just
    // stored is replaced by an empty one.
    ASSERT_EQ(EngBoxComputeContour(&m_box, nullptr), 0);
    EXPECT_EQ(g_dsp.pView, &current) << "the current view comes back";
    EXPECT_EQ(m_box.contour.wFlags & kWrapContourPresent, kWrapContourPresent);
    EXPECT_EQ(m_box.contour.cRects, 0);
    EXPECT_EQ(m_box.contour.pRects, nullptr);

    // A size no collector can take: absent, and the view is back.
    m_box.alSize[1] = -2400;
    // By the cell formula this height gives (-2400 x 48 + 2399) / 1200 = -94 cells. The answer 1
    // means failure, and the flag set by the successful run above has to go.
    EXPECT_EQ(EngBoxComputeContour(&m_box, nullptr), 1);
    EXPECT_EQ(m_box.contour.wFlags & kWrapContourPresent, 0);
    EXPECT_EQ(g_dsp.pView, &current);
    // The bounds view cannot be made: the same.
    m_box.alSize[1] = 1200;
    // Drops the calls logged by the earlier measuring, so that the check below sees only the
    // failing run.
    SeamCallNames();
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngBoxComputeContour(&m_box, nullptr), 1);
    EXPECT_EQ(m_box.contour.wFlags & kWrapContourPresent, 0);
    EXPECT_TRUE(SeamCallNames().empty()) << "nothing is drawn without a view";
    // The global must not keep pointing at a local view once the test returns.
    g_dsp.pView = nullptr;
}

TEST_F(WrapContour, PaintedCellsBecomeTheContour)
{
    m_box.alSize[0] = 1200;   // (1200 x 48 + 2399) / 1200 = 49 cells across
    m_box.alSize[1] = 600;    // 25 down
    m_box.bWrap = kWrapContourFirst;
    m_box.bContentKind = kBoxContentGraphic;
    g_boxRenderSeams.rcContentPaint = RECT{10, 2, 60, 5};   // cut at the collector's right edge
    EngBoxWrapContour(&m_box, nullptr);
    ASSERT_EQ(m_box.contour.wFlags & kWrapContourPresent, kWrapContourPresent);
    // Column 60 is cut to 49; border and caption paint nothing here, so one rectangle remains.
    EXPECT_EQ(Values(m_box.contour), (std::vector<SHORT>{10, 2, 49, 5}));

    // The copy that cannot be had: absent, nothing kept.
    m_box.contour.wFlags = 0;
    PlatHeapFailAt(EngHeap(), 2);   // the bounds view, then the copy
    // The box still holds the list from the first run, so a failure must also clear the old
    // pointer and count.
    EXPECT_EQ(EngBoxComputeContour(&m_box, nullptr), 1);
    EXPECT_EQ(m_box.contour.wFlags & kWrapContourPresent, 0);
    EXPECT_EQ(m_box.contour.pRects, nullptr);
    EXPECT_EQ(m_box.contour.cRects, 0);
}

TEST_F(WrapContour, DefaultContourThatCannotBeHadLeavesItAbsentAndEmpty)
{
    EngBoxDefaultContour(&m_box.contour);
    ASSERT_NE(m_box.contour.pRects, nullptr);
    // The next allocation fails. The held list is already freed by then, so the record has to be
    // emptied before the exception leaves; unlike the measuring, this call throws instead of
    // answering 1.
    PlatHeapFailAt(EngHeap(), 1);
    try {
        EngBoxDefaultContour(&m_box.contour);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), kEngExceptionNoMemory);
    }
    EXPECT_EQ(m_box.contour.wFlags & kWrapContourPresent, 0);
    EXPECT_EQ(m_box.contour.pRects, nullptr) << "the freed list is not kept";
    EXPECT_EQ(m_box.contour.cRects, 0);

    EngBoxDefaultContour(&m_box.contour);
    // Freeing drops the list but keeps the present flag, so the box still counts as having a
    // contour, now an empty one.
    EngBoxFreeContour(&m_box.contour);
    EXPECT_EQ(m_box.contour.wFlags & kWrapContourPresent, kWrapContourPresent);
    EXPECT_EQ(m_box.contour.pRects, nullptr);
}

TEST_F(WrapContour, BoundsViewRecord)
{
    VIEWSTATE owner{};
    // Only the address matters: the view has to carry the device pointer through unchanged.
    int device = 0;
    VIEWSTATE* p = EngCreateBoundsView(2, 48, 24, &owner, &device);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ops, &VwViewOpsTemplate());
    EXPECT_EQ(p->pParent, &owner);
    EXPECT_EQ(static_cast<void*>(p->pDevice), static_cast<void*>(&device));
    EXPECT_EQ(p->scaleH.wDen, 1);
    EXPECT_EQ(p->baseScaleV.wNum, 1);
    EXPECT_EQ(p->wZoom, 100);
    EXPECT_EQ(p->wFixed, 50);
    EXPECT_EQ(p->bFlags, kVwFlagWindowless);
    EXPECT_EQ(p->lDocWidth, 48);
    EXPECT_EQ(p->lDocHeight, 24);
    EXPECT_EQ(p->drawStack.cbRecord, 96u);
    EXPECT_EQ(p->hWnd, nullptr);
    EngFreeBoundsView(p);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngCreateBoundsView(2, 48, 24, &owner, &device), nullptr);
}

}  // namespace

namespace {

// A box code whose data holds an offset word, some padding and then a sub-record.
class BoxSubRecord : public StepTest {
protected:
    static BYTES SubRecord(BYTE b0, BYTE b1)
    {
        BYTES sub(kBoxSubRecordBytes, 0);
        sub[0] = b0;
        sub[1] = b1;
        // Four words from byte 26, low byte first: i = 0 stores 10 01, read back as 0x0110, and i
        // = 3 fills bytes 32 and 33 for 0x0113.
        for (int i = 0; i < 4; ++i) {
            sub[26 + 2 * i] = BYTE(0x10 + i);
            sub[27 + 2 * i] = 0x01;
        }
        sub[34] = 0x77;
        sub[35] = 0x34;
        sub[36] = 0x12;
        return sub;
    }
};

TEST_F(BoxSubRecord, ReadOnlyInsideTheCodeAndWithItsMark)
{
    struct ROW {
        const char* name;
        WORD wOffset;            // the offset word, counted from just behind it
        BYTE b0, b1;
        bool fPresent;
    };
    // Behind the offset word lie four bytes of padding, so 4 reaches the sub-record exactly. With
    // 5 its last byte would fall behind the end of the data.
    const ROW rows[] = {
        {"a valid sub-record", 4, 69, 2, true},
        {"a wrong mark", 4, 69, 3, false},
        {"an offset one byte too far", 5, 69, 2, false},
        {"an offset far outside the code", 0xFFFF, 69, 2, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTES data{BYTE(row.wOffset & 0xFF), BYTE(row.wOffset >> 8), 0xAA, 0xAA, 0xAA, 0xAA};
        const BYTES sub = SubRecord(row.b0, row.b1);
        data.insert(data.end(), sub.begin(), sub.end());
        Make({Ch("x"), V(0xDF, 0, 0, data), Ch("y")}, 1);
        const DWORD dwAt = Cursor();
        ENGCODEDECODED dec{};
        BOXSUBRECORD rec{};
        // 9 is neither of the expected values, so the flag must have been written by the reader.
        rec.fPresent = 9;
        ASSERT_EQ(EngReadBoxSubRecord(&rec, 0, &dec), 0);
        // The first read serves to find the code's data; its distance from the gap's end, plus 2
        // for the offset word, is the position the second read needs.
        const DWORD dwContent = DWORD(dec.pContent - g_eng.pText->pGapEnd);
        ASSERT_EQ(EngReadBoxSubRecord(&rec, dwContent + 2, &dec), 0);
        EXPECT_EQ(rec.fPresent, row.fPresent ? 1 : 0);
        EXPECT_EQ(dec.bCode, 0xDF);
        EXPECT_EQ(Cursor(), dwAt) << "the cursor stays";
        if (row.fPresent) {
            EXPECT_EQ(rec.awRect[0], 0x0110);
            EXPECT_EQ(rec.awRect[3], 0x0113);
            EXPECT_EQ(rec.bValue, 0x77);
            EXPECT_EQ(rec.wValue, 0x1234);
        }
    }
    // A position outside the code, and no code at all.
    ENGCODEDECODED dec{};
    BOXSUBRECORD rec{};
    // The answer only tells whether a code was found: 0 here although the position is outside it,
    // with fPresent reporting the absence, and 1 below where the text holds no code.
    EXPECT_EQ(EngReadBoxSubRecord(&rec, 5000, &dec), 0);
    EXPECT_EQ(rec.fPresent, 0);
    Make({Ch("x")}, 1);
    EXPECT_EQ(EngReadBoxSubRecord(&rec, 4, &dec), 1);
}

}  // namespace
