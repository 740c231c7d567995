// moves.h: the moves of the insertion point by character, to the line ends, by word and by
// paragraph, the two movement switches and the shared movement services. None of them changes
// the document; each works on the engine's text cursor with the formatter's steps.
#pragma once

#include "cmdnumbers.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Bits of ENGSTATE::bMoveOptions.
inline constexpr BYTE kMoveCodePlacementOff = 0x01;   // automatic code placement off
inline constexpr BYTE kMove51Cursor = 0x02;           // 5.1 cursor movement

// Codes 0x56D4 and 0x57D4, passed by the moves and by Delete while codes do not count.
inline constexpr WORD kEdtCodeMovePassA = 0x56D4;
inline constexpr WORD kEdtCodeMovePassB = 0x57D4;
// What FmtCodeAdvance and FmtCodeRetreat answer for a code that does not count.
inline constexpr WORD kEdtStepUncounted = 0xFFFF;

// The product commands of the moves. The table names only their extended twins (kCmdPosLineEnd
// and so on), so these keep names of their own here.
inline constexpr WORD kProdCmdPosLineVeryBeg = 0x0025;
inline constexpr WORD kProdCmdPosLineEnd = 0x0026;
inline constexpr WORD kProdCmdPosLineBeg = 0x0027;
inline constexpr WORD kProdCmdPosWordNext = 0x0034;
inline constexpr WORD kProdCmdPosWordPrevious = 0x0035;

// The current view's show-codes byte (a byte of this layer's own while no view is current); the
// character moves change it for the rest of a move.
BYTE& EdtShowCodesByte();
// Whether 5.1 cursor movement is on.
bool EdtMove51On();
// Line moves' goal column: sets bit 0x02 of the line carry byte and, when bit 0x01 is clear (the
// previous command did not use it), takes the cursor's horizontal position as the goal column.
void EdtUpdateGoalColumn();
// The same for the screen moves' carry byte.
void EdtUpdateScreenGoalColumn();
// Sets the slide-back bit and finishes the edit (EngFinishEdit).
void EdtRefreshCursorState();
// Scrolls the cursor's line to the top of the view when it is hidden (DspScrollCursorToTop);
// nothing while the display is held (the refresh hold count is not 0).
void EdtScrollCursorLineToTop();
// Sets (bBack) or clears the slide-back bit.
void EdtSetSlideBack(bool bBack);
// Whether the older-style selection setting is on.
[[nodiscard]] bool EdtOldStyleSelection();
// Whether w, a step's answer, is a hard break.
[[nodiscard]] bool EdtIsHardBreakStep(WORD w);
// Whether the code after the cursor is a character that is a word by itself: one of character
// set 36 or above, or of set 11 (the high byte of the character it stands for).
[[nodiscard]] bool EdtIsWordByItself(WORD w);
// The editing layer's line step back, with formatting: from inside a line to its start, from a
// line start to the start of the line before; 1 at the top of the text (the cursor there), else
// 0. Code insertion steps back with it to a paragraph's or column's start.
[[nodiscard]] int EdtLineStepBack();
// Moves the cursor with formatting, code by code, forward (n > 0) or back (n < 0) until the
// document's character count (FMTSTATE::docCharCount) has changed by n, or the text ends (or its
// top is reached) first. Codes that count no character are passed on the way.
void EdtMoveByChars(LONG n);
// Back to the start of the cursor's line and, while that line continues a previous one
// (kFmtLineFlagContinues), back one line more, never past the top of the document.
void EdtBackToLineFirstSegment();
// Goes to x within the cursor's line; when the cursor then stands at or beyond x, steps back one
// code, and further while the cursor stands in a code run (FmtInCodeRun). Sets the slide-back bit;
// with x 0xFFFF (the line end) finishes the edit and refreshes at the cursor.
void EdtGotoLineX(WORD x);
// Selects the whole run between 0x52D4 and 0x53D4 when the cursor stands inside one
// (FmtInCodeRun), leaving the insertion point after 0x53D4. 0 when done or not inside; 1 when the
// opening code was not found (nothing changed).
int EdtSelectCodeRun();

// Places the cursor after the undo codes that follow it (used after an undo or redo): an opening
// code (flags 2) of the current step is passed with everything up to its closing code (flags 3),
// an undo code of another step or a lone one is stepped over. Answers the last byte peeked (0 at
// the end of the text).
BYTE EdtSkipCurrentUndoRange();

// Handlers; each answers 0.
int MoveRight(CQMToken* pToken);
int MoveLeft(CQMToken* pToken);
int PosLineVeryBeg(CQMToken* pToken);   // 0x25: before every code at the line's start
int PosLineEnd(CQMToken* pToken);       // 0x26
int PosLineBeg(CQMToken* pToken);       // 0x27: horizontal position 0 of the line
int PosWordNext(CQMToken* pToken);      // 0x34
int PosWordPrevious(CQMToken* pToken);  // 0x35
int ParagraphDown(CQMToken* pToken);
int ParagraphUp(CQMToken* pToken);
// The switches: parameter 1 turns 5.1 cursor movement on, or automatic code placement on; any
// other value the reverse. Each answers its parameter.
int QM51CursorMovement(CQMToken* pToken);
int AutoCodePlacement(CQMToken* pToken);
