// inshandlers.h: the default and particular apply, match and insert handlers of code insertion,
// the order of codes at one position, counterparts and restore codes, collected codes, state
// codes, the open-code stack and the attribute families.
#pragma once

#include "engine/codeinsert.h"

#include <vector>

// ---- Counterparts and order -----------------------------------------------------------------------

// The code that undoes wCode of kind bKind: 0xF2<->0xF3, 0xFB<->0xFC, kind 1 flips subgroup bit
// 0x01, kind 2 flips bit 0x02, any other code is its own.
WORD EngCodeCounterpart(WORD wCode, BYTE bKind);
// The rank of a code among codes at one position: the order byte, less 6 for 0xF3, kind 6,
// kind 1 with an odd subgroup and kind 2 with subgroup bits 0x02 set and 0x01 clear (not 0x06DD).
int EngCodeOrder(WORD wCode, BYTE bKind);
// 1 when B's rank is below A's, -1 when above, 0 when equal; 1 always for A 0x04DD and B 0x03D1
// or 0x02D8.
int EngCompareCodeOrder(WORD wA, WORD wB, BYTE bKindA, BYTE bKindB);
// Kind 6 -1, kind 7 1; else 0 when the counterpart equals the word, 1 below, -1 above.
int EngCompareToCounterpart(WORD wCode, BYTE bKind);

// The first listed id of a variable-length code's data buffer (flags byte first, cbData bytes),
// 0 without a list, with an empty one or a buffer too short to hold it.
WORD EngFirstListedId(const BYTE* pData, UINT cbData);

// ---- Kinds after the cursor ----------------------------------------------------------------------------

// The flags byte of the variable-length code after the cursor; 0 for any other code and at the end.
BYTE EngCodeFlagsAfter();
// Replaces the low three bits of the flags byte of the variable-length code after the cursor.
void EngSetKindAfter(BYTE bKind);

// ---- Placing by order ----------------------------------------------------------------------------------

// Moves forward to where a code of word wCode and kind bKind goes among the codes at the cursor
// (nothing for a level-1 code). hStop (255 none) stops the walk at a marker; fScanOnly leaves
// the formatter's state alone.
void EngSeekCodePlace(WORD wCode, BYTE bKind, BYTE hStop, BOOL fScanOnly);
// 1 when a non-neutral code stands before the partner of wCode or the marker, else 0.
int EngLinkRangeHasContent(WORD wCode, BYTE hMark);

// ---- State codes and collected codes ------------------------------------------------------------------

// 0 for the codes whose value holds until changed (restored at a selection's end), else 1.
int EngIsNotStateCode(WORD wCode);
// Appends a copy of the code after the cursor to the buffer; the text and cursor stay. 0, or 1
// when memory runs out (nothing appended).
int EngCollectCodeAfter(INSCODEBUF* pBuf);
// The newest copy of word wCode and kind bKind in the record's collected buffer, or null.
BYTE* EngFindCollectedCode(CODEINSERT* pRec, WORD wCode, BYTE bKind);
// Removes the copy of the counterpart (kind 0: the word with kind 6); 0, or 1 when none.
int EngDropCollectedCode(CODEINSERT* pRec, WORD wCode, BYTE bKind);
// Appends one state code at cbSource of pBuffer to it (6144 bytes); see inshandlers.cpp.
// Answers 1 when collected, 0 when refused.
inline constexpr UINT kStateBufferSize = 6144;
int EngCollectStateCode(BYTE* pBuffer, UINT* pcbUsed, UINT cbSource, BYTE bGroup, BYTE bSubgroup, UINT cbSize, UINT cbContextStart);

// ---- Open-code stack and values in force -----------------------------------------------------------

// Searches the document's stack of open codes from the newest entry down (subgroup 0xFF matches
// every subgroup of the group): 4 with the value and index stored, else the formatter's own
// window of the newest open codes (FmtCodeStackFind: 2 there, 1 on no stack).
int EngCodeStackFind(WORD wCode, DWORD* pdwValue, WORD* piIndex);
// The overflow service of the formatter's window of open codes: takes the entry the full window
// gives up (its oldest) into the document's stack of open codes as that stack's newest entry,
// growing the stack on the engine heap. 0, or -1 with nothing changed when it cannot grow.
int EngCodeStackOverflow(WORD wCode, DWORD dwValue);
// Removes the newest entry of wCode from the document's stack of open codes: 0, or -1 when it
// holds none.
int EngCodeStackDrop(WORD wCode);
int EngCodeStackHas(WORD wCode);
// The state test of a code word: 0x00DD is in effect when the packet wFirstId (its first listed
// id) has a cache entry with a position; 0x0AD4 and 0x0CD4 while their name states are set;
// 0x26D4, 0x34D4 and 0x42D4 while bit 0x01 of their state bytes is set; any other word never.
int EngCodeStateTest(WORD wCode, WORD wFirstId);
// Whether the record's code is in effect at the cursor: the state test of wCode (of the record's
// counterpart, its opening member, for a closing member: kInsAdjustedLower) with the record's
// first listed id.
int EngCodeIsInEffect(const CODEINSERT* pRec, WORD wCode);
// Writes the value in force as a restore copy (kind 6) where the code goes by order. 0 when the
// code is on no open-code stack (nothing written), else 1.
int EngFindValueInForce(CODEINSERT* pRec);
// The page-code step of the default apply.
int EngApplyPageCode(CODEINSERT* pRec, const CODEPROPS* pProps);

// ---- Code images and restating --------------------------------------------------------------------

// A code as the image writer takes it: group (or lead byte), subgroup (a fixed-length code's
// first body byte), size argument and data buffer (flags, list and data of a variable-length
// code; the body of a fixed-length one; empty for a single byte).
struct ENGCODEIMAGE {
    BYTE bGroup = 0;
    BYTE bSubgroup = 0;
    UINT wSize = 0;
    std::vector<BYTE> buf;
};
// The image of the whole code copy [p, p + cb) (a damaged copy, or one that is not exactly one
// code: false). A variable-length code's extra area is not carried.
[[nodiscard]] bool EngCodeImageOf(const BYTE* p, UINT cb, ENGCODEIMAGE* pOut);
// EngWriteCodeImage of an image.
int EngWriteImage(const ENGCODEIMAGE& img, BOOL fFlaggedOnly, BYTE hMark);
// The record's saved position at the cursor: its saved marker moved here, or, when it has none
// and the insertion marker lies after the cursor, a new one (EngMarkSaveBefore).
void EngRecSaveMarkHere(CODEINSERT* pRec);

// Restates one code of the record's reference block (pCopy, cbCopy bytes; wCode its word, bKind
// its kind). An 0xF2 code counts only while its attribute is on (g_fmt.wAttrMask) and goes
// straight to the writing. Other codes of kinds other than 1 and 2 count only while on an
// open-code stack: mode 1 writes the value in force as a restore copy (EngFindValueInForce's
// way); mode 0 places the code by order up to the saved marker and, still on a stack, writes a
// restore copy (kind 6) there, the cursor returning. Kinds 1 and 2 count only when the
// counterpart sorts below the code and the pair's state test (of the counterpart's word) says
// yes. Writing: mode 1 writes the code itself at the insertion marker; mode 0 places its
// counterpart by order (unless kEngInsModeNoPlace) and writes it at the insertion marker while
// the attribute is on or the state test says yes, the cursor returning. Answers 0.
int EngReapplyCode(CODEINSERT* pRec, WORD wCode, BYTE bKind, const BYTE* pCopy, UINT cbCopy, int nMode);
// The restating steps handed to EngRestateCodes with the record as context: modes 0 and 1.
int EngReapplyHere(void* pRec, WORD wCode, BYTE bKind, const BYTE* pCopy, UINT cbCopy);
int EngReapplyAtMark(void* pRec, WORD wCode, BYTE bKind, const BYTE* pCopy, UINT cbCopy);
// Restates every code of the record's reference block through the step (nothing without one).
void EngRestateRecord(CODEINSERT* pRec, int (*pfnStep)(void*, WORD, BYTE, const BYTE*, UINT));
// The 0xDD state mark: the 0x0ADD/0x0BDD pair carrying the value (EngInsertCodePairDD0A).
void EngMarkDDState(BYTE bValue);

// ---- Attributes -----------------------------------------------------------------------------------------

// The members of an attribute's family ended by 255, or null (attributes 7-15).
const BYTE* EngAttributeFamily(BYTE bAttribute);
// Sets attribute bAttribute by the code bCode over the selection: nothing when the mask already
// says so; an equal code in the run after the cursor is deleted instead; else the counterpart is
// written at the range end, unless a code of the attribute in the run of attribute codes after
// the cursor already gives the state in force there (EdtAttrOnAhead).
void EngAttributeSet(BYTE bCode, BYTE bAttribute, CODEINSERT* pRec, BOOL fRunning);
// Switches off the other members of the family of the record's attribute, through the editing
// layer's attribute writer or through EngAttributeSet.
void EngAttributeFamilyOff(CODEINSERT* pRec, BOOL fThroughEditing);

// ---- Handlers ------------------------------------------------------------------------------------------

int EngApplyCodeDefault(CODEINSERT* pRec, const CODEPROPS* pProps);
int EngInsertCodeDefault(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngMatchDeleteOld(CODEINSERT* pRec, WORD wCode);
int EngMatchInPairedRegion(CODEINSERT* pRec);
int EngMatchKindThree(CODEINSERT* pRec, WORD wCode);
int EngMatch16D3(CODEINSERT* pRec, WORD wCode);
int EngMatchD9(CODEINSERT* pRec, WORD wCode);
int EngMatchLink(CODEINSERT* pRec, WORD wCode);
int EngInsNotifyStyles(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngInsertAttribute(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyAttribute(CODEINSERT* pRec, const CODEPROPS* pProps);
int EngInsertValuePair(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyValuePair(CODEINSERT* pRec, const CODEPROPS* pProps);
int EngInsert02D2(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApply08D3(CODEINSERT* pRec, const CODEPROPS* pProps);
int EngInsert20E1(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyE1(CODEINSERT* pRec, const CODEPROPS* pProps);
int EngInsertD6(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngInsertNote(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngInsertDF(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
// The named states: with the state set, the older code of the name (0x0AD4 looked for back,
// 0x0BD4 forward; 0x0CD4 back, 0x0DD4 forward) is either answered by its partner carrying the
// old name at the cursor (when the names differ) or deleted; then the code goes in with the
// record's data. The 0x0AD4 insert writes nothing when no older code is found.
int EngInsertNamed0AD4(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyNamed0AD4(CODEINSERT* pRec, const CODEPROPS* pProps);
int EngInsertNamed0CD4(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyNamed0CD4(CODEINSERT* pRec, const CODEPROPS* pProps);
// The link codes 0x00DD and 0x02DD: a 0x00DD that is not in effect first restates its style's
// codes at the saved position (EngReapplyHere), then the default insert; the apply of 0x00DD
// does nothing while it is in effect, else restates them at the range end (EngReapplyAtMark)
// and runs the default apply; 0x02DD in outline mode or over a selection, while in effect,
// writes its counterpart at the range end, else the default apply.
int EngInsertLink(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyLink(CODEINSERT* pRec, const CODEPROPS* pProps);
// The annotations 0x04DD and 0x06DD: see inshandlers.cpp.
int EngInsertAnnotation(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyAnnotation(CODEINSERT* pRec, const CODEPROPS* pProps);
// The style codes 0x34D4 (with 0x35D4-0x37D4): see inshandlers.cpp.
int EngInsertStyleCodes(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngApplyStyleCodes(CODEINSERT* pRec, const CODEPROPS* pProps);
