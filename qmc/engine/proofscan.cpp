// proofscan.cpp: the code reader skips of the proofing scans.
#include "engine/proofscan.h"

#include "engine/codes.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/codesize.h"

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
