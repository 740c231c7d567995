// fmlbarseams.h: the table formula bar's refresh, which the bar-state upkeep runs while the bar is
// shown, until the formula bar is built.
#pragma once

// SEAM: refreshes the formula bar from the cell at the insertion point: its text with nHow
// (nothing of the text when nHow is 1) and its buttons. Records nHow; the formula bar will show
// the cell's formula or value and enable its buttons.
void TblUpdateFormulaBar(int nHow);
