// poscmds.h: the cursor movement commands (the extended Pos* commands): each is translated into
// the product command that moves, by the selection, a current graphics box, columns, tables and
// outline mode.
#pragma once

class CQMToken;

// Handler of the 35 Pos* extended commands (0x813D to 0x823B). Tells the status object that work
// starts; with a tracked selection the character and line moves collapse it (to its top or
// bottom) and end it, and with the collapse flag stop there; otherwise shows the caret and sends
// the command's product command, without parameters. Afterwards refreshes the position-dependent
// state and the property bar's table controls and tells the status object that work ended.
// Answers 0, or the nonzero result of the product command that was refused.
int PosCommandHandler(CQMToken* pToken);
// The position-dependent state after a move: what shows the insertion point's place (the
// application bar's position, the property bar, the SGML element list and the table position
// display) is brought up to date at the next idle moment.
void EdtAfterCursorMove();
