// fillcmd.h: the table fill commands: the product command that fills the selected cells from
// their first ones, and the extended command that runs it under the wait cursor.
#pragma once

class CQMToken;

// TableAutoFill: fills the selected rectangle of the current table from its first cells
// (CalcFillSelection), recalculates the table and writes the filled cells' texts. Answers 0.
int TableAutoFill(CQMToken* pToken);
// TableDataFill: TableAutoFill under the wait cursor. Answers TableAutoFill's send.
int TableDataFill(CQMToken* pToken);
