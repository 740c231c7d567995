// tblformula.h: the formula commands that set a table cell from a formula: from the command's
// text (TableFormula) and from the cell's own text (TableTextToFormula).
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// TableFormula (0x0293): sets the current table cell from the Formula parameter with formula-entry
// mode on (a text that does not compile is kept as the cell's formula with its error, and no
// notice is queued) and calculates it; the cell shows the result. Nothing without the parameter
// or outside a table cell. Answers 0.
int TableFormula(CQMToken* pToken);
// TableTextToFormula (0x02F0): drops the edited cell without committing it and sets the current
// table cell from its own text in the same way (a text such as 2+3 becomes a formula). Answers 0.
int TableTextToFormula(CQMToken* pToken);
