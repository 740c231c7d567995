// delprevious.h: the product command that deletes what stands before the insertion point.
#pragma once

class CQMToken;

// Deletes the character or code before the insertion point (the Backspace key's target): with a
// selection, the selection goes; otherwise the insertion point moves left as the left-arrow
// key moves it (over undo marks and hidden runs) and what it passed is deleted as the delete
// key deletes the code after the insertion point. At the top of the text nothing changes.
int PrfDeleteCharPrevious(CQMToken* pToken);
