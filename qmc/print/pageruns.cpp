// pageruns.cpp: the page loops of a print run: the range-text parser, the run list it selects,
// the page run over contiguous pages, the range loop and the booklet order.
#include "print/pageruns.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "display/driver/drivers.h"
#include "engine/pagefind.h"
#include "engine/reformat.h"
#include "engine/resstring.h"
#include "format/codefind.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/qstr/wstr.h"
#include "print/jobclient.h"
#include "print/printsettings.h"
#include "display/dspstate.h"

#include <new>
#include <utility>

namespace {

// ---- Page records ---------------------------------------------------------------------------

DAMLIST* PrPages()
{
    return &g_eng.doc.aLists[kDspListPages];
}

const DSPPAGE& PrLockPage(DWORD iPage)
{
    const auto* p = static_cast<const DSPPAGE*>(DAMlock(PrPages(), iPage));
    if (p == nullptr)
        throw CQuillmarkException(kPrnErrPageLock);
    return *p;
}

// The page's two-sided setting: bits 0x0200 and 0x0400 of its flags word as a two-bit value.
BYTE PrTwoSidedBits(const DSPPAGE& page)
{
    return BYTE((page.pageFlags2 & kDp2TwoSidedMask) >> 1);
}

bool PrIsOddPage(const DSPPAGE& page)
{
    return (page.pageFlags2 & kDp2OddPage) != 0;
}

constexpr BYTE kPrSheetFirst = kDpEdgeTop | kDpEdgeLeft;       // the first page of a sheet
constexpr BYTE kPrSheetLast = kDpEdgeBottom | kDpEdgeRight;    // the last page of a sheet
constexpr BYTE kPrSheetEdges = kPrSheetFirst | kPrSheetLast;

bool PrHasBoth(BYTE bFlags, BYTE bBits)
{
    return (bFlags & bBits) == bBits;
}

// ---- The settings object --------------------------------------------------------------------

// The settings' two-sided mode: 0 none, 1 the document's two-sided codes, 2 odd pages only, 3 even
// pages only, 4 long edge, 5 short edge. 0 without a settings object or when it fails.
constexpr LONG kPrTwoSidedDocCodes = 1;
constexpr LONG kPrTwoSidedShortEdge = 5;

LONG PrTwoSidedMode()
{
    IPrintJobSettings* pSettings = PrnCurrentSettings();
    LONG nMode = 0;
    if (pSettings == nullptr || pSettings->GetTwoSidedMode(&nMode) != S_OK)
        return 0;
    return nMode;
}

bool PrPrinterDuplex()
{
    IPrintJobSettings* pSettings = PrnCurrentSettings();
    LONG f = 0;
    if (pSettings == nullptr || pSettings->GetDuplexCapable(&f) != S_OK)
        return false;
    return f != 0;
}

// ---- The view -------------------------------------------------------------------------------

const VIEWOPS& PrOps()
{
    return *g_dsp.pView->ops;
}

constexpr BYTE kPrUnknown = 255;   // nothing sent yet

// Operation 45 with the page's paper: form index, length, width, orientation.
void PrSelectForm(const DSPPAGE& page)
{
    (void)PrOps().SelectForm(page.formIndex, page.paperHeight, page.paperWidth, page.orientation);
}

// Operation 38: the sheet side is finished.
void PrEndSheet()
{
    (void)PrOps().DrawPageFrame(0, 0, 0, 0);
}

// The engine's printing-pages flag, set for the life of the object and cleared on every way out.
class CPrPrintingPages {
public:
    CPrPrintingPages() { g_dsp.fPrintingPages = 1; }
    ~CPrPrintingPages() { g_dsp.fPrintingPages = 0; }
    CPrPrintingPages(const CPrPrintingPages&) = delete;
    CPrPrintingPages& operator=(const CPrPrintingPages&) = delete;
};

// ---- Range texts ----------------------------------------------------------------------------

bool PrIsSpace(WCHAR16 ch)
{
    return ch == ' ' || ch == '\t';
}

bool PrIsDigit(WCHAR16 ch)
{
    return ch >= '0' && ch <= '9';
}

WCHAR16 PrLower(WCHAR16 ch)
{
    return ch >= 'A' && ch <= 'Z' ? WCHAR16(ch - 'A' + 'a') : ch;
}

bool PrIsLetter(WCHAR16 ch)
{
    const WCHAR16 c = PrLower(ch);
    return c >= 'a' && c <= 'z';
}

// The value of a Roman numeral, 0 for any other character.
LONG PrRomanValue(WCHAR16 ch)
{
    switch (PrLower(ch)) {
    case 'i': return 1;
    case 'v': return 5;
    case 'x': return 10;
    case 'l': return 50;
    case 'c': return 100;
    case 'd': return 500;
    case 'm': return 1000;
    case 'q': return 5000;
    case 'w': return 10000;
    case 'y': return 50000;
    default: return 0;
    }
}

constexpr LONG kPrMaxNumber = 0xFFFF;
constexpr LONG kPrLetters = 26;

bool PrEmptyText(const WCHAR16* psz)
{
    return psz == nullptr || psz[0] == 0;
}

// "-": every page.
bool PrIsAllPages(const WCHAR16* psz)
{
    return psz != nullptr && psz[0] == '-' && psz[1] == 0;
}

BYTE PrLowFamily(BYTE bFlags)
{
    if ((bFlags & kPrnItemLowRoman) != 0)
        return kPrnFamilyRoman;
    return (bFlags & kPrnItemLowLetters) != 0 ? kPrnFamilyLetters : kPrnFamilyArabic;
}

BYTE PrHighFamily(BYTE bFlags)
{
    if ((bFlags & kPrnItemHighRoman) != 0)
        return kPrnFamilyRoman;
    return (bFlags & kPrnItemHighLetters) != 0 ? kPrnFamilyLetters : kPrnFamilyArabic;
}

BYTE PrLowFlags(BYTE bFamily)
{
    if (bFamily == kPrnFamilyRoman)
        return kPrnItemLowRoman;
    return bFamily == kPrnFamilyLetters ? kPrnItemLowLetters : 0;
}

BYTE PrHighFlags(BYTE bFamily)
{
    if (bFamily == kPrnFamilyRoman)
        return kPrnItemHighRoman;
    return bFamily == kPrnFamilyLetters ? kPrnItemHighLetters : 0;
}

// An occurrence as written: 0 any, past kPrnMaxOccurrence none (false).
bool PrOccurrence(WORD wValue, BYTE* pbOcc)
{
    if (wValue > kPrnMaxOccurrence)
        return false;
    *pbOcc = wValue == 0 ? kPrnAnyOccurrence : BYTE(wValue);
    return true;
}

// Steps over the rest of a badly written item: up to and past the next separator that is
// neither a bound's nor an occurrence's.
void PrSkipBadItem(PRNRANGEFIELD* pField)
{
    const WCHAR16* p = pField->pszPos;
    while (*p != 0 && (PrIsDigit(*p) || PrIsLetter(*p) || *p == ':' || *p == '-'))
        ++p;
    if (*p != 0)
        ++p;
    pField->pszPos = p;
}

enum PRITEMTEST { kPrReject, kPrAccept, kPrFinished };

// Tests the field's current page against its current item. The item is entered at the first page
// that reaches its low bound (in the bound's numbering family and occurrence) and is finished by
// the first page, in the high bound's family, beyond the high bound: a greater number, or a later
// occurrence (a number that starts over). An item without an occurrence for its high bound takes
// the occurrence of the first page of that family inside it. Pages between the bounds are
// accepted whatever their numbering.
PRITEMTEST PrTestItem(PRNRANGEFIELD& f)
{
    const BYTE bFamily = PrnNumberFamily(f.bStyle);
    if ((f.bMatch & kPrnMatchInside) == 0) {
        if ((f.bItemFlags & kPrnItemNoLow) == 0) {
            if (bFamily != PrLowFamily(f.bItemFlags))
                return kPrReject;
            if (f.bLowOcc != kPrnAnyOccurrence && f.bOcc < f.bLowOcc)
                return kPrReject;
            if ((f.bLowOcc == kPrnAnyOccurrence || f.bOcc == f.bLowOcc) && f.wNumber < f.wLow)
                return kPrReject;
        }
        f.bMatch |= kPrnMatchInside;
    }
    if (bFamily != PrHighFamily(f.bItemFlags))
        return kPrAccept;
    if ((f.bItemFlags & kPrnItemOccurrenceEnd) != 0) {
        if (f.bHighOcc != kPrnAnyOccurrence && f.bOcc > f.bHighOcc)
            return kPrFinished;
        return kPrAccept;
    }
    if (f.wHigh == kPrnOpenBound)
        return kPrAccept;
    if (f.bHighOcc == kPrnAnyOccurrence)
        f.bHighOcc = f.bOcc;
    if (f.bOcc > f.bHighOcc || (f.bOcc == f.bHighOcc && f.wNumber > f.wHigh))
        return kPrFinished;
    return kPrAccept;
}

// Whether the field's items accept its current page; an item the page has passed is finished
// and the next is read and tried, until one takes the page or the text is used up.
bool PrFieldAccepts(PRNRANGEFIELD& f)
{
    f.bMatch &= BYTE(~kPrnMatchFinished);
    for (;;) {
        if ((f.bItemFlags & kPrnItemUsedUp) != 0)
            return false;
        switch (PrTestItem(f)) {
        case kPrAccept:
            return true;
        case kPrReject:
            return false;
        case kPrFinished:
            f.bMatch |= kPrnMatchFinished;
            (void)PrnReadRangeItem(&f);
            break;
        }
    }
}

// The field's numbering on page iPage: its number and style, and its occurrence. A new occurrence
// of a family starts wherever the number is neither the previous page's number nor that plus one
// in the same family (chapters and volumes keep their number over many pages).
void PrFieldSeePage(PRNRANGEFIELD& f, WORD iPage, WORD wNumber, BYTE bStyle)
{
    const BYTE bFamily = PrnNumberFamily(bStyle);
    const bool fFirst = f.wPage == 0xFFFF;
    const bool fContinues = !fFirst && PrnNumberFamily(f.bStyle) == bFamily &&
                            (wNumber == f.wNumber || wNumber == WORD(f.wNumber + 1));
    const bool fChanged = fFirst || wNumber != f.wNumber || bStyle != f.bStyle;
    f.wPrevNumber = f.wNumber;
    f.bPrevStyle = f.bStyle;
    f.wNumber = wNumber;
    f.bStyle = bStyle;
    f.wPage = iPage;
    if (!fContinues && f.abLastOcc[bFamily] < kPrnMaxOccurrence)
        ++f.abLastOcc[bFamily];
    f.bOcc = f.abLastOcc[bFamily];
    f.bMatch = BYTE((f.bMatch & ~kPrnMatchChanged) | (fChanged ? kPrnMatchChanged : 0));
}

// Starts the field's text over from its first item (the walk's numbering state stays).
void PrFieldRestart(PRNRANGEFIELD& f)
{
    f.pszPos = f.pszStart;
    (void)PrnReadRangeItem(&f);
}

void PrFieldInit(PRNRANGEFIELD& f, const WCHAR16* psz)
{
    f = PRNRANGEFIELD{};
    f.pszStart = psz;
    f.wPage = 0xFFFF;
    PrFieldRestart(f);
}

void PrAddPage(PRNPAGERUNS* pRuns, WORD iPage)
{
    try {
        if (!pRuns->empty() && pRuns->back().wHigh + 1 == iPage) {
            pRuns->back().wHigh = iPage;
            return;
        }
        pRuns->push_back({iPage, iPage});
    } catch (const std::bad_alloc&) {
        throw CQuillmarkException(kPrnErrPageLock);
    }
}

// The booklet's demands on every selected page: the first page's two-sided bits, and exactly
// three of the four sheet edges (a booklet page lies in one half of a folded sheet).
void PrCheckBookletPages(const PRNPAGERUNS& runs)
{
    BYTE bSides = 0;
    bool fFirst = true;
    for (const PRNPAGERUN& run : runs) {
        for (DWORD i = run.wLow; i <= run.wHigh; ++i) {
            const DSPPAGE& page = PrLockPage(i);
            if (fFirst)
                bSides = PrTwoSidedBits(page);
            fFirst = false;
            if (PrTwoSidedBits(page) != bSides)
                throw CQuillmarkException(kPrnErrBookletSides);
            int cEdges = 0;
            for (BYTE bBit = kDpEdgeTop; bBit != 0; bBit = BYTE(bBit << 1))
                cEdges += (page.pageFlags & bBit) != 0 ? 1 : 0;
            if (cEdges != 3)
                throw CQuillmarkException(kPrnErrBookletSheet);
        }
    }
}

bool PrRunsHold(const PRNPAGERUNS& runs, DWORD iPage)
{
    for (const PRNPAGERUN& run : runs)
        if (iPage >= run.wLow && iPage <= run.wHigh)
            return true;
    return false;
}

}  // namespace

BYTE PrnNumberFamily(BYTE bStyle)
{
    if (bStyle == 0)
        return kPrnFamilyArabic;
    return bStyle <= 2 ? kPrnFamilyLetters : kPrnFamilyRoman;
}

// ---- The range parser -----------------------------------------------------------------------

BOOL PrnReadRangeToken(PRNRANGEFIELD* pField, PRNRANGETOKEN* pTok)
{
    *pTok = PRNRANGETOKEN{};
    const WCHAR16* p = pField->pszPos;
    while (PrIsSpace(*p))
        ++p;
    LONG lValue = 0;
    if (PrIsDigit(*p)) {
        for (; PrIsDigit(*p); ++p) {
            lValue = lValue * 10 + (*p - '0');
            if (lValue > kPrMaxNumber)
                pTok->fBad = TRUE;
            if (lValue > kPrMaxNumber)
                lValue = kPrMaxNumber + 1;   // keeps the sum from growing while the digits run on
        }
        pTok->fNumber = TRUE;
        pTok->bFamily = kPrnFamilyArabic;
    } else if (PrRomanValue(*p) != 0) {
        // A numeral smaller than the one after it subtracts (iv = 4, xc = 90).
        for (; PrRomanValue(*p) != 0; ++p) {
            const LONG lThis = PrRomanValue(*p);
            lValue += lThis < PrRomanValue(p[1]) ? -lThis : lThis;
            if (lValue > kPrMaxNumber)
                pTok->fBad = TRUE;
        }
        if (lValue <= 0)
            pTok->fBad = TRUE;
        pTok->fNumber = TRUE;
        pTok->bFamily = kPrnFamilyRoman;
    } else if (PrIsLetter(*p)) {
        // The same letter n times: its place in the alphabet plus 26 for every repetition.
        const WCHAR16 chLetter = PrLower(*p);
        lValue = chLetter - 'a' + 1 - kPrLetters;
        for (; PrLower(*p) == chLetter; ++p) {
            lValue += kPrLetters;
            if (lValue > kPrMaxNumber) {
                pTok->fBad = TRUE;
                lValue = kPrMaxNumber + 1;
            }
        }
        pTok->fNumber = TRUE;
        pTok->bFamily = kPrnFamilyLetters;
    }
    if (pTok->fNumber) {
        pTok->wValue = pTok->fBad ? 0 : WORD(lValue);
        // A number run straight into a letter or digit ("12a", "xa") is not one the text can mean;
        // the whole word goes with it.
        for (; PrIsDigit(*p) || PrIsLetter(*p); ++p)
            pTok->fBad = TRUE;
        const WCHAR16* q = p;
        while (PrIsSpace(*q))
            ++q;
        // After spaces, a letter or digit begins the next item: the spaces were the separator.
        if (q != p && (PrIsDigit(*q) || PrIsLetter(*q))) {
            pTok->chSep = ',';
            pField->pszPos = q;
            return pTok->fNumber;
        }
        p = q;
    }
    if (*p == 0) {
        pTok->chSep = 0;
        pField->pszPos = p;
        return pTok->fNumber;
    }
    pTok->chSep = (*p == ':' || *p == '-') ? *p : WCHAR16(',');
    pField->pszPos = p + 1;
    return pTok->fNumber;
}

int PrnReadRangeItem(PRNRANGEFIELD* pField)
{
    PRNRANGEFIELD& f = *pField;
    for (;;) {
        f.wLow = 0;
        f.wHigh = kPrnOpenBound;
        f.bLowOcc = kPrnAnyOccurrence;
        f.bHighOcc = kPrnAnyOccurrence;
        f.bItemFlags = 0;
        f.bMatch &= BYTE(~kPrnMatchInside);
        if (f.pszPos == nullptr || *f.pszPos == 0) {
            f.bItemFlags = kPrnItemUsedUp;
            return 0;
        }
        PRNRANGETOKEN tok;
        (void)PrnReadRangeToken(&f, &tok);
        bool fBad = tok.fBad != 0;
        // The low side: an occurrence "k:" and the number after it, either of them optional.
        bool fOccurrenceOnly = false;
        if (tok.fNumber && tok.chSep == ':') {
            fBad = fBad || !PrOccurrence(tok.wValue, &f.bLowOcc);
            (void)PrnReadRangeToken(&f, &tok);
            fBad = fBad || tok.fBad || tok.chSep == ':';
            fOccurrenceOnly = !tok.fNumber;
        }
        if (tok.fNumber) {
            f.wLow = tok.wValue;
            f.bItemFlags |= PrLowFlags(tok.bFamily);
        } else if (fOccurrenceOnly) {
            // "k:" begins with the first page of the k-th Arabic numbering.
            f.wLow = 0;
        } else if (tok.chSep == '-') {
            f.bItemFlags |= kPrnItemNoLow;
        } else {
            // No number at all: an empty item between two separators, or the text's end.
            continue;
        }
        WCHAR16 chEnd = tok.chSep;
        if (tok.chSep == '-') {
            // The high side: "j:m", "j:" (to the end of that occurrence), "m", or nothing (open).
            (void)PrnReadRangeToken(&f, &tok);
            fBad = fBad || tok.fBad;
            if (tok.fNumber && tok.chSep == ':') {
                fBad = fBad || !PrOccurrence(tok.wValue, &f.bHighOcc);
                (void)PrnReadRangeToken(&f, &tok);
                fBad = fBad || tok.fBad;
                if (!tok.fNumber) {
                    f.bItemFlags |= kPrnItemOccurrenceEnd | PrHighFlags(PrLowFamily(f.bItemFlags));
                }
            } else if (tok.fNumber && f.bLowOcc != kPrnAnyOccurrence && tok.bFamily == PrLowFamily(f.bItemFlags)) {
                // "k:n-m" ends within the same occurrence.
                f.bHighOcc = f.bLowOcc;
            }
            if (tok.fNumber) {
                f.wHigh = tok.wValue;
                f.bItemFlags |= PrHighFlags(tok.bFamily);
            }
            chEnd = tok.chSep;
        } else if (fOccurrenceOnly) {
            f.bHighOcc = f.bLowOcc;
            f.bItemFlags |= kPrnItemOccurrenceEnd;
        } else {
            f.wHigh = f.wLow;
            f.bHighOcc = f.bLowOcc;
            f.bItemFlags |= PrHighFlags(tok.bFamily);
        }
        // A third bound or occurrence ("1-2-3", "1:2:3") makes the item meaningless; the rest of
        // it is stepped over.
        const bool fUnfinished = chEnd == ':' || chEnd == '-';
        if (!fBad && !fUnfinished)
            return 1;
        if (fUnfinished)
            PrSkipBadItem(&f);
    }
}

// ---- The run list ---------------------------------------------------------------------------

WORD PrnLastPage()
{
    const DWORD iLast = EngLastPageIndex(PrPages());
    if (iLast == kEngNoPage)
        throw CQuillmarkException(kPrnErrNoPageMatches);
    // Page indexes of the run list are 16-bit, with 0xFFFF kept for "none".
    return iLast < 0xFFFF ? WORD(iLast) : WORD(0xFFFE);
}

int PrnBuildPageList(const WCHAR16* const apszRanges[kPrnRangeKinds], WORD wFlags, PRNPAGERUNS* pRuns)
{
    pRuns->clear();
    PRNRANGESET set{};
    bool fAnyText = false;
    for (UINT k = 0; k < kPrnRangeKinds; ++k) {
        const WCHAR16* psz = PrEmptyText(apszRanges[k]) ? nullptr : apszRanges[k];
        PrFieldInit(set.fields[k], psz);
        fAnyText = fAnyText || psz != nullptr;
    }
    constexpr WORD kPrWholeDocumentFlags = kPrnRangeOdd | kPrnRangeEven | kPrnRangeBooklet | kPrnRangeBackward;
    if (!fAnyText) {
        if ((wFlags & kPrWholeDocumentFlags) != 0)
            pRuns->push_back({0, PrnLastPage()});
    } else {
        const WORD wLast = PrnLastPage();
        for (WORD i = 0; i <= wLast; ++i) {
            const DSPPAGE& page = PrLockPage(i);
            set.wPageFlags = WORD(page.pageFlags | page.pageFlags2 << 8);
            for (UINT k = 0; k < kPrnRangeKinds; ++k)
                if (set.fields[k].pszStart != nullptr)
                    PrFieldSeePage(set.fields[k], i, page.numbers[k], page.numberStyles[k]);
            // The page and secondary-page texts count within a chapter, and those and the chapter
            // text within a volume, when that higher text is given: they start over when it changes.
            for (UINT kHigher = kPrnRangeVolumes; kHigher >= kPrnRangeChapters; --kHigher) {
                const PRNRANGEFIELD& higher = set.fields[kHigher];
                if (higher.pszStart == nullptr || (higher.bMatch & kPrnMatchChanged) == 0 || i == 0)
                    continue;
                for (UINT k = 0; k < kHigher; ++k)
                    if (set.fields[k].pszStart != nullptr)
                        PrFieldRestart(set.fields[k]);
            }
            // Every given text tests every page, so that each one's items advance with the walk.
            bool fAccepted = true;
            for (UINT k = 0; k < kPrnRangeKinds; ++k)
                if (set.fields[k].pszStart != nullptr && !PrFieldAccepts(set.fields[k]))
                    fAccepted = false;
            if (fAccepted)
                PrAddPage(pRuns, i);
        }
    }
    if ((wFlags & kPrnRangeBooklet) != 0)
        PrCheckBookletPages(*pRuns);
    return 1;
}

int PrnNextRangeUnit(const PRNPAGERUNS& runs, PRNRUNCURSOR* pCursor, WORD wFlags, WORD* pwFirst, WORD* pwLast)
{
    if (runs.empty())
        return 0;
    const bool fBackward = (wFlags & kPrnRangeBackward) != 0;
    const bool fOdd = (wFlags & kPrnRangeOdd) != 0;
    const bool fEven = (wFlags & kPrnRangeEven) != 0;
    PRNRUNCURSOR& c = *pCursor;
    if (!fBackward && !fOdd && !fEven) {
        if (c.fStarted)
            ++c.iRun;
        c.fStarted = TRUE;
        if (c.iRun >= runs.size())
            return 0;
        *pwFirst = runs[c.iRun].wLow;
        *pwLast = runs[c.iRun].wHigh;
        return 1;
    }
    for (;;) {
        // One page further in the walk's direction.
        if (!c.fStarted) {
            c.fStarted = TRUE;
            c.iRun = fBackward ? runs.size() - 1 : 0;
            c.wPage = fBackward ? runs[c.iRun].wHigh : runs[c.iRun].wLow;
        } else if (fBackward) {
            if (c.wPage > runs[c.iRun].wLow) {
                --c.wPage;
            } else {
                if (c.iRun == 0)
                    return 0;
                --c.iRun;
                c.wPage = runs[c.iRun].wHigh;
            }
        } else {
            if (c.wPage < runs[c.iRun].wHigh) {
                ++c.wPage;
            } else {
                if (c.iRun + 1 >= runs.size())
                    return 0;
                ++c.iRun;
                c.wPage = runs[c.iRun].wLow;
            }
        }
        if (fOdd || fEven) {
            const bool fPageOdd = PrIsOddPage(PrLockPage(c.wPage));
            if ((fOdd && !fPageOdd) || (fEven && fPageOdd))
                continue;
        }
        *pwFirst = c.wPage;
        *pwLast = c.wPage;
        return 1;
    }
}

// ---- The page run ---------------------------------------------------------------------------

int PrnPrintPageRun(WORD wFirst, WORD wLast, BOOL* pfSheetComplete, const PRNCLIPRANGE* pClips, UINT cClips,
                    BOOL fClip, BOOL fForceForm, const PRNCLIPRANGE* pBase, WORD wBackward, BYTE* pbLastForm,
                    BYTE* pbLastTwoSided, DWORD* pdwSheets, BYTE* pbLastOrientation)
{
    CPrPrintingPages printing;
    (void)PrLockPage(wFirst);
    const LONG nMode = PrTwoSidedMode();
    const BYTE bSheetEnd = wBackward != 0 ? kPrSheetFirst : kPrSheetLast;
    UINT iClip = 0;
    for (DWORD i = wFirst; i <= wLast;) {
        const DSPPAGE& page = PrLockPage(i);
        if (fForceForm || page.formIndex != *pbLastForm || page.orientation != *pbLastOrientation) {
            PrSelectForm(page);
            *pbLastForm = page.formIndex;
            *pbLastOrientation = page.orientation;
            fForceForm = FALSE;
        }
        const BYTE bSides = PrTwoSidedBits(page);
        if (nMode == kPrTwoSidedDocCodes && bSides != *pbLastTwoSided) {
            // From the unknown state the printer starts one-sided: bits without bit 0 need no call.
            if (!(*pbLastTwoSided == kPrUnknown && (bSides & 0x01) == 0))
                (void)PrOps().SetDuplex(bSides);
            *pbLastTwoSided = bSides;
        }
        // The unit: up to the page that ends the sheet, or to the last page with the sheet left open.
        const bool fStartsSheet = *pfSheetComplete != 0;
        DWORD iEnd = i;
        bool fComplete = PrHasBoth(page.pageFlags, bSheetEnd);
        if (!fComplete && wBackward == 0) {
            iEnd = wLast;
            for (DWORD j = i + 1; j <= wLast; ++j) {
                if (PrHasBoth(PrLockPage(j).pageFlags, kPrSheetLast)) {
                    iEnd = j;
                    fComplete = true;
                    break;
                }
            }
        }
        if (fStartsSheet)
            ++*pdwSheets;
        if (pBase != nullptr) {
            const bool fUnitClip = fClip && pClips != nullptr && iClip < cClips;
            const PRNCLIPRANGE unit = fUnitClip ? pClips[iClip] : PRNCLIPRANGE{};
            if (fUnitClip)
                ++iClip;
            (void)EngDrawPageRangeClipped(i, iEnd, &unit, fUnitClip ? TRUE : FALSE, pBase);
        } else {
            // A unit that ends on the text's last page draws on to the end of the page list.
            DWORD iDrawEnd = iEnd;
            if ((PrLockPage(iEnd).pageFlags & kDpKindMask) == kDpKindLast) {
                const DWORD cPages = EngListLaidOut(PrPages());
                iDrawEnd = cPages > iEnd ? cPages - 1 : iEnd;
            }
            (void)EngDrawPageRange(i, iDrawEnd);
        }
        *pfSheetComplete = fComplete ? TRUE : FALSE;
        if (fComplete)
            PrEndSheet();
        i = iEnd + 1;
    }
    return 0;
}

// ---- The range loop -------------------------------------------------------------------------

void PrnPrintAdvancedRanges(const WCHAR16* const apszRanges[kPrnRangeKinds], WORD wFlags, DWORD* pdwSheets)
{
    if ((wFlags & kPrnRangeSummary) != 0)
        throw CQuillmarkException(kPrnErrSummaryInRange);
    const WCHAR16* apsz[kPrnRangeKinds];
    bool fOthers = false;
    for (UINT k = 0; k < kPrnRangeKinds; ++k) {
        apsz[k] = PrEmptyText(apszRanges[k]) ? nullptr : apszRanges[k];
        fOthers = fOthers || (k != kPrnRangePages && apsz[k] != nullptr);
    }
    if (apsz[kPrnRangePages] == nullptr && !fOthers && wFlags == 0)
        return;
    static const WCHAR16 s_wszAll[] = {'-', 0};
    if (apsz[kPrnRangePages] == nullptr) {
        if (fOthers)
            apsz[kPrnRangePages] = s_wszAll;
    } else {
        WCHAR16* pwzAll = EngLoadStringW(kPrnAllPagesText);
        if (pwzAll != nullptr && pwzAll[0] != 0 && wwstrcmp(pwzAll, apsz[kPrnRangePages]) == 0)
            apsz[kPrnRangePages] = s_wszAll;
        EngFreeStringW(pwzAll);
    }

    BYTE bLastForm = kPrUnknown;
    BYTE bLastTwoSided = kPrUnknown;
    BYTE bLastOrientation = kPrUnknown;
    BOOL fSheetComplete = TRUE;
    if (PrIsAllPages(apsz[kPrnRangePages]) && !fOthers && wFlags == 0) {
        // Every page: the whole document is formatted first, then printed as one run.
        (void)EngGotoTop();
        (void)EngMarkDirtyHere();
        FmtRunToEnd();
        (void)PrnPrintPageRun(0, PrnLastPage(), &fSheetComplete, nullptr, 0, FALSE, /*fForceForm=*/TRUE, nullptr,
                              0, &bLastForm, &bLastTwoSided, pdwSheets, &bLastOrientation);
        return;
    }

    PRNPAGERUNS runs;
    (void)PrnBuildPageList(apsz, wFlags, &runs);
    if (runs.empty())
        throw CQuillmarkException(kPrnErrNoPageMatches);
    if ((wFlags & kPrnRangeBooklet) != 0) {
        PrnPrintBooklet(runs, PrnLastPage(), wFlags, pdwSheets);
        return;
    }
    PRNRUNCURSOR cursor{};
    WORD wFirst = 0;
    WORD wUnitLast = 0;
    bool fFirstUnit = true;
    DWORD dwPrevSheet = 0;
    const WORD wBackward = wFlags & kPrnRangeBackward;
    while (PrnNextRangeUnit(runs, &cursor, wFlags, &wFirst, &wUnitLast) != 0) {
        // A sheet left open by the previous unit is ended before a unit on another sheet begins;
        // it was counted when it began.
        if (!fFirstUnit && !fSheetComplete && PrLockPage(wFirst).sheetId != dwPrevSheet) {
            PrEndSheet();
            fSheetComplete = TRUE;
        }
        (void)PrnPrintPageRun(wFirst, wUnitLast, &fSheetComplete, nullptr, 0, FALSE, fFirstUnit ? TRUE : FALSE,
                              nullptr, wBackward, &bLastForm, &bLastTwoSided, pdwSheets, &bLastOrientation);
        dwPrevSheet = PrLockPage(wUnitLast).sheetId;
        fFirstUnit = false;
    }
}

// ---- The booklet ----------------------------------------------------------------------------

namespace {

// Consecutive sheets of a booklet that hold a selected page.
struct PRSHEETRUN {
    DWORD iFirst;
    DWORD iLast;
};

// What the booklet loop sends once, before its first page, and counts.
struct PRBOOKLET {
    DWORD dwLastPage;
    LONG nMode;
    bool fStarted;
    DWORD* pdwSheets;
};

void PrBookletPage(PRBOOKLET& b, DWORD iPage)
{
    if (!b.fStarted) {
        const DSPPAGE& page = PrLockPage(iPage);
        PrSelectForm(page);
        const BYTE bSides = PrTwoSidedBits(page);
        UINT uTwoSided = 0;
        if (bSides != 0 && b.nMode == kPrTwoSidedDocCodes)
            uTwoSided = bSides;
        else if (b.nMode != 0)
            uTwoSided = 1 + (b.nMode == kPrTwoSidedShortEdge ? 2 : 0);
        (void)PrOps().SetDuplex(uTwoSided);
        b.fStarted = true;
    }
    (void)EngDrawBookletPage(iPage, TRUE);
}

// One side of a sheet: its two page slots in order, those past the last page left blank; a
// side with a page is counted and ended. Answers whether it printed.
bool PrBookletSide(PRBOOKLET& b, DWORD iSlot1, DWORD iSlot2)
{
    if (iSlot1 > b.dwLastPage && iSlot2 > b.dwLastPage)
        return false;
    ++*b.pdwSheets;
    if (iSlot1 <= b.dwLastPage)
        PrBookletPage(b, iSlot1);
    if (iSlot2 <= b.dwLastPage)
        PrBookletPage(b, iSlot2);
    PrEndSheet();
    return true;
}

}  // namespace

void PrnPrintBooklet(const PRNPAGERUNS& runs, WORD wLastPage, WORD wFlags, DWORD* pdwSheets)
{
    const DWORD cPages = DWORD(wLastPage) + 1;
    const DWORD cSheets = cPages / 4 + (cPages % 4 != 0 ? 1 : 0);
    const DWORD iHigh = cSheets * 4 - 1;
    const DWORD iLow = 0;
    auto front = [&](DWORD i) { return std::pair<DWORD, DWORD>{iHigh - 2 * i, iLow + 2 * i}; };
    auto back = [&](DWORD i) { return std::pair<DWORD, DWORD>{iLow + 2 * i + 1, iHigh - 2 * i - 1}; };

    // The wanted sheets, as runs of consecutive sheets; the list grows as far as the runs need.
    std::vector<PRSHEETRUN> sheetRuns;
    try {
        for (DWORD i = 0; i < cSheets; ++i) {
            const auto [f1, f2] = front(i);
            const auto [b1, b2] = back(i);
            if (!PrRunsHold(runs, f1) && !PrRunsHold(runs, f2) && !PrRunsHold(runs, b1) && !PrRunsHold(runs, b2))
                continue;
            if (!sheetRuns.empty() && sheetRuns.back().iLast + 1 == i)
                sheetRuns.back().iLast = i;
            else
                sheetRuns.push_back({i, i});
        }
    } catch (const std::bad_alloc&) {
        throw CQuillmarkException(kPrnErrPageLock);
    }

    const DSPPAGE& first = PrLockPage(0);
    PRBOOKLET b{wLastPage, PrTwoSidedMode(), false, pdwSheets};
    const bool fOnePass = ((PrTwoSidedBits(first) & 0x01) != 0 && b.nMode == kPrTwoSidedDocCodes) || PrPrinterDuplex();
    if (fOnePass) {
        for (const PRSHEETRUN& r : sheetRuns) {
            for (DWORD i = r.iFirst; i <= r.iLast; ++i) {
                (void)PrBookletSide(b, front(i).first, front(i).second);
                (void)PrBookletSide(b, back(i).first, back(i).second);
            }
        }
        return;
    }
    const bool fFronts = (wFlags & kPrnRangeEven) == 0;
    if (fFronts) {
        for (const PRSHEETRUN& r : sheetRuns)
            for (DWORD i = r.iFirst; i <= r.iLast; ++i)
                (void)PrBookletSide(b, front(i).first, front(i).second);
    }
    if ((wFlags & kPrnRangeOdd) != 0)
        return;
    for (const PRSHEETRUN& r : sheetRuns) {
        for (DWORD i = r.iFirst; i <= r.iLast; ++i) {
            const auto [b1, b2] = back(i);
            if (b1 > b.dwLastPage && b2 > b.dwLastPage)
                continue;
            // The job tells the operator which sheet to turn over before its back is printed.
            if (fFronts && g_pAppPrintClient != nullptr)
                (void)g_pAppPrintClient->PutOp80(WORD(i + 1));
            (void)PrBookletSide(b, b1, b2);
        }
    }
}
