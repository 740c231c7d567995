// labels.h: labels and the logical pages of a physical sheet: the labels state in force, the
// labels code both ways, and the placement of a new page record as a label, a cell of a
// subdivided page, or a page with a binding offset.
#pragma once

#include "engine/labelstaterec.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct DSPPAGE;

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
