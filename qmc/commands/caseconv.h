// caseconv.h: the conversion of the selection's letters (or the word's at the insertion point)
// to upper case.
#pragma once

class CQMToken;

// Product command 0x0019: every character of the selection whose upper-case form differs is
// replaced by that form (through the character set's case pairs); digits, punctuation and
// codes stay. Without a selection the word at the insertion point is selected first when
// automatic word selection applies; an empty selection changes nothing. The insertion point
// goes back to the selection's first end after the walk, and the selection is flagged
// damaged. 0.
// FIXME: a table selection is walked as plain text; the cell-by-cell run is not built yet.
int EdtCaseUpper(CQMToken* pToken);
