// subdoctexts_test.cpp: the length limit of sub-document texts and the quarter turns a cell's
// text carries into its sub-document.
#include "engine/texttest.h"

#include "engine/seamlog.h"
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
        std::filesystem::create_directory(Path("pwdir.tmp"));
    }
    void TearDown() override
    {
        g_fPrfBridgeUsedTempFiles = FALSE;
        for (const char* pszName : kNames)
            std::filesystem::remove(Path(pszName));
        std::filesystem::remove(Path("pwdir.tmp"));
    }
    static std::string Path(const char* pszName) { return PlatTempDir() + "/" + pszName; }
    static bool Exists(const char* pszName) { return std::filesystem::exists(Path(pszName)); }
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
        g_eng.noticeList.cRecords = 0;
        EngSeamCallsClear();
        EXPECT_EQ(EngCheckTextLimit(), row.nWant);
        EXPECT_EQ(NoticeCodes(), row.nWant == 1 ? std::vector<WORD>{kEngNoticeTextTooLong} : std::vector<WORD>{});
        const auto& calls = EngSeamCalls();
        EXPECT_EQ(std::any_of(calls.begin(), calls.end(),
                              [](const SEAMCALL& c) { return std::string(c.pszName) == "FmtRunToEnd"; }),
                  row.bFormatted);
        EXPECT_EQ(Text(), row.fTrim && row.cbTopCodes != 0 ? body : text);
    }
}

TEST_F(SubDocTexts, AHeaderHeightComesFromTheBottomValueLessTheSpacingAllowance)
{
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
        EngSeamCallsClear();
        LONG lOverflow = -1;
        EXPECT_EQ(EngMeasureHeaderHeight(row.fLimited, &lOverflow), row.lWant);
        EXPECT_EQ(lOverflow, row.lOverflow);
        ASSERT_EQ(EngSeamCalls().size(), 2u);
        EXPECT_STREQ(EngSeamCalls()[0].pszName, "FmtRunToEnd");
        EXPECT_EQ(EngSeamCalls()[1].lValue, 600);   // the spacing adjustment sees v
    }
    g_fmt = FMTSTATE{};
    LONG lOverflow = -1;
    EXPECT_EQ(EngMeasureHeaderHeight(1, &lOverflow), 0);   // no page definition record
    EXPECT_EQ(lOverflow, 0);
}

TEST(QuarterTurns, AngleBitsTurnTheTextFurther)
{
    EXPECT_EQ(EngAddQuarterTurns(3, 8), 1);
    EXPECT_EQ(EngAddQuarterTurns(5, 4), 1);   // a turn byte out of range counts as 0
    EXPECT_EQ(EngAddQuarterTurns(2, 12), 1);
    EXPECT_EQ(EngAddQuarterTurns(0, 0x0C | 0xF3), 3);   // only the angle bits count
    for (BYTE t = 1; t <= 3; ++t)
        EXPECT_EQ(EngAddQuarterTurns(t, 0), t);
}

}   // namespace
