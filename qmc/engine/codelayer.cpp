// codelayer.cpp: small services of the code layer.
#include "engine/codelayer.h"

#include "engine/fmtstaterec.h"

#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/breaks.h"
#include "engine/codelist.h"
#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

namespace {

// Serves the formatter and the commands from the shared state in g_eng and g_fmt, mostly by moving
// the one text cursor. EngMovePageBreakPair ties several services together: it searches forward
// for the opening code, walks back with EngBackOverSoftBreaks and finishes in
// EngWritePageBreakPair. Code that moves the cursor on trial takes a marker first and then either
// returns through it or frees it. EngDispatchByKind and EngApplyTokenPair move no cursor
// themselves; they work on records and leave the rest to hooks.
constexpr BYTE kFmtScanRunning = 0x01;
constexpr BYTE kColumnModeBoth = 0x03;
constexpr BYTE kBreakTableCodeFlags = 1;
constexpr WORD kTableCheckWord = 0xFFFF;

bool ColumnNeedsRecheck(UINT uFlags)
{
    if (g_eng.doc.bColumns == 0)
        return false;
    // Bit 0x02 vetoes the column bit: flags 0x04 and 0x0C pass this test, 0x06 does not.
    if ((uFlags & kEngBreakFlagColumns) == 0 || (uFlags & kEngBreakFlagTableA) != 0)
        return false;
    if (g_fmt.bColumnSuspend != 0)
        return false;
    if ((g_fmt.bColumnMode & kColumnModeBoth) != kColumnModeBoth)
        return false;
    return g_fmt.wColumnRecordId != g_fmt.wDocColumnId;
}

}  // namespace

int EngBreakCheckColumns(UINT uFlags)
{
    if ((g_fmt.bFormatScan & kFmtScanRunning) != 0)
        return kEngBreakGoOn;
    if (ColumnNeedsRecheck(uFlags)) {
        // The marker is freed before the answer is looked at, so neither outcome keeps it
        // occupied. A passed check does not end the function; the table tests below still run.
        const BYTE hKept = EngMarkHere();
        const int nCheck = EngCallHook(g_engHooks.pfnColumnRecheck, 0, hKept);
        EngMarkFree(hKept);
        if (nCheck != 0)
            return kEngBreakStop;
    }
    if ((g_eng.doc.bTableState & kEngTableSelShown) == 0)
        return kEngBreakGoOn;
    if ((uFlags & (kEngBreakFlagTableA | kEngBreakFlagTableB)) != 0) {
        // Copied before writing: the writer may move the buffer's contents.
        const BYTE abData[2] = {g_eng.pText->pBufStart[0], g_eng.pText->pBufStart[1]};
        EngPutVarCode(kEngBreakTableCode, kBreakTableCodeFlags, abData, sizeof abData);
        return kEngBreakWroteCode;
    }
    return EngCallHook(g_engHooks.pfnTableCheck, 0, kTableCheckWord) != 0 ? kEngBreakStop : kEngBreakGoOn;
}

void EngWritePageBreakPair()
{
    // Each writer leaves the cursor in front of what it wrote, so the pair is written back to
    // front.
    EngPutVarCodeClosing(kEngPageBreakClose, 0, nullptr);
    EngInsertByte(kEngHardPage);
    EngPutVarCode(kEngPageBreakOpen, kEngPageBreakFlags, nullptr, 0);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

int EngBackOverSoftBreaks()
{
    (void)EngBackToLineStart();
    for (;;) {
        const WORD wBefore = EngCodePeekBack();
        if (wBefore == 0)
            return 1;
        // A double negative: 0 from EngIsNotHardBreak means the code is a hard break, and the
        // cursor stays just after it.
        if (EngIsNotHardBreak(wBefore) == 0)
            return 0;
        if (EngCallHook(g_engHooks.pfnBackOneLine, 1) == kEngLineAtTop)
            return 1;
    }
}

void EngMovePageBreakPair()
{
    (void)EngGotoTop();
    (void)EngMarkDirtyHere();
    // A successful search ends after the opening code, so one step back puts the cursor in front
    // of it. A failed one leaves the cursor at the end of the text, and the walk back starts
    // there.
    if (EngFindNextCodeWord(LOBYTE(kEngPageBreakOpen), HIBYTE(kEngPageBreakOpen)) == 0)
        (void)EngCodeRetreat();
    // Back to a line the formatter has not yet made valid. At the top of the text no further step
    // is possible, so the walk ends there even with a valid line.
    for (;;) {
        (void)EngBackOverSoftBreaks();
        // Marked before EngDirtyClear, and wLineValid is read only after it. A valid line sends
        // the cursor back to this marker for another step; an invalid one keeps the cursor where
        // it is.
        const BYTE hHere = EngMarkHere();
        (void)EngDirtyClear();
        if (g_eng.wLineValid == 0) {
            EngMarkFree(hHere);
            break;
        }
        EngMarkReturn(hHere);
        // A 0 from the retreat does not end the walk by itself; bAtEnd must be set too. The same
        // flag reports the top here and the end of the text in the forward loop below.
        if (EngCodeRetreat() == 0 && g_eng.bAtEnd)
            break;
    }
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (g_eng.bAtEnd || wCode == kEngPageBreakOpen)
            break;
        if (EngCodeAllowedHere(LOBYTE(wCode), HIBYTE(wCode)) == 0)
            break;
        (void)EngCodeAdvance();
    }
    (void)EngDirtySet();
    EngWritePageBreakPair();
}

void EngRequestRedrawFromTop()
{
    const BYTE hHere = EngMarkHere();
    (void)EngGotoTop();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    // The cursor is put back before EngFinishEdit, so the edit is finished at the old position and
    // not at the top.
    EngMarkReturn(hHere);
    EngFinishEdit();
}

int EngDispatchByKind(const BYTE* pRecord, DWORD cbRecord)
{
    if (pRecord == nullptr || cbRecord < kEngRecHeader)
        return -1;
    // The length is stored low byte first: bytes 0x10, 0x02 give 0x0210, which is 528.
    const DWORD cbData = DWORD(pRecord[2] | (pRecord[3] << 8));
    // The subtraction cannot wrap, because the test above ensures at least 4 bytes. A 10-byte
    // record may state up to 6 data bytes; surplus bytes after the data are accepted.
    if (cbData > cbRecord - kEngRecHeader)
        return -1;
    const BYTE* pData = pRecord + kEngRecHeader;
    switch (pRecord[0]) {
    case kEngRecDisplay:
        return EngCallHook(g_engHooks.pfnTakeRecordData, -1, pData, cbData);
    case kEngRecLinkedFile:
        return EngCallHook(g_engHooks.pfnTakeLinkedFileData, 1, pData, cbData);
    case kEngRecEquation:
        return EngCallHook(g_engHooks.pfnTakeEquationData, 1, pData, cbData);
    default:
        return 0;
    }
}

namespace {

SHORT TokenShort(const CQMToken* pToken, UINT i)
{
    return pToken != nullptr && pToken->HasParam(i) ? SHORT(pToken->ParamValue(i)) : SHORT(0);
}

}  // namespace

void EngApplyTokenPair(ENGFMTPAIRREC* pRecord, const CQMToken* pToken)
{
    const BYTE bMode = pRecord->bMode & kEngPairModeMask;
    if (bMode > 1)
        return;
    const SHORT sSaved1 = pRecord->s1;
    const BYTE bSavedMode = pRecord->bMode;
    pRecord->s1 = 0;
    pRecord->bMode |= kEngPairModeAsking;
    SHORT sCur1 = 0;
    SHORT sCur2 = 0;
    EngCallHook(g_engHooks.pfnCurrentValuePair, pRecord, &sCur1, &sCur2);
    // Must come before the arithmetic: the relative case adds to the old s1, which was cleared for
    // the question.
    pRecord->s1 = sSaved1;
    pRecord->bMode = bSavedMode;
    const SHORT sParam1 = TokenShort(pToken, 1);
    const SHORT sParam2 = TokenShort(pToken, 2);
    // Either relative bit is enough. With s1 100, parameter 30 and a current value of 20, the
    // relative result is 110; the absolute result is 30.
    if ((pRecord->bRel1 & kEngPairRelative) == 0)
        pRecord->s1 = sParam1;
    else
        pRecord->s1 = SHORT(pRecord->s1 + sParam1 - sCur1);
    pRecord->bFlags |= kEngPairFirstSet;
    // Mode 1 ignores bRel2 and the old s2: parameter 500 at position value 120 stores 380.
    if (bMode == 1)
        pRecord->s2 = SHORT(sParam2 - EngCallHook(g_engHooks.pfnCursorPositionValue, 0));
    else if ((pRecord->bRel2 & kEngPairRelative) == 0)
        pRecord->s2 = sParam2;
    else
        pRecord->s2 = SHORT(pRecord->s2 + sParam2 - sCur2);
    pRecord->bFlags |= kEngPairSecondSet;
}
