// evaluate.h: the formula evaluator: an operator-precedence machine over the compiled tokens,
// with its value stack (a 770-byte area of 16-byte value cells), its operator stack (64
// entries), the text store of the running recalculation, and the value routines the function
// library reads its arguments and writes its results through. One evaluation at a time.
#pragma once

#include "platform/win/wintypes.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "tables/calc/names.h"

#include <string>
#include <vector>

// Value kinds (the kind byte of a value cell; readers mask it with kCalcValKindMask).
inline constexpr BYTE kCalcValEmpty = 0;
inline constexpr BYTE kCalcValNumber = 1;
inline constexpr BYTE kCalcValText = 2;
inline constexpr BYTE kCalcValCell = 3;
inline constexpr BYTE kCalcValRange = 4;
inline constexpr BYTE kCalcValReserved = 7;
inline constexpr BYTE kCalcValMarked = 0x80;    // followed by a lone '>' (opcode 40)
inline constexpr BYTE kCalcValWalking = 0x40;   // a range being walked value by value
inline constexpr BYTE kCalcValKindMask = 0x47;

// One value as the evaluator and the functions handle it: a number, a text of the text store
// (position and length in characters), a cell (table, row1, column1) or a range reference.
struct CALCVALUE {
    BYTE bKind = kCalcValEmpty;
    double d = 0;
    DWORD dwText = 0;
    WORD cchText = 0;
    CALCREF ref{};
    [[nodiscard]] BYTE Kind() const { return BYTE(bKind & kCalcValKindMask); }
};

// The value stack's area and a value cell's size: 48 values fit when no argument mark is open.
inline constexpr UINT kCalcValueArea = 770;
inline constexpr UINT kCalcValueCell = 16;
// The operator stack: the bottom entry and 63 more.
inline constexpr UINT kCalcOperatorEntries = 64;

// Evaluation errors (the codes the status word holds and the cells store).
inline constexpr WORD kCalcErrDivZero = 1;
inline constexpr WORD kCalcErrFactorial = 5;
inline constexpr WORD kCalcErrNeedNumber = 6;
inline constexpr WORD kCalcErrNeedText = 7;
inline constexpr WORD kCalcErrOperandKind = 8;
inline constexpr WORD kCalcErrNotOneValue = 9;
inline constexpr WORD kCalcErrSyntax = 10;
inline constexpr WORD kCalcErrNeedRange = 14;
inline constexpr WORD kCalcErrOutside = 18;
inline constexpr WORD kCalcErrEmptyText = 19;
inline constexpr WORD kCalcErrInternal = 20;
inline constexpr WORD kCalcErrCircular = 22;
inline constexpr WORD kCalcErrCellError = 25;
inline constexpr WORD kCalcErrFpInvalid = 27;
inline constexpr WORD kCalcErrNoSolution = 35;
inline constexpr WORD kCalcErrDomain = 37;
inline constexpr WORD kCalcErrRange = 38;
inline constexpr WORD kCalcErrFpOther = 39;
inline constexpr WORD kCalcErrNoTrap = 40;
inline constexpr WORD kCalcErrStack = 41;

// CalcEvaluate's answers.
inline constexpr int kCalcEvalFailed = 0;
inline constexpr int kCalcEvalOther = 1;
inline constexpr int kCalcEvalNumber = 2;
inline constexpr int kCalcEvalText = 3;
inline constexpr int kCalcEvalWaits = 4;

// Evaluates a compiled formula of cb bytes in the current cell (g_calcCell). 0 with the error in
// the status word, 2 a number, 3 a text, 1 any other value (the empty value, a reference), 4 when
// a referenced cell waits for its calculation (its table, row and column in g_calcWaiting). The
// result goes to *pResult. The floating-point trap is installed for the evaluation's length; no
// result is an infinity or a NaN. An evaluation asked for while one runs fails with error 41.
int CalcEvaluate(const BYTE* pFormula, UINT cb, CALCVALUE* pResult);

// The cell an evaluation found waiting.
extern CALCREF g_calcWaiting;
// The current cell's number-format context: its format word and two format bytes.
struct CALCFMTCTX {
    WORD wFormat = 0;
    BYTE bCurrency = 0;
    BYTE bFlags = 0;
};
extern CALCFMTCTX g_calcFormat;
// The date-order byte (opcode 46): bit 0 the year first; bits 1 and 2 clear, day before month.
extern BYTE g_bCalcDateOrder;

// ---- The running recalculation's range and text store ----

// Set while a range recalculation runs: the reference check applies only inside its box.
struct CALCRANGEMODE {
    bool fOn = false;
    WORD awLow[4] = {};
    WORD awHigh[4] = {};
};
extern CALCRANGEMODE g_calcRangeMode;

// The text store: texts made during an evaluation (spaces kept as 128). Emptied after each cell.
void CalcClearTextStore();
[[nodiscard]] std::u16string CalcValueText(const CALCVALUE& v);
[[nodiscard]] CALCVALUE CalcMakeText(const std::u16string& text);
[[nodiscard]] CALCVALUE CalcMakeNumber(double d);

// ---- Value routines of the function library ----

// Reads a cell's value: the empty value for a missing record or a cell ignored when calculating,
// else its number (rounded where its format asks), its text, or error 25 for a stored error.
// Answers 0 or the error (18 when the record cannot be read).
WORD CalcReadCellValue(WORD wTable, WORD wRow, WORD wColumn, CALCVALUE* pOut);
// A value resolved: a cell reference becomes the cell's value; others stay.
WORD CalcResolveValue(const CALCVALUE& v, CALCVALUE* pOut);
// A value as a number (empty counts 0; text is 6; a range 8) and as a text (a number is 7; an
// empty cell 19).
WORD CalcValueAsNumber(const CALCVALUE& v, double* pd);
WORD CalcValueAsText(const CALCVALUE& v, std::u16string* pText);
// The values of a list: numbers and texts in order, ranges cell by cell in key order (rows, then
// columns); empty cells give nothing; a cell that holds an error is error 25.
WORD CalcListValues(const std::vector<CALCVALUE>& args, std::vector<CALCVALUE>* pOut);
// The explicit check of a computed number: errors 2 and 3 at or beyond the largest finite double,
// 27 for a NaN, 37 and 38 for the math runtime's domain and range reports (a result that only
// underflowed keeps its value). Clears the runtime's error number and floating-point flags.
WORD CalcCheckNumber(double d);
// Clears the math runtime's error reports before an operation.
void CalcClearFpReports();
// A number as text with automatic decimals.
[[nodiscard]] std::u16string CalcNumberText(double d, int nDecimals = -1);

// Carries out the function of the operator stack's top entry (a closing parenthesis met an open
// call): its arguments, the values since its argument mark, become its result.
WORD CalcDispatchFunction();
// The function library: group 0 (the sum), 1 or 2 and the number, over the argument values in
// the order written; the result in *pOut. Answers 0 or the error.
WORD CalcRunFunction(BYTE bGroup, BYTE bNumber, std::vector<CALCVALUE>& args, CALCVALUE* pOut);
