// deletion.h: the forward deletions: the Delete key's next code (0x44), the selection, and the
// rest of the line and of the page. Each handler answers 0.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The text that asks before the Delete key removes a code (^0: the code's description).
inline constexpr UINT kEdtConfirmCodeDeleteText = 3839;

// 0x17 and 0x18: a rectangle or tabular selection goes by the column-block delete, a table
// selection by the table layer, both ending the selection; any other by EngDeleteSelection.
int SelectDelete(CQMToken* pToken);
// 0x44: with a selection SelectDelete; else deletes the code after the cursor. With codes hidden
// it passes the codes that may stand anywhere and deletes the next character, unless 5.1 cursor
// movement is on: then the code itself goes, after a Yes when "Confirm on Code Deletion" is on
// (any other answer moves past it). With codes shown the code goes. When nothing went, the
// slide-back bit is cleared.
int DeleteNextCode(CQMToken* pToken);
// 0x49, 0x4A: delete to the end of the line (the break ending it stays) or of the page (the
// page break stays). Nothing with a selection active.
int DeleteToEndOfLine(CQMToken* pToken);
int DeleteToEndOfPage(CQMToken* pToken);
