// compile.h: the formula compiler (cell text to compiled formula), the classification of the
// content entered into a cell, the cell address syntax, and the function names.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/calc/cellstream.h"

#include <cstddef>
#include <string>

// The compiler stops at this output size: every token must end below it.
inline constexpr UINT kCalcFormulaMax = 894;
// The longest uncompiled text kept behind an opcode-26 header, in bytes.
inline constexpr UINT kCalcUncompiledMax = 892;
// The work buffer of a cell entry.
inline constexpr UINT kCalcWorkBuffer = 1025;
// The longest cell content the compiler reads, in characters: far more than any formula that fits
// its output can hold; a longer source fails with error 26.
inline constexpr size_t kCalcSourceMax = 0x10000;
// The longest number and the longest quoted text or identifier the compiler takes.
inline constexpr UINT kCalcNumberChars = 339;
inline constexpr UINT kCalcTextChars = 126;

// Compiler flags.
inline constexpr UINT kCalcSignTaken = 0x02;      // a leading =, + or * was taken already
inline constexpr UINT kCalcKeepNames = 0x40;      // unmatched identifiers stay name references

// Flags of a cell entry (CalcSetCellContent, CalcStoreCellContent).
inline constexpr BYTE kCalcEntryFormulaMode = 0x01;   // the engine's formula-entry mode
inline constexpr BYTE kCalcEntryAsText = 0x20;        // store as text, never as a formula
inline constexpr BYTE kCalcEntryKeepFailed = 0x40;    // keep failed formulas, queue no notice
inline constexpr BYTE kCalcEntryKeyCell = 0x80;       // the current row and column come from the key

// The states of an entry.
enum : int { kCalcStateNone = 0, kCalcStateNumber = 1, kCalcStateFormula = 2, kCalcStateNumberText = 3, kCalcStateText = 4 };

// A cell address or range as written: coordinates counted from 0 (row 1 is 0) with their
// absolute bits.
struct CALCADDR {
    int nRow1 = -1, nColumn1 = -1, nRow2 = -1, nColumn2 = -1;
    bool fRow1Abs = false, fColumn1Abs = false, fRow2Abs = false, fColumn2Abs = false;
    bool fRange = false;
};
// Reads the whole text as a cell address or a range (joined by ':' or by one or more '.').
// With fPartsOptional the column letters or the row number may each be left out (-1).
bool CalcParseAddress(const std::u16string& text, CALCADDR* pAddr, bool fPartsOptional = false);

// Compiles the stream into pOut (room for kCalcFormulaMax bytes): the end of the output, or null
// with the error in the status word. *pfEmpty is set when the output holds nothing.
BYTE* CalcCompileFormula(CELLSTREAM* s, BYTE* pOut, BOOL* pfEmpty, int nRow, int nColumn, UINT uFlags);

// Classifies the content and stores it into the record (kCalcWorkSize bytes), under the format
// word, currency byte and flags of the cell (bHasFormat: the cell has a number format of its
// own). Answers the state.
int CalcStoreCellContent(BYTE* pRec, CELLSTREAM* s, BYTE bFlags, WORD wFormat, BYTE bCurrency, BYTE bCellFlags,
                         BOOL fHasFormat);
// Sets the cell of the key from the stream (see the flags above): the state.
int CalcSetCellContent(const WORD* pawKey, CELLSTREAM* s, BYTE bFlags);

// Function names: 1 when the upper-cased name is one of the 103 names, with its opcode (7, 20,
// 12 or 13) and number (0 for 7 and 20).
int CalcFindFunctionName(const std::u16string& name, BYTE* pbOpcode, BYTE* pbNumber);
// The name of an opcode and number; empty when there is none.
std::u16string CalcGetFunctionName(BYTE bOpcode, BYTE bNumber);
// The resource numbers of the names.
inline constexpr UINT kCalcNameIf = 3318;
inline constexpr UINT kCalcNameSum = 3319;
inline constexpr UINT kCalcNamesGroup1 = 3320;
inline constexpr UINT kCalcNamesGroup2 = 3340;
inline constexpr BYTE kCalcGroup1Count = 20;
inline constexpr BYTE kCalcGroup2Count = 81;
