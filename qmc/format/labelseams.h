// labelseams.h: the labels state in force that the formatter keeps: the sheet, its counts, the
// label geometry and the sheet's name, as the last labels code the interpreter applied left it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The labels state: the fields of a labels code's 100 data bytes (words at 0 and 2, the counts
// at 4 and 5, ten words from 6: label width and length, left and top offsets, column and row
// gaps, the four margins; the name at 26, 36 characters and a terminator). labelCols 0: off.
struct FMTLABELSTATE {
    WORD labelSheetWidth;
    WORD labelSheetHeight;
    BYTE labelCols;
    BYTE labelRows;
    WORD awMeasures[10];
    WCHAR16 labelSheetName[37];
};
inline constexpr UINT kFmtLabelsCodeData = 100;

// SEAM: the formatter's labels state; the code interpreter will fill it as it steps over the
// labels codes (and take it back on the backward step). Zero (labels off) until a code is applied.
extern FMTLABELSTATE g_fmtLabels;

// SEAM: the forward handler of the labels code 0xD1/18 with the code's data bytes (the flags byte
// first, then 100 bytes). The stand-in records the call and takes the code's values into the
// state, with no page-definition checks, saved sizes or numbering origin; a shorter code is left
// out. Answers 0.
int FmtLabelsCode(int fReplay, BYTE bFlags, const BYTE* pData, UINT cbData);
