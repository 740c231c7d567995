// lineend.cpp: the line-end processing of a break code and its checks.
#include "format/breaks/lineend.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "engine/afteredit.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/breakutil.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linestart.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/lineendseams.h"
#include "format/state/widewidth.h"

namespace {

// The break codes the checks insert or rewrite to.
enum : BYTE {
    kCodeInsertedPageBreak = 0xB4,
    kCodeInsertedColumnBreak = 0xB6,
    kCodeCellEnd = 0xC6,
    kCodeHardReturn = 0xCC,
    kCodeEmptyLine = 0x87,
};
// The table bits of a break's flags.
inline constexpr BYTE kFmtBreakTableBits = 0x70;
// The step flag (DOCSTATE::bFmtFlags) under which a row-locked table keeps inserted breaks.
inline constexpr BYTE kFmtStepRowLocked = 0x40;
// Break kinds and flags the decisions read.
enum : BYTE {
    kFlagColumnEnd = 0x01,
    kFlagColumnBreak = 0x02,
    kFlagPageEnd = 0x04,
    kFlagPageBreak = 0x08,
};

bool ColumnsOn()
{
    return g_fmt.iColumn != 0;
}

bool NewspaperColumns()
{
    return ColumnsOn() && (g_fmt.bColumnMode & kFmtColumnsParallel) == 0;
}

bool LastColumn()
{
    return g_fmt.iColumn >= g_fmt.cColumns;
}

// Rewrites the single byte after the cursor (a break code) in place.
void RewriteByte(BYTE b)
{
    *EngCurText().pGapEnd = b;
}

// The break kind and flags of the code after the cursor, fitted to the columns; kEngNoBreak
// when it is no break.
UINT BreakAtCursor(BYTE* pbKind, BYTE* pbFlags)
{
    BYTE bGroup = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pF = nullptr, *pD = nullptr;
    EngBreakInfoAtCursor(pbKind, pbFlags, &bGroup, &bSub, &cb, &pF, &pD);
    return EngBreakIndex(EngCodePeek());
}

}  // namespace

int FmtSoftReturnStays()
{
    const FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeBreakTaken) != 0 || (f.bWrapState & 0x02) != 0 || f.alignState != 0)
        return 1;
    if (f.lineWidth == 0)
        return 1;
    // The first word after the soft return, from the width plus one space: it stays when the
    // word would pass the break limit.
    DWORD dwWidth = DWORD(f.lineWidth) + f.spaceWidth;
    DWORD i = 1;
    for (;; ++i) {
        if (EngTextEnsure(i + 1) != 0)
            break;
        const BYTE b = EngCurText().pGapEnd[i];
        if (b == kCodeHyphenIgnore && i == 1)
            continue;
        if (b <= 0x20 || b >= kCodeSoftSpace)
            break;
        dwWidth += FmtCharWidth(b);
    }
    return dwWidth > f.lineLimit ? 1 : 0;
}

void FmtMarkSoftEnd(BYTE /*bKind*/, BYTE* pbFlags)
{
    const BYTE bFlags = *pbFlags;
    if ((bFlags & kFlagPageBreak) != 0 || (bFlags & 0x30) == 0x10)
        return;
    if (!ColumnsOn()) {
        *pbFlags |= kFlagPageEnd;
        return;
    }
    if ((bFlags & kFlagColumnBreak) != 0) {
        if (LastColumn() && (g_fmt.pageState & kFmtPsFirstLine) != 0)
            *pbFlags |= kFlagPageEnd;
        return;
    }
    if (!NewspaperColumns()) {
        *pbFlags |= kFlagPageEnd;
        return;
    }
    *pbFlags |= kFlagColumnEnd;
    if (LastColumn())
        *pbFlags |= kFlagPageEnd;
}

int FmtPageFullVerdict(BYTE /*bFlags*/)
{
    if (FmtBalancePage(1, 1) == 0) {
        g_fmt.fmtMode &= WORD(~(kFmtModePageA | kFmtModePageB));
        return 2;
    }
    return 1;
}

int FmtTestPageFull(BYTE bKind, BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    if ((f.pageVerdictOnly & 0x80) != 0)
        return FmtPageFullVerdict(bFlags);
    const bool fHard = (bKind & kEngBreakKindHard) != 0 && (bKind & kFmtKindMarked) == 0;
    if (!fHard && (f.lineFlags2 & 0x80) != 0 && (f.pageState & kFmtPsFirstLine) == 0)
        return 0;
    // Without a current page there is no body to fill.
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return 0;
    if ((f.pageState & kFmtPsFirstLine) == 0 && f.pendingBreaks == 0) {
        const DWORD dwTop = DWORD(f.vPos) + f.noteReserve;
        const DWORD dwLimit = pPage->bodyBottom;
        if (dwTop > dwLimit)
            return FmtPageFullVerdict(bFlags);
        if ((bFlags & (kFlagColumnBreak | kFlagPageBreak)) == 0 && dwTop + FmtLineHeight() <= dwLimit)
            return 0;
    }
    return 1;
}

bool FmtCursorInTable()
{
    return g_fmt.lTablePos != kFmtTablePosUnset;
}

DSPROW* FmtCurrentRow()
{
    if (!FmtCursorInTable() || g_fmt.tblRowNumber < 0)
        return nullptr;
    return reinterpret_cast<DSPROW*>(g_eng.doc.aLists[kDspListRows].pCurrent);
}

bool FmtRowHolds()
{
    const FMTSTATE& f = g_fmt;
    if (!FmtCursorInTable())
        return false;
    if ((f.tblRowFlags & (kFmtRowWhole | kFmtRowKeep)) != 0 || (f.tblRowFlags & kFmtRowMaySplit) == 0)
        return true;
    if ((f.tblLayoutFlags & kFmtLayoutWholeRows) != 0 && (f.tblRowFlags & 0xE0) == 0x20)
        return true;
    if (f.tblRowSpan > 1 || (ColumnsOn() && !NewspaperColumns()))
        return true;
    const DSPROW* pRow = FmtCurrentRow();
    return pRow != nullptr && (pRow->rowFlags & kDrwSpanned) != 0;
}

namespace {

// A kept row: its cells stay together on one page or column.
bool RowKept()
{
    const DSPROW* pRow = FmtCurrentRow();
    return pRow != nullptr && (pRow->rowFlags & kDrwKept) != 0;
}

// Inserts the break code b before the break after the cursor; the cursor stays before it.
int InsertBreak(BYTE b)
{
    EngInsertByte(b);
    return kFmtLeAgain;
}

// The table codes of a line end: a row end met before the row's last cell gets a cell end first;
// a table code outside any table is replaced by what it stands for.
int CheckTableCodes(BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    if (!FmtCursorInTable()) {
        // A table code left over outside a table: a cell end becomes the empty table-start code,
        // a row or table end a hard return.
        EngDeleteCodeSilent();
        EngAfterEditUpdate();
        if ((bFlags & (kFmtBreakRow | kFmtBreakTableEnd)) == 0)
            FmtInsertE0Code(1);
        else
            EngInsertByte(kCodeHardReturn);
        return kFmtLeAgain;
    }
    if (f.tblCellNumber < 0)
        return kFmtLeDone;
    const int iEnd = f.tblCellNumber + f.tblCellSpan;
    if (iEnd == f.cTableColumns)
        return (bFlags & (kFmtBreakCell | kFmtBreakRow)) == kFmtBreakCell ? kFmtLeLeave : kFmtLeDone;
    if (iEnd > f.cTableColumns || (bFlags & kFmtBreakRow) == 0)
        return kFmtLeDone;
    return InsertBreak(kCodeCellEnd);
}

// The checks of a line end inserted by the formatter or by the line-break command: a formatter's
// break that is no longer needed is left for the wrap to take back (1).
int CheckInsertedBreak(BYTE* pbKind)
{
    const FMTSTATE& f = g_fmt;
    if (FmtRowHolds() && (g_eng.doc.bFmtFlags & kFmtStepRowLocked) != 0)
        return kFmtLeDone;
    if (f.pendingBreaks != 0)
        return kFmtLeDone;
    // The user's line break carries the mark 0x8D: it stays.
    if (EngVarCodeHasSubcode8D() != 0)
        return kFmtLeDone;
    FmtMarkIfEmptyData(pbKind);
    if ((*pbKind & kFmtKindMarked) != 0 || (*pbKind & kEngBreakKindHard) == 0)
        return kFmtLeLeave;
    // FIXME: the document check byte whose bit 0x01 lets a break at the top stand is not kept;
    // at the top the break is always left.
    if (FmtCodeBeforeSkips() == 0)
        return kFmtLeLeave;
    // What follows the break: the break stands only before what is no setting.
    DWORD cbBreak = 0;
    FmtSkipNested(&cbBreak);
    const int iNotSetting = FmtNextIsNotSetting(pbKind);
    EngTextMoveBack(cbBreak);
    return iNotSetting == 0 ? kFmtLeLeave : kFmtLeDone;
}

}  // namespace

int FmtCheckBreakContext(BYTE* pbKind, BYTE* pbFlags, int iRecheck)
{
    FMTSTATE& f = g_fmt;
    BYTE& bKind = *pbKind;
    BYTE& bFlags = *pbFlags;
    const bool fInTable = FmtCursorInTable();
    const bool fForced = (f.interpFlags & kFmtInterpForcedPage) != 0;
    // In a row that must stay whole a plain column or page break loses its break bit.
    if (fInTable && FmtRowHolds() && (bFlags & kFmtBreakTableBits) == 0)
        bFlags &= BYTE(~(kFlagPageBreak | kFlagColumnBreak));
    // Inside a table an inserted column or page break stands only in a kept row re-checked
    // while a forced page code is interpreted.
    if (fInTable && (bKind & kFmtKindInserted) != 0 && (bFlags & (kFlagPageBreak | kFlagColumnBreak)) != 0 &&
        !(fForced && RowKept()))
        return kFmtLeLeave;
    bool fSkipCellPages = false;
    if (ColumnsOn()) {
        if ((bFlags & kFlagPageBreak) != 0 && NewspaperColumns()) {
            // A page break in newspaper columns ends the column first, unless this is the last.
            if (FmtRowHolds() || (bFlags & kFmtBreakCell) != 0) {
                bFlags = BYTE((bFlags & ~kFlagPageBreak) | kFlagColumnBreak);
            } else if ((bKind & kFmtKindInserted) != 0 && !fForced) {
                // an inserted page break is left to the checks below
            } else if (LastColumn()) {
                bFlags |= kFlagColumnBreak;
            } else {
                return InsertBreak(kCodeInsertedColumnBreak);
            }
        } else if ((bFlags & kFlagColumnBreak) != 0 && g_fmtPg.colSetMaxPage > f.iPageList) {
            // Another column of the set already went on to a later page.
            if (fInTable && (bFlags & kFmtBreakTableBits) != 0)
                bFlags = BYTE((bFlags & ~kFlagColumnBreak) | kFlagPageBreak);
            else if (fInTable && RowKept())
                fSkipCellPages = true;
            else
                return InsertBreak(kCodeInsertedPageBreak);
        }
    } else if (fInTable && FmtRowHolds() && (bFlags & kFlagColumnBreak) != 0) {
        bFlags = BYTE((bFlags & ~kFlagColumnBreak) | kFlagPageBreak);
    }
    if ((bKind & kFmtKindGroupZero) != 0)
        return kFmtLeLeave;
    // A cell end of a kept row whose other cells reached a later page or column breaks there too.
    if (!fSkipCellPages && RowKept() && (bFlags & kFmtBreakCell) != 0) {
        if (!ColumnsOn() && f.iPageList < f.rowMaxPage)
            return InsertBreak(kCodeInsertedPageBreak);
        if (ColumnsOn() && g_eng.doc.aLists[kDspListColumns].iCurrent < f.rowMaxColumn)
            return InsertBreak(kCodeInsertedColumnBreak);
    }
    const bool fPlainHard = bKind == kEngBreakKindHard && bFlags == 0;
    const bool fRecheck = (f.breakState & kFmtBsRecheck) != 0;
    if (!(fRecheck && fPlainHard)) {
        // FIXME: the document's own no-check bit and the page-break depth mark are not kept.
        if ((f.breakState & kFmtBsChecksOff) != 0 || (iRecheck == 0 && fRecheck)) {
            g_eng.doc.dwDirtyStart += g_eng.doc.dwDirtyExtent;
            g_eng.doc.dwDirtyExtent = 0;
            return kFmtLeDone;
        }
        if ((bKind & kFmtKindInserted) != 0)
            return fForced && iRecheck == 0 ? kFmtLeDone : CheckInsertedBreak(pbKind);
        if (bKind == 0) {
            if ((fForced && iRecheck == 0) || (f.breakState & kFmtBsBalancing) != 0 || FmtSoftReturnStays() != 0 ||
                (EngCodePeek() & 0xFF) == kEngBreakGroup)
                return kFmtLeDone;
            RewriteByte(kCodeSoftSpace);
            return kFmtLeAgain;
        }
        if (bFlags != 0)
            return (bFlags & kFmtBreakTableBits) == 0 ? kFmtLeDone : CheckTableCodes(bFlags);
    }
    if (!fPlainHard)
        return kFmtLeDone;
    // A hard return on an empty line right after a hard end of a column or page is dropped
    // into the empty-line code.
    if (f.lineTextChars != 0)
        return kFmtLeDone;
    const WORD wBefore = FmtCodeBeforeSkips();
    const UINT k = EngBreakIndex(wBefore);
    if (k == kEngNoBreak || (EngCodePeek() & 0xFF) == kEngBreakGroup)
        return kFmtLeDone;
    const BYTE bKindBefore = EngBreakKind(k);
    const BYTE bFlagsBefore = EngBreakFlags(k);
    if ((bFlagsBefore & (kFlagColumnEnd | kFlagPageEnd)) != 0 && (bKindBefore & kEngBreakKindHard) != 0 &&
        (bKindBefore & kFmtKindInserted) == 0 && (bFlagsBefore & 0x50) != 0x10) {
        RewriteByte(kCodeEmptyLine);
        return kFmtLeAgain;
    }
    return kFmtLeDone;
}

int FmtProcessLineEnd(int iMode, BYTE* /*pFlags*/, BYTE* /*pData*/, WORD /*wCode*/)
{
    FMTSTATE& f = g_fmt;
    // A text stepped without its display lists (measured alone, not laid out) has no lines to
    // end: the break is moved over as it stands.
    if (g_eng.doc.aLists[kDspListLines].cPerBlock == 0)
        return kFmtLeDone;
    BYTE bKind = 0, bFlags = 0;
    const UINT k = BreakAtCursor(&bKind, &bFlags);
    if (k >= kEngBreakCount)
        return kFmtLeNoBreak;
    UINT iIndex = k;
    if (iMode == 0) {
        const BYTE bOldKind = bKind, bOldFlags = bFlags;
        // The page verdict may ask again and again (a balancing that keeps re-laying the page);
        // after kMaxPasses the line is taken as ending the page.
        constexpr int kMaxPasses = 16;
        for (int iPass = 0;; ++iPass) {
            if (iPass != 0) {
                // Every pass after the first reads the code again: the text may have changed, and
                // a line wider than its limit wraps again instead of being stored.
                if (EngBreakIndex(EngCodePeek()) == kEngNoBreak || f.lineLimit < f.lineWidth)
                    return kFmtLeAgain;
            }
            bFlags &= BYTE(~(kFlagColumnEnd | kFlagPageEnd));
            const int r = FmtCheckBreakContext(&bKind, &bFlags, 0);
            if (r != kFmtLeDone) {
                g_eng.doc.bFmtFlags |= kEngFmtReformat;
                return r;
            }
            const int rPage = FmtTestPageFull(bKind, bFlags);
            if (rPage == 2 && iPass + 1 < kMaxPasses)
                continue;
            if (rPage == 3)
                return kFmtLeRefused;
            if (rPage == 1 || rPage == 2)
                FmtMarkSoftEnd(bKind, &bFlags);
            break;
        }
        if (bFlags != 0)
            bKind &= BYTE(~kFmtKindMarked);
        if (bKind != bOldKind || bFlags != bOldFlags) {
            BYTE bCode = 0;
            if (FmtBreakIndexOf(bKind, bFlags, &iIndex, &bCode) != 0)
                return kFmtLeNoBreak;
        }
        FmtStoreBreakCode(bKind, bFlags, iIndex);
    }
    if ((EngCodePeek() & 0xFF) == kEngBreakGroup)
        FmtWalkBreakDataForward(bKind, bFlags, WORD(iMode));
    else
        FmtBeginLine(0, bKind, bFlags, iMode);
    return kFmtLeDone;
}
