// restore.cpp: the backward restore: when a step back has crossed a function code, the values
// the code replaced are taken back: single-byte codes by their cases, the attribute and
// highlight codes from their data, variable-length codes from their saved areas by the rows of
// restoretables.cpp, break codes through their sub-codes or the line list.
#include "format/state/restore.h"

#include "engine/breaks.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/predicates.h"
#include "engine/sgmlactive.h"
#include "engine/textstore.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/linestart.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/fontlistseams.h"
#include "format/handlers/codeattrs.h"
#include "format/handlers/subcodes.h"
#include "format/interp/groups.h"
#include "format/interp/interp.h"
#include "format/interp/outline.h"
#include "format/interp/styles.h"
#include "format/restoreseams.h"
#include "format/state/codestack.h"
#include "format/state/cursor.h"
#include "format/state/restoretables.h"
#include "format/state/widewidth.h"
#include "platform/maker/qstr/bytetable.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

PFNFMTWEBSTEPBACK g_pfnFmtWebStepBack = nullptr;

namespace {

constexpr BYTE kRestoreStepFlagKeepKind = 0x80;     // step flag: 0x8F and 0xD4/0x17 are no unbalance
constexpr BYTE kRestoreAttrIgnored = 0x80;          // the ignored bit of an attribute code's data byte
constexpr BYTE kRestoreAttrMask = 0x3F;
constexpr BYTE kRestoreAttrFlag200 = 0x01;
constexpr BYTE kRestoreAttrFlag400 = 0x02;
constexpr BYTE kRestoreDocFlagPageState = 0x40;     // document flag copied into page state 0x10
constexpr BYTE kRestoreDropCapEndSeen = 0x40;
constexpr WCHAR16 kRestoreSpace = 0x20;
constexpr WCHAR16 kRestoreHyphen = 0x2D;
constexpr WORD kRestoreSgmlViewBits = 0x2080;       // view bits that keep the SGML text hook off

void RestoreReestablish()
{
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
}

BYTE* SettingsBytes()
{
    return reinterpret_cast<BYTE*>(&g_fmt.settings);
}

// The number of saved bytes a row reads.
UINT RowSavedLength(const RESTOREROW& row)
{
    UINT cb = 0;
    for (UINT i = 0; i < row.nOps; ++i) {
        const RESTOREOP& op = row.aOps[i];
        if (op.cb != 0 && UINT(op.wSaved + op.cb) > cb)
            cb = op.wSaved + op.cb;
    }
    return cb;
}

// Stores the cb saved bytes at p into the cbTarget-byte settings field at pTarget: little-endian
// values up to 32 bits, widened or as they are; longer fields byte for byte.
void StoreField(BYTE* pTarget, BYTE cbTarget, const BYTE* p, BYTE cb)
{
    if (cb > 4) {
        std::memcpy(pTarget, p, cb);
        return;
    }
    DWORD dw = 0;
    for (BYTE i = 0; i < cb; ++i)
        dw |= DWORD(p[i]) << (8 * i);
    if (cbTarget == 1)
        *pTarget = BYTE(dw);
    else if (cbTarget == 2) {
        const WORD w = WORD(dw);
        std::memcpy(pTarget, &w, sizeof w);
    } else
        std::memcpy(pTarget, &dw, sizeof dw);
}

void StepCounter(BYTE* pTarget, BYTE cbTarget, int iDelta)
{
    if (cbTarget == 1) {
        if (iDelta > 0 || *pTarget > 0)
            *pTarget = BYTE(*pTarget + iDelta);
        return;
    }
    WORD w = 0;
    std::memcpy(&w, pTarget, sizeof w);
    if (iDelta > 0 || w > 0)
        w = WORD(w + iDelta);
    std::memcpy(pTarget, &w, sizeof w);
}

// The code being restored, as the rows' routines see it.
struct RESTORECODE {
    WORD wCode;
    const VARCODEVIEW* pView;   // null for a single-byte code
    BYTE* pSaved;               // the saved area in the text; null when the code has none
};

int StepBackOverBreak(WORD wCode, const VARCODEVIEW* pView);

int RunCall(const RESTOREOP& op, const RESTORECODE& c)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& s = f.settings;
    const BYTE* pSaved = c.pSaved + op.wSaved;
    switch (op.bValue) {
    case kRcReestablish:
        RestoreReestablish();
        return 0;
    case kRcLineNumbering:
        FmtLineNumberingRefresh(/*bNewSetting=*/false);
        return 0;
    case kRcLowerChanges:
        if (f.fmtChangeCount > 0)
            --f.fmtChangeCount;
        return 0;
    case kRcLowerDocChars:
        --f.docCharCount;
        return 0;
    case kRcLineLimits:
        FmtHyphZoneWidths();
        return 0;
    case kRcUnitA:
        s.wParaSpacingUnit = FmtLineUnitA(s.dwParaSpacing);
        return 0;
    case kRcUnitB:
        s.wLineSpacingUnit = FmtLineUnitB(s.dwLineSpacing);
        return 0;
    case kRcMargins:
        FmtRestoreMargins(pSaved);
        return 0;
    case kRcBreak:
        return StepBackOverBreak(c.wCode, c.pView);
    case kRcSubtractWidths:
        f.lineWidth = WORD(f.lineWidth - WdsGetU16(pSaved));
        f.lineWidth2 = WORD(f.lineWidth2 - WdsGetU16(pSaved + 2));
        f.lineChars = WORD(f.lineChars - WdsGetU16(pSaved + 4));
        --f.lineTextChars;
        return 0;
    case kRcStoredChar:
        // A character added by a wrap keeps it at the start of its data; one byte is no character.
        if (c.pView->cbData >= 2)
            FmtRetreatWideChar(WdsGetU16(c.pView->pData));
        return 0;
    case kRcClearRaw:
        f.fmtMode &= WORD(~kFmtModeRaw);
        return 0;
    case kRcDropCapEnd:
        f.fmtMode |= kFmtModeDropCapEnd;
        f.bDropCapState |= kRestoreDropCapEndSeen;
        return 0;
    case kRcSgmlPending:
        f.fmtMode |= kFmtModeSgmlPending;
        return 0;
    case kRcSoftHyph:
        FmtRestoreSoftHyphenState(c.pSaved + op.wSaved);
        return 0;
    case kRcCase9:
        return (g_eng.doc.bFmtFlags & kRestoreStepFlagKeepKind) != 0 ? kRestoreNormal : kRestoreUnbalanced;
    case kRcSuppressBreak:
        f.bSuppressBreak |= 0x01;
        return 0;
    case kRcMarkerDef:
        FmtRestoreMarkerDef();
        return 0;
    case kRcRegion:
        FmtRegionBack(c.pView->bSubgroup, c.pView->bFlags);
        return 0;
    case kRcRevisionMark:
        FmtRevisionMarkBack(c.pView->pData, c.pView->cbData);
        return 0;
    case kRcParaNumber:
        FmtParagraphNumberBack();
        return 0;
    case kRcMarkerReset:
        FmtRestoreMarkerDefReset();
        return 0;
    case kRcMarkerValue:
        FmtRestoreMarkerValue();
        return 0;
    case kRcWebStep:
        if (g_pfnFmtWebStepBack != nullptr && c.pView != nullptr)
            return g_pfnFmtWebStepBack(nullptr, c.pView->pData, c.pView->cbData, c.pView->bSubgroup);
        return 0;
    default:
        return 0;
    }
}

// Runs the operations of a row in order; a routine or handler that answers a result kind
// other than 0 ends the row with it.
int RunRow(const RESTOREROW& row, const RESTORECODE& c, BYTE* pFlags, BYTE* pData)
{
    BYTE* pSet = SettingsBytes();
    for (UINT i = 0; i < row.nOps; ++i) {
        const RESTOREOP& op = row.aOps[i];
        BYTE* pTarget = pSet + op.wTarget;
        int iKind = 0;
        switch (op.kind) {
        case kRopField:
            StoreField(pTarget, op.cbTarget, c.pSaved + op.wSaved, op.cb);
            break;
        case kRopSetByte:
            *pTarget = op.bValue;
            break;
        case kRopSetWord: {
            const WORD w = op.bValue != 0 ? 0xFFFF : 0;
            std::memcpy(pTarget, &w, sizeof w);
            break;
        }
        case kRopSetBits:
            *pTarget |= op.bValue;
            break;
        case kRopClearBits:
            *pTarget &= BYTE(~op.bValue);
            break;
        case kRopClearSaved:
            *pTarget &= BYTE(~c.pSaved[op.wSaved]);
            break;
        case kRopInc:
            StepCounter(pTarget, op.cbTarget, 1);
            break;
        case kRopDec:
            StepCounter(pTarget, op.cbTarget, -1);
            break;
        case kRopCall:
            iKind = RunCall(op, c);
            break;
        case kRopHandler:
            iKind = FmtCodeHandlerBack(c.wCode, pFlags, pData);
            break;
        case kRopNotice:
            FmtRestoreNotice(op.bValue, c.wCode);
            break;
        default:
            break;
        }
        if (iKind != 0)
            return iKind;
    }
    return kRestoreNormal;
}

int StepBackOverBreak(WORD wCode, const VARCODEVIEW* pView)
{
    // Back into the paragraph the break ended: its style's attributes are on again.
    if (EngIsNotHardBreak(wCode) == 0)
        FmtParagraphStyleAttrsEnd(false);
    const UINT iBreak = EngBreakIndex(wCode);
    const BYTE bKind = iBreak < kEngBreakCount ? EngBreakKind(iBreak) : 0;
    const BYTE bBreakFlags = iBreak < kEngBreakCount ? EngBreakFlagsInForce(EngBreakFlags(iBreak)) : 0;
    // The break data's terminator makes the previous line current; a break without data, or
    // with damaged data, steps the line back here.
    EngCallHook(g_fmtRowHooks.pfnBreakBackBegin, bBreakFlags);
    FmtCellBackBegin();
    FmtRowSpaceBackDefault(bBreakFlags);
    if (pView == nullptr || FmtWalkBreakDataBackward(*pView, bKind, bBreakFlags, wCode) != 0)
        FmtLineStepBack(wCode, bKind, bBreakFlags);
    FmtCellBackColumn();
    EngCallHook(g_fmtRowHooks.pfnBreakBackEnd, bBreakFlags);
    FmtCellBackSettle();
    FMTSETTINGS& s = g_fmt.settings;
    s.bPageState &= BYTE(~kFmtPageStateDocFlag);
    if ((g_eng.doc.bDocFlags & kRestoreDocFlagPageState) != 0)
        s.bPageState |= kFmtPageStateDocFlag;
    return kRestoreNormal;
}

int RestoreSingleByte(WORD wCode)
{
    FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeSgmlPending) != 0) {
        FmtRestoreNotice(kRnSgmlPosition, wCode);
        f.fmtMode &= WORD(~kFmtModeSgmlPending);
    }
    const BYTE bCode = BYTE(wCode);
    if (bCode < kRestoreSingleFirst || bCode >= kRestoreSingleFirst + kRestoreSingleCount) {
        RestoreReestablish();
        return kRestoreNormal;
    }
    switch (kRestoreSingleCases[bCode - kRestoreSingleFirst]) {
    case 0:
        FmtRetreatWideChar(kRestoreSpace);
        break;
    case 1:
        if (f.lineBreakPoints > 0)
            --f.lineBreakPoints;
        break;
    case 2:
        if (f.lineBreakPoints > 0)
            --f.lineBreakPoints;
        FmtRetreatWideChar(kRestoreHyphen);
        break;
    case 3:
        FmtRetreatWideChar(kRestoreHyphen);
        break;
    case 4:
        f.alignState = f.justifyKind == 5 ? 0xD1 : 0xFF;
        FmtUpdateLineLimits();
        RestoreReestablish();
        break;
    case 6:
        f.bDisplayAttr ^= 0x10;
        break;
    case 7:
        return kRestoreUnbalanced;
    case 9:
        return (g_eng.doc.bFmtFlags & kRestoreStepFlagKeepKind) != 0 ? kRestoreNormal : kRestoreUnbalanced;
    case 10:
        --f.lineChars;
        break;
    case 11:
        return StepBackOverBreak(wCode, nullptr);
    case 12:
        RestoreReestablish();
        break;
    case 8: {
        // The run's closing code: the forward step crossed the whole run from its opening code
        // without interpreting it, so the step back crosses it back the same way.
        const BYTE bOpen = BYTE(bCode - 1);
        if (EngSgmlActive() != 0 && f.settings.wSgmlSuppress == 0 &&
            (f.wViewBits & kRestoreSgmlViewBits) == 0)
            return FmtRestoreAttrRunSgml(bOpen);
        (void)FmtScanAttrBack(kFmtScanAttrCross, bOpen);
        break;
    }
    default:   // 5
        break;
    }
    return kRestoreNormal;
}

int RestoreAttrOn(BYTE bAttr)
{
    DOCSTATE& a = g_eng.doc;
    if (a.attrOnCount[bAttr] == 0)
        return kRestoreUnbalanced;
    if (--a.attrOnCount[bAttr] == 0) {
        if (bAttr < 16)
            a.attrOnMask &= WORD(~(1u << bAttr));
        if (a.attrTrackCount[bAttr] > 0)
            --a.attrTrackCount[bAttr];
    }
    // The forward step counted a character only when the attribute word changed.
    if (FmtSyncAttrWord() != 0)
        --g_fmt.docCharCount;
    return kRestoreNormal;
}

int RestoreAttrOff(BYTE bAttr)
{
    DOCSTATE& a = g_eng.doc;
    if (++a.attrOnCount[bAttr] == 1 && bAttr < 16) {
        a.attrOnMask |= WORD(1u << bAttr);
        if (FmtSyncAttrWord() != 0)
            --g_fmt.docCharCount;
    }
    return kRestoreNormal;
}

// The code after the cursor as the text store decodes it.
struct RESTOREDECODED {
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
};
bool RestoreDecode(RESTOREDECODED* p)
{
    return EngCodeDecode(&p->bCode, &p->bSub, &p->cb, &p->pData, &p->pContent) == 0;
}

int RestoreFixed(WORD wCode)
{
    RESTOREDECODED d;
    if (!RestoreDecode(&d))
        return kRestoreNormal;
    const BYTE bCode = d.bCode;
    const DWORD cb = d.cb;
    const BYTE* pData = d.pData;
    DOCSTATE& a = g_eng.doc;
    switch (bCode) {
    case 0xF1:
        return cb >= 2 ? FmtRestoreAttrCode(pData[0]) : kRestoreNormal;
    case 0xF2:
    case 0xF3:
        // A code marked ignored is taken back unless the forward step passed it uncounted (kept
        // for undo, refused or hidden here): the mark also stands on a code counted that changed
        // nothing (bold switched on inside bold), and skipping that one raised the count by one
        // at every relayout of its line, till the outer bold code was found changing nothing.
        if (cb < 3 || ((pData[0] & kRestoreAttrIgnored) != 0 && FmtAttrCodeUncounted(bCode, d.bSub)))
            return kRestoreNormal;
        return bCode == 0xF2 ? RestoreAttrOn(pData[0] & kRestoreAttrMask)
                             : RestoreAttrOff(pData[0] & kRestoreAttrMask);
    case 0xFB:
        if (EngKeptDepth() != 0)
            return kRestoreNormal;
        a.highlightOn = 0;
        a.highlightOpenColor[0] = a.highlightOpenColor[1] = a.highlightOpenColor[2] = 0;
        a.highlightOpenColor[3] = 0xFF;
        FmtRestoreNotice(kRnHighlight, wCode);
        FmtCodeStackRemove(kFmtStackHighlight);
        return kRestoreNormal;
    case 0xFC:
        if (cb < 6 || EngKeptDepth() != 0)
            return kRestoreNormal;
        a.highlightOn = 1;
        std::memcpy(a.highlightOpenColor, pData, 4);
        FmtRestoreNotice(kRnHighlight, wCode);
        FmtCodeStackPush(kFmtStackHighlight, EngTextCursorOffset());
        return kRestoreNormal;
    default:
        RestoreReestablish();
        return kRestoreNormal;
    }
}

int RestoreVariable(WORD wCode)
{
    RESTOREDECODED d;
    if (!RestoreDecode(&d))
        return kRestoreNormal;
    BYTE* pCode = EngCurText().pGapEnd;
    VARCODEVIEW v{};
    if (!EngVarCodeParse(pCode, d.cb, &v))
        return kRestoreNormal;   // damaged: crossed with no effect
    if ((v.bFlags & kVarFlagDisabled) != 0)
        return kRestoreNormal;
    const RESTOREROW* pRow = FmtRestoreRow(v.bGroup, v.bSubgroup);
    if (pRow == nullptr || RowSavedLength(*pRow) > v.cbExtra)
        return kRestoreNormal;   // too short for what its row reads: no effect
    // The saved area lies in the text itself: a routine that swaps a saved byte writes there.
    const RESTORECODE c{wCode, &v, pCode + (v.pExtra - pCode)};
    return RunRow(*pRow, c, d.pData, d.pContent);
}

}  // namespace

int FmtRestoreCode(WORD wCode)
{
    // A cell or row start kept for undo was passed as no break, a hard return kept for undo as no
    // line end: nothing to restore from either.
    if (FmtTableBreakKept() || FmtHardReturnKept())
        return kRestoreNormal;
    const BYTE bLead = BYTE(wCode);
    switch (EngCodeClass(bLead)) {
    case kCodeClassVar:
        return RestoreVariable(wCode);
    case kCodeClassFixed:
        return RestoreFixed(wCode);
    default:
        return RestoreSingleByte(wCode);
    }
}

int FmtRestoreAttrCode(BYTE bKind)
{
    // Stepping back over a bracket of deleted text undoes its change of the kept-run depth.
    EngKeptDepthStep(bKind, false);
    return kRestoreNormal;
}

int FmtScanAttrBack(int iMode, BYTE bOpen)
{
    const BYTE bClose = BYTE(bOpen + 1);
    const DWORD dwStart = EngTextCursorOffset();
    // Closing codes met on the way open runs nested in the one being crossed.
    DWORD cNested = 0;
    for (;;) {
        const WORD wBefore = EngCodePeekBack();
        if (EngTextStepBackRaw() == 0) {
            // The top, and no opening code: the closing code stands alone, as the forward step
            // took it; the cursor goes back where it was.
            EngTextMoveRawTo(dwStart);
            return 1;
        }
        if (wBefore == bClose) {
            ++cNested;
        } else if (wBefore == bOpen) {
            if (cNested == 0)
                break;
            --cNested;
        }
    }
    if (iMode == kFmtScanAttrFind)
        EngTextMoveRawTo(dwStart);
    return 0;
}

int FmtRestoreAttrRunSgml(BYTE bOpen)
{
    // The run is crossed back as it was crossed forward; a pending position notice belongs to
    // text after the run and is dropped with it.
    if (FmtScanAttrBack(kFmtScanAttrCross, bOpen) == 0)
        g_fmt.fmtMode &= WORD(~kFmtModeSgmlPending);
    return kRestoreNormal;
}

UINT FmtRestoreSavedLength(BYTE bGroup, BYTE bSubgroup)
{
    const RESTOREROW* pRow = FmtRestoreRow(bGroup, bSubgroup);
    return pRow == nullptr ? 0 : RowSavedLength(*pRow);
}

void FmtRestoreSoftHyphenState(BYTE* pSaved)
{
    // The code keeps the byte that was current before it; each step over it swaps the two, so a
    // step the other way finds the other value in place.
    FMTSETTINGS& s = g_fmt.settings;
    if (s.bSoftHyphTracking == 0)
        return;
    const BYTE b = *pSaved;
    *pSaved = s.bSoftHyph;
    s.bSoftHyph = b;
    s.fSoftHyphChanged = 1;
}

WORD FmtLineUnitA(DWORD dwValue)
{
    const WORD w = WORD((dwValue + 0x8000u) >> 16);
    return w == 0 ? 1 : w;
}

WORD FmtLineUnitB(DWORD dwValue)
{
    return FmtLineUnitA(dwValue);
}

int FmtSyncAttrWord()
{
    // Inside a table cell the cell's own attributes (its format item, its column, its table
    // style) are in force over all of its text, beside those its codes switch on.
    const WORD wNew = WORD(g_eng.doc.attrOnMask | FmtCellTextAttrs());
    const WORD wOld = g_fmt.wAttrMask;
    if (wNew == wOld)
        return 0;
    const WORD wChanged = WORD(wNew ^ wOld);
    BYTE& bFlags = g_fmt.settings.bAttrFlags;
    if ((wChanged & 0x400) != 0)
        bFlags |= kRestoreAttrFlag400;
    if ((wChanged & 0x200) != 0)
        bFlags |= kRestoreAttrFlag200;
    g_fmt.wAttrMask = wNew;
    // The text after the change is measured in the font it is drawn in: the current font's
    // variant for the new word (bold, the size attributes...), its widths and metrics loaded.
    FmtApplyCurrentFont();
    FmtRestoreNotice(kRnPosition, wNew);
    return 1;
}

void FmtRestoreMargins(const BYTE* pSaved)
{
    FMTSETTINGS& s = g_fmt.settings;
    s.bPageState &= BYTE(~kFmtPageStateMargins);
    s.bMarginFlags = 0;
    for (UINT i = 0; i < 4; ++i)
        s.awMargins[i] = WdsGetU16(pSaved + 2 * i);
    FmtUpdateLineLimits();
    g_fmt.fmtMode |= kFmtModeSeekEnd;
}

void FmtLineStepBack(WORD wCode, BYTE bKind, BYTE bBreakFlags)
{
    RestoreReestablish();
    const bool bHardReturn = (bKind & kEngBreakKindHard) != 0 || (bBreakFlags & 0x15) == 0x15 ||
                             wCode == EngMakeCodeWord(kEngBreakGroup, 1);
    FmtLineRecordStepBack(bKind, bBreakFlags);
    if (bHardReturn)
        --g_fmt.docCharCount;
}
