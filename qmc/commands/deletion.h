// deletion.h: the forward deletions: the Delete key's next code (0x44), the selection, and the
// rest of the line and of the page. Each handler answers 0.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The text that asks before the Delete key removes a code (^0: the code's description).
inline constexpr UINT kEdtConfirmCodeDeleteText = 3839;

// 0x17 and 0x18: a rectangle or tabular selection goes by the column-block delete, a table
// selection by the table layer, both ending the selection; any other by EngDeleteSelection.
int SelectDelete(CQMToken* pToken);
// Deletes the selected text as SelectDelete does (nothing without a selection).
void EdtDeleteSelection();
// Leaves any selection: the end of a command given SelectOff (CmdEndCommand).
void EdtLeaveSelection();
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

// The word tests. A word break code: a break that ends words (its break kind lacks 0x02), 0x80,
// 0x81, groups 0xDE and 0xE0, and 0x20E1, 0x22E1, 0x28E1 to 0x2DE1. The wide form: every break,
// 0x80, 0x81, 0x83, 0x85, 0xDE, 0xE0 and the eight. A word stop code: a hard break that ends
// words, 0xE0, 0xDE and the eight.
bool EdtIsWordBreakCode(WORD wCode);
bool EdtIsWordBreakCodeWide(WORD wCode);
bool EdtIsWordStopCode(WORD wCode);
// Deletes from the cursor to the end of its word and the separators after it.
void EdtDeleteToWordEnd();
// Deletes back to the start of the word before the cursor (function codes other than the word
// codes stay). 1 at the top of the text or when something went, 0 when a break came at once.
int EdtDeleteToWordStart();
// After a word deletion: the changed range takes in the cursor's line.
void EdtAfterWordDelete();
// Settles the insertion point after a deletion or a move onto a line: EngFinishEdit,
// FmtRepeatUpdate, FmtRefreshAtCursor.
void EdtRefreshAfterDelete();
// 0x48: the whole word at the cursor with the separators after it; the cursor goes back to where
// it stood. 0x46: the rest of the word; 0x47: the separators before the cursor and the word
// before them. Nothing with a selection active.
int DeleteWord(CQMToken* pToken);
int DeleteToEndOfWord(CQMToken* pToken);
int DeleteToBeginningOfWord(CQMToken* pToken);
// The Delete key's tidy-up after it deleted wDeleted: an attribute or highlight pair left around
// nothing before the cursor (skip codes and hidden runs passed) goes, its opening code deleted
// as the Delete key deletes it, so its partner with it; nested pairs go one after the other. Not
// after a paragraph's end (a hard break or 0x08DD). The cursor ends where it stood.
void EdtTidyAfterDelete(WORD wDeleted);
// Backspace's blanking in typeover mode, after it deleted wDeleted before the cursor: unless the
// code was of group 0xE0 or may not be replaced by typing, a soft space takes its place after the
// skip codes that follow, except at the end of the text. The cursor stays where it was.
void EdtBlankAfterBackspace(WORD wDeleted);
// The queries envPosition (one 'X' cell: the insertion point's horizontal position) and
// envQCWordToLeft (one 16-bit string cell the cell owns: the word from its start to the saved
// position, at most 127 characters). No array (count 0) when an allocation fails.
TOKENPARAM* EnvPositionQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* EnvQCWordToLeftQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Deletes the word left of the cursor (back to a word break, over characters up to 0x2400 and the
// word codes; other function codes stay); the cursor ends where it stood. Answers the codes
// deleted.
int EdtDeleteWordLeft();
// 0x342 (String): the word left of the cursor is replaced by the string. In typeover mode the
// first as many characters as the word had are inserted, and only the rest types over what
// follows.
int VuvuvIvovevoReplaceWord(CQMToken* pToken);
