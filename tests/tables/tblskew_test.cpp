// tblskew_test.cpp: the skew's angles, tangents and joined-corner height, and the settings a
// table's style gives the table's layout record.
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "tables/tablerecord.h"
#include "tables/tbllines.h"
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

class TableLayoutStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bView = g_fmt.bViewFlags;
        g_fmt.bViewFlags = 0;
        // A table's own record: a skew of its own (10 degrees), no alternation, nothing set by
        // command.
        m_layout.skewAngles = {10, 0};
        m_layout.skewByte = kTblSkewRowText;
        m_layout.tanFirst = TblSkewRowTangent(10);
        m_layout.tanSecond = 1.0;
        // A style with a skew, an alternation of rows and a border and fill.
        m_style.flagsA = kTblStyleABorder | kTblStyleAFill | kTblStyleASkew;
        m_style.borderId = 41;
        m_style.fillId = 42;
        m_style.skewRow = 30;
        m_style.skewColumn = -20;
        m_style.skewFlags = kTblSkewColumnText | kTblSkewJoinedCorners;
        m_style.altMode = 1;
        m_style.altSpan = 2;
        m_style.altSpan2 = 3;
    }
    void TearDown() override { g_fmt.bViewFlags = m_bView; }
    TBLRECORD m_layout{};
    TBLSTYLE m_style{};
    BYTE m_bView = 0;
};

TEST_F(TableLayoutStyle, TheStyleGivesWhatTheTableLeavesToIt)
{
    TblLayoutApplyStyle(&m_layout, &m_style);
    EXPECT_EQ(SHORT(m_layout.skewAngles[0]), 30);
    EXPECT_EQ(SHORT(m_layout.skewAngles[1]), -20);
    EXPECT_EQ(m_layout.skewByte, kTblSkewColumnText | kTblSkewJoinedCorners);
    EXPECT_DOUBLE_EQ(m_layout.tanFirst, Tan(60));
    EXPECT_DOUBLE_EQ(m_layout.tanSecond, Tan(-20));
    EXPECT_EQ(m_layout.optByte1, 1 | kTblFollowAlternation | kTblFollowSkew | kTblFollowBorder | kTblFollowFill);
    EXPECT_EQ(m_layout.optWords, (std::array<WORD, 2>{2, 3}));
    EXPECT_EQ(m_layout.styleIds, (std::array<WORD, 4>{41, 42, 0, 0})) << "the style names no second fill or line";
}

TEST_F(TableLayoutStyle, WhatACommandSetOrTheTableHoldsStays)
{
    const struct {
        const char* name;
        BYTE bChanges;       // change byte of the record
        BYTE bOwnAlternation;
        bool fSkewKept, fAlternationKept, fBorderKept;
    } rows[] = {
        {"a skew command was given", kTblChangedSkew, 0, true, false, false},
        {"the table alternates columns itself", 0, 2, false, true, false},
        {"the alternation was set by command", kTblChangedAlternation, 0, false, true, false},
        {"the border was set by command", kTblChangedBorder, 0, false, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TBLRECORD layout = m_layout;
        layout.optByte2 = r.bChanges;
        layout.optByte1 = r.bOwnAlternation;
        layout.optWords = {4, 5};
        const TBLRECORD before = layout;
        TblLayoutApplyStyle(&layout, &m_style);
        EXPECT_EQ(layout.skewAngles == before.skewAngles && layout.skewByte == before.skewByte, r.fSkewKept);
        EXPECT_EQ((layout.optByte1 & kTblFollowSkew) == 0, r.fSkewKept);
        EXPECT_EQ(layout.optWords == before.optWords, r.fAlternationKept);
        EXPECT_EQ(layout.optByte1 & 0x03, r.fAlternationKept ? r.bOwnAlternation : m_style.altMode);
        EXPECT_EQ(layout.styleIds[kTblStyleIdBorder] == 0, r.fBorderKept);
        EXPECT_EQ(layout.optByte2, r.bChanges) << "the change byte is the table's";
    }
}

TEST_F(TableLayoutStyle, AStyleAngleNoCommandCouldGiveIsNoSkew)
{
    // A style read from a document may hold any angle: 90 degrees would make the row's factor 0
    // and the column's infinite.
    m_style.skewRow = 90;
    m_style.skewColumn = -90;
    TblLayoutApplyStyle(&m_layout, &m_style);
    EXPECT_EQ(m_layout.skewAngles, (std::array<WORD, 2>{0, 0}));
    EXPECT_EQ(m_layout.tanFirst, 1.0);
    EXPECT_EQ(m_layout.tanSecond, 1.0);
    EXPECT_TRUE(std::isfinite(m_layout.tanFirst) && std::isfinite(m_layout.tanSecond));
}

TEST_F(TableLayoutStyle, AStyleWithoutAlternationOrSkewGivesBandsOfOneAndLeavesTheSkew)
{
    m_style.altMode = 0;
    m_style.altSpan = 7;
    m_style.flagsA &= WORD(~kTblStyleASkew);
    const TBLRECORD before = m_layout;
    TblLayoutApplyStyle(&m_layout, &m_style);
    EXPECT_EQ(m_layout.optWords, (std::array<WORD, 2>{1, 1}));
    EXPECT_EQ(m_layout.optByte1 & 0x03, 0);
    EXPECT_EQ(m_layout.skewAngles, before.skewAngles);
    EXPECT_EQ(m_layout.tanFirst, before.tanFirst);
}

TEST_F(TableLayoutStyle, NothingWithoutAStyleOrWithSkewHandlingOff)
{
    const TBLRECORD before = m_layout;
    TblLayoutApplyStyle(&m_layout, nullptr);
    EXPECT_EQ(m_layout.skewAngles, before.skewAngles);
    EXPECT_EQ(m_layout.optByte1, before.optByte1);
    g_fmt.bViewFlags = 0x01;   // the web view
    TblLayoutApplyStyle(&m_layout, &m_style);
    EXPECT_EQ(m_layout.skewAngles, before.skewAngles);
    EXPECT_EQ(m_layout.optByte1, before.optByte1);
    EXPECT_EQ(m_layout.optWords, before.optWords);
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
        m_style.flagsA = kTblStyleASkew;   // no parts that name packets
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

TEST_F(TableLayoutStylePacket, TheTableTakesTheSkewOfItsStylePacket)
{
    m_layout.stylePacket = Packet(0);
    m_layout.styleIds = {7, 7, 7, 7};
    TblLayoutApplyStylePacket(&m_layout);
    EXPECT_EQ(SHORT(m_layout.skewAngles[0]), 30);
    EXPECT_EQ(SHORT(m_layout.skewAngles[1]), -20);
    EXPECT_DOUBLE_EQ(m_layout.tanSecond, Tan(-20));
    EXPECT_EQ(m_layout.styleIds, (std::array<WORD, 4>{})) << "the style names no border, fill or line";
}

TEST_F(TableLayoutStylePacket, ADamagedPacketOrNoStyleGivesNothingAndLeavesNoOldIds)
{
    const struct {
        const char* name;
        bool fPacket;
        size_t cbCut;
    } rows[] = {{"no style", false, 0}, {"a packet cut short", true, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TBLRECORD layout = m_layout;
        layout.stylePacket = r.fPacket ? Packet(r.cbCut) : WORD(0);
        layout.styleIds = {7, 7, 7, 7};
        TblLayoutApplyStylePacket(&layout);
        EXPECT_EQ(layout.skewAngles, m_layout.skewAngles);
        EXPECT_EQ(layout.optByte1, m_layout.optByte1);
        EXPECT_EQ(layout.styleIds, (std::array<WORD, 4>{}));
    }
}

}  // namespace
