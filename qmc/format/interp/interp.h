// interp.h: the formatter's forward code interpreter: the continuation actions that end every
// call, the finishing of a step, the refusal of codes in sub-documents, break chances, and the
// small tests the interpreter's cases share.
#pragma once

#include "platform/win/wintypes.h"

// The continuation action of the interpreter and of every code handler (FmtFinishCode).
enum FMTACTION : int {
    ActMove = 0,               // move over the code (also any value not listed)
    ActDelete = 1,             // delete the code without a trace; result 0x20
    ActDeleteNested = 2,       // delete it with what it encloses; result 0x20
    ActIgnore = 3,             // set its ignored bit (delete a code that has none), move over it
    ActRewrap = 4,             // re-establish the line or wrap it; result 5
    ActInterpretNext = 5,      // interpret the code after the cursor at once (nested)
    ActStepBack = 6,           // report the code before the cursor; do not move
    ActDropped = 7,            // the case removed the code itself; result 0x20
    ActDeleteInBracket = 8,    // as ActDeleteNested, inside a deletion bracket for 0xD1/0x16, 0xE1/0x22
    ActStay = 0x20,            // finish without moving
};
// Results of FmtInterpretCode beside the word of the code moved over.
inline constexpr int kFmtInterpRestart = 5;    // the text changed: read the code again
inline constexpr int kFmtInterpGone = 0x20;    // the code is gone or stays

// Bits of FMTSTATE::interpFlags the interpreter sets (format/fmtstate.h has the others).
inline constexpr BYTE kFmtInterpNested = 0x01;   // a code is interpreted through ActInterpretNext
inline constexpr BYTE kFmtInterpDropped = 0x02;  // a case removed its code itself

// Interprets the function code after the cursor (bCode is a copy of its first byte; the rest is
// read from the text) and ends with a continuation action. *pOut receives the code word (lead
// byte low, subgroup high for multi-byte codes) or the code an action reports. Answers 5 to
// have the caller read the code again, 0x20 when the code is gone or stays, else the word of
// the code moved over. The caller raised interpDepth; every call lowers it exactly once.
int FmtInterpretCode(BYTE bCode, WORD* pOut);
// Performs continuation action iAction on the code after the cursor; the result as above. With
// replay set the actions that delete or mark (1, 2, 3, 8) only move over the code.
int FmtFinishCode(int iAction, WORD* pOut);
// 1 while the interpreter only tracks state: step flag 0x08 is clear and the cursor lies at or
// beyond the end of the reformat range; else 0.
// Whether the cursor lies at or beyond the end of the reformat range (distances to the end of the
// text; the range runs from dwDirtyStart toward the end for dwDirtyExtent bytes); with no range
// pending (both 0) everything does.
[[nodiscard]] bool FmtPastDirtyRange();
[[nodiscard]] int FmtReplayNow();
// Whether the line being laid out is one whose text changed, replayed past the range's end: it
// was laid out before and began before the end of the reformat range, which ends inside it. Such
// a line that runs past its limit is wrapped as inside the range (typed text pushes its last word
// down): its stored end no longer holds.
[[nodiscard]] bool FmtWrapsEditedLine();

// 1 when the code (lead byte, subgroup) may not act in the current sub-document, else 0.
[[nodiscard]] int FmtCodeRefusedHere(BYTE bCode, BYTE bSubgroup);
// Whether the forward step passes an attribute code (0xF2, 0xF3; lead byte, subgroup) here
// without counting it: inside deleted text kept for undo, refused in this sub-document, or hidden
// in the web view. Every other attribute code is counted, also one it marks ignored because it
// changed nothing (a second bold on inside bold): the step back takes back what was counted.
[[nodiscard]] bool FmtAttrCodeUncounted(BYTE bCode, BYTE bSubgroup);
// The context bits of the current sub-document kind with the column, table and protection bits.
[[nodiscard]] WORD FmtRefusalContext();

// Counts a break chance for the soft spaces, hyphens, returns and the breaks that are not soft
// (also in replay) and records the line's break chance when the text so far would have fitted
// on the previous line.
void FmtNoteBreakChance(WORD wCode, int replay);
// Re-establishes the line start or wraps the line: 1 when the place or the text changed (the
// caller reads the code again), 0 when the wrap changed nothing.
int FmtWrapForRestart();
// Backs up to the line start and returns, while fmtMode 0x40 is set and no wrap runs: 1; else 0.
int FmtReestablishLineStart();
// With fmtMode 0x02 set: re-establishes or wraps the line, lowers interpDepth and answers 5;
// else 0.
int FmtRewrapIfPending();
// 1 while a setting code that changes nothing must be kept (edits suppressed, the view's keep
// bit, protection, sub-document kind 15, pairing kind 6 after the cursor, protection modes).
[[nodiscard]] int FmtKeepRedundantCodes();
// Inserts the break 0xB9 in front of a paragraph-level setting when the line has begun: 5; else 0.
int FmtBreakBeforeSetting();
// 1 when the line holds text or a temporary indent is in force.
[[nodiscard]] int FmtLineHasText();
// The setting-code protocol for one value of cb bytes that a setting code carries at pNew:
// with bBreakFirst (a paragraph-level setting) and replay 0 a break first goes in front of the
// code (ActInterpretNext: the break is interpreted at once); a value equal to the setting in
// force (pCurrent) is redundant (ActDelete) unless FmtKeepRedundantCodes answers 1; otherwise
// the value in force is written into the saved area (pSaved, cbSaved bytes; not in replay,
// where the area already holds it, nor when the area is too short) and the new value becomes
// current (ActMove).
int FmtApplySetting(int replay, bool bBreakFirst, BYTE* pCurrent, const BYTE* pNew, UINT cb, BYTE* pSaved,
                    UINT cbSaved);
// One value of a setting code for FmtApplySettingFields: cb bytes, the setting in force at
// pCurrent, the code's value at pNew, and where the saved area keeps it (null: no room).
struct FMTSETFIELD {
    BYTE* pCurrent;
    const BYTE* pNew;
    UINT cb;
    BYTE* pSaved;
};
enum : UINT {
    kFmtSetBreakFirst = 0x01,   // a paragraph-level setting: a break goes in front first
    kFmtSetKeepSame = 0x02,     // a code repeating the values in force is kept and applied
};
// The setting-code protocol for a code that carries several values: as FmtApplySetting, with
// the code redundant only when every value equals the one in force.
int FmtApplySettingFields(int replay, UINT uFlags, const FMTSETFIELD* pFields, UINT nFields);
// Inserts a byte after the cursor keeping the side of the document's edit marker.
void EngInsertByteKeepMark(BYTE b);
// The guard on the breaks the formatter puts in front of the code after the cursor: true while a
// break may go in. A code may need a break in each column of a set and a page break before it
// acts; more breaks in front of one code, one after the other (a break put in and taken out
// again and again counts each time), is a loop of the layout that would grow the text or never
// end: the break is refused, the fault reported (notice kFmtNoticeLayoutLoop) and counted
// (FMTSTATE::cLayoutLoops), and the caller lets the code act where it stands. The last eight
// codes that took breaks are counted each on its own, so codes that take breaks by turns are
// caught as well.
[[nodiscard]] bool FmtBreakInFrontAllowed();
// After a forward step: the codes the cursor has now passed took their breaks and acted, so their
// counts are dropped. A later pass over the text (an edit before them) puts their breaks in
// again without counting toward a loop.
void FmtBreakGuardPassed();
inline constexpr WORD kFmtNoticeLayoutLoop = 0x0101;
inline constexpr WORD kFmtMaxBreaksInFront = 26;   // a break in each of 24 columns, a page break, one more
// 0 when the code's first n packet ids are present and nonzero (always for n = 0), else 2.
[[nodiscard]] int FmtCodeHasPacketIds(UINT n, const BYTE* pFlags, UINT cbCode);
