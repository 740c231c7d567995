// prooftext.cpp: the text of a proofing run.
#include "engine/prooftext.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/proofsteps.h"
#include "engine/readers.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/codestep.h"

#include <algorithm>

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
    while (EngFindCodeForward(kRegionCode) == 0 && g_eng.wSecondRegionDepth != 0) {
    }
}

// Adds the units a converter wrote to n, never past the buffer.
UINT AddUnits(UINT n, UINT cWritten, UINT cSize)
{
    return std::min(cSize, n + std::min(cWritten, cSize - n));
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
    const UINT cbUnit = pRun->pCvt->UnitSize();
    UINT n = 0;
    int iResult = kPrfCvtEnd;
    bool fDone = false;
    while (!fDone && EngReaderOffset(&r) < MarkOffset(hEnd)) {
        UINT cWritten = 0;
        WORD wFlags = 0;
        iResult = pRun->pCvt->Convert(&r, static_cast<BYTE*>(pBuffer) + size_t(n) * cbUnit, cSize - n,
                                      &cWritten, &wFlags);
        switch (iResult) {
        case kPrfCvtText:
        case kPrfCvtMore:
            n = AddUnits(n, cWritten, cSize);
            break;
        case kPrfCvtSkip:
        case kPrfCvtState:
            break;
        case kPrfCvtRestart:
            n = 0;
            break;
        case kPrfCvtPairRegion:
            if ((wFlags & kPrfCvtFlagPair) != 0) {
                CursorToReader(&r);
                const DWORD dwEnd = MarkOffset(hEnd);
                while (g_eng.wPairDepth != 0 && !EngTextCursorAtEnd() && EngTextCursorOffset() <= dwEnd)
                    (void)FmtCodeAdvance();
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
