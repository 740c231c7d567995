// fmlcmds.h: formula cell commands that build formulas from the table's own cells.
#pragma once

class CQMToken;

// The sum command (0x02A6). With a cell selection of several rows, each selected column whose
// cell in the last selected row holds neither a number, a text nor a formula, and which holds one
// above it within the selection, gets the sum of its cells from the first selected row down to
// the row above; with several columns, likewise by rows. Without a selection the current cell gets
// the sum of the unbroken run of number cells above it, else of the run to its left.
int TableInsertSum(CQMToken* pToken);
