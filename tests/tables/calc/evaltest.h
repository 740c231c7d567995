// evaltest.h: the fixture of the evaluator's tests: a table of cells in the key index, formulas
// evaluated in one of its cells, and the results its records store.
#pragma once

#include "buildpaths.h"

#include "engine/enginetest.h"
#include "engine/keylevels.h"
#include "engine/notices.h"
#include "platform/maker/wres/wres.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/compile.h"
#include "tables/calc/evaluate.h"
#include "tables/calc/names.h"
#include "tables/calc/numio.h"
#include "tables/calc/recalc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace evaltest {

// The function names are the program's resource texts.
class EvalResources : public ::testing::Environment {
public:
    void SetUp() override { WresUseFile((std::string(QM_BINARY_DIR) + "/quillmark.qrs").c_str()); }
    void TearDown() override { WresReset(); }
};
// Being inline, the variable is initialized once for the whole test program, however many sources
// include this header, so the environment is registered once. googletest owns the object and
// deletes it.
inline const ::testing::Environment* const g_pEvalResources = ::testing::AddGlobalTestEnvironment(new EvalResources);

// The first two words of each key built here; row and column follow.
inline constexpr WORD kDoc = 3;
inline constexpr WORD kTable = 40;
// The cell the formulas of Eval stand in: row 9, column 4 (E10).
inline constexpr WORD kRow = 9;
inline constexpr WORD kColumn = 4;

inline std::string Narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t ch : s)
        out.push_back(ch < 128 ? char(ch) : '?');
    return out;
}

// The defaults are what Eval returns for a formula that does not compile: nResult stays -1 and the
// value is not to be read.
struct EVALOUT {
    int nResult = -1;
    WORD wError = 0;
    CALCVALUE value;
    std::u16string text;
};

// What Stored finds in a cell's record. d has a meaning only with fValue set, since 0 is also the
// default.
struct STORED {
    bool fRecord = false;
    bool fValue = false;
    double d = 0;
    WORD wError = 0;
    std::u16string text;
};

class CalcEval : public ::testing::Test {
public:
    void SetUp() override
    {
        // The evaluator's settings are globals that outlive a test, so each test begins by putting
        // them back to their defaults.
        g_calcSep = CALCSEPARATORS{};
        g_calcCell = CALCCELLCTX{};
        g_calcFormat = CALCFMTCTX{};
        g_bCalcDateOrder = 2;
        g_eng.keyIndex = ENGKEYINDEX{};
        CalcRegisterCellCallback(nullptr);
        CalcClearStatus();
        DropNotices();
    }
    void TearDown() override
    {
        g_calcSep = CALCSEPARATORS{};
        g_calcCell = CALCCELLCTX{};
        CalcClearTextStore();
        EngKeyIndexFreeLevels();
        CalcFreeTextList(BYTE(kDoc));
        DropNotices();
    }
    static void DropNotices()
    {
        WORD w = 0;
        // Popping continues until the queue answers 0, so no notice of one test is met by the
        // next; the null buffer discards the texts.
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
    }
    // Compiles the formula in the cell (kRow, kColumn) and evaluates it there.
    static EVALOUT Eval(std::u16string text)
    {
        EVALOUT out;
        CELLSTREAM s{};
        // The stream reads the by-value parameter's own buffer, which lives until the return. The
        // length is in bytes: "1+2" gives 6.
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
        std::vector<BYTE> code(kCalcWorkBuffer);
        CalcClearStatus();
        BOOL fEmpty = FALSE;
        // kCalcKeepNames lets an unknown name compile, so that "Nope+1" fails in the evaluation
        // with its error 13 and not here.
        const BYTE* pEnd = CalcCompileFormula(&s, code.data(), &fEmpty, kRow, kColumn, kCalcSignTaken | kCalcKeepNames);
        EXPECT_NE(pEnd, nullptr) << "compiles: status " << g_wCalcStatus;
        if (pEnd == nullptr)
            return out;
        // This must be the cell given to the compiler, because unmarked addresses are stored as
        // offsets from it: A1 is row -9, column -4 seen from E10.
        g_calcCell = CALCCELLCTX{kDoc, kTable, kRow, kColumn};
        CalcClearTextStore();
        out.nResult = CalcEvaluate(code.data(), UINT(pEnd - code.data()), &out.value);
        // The status word counts only after a failure; on success wError is 0 whatever the word
        // holds.
        out.wError = out.nResult == kCalcEvalFailed ? g_wCalcStatus : 0;
        out.text = CalcValueText(out.value);
        // The calculator's own space character becomes a plain one, so that tests can compare with
        // ordinary literals.
        for (auto& ch : out.text)
            if (ch == kCsSpace)
                ch = u' ';
        return out;
    }
    static void Key(WORD wRow, WORD wColumn, WORD* aw)
    {
        aw[0] = kDoc;
        aw[1] = kTable;
        aw[2] = wRow;
        aw[3] = wColumn;
    }
    // Enters the content into the cell as a typed entry: a formula is calculated at once.
    static int Put(WORD wRow, WORD wColumn, std::u16string text)
    {
        WORD aw[4];
        Key(wRow, wColumn, aw);
        CELLSTREAM s{};
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
        return CalcSetCellContent(aw, &s, kCalcEntryKeyCell);
    }
    static void Recalc()
    {
        const WORD awFirst[4] = {kDoc, kTable, 0, 0};
        const WORD awLast[4] = {kDoc, kTable, kCalcLast, kCalcLast};
        EXPECT_EQ(CalcRecalculateRange(awFirst, awLast), 0);
    }
    static STORED Stored(WORD wRow, WORD wColumn)
    {
        STORED out;
        WORD aw[4];
        Key(wRow, wColumn, aw);
        std::vector<BYTE> rec(kCalcWorkSize);
        // Without a record the defaults go back, which tests tell from an empty result by fRecord.
        if (CalcReadRecord(aw, rec.data()) == 0)
            return out;
        out.fRecord = true;
        if (const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubValue); p != nullptr) {
            out.fValue = true;
            // Copied bytewise, since a double inside a record need not be aligned.
            std::memcpy(&out.d, p + kCalcSubHead, sizeof out.d);
        }
        // The error code is stored low byte first: 0x2A, 0x00 reads as 42.
        if (const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubError); p != nullptr)
            out.wError = WORD(p[kCalcSubHead] | (p[kCalcSubHead + 1] << 8));
        CELLSTREAM s{};
        if ((CalcRecFlags(rec.data()) & kCalcHasText) != 0 && CalcOpenSubEntry(rec.data(), kCalcSubText, &s) != 0) {
            // A zero character ends the text.
            for (WORD ch = CalcStreamTake(&s); ch != 0; ch = CalcStreamTake(&s))
                out.text.push_back(ch == kCsSpace ? u' ' : char16_t(ch));
            (void)CalcStreamRelease(&s);
        }
        return out;
    }
    // A missing record gives 0 too, the same as a record without flags.
    static WORD Flags(WORD wRow, WORD wColumn)
    {
        WORD aw[4];
        Key(wRow, wColumn, aw);
        std::vector<BYTE> rec(kCalcWorkSize);
        return CalcReadRecord(aw, rec.data()) != 0 ? CalcRecFlags(rec.data()) : 0;
    }
    // Clears the changed flags of every record of the table.
    static void ClearResults()
    {
        const WORD awLow[4] = {kDoc, kTable, 0, 0};
        const WORD awHigh[4] = {kDoc, kTable, 0xFFFF, 0xFFFF};
        EngKeyRangeClearFlags(awLow, awHigh, kCalcResultChanged);
    }
};

}  // namespace evaltest
