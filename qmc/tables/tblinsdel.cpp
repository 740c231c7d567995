// tblinsdel.cpp: inserting and deleting rows and columns, clearing a block of cells and sizing a
// table (see tblinsdel.h).
//
// The codes are changed at a place the formatter has reached with its state (the cursor stands
// before the first code to change): new codes go in after the cursor, codes are deleted after it,
// so the state at the cursor stays right and the formatter reads the changed codes when it moves
// on. Rows and columns are therefore worked on from the top down.
#include "tables/tblinsdel.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/docflags.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/refadjust.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblcolumns.h"
#include "tables/tblcreate.h"
#include "tables/tbljoin.h"
#include "tables/tblkeys.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "format/breaks/linerecord.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr BYTE kIdRowFlag = 0x20;         // break flags: a row start
constexpr BYTE kIdEndFlag = 0x40;         // the table end
constexpr BYTE kIdSpanMask = 0x7F;
constexpr BYTE kIdItemRow = 0x80;         // row items: flags and height, bottom and top margins
constexpr BYTE kIdItemBottom = 0x82;
constexpr BYTE kIdItemTop = 0x83;
constexpr BYTE kIdItemContent = 0x81;     // the cell's content, its value and calculation word
constexpr BYTE kIdItemFormat = 0x84;
constexpr BYTE kIdItemSpans = 0x85;
constexpr BYTE kIdItemValue = 0x89;
constexpr BYTE kIdItemCalc = 0x8C;
constexpr BYTE kIdCellLocked = 0x80;      // item 0x84's flag byte
constexpr BYTE kIdOptLocksOff = 0x02;     // table options: cell locks disabled
constexpr BYTE kIdLongBreak = 0xD0;
constexpr BYTE kIdHardRowFirst = 0xC0;    // row starts with a page or column break: 0xC0 to 0xC2
constexpr BYTE kIdHardRowLast = 0xC2;
constexpr LONG kIdPreserveWidths = 1;

using IDCELL = TBLGRIDCELL;

bool IdCovered(const IDCELL& c)
{
    return c.fCovered;
}

// Whether a cell starts inside the range (a cell joined past its edge too); a position a joined
// cell covers belongs to its owner.
bool IdStartsIn(const IDCELL& c, const TBLCELLRANGE& r)
{
    return !IdCovered(c) && c.wRow >= r.iFirstRow && c.wRow <= r.iLastRow && c.wColumn >= r.iFirstCol &&
           c.wColumn <= r.iLastCol;
}

// The column-span byte a position's code carries.
BYTE IdSpanByte(const IDCELL& c, int nColSpan)
{
    return BYTE(nColSpan | (c.fCovered ? kFmtSpanFlag : 0));
}

BYTE IdBreakFlags(WORD w)
{
    const UINT i = EngBreakIndex(w);
    return i == kEngNoBreak ? BYTE(0) : EngBreakFlags(i);
}

FMTCODEATTRS IdCellAttrs();

// Every position of the current table, row by row; the insertion point comes back.
std::vector<IDCELL> IdScan()
{
    std::vector<IDCELL> cells;
    if (!TblInTable())
        return cells;
    const BYTE hBack = EngMarkSave();
    if (TblGotoCell(0, 0) == 0 && TblInTable()) {
        for (;;) {
            const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
            if (wRow == kTblNoCell || wColumn == kTblNoCell)
                break;
            const BYTE bSpan = BYTE(g_fmt.tblCellSpan & kIdSpanMask);
            const bool fCovered = (g_fmt.tblCellSpan & kFmtSpanFlag) != 0;
            // The formatter's row span holds until a cell names its own: an owner's is read from
            // its start code (1 without a span item).
            BYTE bRowSpan = g_fmt.tblRowSpan;
            if (!fCovered) {
                const FMTCODEATTRS a = IdCellAttrs();
                const FMTCODEITEM* p = FmtFindCodeAttr(a, kIdItemSpans);
                bRowSpan = p != nullptr && p->bytes.size() > 2 ? std::max<BYTE>(p->bytes[2], 1) : BYTE(1);
            }
            cells.push_back({wRow, wColumn, BYTE(bSpan == 0 ? 1 : bSpan), bRowSpan, fCovered});
            if (TblNextCell() != 0 || !TblInTable())
                break;
        }
    }
    EngMarkReturn(hBack);
    return cells;
}

WORD IdLastRow(const std::vector<IDCELL>& cells)
{
    WORD w = 0;
    for (const IDCELL& c : cells)
        w = std::max(w, c.wRow);
    return w;
}

const IDCELL* IdCellAt(const std::vector<IDCELL>& cells, WORD wRow, WORD wColumn)
{
    for (const IDCELL& c : cells) {
        if (c.wRow == wRow && wColumn >= c.wColumn && wColumn < c.wColumn + c.bColSpan)
            return &c;
    }
    return nullptr;
}

// To the cell that starts at (row, column), the cursor after its start code.
bool IdGotoCellStart(WORD wRow, WORD wColumn)
{
    if (TblGotoCell(wRow, wColumn) != 0 || !TblInTable() || TblCurrentRow() != wRow)
        return false;
    FmtGotoCellStart();
    return TblCurrentColumn() == wColumn;
}

// Whether the code after the cursor ends the cell: a cell start, row start or table end in
// force (one kept for undo beside it ends nothing, FmtTableBreakKept).
bool IdAtCellEnd()
{
    constexpr BYTE kCellEnd = 0x10;
    return (IdBreakFlags(EngCodePeek()) & kCellEnd) != 0 && !FmtTableBreakKept();
}

// Forward with the formatter to just before the next cell start, row start or table end (every
// one of them ends a cell): true when one was reached.
bool IdAdvanceToStart()
{
    for (;;) {
        if (IdAtCellEnd())
            return true;
        (void)FmtAdvanceCharRun();
        if (IdAtCellEnd())
            return true;
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            return false;
    }
}

// To just before the start code of the position (row, column), the formatter's state right
// there: from the cell before it (in the row, or the last of the row above), which the formatter
// passes on its way. A column past the row's last or a row past the table's last reaches the
// next row's start or the table end. False at (0, 0), which has no cell before it.
bool IdGotoBefore(const std::vector<IDCELL>& cells, WORD wRow, WORD wColumn)
{
    const IDCELL* pPrev = nullptr;
    for (const IDCELL& c : cells) {
        const bool fBefore = c.wRow < wRow || (c.wRow == wRow && c.wColumn < wColumn);
        if (fBefore)
            pPrev = &c;
    }
    if (pPrev == nullptr || !IdGotoCellStart(pPrev->wRow, pPrev->wColumn))
        return false;
    return IdAdvanceToStart();
}

// The start code of the current cell: its items and ids.
FMTCODEATTRS IdCellAttrs()
{
    FMTCODEATTRS a{};
    FmtGotoCellStart();
    if (!FmtReadCodeAttrs(&a))
        a = FMTCODEATTRS{};
    return a;
}

bool IdRowItem(BYTE bTag)
{
    return bTag == kIdItemRow || bTag == kIdItemBottom || bTag == kIdItemTop;
}

bool IdContentItem(BYTE bTag)
{
    return bTag == kIdItemContent || bTag == kIdItemValue || bTag == kIdItemCalc;
}

bool IdAnyItem(BYTE)
{
    return true;
}

// Every item of a cell's own: all but the row items.
bool IdCellItem(BYTE bTag)
{
    return !IdRowItem(bTag);
}

// The bytes of a new cell or row start code of the single byte bCode: the template's ids and
// items (without content; row items only for a row start), with the spans given.
std::vector<BYTE> IdMakeCode(BYTE bCode, const FMTCODEATTRS& tmpl, BYTE bColSpan, BYTE bRowSpan, bool fKeepContent)
{
    const bool fRowStart = (IdBreakFlags(bCode) & kIdRowFlag) != 0;
    std::vector<BYTE> tail;
    bool fSpans = bColSpan != 1 || bRowSpan != 1;
    for (const FMTCODEITEM& it : tmpl.items) {
        if (it.bTag == kIdItemSpans || (!fRowStart && IdRowItem(it.bTag)) || (!fKeepContent && IdContentItem(it.bTag)))
            continue;
        if (fSpans && it.bTag > kIdItemSpans) {
            tail.insert(tail.end(), {kIdItemSpans, bColSpan, bRowSpan, kIdItemSpans});
            fSpans = false;
        }
        tail.insert(tail.end(), it.bytes.begin(), it.bytes.end());
    }
    if (fSpans)
        tail.insert(tail.end(), {kIdItemSpans, bColSpan, bRowSpan, kIdItemSpans});
    if (tmpl.ids.empty() && tail.empty())
        return {bCode};
    std::vector<BYTE> code = FmtBreakGroupMake(UINT(kIdLongBreak - bCode), nullptr, 0, tail.data(), UINT(tail.size()),
                                               !tmpl.ids.empty(), tmpl.ids.data(), UINT(tmpl.ids.size()));
    return code.empty() ? std::vector<BYTE>{bCode} : code;
}

// Inserts a code after the cursor as an edit of the running command (TblInsertCodeAsEdit); the
// packets its ids name get one use more.
void IdInsertCode(const std::vector<BYTE>& code, const FMTCODEATTRS& tmpl)
{
    TblInsertCodeAsEdit(code.data(), DWORD(code.size()));
    if (code.size() > 1) {
        for (const WORD id : tmpl.ids) {
            if (id != 0)
                (void)incrementPrefixCount(PfxBoundArea(), id);
        }
    }
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

// The flags of the code w after the cursor for a walk over codes to delete: 0 for a bracket and
// for a code in a run kept for undo (no code of the table's any more); *piDepth counts the kept
// runs open, once for each code the walk passes.
BYTE IdLiveBreakFlags(WORD w, int* piDepth)
{
    if (EngTrackKeptRunAfter(piDepth) != FALSE || *piDepth != 0)
        return 0;
    return IdBreakFlags(w);
}

// The codes a walk passed from dwFrom to the cursor are deleted as the running command's edits,
// each kept alone for its undo (TblDeleteCodesAsEdit); the cursor goes back to dwFrom, in front
// of them, where the formatter's state stands.
void IdDeletePassed(DWORD dwFrom)
{
    const DWORD dwTo = EngTextCursorOffset();
    EngTextMoveRawTo(dwFrom);
    TblDeleteCodesAsEdit(dwTo);
    EngTextMoveRawTo(dwFrom);
}

// The single byte of the start code before the cursor (the long form's break), 0 when none.
BYTE IdStartCodeByte()
{
    const int cb = EngTextStepBackRaw();
    if (cb == 0)
        return 0;
    const BYTE* p = EngCurText().pGapEnd;
    const BYTE b = p[0] == kIdLongBreak ? BYTE(kIdLongBreak - p[1]) : p[0];
    EngTextMoveForward(DWORD(cb));
    return b;
}

// Gives the start code before the cursor the single byte bCode (its items stay).
void IdSetStartCodeByte(BYTE bCode)
{
    const int cb = EngTextStepBackRaw();
    if (cb == 0)
        return;
    BYTE* p = EngCurText().pGapEnd;
    if (p[0] == kIdLongBreak)
        p[1] = BYTE(kIdLongBreak - bCode);
    else
        p[0] = bCode;
    EngTextMoveForward(DWORD(cb));
}

// An edit list that sets the given items on a code and removes the named tags it does not set.
std::vector<BYTE> IdEditList(const FMTCODEATTRS& from, const FMTCODEATTRS& had, bool (*pfnTake)(BYTE), bool fIds)
{
    std::vector<BYTE> l;
    if (fIds && !from.ids.empty()) {
        l.insert(l.end(), {kFmtAttrSet, kFmtAttrIdsTag, BYTE(from.ids.size())});
        for (const WORD id : from.ids)
            l.insert(l.end(), {BYTE(id), BYTE(id >> 8)});
        l.push_back(kFmtAttrIdsTag);
    } else if (fIds && had.fIds) {
        l.insert(l.end(), {kFmtAttrRemove, kFmtAttrIdsTag});
    }
    for (const FMTCODEITEM& it : had.items) {
        if (pfnTake(it.bTag) && FmtFindCodeAttr(from, it.bTag) == nullptr)
            l.insert(l.end(), {kFmtAttrRemove, it.bTag});
    }
    for (const FMTCODEITEM& it : from.items) {
        if (!pfnTake(it.bTag))
            continue;
        l.push_back(kFmtAttrSet);
        std::vector<BYTE> b = it.bytes;
        // A stored-size item is edited with its leading size word only.
        if (FmtSubcodeSize(it.bTag) == kFmtSubSizeStored && b.size() >= 5)
            b.erase(b.end() - 3, b.end() - 1);
        l.insert(l.end(), b.begin(), b.end());
    }
    l.push_back(kFmtAttrListEnd);
    return l;
}

// A document that is not shown on the screen (its record's flag bit 0 clear) has only the
// contents of the cells cleared by row and column deletion, as by the table deletion; a document
// on the screen, or none at all, has its rows and columns deleted.
bool IdContentsOnly()
{
    return EngIsDocFlagClear();
}

WORD IdDocWord()
{
    return g_eng.doc.bDocNumber;
}

// The table's name packet follows the rows or columns that moved, as its registered names did:
// a new packet with the adjusted references takes the old one's place.
void IdAdjustNamePacket(bool fColumns, const CALCZONES& z)
{
    const WORD wOld = TblCurrentNamePacket();
    if (wOld == 0 || TblCurrentTableNumber() == 0)
        return;
    TBLNAMEPACKET packet;
    if (!TblReadNamePacket(PfxBoundArea(), wOld, &packet))
        return;
    bool fChanged = false;
    for (TBLNAMEENTRY& e : packet.entries)
        fChanged |= CalcAdjustNameRef(e.bKind, e.ref.data(), UINT(e.ref.size()), fColumns, z);
    if (!fChanged)
        return;
    const WORD wNew = WORD(TblWriteNamePacket(PfxBoundArea(), kTblNamesTable, packet));
    if (wNew != 0)
        TblTakeNamePacket(wNew);
}

CALCZONES IdInsertZones(WORD wAt, DWORD cNew)
{
    return {wAt, WORD(kCalcAxisEnd - cNew), kCalcAxisEnd, kCalcAdjustInsert};
}

CALCZONES IdDeleteZones(WORD wFirst, DWORD cGone)
{
    return {wFirst, WORD(std::min<DWORD>(DWORD(wFirst) + cGone, kCalcAxisEnd)), kCalcAxisEnd, kCalcAdjustDelete};
}

// Marks the table changed in the key index and recalculates it.
void IdRecalculate()
{
    const WORD wTable = TblCurrentTableNumber();
    if (wTable != 0)
        CalcMarkColumnKey(IdDocWord(), wTable);
    TblRecalculateTable();
}

void IdFinish()
{
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

// The selected rows or columns: a cell selection's, or the current cell's.
struct IDSEL {
    TBLCELLRANGE r;
    bool fSelection;
    bool fWhole;   // whole rows or whole columns are selected
};
IDSEL IdSelection()
{
    IDSEL s{};
    s.fSelection = TblGetSelectedCellRange(&s.r) != FALSE;
    s.fWhole = (g_eng.doc.wSelection & (kEngSelWholeRows | kEngSelWholeColumns)) != 0;
    // Whole columns reach the table's last row, which a walk over its cells gives (the layout's
    // row count is known only once the table was laid out whole).
    if (s.fSelection && (g_eng.doc.wSelection & kEngSelWholeColumns) != 0) {
        s.r.iFirstRow = 0;
        s.r.iLastRow = IdLastRow(IdScan());
    }
    return s;
}

// Ends an active selection; the insertion point stays in its cell (each command asks for the
// window to be redrawn whole).
void IdEndSelection(CQMToken* /*pToken*/)
{
    g_eng.doc.wSelection = 0;
}

// The cell locks apply: the table's option does not disable them.
bool IdLocksEnabled()
{
    return (g_fmtTbl.tableFlags & kIdOptLocksOff) == 0;
}

bool IdLocked(const FMTCODEATTRS& a)
{
    const FMTCODEITEM* p = FmtFindCodeAttr(a, kIdItemFormat);
    return p != nullptr && p->bytes.size() > 1 && (p->bytes[1] & kIdCellLocked) != 0;
}

// The owner of the covered position (row, column): the nearest cell above that starts in the
// column and is not covered itself.
const IDCELL* IdOwnerAbove(const std::vector<IDCELL>& cells, WORD wRow, WORD wColumn)
{
    for (WORD r = wRow; r > 0;) {
        --r;
        for (const IDCELL& c : cells) {
            if (c.wRow == r && c.wColumn == wColumn && !IdCovered(c))
                return &c;
        }
    }
    return nullptr;
}

void IdWriteSpans(const IDCELL& c, BYTE bRowSpan)
{
    if (!IdGotoCellStart(c.wRow, c.wColumn))
        return;
    (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, c.bColSpan, bRowSpan, 0, nullptr, /*fUndoable=*/true);
}

}  // namespace

// ---- Joins ----------------------------------------------------------------------------------

std::vector<TBLGRIDCELL> TblScanGrid()
{
    return IdScan();
}

bool TblGotoBeforeCell(WORD wRow, WORD wColumn)
{
    return IdGotoBefore(IdScan(), wRow, wColumn);
}

bool TblGotoCellStartAt(WORD wRow, WORD wColumn)
{
    return IdGotoCellStart(wRow, wColumn);
}

bool TblAdvanceToCellEnd()
{
    return IdAdvanceToStart();
}

int TblRowSpanBelow(WORD wRow, WORD wColumn)
{
    const std::vector<IDCELL> cells = IdScan();
    int n = 0;
    for (WORD r = wRow;; ++r) {
        const IDCELL* p = IdCellAt(cells, r, wColumn);
        if (p == nullptr || p->wColumn != wColumn || (r != wRow && !IdCovered(*p)) || (r == wRow && IdCovered(*p)))
            break;
        ++n;
    }
    return n;
}

int TblRowsToOwner(WORD wRow, WORD wColumn, WORD wTopRow)
{
    const std::vector<IDCELL> cells = IdScan();
    int n = 0;
    for (WORD r = wRow;; --r) {
        const IDCELL* p = IdCellAt(cells, r, wColumn);
        if (p == nullptr)
            break;
        ++n;
        if (!IdCovered(*p) || r == wTopRow || r == 0)
            break;
    }
    return n;
}

void TblAdjustOwnerRowSpan(WORD wRow, WORD wColumn, int nDelta)
{
    const std::vector<IDCELL> cells = IdScan();
    const IDCELL* pOwner = IdOwnerAbove(cells, wRow, wColumn);
    if (pOwner == nullptr)
        return;
    const int n = std::clamp(int(pOwner->bRowSpan & kIdSpanMask) + nDelta, 1, kTblMaxRowSpan);
    const BYTE hBack = EngMarkSave();
    IdWriteSpans(*pOwner, BYTE(n));
    EngMarkReturn(hBack);
}

void TblSetRowSpanFromBelow(WORD wRow, WORD wColumn)
{
    const std::vector<IDCELL> cells = IdScan();
    const IDCELL* pOwner = IdOwnerAbove(cells, wRow, wColumn);
    if (pOwner == nullptr)
        return;
    int n = 1;
    for (WORD r = WORD(pOwner->wRow + 1);; ++r) {
        const IDCELL* p = IdCellAt(cells, r, wColumn);
        if (p == nullptr || p->wColumn != wColumn || !IdCovered(*p))
            break;
        ++n;
    }
    const BYTE hBack = EngMarkSave();
    IdWriteSpans(*pOwner, BYTE(std::min(n, kTblMaxRowSpan)));
    EngMarkReturn(hBack);
}

// ---- Rows -----------------------------------------------------------------------------------

int TblInsertRows(WORD wFirst, WORD wLast, BOOL fAfter, WORD wCount, BOOL fSizing)
{
    // The codes changed here are the table's own rewrites, no edit of a cell's text.
    const TBLNOTEHOLD hold;
    if (!TblInTable() || wCount == 0 || wLast < wFirst)
        return 0;
    const std::vector<IDCELL> cells = IdScan();
    const WORD wLastRow = IdLastRow(cells);
    wLast = std::min(wLast, wLastRow);
    const DWORD cNew = DWORD(wLast - wFirst + 1) * wCount;
    if (cNew == 0 || cNew > kCalcLast)
        return 0;
    const WORD wHereRow = TblCurrentRow(), wHereColumn = TblCurrentColumn();
    const WORD wAt = fAfter != FALSE ? WORD(wLast + 1) : wFirst;

    // The stored cell data and references of the rows from the insertion row on move down.
    if (const WORD wTable = TblCurrentTableNumber(); wTable != 0) {
        const WORD awKey[4] = {IdDocWord(), wTable, fAfter != FALSE ? wLast : wFirst, 0};
        TblRenumberRowsInsert(awKey, WORD(cNew), fAfter);
        IdAdjustNamePacket(false, IdInsertZones(wAt, cNew));
    }

    // The template row: the row after the range, the first row, or at the table's end the last.
    const bool fAppend = wAt > wLastRow;
    const WORD wTemplate = fAppend ? wLast : wAt;
    struct TMPL {
        IDCELL cell;
        FMTCODEATTRS attrs;
    };
    std::vector<TMPL> row;
    for (const IDCELL& c : cells) {
        if (c.wRow != wTemplate)
            continue;
        TMPL t{c, {}};
        if (IdGotoCellStart(c.wRow, c.wColumn))
            t.attrs = IdCellAttrs();
        row.push_back(t);
    }
    if (row.empty())
        return 0;

    // Joins from above that pass the insertion point stretch over the new rows.
    for (const TMPL& t : row) {
        if (IdCovered(t.cell) && !fAppend)
            TblAdjustOwnerRowSpan(wTemplate, t.cell.wColumn, int(cNew));
    }

    // A page or column break that starts the first row goes to the first new row.
    BYTE bFirstCode = kTblRowStart;
    if (fAfter == FALSE && fSizing == FALSE && IdGotoCellStart(wFirst, 0)) {
        const BYTE b = IdStartCodeByte();
        if (b >= kIdHardRowFirst && b <= kIdHardRowLast) {
            IdSetStartCodeByte(kTblRowStart);
            bFirstCode = b;
        }
    }

    // Each code goes in directly after the cursor: the rows from the last, each from its last cell.
    const auto cellCode = [&](const TMPL& t, BYTE bCode) {
        BYTE bColSpan = t.cell.bColSpan, bRowSpan = 1;
        if (IdCovered(t.cell) && !fAppend) {
            bColSpan = IdSpanByte(t.cell, t.cell.bColSpan);
            bRowSpan = t.cell.bRowSpan;
        }
        IdInsertCode(IdMakeCode(bCode, t.attrs, bColSpan, bRowSpan, false), t.attrs);
    };
    if (wAt == 0) {
        // Before the first row: its start code stays the table's first and becomes the first
        // new row's; the old first row gets a start code of its own (with its content items).
        if (!IdGotoCellStart(0, 0))
            return 0;
        const TMPL& first = row.front();
        IdInsertCode(IdMakeCode(kTblRowStart, first.attrs, IdSpanByte(first.cell, first.cell.bColSpan),
                                BYTE(first.cell.bRowSpan & kIdSpanMask), true),
                     first.attrs);
        for (DWORD r = cNew; r > 0; --r) {
            for (size_t i = row.size(); i > 1; --i)
                cellCode(row[i - 1], kTblCellStart);
            if (r > 1)
                cellCode(row.front(), kTblRowStart);
        }
        // The first code keeps the template's items without content, one row high.
        std::vector<BYTE> l = IdEditList(FMTCODEATTRS{}, first.attrs, IdContentItem, false);
        l.pop_back();
        if (first.cell.bColSpan != 1)
            l.insert(l.end(), {kFmtAttrSet, kIdItemSpans, first.cell.bColSpan, 1, kIdItemSpans});
        else
            l.insert(l.end(), {kFmtAttrRemove, kIdItemSpans});
        l.push_back(kFmtAttrListEnd);
        (void)FmtApplyCodeAttrs(kFmtAttrsUndoable, l.data(), UINT(l.size()));
    } else {
        // Before the start code of the row the new rows go in front of, or before the table end.
        if (!IdGotoBefore(cells, wAt, 0))
            return 0;
        for (DWORD r = cNew; r > 0; --r) {
            for (size_t i = row.size(); i > 0; --i)
                cellCode(row[i - 1], i > 1 ? kTblCellStart : (r == 1 ? bFirstCode : kTblRowStart));
        }
    }
    IdFinish();
    // Rows before the first rewrote its start code, the old one kept for undo beside it: the
    // table is laid out anew from its start, as after a column change.
    if (wAt == 0)
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    // Back to the cell the insertion point was in, moved with its row.
    const WORD wRowBack = (wHereRow != kTblNoCell && wHereRow >= wAt) ? WORD(wHereRow + cNew) : wHereRow;
    (void)TblGotoCell(wRowBack, wHereColumn);
    IdRecalculate();
    (void)TblGotoCell(wRowBack, wHereColumn);
    // The rows added push the text after the table down: it is laid out again, or the page kept
    // its old line count and the text after the table fell off it.
    TblLayOutTextAfter();
    return 0;
}

void TblDeleteRows(WORD wFirstRow, WORD wRows, WORD wCommand)
{
    // The codes changed here are the table's own rewrites, no edit of a cell's text.
    const TBLNOTEHOLD hold;
    if (!TblInTable() || wRows == 0)
        return;
    if (IdContentsOnly()) {
        CQMToken t(kCmdTableDeleteBlock);
        (void)TableDeleteBlock(&t);
        return;
    }
    const std::vector<IDCELL> cells = IdScan();
    const WORD wLastRow = IdLastRow(cells);
    if (wFirstRow > wLastRow)
        return;
    const WORD wEnd = WORD(std::min<DWORD>(DWORD(wFirstRow) + wRows - 1, wLastRow));
    if (wFirstRow == 0 && wEnd == wLastRow) {
        (void)EngQueueNoticeCode(kTblNoticeAllRows);
        return;
    }
    const WORD cGone = WORD(wEnd - wFirstRow + 1);
    const WORD wHereRow = TblCurrentRow(), wHereColumn = TblCurrentColumn();

    if (const WORD wTable = TblCurrentTableNumber(); wTable != 0) {
        const WORD awKey[4] = {IdDocWord(), wTable, wFirstRow, 0};
        TblRenumberRowsDelete(awKey, cGone);
        IdAdjustNamePacket(false, IdDeleteZones(wFirstRow, cGone));
    }

    // Joins: a block from above that reaches below the range shrinks by the rows that go; an
    // owner inside the range whose block reaches below it hands the block on (the first row
    // after the range becomes the owner, with the rows left).
    std::vector<std::pair<const IDCELL*, int>> shrink;
    for (const IDCELL& c : cells) {
        if (c.wRow != wFirstRow || !IdCovered(c))
            continue;
        const IDCELL* pOwner = IdOwnerAbove(cells, c.wRow, c.wColumn);
        if (pOwner == nullptr)
            continue;
        const int nBelow = int(pOwner->wRow) + (pOwner->bRowSpan & kIdSpanMask) - 1 - int(wEnd);
        const int nAbove = int(wFirstRow) - int(pOwner->wRow);
        shrink.push_back({pOwner, nAbove + std::max(nBelow, 0)});
    }
    std::vector<IDCELL> handOn;   // positions after the range that become owners
    for (const IDCELL& c : cells) {
        if (c.wRow < wFirstRow || c.wRow > wEnd || IdCovered(c))
            continue;
        const int nBelow = int(c.wRow) + (c.bRowSpan & kIdSpanMask) - 1 - int(wEnd);
        if (nBelow > 0)
            handOn.push_back({WORD(wEnd + 1), c.wColumn, c.bColSpan, BYTE(std::min(nBelow, kTblMaxRowSpan)), false});
    }
    for (const auto& [pOwner, n] : shrink)
        IdWriteSpans(*pOwner, BYTE(std::clamp(n, 1, kTblMaxRowSpan)));
    for (const IDCELL& h : handOn) {
        if (IdGotoCellStart(h.wRow, h.wColumn))
            (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, h.bColSpan, h.bRowSpan, 0, nullptr, /*fUndoable=*/true);
    }

    // The rows' codes: from the first row's start code to the next row's start or the table end.
    if (wFirstRow > 0) {
        if (!IdGotoBefore(cells, wFirstRow, 0))
            return;
        WORD cRowStarts = 0;
        const DWORD dwFrom = EngTextCursorOffset();
        int iDepth = 0;
        for (;;) {
            const WORD w = EngCodePeek();
            if (w == 0 && EngTextCursorAtEnd())
                break;
            const BYTE f = IdLiveBreakFlags(w, &iDepth);
            if ((f & kIdEndFlag) != 0)
                break;
            if ((f & kIdRowFlag) != 0 && ++cRowStarts > cGone)
                break;
            if (EngTextSkipCode() == 0)
                break;
        }
        IdDeletePassed(dwFrom);
    } else {
        // From the first row: its start code stays the table's first and takes the items of the
        // start code of the first row that stays, which goes with the rows.
        FMTCODEATTRS next{};
        if (IdGotoCellStart(WORD(wEnd + 1), 0))
            next = IdCellAttrs();
        if (!IdGotoCellStart(0, 0))
            return;
        const FMTCODEATTRS had = IdCellAttrs();
        WORD cRowStarts = 0;
        const DWORD dwFrom = EngTextCursorOffset();
        int iDepth = 0;
        for (;;) {
            const WORD w = EngCodePeek();
            if (w == 0 && EngTextCursorAtEnd())
                break;
            const BYTE f = IdLiveBreakFlags(w, &iDepth);
            if ((f & kIdEndFlag) != 0)
                break;
            if (EngTextSkipCode() == 0)
                break;
            if ((f & kIdRowFlag) != 0 && ++cRowStarts == cGone)
                break;
        }
        IdDeletePassed(dwFrom);
        const std::vector<BYTE> l = IdEditList(next, had, IdAnyItem, true);
        (void)FmtApplyCodeAttrs(kFmtAttrsUndoable, l.data(), UINT(l.size()));
        for (const WORD id : next.ids) {
            if (id != 0)
                (void)incrementPrefixCount(PfxBoundArea(), id);
        }
    }
    // The rows after the deleted ones are numbered anew: their lines are laid out again, not
    // replayed with the row numbers they had.
    FmtForgetLaidOutLinesFromHere();
    // A deletion the user gave: the page's lines end here until the layout goes on, so that the
    // old last row's lines are no lines of the page (the join's drop of empty rows goes on
    // walking the rows that stay as they were laid out).
    if (wCommand != kCmdTableCellsJoin)
        FmtEndPageLinesHereRedrawn();
    IdFinish();
    // The first row's start code was rewritten, the old one kept for undo beside it: the table is
    // laid out anew from its start, as after a column change.
    if (wFirstRow == 0)
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    // Back to the first row of the range, or the last row when the table ended there.
    WORD wBack = wFirstRow > WORD(wLastRow - cGone) ? WORD(wLastRow - cGone) : wFirstRow;
    if (wHereRow != kTblNoCell && wHereRow > wEnd)
        wBack = WORD(wHereRow - cGone);
    (void)TblGotoCell(wBack, wHereColumn);
    // A column whose own cells all stood in the deleted rows, the rows left joining over it, has
    // no cell of its own any more: it goes, its width to the column on its left.
    if (TblInTable() && g_fmt.cTableColumns > 1) {
        TblDropCoveredRowsCols(1, 1, 0, g_fmt.cTableColumns - 1);
        (void)TblGotoCell(wBack, wHereColumn);
    }
    IdRecalculate();
    (void)TblGotoCell(wBack, wHereColumn);
    if (wCommand != kCmdTableCellsJoin)
        TblLayOutTextAfter();
}

int TableInsertRow(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable())
        return 0;
    const LONG lCount = pToken->HasParam(0) ? pToken->ParamValue(0) : 1;
    TblCommitEditedCell();
    if (lCount <= 0) {
        (void)EngQueueNoticeCode(kTblNoticeZeroCount);
        return 0;
    }
    const IDSEL s = IdSelection();
    IdEndSelection(pToken);
    const BOOL fAfter = pToken->HasParam(1) && pToken->ParamValue(1) != 0 ? TRUE : FALSE;
    (void)TblInsertRows(WORD(s.r.iFirstRow), WORD(s.r.iLastRow), fAfter, WORD(std::min<LONG>(lCount, kCalcLast)), FALSE);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int TblDeleteRowsCommand(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable())
        return 0;
    const LONG lCount = pToken->HasParam(0) ? pToken->ParamValue(0) : 1;
    const BYTE bTracking = g_bTblCellTracking;
    g_bTblCellTracking = 0;
    if (lCount <= 0) {
        (void)EngQueueNoticeCode(kTblNoticeZeroCount);
        g_bTblCellTracking = bTracking;
        return 0;
    }
    const IDSEL s = IdSelection();
    IdEndSelection(pToken);
    WORD wFirst = WORD(s.r.iFirstRow);
    WORD wRows = WORD(s.r.iLastRow - s.r.iFirstRow + 1);
    if (!s.fWhole)
        wRows = WORD(std::min<LONG>(lCount, kCalcLast));
    TblDeleteRows(wFirst, wRows, pToken->m_wNumber);
    TblDropEditedCell();
    g_bTblCellTracking = bTracking;
    return 0;
}

// ---- Columns --------------------------------------------------------------------------------

int TblInsertColumns(WORD wFirst, WORD wLast, WORD wCount, UINT uOptions, const TBLCOLUMN* pSaved, BOOL fPreserveWidths)
{
    // The codes changed here are the table's own rewrites, no edit of a cell's text.
    const TBLNOTEHOLD hold;
    if (!TblInTable() || wCount == 0 || wLast < wFirst)
        return 0;
    const int cColumns = g_fmt.cTableColumns;
    wLast = WORD(std::min<int>(wLast, cColumns - 1));
    const int cSel = int(wLast) - int(wFirst) + 1;
    const int cNew = cSel * int(wCount);
    if (cSel <= 0 || cColumns + cNew > int(kTblMaxColumns)) {
        (void)EngQueueNoticeCode(kTblNoticeTooManyColumns);
        return 1;
    }
    const bool fAfter = (uOptions & kTblInsColAfter) != 0;
    const bool fNarrow = (uOptions & kTblInsColNarrow) != 0;
    const WORD wAt = fAfter ? WORD(wLast + 1) : wFirst;
    const WORD wTemplate = fAfter ? wLast : wFirst;
    const WORD wHereRow = TblCurrentRow(), wHereColumn = TblCurrentColumn();
    const std::vector<IDCELL> cells = IdScan();
    const WORD wLastRow = IdLastRow(cells);

    // Widths: what the new columns need and the room right of the table.
    std::array<TBLCOLUMN, kFmtTableMaxColumns>& cols = g_fmtTbl.columnDefs;
    LONG lSelWidth = 0;
    for (int c = wFirst; c <= wLast; ++c)
        lSelWidth += cols[size_t(c)].width;
    const LONG lNeed = fNarrow ? LONG(cNew) : LONG(wCount) * lSelWidth;
    LONG lRoom = std::max<LONG>(LONG(g_fmt.pageBodyRight) - TblRightEdge(), 0);
    const bool fHalve = fPreserveWidths == FALSE && lRoom < lNeed;

    if (const WORD wTable = TblCurrentTableNumber(); wTable != 0) {
        const WORD awKey[4] = {IdDocWord(), wTable, 0, fAfter ? wLast : wFirst};
        TblRenumberColumnsInsert(awKey, WORD(cNew), fAfter ? TRUE : FALSE);
        IdAdjustNamePacket(true, IdInsertZones(wAt, DWORD(cNew)));
    }

    // Row by row from the last: copies of the row's cells of the selected columns go in at the
    // insertion column; a cell whose span crosses it grows instead. The rows above a changed row
    // are untouched when the formatter steps back over them, and no row is passed forward with
    // the old column count once it has changed.
    for (WORD r = wLastRow + 1; r-- > 0;) {
        const IDCELL* pCross = wAt > 0 && wAt < cColumns ? IdCellAt(cells, r, wAt) : nullptr;
        if (pCross != nullptr && pCross->wColumn < wAt) {
            const BYTE bSpan = IdSpanByte(*pCross, std::min(pCross->bColSpan + cNew, int(kTblMaxColumns)));
            if (IdGotoCellStart(pCross->wRow, pCross->wColumn))
                (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, bSpan, pCross->bRowSpan, 0, nullptr, /*fUndoable=*/true);
            continue;
        }
        // The row's template cells, their start codes read.
        std::vector<std::pair<IDCELL, FMTCODEATTRS>> tmpl;
        for (const IDCELL& c : cells) {
            if (c.wRow != r || c.wColumn < wFirst || c.wColumn > wLast)
                continue;
            FMTCODEATTRS a{};
            if (IdGotoCellStart(c.wRow, c.wColumn))
                a = IdCellAttrs();
            tmpl.push_back({c, a});
        }
        if (tmpl.empty()) {
            const IDCELL* p = IdCellAt(cells, r, wTemplate);
            if (p == nullptr)
                continue;
            FMTCODEATTRS a{};
            if (IdGotoCellStart(p->wRow, p->wColumn))
                a = IdCellAttrs();
            tmpl.push_back({IDCELL{p->wRow, p->wColumn, 1, p->bRowSpan, p->fCovered}, a});
        }
        // The place: before the start code of the cell at the insertion column, or at column 0
        // just after the row start (the row start stays the row's first code; the old first
        // cell's content moves with its text into the last new cell), or at the row's end.
        std::vector<std::vector<BYTE>> codes;
        for (WORD k = 0; k < wCount; ++k) {
            for (const auto& [c, a] : tmpl) {
                const BYTE bRowSpan = c.bRowSpan;
                codes.push_back(IdMakeCode(kTblCellStart, a, IdSpanByte(c, std::min<int>(c.bColSpan, int(kTblMaxColumns))), bRowSpan, false));
            }
        }
        if (wAt == 0) {
            if (!IdGotoCellStart(r, 0))
                continue;
            // The new column 0 is the row start; its content goes with its text to the cell
            // after the new ones.
            const FMTCODEATTRS had = IdCellAttrs();
            const IDCELL* pOld = IdCellAt(cells, r, 0);
            const std::vector<BYTE> moved =
                pOld != nullptr ? IdMakeCode(kTblCellStart, had, IdSpanByte(*pOld, pOld->bColSpan), pOld->fCovered ? pOld->bRowSpan : BYTE(pOld->bRowSpan & kIdSpanMask), true)
                                : IdMakeCode(kTblCellStart, had, 1, 1, true);
            IdInsertCode(moved, had);
            for (size_t i = codes.size(); i > 1; --i)
                IdInsertCode(codes[i - 1], tmpl[(i - 1) % tmpl.size()].second);
            const std::vector<BYTE> drop = IdEditList(FMTCODEATTRS{}, had, IdContentItem, false);
            FmtGotoCellStart();
            (void)FmtApplyCodeAttrs(kFmtAttrsUndoable, drop.data(), UINT(drop.size()));
            continue;
        }
        // Before the start code of the cell at the insertion column, or after the row's last cell.
        if (!IdGotoBefore(cells, r, std::min<WORD>(wAt, WORD(cColumns))))
            continue;
        for (size_t i = codes.size(); i > 0; --i)
            IdInsertCode(codes[i - 1], tmpl[(i - 1) % tmpl.size()].second);
    }

    // The column records: the template's copied into each new place.
    (void)TblGotoCell(0, 0);
    for (int k = 0; k < cNew; ++k) {
        const int iNew = int(wAt) + k;
        const int cNow = cColumns + k;
        std::copy_backward(cols.begin() + iNew, cols.begin() + cNow, cols.begin() + cNow + 1);
        // The selected columns stand before the new ones (after) or behind those made so far.
        const int iTemplate = fAfter ? int(wFirst) + (k % cSel) : int(wFirst) + k + 1 + (k % cSel);
        TBLCOLUMN& tmplCol = cols[size_t(iTemplate)];
        TBLCOLUMN copy = tmplCol;
        if (fNarrow) {
            copy.width = copy.storedWidth = 1;
        } else if (fHalve) {
            if (LONG(tmplCol.width) > lRoom) {
                // The template shares its width with the new column.
                const WORD wHalf = WORD(std::max<int>(tmplCol.width / 2, 1));
                tmplCol.width = WORD(std::max<int>(tmplCol.width - wHalf, 1));
                tmplCol.storedWidth = tmplCol.width;
                copy.width = copy.storedWidth = wHalf;
            } else {
                lRoom -= tmplCol.width;
            }
        } else {
            lRoom -= copy.width;
        }
        cols[size_t(iNew)] = copy;
    }
    g_fmt.cTableColumns = cColumns + cNew;
    // Saved records: each new column takes its saved settings; a saved width beyond the width
    // it got widens it first, from the room right of the table and the columns to its right, so
    // that the table still fits the page.
    for (int k = 0; pSaved != nullptr && k < cNew; ++k) {
        const size_t iNew = size_t(wAt) + size_t(k);
        const TBLCOLUMN& saved = pSaved[k];
        if (saved.width > cols[iNew].width)
            (void)TblWidenColumn(int(iNew), WORD(saved.width - cols[iNew].width));
        const WORD wGot = cols[iNew].width;
        cols[iNew] = saved;
        if (saved.width > wGot) {
            cols[iNew].width = wGot;
            if ((saved.widthFlags & kTblWidthKindMask) == 0)
                cols[iNew].storedWidth = wGot;
        }
    }
    TblWriteColumnDefs();
    IdFinish();
    // Every row has a cell more and its cells new edges: the table is laid out anew, or its lines
    // would be drawn at their old edges from their old starts, inside the codes written since.
    TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    const WORD wColBack = (wHereColumn != kTblNoCell && wHereColumn >= wAt) ? WORD(wHereColumn + cNew) : wHereColumn;
    (void)TblGotoCell(wHereRow, wColBack);
    IdRecalculate();
    (void)TblGotoCell(wHereRow, wColBack);
    return 0;
}

int TableInsertColumn(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable())
        return 0;
    const LONG lCount = pToken->HasParam(0) ? pToken->ParamValue(0) : 1;
    TblCommitEditedCell();
    const IDSEL s = IdSelection();
    const int cSel = s.r.iLastCol - s.r.iFirstCol + 1;
    if (lCount <= 0 || LONG(cSel) * lCount + g_fmt.cTableColumns > LONG(kTblMaxColumns)) {
        (void)EngQueueNoticeCode(kTblNoticeTooManyColumns);
        return 0;
    }
    const BOOL fPreserve = pToken->HasParam(2) && pToken->IsParamIntType(2) && pToken->ParamValue(2) == kIdPreserveWidths ? TRUE : FALSE;
    const LONG lPos = pToken->HasParam(1) ? pToken->ParamValue(1) : 0;
    IdEndSelection(pToken);
    if (lPos != 0 && lPos != 1)
        return 0;
    (void)TblInsertColumns(WORD(s.r.iFirstCol), WORD(s.r.iLastCol), WORD(lCount), lPos == 1 ? kTblInsColAfter : 0u,
                           nullptr, fPreserve);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

void TblDeleteColumns(WORD wFirst, WORD wColumns, WORD wCommand)
{
    // The codes changed here are the table's own rewrites, no edit of a cell's text.
    const TBLNOTEHOLD hold;
    (void)wCommand;
    if (!TblInTable() || wColumns == 0)
        return;
    if (IdContentsOnly()) {
        CQMToken t(kCmdTableDeleteBlock);
        (void)TableDeleteBlock(&t);
        return;
    }
    const int cColumns = g_fmt.cTableColumns;
    if (wFirst >= cColumns)
        return;
    const WORD wEnd = WORD(std::min<int>(int(wFirst) + wColumns - 1, cColumns - 1));
    if (wFirst == 0 && wEnd == cColumns - 1) {
        (void)EngQueueNoticeCode(kTblNoticeAllColumns);
        return;
    }
    const int cGone = wEnd - wFirst + 1;
    const WORD wHereRow = TblCurrentRow(), wHereColumn = TblCurrentColumn();
    const std::vector<IDCELL> cells = IdScan();
    const WORD wLastRow = IdLastRow(cells);

    if (const WORD wTable = TblCurrentTableNumber(); wTable != 0) {
        const WORD awKey[4] = {IdDocWord(), wTable, 0, wFirst};
        TblRenumberColumnsDelete(awKey, WORD(cGone));
        IdAdjustNamePacket(true, IdDeleteZones(wFirst, DWORD(cGone)));
    }

    // From the last row to the first, as the insertion does.
    for (WORD r = wLastRow + 1; r-- > 0;) {
        // The cells of the row that meet the range.
        std::vector<IDCELL> row;
        for (const IDCELL& c : cells) {
            if (c.wRow == r)
                row.push_back(c);
        }
        // A cell from the left reaching into the range is cut at it (it keeps what lies right
        // of the range).
        for (const IDCELL& c : row) {
            if (c.wColumn < wFirst && c.wColumn + c.bColSpan > wFirst) {
                const int nInside = std::min<int>(c.wColumn + c.bColSpan, wEnd + 1) - wFirst;
                if (IdGotoCellStart(c.wRow, c.wColumn))
                    (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, IdSpanByte(c, c.bColSpan - nInside), c.bRowSpan, 0, nullptr, /*fUndoable=*/true);
            }
        }
        const IDCELL* pFirstIn = nullptr;
        const IDCELL* pAfter = nullptr;   // the first cell starting after the range
        const IDCELL* pCrossOut = nullptr; // a cell starting inside that reaches past the range
        for (const IDCELL& c : row) {
            if (c.wColumn >= wFirst && c.wColumn <= wEnd) {
                if (pFirstIn == nullptr)
                    pFirstIn = &c;
                if (c.wColumn + c.bColSpan - 1 > wEnd)
                    pCrossOut = &c;
            } else if (c.wColumn > wEnd && pAfter == nullptr) {
                pAfter = &c;
            }
        }
        if (pFirstIn == nullptr)
            continue;
        // A cell that starts inside and reaches past the range keeps its code for the part after it.
        const IDCELL* pStop = pCrossOut != nullptr ? pCrossOut : pAfter;
        if (pCrossOut != nullptr && IdGotoCellStart(pCrossOut->wRow, pCrossOut->wColumn))
            (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, IdSpanByte(*pCrossOut, pCrossOut->wColumn + pCrossOut->bColSpan - 1 - wEnd),
                                    pCrossOut->bRowSpan, 0, nullptr, /*fUndoable=*/true);
        if (pFirstIn == pStop)
            continue;
        if (wFirst == 0) {
            // The row start stays: the range's content goes from after it through the start code
            // of the cell that stays, whose items (its content among them) the row start takes.
            if (pStop == nullptr)
                continue;
            FMTCODEATTRS next{};
            if (IdGotoCellStart(pStop->wRow, pStop->wColumn))
                next = IdCellAttrs();
            if (!IdGotoCellStart(r, 0))
                continue;
            const FMTCODEATTRS had = IdCellAttrs();
            int cToGo = 1;
            for (const IDCELL& c : row)
                cToGo += (c.wColumn > 0 && c.wColumn <= wEnd && &c != pCrossOut) ? 1 : 0;
            int cStarts = 0;
            const DWORD dwFrom = EngTextCursorOffset();
            int iDepth = 0;
            for (;;) {
                const WORD w = EngCodePeek();
                if (w == 0 && EngTextCursorAtEnd())
                    break;
                const BYTE f = IdLiveBreakFlags(w, &iDepth);
                if ((f & (kIdRowFlag | kIdEndFlag)) != 0)
                    break;
                if (EngTextSkipCode() == 0)
                    break;
                if (f != 0 && ++cStarts == cToGo)
                    break;
            }
            IdDeletePassed(dwFrom);
            const std::vector<BYTE> l = IdEditList(next, had, IdCellItem, true);
            (void)FmtApplyCodeAttrs(kFmtAttrsUndoable, l.data(), UINT(l.size()));
            for (const WORD id : next.ids) {
                if (id != 0)
                    (void)incrementPrefixCount(PfxBoundArea(), id);
            }
            continue;
        }
        // From the start code of the range's first cell to the start code of the cell that stays.
        if (!IdGotoBefore(cells, pFirstIn->wRow, pFirstIn->wColumn))
            continue;
        int cStarts = 0;
        int cToGo = 0;
        for (const IDCELL& c : row)
            cToGo += (c.wColumn >= wFirst && c.wColumn <= wEnd && &c != pCrossOut) ? 1 : 0;
        const DWORD dwFrom = EngTextCursorOffset();
        int iDepth = 0;
        for (;;) {
            const WORD w = EngCodePeek();
            if (w == 0 && EngTextCursorAtEnd())
                break;
            const BYTE f = IdLiveBreakFlags(w, &iDepth);
            if ((f & (kIdRowFlag | kIdEndFlag)) != 0)
                break;
            if (f != 0 && ++cStarts > cToGo)
                break;
            if (EngTextSkipCode() == 0)
                break;
        }
        IdDeletePassed(dwFrom);
    }

    // The column records after the range move left; the other widths stay.
    std::array<TBLCOLUMN, kFmtTableMaxColumns>& cols = g_fmtTbl.columnDefs;
    std::copy(cols.begin() + wEnd + 1, cols.begin() + cColumns, cols.begin() + wFirst);
    g_fmt.cTableColumns = cColumns - cGone;
    (void)TblGotoCell(0, 0);
    TblWriteColumnDefs();
    IdFinish();
    // A row whose own cells all stood in the range is left of covered positions only: it goes,
    // and the joins over it shrink (no column is looked at: the first column after the range).
    if (TblInTable()) {
        const WORD wLastNow = IdLastRow(IdScan());
        TblDropCoveredRowsCols(0, g_fmt.cTableColumns, wLastNow, g_fmt.cTableColumns - 1);
    }
    // Every row lost cells and its cells have new edges: the table is laid out anew (as after
    // inserting columns).
    TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    WORD wColBack = wHereColumn;
    if (wHereColumn != kTblNoCell && wHereColumn > wEnd)
        wColBack = WORD(wHereColumn - cGone);
    else if (wHereColumn != kTblNoCell && wHereColumn >= wFirst)
        wColBack = WORD(std::min<int>(wFirst, g_fmt.cTableColumns - 1));
    (void)TblGotoCell(wHereRow, wColBack);
    IdRecalculate();
    (void)TblGotoCell(wHereRow, wColBack);
}

int TableDeleteColumn(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable())
        return 0;
    LONG lCount = pToken->HasParam(0) ? pToken->ParamValue(0) : 1;
    const BYTE bTracking = g_bTblCellTracking;
    g_bTblCellTracking = 0;
    if (lCount > g_fmt.cTableColumns)
        lCount = g_fmt.cTableColumns - 1;
    if (lCount <= 0) {
        (void)EngQueueNoticeCode(kTblNoticeZeroCount);
        g_bTblCellTracking = bTracking;
        return 0;
    }
    const IDSEL s = IdSelection();
    IdEndSelection(pToken);
    const WORD wFirst = WORD(s.r.iFirstCol);
    const WORD wColumns = s.fWhole ? WORD(s.r.iLastCol - s.r.iFirstCol + 1) : WORD(lCount);
    TblDeleteColumns(wFirst, wColumns, pToken->m_wNumber);
    g_bTblCellTracking = bTracking;
    TblDropEditedCell();
    return 0;
}

// ---- Cell contents --------------------------------------------------------------------------

int TableDeleteBlock(CQMToken* pToken)
{
    if (!TblInTable())
        return 0;
    TblCommitEditedCell();
    const TBLNOTEHOLD hold;
    const IDSEL s = IdSelection();
    g_eng.doc.wSelection = 0;
    (void)pToken;
    const WORD wHereRow = TblCurrentRow(), wHereColumn = TblCurrentColumn();
    const std::vector<IDCELL> cells = IdScan();
    const WORD wTable = TblCurrentTableNumber();
    const bool fLocks = IdLocksEnabled();
    bool fNoticed = false;
    for (const IDCELL& c : cells) {
        // Cells that start inside the rectangle, a cell joined past its edge too; one that starts
        // left of it or above it is left alone, and covered positions belong to their owners.
        if (!IdStartsIn(c, s.r))
            continue;
        if (!IdGotoCellStart(c.wRow, c.wColumn))
            continue;
        if (fLocks && IdLocked(IdCellAttrs())) {
            // A locked cell is left whole, as every other writer leaves it.
            if (!fNoticed)
                (void)EngQueueNoticeCode(kTblNoticeLockedCell);
            fNoticed = true;
            continue;
        }
        TblClearCellContents();
        TBLCELL plain{};
        plain.colSpan = c.bColSpan;
        plain.rowSpan = BYTE(c.bRowSpan & kIdSpanMask);
        (void)TblWriteCellItems(plain, kTblItemsAll, plain.colSpan, plain.rowSpan, kTblContentRemove, nullptr);
        if (wTable != 0)
            TblDropCellReference(IdDocWord(), wTable, c.wRow, c.wColumn);
    }
    IdFinish();
    // The cleared cells' codes shrank or grew: their rows and every line after them are laid out
    // again from their codes, or each line past the cells would start where its old text began,
    // inside the codes that stand there now, and draw their bytes as text.
    TblRelayRows(WORD(s.r.iFirstRow), 0, WORD(kTblNoCell - 1));
    (void)TblGotoCell(wHereRow, wHereColumn);
    IdRecalculate();
    (void)TblGotoCell(wHereRow, wHereColumn);
    return 0;
}

int TableDeleteCellFormula(CQMToken* pToken)
{
    if (!TblInTable())
        return 0;
    TblCommitEditedCell();
    const IDSEL s = IdSelection();
    IdEndSelection(pToken);
    const WORD wHereRow = TblCurrentRow(), wHereColumn = TblCurrentColumn();
    const std::vector<IDCELL> cells = IdScan();
    const WORD wTable = TblCurrentTableNumber();
    static constexpr BYTE kDrop[] = {kFmtAttrRemove, kIdItemContent, kFmtAttrRemove, kIdItemCalc, kFmtAttrListEnd};
    for (const IDCELL& c : cells) {
        if (!IdStartsIn(c, s.r))
            continue;
        if (!IdGotoCellStart(c.wRow, c.wColumn))
            continue;
        const FMTCODEATTRS a = IdCellAttrs();
        if (FmtFindCodeAttr(a, kIdItemContent) != nullptr || FmtFindCodeAttr(a, kIdItemCalc) != nullptr)
            (void)FmtApplyCodeAttrs(kFmtAttrsUndoable, kDrop, UINT(sizeof kDrop));
        if (wTable == 0)
            continue;
        // The formula itself is kept in the cell's calculation record.
        const WORD awKey[4] = {IdDocWord(), wTable, c.wRow, c.wColumn};
        std::array<BYTE, kCalcWorkSize> rec{};
        if (CalcReadRecord(awKey, rec.data()) == 0 || (CalcRecFlags(rec.data()) & (kCalcHasFormula | kCalcHasError)) == 0)
            continue;
        const WORD wBefore = CalcRecFlags(rec.data());
        if ((wBefore & kCalcHasText) != 0)
            CalcDeleteSubEntries(rec.data(), kCalcHasText);
        // Without a calculated value the text the cell shows becomes its content, read from the
        // document.
        CalcRecSetFlags(rec.data(), WORD(wBefore | ((wBefore & kCalcHasValue) == 0 ? kCalcHasText : 0)));
        CalcDeleteSubEntries(rec.data(), kCalcHasError | kCalcHasFormula);
        (void)CalcWriteRecord(rec.data());
    }
    IdFinish();
    TblRelayRows(WORD(s.r.iFirstRow), 0, WORD(kTblNoCell - 1));
    (void)TblGotoCell(wHereRow, wHereColumn);
    return 0;
}

// ---- Size -----------------------------------------------------------------------------------

int TableSize(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable() || !pToken->HasParam(0) || !pToken->HasParam(1))
        return 0;
    TblCommitEditedCell();
    IdEndSelection(pToken);
    const WORD wHereRow = TblCurrentRow(), wHereColumn = TblCurrentColumn();
    const LONG lRows = pToken->ParamValue(0), lColumns = pToken->ParamValue(1);
    const LONG lWantRow = std::min<LONG>(lRows - 1, kCalcLast - 1);
    const LONG lWantColumn = std::min<LONG>(lColumns - 1, LONG(kTblMaxColumns) - 1);
    const LONG lLastColumn = g_fmt.cTableColumns - 1;
    if (lWantColumn > lLastColumn)
        (void)TblInsertColumns(WORD(lLastColumn), WORD(lLastColumn), WORD(lWantColumn - lLastColumn), kTblInsColAfter,
                               nullptr, FALSE);
    else if (lWantColumn < lLastColumn)
        TblDeleteColumns(WORD(std::max<LONG>(lWantColumn + 1, 0)), WORD(lLastColumn - lWantColumn), pToken->m_wNumber);
    const LONG lLastRow = IdLastRow(IdScan());
    if (lWantRow > lLastRow)
        (void)TblInsertRows(WORD(lLastRow), WORD(lLastRow), TRUE, WORD(lWantRow - lLastRow), TRUE);
    else if (lWantRow < lLastRow)
        TblDeleteRows(WORD(std::max<LONG>(lWantRow + 1, 0)), WORD(lLastRow - lWantRow), pToken->m_wNumber);
    (void)TblGotoCell(wHereRow, wHereColumn);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}
