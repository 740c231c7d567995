// linestep.cpp: a line of its own for a code: the pair it keeps and the step over the line.
#include "format/handlers/linestep.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "format/breaks/linestart.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"

#include <cstring>

namespace {

constexpr WORD kOneInch = 1200;
constexpr BYTE kLineStepWebView = 0x01;
constexpr SHORT kLineUnits = 4;

} // namespace

namespace {

// The line step's counts and room; with fRecord the line records too (FmtCodeLineStep).
void CodeLineStep(SHORT nUnits, SHORT sHeight, bool fRecord)
{
    FMTSTATE& f = g_fmt;
    const bool fBack = FmtSteppingBack();
    f.pageLineTotal = WORD(f.pageLineTotal + nUnits);
    f.vCount = WORD(f.vCount + nUnits);
    f.pageLineCount = DWORD(LONG(f.pageLineCount) + nUnits);
    const bool fLined = f.iColumn == 0 && (g_eng.doc.bTableState & kEngTableIn) == 0 &&
                        f.wLimitRight >= f.wLimitLeft && f.wLimitRight - f.wLimitLeft >= kOneInch;
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (fLined && (!fRecord || pLines->pCurrent != nullptr)) {
        if (fRecord && fBack) {
            if (pLines->iCurrent > 0)
                std::memcpy(&f.lineRec, EngListSeek(pLines, pLines->iCurrent - 1), sizeof(DSPLINE));
        } else if (fRecord) {
            f.lineRec.topPage = SHORT(FmtCodeLineSpacing() + f.vPos);
            f.lineRec.heightPage = sHeight;
            std::memcpy(pLines->pCurrent, &f.lineRec, sizeof(DSPLINE));
            std::memcpy(&f.lineRec, FmtListAdvance(kDspListLines), sizeof(DSPLINE));
        }
        if ((f.bViewFlags & kLineStepWebView) == 0) {
            f.vPos2 = WORD(f.vPos2 + sHeight);
            f.pageTotal2 = WORD(f.pageTotal2 + sHeight);
            f.pageLineTotal2 = WORD(f.pageLineTotal2 + sHeight);
        }
    }
    f.layoutChangeCount = WORD(f.layoutChangeCount + (fBack ? -1 : 1));
}

} // namespace

void FmtCodeLineStep(SHORT nUnits, SHORT sHeight)
{
    CodeLineStep(nUnits, sHeight, /*fRecord=*/true);
}

void FmtCodeLineRoom(SHORT nUnits, SHORT sHeight)
{
    CodeLineStep(nUnits, sHeight, /*fRecord=*/false);
}

// The line's spacing: the two largest leading values the line met (the spacing words of the
// line-height state).
WORD FmtCodeLineSpacing()
{
    const FMTEXTREMES& ext = g_fmt.grp.ext;
    return WORD(ext.lineLeadAbove + ext.lineLeadBelow);
}

void FmtCodeLineAdvancePair(BYTE* pPair)
{
    const FMTEXTREMES& ext = g_fmt.grp.ext;
    const WORD wSpacing = FmtCodeLineSpacing();
    FmtPutWord(pPair + 2, wSpacing);
    FmtPutWord(pPair, WORD(wSpacing + 2 * ext.leadAbove + ext.aboveLine + ext.belowLine));
}

void FmtCodeLineAdvance(int replay, BYTE* pPair)
{
    if (replay == 0)
        FmtCodeLineAdvancePair(pPair);
    const SHORT sHeight = SHORT(FmtGetWord(pPair));
    if (FmtSteppingBack())
        FmtCodeLineStep(-kLineUnits, SHORT(-sHeight));
    else
        FmtCodeLineStep(kLineUnits, sHeight);
}

int FmtLineCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    const bool fSize = replay == 0 && !FmtSteppingBack();
    if (fSize && !FmtHandlerSizeSaved(&c, kFmtLinePairBytes))
        return ActMove;
    if (c.cbSaved < kFmtLinePairBytes)
        return ActMove;   // never taken forward outside replay: no pair to step with
    FmtCodeLineAdvance(fSize ? 0 : 1, c.pSaved);
    return ActMove;
}
