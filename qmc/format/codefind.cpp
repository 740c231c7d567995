// codefind.cpp: the code searches over the text. They walk with the formatter's steps and the
// engine's fast runs, so that where they stop the running state describes the stop position.
#include "format/codefind.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/plainchars.h"

#include <vector>

namespace {

constexpr WORD kStepNothing = 0xFFFF;   // a raw step or an interpreter stop

// Clears the stop-table entries of the listed code bytes (or turns the fast runs off for more
// than four codes) for the length of a search.
class StopTable {
public:
    StopTable(const WORD* pwCodes, UINT nCodes)
    {
        std::vector<BYTE> ab(nCodes);
        for (UINT i = 0; i < nCodes; ++i)
            ab[i] = BYTE(pwCodes[i]);
        FmtPlainExclude(ab.data(), nCodes, &m_save);
    }
    ~StopTable() { FmtPlainRestore(&m_save); }
    StopTable(const StopTable&) = delete;
    StopTable& operator=(const StopTable&) = delete;

private:
    FMTPLAINSAVE m_save{};
};

void ReestablishIfAsked()
{
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
}

}  // namespace

bool FmtCodeListMatch(WORD wResult, const WORD* pwCodes, UINT nCodes)
{
    const BYTE bLead = BYTE(wResult);
    for (UINT i = 0; i < nCodes; ++i) {
        const BYTE bCode = BYTE(pwCodes[i]);
        const BYTE bSub = BYTE(pwCodes[i] >> 8);
        if (bCode == bLead) {
            if (EngCodeClass(bLead) == kCodeClassSingle || bSub == 0xFF || bSub == BYTE(wResult >> 8))
                return true;
        } else if (bCode == 0xFF) {
            return true;
        }
    }
    return false;
}

int EngFindCodeInListForward(const WORD* pwCodes, UINT nCodes)
{
    if (nCodes == 0)
        return 1;
    const StopTable stops(pwCodes, nCodes);
    for (;;) {
        FmtAdvanceCharRun();
        WORD wResult = kStepNothing;
        while (wResult == kStepNothing)
            wResult = FmtCodeAdvance();
        if (wResult == 0 && g_eng.bAtEnd != 0)
            return 1;
        if (FmtCodeListMatch(wResult, pwCodes, nCodes)) {
            ReestablishIfAsked();
            return 0;
        }
    }
}

int EngFindCodesBack(const WORD* pwCodes, UINT nCodes)
{
    if (nCodes == 0)
        return 1;
    const StopTable stops(pwCodes, nCodes);
    for (;;) {
        EngSkipBackChars();
        if (EngTextCursorOffset() == 0)
            return 1;
        // The code before the cursor is what a match finds; the step answers it (or, for a
        // function code, the code word now after the cursor, the same code).
        WORD wResult = kStepNothing;
        while (wResult == kStepNothing)
            wResult = FmtCodeRetreat();
        if (wResult == 0)
            return 1;
        if (FmtCodeListMatch(wResult, pwCodes, nCodes)) {
            ReestablishIfAsked();
            return 0;
        }
    }
}

int EngFindCodeForward(WORD wCode)
{
    return EngFindCodeInListForward(&wCode, 1);
}

int EngFindCodeForwardAny(BYTE bCode)
{
    const WORD w = WORD(bCode | 0xFF00);
    return EngFindCodeInListForward(&w, 1);
}

int EngFindCodeBack(WORD wCode)
{
    return EngFindCodesBack(&wCode, 1);
}

int EngFindCodeListKind1(const WORD* /*pwCodes*/, UINT nCodes)
{
    EngSeamRecord("EngFindCodeListKind1", LONG(nCodes));
    return 1;
}

int EngFindCodeListKind2(const WORD* /*pwCodes*/, UINT nCodes)
{
    EngSeamRecord("EngFindCodeListKind2", LONG(nCodes));
    return 1;
}

int EngFindCodeByKind(const WORD* pwCodes, UINT nCodes, int iKind)
{
    switch (iKind) {
    case 0:
        return EngFindCodeInListForward(pwCodes, nCodes);
    case 1:
        return EngFindCodeListKind1(pwCodes, nCodes);
    case 2:
        return EngFindCodeListKind2(pwCodes, nCodes);
    case 3:
        return EngFindCodesBack(pwCodes, nCodes);
    default:
        return 1;
    }
}

int EngFindCodeNext(BYTE bCode, BYTE bSubgroup)
{
    const WORD w = WORD(bCode | (bSubgroup << 8));
    return EngFindCodeByKind(&w, 1, 1);
}

void FmtRunToEnd()
{
    do {
        (void)FmtAdvanceCharRun();
    } while (FmtCodeAdvance() != 0);
}
