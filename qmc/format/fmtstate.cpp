// fmtstate.cpp: the formatter's state as the engine base sees it, and the stand-ins of the
// formatter's hooks and tests (until the formatter is built).
#include "format/fmtstate.h"

#include "display/lines/dsplists.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/relay.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/labels.h"

#include "engine/codeover.h"
#include "engine/codelayer.h"

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "engine/reformat.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "format/handlers/structstate.h"

#include <algorithm>
#include <vector>

FMTSTATE g_fmt{};

void FmtStateReset()
{
    g_fmt = FMTSTATE{};
    EngKeptDepthReset();
    FmtSetRelayParagraph(false);
    FmtPageStateReset();
    FmtTableStateReset();
    g_fmtLabels = FMTLABELSTATE{};
    FmtStructStateReset();
}

void FmtSelectionOrderHook(int bAnchorAfter)
{
    EngSeamRecord("FmtSelectionOrderHook", bAnchorAfter);
}

void FmtOutlineHook(BYTE bLevel)
{
    EngSeamRecord("FmtOutlineHook", bLevel);
}

LONG FmtAvailableWidth()
{
    const FMTSTATE& f = g_fmt;
    if (f.lAvailWidth != 0)
        return f.lAvailWidth;
    const LONG lArea = f.column.lRoom + f.column.lBorderLeft + f.column.lBorderRight;
    return std::max(lArea, f.lMinRoom);
}

int FmtPairMatchTest(WORD wCode, BYTE /*bFlags*/)
{
    EngSeamRecord("FmtPairMatchTest", wCode);
    return g_fmt.bPairMatchClaims;
}

int FmtLineStartTest()
{
    EngSeamRecord("FmtLineStartTest");
    return g_fmt.bLineStartTest;
}

int FmtHyphZoneTest()
{
    EngSeamRecord("FmtHyphZoneTest");
    return g_fmt.bHyphZoneStops;
}

void FmtPageHook()
{
    EngSeamRecord("FmtPageHook");
}

void FmtAfterEditHook()
{
    EngSeamRecord("FmtAfterEditHook");
}

void FmtRevealRefresh()
{
    EngSeamRecord("FmtRevealRefresh");
}

void FmtRevealRunHook()
{
    EngSeamRecord("FmtRevealRunHook");
}

LONG FmtKindSixHook(WORD wCode, DWORD dwValue)
{
    EngSeamRecord("FmtKindSixHook", LONG(dwValue));
    (void)wCode;
    return 0;
}

LONG FmtKindSevenHook(WORD wCode, BYTE bKind)
{
    EngSeamRecord("FmtKindSevenHook", bKind);
    (void)wCode;
    return 0;
}

void FmtRecordReformatStart()
{
    EngSeamRecord("FmtRecordReformatStart");
    g_fmt.reformat.iPage = FmtPageIndex();
    g_fmt.reformat.dwText = EngTextCursorOffset();
    g_fmt.reformat.yLine = 0;
}

void FmtStoreLineDiffs()
{
    EngSeamRecord("FmtStoreLineDiffs");
    g_fmt.lLineDiff = g_fmt.lineWidth - g_fmt.lineWidth2;
}

int FmtDeletePairedRegion(WORD wCode)
{
    // Only an opening member (even subgroup) has its region after the cursor; a closing one's
    // region opens in text already passed, so it is not taken here.
    constexpr WORD kCloseStep = 0x0100;
    if (EngTextEnsure(1) != 0 || EngCodePeek() != wCode || (wCode & kCloseStep) != 0)
        return 1;
    const WORD wClose = WORD(wCode + kCloseStep);
    // Find the closing member, inner regions of the same word counted, and the number of codes
    // up to and with it; a region without its closing member is left whole.
    const BYTE hMark = EngMarkSave();
    DWORD cCodes = 0;
    int iDepth = 0;
    bool fClosed = false;
    while (EngTextEnsure(1) == 0) {
        const WORD w = EngCodePeek();
        iDepth += w == wCode ? 1 : w == wClose ? -1 : 0;
        if (EngTextSkipCode() == 0)
            break;
        ++cCodes;
        if (iDepth == 0) {
            fClosed = true;
            break;
        }
    }
    EngMarkSeekFree(hMark);
    if (!fClosed)
        return 1;
    // Code by code, so that each deletion is recorded and the codes' packets are released.
    for (DWORD i = 0; i < cCodes; ++i) {
        if (EngDeleteCode() == 0)
            break;
    }
    return 0;
}

int FmtLoadFontData(FMTFONTREC* pRec)
{
    EngSeamRecord("FmtLoadFontData", pRec->wFontCode);
    if (pRec->fLoadFails != 0)
        return 1;
    pRec->fLoaded = 1;
    return 0;
}

void FmtFontMetricsCopy(WORD iRecord)
{
    EngSeamRecord("FmtFontMetricsCopy", iRecord);
}

int FmtFontRecordCheck(const FMTFONTREC* pRec)
{
    EngSeamRecord("FmtFontRecordCheck", pRec->wFontCode);
    return 0;
}

int FmtBackToRowStart()
{
    EngSeamRecord("FmtBackToRowStart");
    return g_fmt.iRowStartAnswer;
}

DWORD FmtLineOffset()
{
    EngSeamRecord("FmtLineOffset");
    return EngTextCursorOffset();
}

int FmtBackOneLine()
{
    if (FmtCodeRetreat() == 0 && g_eng.bAtEnd) {
        g_fmt.bTopReached = 1;
        return kEngLineAtTop;
    }
    const int iResult = EngBackToLineStart();
    // A laid-out document's line record stepped back with the break and set the counter; a text
    // measured without its lists is counted down here.
    if (g_eng.doc.aLists[kDspListLines].cPerBlock == 0 && g_fmt.cLines > 0)
        --g_fmt.cLines;
    if (iResult == kEngLineAtTop)
        g_fmt.bTopReached = 1;
    return iResult;
}

int FmtBackToPageTop()
{
    // Each line back moves the cursor back by at least one code, so the walk ends at the top.
    int iResult = EngBackToLineStart();
    while (iResult == kEngLineAfterBreak)
        iResult = FmtBackOneLine();
    return iResult;
}

void FmtCompleteRequest()
{
    EngSeamRecord("FmtCompleteRequest");
}

void FmtClearCell()
{
    EngSeamRecord("FmtClearCell");
}

// Copies the code's bytes in front of it, gives its packets one use each and marks both copies
// for the reformat.
void FmtDuplicateCode()
{
    ENGCODEAT c;
    if (!EngCodeAtCursor(&c) || c.cbSize == 0)
        return;
    // The decoded code lies whole after the gap; it is copied out before the insertion moves it.
    const BYTE* pCode = c.pFlags != nullptr ? c.pFlags - kVarOffFlags : g_eng.pText->pGapEnd;
    std::vector<BYTE> copy(pCode, pCode + c.cbSize);
    const DWORD dwDirtyEnd = g_eng.doc.dwDirtyStart - std::min(g_eng.doc.dwDirtyStart, g_eng.doc.dwDirtyExtent);
    const bool bOutside = EngTextCursorDistance() <= dwDirtyEnd;
    EngInsertBytes(copy.data(), DWORD(copy.size()), 0);
    PfxApplyToCodePackets(kPfxOpIncrement);
    (void)EngMarkDirty(LONG(2 * copy.size()));
    if (bOutside)
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

int FmtColumnRecheck(BYTE hMarker)
{
    EngSeamRecord("FmtColumnRecheck", hMarker);
    return g_fmt.iColumnRecheckAnswer;
}

void FmtCurrentValuePair(const ENGFMTPAIRREC* pRecord, SHORT* ps1, SHORT* ps2)
{
    EngSeamRecord("FmtCurrentValuePair", pRecord->bMode);
    *ps1 = g_fmt.asCurrentPair[0];
    *ps2 = g_fmt.asCurrentPair[1];
}

SHORT FmtCursorPositionValue()
{
    EngSeamRecord("FmtCursorPositionValue");
    return g_fmt.sCursorPosition;
}

int FmtPrepareDrawRange(DWORD dwPos, DWORD /*dwStart*/)
{
    EngSeamRecord("FmtPrepareDrawRange", LONG(dwPos));
    return g_fmt.iPrepareRangeAnswer;
}

int FmtTableCheck(WORD wCode)
{
    EngSeamRecord("FmtTableCheck", wCode);
    return g_fmt.iTableCheckAnswer;
}

