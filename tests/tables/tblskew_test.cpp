// tblskew_test.cpp: the skew's angles, tangents and joined-corner height, and the settings a
// table's style gives the table's layout record.
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "tables/altfill.h"
#include "tables/styleapply.h"
#include "tables/tablerecord.h"
#include "tables/tblskew.h"
#include "tables/tblstyles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

double Tan(double dDegrees)
{
    return std::tan(dDegrees * std::numbers::pi / 180.0);
}

TEST(TableSkewValues, AnAngleBeyondSeventyDegreesIsNoSkew)
{
    const struct {
        LONG lIn;
        SHORT nKept;
    } rows[] = {{0, 0}, {30, 30}, {-70, -70}, {70, 70}, {71, 0}, {-71, 0}, {80, 0}, {90, 0}, {-90, 0}, {65536 + 30, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lIn);
        EXPECT_EQ(TblSkewAngle(r.lIn), r.nKept);
    }
}

TEST(TableSkewValues, TheTangentsAreOfTheComplementForRowsAndOfTheAngleForColumns)
{
    EXPECT_DOUBLE_EQ(TblSkewRowTangent(30), Tan(60));
    EXPECT_DOUBLE_EQ(TblSkewRowTangent(-45), Tan(135));
    EXPECT_DOUBLE_EQ(TblSkewColumnTangent(20), Tan(20));
    EXPECT_DOUBLE_EQ(TblSkewColumnTangent(-70), Tan(-70));
    // No skew, and angles no command could give (whose row tangent would be 0 and whose column
    // tangent would not be finite), give the factor of no skew.
    for (SHORT n : {SHORT(0), SHORT(90), SHORT(-90), SHORT(71)}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TblSkewRowTangent(n), 1.0);
        EXPECT_EQ(TblSkewColumnTangent(n), 1.0);
    }
}

TEST(TableSkewValues, TheJoinedCornerHeightFollowsTheColumnWidthAndAngle)
{
    const struct {
        const char* name;
        WORD wWidth;
        SHORT nAngle;
        WORD wHeight;
    } rows[] = {
        {"45 degrees: the width itself, not one unit short", 1440, -45, 1440},
        {"30 degrees truncates", 1440, -30, 831},          // 831.38
        {"20 degrees truncates", 1000, -20, 363},          // 363.97
        {"a column leaning the other way", 1440, 45, 0},
        {"no column skew", 1440, 0, 0},
        {"an angle beyond 70", 1440, -80, 0},
        {"capped at 16 bits", 60000, -70, 0xFFFF},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TblSkewCornerHeight(r.wWidth, r.nAngle), r.wHeight);
    }
}

// The table's layout record with a skew of its own (10 degrees), nothing set by command, and a
// style with a skew.
class TableLayoutStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bView = g_fmt.bViewFlags;
        m_saved = g_tblLayout;
        g_fmt.bViewFlags = 0;
        TBLLAYOUT& r = g_tblLayout;
        r = TBLLAYOUT{};
        r.skewAngles = {10, 0};
        r.skewFlags = kTblSkewRowText;
        r.tanFirst = TblSkewRowTangent(10);
        r.tanSecond = 1.0;
        m_own = r;
        m_style.flagsA = kTblStyleASkew;
        m_style.skewRow = 30;
        m_style.skewColumn = -20;
        m_style.skewFlags = kTblSkewColumnText | kTblSkewJoinedCorners;
    }
    void TearDown() override
    {
        g_tblLayout = m_saved;
        g_fmt.bViewFlags = m_bView;
    }
    static void ExpectOwnSkew(const TBLLAYOUT& own)
    {
        const TBLLAYOUT& r = g_tblLayout;
        EXPECT_EQ(r.skewAngles, own.skewAngles);
        EXPECT_EQ(r.skewFlags, own.skewFlags);
        EXPECT_EQ(r.tanFirst, own.tanFirst);
        EXPECT_EQ(r.bSettings & kTblFollowSkew, 0);
    }
    TBLLAYOUT m_own{};
    TBLLAYOUT m_saved{};
    TBLSTYLE m_style{};
    BYTE m_bView = 0;
};

TEST_F(TableLayoutStyle, TheStyleGivesItsSkewUntilASkewCommand)
{
    TblLayoutApplyStyle(&m_style);
    const TBLLAYOUT& r = g_tblLayout;
    EXPECT_EQ(SHORT(r.skewAngles[0]), 30);
    EXPECT_EQ(SHORT(r.skewAngles[1]), -20);
    EXPECT_EQ(r.skewFlags, kTblSkewColumnText | kTblSkewJoinedCorners);
    EXPECT_DOUBLE_EQ(r.tanFirst, Tan(60));
    EXPECT_DOUBLE_EQ(r.tanSecond, Tan(-20));
    EXPECT_EQ(r.bSettings & kTblFollowSkew, kTblFollowSkew);
    // Once a skew command was given the table keeps its own.
    g_tblLayout = m_own;
    g_tblLayout.bChange = kTblChangedSkew;
    TblLayoutApplyStyle(&m_style);
    ExpectOwnSkew(m_own);
}

TEST_F(TableLayoutStyle, AStyleAngleNoCommandCouldGiveIsNoSkew)
{
    // A style read from a document may hold any angle: 90 degrees would make the row's factor 0
    // and the column's infinite. The formatter's reading of the style and the style command's
    // (which writes the table's definition from the layout) keep the same angles.
    const struct {
        SHORT nRow, nColumn;
        SHORT nRowKept, nColumnKept;
    } rows[] = {{90, -90, 0, 0}, {71, 30, 0, 30}, {-45, -180, -45, 0}};
    for (const bool fCommand : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(fCommand ? "applying the style by command" : "the formatter reading the style");
            SCOPED_TRACE(row.nRow);
            g_tblLayout = m_own;
            m_style.skewRow = row.nRow;
            m_style.skewColumn = row.nColumn;
            if (fCommand)
                TblLayoutTakeStyle(m_style);
            else
                TblLayoutApplyStyle(&m_style);
            const TBLLAYOUT& r = g_tblLayout;
            EXPECT_EQ(SHORT(r.skewAngles[0]), row.nRowKept);
            EXPECT_EQ(SHORT(r.skewAngles[1]), row.nColumnKept);
            EXPECT_EQ(r.tanFirst, TblSkewRowTangent(row.nRowKept));
            EXPECT_EQ(r.tanSecond, TblSkewColumnTangent(row.nColumnKept));
            EXPECT_TRUE(std::isfinite(r.tanFirst) && r.tanFirst != 0.0);
            EXPECT_TRUE(std::isfinite(r.tanSecond));
        }
    }
}

TEST_F(TableLayoutStyle, NothingWithoutASkewInTheStyleAStyleOrSkewHandling)
{
    const struct {
        const char* name;
        bool fStyle;
        WORD wParts;
        BYTE bView;
    } rows[] = {
        {"a style without a skew", true, 0, 0},
        {"no style", false, kTblStyleASkew, 0},
        {"the web view", true, kTblStyleASkew, 0x01},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_tblLayout = m_own;
        m_style.flagsA = row.wParts;
        g_fmt.bViewFlags = row.bView;
        TblLayoutApplyStyle(row.fStyle ? &m_style : nullptr);
        ExpectOwnSkew(m_own);
    }
}

// The style as the formatter finds it: a packet of the table's style, read whole.
class TableLayoutStylePacket : public TableLayoutStyle {
protected:
    void SetUp() override
    {
        TableLayoutStyle::SetUp();
        m_pArea = newPrefixArea();
        m_pSaved = g_eng.pfx.pArea;
        g_eng.pfx.pArea = m_pArea;
    }
    void TearDown() override
    {
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        TableLayoutStyle::TearDown();
    }
    // A style packet of the record's bytes, the last cbCut of them left out.
    WORD Packet(size_t cbCut)
    {
        TblStyleRecount(&m_style);
        std::vector<BYTE> bytes = TblStyleBytes(m_style);
        bytes.resize(bytes.size() - cbCut);
        const WORD w = WORD(newPrefix(m_pArea, kTblStylePacketType, kTblStylePacketFlags, 0));
        EXPECT_EQ(writePrefixData(m_pArea, w, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        (void)setPrefixSize(m_pArea, w, LONG(bytes.size()));
        return w;
    }
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSaved = nullptr;
};

TEST_F(TableLayoutStylePacket, TheTableTakesTheSkewOfItsStylePacketAndADamagedOneGivesNothing)
{
    const struct {
        const char* name;
        size_t cbCut;
        bool fTaken;
    } rows[] = {{"the whole packet", 0, true}, {"a packet cut short", 3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_tblLayout = m_own;
        g_tblLayout.stylePacket = Packet(row.cbCut);
        TblLayoutApplyStylePacket();
        EXPECT_EQ(SHORT(g_tblLayout.skewAngles[0]), row.fTaken ? 30 : 10);
        EXPECT_EQ(g_tblLayout.bSettings & kTblFollowSkew, row.fTaken ? kTblFollowSkew : 0);
    }
}

}  // namespace

namespace {

// The alternation a table takes from its style: the style's kind and bands unless the table has
// an alternation of its own or one was set by command; a style without one gives bands 1 and 1.
TEST_F(TableLayoutStyle, TheAlternationComesFromTheStyleOnlyWhereTheTableHasNone)
{
    const struct {
        const char* name;
        BYTE bOwn;          // the table's settings byte before
        BYTE bChanged;      // its change byte
        BYTE bStyleMode;    // the style's alternation
        BYTE bKind;         // the kind after
        WORD wSpan, wSpan2; // the bands after
        bool fFollows;
    } rows[] = {
        {"a table without one takes the style's", 0, 0, kTblAltColumns, kTblAltColumns, 2, 3, true},
        {"one that followed the old style takes the new", BYTE(kTblAltRows | kTblFollowAlternation), 0,
         kTblAltColumns, kTblAltColumns, 2, 3, true},
        {"a style without one gives bands of 1", 0, 0, 0, 0, 1, 1, true},
        {"the table's own stays", kTblAltRows, 0, kTblAltColumns, kTblAltRows, 4, 5, false},
        {"one set by command stays", kTblAltRows, kTblChangedAlternation, kTblAltColumns, kTblAltRows, 4, 5, false},
        {"none set by command stays none", 0, kTblChangedAlternation, kTblAltColumns, 0, 4, 5, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_tblLayout = m_own;
        g_tblLayout.bSettings = row.bOwn;
        g_tblLayout.bChange = row.bChanged;
        g_tblLayout.altBands = {4, 5};
        m_style.flagsA = 0;
        m_style.altMode = row.bStyleMode;
        m_style.altSpan = 2;
        m_style.altSpan2 = 3;
        TblLayoutApplyStyle(&m_style);
        const TBLLAYOUT& r = g_tblLayout;
        EXPECT_EQ(r.bSettings & kTblAltKindMask, row.bKind);
        EXPECT_EQ(r.altBands[0], row.wSpan);
        EXPECT_EQ(r.altBands[1], row.wSpan2);
        EXPECT_EQ((r.bSettings & kTblFollowAlternation) != 0, row.fFollows);
    }
}

}  // namespace
