// subdoctexts_test.cpp: the length limit of sub-document texts and the quarter turns a cell's
// text carries into its sub-document.
#include "engine/texttest.h"

#include "support/seamcalls.h"
#include "engine/subdocopen.h"
#include "engine/subdoctexts.h"
#include "format/fmtstate.h"
#include "platform/userdirs.h"
#include "tools/toolseams.h"

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Temporary-folder files for the clean-up; each case starts from an empty folder of its own files.
class TempFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* pszName : kNames)
            std::filesystem::remove(Path(pszName));
        for (const char* pszName : kNames)
            std::ofstream(Path(pszName)) << "x";
        // The directory's name fits the pattern of the files to delete, so its survival shows that
        // directories are passed over.
        std::filesystem::create_directory(Path("pwdir.tmp"));
    }
    // The flag is global and goes back to FALSE for later tests. std::filesystem::remove answers
    // false for a missing file, so names the case already deleted do no harm here.
    void TearDown() override
    {
        g_fPrfBridgeUsedTempFiles = FALSE;
        for (const char* pszName : kNames)
            std::filesystem::remove(Path(pszName));
        std::filesystem::remove(Path("pwdir.tmp"));
    }
    static std::string Path(const char* pszName) { return PlatTempDir() + "/" + pszName; }
    static bool Exists(const char* pszName) { return std::filesystem::exists(Path(pszName)); }
    // The first three are to be deleted: a pw start and a .tmp ending in either letter case, with
    // or without characters between. The other three each miss on one point: a longer ending, a
    // letter in front or another extension.
    static constexpr const char* kNames[] = {"pw1.tmp", "PWab.TMP", "pw.tmp", "pw1.tmpx", "xpw1.tmp", "pw1.dat"};
};

TEST_F(TempFiles, OnlyTheProofingFilesGoAndOnlyWhenTheBridgeLeftThem)
{
    g_fPrfBridgeUsedTempFiles = FALSE;
    EngSeamCallsClear();
    EXPECT_EQ(EngCleanupTempFiles(), 0);
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "PrfBridgeFree");
    for (const char* pszName : kNames)
        EXPECT_TRUE(Exists(pszName)) << pszName;

    g_fPrfBridgeUsedTempFiles = TRUE;
    EXPECT_EQ(EngCleanupTempFiles(), 3);
    for (const char* pszName : {"pw1.tmp", "PWab.TMP", "pw.tmp"})
        EXPECT_FALSE(Exists(pszName)) << pszName;
    for (const char* pszName : {"pw1.tmpx", "xpw1.tmp", "pw1.dat", "pwdir.tmp"})
        EXPECT_TRUE(Exists(pszName)) << pszName;
    EXPECT_EQ(EngCleanupTempFiles(), 0);
}

class SubDocTexts : public TextTest {};

TEST_F(SubDocTexts, ATextOverTheLimitIsRefusedUnlessItsTopCodesMakeTheDifference)
{
    // The limit is 6144 bytes. In the third row 100 codes and 6100 bytes make 6200, and the trim
    // brings that down to 6100; in the last one the 6200 bytes after the codes are too many by
    // themselves.
    struct ROW {
        const char* name;
        size_t cbText;
        size_t cbTopCodes;   // single-byte function codes before the text
        BYTE fTrim;
        int nWant;
        bool bFormatted;
    } rows[] = {
        {"at the limit", 6144, 0, 1, 0, false},
        {"one byte over", 6145, 0, 1, 1, true},
        {"over by its top codes, trimmed", 6100, 100, 1, 0, true},
        {"over by its top codes, kept", 6100, 100, 0, 1, true},
        {"still over after the trim", 6200, 10, 1, 1, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTES text(row.cbTopCodes, 0x88);
        const BYTES body = Pattern(row.cbText);
        text.insert(text.end(), body.begin(), body.end());
        MakeTextWith(text, DWORD(text.size()));
        g_eng.fTrimTopCodes = row.fTrim;
        // The notice list is emptied so that a row sees only its own notices and none from the row
        // before.
        g_eng.noticeList.cRecords = 0;
        g_eng.bAtEnd = 0;
        EXPECT_EQ(EngCheckTextLimit(), row.nWant);
        EXPECT_EQ(NoticeCodes(), row.nWant == 1 ? std::vector<WORD>{kEngNoticeTextTooLong} : std::vector<WORD>{});
        // A text over the limit is formatted to its end (the step there completes it).
        EXPECT_EQ(g_eng.bAtEnd != 0, row.bFormatted);
        // The trim stays in the text even when the text is refused, as in the last row, where 10
        // codes go and the 6200-byte body remains.
        EXPECT_EQ(Text(), row.fTrim && row.cbTopCodes != 0 ? body : text);
    }
}

TEST_F(SubDocTexts, AHeaderHeightComesFromTheBottomValueLessTheSpacingAllowance)
{
    // The height is v less the allowance, but not below the minimum: 600 - 200 = 400, while an
    // allowance of 600 leaves 0 and gives the minimum of 100. The overflow is v itself, reported
    // when the height is limited and v is above the minimum, and 0 otherwise.
    struct ROW {
        const char* name;
        int fLimited;
        LONG lBottom, lMeasure, lMin, lAllowance;
        LONG lWant, lOverflow;
    } rows[] = {
        // v = 1000 - (1400 - 1000) = 600
        {"allowance taken off", 1, 1000, 1400, 100, 200, 400, 600},
        {"not limited: no overflow", 0, 1000, 1400, 100, 200, 400, 0},
        {"difference not above the minimum", 1, 1000, 1400, 400, 200, 400, 600},
        {"v not above the allowance", 1, 1000, 1400, 100, 600, 100, 600},
        {"v not above the minimum: no overflow", 1, 1000, 1400, 600, 0, 600, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_fmt = FMTSTATE{};
        g_fmt.fHasPageDef = 1;
        g_fmt.pageDef = FMTPAGEDEF{row.lBottom, row.lMin, row.lAllowance, 0};
        g_fmt.lTextHeightMeasure = row.lMeasure;
        MakeTextWith(BYTES{'h'}, 0);   // the header's text, formatted to its end first
        EngSeamCallsClear();
        g_eng.bAtEnd = 0;
        // Starts at -1 so that an overflow of 0 must have been written by the call.
        LONG lOverflow = -1;
        EXPECT_EQ(EngMeasureHeaderHeight(row.fLimited, &lOverflow), row.lWant);
        EXPECT_EQ(lOverflow, row.lOverflow);
        EXPECT_TRUE(EngTextCursorAtEnd());
        EXPECT_NE(g_eng.bAtEnd, 0) << "formatted to the end";
        ASSERT_EQ(EngSeamCalls().size(), 1u);
        EXPECT_EQ(EngSeamCalls()[0].lValue, 600);   // the spacing adjustment sees v
    }
    g_fmt = FMTSTATE{};
    LONG lOverflow = -1;
    EXPECT_EQ(EngMeasureHeaderHeight(1, &lOverflow), 0);   // no page definition record
    EXPECT_EQ(lOverflow, 0);
}

TEST(QuarterTurns, AngleBitsTurnTheTextFurther)
{
    // The angle bits 0x0C count quarter turns in steps of 4: 8 is two turns, and 3 + 2 = 5 wraps
    // to 1.
    EXPECT_EQ(EngAddQuarterTurns(3, 8), 1);
    EXPECT_EQ(EngAddQuarterTurns(5, 4), 1);   // a turn byte out of range counts as 0
    EXPECT_EQ(EngAddQuarterTurns(2, 12), 1);
    EXPECT_EQ(EngAddQuarterTurns(0, 0x0C | 0xF3), 3);   // only the angle bits count
    for (BYTE t = 1; t <= 3; ++t)
        EXPECT_EQ(EngAddQuarterTurns(t, 0), t);
}

// The page a note is placed on: text area top 1000, column record top 200, note area 2000 to
// 3000, header offsets 10 and 20, header area bottom 5000, step base 5.
class NoteLayout : public SubDocTexts {
protected:
    void SetUp() override
    {
        SubDocTexts::SetUp();
        g_fmt = FMTSTATE{};
        g_fmt.fHasPageDef = 1;
        g_fmt.pageDef.lTextTop = 1000;
        g_fmt.lColumnRecordTop = 200;
        g_fmt.lNoteAreaTop = 2000;
        g_fmt.lNoteAreaBottom = 3000;
        g_fmt.lHeaderOffset1 = 10;
        g_fmt.lHeaderOffset2 = 20;
        g_fmt.lHeaderAreaBottom = 5000;
        g_eng.wLayoutStepBase = 5;
    }
    // Both globals go back to their defaults before the base tears down its part, since later
    // tests share them.
    void TearDown() override
    {
        g_fmt = FMTSTATE{};
        g_eng.wLayoutStepBase = 0;
        SubDocTexts::TearDown();
    }
};

TEST_F(NoteLayout, TheWindowStepAndColumnFollowTheRequestAndThePage)
{
    // With a step, the top is text top plus start: 1000 + 100 = 1100, less 200 when the column bit
    // is set. A non-zero offset swaps in the other start: 1000 + 200 + 50 = 1250. A step of 0
    // selects the note area, where both header offsets count unless margins are off: 2000 + 100 +
    // 10 + 20 = 2130. A header allowance can raise the top to 5000 but leaves the bottom alone.
    struct ROW {
        const char* name;
        LONG lStart, lAlt, lOffset;
        BYTE bStep, fNoMargins, bColumnBits;
        LONG lAllowance;
        WORD iColumn;
        BYTE bColumnMode;
        WORD cColumns;
        LONG yTop, yBottom, lUsedStart;
        int nAnswer;
        WORD iColumnAfter, wStep;
    } rows[] = {
        {"a step in the text area", 100, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1100, 1100, 100, 0, 0, 7},
        {"the column record lifts it", 100, 0, 0, 2, 0, 1, 0, 0, 0, 1, 900, 900, 100, 0, 0, 7},
        {"an offset takes the other start", 100, 200, 50, 1, 0, 0, 0, 0, 0, 1, 1250, 1250, 200, 0, 0, 6},
        {"the note area with the header offsets", 100, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2130, 3130, 100, 1, 0, 5},
        {"the note area without margins", 100, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2100, 3100, 100, 1, 0, 5},
        {"raised to the header area", 100, 0, 0, 1, 0, 0, 1, 0, 0, 1, 5000, 1100, 100, 0, 0, 6},
        {"not raised without margins", 100, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1100, 1100, 100, 0, 0, 6},
        {"not raised in columns with mode bits", 100, 0, 0, 1, 0, 0, 1, 1, 1, 3, 1100, 1100, 100, 2, 2, 5},
        {"raised in columns without mode bits", 100, 0, 0, 1, 0, 0, 1, 1, 0, 3, 5000, 1100, 100, 2, 2, 5},
        {"the step wraps into the next row of columns", 100, 0, 0, 2, 0, 0, 0, 3, 0, 3, 1100, 1100, 100, 2, 2, 6},
        {"a column count of 0 lays out as one column", 100, 0, 0, 1, 0, 0, 0, 2, 0, 0, 1100, 1100, 100, 2, 1, 7},
        {"the note area in columns", 100, 0, 0, 0, 0, 0, 0, 2, 0, 2, 2130, 3130, 100, 3, 2, 5},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_fmt.pageDef.bColumnBits = row.bColumnBits;
        g_fmt.pageDef.lHeaderAllowance = row.lAllowance;
        g_fmt.iColumn = row.iColumn;
        g_fmt.bColumnMode = row.bColumnMode;
        g_fmt.cColumns = row.cColumns;
        // 9 is a marker value: it must be gone after a call without columns and must survive one
        // with columns.
        g_fmt.bNoteColumnState = 9;
        ENGNOTELAYOUT layout{-1, -1};
        ENGNOTELAYOUTREQ req{row.lStart, row.lAlt, row.lOffset, row.bStep, &layout, row.fNoMargins, {}};
        // The answer adds 1 for the note area and 2 for a page with columns, so both together give
        // 3.
        EXPECT_EQ(EngNoteLayoutBegin(req), row.nAnswer);
        EXPECT_EQ(g_eng.yLayoutTop, row.yTop);
        EXPECT_EQ(g_eng.yLayoutBottom, row.yBottom);
        EXPECT_EQ(layout.lStart, row.lUsedStart);
        EXPECT_EQ(layout.lOffset, row.lOffset);
        EXPECT_EQ(g_fmt.iColumn, row.iColumnAfter);
        // The step walks on from the current column and carries whole rows into the layout step:
        // column 3 of 3 with step 2 gives 3 - 1 + 2 = 4, which is one row and remainder 1, so
        // column 2 and step 5 + 1 = 6. Without columns the step is simply added to the base.
        EXPECT_EQ(g_eng.wLayoutStep, row.wStep);
        EXPECT_EQ(g_fmt.bNoteColumnState, row.iColumn ? 9 : 0);
    }
}

TEST_F(NoteLayout, TheHeaderTableTakesThePagesHeadersAndMarksTheMissingOnes)
{
    g_fmt.headers = {{3, 400}, {7, 800}};
    g_fmt.pageDef.awHeaderIndex[0] = 0;
    g_fmt.pageDef.awHeaderIndex[1] = 0xFFFF;
    g_fmt.pageDef.awHeaderIndex[2] = 5;   // beyond the list
    g_fmt.pageDef.awHeaderIndex[3] = 1;
    // The null layout pointer is allowed: the used start and offset are then reported nowhere.
    ENGNOTELAYOUTREQ req{100, 0, 0, 1, nullptr, 0, {}};
    (void)EngNoteLayoutBegin(req);
    // Columns are option, height and record index; a missing header gets 0, 0 and -1.
    const LONG want[4][3] = {{3, 400, 0}, {0, 0, -1}, {0, 0, -1}, {7, 800, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(req.aHeaders[i].bOption, want[i][0]);
        EXPECT_EQ(req.aHeaders[i].lHeight, want[i][1]);
        EXPECT_EQ(req.aHeaders[i].lRecord, want[i][2]);
    }

    // Without a page definition the start stands alone and no header is found.
    g_fmt.fHasPageDef = 0;
    // The nines show that stale record indexes are overwritten with -1.
    ENGNOTELAYOUTREQ bare{100, 0, 0, 1, nullptr, 0, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}}};
    (void)EngNoteLayoutBegin(bare);
    EXPECT_EQ(g_eng.yLayoutTop, 100);
    for (const ENGNOTEHEADER& h : bare.aHeaders)
        EXPECT_EQ(h.lRecord, -1);
}

}   // namespace
