// tblpos.h: the table moves of the Tab key: to the start of the next or previous cell, and the
// finish every table move ends with.
#pragma once

class CQMToken;

// PosTableTopCellNext (Tab in a table): the start of the next cell. From the last cell a row is
// added below (TableInsertRow, one row after) and the move goes to its first cell; a table with
// no automatic row insertion (option 0x04) is left instead. Answers 0.
int PosTableTopCellNext(CQMToken* pToken);
// PosTableTopCellPrevious (Shift+Tab in a table): the start of the previous cell; in the first
// cell the insertion point stays. Answers 0.
int PosTableTopCellPrevious(CQMToken* pToken);
// Ends a table move: the formatting is brought up to the insertion point again and the line
// re-established there, so that the caret is shown in the cell reached.
void TblFinishMove();
