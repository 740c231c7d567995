// hitareas.cpp: the page display's answers to hit-testing about a line.
#include "display/hitareas.h"

#include "display/lines/dsplists.h"
#include "display/driver/services.h"
#include "display/lines/codeplaceholder.h"
#include "display/screen/objectcmds.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "display/viewcaret.h"

#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/breaks/linestart.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/lineseams.h"
#include "display/dspstate.h"

#include <algorithm>
#include <iterator>
#include <vector>

const DSPCOLSET* DspColumnBlockOfLine(DSPLISTS* pLists, const DSPLINE& line)
{
    if (pLists == nullptr)
        return nullptr;
    DAMLIST* pSets = &pLists->list[kDspListColSets];
    if (line.columnSet >= pSets->cRecords)
        return nullptr;
    return static_cast<const DSPCOLSET*>(DAMlock(pSets, line.columnSet));
}

BOOL DspDropCapHit(DSPLISTS* pLists, DWORD iLine, LONG x, LONG y, LONG yCentre, bool bPageView)
{
    if (pLists == nullptr)
        return FALSE;
    DAMLIST* pLines = &pLists->list[kDspListLines];
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, iLine));
    if (pLine == nullptr || (pLine->markerState & kDmDropCap) == 0)
        return FALSE;
    if (x < LONG(pLine->left) || x >= LONG(pLine->firstX))
        return FALSE;
    const LONG top = (bPageView ? pLine->topPage : pLine->topNormal) + yCentre;
    LONG bottom = top + (bPageView ? pLine->heightPage : pLine->heightNormal);
    for (DWORD i = iLine + 1; i < pLines->cRecords; ++i) {
        const auto* pNext = static_cast<const DSPLINE*>(DAMlock(pLines, i));
        if (pNext == nullptr || (pNext->extraFlags2 & kDx2BesideDropCap) == 0)
            break;
        bottom = (bPageView ? pNext->topPage : pNext->topNormal) + yCentre +
                 (bPageView ? pNext->heightPage : pNext->heightNormal);
    }
    return y >= top && y < bottom;
}

BOOL DspPositionInCellRange(const EDTCELLRANGE& range, WORD wTable, WORD wColumn, DWORD dwCell)
{
    return range.wTable == wTable && wColumn >= range.wFirstColumn && wColumn <= range.wLastColumn &&
           dwCell >= range.dwFirstCell && dwCell <= range.dwLastCell;
}

namespace {

// Code words of links: a hyperlink's start and its two end codes, and the web form codes.
constexpr WORD kDspLinkStart = 0x34D4;
constexpr WORD kDspLinkEnd = 0x36D4;
constexpr WORD kDspLinkEndPartner = 0x37D4;
constexpr WORD kDspWebCodes[] = {0x5CD4, 0x5DD4, 0x5ED4, 0x64D4, 0x65D4};
constexpr BYTE kDspHypertextActive = 0x01;   // ENGDOC::bViewFlags: hypertext is active
// Answers of FmtCodeAdvance that end a walk: the end of the text, a raw or stopped step.
constexpr WORD kDspStepEnd = 0;
constexpr WORD kDspStepStopped = 0xFFFF;

// One code of a line as the walk measured it.
struct DSPLINECODE {
    WORD wCode;            // the code word (EngCodePeek's form)
    DWORD dwPosition;      // the formatted position before it
    UINT nCount;           // codes from the line's start through this one
    LONG xLeft, xRight;    // line positions before and after it, document units
};

bool IsWebCode(WORD wCode)
{
    return std::find(std::begin(kDspWebCodes), std::end(kDspWebCodes), wCode) != std::end(kDspWebCodes);
}

bool IsLinkEnd(WORD wCode)
{
    return wCode == kDspLinkEnd || wCode == kDspLinkEndPartner;
}

// The cursor to the start of line iLine, the way a click on the line gets there: back with
// formatting, or forward until the distance to the end is the line's, then the record's start.
bool ToLineStart(const DSPLINE& line, DWORD iLine)
{
    return EngGotoLineRecordStart(line.textStart, iLine) && EngTextCursorOffset() == line.textStart;
}

// Whether a hyperlink opened before the cursor is still open there: the nearest link code
// before it decides (a start opens, an end closes); a hard return or the top ends the look.
bool LinkOpenBefore()
{
    // Raw steps both ways, so that the formatter's running measures stay those of the start.
    bool fOpen = false;
    DWORD cbBack = 0;
    for (;;) {
        const WORD wCode = EngCodePeekBack();
        if (wCode == 0 || wCode == kCodeHardReturn)
            break;
        if (wCode == kDspLinkStart) {
            fOpen = true;
            break;
        }
        if (IsLinkEnd(wCode))
            break;
        const int cb = EngTextStepBackRaw();
        if (cb <= 0)
            break;
        cbBack += DWORD(cb);
    }
    (void)EngTextMoveForward(cbBack);
    return fOpen;
}

// The codes of line iLine, measured; dwEnd is where the next line's codes begin. The cursor
// comes back where it was. Empty when the line's start cannot be reached or there is no text.
// *pfOpenLink tells whether the line begins inside a hyperlink.
std::vector<DSPLINECODE> MeasureLine(const DSPLINE& line, DWORD iLine, bool* pfOpenLink)
{
    std::vector<DSPLINECODE> codes;
    *pfOpenLink = false;
    if (g_eng.pText == nullptr)
        return codes;
    DWORD dwEnd = EngTextLength();
    if (g_dsp.pDspLists != nullptr) {
        const auto* pNext = static_cast<const DSPLINE*>(DAMlock(&g_dsp.pDspLists->list[kDspListLines], iLine + 1));
        if (pNext != nullptr && pNext->textStart > line.textStart)
            dwEnd = std::min(dwEnd, pNext->textStart);
    }
    const BYTE hMark = EngMarkHere();
    if (ToLineStart(line, iLine)) {
        *pfOpenLink = LinkOpenBefore();
        for (UINT nCount = 1; EngTextCursorOffset() < dwEnd; ++nCount) {
            DSPLINECODE c{EngCodePeek(), g_fmt.docCharCount, nCount, FmtLineRightEdge(), 0};
            // A code deleted and kept for undo (inside a kept run) is no link or object any more.
            const bool fKept = EngKeptDepth() != 0;
            const WORD wStep = FmtCodeAdvance();
            if (wStep == kDspStepEnd || wStep == kDspStepStopped)
                break;
            c.xRight = FmtLineRightEdge();
            if (!fKept)
                codes.push_back(c);
        }
    }
    EngMarkReturn(hMark);
    EngReformatLine();
    return codes;
}

// Whether the point lies on the line's text: within its height and its width. Nothing outside
// can be hit, so the line is not walked for it.
bool OnLine(const DSPLINE& line, LONG x, LONG y, LONG lineTop)
{
    const LONG lHeight = (DspCurrentViewMode() & 0x03) == kVwViewPage ? line.heightPage : line.heightNormal;
    return y >= lineTop && y < lineTop + lHeight && x >= LONG(line.left) && x < LONG(line.left) + LONG(line.width);
}

// Appends a hit's three cells when there is room; whether it did.
bool AddHit(const DSPLINECODE& c, TOKENPARAM* pCells, UINT* pcCells, UINT cMax)
{
    if (*pcCells + 3 > std::min(cMax, kDspHitCellLimit))
        return false;
    pCells[(*pcCells)++].SetTypeF(c.wCode, 0);
    pCells[(*pcCells)++].SetTypeF(LONG(c.dwPosition), 0);
    pCells[(*pcCells)++].SetTypeF(LONG(c.nCount), 0);
    return true;
}

bool Holds(LONG xLeft, LONG xRight, LONG x)
{
    return x >= xLeft && x < xRight;
}

}  // namespace

bool DspIsInlineObjectCode(WORD wCode)
{
    switch (wCode) {
    case kDspObjSubstruct: case kDspObjSubstruct1:
    case kDspObjHeader: case kDspObjFooter: case kDspObjWatermark: case kDspObjWatermark2:
    case kDspObjNote: case kDspObjNote2:
        return true;
    default:
        return false;
    }
}

UINT DspLinksAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells,
                UINT cMax)
{
    if (!OnLine(line, x, y, lineTop) || *pcCells + 3 > std::min(cMax, kDspHitCellLimit))
        return 0;
    bool fOpen = false;
    const std::vector<DSPLINECODE> codes = MeasureLine(line, iLine, &fOpen);
    const bool fHypertext = (g_eng.doc.bViewFlags & kDspHypertextActive) != 0 ||
                            (g_dsp.pView != nullptr && (g_dsp.pView->bHitFlags & kVwHitForMenu) != 0);
    const UINT c0 = *pcCells;
    // A hyperlink spans from its start code to its end code; one that began on an earlier line
    // is told by the line's first code, where EditObject's walk finds the line again.
    DSPLINECODE link{};
    bool fInLink = fOpen;
    if (fOpen && !codes.empty())
        link = DSPLINECODE{kDspLinkStart, codes.front().dwPosition, 1, codes.front().xLeft, 0};
    for (const DSPLINECODE& c : codes) {
        if (IsWebCode(c.wCode) && Holds(c.xLeft, c.xRight, x)) {
            if (!AddHit(c, pCells, pcCells, cMax))
                break;
            continue;
        }
        if (c.wCode == kDspLinkStart) {
            link = c;
            fInLink = true;
            continue;
        }
        if (fInLink && IsLinkEnd(c.wCode)) {
            fInLink = false;
            if (fHypertext && Holds(link.xLeft, c.xLeft, x) && !AddHit(link, pCells, pcCells, cMax))
                break;
        }
    }
    // A link still open at the line's end reaches to the line's last code.
    if (fInLink && fHypertext && !codes.empty() && Holds(link.xLeft, codes.back().xRight, x))
        (void)AddHit(link, pCells, pcCells, cMax);
    return *pcCells - c0;
}

LONG DspLineTextEnd(const DSPLINE& line, DWORD iLine)
{
    // The codes that end a line (a hard or soft return, a page or column break) stand after its
    // text; the walk past them reaches the next line.
    constexpr WORD kFirstLineEnd = 0xAE;
    constexpr WORD kLastLineEnd = 0xD0;
    LONG lEnd = LONG(line.left);
    bool fOpen = false;
    for (const DSPLINECODE& c : MeasureLine(line, iLine, &fOpen)) {
        if (c.wCode >= kFirstLineEnd && c.wCode <= kLastLineEnd)
            break;
        lEnd = std::max(lEnd, c.xRight);
    }
    return lEnd;
}

BOOL DspGotoLineCode(const DSPLINE& line, DWORD iLine, UINT cCount)
{
    if (g_eng.pText == nullptr || cCount == 0 || !ToLineStart(line, iLine))
        return FALSE;
    for (UINT n = 1; n < cCount; ++n) {
        const WORD wStep = FmtCodeAdvance();
        if (wStep == kDspStepEnd || wStep == kDspStepStopped)
            return FALSE;
    }
    return TRUE;
}

UINT DspObjectsAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells, UINT* pcCells,
                  UINT cMax)
{
    if (!OnLine(line, x, y, lineTop) || *pcCells + 3 > std::min(cMax, kDspHitCellLimit))
        return 0;
    bool fOpen = false;
    const std::vector<DSPLINECODE> codes = MeasureLine(line, iLine, &fOpen);
    const UINT c0 = *pcCells;
    for (const DSPLINECODE& c : codes) {
        if (!DspIsInlineObjectCode(c.wCode) || !Holds(c.xLeft, c.xRight, x))
            continue;
        if (!AddHit(c, pCells, pcCells, cMax))
            break;
    }
    return *pcCells - c0;
}

UINT DspMarginIconAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells,
                     UINT* pcCells, UINT cMax)
{
    const VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr || g_eng.pText == nullptr || *pcCells + 3 > cMax || !DspPlaceholdersShown() ||
        !DspLineTakesCodeIcons(line))
        return 0;
    // The line end draws the icon of all the line's codes at the line's right end, as high as the
    // line and as wide as the marker cell scaled to that height.
    const LONG lHeight = (DspCurrentViewMode() & 0x03) == kVwViewPage ? line.heightPage : line.heightNormal;
    const LONG lWidth = std::max<LONG>(1, DspCodeIconWidth(lHeight));
    const LONG lLeft = LONG(line.left) + LONG(line.width) - DspCodeIconWidth(lHeight);
    if (x < lLeft || x >= lLeft + lWidth || y < lineTop || y >= lineTop + lHeight)
        return 0;
    // The line's codes end where the next line's begin.
    DWORD dwEnd = EngTextLength();
    if (g_dsp.pDspLists != nullptr) {
        const auto* pNext = static_cast<const DSPLINE*>(DAMlock(&g_dsp.pDspLists->list[kDspListLines], iLine + 1));
        if (pNext != nullptr && pNext->textStart > line.textStart)
            dwEnd = pNext->textStart;
    }
    DSPICONREF ref{};
    if (!DspFindLineIcon(line.textStart, dwEnd, &ref))
        return 0;
    pCells[(*pcCells)++].SetTypeF(ref.wCode, 0);
    pCells[(*pcCells)++].SetTypeF(LONG(ref.dwPosition), 0);
    pCells[(*pcCells)++].SetTypeF(LONG(ref.cCount), 0);
    return 3;
}
