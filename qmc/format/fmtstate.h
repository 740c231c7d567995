// fmtstate.h: the formatter's hooks and tests that the engine's stepping and reformat routines
// call, as far as the engine base uses them, over the formatter's state record
// (engine/fmtstaterec.h).
#pragma once

#include "engine/fmtstaterec.h"
#include "format/fonts/typingpath.h"
#include "format/state/codestack.h"

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Sets the formatter's state to a new engine's.
void FmtStateReset();

// Bit of FMTSETTINGS::bKerningFlags that the code interpreter sets when it steps forward over
// 0x52D4 and clears over 0x53D4 (and the backward step's restore table the reverse).
inline constexpr BYTE kFmtInCodeRun = 0x02;
// The cursor stands between an opening code 0x52D4 and its closing 0x53D4: a run the character
// moves never leave half selected and the line moves pass whole.
inline bool FmtInCodeRun()
{
    return (g_fmt.settings.bKerningFlags & kFmtInCodeRun) != 0;
}

// ---- Hooks and tests (each records its call through EngSeamRecord) ---------------------------

// SEAM: the pair-matching test: claims a paired code of kind 0 to 2 for special handling.
// Non-zero when claimed; the stand-in answers g_fmt.bPairMatchClaims.
int FmtPairMatchTest(WORD wCode, BYTE bFlags);
// SEAM: the line-start test of EngAtLineStartHook; answers g_fmt.bLineStartTest.
int FmtLineStartTest();
// SEAM: the hyphenation-zone test of the forward run; answers g_fmt.bHyphZoneStops.
int FmtHyphZoneTest();
// SEAM: the page hook of the line walks (FmtAdvanceLine); the line hooks are in
// format/breaks/linestart.h.
void FmtPageHook();
// The width available to content at the cursor, 1/1200 inch: the override width
// (g_fmt.lAvailWidth, which a comment's layout sets) when it is not 0; else the current column
// area's width with both its border allowances (g_fmt.column), but never below the room a line
// keeps (g_fmt.lMinRoom).
[[nodiscard]] LONG FmtAvailableWidth();
// SEAM: the formatter's outline hook, handed the outline level of a style code met while
// outline levels go to the formatter; records the level.
void FmtOutlineHook(BYTE bLevel);
// SEAM: the formatter's selection hook, told whether the selection's anchor lies at or after the
// insertion point (1) or before it (0); records the answer.
void FmtSelectionOrderHook(int bAnchorAfter);
// SEAM: the formatter's after-edit hook, run last but one by EngFinishEdit.
void FmtAfterEditHook();
// Finishes a command at the cursor: re-establishes the line and, while the display shows it,
// places the caret and redraws the selection's change (format/state/refresh.cpp). Answers 0.
int FmtRefreshAtCursor(int mode);
// Moves to the engine's saved insertion marker when one is set, then brings the SGML element tree
// up to date when the document shows it (format/fonts/savedmark.cpp).
void FmtGotoSavedMark();
// SEAM: refreshes the reveal-codes display after a line was re-established.
void FmtRevealRefresh();
// SEAM: the reveal-codes hook after the fast forward character run.
void FmtRevealRunHook();
// SEAM: told of a variable-length code of kind 6 or 7 that the cursor passes backwards; the
// answer goes back to the stepping routine. The stand-ins answer 0.
LONG FmtKindSixHook(WORD wCode, DWORD dwValue);
LONG FmtKindSevenHook(WORD wCode, BYTE bKind);
// SEAM: records where reformatting starts: the page-list entry and the current line's text and
// vertical positions (from a table or column context's own record when it has one).
void FmtRecordReformatStart();
// SEAM: stores in the current line record the differences between the running measurements
// and the line's own.
void FmtStoreLineDiffs();

// ---- The formatter's part in deletions (each records its call through EngSeamRecord) ---------

// Deletes the paired region that the code wCode after the cursor opens (an even subgroup): the
// opening code, what lies between and the closing code (wCode + 0x100), inner regions of the same
// word counted. 0 when it deleted the region; 1, nothing deleted, when the code after the cursor is
// not wCode, is a closing member (its region opens before the cursor), or has no closing member.
int FmtDeletePairedRegion(WORD wCode);
// SEAM: backs up with formatting to the start of the current table row: 1 when the top was
// reached, else another status. The stand-in does not move and answers g_fmt.iRowStartAnswer.
// (The column's own, FmtBackToColumnStart, is in format/breaks/balance.h.)
int FmtBackToRowStart();
// SEAM: the text offset of the current line's start as the formatter keeps it; the stand-in
// answers the cursor's offset, where the line walks leave the cursor.
DWORD FmtLineOffset();
// Steps back one code (FmtCodeRetreat) and backs up to the line start (EngBackToLineStart),
// answering its result; at the top of the text it sets g_fmt.bTopReached and answers 1. The
// formatter's line number (g_fmt.cLines) goes down by one with each line backed over (in a
// document laid out in its display lists the line record's step back sets it).
int FmtBackOneLine();
// Moves back with formatting to the start of the first line of the cursor's page: to the line
// start, then a line back at a time (FmtBackOneLine) while the line start follows a break that
// ends no page. 1 at the top of the text, 4 at a line that follows a page end.
int FmtBackToPageTop();
// SEAM: loads a font record's font data from the font library; 1 on failure (the record's
// fLoadFails), else 0 with fLoaded set. Records its call with the font code.
int FmtLoadFontData(FMTFONTREC* pRec);
// SEAM: the display copies the current font record's ascent, descent and spacing into the
// engine state; the stand-in records its call with the record number.
void FmtFontMetricsCopy(WORD iRecord);
// SEAM: the formatter's check of a font record found for a code; 0 when it may be used.
int FmtFontRecordCheck(const FMTFONTREC* pRec);
// SEAM: the formatter's own completion of a request (request byte bit 0x04).
void FmtCompleteRequest();
// SEAM: the formatter's part in emptying the current table cell during a range deletion.
void FmtClearCell();
// Duplicates the code after the cursor: a copy of its bytes is placed directly after the cursor,
// before the code itself, every packet the code lists gains one use and twice the code's size is
// marked dirty; a code beyond the reformat range asks for a full reformat (flag 0x08).
void FmtDuplicateCode();

// ---- The formatter's checks at a break (each records its call through EngSeamRecord) --------

// SEAM: re-checks the current column at a kept marker; 0 when the column holds. The stand-in
// answers g_fmt.iColumnRecheckAnswer; the full routine re-formats the column from the marker.
int FmtColumnRecheck(BYTE hMarker);
// SEAM: the table layer's check of a code word (0xFFFF at a break); 0 when the table holds.
// The stand-in answers g_fmt.iTableCheckAnswer.
int FmtTableCheck(WORD wCode);

struct ENGFMTPAIRREC;
// SEAM: the formatter's current pair of values for a format record, into *ps1 and *ps2; the
// stand-in answers g_fmt.asCurrentPair and records the record's mode byte.
void FmtCurrentValuePair(const ENGFMTPAIRREC* pRecord, SHORT* ps1, SHORT* ps2);
// SEAM: the position value the formatter computes at the cursor for a record of mode 1; the
// stand-in answers g_fmt.sCursorPosition.
[[nodiscard]] SHORT FmtCursorPositionValue();
// SEAM: moves the formatter to position dwPos of the current document and prepares the lines
// from dwStart for drawing; 0 when the line list reaches dwStart and the range is ready. The
// stand-in records dwPos and answers g_fmt.iPrepareRangeAnswer.
[[nodiscard]] int FmtPrepareDrawRange(DWORD dwPos, DWORD dwStart);
