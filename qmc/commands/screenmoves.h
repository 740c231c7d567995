// screenmoves.h: the moves of the insertion point by screen, by page, by newspaper or parallel
// column, to the top of the document, forward to a character and to a page by its numbers.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The document top before every code.
inline constexpr WORD kEdtCmdPosDocVeryTop = 0x0024;
// PosCharacter and PosFunction examine at most this many counted codes.
inline constexpr int kEdtCharSearchLimit = 2000;

// Moves to column n (from 1) keeping the vertical position: column by column (forward to the
// end of a column, or back to its top) until the current column is n, then down in the new
// column to the line at the vertical position left, or to the column's end. Nothing outside
// columns; stops where a step makes no progress.
void EdtGotoColumn(UINT n);
// The cursor line's top in the document and its bottom (its top plus its height), in the page
// view with the page's vertical centring: the vertical positions the screen moves compare.
[[nodiscard]] LONG EdtScreenLineTop();
[[nodiscard]] LONG EdtScreenLineBottom();
// The table column at vertical position y in the current row: the cell that holds the cursor's
// column and reaches down to y, or else the nearest one above it; -1 when no cell of the row
// covers the column above y.
[[nodiscard]] int EdtTableColumnAtHeight(LONG y);
// Goes to that column of the row, then down line by line within the row until the line reaches
// y; the slide-back bit ends as it was.
void EdtTableGotoHeight(LONG y);

// Handlers; each answers 0.
int PosDocVeryTop(CQMToken* pToken);     // 0x24
int PosPageBottom(CQMToken* pToken);     // 0x28
int PosPageTop(CQMToken* pToken);        // 0x29
int PosDocTop(CQMToken* pToken);         // 0x2A
int PosColFirst(CQMToken* pToken);       // 0x2C
int PosColLast(CQMToken* pToken);        // 0x2D
int PosFunction(CQMToken* pToken);       // 0x31
int PosPageNext(CQMToken* pToken);       // 0x38
int PosPagePrevious(CQMToken* pToken);   // 0x39
int PosScreenRight(CQMToken* pToken);    // 0x3A
int PosScreenLeft(CQMToken* pToken);     // 0x3B
int PosScreenDown(CQMToken* pToken);     // 0x3C
int PosScreenUp(CQMToken* pToken);       // 0x3D
int PosColNext(CQMToken* pToken);        // 0x40
int PosColPrevious(CQMToken* pToken);    // 0x41
int PosPage(CQMToken* pToken);           // 0x42
int PosCharacter(CQMToken* pToken);      // 0x43
int PosColTop(CQMToken* pToken);         // 0x285
int PosColBottom(CQMToken* pToken);      // 0x286
