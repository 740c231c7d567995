// codescan.cpp: skipping code groups, finding codes ahead and reaching a code's tail word
// through a code reader.
#include "display/lines/codescan.h"

#include "engine/brackets.h"

#include "engine/codes.h"
#include "engine/proofscan.h"

namespace {

// The code that closes the group bCode opens (its lead byte, and its subgroup or id), or false
// when bCode opens none. The reader stands just after bCode.
struct GROUPEND {
    BYTE bLead;
    WORD wKey;   // 0xD4 groups: the closing subgroup; 0xF1: the id
};

bool CsGroupEndOf(const CODEREADER* r, BYTE bCode, GROUPEND* pEnd)
{
    if (bCode == kDspGroupOpen) {
        *pEnd = {kDspGroupClose, 0};
        return true;
    }
    if (bCode == kCodeBracket) {
        // Only an opening bracket starts a run of kept (deleted) codes, hidden up to the bracket
        // of its serial; the marks around an edit's new text (kinds 2 and 3) and a lone closing
        // bracket are single codes, and the text after them shows.
        if (EngReaderPeekByteAt(r, 0) != kEngBrOpen)
            return false;
        const UINT wId = EngReaderPeekWordAt(r, 1);
        if (wId == kReaderWordEnd && EngReaderPeekByteAt(r, 2) < 0)
            return false;
        *pEnd = {kCodeBracket, WORD(wId)};
        return true;
    }
    if (bCode == kGroupFormat && EngReaderPeekByteAt(r, 0) == kDspSubHiddenOpen) {
        *pEnd = {kGroupFormat, kDspSubHiddenClose};
        return true;
    }
    return false;
}

bool CsIsGroupEnd(const CODEREADER* r, BYTE bCode, const GROUPEND& end)
{
    if (bCode != end.bLead)
        return false;
    if (bCode == kDspGroupClose)
        return true;
    if (bCode == kCodeBracket)
        return EngReaderPeekWordAt(r, 1) == end.wKey;
    return EngReaderPeekByteAt(r, 0) == end.wKey;
}

}  // namespace

void DspSkipCodeGroup(CODEREADER* r, BYTE bCode)
{
    GROUPEND end{};
    const bool bOpens = CsGroupEndOf(r, bCode, &end);
    if (EngReaderSkipCodeRest(r, bCode) != 0 || !bOpens)
        return;
    for (;;) {
        const int b = EngReaderGetByte(r);
        if (b < 0)
            return;
        const BYTE bLead = BYTE(b);
        if (CsIsGroupEnd(r, bLead, end)) {
            (void)EngReaderSkipCodeRest(r, bLead);
            return;
        }
        // A nested group is skipped whole, so its own closing code cannot end this one. Brackets
        // of other ids are plain codes here: a closing bracket need not follow its opening one.
        GROUPEND nested{};
        if (bLead != kCodeBracket && CsGroupEndOf(r, bLead, &nested)) {
            DspSkipCodeGroup(r, bLead);
            continue;
        }
        if (EngReaderSkipCodeRest(r, bLead) != 0)
            return;
    }
}

int DspFindCodeForward(CODEREADER* r, BYTE bCode, BYTE bSub)
{
    for (;;) {
        const int b = EngReaderGetByte(r);
        if (b < 0)
            return 0;
        const BYTE bLead = BYTE(b);
        const bool bVar = bLead >= kCodeVarFirst && bLead <= kCodeVarLast;
        if (bLead == bCode && (!bVar || EngReaderPeekByteAt(r, 0) == bSub)) {
            EngReaderBack(r, 1);
            return 1;
        }
        const CODEREADER before = *r;
        DspSkipCodeGroup(r, bLead);
        // A damaged code leaves the reader where it stood: that is the end of what can be read.
        if (EngReaderOffset(r) == EngReaderOffset(&before) && bLead >= kCodeVarFirst && bLead <= kCodeVarLast)
            return 0;
    }
}

UINT DspCodeTailOffset(const CODEREADER* r)
{
    const UINT uData = EngCodeDataOffset(r);
    if (uData == 0)
        return 0;
    // The data size is the word just before the data.
    const UINT cbData = EngReaderPeekWordAt(r, LONG(uData) - 2);
    if (cbData == kReaderWordEnd)
        return 0;
    return uData + cbData;
}

int DspCodeDataByte(const CODEREADER* r, int k)
{
    const UINT uData = EngCodeDataOffset(r);
    if (uData == 0)
        return -1;
    return EngReaderPeekByteAt(r, LONG(uData) + k);
}

UINT DspCodeDataWord(const CODEREADER* r, int k)
{
    const UINT uData = EngCodeDataOffset(r);
    if (uData == 0)
        return kReaderWordEnd;
    return EngReaderPeekWordAt(r, LONG(uData) + k);
}

UINT DspCodeDataSize(const CODEREADER* r)
{
    const UINT uData = EngCodeDataOffset(r);
    if (uData == 0)
        return 0;
    const UINT cb = EngReaderPeekWordAt(r, LONG(uData) - 2);
    return cb == kReaderWordEnd ? 0 : cb;
}
