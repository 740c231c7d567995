// selection.h: the selection of the current document: turning it on in a mode or on table
// cells, changing its kind, the block kinds, turning it off and reselecting it, moving to its
// ends, the snapshots of its ends and the two options. The state lives in DOCSTATE (wSelection,
// wSelPrevKind, the three SELSNAPSHOTs, the marks, the highlight cache, the counters); the
// set-up depth is the editing layer's adjustment counter (g_edt.cAdjust, commands/editnotes.h).
#pragma once

#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// Selection kinds (DOCSTATE::wSelection) and the modes that ask for them: kSel* (engine/selkinds.h).
// The mode of the characters-without-cells kind; the other modes equal their kinds.
inline constexpr int kSelModeCharNoCell = 256;
// Modes of TableSelectOn.
enum : int { kSelTableRow = 2, kSelTableColumn = 3, kSelTableCell = 4, kSelTableWhole = 5 };
// Option bits of EdtSelectOn, and the two sets SelectOn passes.
enum : UINT {
    kSelOptExtent = 0x01,      // the extent is given
    kSelOptWordAnchor = 0x04,  // also take the word-anchor snapshot
    kSelOptionsPlain = 0x05,
    kSelOptionsAll = 0x07,
};
// Bit of DOCSTATE::bSelFlags: text inside or next to the selection changed; the next cursor
// refresh recounts the selection's attributes.
inline constexpr BYTE kEngSelFlagRecount = 0x01;

// The kind a selection mode asks for (1 to 128 the same value, 256 0x800); 0 for any other.
[[nodiscard]] WORD EdtSelModeKind(int nMode);

// Turns a selection on in a mode, or changes the kind of the one that is on. nCommand 3 runs the
// pending-code loop first and answers its non-zero result with nothing changed. lExtent tells
// the direction of a character or word selection (greater than the cursor's x: forwards) when
// kSelOptExtent is set. Unit modes (2, 4, 8, 16) that find their anchor and end at one place
// leave the selection off and the kept marks as they were. Changing the kind removes the old
// highlight and sets the previous kind to the old kind; asking for the kind that is on changes
// nothing. The set-up depth is lowered while the selection is built. Answers 0; nothing
// happens without a current text.
int EdtSelectOn(int nCommand, int nMode, LONG lExtent, UINT uOptions);

// Handlers. SelectOn, BlockOn and SelectOnEmptyDoc: with two parameters EdtSelectOn(number,
// p0, p1, 7); with one, mode 2 goes by the word direction (1: extent 0x7FFFFFFF, 2: extent 0,
// both options 7), any other EdtSelectOn(number, mode, 0, 5).
int SelectOn(CQMToken* pToken);
// SelectOff, BlockOff, TableSelectOff: the previous kind kept, the reselect mark a copy of the
// insertion point, the selection ended (CmdEndCommand) and the word marks freed; 0.
int SelectOff(CQMToken* pToken);
// TableSelectOn (mode 2 row, 3 column, 4 cell, 5 table): refused (-94) outside a table.
int TableSelectOn(CQMToken* pToken);
// BlockRectangle (0x0007, 0x0008) and BlockTabularColumn (0x0009, 0x000A).
int BlockRectangle(CQMToken* pToken);
int BlockTabularColumn(CQMToken* pToken);
// ReselectLastSelection, ReselectLastBlock: nothing with previous kind 0.
int ReselectLastSelection(CQMToken* pToken);
// PosSelectTop, PosBlockTop: the insertion point to the first end; PosSelectBottom,
// PosBlockBottom: to the last end; PosBlockBeg: to the anchor of a selection of some length,
// else PosGoPrevious.
int PosSelectTop(CQMToken* pToken);
int PosSelectBottom(CQMToken* pToken);
int PosBlockBeg(CQMToken* pToken);
// AutoWordSelect (0x0378) and CleanUpSpaces (0x0379): 1 for a parameter of 1, else 0.
int EdtSelectionOption(CQMToken* pToken);
// envAutoWordSelect (0x41CA) and envCleanUpSpaces (0x41CB): one integer cell.
TOKENPARAM* EdtSelectionOptionQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The anchor snapshot at the insertion point, kind and previous kind 0x8001, the cursor
// refreshed and the counters cleared.
void EdtResetSelection();
// The marker (insertion point or anchor) that lies first / last in the text; the insertion
// marker for both when the two stand at one place.
[[nodiscard]] BYTE EdtGetSelectionStartMark();
[[nodiscard]] BYTE EdtGetSelectionEndMark();
// Side 1: the anchor becomes the first end, side 2 the last; nothing when it already is. The
// anchor snapshot is retaken at the insertion point and the insertion point moves to the old
// anchor; with keep 1 the cursor comes back to where it was.
void EdtExchangeAnchor(int nSide, int fKeep);
// Fills a snapshot at the cursor: text, line, marker (kept and moved when it has one), cell,
// x, fonts before and after, attributes and, with fAdjacent and CleanUpSpaces on, the characters
// beside the place. The cursor stays. The anchor snapshot's marker is DOCSTATE::hSelAnchor.
void EdtTakeSnapshot(SELSNAPSHOT* pSnap, BOOL fAdjacent);

// After a change that moves the selected text along its lines and redraws the window whole (an
// alignment change): the anchor's place (its line and x, past the format codes there for a
// paragraph selection) and the highlight cache at the insertion point are taken again, so the
// highlight drawn with the window, and every later change of it, start where the text stands.
// Rectangles and tabular columns keep their columns; cell selections have no x.
void EdtRetakeSelectionPlaces();
// 0 when a language driver serves the current language; otherwise from the characters beside
// the insertion point: 3 word characters on both sides, 1 only after, 2 only before, 0 neither.
[[nodiscard]] int EdtWordSelectDirection();
// The automatic word selection's test, the anchor a command's temporary word selection
// (EngSelectStart) asks for: 1 when "Automatically Select Words" is on, there is a text, no
// selection is on and the insertion point lies inside a word (word characters on both sides,
// EdtWordSelectDirection 3); 0 otherwise. On 1 the place of the insertion point is kept as the
// mark the end of the temporary selection returns to (ENGSELBRACKET::hReturnMark), so the
// insertion point stays where it was in the word.
[[nodiscard]] int EdtSelectionAnchor();
// Whether the word beside the insertion point can be selected automatically: non-zero when either
// of the two character-pair tests of EdtWordSelectDirection finds word characters there.
[[nodiscard]] int EdtWordBeforeSelectable();
// Clears the sixteen attribute counters and the anchor's attribute mask.
void EdtClearSelectionCounters();
// Frees the four word marks of the automatic word selection.
void EdtFreeWordMarks();
// The horizontal positions of a block selection's two columns: the anchor's (its snapshot) and
// the insertion point's (the highlight cache, kept up to date at every cursor refresh).
void EdtBlockPositions(LONG* pxAnchor, LONG* pxCursor);
// Moves the cursor, without formatting, to the end of the selection that lies first in the text.
void EdtGotoSelectionStart();
// Moves the cursor to the marker (raw) and refreshes there, keeping the insertion marker.
void EdtGotoMarkRefresh(BYTE hMark);
// Refreshes at the cursor: the insertion marker follows it and the highlight is brought up to it;
// with the recount flag set the selection's attributes are counted again first.
void EdtRefreshCursor();

// The word and unit moves the modes use.
// Over codes to text forward (back); when none is found there or a break stops the step, the
// other way instead.
void EdtSkipToTextForward();
void EdtSkipToTextBack();
// To the start of the word holding the cursor (backward boundary of kind 3, then forward over
// codes to text) or its end (forward boundary of kind 0, then back over codes to text).
void EdtGotoWordStart();
void EdtGotoWordEnd();
// To the start of the sentence holding the cursor (fExtend: the walk may start on an end) and to
// its end; both give up after 1,000 characters.
void EdtSentenceStart(int fExtend);
void EdtSentenceEnd();
// Forward (1) to the end of the paragraph holding the cursor (just before its hard return or
// break, or the end of the text), or back (0) to its start.
void EdtParagraphBoundary(int fForward);

// The selection command routine: ends any selection (FrmEndSelection), sends SelectOn (or
// TableSelectOn when nTable is non-zero) with the mode and refreshes the side-panel list.
void CmdSelectOn(int nMode, int nTable);
// Its second form: TableSelectOn or SelectOnEmptyDoc.
void CmdSelectOnEmpty(int nMode, int nTable);
// Calls the SelectOn handler directly with the display held, without ending a selection first.
void CmdSelectOnQuiet(int nMode, int nTable);
