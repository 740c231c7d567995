// evaluate_test.cpp: formulas computed: precedence, the evaluator's errors, conditionals, the
// value stack's bounds, references and recalculation order, circular references, subtotals and
// the stored results.
#include "evaltest.h"

#include "core/fptrap.h"
#include "engine/namedentries.h"
#include "tables/calc/opcodes.h"

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

namespace evaltest {

TEST_F(CalcEval, PrecedenceAndGrouping)
{
    const struct {
        const char16_t* pszFormula;
        double dValue;
    } rows[] = {
        {u"1+2*3", 7},
        {u"(1+2)*3", 9},
        {u"2-3-4", -5},
        {u"8/4/2", 1},
        {u"2^3^2", 512},          // power is right-associative
        {u"-(2)^2", -4},          // negation waits for the power
        {u"-2^2", 4},             // the sign belongs to the number
        {u"2^-1", 0.5},
        {u"10-2*3^2", -8},
        {u"!0+1", 2},             // NOT binds tighter than addition
        {u"!!1", 1},
        {u"1<2=1", 1},            // < before =
        {u"1|0&0", 1},            // & before |
        {u"1^^1|1", 1},           // ^^ before |
        {u"0|1^^1", 0},
        {u"3=3&2>1", 1},
        {u"5%", 0.05},
        {u"7%3", 1},
        {u"-7%3", -1},
        {u"2*(3+(4-1))", 12},
        {u"1+2<4", 1},
        {u"\"abc\"=\"ABC\"", 1},   // texts compare case-insensitively
        {u"\"b\">\"a\"", 1},
        {u"\"a?c\"=\"abc\"", 1},   // the left text is the pattern
        {u"\"abc\"=\"a?c\"", 0},
        {u"10>\"9\"", 0},          // a text and a number compare as texts: "10" < "9"
        {u"\"10\"<9", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = Eval(r.pszFormula);
        ASSERT_EQ(e.nResult, kCalcEvalNumber) << "error " << e.wError;
        EXPECT_DOUBLE_EQ(e.value.d, r.dValue);
    }
}

TEST_F(CalcEval, ErrorsOfOperatorsAndTokens)
{
    const struct {
        const char16_t* pszFormula;
        WORD wError;   // 0: a number
    } rows[] = {
        {u"1/0", 1},
        {u"5%0", 1},
        {u"170!", 0},
        {u"171!", 2},
        {u"2*3!", 8},
        {u"(3!)*2", 0},
        {u"3!*2", 0},
        {u"(0-1)!", 5},
        {u"1E308*10", 2},
        {u"-1E308*10", 3},
        {u"\"a\"+1", 6},
        {u"1E-300*1E-300", 0},    // an underflow keeps its (tiny) value
        {u"if(0,1)", 10},
        {u"if(1,2,1/0)", 0},
        {u"if(0,1/0,3)", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = Eval(r.pszFormula);
        if (r.wError == 0) {
            EXPECT_EQ(e.nResult, kCalcEvalNumber) << "error " << e.wError;
            EXPECT_TRUE(std::isfinite(e.value.d));
        } else {
            EXPECT_EQ(e.nResult, kCalcEvalFailed);
            EXPECT_EQ(e.wError, r.wError);
        }
    }
    EXPECT_DOUBLE_EQ(Eval(u"(3!)*2").value.d, 12);
    EXPECT_DOUBLE_EQ(Eval(u"3!*2").value.d, 12);
    EXPECT_DOUBLE_EQ(Eval(u"170!").value.d, std::tgamma(171.0));
    // The faults were the evaluation's own: no raised flag is left for the trap, which is gone.
    for (const char16_t* psz : {u"exp(1000)", u"1E-300*1E-300", u"sqrt(-1)", u"ln(0)", u"1E308*10"}) {
        SCOPED_TRACE(Narrow(psz));
        (void)Eval(psz);
        EXPECT_FALSE(AppFpTrapInstalled());
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    }
}

TEST_F(CalcEval, ConditionalsEvaluateOnlyTheChosenBranch)
{
    const struct {
        const char16_t* pszFormula;
        double dValue;
    } rows[] = {
        {u"if(1,2,1/0)", 2},
        {u"if(0,1/0,3)", 3},
        {u"if(1,5)", 5},
        {u"if(0,if(1,2,3),4)", 4},
        {u"if(1,if(0,2,3),4)", 3},
        {u"if(1,(1+1),sum(1/0,2))*2", 4},
        {u"1+if(2>1,10,20)+1", 12},
        {u"sum(1,if(0,2,3),4)", 8},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = Eval(r.pszFormula);
        ASSERT_EQ(e.nResult, kCalcEvalNumber) << "error " << e.wError;
        EXPECT_DOUBLE_EQ(e.value.d, r.dValue);
    }
}

// A formula of n numbers, one after the other as the arguments of a sum.
std::u16string SumOf(int n)
{
    std::u16string s = u"sum(";
    for (int i = 0; i < n; ++i)
        s += i == 0 ? u"1" : u",1";
    return s + u")";
}

TEST_F(CalcEval, TheStacksHoldWhatTheyHoldAndNoMore)
{
    // One argument mark is open inside the sum: 48 values fill the area only without it. 47 fit.
    EXPECT_DOUBLE_EQ(Eval(SumOf(47)).value.d, 47);
    const EVALOUT e = Eval(SumOf(48));
    EXPECT_EQ(e.nResult, kCalcEvalFailed);
    EXPECT_EQ(e.wError, kCalcErrStack);
    // Without a mark: 48 values wait for a chain of powers (right-associative), 49 do not fit.
    auto chain = [](int n) {
        std::u16string s;
        for (int i = 0; i < n; ++i)
            s += i == 0 ? u"1" : u"^1";
        return s;
    };
    EXPECT_DOUBLE_EQ(Eval(chain(48)).value.d, 1);
    EXPECT_EQ(Eval(chain(49)).wError, kCalcErrStack);
    // 63 operator entries above the bottom one: 63 parentheses fit, 64 do not.
    auto nest = [](int n) { return std::u16string(size_t(n), u'(') + u"1" + std::u16string(size_t(n), u')'); };
    EXPECT_DOUBLE_EQ(Eval(nest(63)).value.d, 1);
    EXPECT_EQ(Eval(nest(64)).wError, kCalcErrStack);
}

TEST_F(CalcEval, ReferencesReadTheCellsValues)
{
    Put(0, 0, u"4");         // A1
    Put(1, 0, u"2.5");       // A2
    Put(0, 1, u"=A1*A2");    // B1
    Put(1, 1, u"=sum(A1:A2)+B1");
    Put(2, 1, u"=average(A1:A3)");   // A3 is empty: two values
    Put(3, 1, u"=A3+1");     // an empty cell counts 0
    Put(4, 1, u"=[A]1*2");
    Recalc();
    const struct {
        WORD wRow, wColumn;
        double dValue;
    } rows[] = {{0, 1, 10}, {1, 1, 16.5}, {2, 1, 3.25}, {3, 1, 1}, {4, 1, 8}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.wRow);
        const STORED s = Stored(r.wRow, r.wColumn);
        EXPECT_EQ(s.wError, 0);
        ASSERT_TRUE(s.fValue);
        EXPECT_DOUBLE_EQ(s.d, r.dValue);
    }
}

TEST_F(CalcEval, TheCellsFormatDecidesTheValueRead)
{
    // Row 0: rounded to two decimals for calculation; row 1: ignored when calculating.
    CalcRegisterCellCallback([](const WORD* pawKey, DWORD, UINT uRequest, void* pOut) -> int {
        if (uRequest != kCalcAskFormat)
            return 0;
        auto* pb = static_cast<BYTE*>(pOut);
        pb[0] = pawKey[2] == 0 ? BYTE(kCalcFmtRound | 2) : 0;
        pb[1] = 0;
        pb[2] = 0;
        pb[3] = pawKey[2] == 1 ? 0x40 : 0;
        return 4;
    });
    Put(0, 0, u"2.345");
    Put(1, 0, u"7");
    Put(2, 0, u"1");
    CalcRegisterCellCallback(nullptr);
    const struct {
        const char16_t* pszFormula;
        double dValue;
    } rows[] = {
        {u"A1*2", 4.7},
        {u"A2+1", 1},
        {u"sum(A1:A3)", 3.35},
        {u"count(A1:A3)", 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = Eval(r.pszFormula);
        ASSERT_EQ(e.nResult, kCalcEvalNumber) << "error " << e.wError;
        EXPECT_NEAR(e.value.d, r.dValue, 1e-12);
    }
    EXPECT_EQ(Eval(u"A2").value.Kind(), kCalcValEmpty) << "an ignored cell's value is empty";
}

TEST_F(CalcEval, ALaterWaitingCellIsCalculatedFirst)
{
    Put(0, 1, u"5");
    Put(0, 0, u"=B2+1");     // A1 waits for B2, which comes later in key order
    Put(1, 1, u"=B1*2");     // B2
    EXPECT_DOUBLE_EQ(Stored(0, 0).d, 1) << "entered before B2 had a value";
    Put(0, 1, u"7");         // a number: nothing else is calculated
    EXPECT_DOUBLE_EQ(Stored(1, 1).d, 10);
    Recalc();
    EXPECT_DOUBLE_EQ(Stored(1, 1).d, 14);
    EXPECT_DOUBLE_EQ(Stored(0, 0).d, 15) << "B2 was calculated before A1 took its value";
    EXPECT_EQ(Flags(0, 0) & (kCalcWaiting | kCalcUnderWay), 0) << "no marks stay";
    EXPECT_EQ(Flags(1, 1) & (kCalcWaiting | kCalcUnderWay), 0);
}

TEST_F(CalcEval, CircularReferences)
{
    Put(0, 0, u"=B1+1");
    Put(0, 1, u"=A1+1");
    Recalc();
    EXPECT_EQ(Stored(0, 1).wError, kCalcErrCircular);
    EXPECT_EQ(Stored(0, 0).wError, kCalcErrCellError);
    // A cell referring to itself.
    Put(2, 2, u"=C3*2");
    EXPECT_EQ(Stored(2, 2).wError, kCalcErrCircular);
}

TEST_F(CalcEval, OneCellEntryStoresItsResult)
{
    Put(0, 0, u"3");
    Put(0, 1, u"=2+3");
    EXPECT_DOUBLE_EQ(Stored(0, 1).d, 5);
    EXPECT_NE(Flags(0, 1) & kCalcResultChanged, 0);
    Put(0, 2, u"=A1/0");
    EXPECT_EQ(Stored(0, 2).wError, kCalcErrDivZero);
    EXPECT_FALSE(Stored(0, 2).fValue);
    Put(0, 3, u"=concat(\"a b\",\"c\")");
    EXPECT_EQ(Stored(0, 3).text, u"a bc");
    Put(0, 4, u"=blank()");
    EXPECT_NE(Flags(0, 4) & kCalcEmptyResult, 0);
    EXPECT_FALSE(Stored(0, 4).fValue);
    // The same result again leaves the stored value and its changed flag alone.
    ClearResults();
    Recalc();
    EXPECT_EQ(Flags(0, 1) & kCalcResultChanged, 0);
    EXPECT_DOUBLE_EQ(Stored(0, 1).d, 5);
}

TEST_F(CalcEval, SubtotalsTotalsAndGrandTotals)
{
    // Column A: 1, 2, subtotal, 4, 5, subtotal, total, grand total.
    const char16_t* cells[] = {u"1", u"2", u"+", u"4", u"5", u"+", u"=", u"*"};
    for (WORD r = 0; r < 8; ++r)
        Put(r, 0, cells[r]);
    Recalc();
    EXPECT_DOUBLE_EQ(Stored(2, 0).d, 3);
    EXPECT_DOUBLE_EQ(Stored(5, 0).d, 9) << "only the cells between the two subtotals";
    EXPECT_DOUBLE_EQ(Stored(6, 0).d, 12);
    EXPECT_DOUBLE_EQ(Stored(7, 0).d, 12);
}

// What the cell callback saw of an evaluation it tried while the outer one ran.
int g_nInnerResult = -1;
WORD g_wInnerStatus = 0;

TEST_F(CalcEval, AnEvaluationWhileOneRunsIsRefused)
{
    // A1's text is the document's: reading it asks the cell callback, which tries to evaluate.
    BYTE rec[kCalcWorkSize] = {};
    const WORD awKey[4] = {kDoc, kTable, 0, 0};
    CalcInitRecord(rec, awKey);
    CalcRecSetFlags(rec, kCalcHasText);
    ASSERT_EQ(CalcWriteRecord(rec), 0);
    g_nInnerResult = -1;
    CalcRegisterCellCallback([](const WORD*, DWORD, UINT uRequest, void*) -> int {
        if (uRequest == kCalcAskText) {
            const BYTE code[] = {kOpZero};
            CALCVALUE v;
            g_nInnerResult = CalcEvaluate(code, sizeof code, &v);
            g_wInnerStatus = g_wCalcStatus;
        }
        return 0;
    });
    const EVALOUT e = Eval(u"A1+5");
    CalcRegisterCellCallback(nullptr);
    EXPECT_EQ(g_nInnerResult, kCalcEvalFailed);
    EXPECT_EQ(g_wInnerStatus, kCalcErrStack);
    ASSERT_EQ(e.nResult, kCalcEvalNumber) << "the outer evaluation goes on unharmed";
    EXPECT_DOUBLE_EQ(e.value.d, 5);
    // Afterwards evaluations run again.
    EXPECT_DOUBLE_EQ(Eval(u"2*3").value.d, 6);
}

TEST_F(CalcEval, NamesStandForTheirCells)
{
    auto add = [](WORD wOwner, const char16_t* pszName, std::vector<BYTE> data, BOOL fAlways = FALSE) {
        std::vector<WCHAR16> name(pszName, pszName + std::char_traits<char16_t>::length(pszName));
        name.push_back(0);
        ASSERT_EQ(EngNamedEntryAdd(kDoc, wOwner, name.data(), data.data(), fAlways), kEngNamedAdded);
    };
    add(0, u"Sales", {5, BYTE(kTable), 0});
    add(kTable, u"Top", {2, 0, 0});        // row 0
    add(kTable, u"Amt", {3, 1, 0});        // column 1
    add(kTable, u"Pair", {1, 1, 0, 0, 0, 1, 0, 1, 0});   // A2:B2
    Put(0, 0, u"1");
    Put(0, 1, u"2");
    Put(1, 0, u"3");
    Put(1, 1, u"4");
    const struct {
        const char16_t* pszFormula;
        double dValue;
        WORD wError;
    } rows[] = {
        {u"sum(Sales.Top)", 3, 0},
        {u"Top.Amt*10", 20, 0},
        {u"sum(Pair)", 7, 0},
        {u"sum(Sales)", 10, 0},
        {u"Sales.B2", 4, 0},
        {u"Nope+1", 0, 13},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = Eval(r.pszFormula);
        if (r.wError != 0) {
            EXPECT_EQ(e.wError, r.wError);
            continue;
        }
        ASSERT_EQ(e.nResult, kCalcEvalNumber) << "error " << e.wError;
        EXPECT_DOUBLE_EQ(e.value.d, r.dValue);
    }
    // A table name that two tables bear.
    add(0, u"Sales", {5, 99, 0}, TRUE);
    EXPECT_EQ(Eval(u"sum(Sales)").wError, 42);
}

}  // namespace evaltest
