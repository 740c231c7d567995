// caseconv.h: the conversion of the selection's letters (or the word's at the insertion point)
// to upper case, lower case or initial capitals, and the capitalisation exception list.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The command number of initial capitals.
inline constexpr WORD kEdtCmdInitialCaps = 0x01E9;

// Product commands 0x0019 (upper case) and 0x001A (lower case): every character of the selection
// whose converted form differs is replaced by that form (through the character set's case
// pairs); digits, punctuation and codes stay. Without a selection the word at the insertion point
// is selected first when automatic word selection applies; an empty selection changes nothing.
// The insertion point goes back to the selection's first end after the walk, and the selection
// is flagged damaged. A table-cell selection runs EdtCaseTableCells instead. 0.
int EdtCaseUpper(CQMToken* pToken);
int EdtCaseLower(CQMToken* pToken);
// Product command 0x01E9, in the same frame: the first letter of every word to upper case unless
// the word is in the current language's exception list (then it stays as it was), the other
// letters to lower case. A soft space separates words. 0.
int EdtCaseInitialCaps(CQMToken* pToken);
// The command wCommand (0x0019, 0x001A or 0x01E9) once in each cell of the selected cell range,
// over the cell's text, in reading order; then the selection kind and the insertion point are
// put back and the selection is flagged damaged. 0.
int EdtCaseTableCells(WORD wCommand);

// The capitalisation exception list of the current language: at most 150 words of at most 80
// characters, lower case, from the language's exception document; without one every word is
// capitalised. EdtCapsIsException: 1 when the word after the cursor is excepted (the list loaded
// again when the language changed; a full list of 150 also has the document searched for the
// word); the cursor stays.
void EdtCapsListOpen();
void EdtCapsListFree();
[[nodiscard]] int EdtCapsIsException();
