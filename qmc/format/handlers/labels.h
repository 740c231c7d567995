// labels.h: labels and the logical pages of a physical sheet: the labels state in force, the
// labels code both ways, and the placement of a new page record as a label, a cell of a
// subdivided page, or a page with a binding offset.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct DSPPAGE;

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

// 0xD1/0x12 forward (LabelsSelect, LabelsOff): outside replay a code outside the main text
// answers ActIgnore unless protection bit 0x08 allows it; a labels-off code while labels are
// off, or a code equal to the labels in force, is redundant (ActDelete); a code that turns
// labels on with 0 rows cannot be laid out and is ignored (ActIgnore); the page definition
// check may end the call. The state in force goes into the saved area (100 bytes, and the
// numbering origin in the main text) and the code's fields become current.
int FmtLabelsCode(int replay, BYTE* pFlags, BYTE* pData);
// 0xD1/0x12 backward: the labels in force before the code come back from its saved area.
int FmtLabelsBack(BYTE* pFlags, BYTE* pData);

// The logical-page placements a new page record takes (EngPageRecordFill runs them in this
// order). Each changes nothing when its setting is off or a count it divides by is 0.
void FmtLabelCellPlace(DSPPAGE* pPage, WORD wPageIndex);
void FmtSubdividedCellPlace(DSPPAGE* pPage, WORD wPageIndex);
void FmtBindingOffset(DSPPAGE* pPage);
