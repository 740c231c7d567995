// fmtsupport.cpp: the engine base's shared routines for the formatter, the display and the
// editing commands: parameter ranges, code partners, quick code steps and table scans, the work
// buffer, measurement arithmetic and the refresh requests after a command.
#include "engine/fmtsupport.h"

#include "engine/fmtstaterec.h"
#include "core/qmexception.h"
#include "engine/enghooks.h"
#include "engine/pagefind.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/pairregion.h"
#include "engine/readers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/stylecodes.h"
#include "engine/stylecreate.h"
#include "engine/textstore.h"
#include "engine/dirtycover.h"
#include "engine/notices.h"
#include "display/lines/dsppage.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/qstr/bytetable.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

constexpr BYTE kCodeTableSkip = 0x87;        // the one single-byte code a table scan passes
constexpr BYTE kGroupBox = 0xDF;
constexpr WORD kNoticeQuickStep = 738;       // a code passed quickly while views must follow
constexpr WORD kChangeQuickNotice = 0x0400;  // bit 0x04 of the change notices (high byte)

// The words at which a table scan stops, besides 0xDF codes and single-byte codes.
constexpr WORD kTableStopWords[] = {
    0x20D4, 0x29D4, 0x2AD4, 0x2ED4, 0x30D4, 0x32D4, 0x38D4, 0x39D4, 0x3CD4, 0x3ED4, 0x40D4,
    0x5CD4, 0x5DD4, 0x5ED4, 0x64D4, 0x65D4,
};
constexpr WORD kTableStopE1First = 0x20E1;
constexpr WORD kTableStopE1Last = 0x2DE1;

bool IsTableStop(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    if (bLead < kCodeVarFirst)
        return bLead != kCodeTableSkip;
    if (bLead == kGroupBox)
        return true;
    if (b_table(QStrTableScanCodes(), bLead) != kByteTableMissing)
        return true;
    if (bLead == 0xE1 && wCode >= kTableStopE1First && wCode <= kTableStopE1Last)
        return true;
    return std::find(std::begin(kTableStopWords), std::end(kTableStopWords), wCode) != std::end(kTableStopWords);
}

bool InRange(const CQMToken& tok, UINT i, LONG lLow, LONG lHigh)
{
    if (!tok.HasParam(i))
        return true;
    const LONG l = tok.ParamValue(i);
    return l >= lLow && l <= lHigh;
}

}  // namespace

// The 0xD4 words that come in pairs: the partners that the paired-code deletion treats as one
// pair. The formatter's own pairs join this list as they are built.
const WORD kEngPairedD4Words[] = {0x5CD4, 0x5DD4, 0x64D4, 0x65D4, 0};

// ---- Parameter ranges, kinds and partners -----------------------------------------------------

int TokCheckParamRanges(const CQMToken& tok)
{
    struct RANGE { UINT i; LONG lLow; LONG lHigh; int nFail; };
    static constexpr RANGE kRanges[] = {{0, 0, 0xFFFF, 2}, {1, 0, 15, 3}, {2, 0, 254, 4}, {3, 0, 254, 5}};
    for (const RANGE& r : kRanges) {
        if (!InRange(tok, r.i, r.lLow, r.lHigh))
            return r.nFail;
    }
    constexpr UINT kParam7 = 6;
    if (!tok.HasParam(kParam7))
        return 0;
    const LONG l = tok.ParamValue(kParam7);
    if ((l >= 0 && l <= 14) || l == 36 || l == 83 || l == 130 || l == 165)
        return 0;
    return 8;
}

int EngKindBitsToIndex(const BYTE* pRecord)
{
    switch (pRecord[6] & 0x07) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    default: throw CQuillmarkException(3);
    }
}

void EngCodePartner(BYTE* pCode, BYTE* pSubgroup, int iKind)
{
    switch (*pCode) {
    case kCodeAttrOn: *pCode = kCodeAttrOff; return;
    case kCodeAttrOff: *pCode = kCodeAttrOn; return;
    case 0xFB: *pCode = 0xFC; return;
    case 0xFC: *pCode = 0xFB; return;
    default: break;
    }
    if (*pCode < kCodeVarFirst || *pCode > kCodeVarLast)
        return;
    if (iKind == 1)
        *pSubgroup ^= 0x01;
    else if (iKind == 2)
        *pSubgroup ^= 0x02;
}

int EngHasNoPartner(WORD wCode)
{
    switch (BYTE(wCode & 0xFF)) {
    case 0xD8:
    case 0xD9:
    case kCodeAttrOn:
    case 0xFB:
    case 0xFC:
        return 0;
    default: break;
    }
    for (const WORD* p = kEngPairedD4Words; *p != 0; ++p) {
        if (*p == wCode)
            return 0;
    }
    return 1;
}

int EngNestCounter(int iArgument)
{
    if (iArgument == 0)
        ++g_eng.cNestCounter;
    else if (g_eng.cNestCounter > 0)
        --g_eng.cNestCounter;
    return g_eng.cNestCounter;
}

// ---- Code scans -------------------------------------------------------------------------------

int EngPeekCodePair(BYTE* pCode, BYTE* pSubgroup)
{
    *pCode = 0;
    *pSubgroup = 0;
    const WORD w = EngCodePeek();
    if (g_eng.bAtEnd)
        return 1;
    *pCode = BYTE(w & 0xFF);
    if (*pCode >= kCodeVarFirst)
        *pSubgroup = BYTE(w >> 8);
    return 0;
}

WORD EngStepCodeQuick()
{
    ENGCODEAT c{};
    if (!EngCodeAtCursor(&c))
        return 0;
    WORD wCode = c.bLead < kCodeVarFirst || c.bLead == kCodeFixedLone ? c.bLead : EngMakeCodeWord(c.bLead, c.bSubgroup);
    if (c.bLead < kCodeVarFirst) {
        EngTextMoveForward(1);
    } else if (c.bLead <= kCodeVarLast && EngCodeKindHook(wCode, *c.pFlags) != 0 &&
               g_engHooks.pfnBoxQuickCodeHandler != nullptr) {
        wCode = g_engHooks.pfnBoxQuickCodeHandler(wCode);
    } else {
        EngTextMoveForward(c.cbSize);
    }
    if ((g_eng.wUndoChange & kChangeQuickNotice) != 0) {
        (void)EngQueueNoticeCode(kNoticeQuickStep);
        (void)EngMarkDirty(10);
    } else {
        EngDirtyCoverCursor();
    }
    return wCode;
}

WORD EngNextTableCode()
{
    for (;;) {
        const WORD w = EngSkipForwardToBreak();
        if (g_eng.bAtEnd)
            return 0;
        if (IsTableStop(w))
            return w;
        (void)EngCodeAdvance();
        if (g_eng.bAtEnd)
            return 0;
    }
}

// ---- Style codes ------------------------------------------------------------------------------

namespace {

constexpr BYTE kStyleNone = 0xFF;
constexpr BYTE kStyleOutlineLimit = 16;      // numbers below are outline levels
constexpr BYTE kStyleLastLevel = 8;
constexpr BYTE kStyleNumberedFirst = 33;     // numbers that need nothing but codes before them
constexpr BYTE kStyleNumberedLast = 44;
constexpr BYTE kOutlineToFormatter = 0x04;
constexpr UINT kStyleDataK = 2;              // the third data byte

// A style code seen in place: its parts, checked against the code's own size.
struct STYLECODE {
    BYTE* pCode;           // the lead byte
    VARCODEVIEW view;
    WORD w;                // the first listed id; 0 without a list
};

bool ReadStyleCode(BYTE* pData, STYLECODE* pCode)
{
    if (pData == nullptr)
        return false;
    BYTE* p = pData - kVarOffFlags;
    const UINT cb = UINT(p[kVarOffSize] | (p[kVarOffSize + 1] << 8));
    if (EngVarCodeParse(p, cb, &pCode->view) == FALSE || pCode->view.cbData <= kStyleDataK)
        return false;
    pCode->pCode = p;
    pCode->w = pCode->view.nIds > 0 ? WORD(pCode->view.pIds[0] | (pCode->view.pIds[1] << 8)) : 0;
    return true;
}

// Decodes the code after the cursor again into the caller's pointers.
bool RedecodeStyleCode(BYTE** ppData, BYTE** ppContent, STYLECODE* pCode)
{
    ENGCODEAT c{};
    if (!EngCodeAtCursor(&c))
        return false;
    *ppData = c.pFlags;
    *ppContent = c.pContent;
    return ReadStyleCode(*ppData, pCode);
}

// The outline level whose table entry is w, or whose empty entry stands for w's system number;
// kStyleNone when none.
BYTE FindOutlineLevel(WORD w)
{
    const BYTE bSystem = EngStyleSystemNumber(w);
    for (int i = 0; i <= kStyleLastLevel; ++i) {
        const WORD wEntry = EngOutlineLevelStyleId(i);
        if (wEntry == w || (wEntry == 0 && bSystem != 0 && EngOutlineLevelSystemNumber(i) == bSystem))
            return BYTE(i);
    }
    return kStyleNone;
}

// The current style id for k; 0 when it cannot be had.
WORD ResolveStyleId(BYTE k)
{
    BYTE bSystem = k;
    if (k < kStyleOutlineLimit) {
        const int iLevel = std::min<int>(k, kStyleLastLevel);
        const WORD wEntry = EngOutlineLevelStyleId(iLevel);
        if (wEntry != 0)
            return wEntry;
        bSystem = EngOutlineLevelSystemNumber(iLevel);
        if (bSystem == 0)
            return 0;
    }
    const WORD wId = EngSystemStyleId(bSystem);
    if (wId != 0)
        return wId;
    WORD wNew = 0;
    if (PfxStyleCreateSystem(bSystem, &wNew, 0) != 0)
        return 0;
    return wNew;
}

}  // namespace

int EngStyleCodeResolve(BYTE** ppData, BYTE** ppContent)
{
    STYLECODE c{};
    if (!ReadStyleCode(*ppData, &c))
        return 0;
    BYTE k = c.view.pData[kStyleDataK];
    const bool bToFormatter = (g_eng.bOutlineState & kOutlineToFormatter) != 0;
    // (1) A code without a number may belong to an outline level.
    if (k == kStyleNone && !bToFormatter && c.w != 0) {
        k = FindOutlineLevel(c.w);
        const_cast<BYTE*>(c.view.pData)[kStyleDataK] = k;
    }
    // (2) Outline levels go to the formatter.
    if (k < kStyleOutlineLimit && bToFormatter) {
        EngCallHook(g_engHooks.pfnOutlineHook, k);
        return 2;
    }
    // (3) A numbered paragraph's style needs nothing but codes before it.
    WORD wId = c.w;
    bool bResolved = true;
    if (k >= kStyleNumberedFirst && k <= kStyleNumberedLast && EngOnlyCodesBefore() == 0) {
        bResolved = false;
    } else if (k != kStyleNone) {
        // (4) The number names the style in force now.
        wId = ResolveStyleId(k);
        bResolved = wId != 0;
    }
    // Resolving may have created a packet or moved the text: decode the code again.
    if (!RedecodeStyleCode(ppData, ppContent, &c))
        return 0;
    if (!bResolved) {
        const_cast<BYTE*>(c.view.pData)[kStyleDataK] = kStyleNone;
    } else if (wId != c.w && c.view.nIds > 0) {
        BYTE* pId = const_cast<BYTE*>(c.view.pIds);
        pId[0] = BYTE(wId & 0xFF);
        pId[1] = BYTE(wId >> 8);
        c.w = wId;
    }
    return c.w != 0 ? 1 : 0;
}

int EngStyleCodeAction(BYTE** ppData, BYTE** ppContent, int* piAction)
{
    *piAction = 0;
    if ((g_fmt.bStyleState & 0x01) != 0) {
        *piAction = 1;
        return 2;
    }
    const int nResolved = EngStyleCodeResolve(ppData, ppContent);
    if (nResolved == 2) {
        *piAction = 5;
        return 2;
    }
    STYLECODE c{};
    if (nResolved == 0 || !ReadStyleCode(*ppData, &c)) {
        *piAction = 1;
        return 2;
    }
    BYTE* pSum = const_cast<BYTE*>(c.view.pData);
    WORD wChecksum = WORD(pSum[0] | (pSum[1] << 8));
    WORD wFlags = 0;
    BYTE bKind = 0;
    const int nChanged = EngStyleCodeChanged(c.w, &wChecksum, &wFlags, &bKind);
    if (nChanged == 0)
        return 0;
    if (nChanged == 1) {
        pSum[0] = BYTE(wChecksum & 0xFF);   // the new checksum is recorded in the code
        pSum[1] = BYTE(wChecksum >> 8);
        if (c.view.bSubgroup == 2 && bKind != 2) {
            *piAction = 2;
            return 2;
        }
        return 1;
    }
    *piAction = bKind == 5 ? 1 : 2;
    return 2;
}

// ---- Small state tests and records --------------------------------------------------------------

int EngTableStateBit2()
{
    if (g_eng.bTableOption == 0 || (g_fmt.bContextFlags & 0x80) == 0)
        return 1;
    return (g_eng.doc.bTableState & kEngTableSelShown) != 0 ? 1 : 0;
}

int EngAllocWorkBuffer()
{
    if (g_eng.pWorkBuffer != nullptr)
        return 0;
    g_eng.pWorkBuffer = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, kEngWorkBufferSize));
    return g_eng.pWorkBuffer != nullptr ? 0 : 1;
}

void EngFreeWorkBuffer()
{
    EngHeapFree(g_eng.pWorkBuffer);
    g_eng.pWorkBuffer = nullptr;
}

int EngBoxChangeTest16(WORD wGlobal, WORD* pwKept, BYTE* pbOwnerRefresh)
{
    if (*pwKept == wGlobal)
        return 0;
    *pwKept = wGlobal;
    *pbOwnerRefresh = 1;
    return 1;
}

int EngBoxChangeTest32(DWORD dwGlobal, DWORD* pdwKept, BYTE* pbOwnerRefresh)
{
    if (*pdwKept == dwGlobal)
        return *pbOwnerRefresh != 0 ? 1 : 0;
    *pdwKept = dwGlobal;
    *pbOwnerRefresh = 1;
    return 1;
}

namespace {

// The code at the reader's position: its word, flags byte (variable-length codes) and size, read
// without moving the reader; false at the end and for a code whose size cannot be read.
struct READCODE {
    WORD wCode;
    BYTE bFlags;
    DWORD cbSize;
};
bool PeekReaderCode(const CODEREADER& r, READCODE* pCode)
{
    const int b = EngReaderPeekByteAt(&r, 0);
    if (b < 0)
        return false;
    *pCode = READCODE{WORD(b), 0, 1};
    if (b >= kCodeCharFirst && b <= kCodeCharLast) {
        pCode->cbSize = EngCharSize();
        return true;
    }
    if (b < kCodeVarFirst || b == kCodeFixedLone)
        return true;
    const int bSub = EngReaderPeekByteAt(&r, 1);
    if (bSub < 0)
        return false;
    pCode->wCode = EngMakeCodeWord(BYTE(b), BYTE(bSub));
    if (b >= kCodeFixedFirst) {
        pCode->cbSize = CrbctSize(BYTE(b));
        return pCode->cbSize != 0;
    }
    const UINT cb = EngReaderPeekWordAt(&r, kVarOffSize);
    const int bFlags = EngReaderPeekByteAt(&r, kVarOffFlags);
    if (cb == 0xFFFF || bFlags < 0 || cb < kVarCodeMinSize)
        return false;
    pCode->cbSize = cb;
    pCode->bFlags = BYTE(bFlags);
    return true;
}

// The serial of a bracket at the reader's position.
WORD ReaderBracketSerial(const CODEREADER& r)
{
    return WORD(EngReaderPeekWordAt(&r, 2));
}

constexpr BYTE kBracketOpen = 0;
constexpr BYTE kBracketClose = 1;

}  // namespace

WORD EngCountTableRows()
{
    if (g_eng.bTableOption == 0)
        return 0;
    return EngRowBreaksToTableEnd(g_eng.cell.wRow);
}

WORD EngRowBreaksToTableEnd(WORD cRows)
{
    if (g_eng.pText == nullptr)
        return cRows;
    CODEREADER r{};
    if (EngReaderOpenAt(&r, LONG(EngTextCursorOffset())) < 0)
        return cRows;
    READCODE c{};
    while (PeekReaderCode(r, &c)) {
        if (BYTE(c.wCode) == kCodeBracket && BYTE(c.wCode >> 8) == kBracketOpen) {
            // A bracket run of deleted codes: passed up to its closing bracket.
            const WORD wSerial = ReaderBracketSerial(r);
            bool bClosed = false;
            while (!bClosed) {
                EngReaderBack(&r, -LONG(c.cbSize));
                if (!PeekReaderCode(r, &c))
                    return cRows;
                bClosed = c.wCode == EngMakeCodeWord(kCodeBracket, kBracketClose) && ReaderBracketSerial(r) == wSerial;
            }
        } else if ((c.bFlags & kVarFlagDisabled) == 0) {
            if (EngCallHook(g_engHooks.pfnIsNotTableEnd, 1, c.wCode) == 0)
                break;
            if (EngCallHook(g_engHooks.pfnTableNotRowBreak, 1, c.wCode) == 0)
                ++cRows;
        }
        EngReaderBack(&r, -LONG(c.cbSize));
    }
    return cRows;
}

int EngCurrentObjectFlag()
{
    BYTE bFlags = 0;
    if (!EngCallHook(g_engHooks.pfnBoxCurrentRecordFlags, FALSE, &bFlags))
        return 0;
    return bFlags & 0x01;
}

namespace {

bool IsAttrCode(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    return bLead == kCodeAttrOn || bLead == kCodeAttrOff || wCode == 0x20E1 || wCode == 0x2AD4;
}

// The walk of EngSkipBackOverAttrs and EngSkipForwardOverAttrs.
int SkipOverAttrs(bool bForward)
{
    const WORD wDepth = g_eng.wPairDepth;
    const BYTE hStart = EngMarkHere();
    for (;;) {
        const WORD w = bForward ? EngCodePeek() : EngCodePeekBack();
        if (g_eng.bAtEnd || w == 0 || !IsAttrCode(w))
            break;
        if ((bForward ? EngCodeAdvance() : EngCodeRetreat()) == 0)
            break;
    }
    if (g_eng.wPairDepth != wDepth) {
        EngMarkFree(hStart);
        return 0;
    }
    EngMarkReturn(hStart);
    return 1;
}

}  // namespace

int EngSkipBackOverAttrs()
{
    return SkipOverAttrs(/*bForward=*/false);
}

int EngSkipForwardOverAttrs()
{
    return SkipOverAttrs(/*bForward=*/true);
}

int EngAtHypertext(int bBothCounts)
{
    constexpr WORD kLinkCountAlways = 999;
    BOOL bLink = FALSE;
    if (EngCallHook(g_engHooks.pfnBoxEditedGraphicsLink, FALSE, &bLink))
        return bLink ? 1 : 0;
    EngCallHook(g_engHooks.pfnGotoSavedMark);
    if (g_fmt.bInLink != 0)
        return 1;
    const WORD w = EngSkipForwardWhile();
    if (!g_eng.bAtEnd && BYTE(w & 0xFF) == kGroupBox && (w >> 8) <= 2 && EngCallHook(g_engHooks.pfnBoxCodeHasLinkTarget, FALSE, w))
        return 1;
    if (g_fmt.cLinkCodes1 >= kLinkCountAlways)
        return 1;
    if (bBothCounts && g_fmt.fLinkCounting && g_fmt.cLinkCodes1 > 0 && g_fmt.cLinkCodes2 > 0)
        return 1;
    return 0;
}

int EngIsEditableState()
{
    const WORD w = g_eng.doc.wEditState;
    if (w == 0 || w == 16)
        return 0;
    return EngCallHook(g_engHooks.pfnTblEditorMode, WORD(0)) == kTblEditorSecondMode ? 0 : 1;
}

LONG EngMarkOffsetAlt(BYTE hMark)
{
    const ENGMARK* pMark = EngMarkSlot(hMark);
    if (pMark == nullptr || g_eng.pText == nullptr)
        return -1;
    const DWORD dwLength = EngTextLength();
    return pMark->dwDist > dwLength ? 0 : LONG(dwLength - pMark->dwDist);
}

LONG EngMarkOffset(BYTE hMark)
{
    const ENGMARK* pMark = EngMarkSlot(hMark);
    if (pMark == nullptr || pMark->wTextId != g_eng.doc.wTextId)
        return -1;
    return EngMarkOffsetAlt(hMark);
}

void EngReportSelectionOrder()
{
    if (g_eng.doc.wSelection == 0)
        return;
    const ENGMARK* pInsert = EngMarkSlot(g_eng.doc.hSavedInsertMark);
    const ENGMARK* pAnchor = EngMarkSlot(g_eng.doc.hSelAnchor);
    if (pInsert == nullptr || pAnchor == nullptr)
        return;
    // Distances count to the end: the anchor lies at or after the insertion point when its
    // distance is not larger.
    EngCallHook(g_engHooks.pfnSelectionOrderHook, pAnchor->dwDist <= pInsert->dwDist ? 1 : 0);
}

void EngKeepInsertionMark(int iArgument)
{
    if (EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE))
        EngCallHook(g_engHooks.pfnSgmlKeepInsertionHook);
    if ((iArgument & 0x04) != 0)
        EngReformatLine();
    if (EngMarkSlot(g_eng.doc.hSavedInsertMark) != nullptr)
        EngMarkUpdate(g_eng.doc.hSavedInsertMark);
    else
        g_eng.doc.hSavedInsertMark = EngMarkSaveBefore();
}

int FmtSubCodeLookup(BYTE bCode, BYTE bSubgroup, int* piIndex)
{
    constexpr WORD kIndexOneWord = 0x0CE2;
    *piIndex = -1;
    if (EngMakeCodeWord(bCode, bSubgroup) == kIndexOneWord) {
        *piIndex = 1;
        return 0;
    }
    const int i = bCode >= kCodeVarFirst ? ubp_lukup(bCode, bSubgroup) : ub_lukup(bCode);
    if (i < 0)
        return 1;
    *piIndex = i;
    return 0;
}

int BoxTextLineTest(BOXLINESTATE* pBox, WORD wEditState, WORD wOld)
{
    constexpr WORD kEditStateBoxText = 10;
    constexpr BYTE kBoxPending = 0x80;
    if (wEditState != kEditStateBoxText)
        return 0;
    const BYTE bMode = pBox->bMode & 0x03;
    if ((pBox->bPending & kBoxPending) == 0 && (bMode == 2 || bMode == 3) && wOld == pBox->wContent)
        return 1;
    pBox->bPending &= BYTE(~kBoxPending);
    return 0;
}

// ---- Measurement arithmetic -------------------------------------------------------------------

void FmtLineMeasureAdd(FMTMEASURETOTALS* pTotals, WORD wFlags, LONG n)
{
    if ((wFlags & kFmtMeasureSpacing) != 0)
        pTotals->lSpacing += n;
    if ((wFlags & kFmtMeasureLeading) != 0)
        pTotals->lLeading += n;
    if ((wFlags & kFmtMeasureHeight) != 0)
        pTotals->lHeight += n;
    if ((wFlags & kFmtMeasureWidths) != 0) {
        pTotals->lWidth += n;
        pTotals->lWidthShown += n;
    }
    if ((wFlags & kFmtMeasureCount1) != 0)
        pTotals->c1 += n;
    if ((wFlags & kFmtMeasureCount2) != 0)
        pTotals->c2 += n;
}

LONG FmtCenterOffset(const FMTBOXREC& rec)
{
    if ((rec.bFlags & kFmtBoxCentred) == 0)
        return rec.xLeft;
    return rec.xLeft + (rec.lRoom - rec.lUsed) / 2;
}

LONG FmtSpaceShare(LONG lFraction, int bJustify, LONG lWidth)
{
    const LONG lFree = std::max<LONG>(0, g_fmt.lRightLimit - g_fmt.settings.wMarginLeft);
    // 64-bit product: a fraction of 256 and a free width of many inches overflow 32 bits.
    LONG lShare = LONG((long long)lFraction * lFree / 256);
    const LONG lFourSpaces = 4 * g_fmt.spaceWidth;
    if (bJustify && lWidth < lFourSpaces)
        lShare = std::max(lShare, lFourSpaces - lWidth);
    return std::clamp<LONG>(lShare, 0, lFree);
}

int BoxContentWidth(BYTE bContextKind, const BOXSIZEREC& box, LONG* plWidth)
{
    if (box.lOwnWidth != 0) {
        *plWidth = box.lOwnWidth;
        return 1;
    }
    switch (bContextKind) {
    case 0:
    case 3:
        *plWidth = box.fUseSecond ? box.lSecondSize : box.lFirstSize;
        return 0;
    case 1:
        if ((box.bAnchor & 0x0C) == 0x04 || (box.bAnchor & 0x0C) == 0x0C) {
            *plWidth = box.lSecondSize;
            return 0;
        }
        [[fallthrough]];
    case 4:
        *plWidth = EngCallHook(g_engHooks.pfnAvailableWidth, 0);
        return 1;
    default:
        *plWidth = box.lSecondSize;
        return 0;
    }
}

void BoxAutoSpacing(BOXSPACING* pSpacing, int bAutomatic, BYTE bContextKind)
{
    if (!bAutomatic)
        return;
    const LONG lFirst = bContextKind == 1 || bContextKind == 2 || bContextKind == 4 ? 100 : 0;
    for (int i = 0; i < 4; ++i) {
        pSpacing->alSecond[i] = 200;
        pSpacing->alFirst[i] = lFirst;
    }
}

LONG FmtBoxOffset(const FMTBOXREC& rec, LONG lNoteExtra)
{
    const WORD wKind = g_eng.doc.wContextKind;
    const bool bNote = wKind == 1 || wKind == 2 || wKind == 14;
    return FmtCenterOffset(rec) + (bNote ? lNoteExtra : 0);
}

LONG FmtLineRightEdge()
{
    // The spaces' own widths (lineSpaceWidth) are in the running width already; a spread line
    // adds its shares, as it is drawn and as the caret stands. The limit is the right margin the
    // caret stands within (the engine's own line limit while no margins are laid out). Inside an
    // open aligned run the text stands where the line's whole layout put the run.
    const FMTSTATE& f = g_fmt;
    const LONG lMargin = f.wColRight > f.wColLeft ? LONG(f.wColRight) : f.lRightLimit;
    return std::min<LONG>(LONG(f.lineWidth) + EngCallHook(g_engHooks.pfnCurrentLineSpreadShare, 0) +
                              EngCallHook(g_engHooks.pfnOpenRunShift, 0),
                          lMargin);
}

// ---- Page records ------------------------------------------------------------------------------

namespace {

// Page record i, locked; throws CQuillmarkException(1) when it cannot be.
const DSPPAGE& LockPage(DWORD i)
{
    const auto* p = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], i));
    if (p == nullptr)
        throw CQuillmarkException(1);
    return *p;
}

// Interpolation search over pages [0, n), n > 0, by their tops in the view's measure: the index
// of the page holding y, or of the page the position falls beside (above the first, below the
// last, or in a gap: the page before it).
DWORD SearchPages(DWORD n, LONG y)
{
    DWORD lo = 0;
    DWORD hi = n - 1;
    if (y < DspPageTop(LockPage(lo)))
        return lo;
    if (y >= DspPageTop(LockPage(hi)))
        return hi;
    // Here top(lo) <= y < top(hi), so the estimate lies in [lo, hi).
    while (hi - lo > 1) {
        const long long lLo = DspPageTop(LockPage(lo));
        const long long span = (long long)DspPageTop(LockPage(hi)) - lLo;
        DWORD mid = lo + DWORD(((long long)y - lLo) * (hi - lo) / span);
        mid = std::clamp(mid, lo + 1, hi - 1);
        if (y < DspPageTop(LockPage(mid)))
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

}  // namespace

int FmtPageForPosition(LONG y, DWORD* piPage, DWORD* piLine)
{
    const DWORD cPages = EngCallHook(g_engHooks.pfnPageNumber, 0);
    if (cPages == 0)
        return 1;
    const DWORD iPage = SearchPages(cPages, y);
    const DSPPAGE& page = LockPage(iPage);
    const LONG lTop = DspPageTop(page);
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    DWORD iLine = page.firstLine;
    for (DWORD i = page.firstLine; i - page.firstLine < page.lineCount; ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, i));
        if (pLine == nullptr || lTop + (bPageView ? pLine->topPage : pLine->topNormal) > y)
            break;
        iLine = i;
    }
    *piPage = iPage;
    *piLine = iLine;
    return 0;
}

int FmtFormatToPage(WORD wPage, int bStopOnKey)
{
    while (EngCallHook(g_engHooks.pfnPageNumber, 0) < wPage) {
        if (bStopOnKey && (HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY) != 0)
            return 2;
        if (EngForwardToLineEnd() == 1)
            return EngCallHook(g_engHooks.pfnPageNumber, 0) < wPage ? 1 : 0;
    }
    return 0;
}

const DSPPAGE* FmtPageRecordAt(LONG y)
{
    // Format until the formatter's page reaches below y or the text ends.
    for (;;) {
        const DWORD cPages = EngCallHook(g_engHooks.pfnPageNumber, 0);
        if (cPages != 0) {
            const DSPPAGE& last = LockPage(cPages - 1);
            if (y - DspPageTop(last) < DspPageHeight(last))
                break;
        }
        if (cPages >= 0xFFFF || FmtFormatToPage(WORD(cPages + 1), 0) != 0)
            break;
    }
    DWORD iPage = 0;
    DWORD iLine = 0;
    if (FmtPageForPosition(y, &iPage, &iLine) != 0)
        return nullptr;
    return &LockPage(iPage);
}

int FmtCopyPageRecordAt(LONG y, DSPPAGE* pRecord)
{
    // The current document's own fields are in the engine state; its ancestors' in their homes.
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    DOCSTATE* hMain = hPrevious != nullptr && g_eng.doc.hParent != nullptr ? g_eng.doc.hParent : hPrevious;
    while (hMain != nullptr && hMain != hPrevious && hMain->hParent != nullptr)
        hMain = hMain->hParent;
    if (hMain != hPrevious && EngSelectDocument(hMain) == nullptr)
        return 1;
    const DSPPAGE* p = FmtPageRecordAt(y);
    if (p != nullptr)
        *pRecord = *p;
    if (hMain != hPrevious && EngSelectDocument(hPrevious) == nullptr)
        return 1;
    return p != nullptr ? 0 : 1;
}

int EngPrevLineFlagStep(ENGCODEAT* pCode)
{
    constexpr BYTE kStepRunning = 0x40;
    *pCode = ENGCODEAT{};
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    const DWORD iLine = pLines->iCurrent;
    if (pLines->pCurrent == nullptr || iLine == 0 || (g_fmt.bState & kStepRunning) != 0)
        return 0;
    // The record before the current one (read in place: the list's current record stays).
    const auto* pBefore = static_cast<const DSPLINE*>(DAMlock(pLines, iLine - 1));
    if (pBefore == nullptr || (pBefore->extraFlags & kDxBorderBroken) == 0)
        return 0;
    g_fmt.bState |= kStepRunning;
    const BYTE hMark = EngMarkSaveBefore();
    (void)EngBackToLineStart();
    (void)EngCodeRetreat();
    (void)EngCallHook(g_engHooks.pfnNoteChangedRange, nullptr);
    EngCallHook(g_engHooks.pfnReturnToMark, hMark);
    g_fmt.bState &= BYTE(~kStepRunning);
    (void)EngCodeAtCursor(pCode);
    return 1;
}

void EngAfterCommandCodes()
{
    EngCallHook(g_engHooks.pfnAfterCommandCodes);
}
