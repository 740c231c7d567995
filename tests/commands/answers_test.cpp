// answers_test.cpp: the one-cell answers, the box position queries read from a box's position
// attributes, and the command-refusal test.
#include "commands/answers.h"

#include "boxes/model/boxlist.h"
#include "core/availability.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "engine/notices.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One answer cell: its type and value.
struct BOXCELL {
    DWORD dwType;
    LONG lValue;
    // The defaulted comparison lets whole answers be compared as vectors, which checks the number
    // of cells along with their types and values.
    bool operator==(const BOXCELL&) const = default;
};

std::vector<BOXCELL> BoxAnswer(WORD wNumber)
{
    // The count starts at -1, a value no answer has, so a query that returns null without setting
    // the count fails the check below.
    int cCells = -1;
    TOKENPARAM* p = EdtBoxPositionQuery(wNumber, nullptr, 0, &cCells);
    std::vector<BOXCELL> v;
    for (int i = 0; p != nullptr && i < cCells; ++i)
        v.push_back({p[i].dwType, p[i].GetValue()});
    // A null array and a count of 0 must go together: cells without a count fail here, and so does
    // a count without cells.
    EXPECT_EQ(p == nullptr, cCells == 0);
    // The types and values are already copied into v, so the array can go before v is returned.
    EngParamArrayFree(p);
    return v;
}

// The queries read the position record of the current box's working attributes.
class BoxPositionQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_box = BOXINST{};
        BoxLists() = BOXDOCLISTS{};
        // The box is linked in after the lists are cleared; the other way round, the clearing
        // would wipe out the pointer.
        BoxLists().pCurrent = &m_box;
    }
    // The lists must not keep pointing at m_box, which goes away with the fixture.
    void TearDown() override { BoxLists() = BOXDOCLISTS{}; }
    // This is a reference into the current box's own attributes, so what a test writes through it
    // is what the next query reads.
    BOXPOSITIONATTR& Attr() { return m_box.working.position; }
    BOXINST m_box{};
};
// Bits of the rows' automatic-size column: the width and the height follow the content.
constexpr BYTE kAutoWidth = 0x01;
constexpr BYTE kAutoHeight = 0x02;

TEST_F(BoxPositionQueries, CodedFieldsMapThroughTheirTables)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        // Reference and alignment share a byte, the reference in the low two bits and the
        // alignment in steps of 4. The anchor also takes part in one answer: vertical alignment 12
        // gives 7, but 6 with anchor kind 2.
        BYTE bAnchor, bHorz, bVert;
        // For the table queries a code without an entry comes back as the query's own number. The
        // vertical byte 0x28 still answers 2, because bit 0x20 is dropped and 8 is looked up;
        // query 0x40B9 reads that bit inverted, so clear answers 1 and set answers 0.
        LONG lAnswer;
    } rows[] = {
        {"attached to a page", 0x40B0, 0, 0, 0, 2},
        {"attached to a paragraph", 0x40B0, 1, 0, 0, 3},
        {"attached to a character", 0x40B0, 2, 0, 0, 64},
        {"an anchor kind outside the table answers the query's number", 0x40B0, 5, 0, 0, 0x40B0},
        {"stays on page", 0x40A2, 0x08, 0, 0, 1},
        {"overlap", 0x40A3, 0x10, 0, 0, 1},
        {"not overlap", 0x40A3, 0x08, 0, 0, 0},
        {"flag 0x20 of the anchor", 0x41F2, 0x20, 0, 0, 1},
        {"horizontal reference 0", 0x40B1, 0, 0, 0, 3},
        {"horizontal reference 2", 0x40B1, 0, 2, 0, 2},
        {"horizontal reference 3 is outside", 0x40B1, 0, 3, 0, 0x40B1},
        {"horizontal alignment 12", 0x40B2, 0, 12, 0, 7},
        {"horizontal alignment 4", 0x40B2, 0, 4, 0, 3},
        {"horizontal alignment 16 is outside", 0x40B2, 0, 16, 0, 0x40B2},
        {"vertical reference 1", 0x40B6, 0, 0, 1, 1},
        {"vertical reference 2 is outside", 0x40B6, 0, 0, 2, 0x40B6},
        {"vertical alignment 0", 0x40B7, 0, 0, 0, 1},
        {"vertical alignment 4", 0x40B7, 0, 0, 4, 4},
        {"vertical alignment 8", 0x40B7, 0, 0, 8, 2},
        {"vertical alignment 12", 0x40B7, 0, 0, 12, 7},
        {"vertical alignment 12 of a character box", 0x40B7, 2, 0, 12, 6},
        {"vertical alignment 16", 0x40B7, 0, 0, 16, 8},
        {"vertical alignment 64", 0x40B7, 0, 0, 64, 10},
        {"vertical alignment 68", 0x40B7, 0, 0, 68, 12},
        {"vertical alignment 72", 0x40B7, 0, 0, 72, 11},
        {"vertical alignment 76", 0x40B7, 0, 0, 76, 9},
        {"vertical alignment 20 is outside", 0x40B7, 0, 0, 20, 0x40B7},
        {"bit 0x20 of the vertical byte is not an alignment", 0x40B7, 0, 0, 0x20 | 8, 2},
        {"the line height changes", 0x40B9, 0, 0, 0, 1},
        {"the line height stays", 0x40B9, 0, 0, 0x20, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Everything is cleared for each row, so an answer can depend only on the three bytes set
        // next.
        Attr() = BOXPOSITIONATTR{};
        Attr().bAnchor = row.bAnchor;
        Attr().bHorzFlags = row.bHorz;
        Attr().bVertFlags = row.bVert;
        EXPECT_EQ(BoxAnswer(row.wNumber), (std::vector<BOXCELL>{{kTpInteger, row.lAnswer}}));
    }
}

TEST_F(BoxPositionQueries, OffsetsAndSizesByReferenceAndAutomaticBits)
{
    Attr().wHorzOffset = 600;
    // As a WORD, -300 is stored as 65236. The rows below expect that unsigned value in an 'X' cell
    // but -300 in a 'W' cell, so the type decides whether the sign is extended.
    Attr().wVertOffset = WORD(-300);
    Attr().wWidth = 2400;
    Attr().wHeight = 1800;
    struct ROW {
        const char* name;
        WORD wNumber;
        // The last two columns are not attribute values: the loop turns bAuto into separate width
        // and height flags, and bSize into a bit of wSubMask.
        BYTE bHorz, bVert, bAuto, bSize;
        std::vector<BOXCELL> answer;
    } rows[] = {
        {"a horizontal offset from reference 0 is 'X'", 0x40B3, 0, 0, 0, 0, {{kTpTypeX, 600}}},
        {"from reference 1 'W'", 0x40B3, 1, 0, 0, 0, {{kTpTypeW, 600}}},
        {"from reference 2 'W'", 0x40B3, 2, 0, 0, 0, {{kTpTypeW, 600}}},
        {"reference 3 answers nothing", 0x40B3, 3, 0, 0, 0, {}},
        {"a vertical offset from reference 0 is 'X'", 0x40B8, 0, 0, 0, 0, {{kTpTypeX, 0xFFFF & -300}}},
        {"from reference 1 below the line 'X'", 0x40B8, 0, 1 | 16, 0, 0, {{kTpTypeX, 0xFFFF & -300}}},
        {"from reference 1 otherwise 'W'", 0x40B8, 0, 1 | 8, 0, 0, {{kTpTypeW, -300}}},
        {"from reference 2 nothing", 0x40B8, 0, 2, 0, 0, {}},
        {"a set width", 0x40BA, 0, 0, 0, 0, {{kTpTypeX, 2400}}},
        {"an automatic width", 0x40BA, 0, 0, kAutoWidth, 0, {{kTpInteger, 2}}},
        {"a set height", 0x40BB, 0, 0, kAutoWidth, 0, {{kTpTypeX, 1800}}},
        {"an automatic height", 0x40BB, 0, 0, kAutoHeight, 0, {{kTpInteger, 2}}},
        {"the size flag answers two cells", 0x40BB, 0, 0, kAutoHeight, 1,
         {{kTpInteger, 3}, {kTpTypeX, 1800}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The attributes are not cleared between rows, because the offsets and sizes set above
        // must last. Each row therefore writes all five fields that vary.
        Attr().bHorzFlags = row.bHorz;
        Attr().bVertFlags = row.bVert;
        Attr().bWidthFlags = (row.bAuto & kAutoWidth) != 0 ? 1 : 0;
        Attr().bHeightFlags = (row.bAuto & kAutoHeight) != 0 ? 1 : 0;
        Attr().wSubMask = row.bSize != 0 ? kBoxPosGroupRelHeight : 0;
        EXPECT_EQ(BoxAnswer(row.wNumber), row.answer);
    }
}

TEST_F(BoxPositionQueries, ColumnsOptionsNoBoxAndOtherNumbers)
{
    Attr().bLeftColumn = 2;
    Attr().bRightColumn = 3;
    Attr().bPageFlags = 0x08;
    EXPECT_EQ(BoxAnswer(0x40B4), (std::vector<BOXCELL>{{kTpInteger, 2}}));
    EXPECT_EQ(BoxAnswer(0x40B5), (std::vector<BOXCELL>{{kTpInteger, 3}}));
    EXPECT_EQ(BoxAnswer(0x4243), (std::vector<BOXCELL>{{kTpInteger, 1}}));
    EXPECT_EQ(BoxAnswer(0x4244), (std::vector<BOXCELL>{{kTpInteger, 0}}));
    EXPECT_EQ(BoxAnswer(0x4224), (std::vector<BOXCELL>{{kTpInteger, 1}}));
    // 0x05 shares no bit with the 0x08 used before, and the answers to 0x4224 and 0x4244 both turn
    // round.
    Attr().bPageFlags = 0x05;
    EXPECT_EQ(BoxAnswer(0x4224), (std::vector<BOXCELL>{{kTpInteger, 0}}));
    EXPECT_EQ(BoxAnswer(0x4244), (std::vector<BOXCELL>{{kTpInteger, 1}}));
    EXPECT_TRUE(BoxAnswer(0x40A4).empty()) << "not a box position query";
    // The attributes are still filled in, so the empty answer comes from the missing current box
    // alone.
    BoxLists().pCurrent = nullptr;
    EXPECT_TRUE(BoxAnswer(0x40B0).empty()) << "no box";
}

TEST(OneCellAnswers, EachAnswersOneCellOfItsType)
{
    static const char16_t kName[] = u"/a/b.qmd";
    QMFNAME name{kQmfnWide, const_cast<char16_t*>(static_cast<const char16_t*>(kName)), nullptr};
    struct ROW {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so answer functions with
        // different argument types fit one column.
        TOKENPARAM* (*pfn)(int*);
        DWORD dwType;
    } rows[] = {
        {"'F'", [](int* pn) { return EdtAnswerTypeF(70000, pn); }, kTpTypeF},
        {"'X'", [](int* pn) { return EdtAnswerTypeX(1200, pn); }, kTpTypeX},
        {"'W'", [](int* pn) { return EdtAnswerTypeW(-1200, pn); }, kTpTypeW},
        {"'J'", [](int* pn) { return EdtAnswerReal(0x18000, pn); }, kTpReal},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        int cCells = 0;
        TOKENPARAM* p = row.pfn(&cCells);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(cCells, 1);
        // The count kept with the array must agree with the one handed back through the pointer.
        EXPECT_EQ(EngParamArrayCount(p), 1u);
        EXPECT_EQ(p[0].dwType, row.dwType);
        EngParamArrayFree(p);
    }
    int cCells = 0;
    TOKENPARAM* p = EdtAnswerTypeW(-1200, &cCells);
    EXPECT_EQ(p[0].GetValue(), -1200);
    EngParamArrayFree(p);
    p = EdtAnswerReal(0x18000, &cCells);
    // The argument is fixed point with 16 fraction bits: 0x18000 / 0x10000 is 1.5.
    EXPECT_DOUBLE_EQ(p[0].GetDouble(), 1.5);
    EngParamArrayFree(p);
    p = EdtAnswerFileName(&name, &cCells);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].dwType, kTpFileName);
    EXPECT_NE(p[0].GetPointer(), static_cast<void*>(&name)) << "the cell holds its own copy";
    EngParamArrayFree(p);
}

TEST(OneCellAnswers, OutOfMemoryQueuesNoticeOneAndAnswersNoCells)
{
    // Earlier notices may still be in the list, so the check is for one more record, and the old
    // count is the index of the new one.
    const DWORD cBefore = g_eng.noticeList.cRecords;
    PlatHeapFailAt(EngHeap(), 1);
    // The count starts at a value other than 0, so the failing call has to write the 0 itself.
    int cCells = 5;
    EXPECT_EQ(EdtAnswerTypeX(1, &cCells), nullptr);
    // The failure is switched off straight after the one call it is meant for, before the checks
    // that follow can allocate.
    PlatHeapFailReset();
    EXPECT_EQ(cCells, 0);
    ASSERT_EQ(g_eng.noticeList.cRecords, cBefore + 1);
    ENGNOTICE n{};
    ASSERT_TRUE(DAMcopy(&g_eng.noticeList, cBefore, &n));
    EXPECT_EQ(n.wCode, kEngNoticeNoMemory);
    EngStateShutdown();
}

// The answer is a global because a state function is a plain function pointer that gets only the
// token. Non-zero refuses the command and 0 lets it run.
int g_nRefusedStateAnswer = 0;
int RefusedStateFunction(CQMToken*) { return g_nRefusedStateAnswer; }
int RefusedHandler(CQMToken*) { return 0; }

TEST(CommandRefused, NoIndexAvailabilityAndStateFunction)
{
    CQMToken noIndex(0x4000);
    EXPECT_EQ(EdtCommandRefused(&noIndex), kEdtCommandNoIndex);
    DOCSTATE* hOld = g_eng.hDocCurrent;
    // There is no current document for the whole test. Only the first block registers a command
    // that needs one, so the later blocks get past the availability check and reach the state
    // function.
    g_eng.hDocCurrent = nullptr;
    {
        // Each handler lives to the end of its own block, which lets the next block register
        // 0x0049 with other settings. The state function still answers 0 here, so the refusal
        // comes from availability alone.
        CTokTestHandler h(0x0049, CMDENTRY{RefusedHandler, 0, kAvailBNeedsDocument, RefusedStateFunction, 0});
        CQMToken tok(0x0049);
        EXPECT_EQ(EdtCommandRefused(&tok), kEdtCommandUnavailable) << "no document";
    }
    {
        CTokTestHandler h(0x0049, CMDENTRY{RefusedHandler, 0, 0, RefusedStateFunction, 0});
        CQMToken tok(0x0049);
        g_nRefusedStateAnswer = 1;
        EXPECT_EQ(EdtCommandRefused(&tok), kEdtCommandStateRefuses);
        g_nRefusedStateAnswer = 0;
        EXPECT_EQ(EdtCommandRefused(&tok), kEdtCommandMayRun);
    }
    {
        // An extended command's low bits are no product command's: that record's state
        // function is not asked.
        CTokTestHandler h(0x0049, CMDENTRY{RefusedHandler, 0, 0, RefusedStateFunction, 0});
        CTokTestHandler ext(0x8049, RefusedHandler);
        // 0x8049 and 0x0049 share their low bits. With the state function set to refuse, looking
        // up the wrong record would answer kEdtCommandStateRefuses instead of kEdtCommandMayRun.
        g_nRefusedStateAnswer = 1;
        CQMToken tok(0x8049);
        EXPECT_EQ(EdtCommandRefused(&tok), kEdtCommandMayRun);
        g_nRefusedStateAnswer = 0;
    }
    g_eng.hDocCurrent = hOld;
}

} // namespace
