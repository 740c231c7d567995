// numio.h: reading typed numbers, dates and times in cells, and writing numbers as text, with
// the separators the formula engine holds.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"
#include "tables/calc/cellstream.h"

#include <string>

// The separators: the program's three (decimal, thousands, list; "." "," "," until first read),
// the document language's decimal and thousands pair, and the current pair that every reading and
// writing uses (a cell entry or calculation copies one of the two pairs into it).
struct CALCSEPARATORS {
    WCHAR16 wDecimal = '.';
    WCHAR16 wThousands = ',';
    WCHAR16 wList = ',';
    WCHAR16 wDocDecimal = '.';
    WCHAR16 wDocThousands = ',';
    WCHAR16 wCurDecimal = '.';
    WCHAR16 wCurThousands = ',';
};
extern CALCSEPARATORS g_calcSep;
// The current pair becomes the program's (fDocument FALSE) or the document's.
void CalcUseSeparators(BOOL fDocument);
// The program's three separators as start-up reads them from the international settings of the
// program's language (227, 262, 230); a 0 keeps the separator as it is.
void CalcSetProgramSeparators(WCHAR16 wDecimal, WCHAR16 wThousands, WCHAR16 wList);
// The language's two suffix words after a typed number (international settings 77 and 78; the
// second makes the number negative), kept upper-cased. Set, they stay; otherwise the first number
// whose format asks for them reads them through g_pfnCalcIntlText.
void CalcSetSuffixWords(const std::u16string& strFirst, const std::u16string& strSecond);
// The text of an international setting of the program's language; start-up connects it (null:
// the suffix words are empty).
using CALCINTLTEXTPROC = std::u16string (*)(int nItem);
extern CALCINTLTEXTPROC g_pfnCalcIntlText;
// 1 when the list separator is a space (32, 128, 160 or 3232).
[[nodiscard]] int CalcListSepIsSpace();

// Fields of the number-format word.
inline constexpr WORD kCalcFmtDecimalsMask = 0x000F;
inline constexpr WORD kCalcFmtRound = 0x0020;
inline constexpr WORD kCalcFmtSuffixMask = 0x00C0;
inline constexpr WORD kCalcFmtSuffixOn = 0x0080;
inline constexpr WORD kCalcFmtCurrency = 0x2000;
[[nodiscard]] inline int CalcFmtNumberType(WORD wFormat) { return (wFormat >> 8) & 0x0F; }
inline constexpr int kCalcTypeGeneral = 0;
inline constexpr int kCalcTypePercent = 3;
inline constexpr int kCalcTypeDate = 8;
inline constexpr int kCalcTypeText = 9;

// The formatting flags of one CalcNumberToText call (cleared by it).
inline constexpr WORD kCalcFmtAuto = 0x8000;        // without 0x800: automatic decimals
inline constexpr WORD kCalcFmtScientific = 0x0800;  // alone: scientific; with 0x8000: trailing zeros cut
inline constexpr WORD kCalcFmtThousands = 0x4000;
extern WORD g_wCalcFormatFlags;

// Converts an ASCII number (digits, '.', an exponent) with no regard to the process locale:
// the characters consumed (0 when none), the value in *pd.
UINT CalcAsciiToDouble(const char* psz, UINT cch, double* pd);
// Half away from zero to n decimals.
[[nodiscard]] double CalcRoundValue(double d, int nDecimals);

// Reads the stream as a number under the format word and currency byte with the separators
// given; writes a number constant (opcode 30) at pOut and answers the end of it, or null with
// status 27. pOutEnd bounds the output.
BYTE* CalcRecognizeNumber(CELLSTREAM* s, WORD wFormat, BYTE bCurrency, BYTE* pOut, BYTE* pOutEnd, WCHAR16 wDecimal,
                          WCHAR16 wThousands, BOOL fLenient);

// The date serial of a date (1 is January 1, 1900); a month above 12 carries into the year.
// -1 for parts that make no date (day beyond the month, month 0, year outside 1900 to 65535).
[[nodiscard]] double CalcDateSerial(int nYear, int nMonth, int nDay);
[[nodiscard]] int CalcIsLeapYear(int nYear);
// Reads a date (or time) text under the cell's format word: 1 with the value (serial plus the
// time of day) in *pd, else 0 with status 23 (date) or 24 (time).
int CalcParseDateText(LPCWSTR16 pwz, WORD wFormat, double* pd);
int CalcParseTimeText(LPCWSTR16 pwz, WORD wFormat, double* pd);
// Reads up to 40 characters of the stream as a date: the number constant of its serial with the
// source characters, or null with the status of the reader.
BYTE* CalcRecognizeDate(CELLSTREAM* s, WORD wFormat, BYTE* pOut, BYTE* pOutEnd);

// Writes the number (nDecimals or -1 automatic) into pOut (cchRoom characters with the
// terminator) within nWidth characters (-1 no limit). Answers the characters written, or -1 with
// status 2 or 3 for a value at or beyond the largest finite double (or not a number).
int CalcNumberToText(int nDecimals, LPWSTR16 pOut, UINT cchRoom, double d, int nWidth);
// The compiled content of a cell that holds the number d: the zero constant (opcode 35) for 0,
// else the number constant (opcode 30, the value, the count, its digits written with automatic
// decimals and the point as "."). Answers the bytes put at pOut, 0 when they do not fit cbOut.
UINT CalcNumberConstant(double d, BYTE* pOut, UINT cbOut);
