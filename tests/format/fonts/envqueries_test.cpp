// envqueries_test.cpp: the formatting-state queries: the cell each query answers from the running
// state or the attribute-edit context, the three-cell queries and the queries without a case.
#include "format/fonts/envqueries.h"


#include "core/exec.h"
#include "engine/attreditseams.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets formatting settings or the attribute-edit context, asks a query by its number and compares
// the type and value of the cells that come back. Ask is the common path: it picks one of three
// query functions by number, copies the cells out and frees the array. Reset clears the shared
// state before and after each test, and the table tests call it again before each row so that
// settings do not add up.
class EnvQueries : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        FmtStateReset();
        g_eng.doc.attrOnMask = 0;
        g_engAttrEditSeams = ENGATTREDITSEAMS{};
    }
    // A copy of one cell that stays usable after the parameter array is freed. dValue is filled
    // only for real cells and is 0.0 for the others.
    struct ANSWER {
        DWORD dwType;
        LONG lValue;
        double dValue;
    };
    // Seven numbers have to go to a function of their own: four to FmtEnvQuery2 and three to
    // FmtEnvQuery3. All others go to FmtEnvQuery. A new two-cell or three-cell query must be added
    // to these conditions, or Ask sends it to the one-cell function.
    static std::vector<ANSWER> Ask(WORD wNumber, TOKENPARAM* pArgs = nullptr, int nArgs = 0)
    {
        // With -1 as the start value, a query that leaves the count alone makes the copy loop run
        // no times.
        int n = -1;
        const bool fTwo = wNumber == 0x402E || wNumber == 0x405E || wNumber == 0x4060 || wNumber == 0x4061;
        TOKENPARAM* p = wNumber == 0x404F || wNumber == 0x4056 || wNumber == 0x4062
                            ? FmtEnvQuery3(wNumber, pArgs, nArgs, &n)
                            : fTwo ? FmtEnvQuery2(wNumber, pArgs, nArgs, &n) : FmtEnvQuery(wNumber, pArgs, nArgs, &n);
        std::vector<ANSWER> v;
        for (int i = 0; i < n; ++i)
            v.push_back({p[i].dwType, p[i].GetValue(), p[i].dwType == kTpReal ? p[i].GetDouble() : 0.0});
        // The array is the caller's to free, and only after the loop has read the last cell. A
        // query without an answer gives null, which is skipped.
        if (p != nullptr)
            EngParamArrayFree(p);
        EXPECT_EQ(n < 0 ? 0 : n, int(v.size()));
        return v;
    }
};

// The rows also pin how raw settings are converted. A hyphenation zone is a fraction of 256: 0x40
// is 64, and 64 * 100 / 256 is 25. For 0xFF the same sum is 99.6 and the answer must be 100, so
// cutting off the fraction would fail. Word values in the line-numbering bytes have the low byte
// first: 0x58, 0x02 is 0x0258, or 600. Option byte 0x05 holds bit 0x04 but not 0x08, hence 1 and
// 0.
TEST_F(EnvQueries, EachQueryAnswersOneCellOfItsKind)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        void (*set)();
        // The type is checked along with the value, since the same kind of number can come back as
        // a measure, an enumeration or an integer.
        DWORD dwType;
        LONG lValue;
    } rows[] = {
        {"envFontBold is the bit itself", 0x4015, [] { g_eng.doc.attrOnMask = 0x1000 | 0x0001; }, kTpTypeU, 0x1000},
        {"envFontBold off", 0x4015, [] { g_eng.doc.attrOnMask = 0x0001; }, kTpTypeU, 0},
        {"the edit context's mask has the bit", 0x4015,
         [] {
             // The running state has bold on, but the open edit context covers that bit in its
             // mask and holds it off in its value, so the answer is 0.
             g_eng.doc.attrOnMask = 0x1000;
             g_engAttrEditSeams.fOpen = TRUE;
             g_engAttrEditSeams.record.wMask = 0x1000;
             g_engAttrEditSeams.record.wValue = 0;
         }, kTpTypeU, 0},
        {"the edit context's mask lacks the bit", 0x4015,
         [] {
             // The open context's mask 0x0002 does not cover 0x1000, so the running state still
             // answers.
             g_eng.doc.attrOnMask = 0x1000;
             g_engAttrEditSeams.fOpen = TRUE;
             g_engAttrEditSeams.record.wMask = 0x0002;
         }, kTpTypeU, 0x1000},
        {"envLeftHyphZone 0x40 is 25 percent", 0x4030, [] { g_fmt.settings.bHyphZoneLeft = 0x40; }, kTpEnum, 25},
        {"envRightHyphZone 0xFF", 0x4031, [] { g_fmt.settings.bHyphZoneRight = 0xFF; }, kTpEnum, 100},
        {"envJustification 3", 0x4033, [] { g_fmt.justifyKind = 3; }, kTpInteger, 3},
        {"envJustification 6 is 0", 0x4033, [] { g_fmt.justifyKind = 6; }, kTpInteger, 0},
        {"envSpacingBelowPar as a measure", 0x4036, [] { g_fmt.settings.wParaSpacing2 = 240; }, kTpTypeX, 240},
        {"envMarginLeft", 0x402A, [] { g_fmt.settings.wMarginLeft = 1200; }, kTpTypeX, 1200},
        {"envLeftMarginAdj is signed", 0x4038, [] { g_fmt.settings.sMarginAdjustLeft = -200; }, kTpTypeW, -200},
        {"envWidowOrphan is a boolean", 0x401F, [] { g_fmt.settings.bWidowOrphan = 7; }, kTpInteger, 1},
        {"envTextColorGreen", 0x4058, [] { g_fmt.settings.abTextColor[1] = 0x80; }, kTpEnum, 0x80},
        {"envTextColorGreen from the edit context", 0x4058,
         [] {
             // With the context open its color byte 0x11 is the answer, not the 0x80 of the
             // running settings.
             g_fmt.settings.abTextColor[1] = 0x80;
             g_engAttrEditSeams.fOpen = TRUE;
             g_engAttrEditSeams.record.abColor[1] = 0x11;
         }, kTpEnum, 0x11},
        {"envUnderlineColorBlue is the third byte", 0x423E,
         [] { g_fmt.settings.abUnderlineColor[2] = 9; g_fmt.settings.abUnderlineColor[1] = 5; }, kTpEnum, 9},
        {"envDocChanged, low two bits", 0x413E, [] { g_eng.doc.bModified = 0x07; }, kTpEnum, 3},
        // The line-numbering settings hold the code's data from its byte 2 on, as the
        // LineNumbering command writes it: options at data byte 7, distance at 8, first printed
        // number at 10, interval at 12.
        {"envLineNumCountBlankLines is option bit 0x04", 0x403B,
         [] { g_fmt.settings.abLineNumbering[7 - 2] = 0x05; }, kTpInteger, 1},
        {"envLineNumNewspaperCols is option bit 0x08", 0x403C,
         [] { g_fmt.settings.abLineNumbering[7 - 2] = 0x05; }, kTpInteger, 0},
        {"envFirstPrintLineNum", 0x403F,
         [] { g_fmt.settings.abLineNumbering[10 - 2] = 0x34; g_fmt.settings.abLineNumbering[11 - 2] = 0x12; },
         kTpTypeU, 0x1234},
        {"the numbering interval", 0x4040, [] { g_fmt.settings.abLineNumbering[12 - 2] = 5; }, kTpEnum, 5},
        {"the numbering distance", 0x4041,
         [] { g_fmt.settings.abLineNumbering[8 - 2] = 0x58; g_fmt.settings.abLineNumbering[9 - 2] = 0x02; },
         kTpTypeX, 600},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        row.set();
        const std::vector<ANSWER> v = Ask(row.wNumber);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].dwType, row.dwType);
        EXPECT_EQ(v[0].lValue, row.lValue);
    }
    // Put back by hand, because attrOnMask is the one field of g_eng.doc that Reset names.
    g_eng.doc.bModified = 0;
}

TEST_F(EnvQueries, SpacingBelowParagraphIsARealWithoutAMeasure)
{
    // The value is fixed point with 16 fraction bits: 0x18000 / 0x10000 is 1.5. The measure
    // wParaSpacing2 is still 0 after Reset; with 240 in it the same query answers with the
    // measure, as the table above shows.
    g_fmt.settings.dwParaSpacing = 0x18000;   // 1.5
    const std::vector<ANSWER> v = Ask(0x4036);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dwType, DWORD(kTpReal));
    EXPECT_DOUBLE_EQ(v[0].dValue, 1.5);
}

// The parameter limits which attribute bits are reported. Both bits of 0x1010 lie within 0x10FF,
// so both come back.
TEST_F(EnvQueries, TheMaskedAttributeQueryMasksItsParameter)
{
    TOKENPARAM arg;
    (void)arg.SetInteger(0x10FF, 0);
    g_eng.doc.attrOnMask = 0x1010;
    const std::vector<ANSWER> v = Ask(0x4008, &arg, 1);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].lValue, 0x1010);
}

TEST_F(EnvQueries, ThreeCellQueries)
{
    // The edge is what remains without bit 0x04: 0x06 gives edge 2, and the third cell is 1. The
    // width stands between them as a measure.
    g_fmt.settings.bBindingEdge = 0x06;
    g_fmt.settings.wBindingWidth = 300;
    std::vector<ANSWER> v = Ask(0x404F);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].lValue, 2);
    EXPECT_EQ(v[1].dwType, DWORD(kTpTypeX));
    EXPECT_EQ(v[1].lValue, 300);
    EXPECT_EQ(v[2].lValue, 1);
    g_fmt.settings.bBindingEdge = 0x05 | 0x02;   // 7 without 0x04 is 3
    EXPECT_EQ(Ask(0x404F)[0].lValue, 3);
    // Without bit 0x04 this is still 8, which is no edge from 1 to 3, so the first cell falls back
    // to 0.
    g_fmt.settings.bBindingEdge = 0x08;
    EXPECT_EQ(Ask(0x404F)[0].lValue, 0) << "an edge other than 1 to 3";
    // Three different values, so cells in the wrong order would show.
    g_fmt.settings.wProtectA = 10;
    g_fmt.settings.bProtect = 2;
    g_fmt.settings.wProtectB = 30;
    v = Ask(0x4062);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].lValue, 10);
    EXPECT_EQ(v[1].dwType, DWORD(kTpEnum));
    EXPECT_EQ(v[1].lValue, 2);
    EXPECT_EQ(v[2].lValue, 30);
}

TEST_F(EnvQueries, QueriesWithoutACaseAnswerNoCells)
{
    for (WORD w : {WORD(0x4209), WORD(0x4219), WORD(0x421B), WORD(0x401C), WORD(0x4000)}) {
        SCOPED_TRACE(w);
        EXPECT_TRUE(Ask(w).empty());
    }
}

// EngQueryEnvValue returns a single number, so of a three-cell query only the first cell gets
// through. Setting blue to 0x33 therefore leaves the answer at 0, and setting red to 0x44 changes
// it.
TEST_F(EnvQueries, TheQueryTableRoutesToTheValueFunctions)
{
    g_fmt.settings.wMarginTop = 720;
    EXPECT_EQ(EngQueryEnvValue(0x4019, 0), 720);
    g_fmt.settings.abTextColor[2] = 0x33;
    EXPECT_EQ(EngQueryEnvValue(0x4056, 0), 0) << "the first of the three cells: red";
    g_fmt.settings.abTextColor[0] = 0x44;
    EXPECT_EQ(EngQueryEnvValue(0x4056, 0), 0x44);
}

// The two-cell queries: the line height fixed or the line's own (never below the least height),
// the dot leader, the two spacing words and the two justification limits; other numbers none.
TEST_F(EnvQueries, TheTwoCellQueriesAnswerTheirPairs)
{
    using V = std::vector<std::pair<DWORD, LONG>>;
    // Reduces the cells to pairs of type and value, which compare with ==, so a single check
    // covers the count, the order and the contents.
    const auto Pairs = [](WORD wNumber) {
        V v;
        for (const ANSWER& a : Ask(wNumber))
            v.push_back({a.dwType, a.lValue});
        return v;
    };
    struct ROW {
        const char* name;
        void (*set)();
        WORD wNumber;
        V cells;
    } rows[] = {
        {"a fixed line height", [] { g_fmt.settings.wLineHeight = 300; g_fmt.lineAscent = 500; }, 0x402E,
         {{kTpEnum, 0}, {kTpTypeU, 300}}},
        {"the font's height above the least", [] {
             // 180 + 60 is 240, above the least height of 200, so the line's own height is the
             // answer. The leading 1 marks a height that is not fixed.
             g_fmt.lineAscent = 180;
             g_fmt.lineDescent = 60;
             g_fmt.minHeight = 200;
         }, 0x402E, {{kTpEnum, 1}, {kTpTypeU, 240}}},
        {"the least height above the font's", [] {
             // 100 + 40 is only 140, so the least height of 200 is used.
             g_fmt.lineAscent = 100;
             g_fmt.lineDescent = 40;
             g_fmt.minHeight = 200;
         }, 0x402E, {{kTpEnum, 1}, {kTpTypeU, 200}}},
        {"the dot leader a code set", [] {
             g_fmt.settings.wSetting1E = '-';
             g_fmt.settings.bSetting1E = 3;
         }, 0x405E, {{kTpTypeU, '-'}, {kTpEnum, 3}}},
        {"the dot leader before any code sets one", [] {
             // A character of 0 means that none has been set and is answered as a full stop. The
             // second cell passes through unchanged.
             g_fmt.settings.wSetting1E = 0;
             g_fmt.settings.bSetting1E = 2;
         }, 0x405E, {{kTpTypeU, '.'}, {kTpEnum, 2}}},
        {"the spacing words", [] {
             g_fmt.settings.wSpacingChar = 11;
             g_fmt.settings.wSpacingSpace = 22;
         }, 0x4060, {{kTpTypeU, 11}, {kTpTypeU, 22}}},
        {"the justification limits", [] {
             g_fmt.settings.wJustifyLimitLow = 60;
             g_fmt.settings.wJustifyLimitHigh = 400;
         }, 0x4061, {{kTpTypeU, 60}, {kTpTypeU, 400}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Reset();
        r.set();
        EXPECT_EQ(Pairs(r.wNumber), r.cells);
    }
    // Called directly, because Ask would send 0x4062 to FmtEnvQuery3. The -1 shows that the
    // function itself sets the count to 0 when it returns null.
    int n = -1;
    EXPECT_EQ(FmtEnvQuery2(0x4062, nullptr, 0, &n), nullptr) << "not one of the four";
    EXPECT_EQ(n, 0);
}

}  // namespace
