// proofscan.cpp: the code reader skips of the proofing scans.
#include "engine/proofscan.h"

#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/proofcodes.h"
#include "engine/proofsteps.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/codesize.h"

#include <algorithm>

namespace {

constexpr BYTE kLeadStop = 0xFF;   // a lead byte that ends a bracket run
constexpr UINT kFixedUnknown = 0xFFFF;

bool ReaderIsVarLead(BYTE b)
{
    return b >= kCodeVarFirst && b <= kCodeVarLast;
}

void Skip(CODEREADER* r, UINT n)
{
    if (n != 0)
        EngReaderBack(r, -LONG(n));
}

// The stored size of the variable-length code whose lead byte was just read, checked against
// the least size of a code and the end of the stream; 0 for a damaged code.
UINT VarSize(const CODEREADER* r)
{
    const UINT cb = EngReaderPeekWordAt(r, 1);
    if (cb == 0xFFFF || cb < kVarCodeMinSize)
        return 0;
    // Its last byte lies cb - 2 bytes after the position (the lead byte is behind it).
    if (EngReaderPeekByteAt(r, LONG(cb) - 2) < 0)
        return 0;
    return cb;
}

}  // namespace

UINT EngReaderCodeSize(CODEREADER* r, BYTE bLead)
{
    if (bLead >= 0x01 && bLead <= kCodeCharLast)
        return UINT(EngCharSize());
    if (bLead < kCodeVarFirst)
        return 1;
    if (ReaderIsVarLead(bLead))
        return VarSize(r);
    const BYTE cb = CrbctSize(bLead);
    return cb == 0 ? kFixedUnknown : cb;
}

int EngReaderSkipCodeRest(CODEREADER* r, BYTE bLead)
{
    if (bLead < kCodeVarFirst)
        return 0;
    if (!ReaderIsVarLead(bLead)) {
        const BYTE cb = CrbctSize(bLead);
        Skip(r, cb > 0 ? cb - 1u : 0u);
        return 0;
    }
    const UINT cb = VarSize(r);
    if (cb == 0) {
        Skip(r, 1);
        return -1;
    }
    Skip(r, cb - 1);
    return 0;
}

DWORD EngReaderSkipToPartner(CODEREADER* r, BYTE bGroup, BYTE bSub)
{
    DWORD cbSkipped = 0;
    for (;;) {
        const int b = EngReaderGetByte(r);
        if (b < 0)
            return cbSkipped;
        const BYTE bLead = BYTE(b);
        if (bLead == bGroup) {
            if (!ReaderIsVarLead(bLead) || bSub == 0xFF)
                return cbSkipped;
            if (EngReaderPeekByteAt(r, 0) == bSub) {
                (void)EngReaderGetByte(r);
                return cbSkipped;
            }
        } else if (bLead == kCodeBracket) {
            EngReaderSkipBracketRun(r);
            continue;
        }
        const UINT cb = EngReaderCodeSize(r, bLead);
        if (cb == 0 || cb == kFixedUnknown)
            return cbSkipped;   // a damaged code ends the scan as the end does
        Skip(r, cb - 1);
        cbSkipped += cb;
    }
}

void EngReaderSkipBracketRun(CODEREADER* r)
{
    const UINT cbBracketRest = CrbctSize(kCodeBracket) - 2u;   // after the lead and kind bytes
    int iDepth = 0;
    for (;;) {
        const int iKind = EngReaderGetByte(r);
        if (iKind < 0)
            return;
        Skip(r, cbBracketRest);
        if (iKind == 1) {
            if (iDepth == 0 || --iDepth == 0)
                return;
        } else if (iKind == 2 || iKind == 3) {
            if (iDepth == 0)
                return;
        } else if (iKind == 0) {
            ++iDepth;
        }
        // The codes between this bracket and the next.
        for (;;) {
            const int b = EngReaderGetByte(r);
            if (b < 0 || b == kLeadStop)
                return;
            if (b == kCodeBracket)
                break;
            if (b >= 0x01 && b <= kCodeCharLast)
                Skip(r, UINT(EngCharSize()) - 1);
            else if (EngReaderSkipCodeRest(r, BYTE(b)) != 0)
                return;
        }
    }
}

namespace {

constexpr WORD kScanValueCode = EngMakeCodeWord(kGroupFormat, 0x1C);   // its word goes to the value
constexpr WORD kScanObjectCode = EngMakeCodeWord(kGroupFormat, 0x2D);  // passed when its bit 0x01 is set
constexpr WORD kScanBreakCode = EngMakeCodeWord(kGroupSkip, 0x03);     // ends the scan: 2 or 12
constexpr BYTE kScanBreakEnd = 1;                                      // its data byte for answer 2

// A variable-length code as the scan sees it, read through the reader that stands just after
// its lead byte; the reader does not move.
struct SCANCODE {
    WORD wCode;
    BYTE bFlags;
    UINT cbTotal;
    UINT cbData;
    UINT cbDataOff;   // from the reader's position
};

// The data byte i of the code, 0 when the code's data is shorter.
BYTE ScanDataByte(const CODEREADER* r, const SCANCODE& c, UINT i)
{
    if (i >= c.cbData)
        return 0;
    const int b = EngReaderPeekByteAt(r, LONG(c.cbDataOff + i));
    return b < 0 ? 0 : BYTE(b);
}

WORD ScanDataWord(const CODEREADER* r, const SCANCODE& c, UINT i)
{
    return WORD(ScanDataByte(r, c, i) | (ScanDataByte(r, c, i + 1) << 8));
}

// The end of the stream: 4 while the run steps through a sub-document, else 2.
int ScanEndAnswer(const PRFRUN* pRun)
{
    return pRun->fSubDocStep != 0 ? kProofScanEndSub : kProofScanEnd;
}

// The scan ends: the collected record goes into the text at the reader's position (a run that
// may write, and a record with tools), the cursor after it and the reader reopened there.
int ScanEndWith(PRFRUN* pRun, CODEREADER* r, const TOOLSSTATECODE& rec)
{
    if (pRun->fNoWrite == 0 && rec.bValue != 0) {
        EngProofMoveTo(EngReaderOffset(r));
        if (EngPutCode5FD4From(rec) != 0)
            (void)EngCodeAdvance();
        (void)EngReaderOpenAt(r, LONG(EngTextCursorOffset()));
    }
    return kProofScanStopped;
}

// A kind 2 record with the tools of bMask and the current serial.
TOOLSSTATECODE ScanRecord(BYTE bMask)
{
    return TOOLSSTATECODE{kToolsKindOpen, bMask, g_eng.wToolsSerial, g_eng.wToolsSerial};
}

}  // namespace

int EngProofScanCodes(PRFRUN* pRun, CODEREADER* r, WORD* pwValue)
{
    const bool fToggle = *pwValue != 0;   // as the caller asks, before any 0x1CD4 code sets it
    for (;;) {
        const int b = EngReaderGetByte(r);
        if (b < 0)
            return ScanEndAnswer(pRun);
        const BYTE bLead = BYTE(b);
        if (bLead == kCodeBracket) {
            EngReaderSkipBracketRun(r);
            continue;
        }
        if (!ReaderIsVarLead(bLead)) {
            // Characters, single-byte and fixed-length codes by their size.
            const UINT cb = EngReaderCodeSize(r, bLead);
            if (cb == kFixedUnknown)
                return ScanEndAnswer(pRun);
            Skip(r, cb - 1);
            continue;
        }
        SCANCODE c{};
        c.cbTotal = VarSize(r);
        if (c.cbTotal == 0) {
            EngReaderBack(r, 1);   // a damaged code ends the scan as the end does, the reader at it
            return ScanEndAnswer(pRun);
        }
        const int iSub = EngReaderPeekByteAt(r, 0);
        const int iFlags = EngReaderPeekByteAt(r, kVarOffFlags - 1);
        c.cbDataOff = EngCodeDataOffset(r);
        if (iSub < 0 || iFlags < 0 || c.cbDataOff == 0 || c.cbDataOff + kVarTrailerSize > c.cbTotal)
            return ScanEndAnswer(pRun);
        c.wCode = EngMakeCodeWord(bLead, BYTE(iSub));
        c.bFlags = BYTE(iFlags);
        const UINT cbDataWord = EngReaderPeekWordAt(r, LONG(c.cbDataOff) - 2);
        c.cbData = std::min<UINT>(cbDataWord, c.cbTotal - c.cbDataOff - kVarTrailerSize);
        const DWORD dwCodeStart = EngReaderOffset(r) - 1;

        if ((c.bFlags & kVarFlagDisabled) != 0) {
            Skip(r, c.cbTotal - 1);
            continue;
        }
        if (c.wCode == kScanValueCode) {
            *pwValue = ScanDataWord(r, c, 0);
            Skip(r, c.cbTotal - 1);
            continue;
        }
        if (c.wCode == kScanObjectCode) {
            const BYTE bData = ScanDataByte(r, c, 0);
            Skip(r, c.cbTotal - 1);
            if ((bData & 0x01) != 0 || (pRun->bState == pRun->bTools && pRun->fNoWrite == 0))
                continue;
            return ScanEndWith(pRun, r, ScanRecord(BYTE(pRun->bState & pRun->bTools)));
        }
        if (c.wCode == kScanBreakCode) {
            const BYTE bData = ScanDataByte(r, c, 0);
            Skip(r, c.cbTotal - 1);
            return bData == kScanBreakEnd ? kProofScanEnd : kProofScanBreak;
        }
        if (c.wCode == kCodeWordToolsState && c.cbData >= 6) {
            const BYTE bKind = BYTE(ScanDataByte(r, c, 0) & 15);
            const WORD wSerial = ScanDataWord(r, c, 1);
            const BYTE bMask = ScanDataByte(r, c, 5);
            Skip(r, c.cbTotal - 1);   // the reader after the code, as closing a stretch expects
            const BYTE bShared = BYTE(bMask & pRun->bTools);
            if (bShared == 0 && bKind != kToolsKindSerials)
                continue;
            switch (bKind) {
            case kToolsKindSerials:
                pRun->awSerial[0] = wSerial;
                if (pRun->fBusy == 0 || pRun->fNoWrite != 0)
                    pRun->awSerial[1] = wSerial;
                else
                    EngCallHook(g_engHooks.pfnProofTakeSerial, pRun, wSerial);
                pRun->bState |= bShared;
                break;
            case kToolsKindOpen:
                EngProofCloseStretch(pRun, r, FALSE);
                if (!fToggle)
                    return ScanEndWith(pRun, r, ScanRecord(bShared));
                pRun->bState ^= bShared;
                break;
            case kToolsKindClose:
                if (pRun->fBusy != 0)
                    EngCallHook(g_engHooks.pfnProofTakePosition, pRun, dwCodeStart);
                pRun->bState |= bShared;
                break;
            case kToolsKindPairStart: {
                // The pending pair's opening code goes whole.
                const BYTE bTools = pRun->bTools;
                pRun->bTools = kToolsAll;
                EngProofCloseStretch(pRun, r, FALSE);
                pRun->bTools = bTools;
                return ScanEndWith(pRun, r, ScanRecord(bShared));
            }
            default:   // kind 4 and kinds the engine does not write are passed
                break;
            }
            continue;
        }
        if ((c.bFlags & kVarFlagKindMask) == kVarKindPairOpen) {
            // A paired code: on to its closing member, then over the rest of that code.
            Skip(r, c.cbTotal - 1);
            (void)EngReaderSkipToPartner(r, bLead, BYTE(iSub + 1));
            if (EngReaderPeekByteAt(r, -2) != bLead || EngReaderPeekByteAt(r, -1) != iSub + 1)
                return ScanEndAnswer(pRun);   // the end of the stream, or a damaged code, came first
            EngReaderBack(r, 1);
            if (EngReaderSkipCodeRest(r, bLead) != 0)
                return ScanEndAnswer(pRun);
            continue;
        }
        Skip(r, c.cbTotal - 1);
    }
}
