// prooftext.cpp: the text of a proofing run.
#include "engine/prooftext.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/proofcodes.h"
#include "engine/codewriter.h"
#include "engine/proofsteps.h"
#include "engine/readers.h"
#include "engine/textstore.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kRegionCode = 0x11D4;

// The text offset of a marker in the current text.
DWORD MarkOffset(BYTE h)
{
    const ENGMARK* pMark = EngMarkSlot(h);
    const DWORD cb = EngTextLength();
    if (pMark == nullptr)
        return EngTextCursorOffset();
    return pMark->dwDist >= cb ? 0 : cb - pMark->dwDist;
}

// Sets a marker to a text offset.
void SetMarkOffset(BYTE h, DWORD dwOffset)
{
    ENGMARK* pMark = EngMarkSlot(h);
    const DWORD cb = EngTextLength();
    if (pMark != nullptr)
        pMark->dwDist = dwOffset >= cb ? 0 : cb - dwOffset;
}

// A fresh run marker at the cursor, with flag 0x40.
void FreshRunMark(PRFRUN* pRun)
{
    if (pRun->hMark != 0)
        EngMarkFree(pRun->hMark);
    pRun->hMark = EngMarkSave();
    EngMarkSetFlag40(pRun->hMark);
}

// Moves the cursor to the reader's position and closes the reader.
void CursorToReader(CODEREADER* r)
{
    EngProofMoveTo(EngReaderOffset(r));
    EngReaderClear(r);
}

// From one 0x11D4 code to the next until, after one, the second region depth is 0 or the text
// has ended.
void WalkRegions()
{
    while (EngCallHook(g_engHooks.pfnFindCodeForward, 1, kRegionCode) == 0 && g_eng.wSecondRegionDepth != 0) {
    }
}

// Adds the units a converter wrote to n, never past the buffer.
UINT AddUnits(UINT n, UINT cWritten, UINT cSize)
{
    return std::min(cSize, n + std::min(cWritten, cSize - n));
}

// One call of the run's converter into the buffer from unit *pn on; results 0 and 3 add the
// units written to *pn. Answers the result, with the units written and the flags.
int ConvertAt(PRFRUN* pRun, CODEREADER* r, void* pBuffer, UINT cSize, UINT* pn, UINT* pcWritten, DWORD* pdwFlags)
{
    *pcWritten = 0;
    *pdwFlags = 0;
    BYTE* const pAt = static_cast<BYTE*>(pBuffer) + size_t(*pn) * pRun->pCvt->UnitSize();
    const int iResult = pRun->pCvt->Convert(r, pAt, cSize - *pn, pcWritten, pdwFlags);
    if (iResult == kPrfCvtText || iResult == kPrfCvtMore)
        *pn = AddUnits(*pn, *pcWritten, cSize);
    return iResult;
}

}  // namespace

UINT EngProofFillBuffer(PRFRUN* pRun, void* pBuffer, UINT cSize, WORD wKind)
{
    if (pRun->pCvt == nullptr)
        return 0;
    // (1) The step's end.
    const BYTE hFirst = EngMarkSave();
    BYTE hEnd = kEngMarkNone;
    if (wKind == kProofStepToEnd) {
        hEnd = EngMarkSave();
        if (ENGMARK* pEnd = EngMarkSlot(hEnd); pEnd != nullptr)
            pEnd->dwDist = 0;
    } else {
        (void)EngProofGotoStepEnd(pRun, wKind, kEngMarkNone);
        hEnd = EngMarkSave();
    }
    // (2) The step's start.
    EngMarkReturn(hFirst);
    if (wKind != kProofStepToEnd)
        EngProofGotoWord(pRun, wKind, kEngMarkNone);
    const BYTE hStart = EngMarkSave();
    // (3) The run's language, serials and marker, and the reader there.
    pRun->wLanguage = g_eng.wDocLanguage;
    pRun->awSerial[0] = pRun->awSerial[1] = g_eng.wToolsSerial;
    FreshRunMark(pRun);
    CODEREADER r{};
    (void)EngReaderOpenAt(&r, LONG(EngTextCursorOffset()));

    // (4) Convert until the reader is at or past the step's end: a cursor moved past it by a
    // paired region or a 0x11D4 walk never meets it exactly.
    UINT n = 0;
    int iResult = kPrfCvtEnd;
    bool fDone = false;
    while (!fDone && EngReaderOffset(&r) < MarkOffset(hEnd)) {
        UINT cWritten = 0;
        DWORD dwFlags = 0;
        iResult = ConvertAt(pRun, &r, pBuffer, cSize, &n, &cWritten, &dwFlags);
        switch (iResult) {
        case kPrfCvtText:
        case kPrfCvtMore:
        case kPrfCvtSkip:
        case kPrfCvtState:
            break;
        case kPrfCvtRestart:
            n = 0;
            break;
        case kPrfCvtPairRegion:
            if ((dwFlags & kPrfCvtFlagPair) != 0) {
                CursorToReader(&r);
                const DWORD dwEnd = MarkOffset(hEnd);
                while (g_eng.wPairDepth != 0 && !EngTextCursorAtEnd() && EngTextCursorOffset() <= dwEnd)
                    (void)EngCodeAdvance();
                (void)EngReaderOpenAt(&r, LONG(EngTextCursorOffset()));
                n = 0;
            }
            break;
        case kPrfCvtRegion11D4:
            CursorToReader(&r);
            WalkRegions();
            (void)EngReaderOpenAt(&r, LONG(EngTextCursorOffset()));
            n = 0;
            fDone = MarkOffset(hEnd) < EngTextCursorOffset();
            break;
        default:
            fDone = true;
            break;
        }
    }

    // (5) Finishing.
    SetMarkOffset(pRun->hMark, EngReaderOffset(&r));
    pRun->fMoved = 1;
    EngReaderClear(&r);
    if (iResult == kPrfCvtLast && wKind != kProofStepToEnd)
        n = 0;
    EngMarkReturn(hStart);
    pRun->fMoved = 0;
    pRun->cResult = n;
    EngMarkFree(hEnd);
    return n;
}

UINT EngProofStep25(PRFRUN* pRun, void* pData, UINT cValue)
{
    return EngProofFillBuffer(pRun, pData, cValue, kProofStepToEnd);
}

namespace {

// A marker that lies before the cursor moves to it.
void NotBeforeCursor(BYTE h)
{
    if (EngMarkCompare(h) == 1)
        EngMarkUpdate(h);
}

// Where the text around the cursor is read: C at the cursor, E two words on, W at the start of
// the word at the cursor; the cursor ends two words before W.
struct CONTEXTMARKS {
    BYTE hC;
    BYTE hE;
    BYTE hW;
};

CONTEXTMARKS PlaceContextMarks()
{
    CONTEXTMARKS m{};
    m.hC = EngMarkSaveBefore();
    // Two words on: over the separator between them, then to the end of the next word.
    for (int i = 0; i < 2; ++i) {
        if (!EngTextCursorAtEnd() && EngCodeIsWordChar(EngCodePeek(), kEngWordAfter) == 0)
            (void)EngCodeAdvance();
        (void)EngProofWordForward();
    }
    m.hE = EngMarkSaveBefore();
    EngMarkSeek(m.hC);
    (void)EngProofSkipCodes(kProofSkipPassPair | kProofSkipPassOpen);
    EngCallHook(g_engHooks.pfnFinishEditReset);
    m.hW = EngMarkSaveBefore();
    for (int i = 0; i < 2; ++i) {
        if (EngTextCursorOffset() != 0 && EngCodeIsWordChar(EngCodePeekBack(), kEngWordBefore) == 0)
            (void)EngCodeRetreat();
        EngProofWordBack();
    }
    EngCallHook(g_engHooks.pfnFinishEditReset);
    NotBeforeCursor(m.hC);
    NotBeforeCursor(m.hE);
    NotBeforeCursor(m.hW);
    return m;
}

// A busy run's answer 9 of kind 2 with a new serial: the state code the converter has just read
// (before the reader) gives way to a kind 0 code carrying the new serial and the run's second
// stored serial; the run takes the new serial.
void RestampSerial(PRFRUN* pRun, CODEREADER* r, WORD wSerial)
{
    CursorToReader(r);
    if (EngCode5FD4KindBefore(TRUE) != kToolsStateNone) {
        (void)EngCodeRetreat();
        (void)EngCode5FD4DropAfter();
    }
    const TOOLSSTATECODE rec{kToolsKindSerials, pRun->bState, wSerial, pRun->awSerial[1]};
    (void)EngPutCode5FD4From(rec);
    (void)EngCodeAdvance();
    pRun->awSerial[0] = pRun->awSerial[1] = wSerial;
    (void)EngReaderOpenAt(r, LONG(EngTextCursorOffset()));
}

// A busy run's answer 10 before the cursor's position is known: the 0x11D4 regions at the
// reader are bracketed by a kind 2 and a kind 3 code with the run's state mask, and reading
// goes on after them.
void BracketRegions(PRFRUN* pRun, CODEREADER* r)
{
    CursorToReader(r);
    (void)EngPutCode5FD4(kToolsKindOpen, pRun->bState);
    WalkRegions();
    (void)EngPutCode5FD4(kToolsKindClose, pRun->bState);
    (void)EngCodeAdvance();
    (void)EngReaderOpenAt(r, LONG(EngTextCursorOffset()));
}

}  // namespace

UINT EngProofFillContext(PRFRUN* pRun, void* pBuffer, UINT cSize, int* piWordLength, int* piTailLength)
{
    *piWordLength = -1;
    *piTailLength = -1;
    if (pRun->pCvt == nullptr)
        return 0;
    const CONTEXTMARKS m = PlaceContextMarks();
    if (pRun->fBusy != 0 && (pRun->bState & ~g_eng.bToolsActive) != 0) {
        (void)EngPutCode5FD4(kToolsKindClose, pRun->bState);
        (void)EngCodeAdvance();
    }
    pRun->wLanguage = g_eng.wDocLanguage;
    pRun->awSerial[0] = pRun->awSerial[1] = g_eng.wToolsSerial;
    FreshRunMark(pRun);

    BYTE* const pOut = static_cast<BYTE*>(pBuffer);
    const UINT cbUnit = pRun->pCvt->UnitSize();
    UINT n = 0;
    LONG lWordPos = -1;     // n when the reader reached W
    LONG lCursorPos = -1;   // n when the reader reached C
    int iResult = kPrfCvtEnd;
    CODEREADER r{};
    (void)EngReaderOpenAt(&r, LONG(MarkOffset(pRun->hMark)));
    for (;;) {
        // Read until a result or E finishes. W, C and E are reached once the reader is at or
        // past them: a region step may carry it beyond a marker.
        bool fDone = false;
        while (!fDone) {
            const DWORD dwAt = EngReaderOffset(&r);
            if (lWordPos < 0 && dwAt >= MarkOffset(m.hW))
                lWordPos = LONG(n);
            if (lCursorPos < 0 && dwAt >= MarkOffset(m.hC))
                lCursorPos = LONG(n);
            if (dwAt >= MarkOffset(m.hE))
                break;
            UINT cWritten = 0;
            DWORD dwFlags = 0;
            iResult = ConvertAt(pRun, &r, pBuffer, cSize, &n, &cWritten, &dwFlags);
            switch (iResult) {
            case kPrfCvtText:
            case kPrfCvtMore:
            case kPrfCvtSkip:
                break;
            case kPrfCvtRestart:
                n = AddUnits(n, cWritten, cSize);
                if (lCursorPos >= 0)
                    fDone = true;
                else
                    n = 0;
                break;
            case kPrfCvtPairRegion:
                if ((dwFlags & kPrfCvtFlagPair) == 0)
                    break;
                if (lCursorPos >= 0) {
                    fDone = true;
                    break;
                }
                CursorToReader(&r);
                while (g_eng.wPairDepth != 0 && !EngTextCursorAtEnd() &&
                       EngTextCursorOffset() <= MarkOffset(m.hE))
                    (void)EngCodeAdvance();
                n = 0;
                (void)EngReaderOpenAt(&r, LONG(EngTextCursorOffset()));
                break;
            case kPrfCvtState: {
                if (pRun->fBusy == 0)
                    break;
                const BYTE bKind = PrfCvtStateKind(dwFlags);
                const WORD wSerial = PrfCvtStateSerial(dwFlags);
                if (bKind == kToolsKindSerials)
                    pRun->awSerial[0] = pRun->awSerial[1] = wSerial;
                else if (bKind == kToolsKindOpen && wSerial != pRun->awSerial[1])
                    RestampSerial(pRun, &r, wSerial);
                else if (bKind == kToolsKindOpen || bKind == kToolsKindClose)
                    EngProofCloseStretch(pRun, &r, FALSE);
                break;
            }
            case kPrfCvtRegion11D4:
                if (lCursorPos >= 0 || pRun->fBusy == 0) {
                    fDone = true;
                    break;
                }
                BracketRegions(pRun, &r);
                n = 0;
                fDone = MarkOffset(m.hE) < EngTextCursorOffset();
                break;
            default:   // 1, 2, 4, 7 and above 10
                fDone = true;
                break;
            }
        }
        // Finishing this reading.
        SetMarkOffset(pRun->hMark, EngReaderOffset(&r));
        pRun->fMoved = 1;
        EngReaderClear(&r);
        if (lWordPos < 0) {
            // W was never reached: read again from W.
            EngMarkSeek(m.hW);
            SetMarkOffset(pRun->hMark, EngTextCursorOffset());
            n = 0;
            lCursorPos = -1;
            (void)EngReaderOpenAt(&r, LONG(MarkOffset(pRun->hMark)));
            continue;
        }
        *piWordLength = int(n) - int(lWordPos);
        EngMarkSeek(m.hW);
        pRun->fMoved = 0;
        if (lCursorPos >= 0) {
            *piTailLength = int(n) - int(lCursorPos);
            break;
        }
        if (UINT(*piWordLength) == n || iResult != kPrfCvtLast) {
            n = 0;
            *piWordLength = *piTailLength = 0;
            break;
        }
        // The cursor lies beyond what the buffer took: keep the word read so far at the
        // buffer's start and read on from the run's marker.
        const UINT cWord = UINT(*piWordLength);
        std::memmove(pOut, pOut + size_t(n - cWord) * cbUnit, size_t(cWord) * cbUnit);
        n = cWord;
        lWordPos = 0;
        (void)EngReaderOpenAt(&r, LONG(MarkOffset(pRun->hMark)));
    }
    if (iResult == kPrfCvtLast && *piTailLength > 0) {
        *piWordLength -= *piTailLength;
        n -= UINT(*piTailLength);
        *piTailLength = 0;
    }
    pRun->cWordLength = UINT(std::max(*piWordLength, 0));
    EngMarkFree(m.hW);
    EngMarkFree(m.hC);
    EngMarkFree(m.hE);
    return n;
}
