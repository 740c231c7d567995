// restate.cpp: state codes handed on from a run of codes; system style ids.
#include "format/restate.h"

#include "engine/codes.h"
#include "engine/inshandlers.h"
#include "engine/namedpackets.h"
#include "engine/stylecreate.h"

#include <algorithm>
#include <vector>

// Walks a run of raw codes and passes the first code of each distinct code word to a callback;
// separately, finds or creates a system style's id. A damaged code ends the walk with 0, the same
// answer as a completed one, and steps already made stand.
int EngRestateCodes(const BYTE* p, size_t cb, PFNRESTATESTEP pfnStep, void* pContext)
{
    std::vector<WORD> seen;
    size_t off = 0;
    while (off < cb) {
        const BYTE* pCode = p + off;
        const UINT cbCode = EngRawCodeSize(pCode, cb - off);
        if (cbCode == 0)
            return 0;   // a damaged code ends the run
        // Advancing before the filters lets every continue below move on to the next code.
        off += cbCode;
        const int nClass = EngCodeClass(pCode[0]);
        WORD wCode = 0;
        BYTE bKind = 0;
        if (nClass == kCodeClassVar) {
            VARCODEVIEW v{};
            if (!EngVarCodeParse(pCode, cbCode, &v))
                return 0;
            wCode = WORD(v.bGroup | (v.bSubgroup << 8));
            bKind = BYTE(v.bFlags & 0x07);
        } else if (nClass == kCodeClassFixed && cbCode >= 3) {
            wCode = WORD(pCode[0] | (pCode[1] << 8));
        } else {
            continue;   // characters, single-byte codes and 0xFF hold no state
        }
        // Attributes bypass the state test. Their second byte is part of the word, so F2 01 and F2
        // 02 count separately.
        const bool bAttribute = (wCode & 0xFF) == 0xF2;
        if (!bAttribute && EngIsNotStateCode(wCode) != 0)
            continue;
        // Only the word is compared: a later code with the same word but other data is dropped.
        if (std::find(seen.begin(), seen.end(), wCode) != seen.end())
            continue;
        seen.push_back(wCode);
        if (const int n = pfnStep(pContext, wCode, bKind, pCode, cbCode); n != 0)
            return n;
    }
    return 0;
}

WORD FmtSystemStyleId(BYTE bNumber)
{
    if (const WORD wId = EngSystemStyleId(bNumber); wId != 0)
        return wId;
    WORD wId = 0;
    if (PfxStyleCreateSystem(bNumber, &wId, 0) != 0)
        return 0;
    return wId;
}
