// labelstaterec.h: the labels state in force (FMTLABELSTATE g_fmtLabels), as a labels code's data
// gives it: a plain record that the engine's labels routines read beside the formatter's labels
// code (format/handlers/labels.h).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The labels state: the fields of a labels code's 100 data bytes (words at 0 and 2, the counts
// at 4 and 5, ten words from 6: label width and height, left and top offsets of the first
// label, column and row gaps, the page size saved while labels are on and its second pair; the
// name at 26, 36 characters and a terminator). labelCols 0: off.
struct FMTLABELSTATE {
    WORD labelSheetWidth;
    WORD labelSheetHeight;
    BYTE labelCols;
    BYTE labelRows;
    WORD awMeasures[10];
    WCHAR16 labelSheetName[37];
};
inline constexpr UINT kFmtLabelsCodeData = 100;
// Indexes into FMTLABELSTATE::awMeasures.
enum : UINT {
    kFmtLabelWidth = 0,
    kFmtLabelHeight = 1,
    kFmtLabelLeft = 2,
    kFmtLabelTop = 3,
    kFmtLabelColGap = 4,
    kFmtLabelRowGap = 5,
    kFmtLabelSavedPage = 6,    // the page size saved while labels are on (width, height)
    kFmtLabelSavedPage2 = 8,   // and the main text's second pair
};
// How far a sheet may differ from the paper in each direction and still be laid out as labels.
inline constexpr WORD kFmtLabelSheetSlack = 50;

// The labels in force; zero (labels off) until a labels code is applied.
extern FMTLABELSTATE g_fmtLabels;
