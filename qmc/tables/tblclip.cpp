// tblclip.cpp: the table clip (see tblclip.h).
#include "tables/tblclip.h"

#include "cmdnumbers.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipscan.h"
#include "commands/clipwrite.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "docwnd/clipfile.h"
#include "engine/afteredit.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/hold.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/predicates.h"
#include "engine/readers.h"
#include "engine/fmtsupport.h"
#include "engine/textstore.h"
#include "files/docfiles.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/codeattrs.h"
#include "format/state/refresh.h"
#include "objects/clipseams.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "tables/editedcell.h"
#include "tables/fmtcmds.h"
#include "tables/recalc.h"
#include "tables/tablemodel.h"
#include "tables/tblcreate.h"
#include "tables/tblinsdel.h"
#include "tables/tbljoin.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblstruct.h"
#include "tools/proofhold.h"

#include <algorithm>
#include <array>

TBLCLIPSTATE g_tblClip;

namespace {

constexpr BYTE kTcGroupBreak = 0xD0;
constexpr BYTE kTcRowFlag = 0x20, kTcCellFlag = 0x10, kTcEndFlag = 0x40;
constexpr UINT kTcRowStartIndex = 11;            // 0xC5
constexpr UINT kTcCellStartIndex = 10;           // 0xC6
constexpr BYTE kTcSpanItem = 0x85;
constexpr BYTE kTcCoveredFlag = 0x80;            // a column span's flag: covered from above
constexpr BYTE kTcRowItems[] = {0x80, 0x82, 0x83};
constexpr BYTE kTcLockedFlag = 0x80;             // TBLCELL::flags
constexpr BYTE kTcTableBit = 0x10;               // DOCSTATE::bTableState: the scan follows table codes
constexpr WORD kTcRowDeleteNumber = 0x02A3;      // the row deletion's product number (no name)
constexpr UINT kTcSettingsWords = 4;             // the definition's first data words the clip replaces
constexpr UINT kTcNameSlot = 3;                  // 0-based slot of the table-name packet
constexpr BYTE kTcFixedTypes[] = {6, 35};        // copied with flag 1
constexpr BYTE kTcFontTypes[] = {37, 53};        // copied with flag 0
constexpr BYTE kTcFilePrefix = 1, kTcFileKind = 13, kTcFileMajor = 2, kTcFileMinor = 0;
constexpr BYTE kTcSaveKind = 10, kTcSaveMinor = 1;
constexpr WORD kTcNoticeAllRows = 20581, kTcNoticeAllColumns = 20582;
constexpr BYTE kTcTablePacketType = 102;
constexpr WORD kTcRecalcMask = 0x8600;
constexpr BYTE kTcRecalcMode = 3;
constexpr LONG kTcCopyDown = 0, kTcCopyRight = 3, kTcCopyCellOnly = 4;
// The pair of 0xDD codes a copied block begins with (kind 33).
constexpr BYTE kTcPairOpen[] = {0xDD, 0x0A, 0x10, 0x00, 0x83, 0x01, 0x00, 0x00, 0x03, 0x00, 0x21, 0x00, 0xFF, 0x10, 0x00, 0xDD};
constexpr BYTE kTcPairClose[] = {0xDD, 0x0B, 0x0A, 0x00, 0x03, 0x00, 0x00, 0x0A, 0x00, 0xDD};

DWORD TcCodeSize(const BYTE* p, size_t cbAvail)
{
    return EdtClipCodeSize(p, DWORD(cbAvail));
}

WORD TcWordOf(const BYTE* p, DWORD cb)
{
    return p[0] >= kCodeVarFirst && p[0] <= kCodeVarLast && cb > 1 ? EngMakeCodeWord(p[0], p[1]) : p[0];
}

BYTE TcBreakFlagsOf(WORD w)
{
    const UINT i = EngBreakIndex(w);
    return i == kEngNoBreak ? BYTE(0) : EngBreakFlags(i);
}

// The bytes of the document text between two offsets, read without moving the cursor.
std::vector<BYTE> TcReadText(DWORD dwFrom, DWORD dwTo)
{
    std::vector<BYTE> v;
    CODEREADER r{};
    (void)EngReaderOpenAt(&r, LONG(dwFrom));
    for (DWORD i = dwFrom; i < dwTo; ++i) {
        const int c = EngReaderGetByte(&r);
        if (c < 0)
            break;
        v.push_back(BYTE(c));
    }
    return v;
}

// The ids a variable-length code's list names.
std::vector<WORD> TcListedIds(const BYTE* p, DWORD cb)
{
    std::vector<WORD> ids;
    VARCODEVIEW v{};
    if (p[0] < kCodeVarFirst || p[0] > kCodeVarLast || !EngVarCodeParse(p, cb, &v))
        return ids;
    for (UINT i = 0; i < v.nIds; ++i)
        ids.push_back(WdsGetU16(v.pIds + 2 * i));
    return ids;
}

// Gives back one use of every packet the codes of the bytes name (codes a paste left out, whose
// packets the clip's adoption counted).
void TcReleaseIds(const std::vector<BYTE>& bytes)
{
    PFXAREA* pDoc = g_eng.pfx.pArea;
    for (size_t i = 0; i < bytes.size();) {
        const DWORD cb = TcCodeSize(bytes.data() + i, bytes.size() - i);
        if (cb == 0)
            return;
        for (WORD id : TcListedIds(bytes.data() + i, cb)) {
            if (id != 0 && pDoc != nullptr && getPrefixType(pDoc, id) != 0)
                (void)deletePrefix(pDoc, id);
        }
        i += cb;
    }
}

// A cell's content for the clip: the codes from the cell's start to its end, without the text
// kept for undo (0xF1 brackets), the codes the engine counts as skippable and the tools-state code.
std::vector<BYTE> TcCellContent(const std::vector<BYTE>& raw)
{
    std::vector<BYTE> out;
    for (size_t i = 0; i < raw.size();) {
        const BYTE* p = raw.data() + i;
        const DWORD cb = TcCodeSize(p, raw.size() - i);
        if (cb == 0)
            break;
        i += cb;
        if (p[0] == kCodeBracket && cb >= 4 && p[1] == 0) {
            const WORD wStep = WdsGetU16(p + 2);
            while (i < raw.size()) {
                const BYTE* q = raw.data() + i;
                const DWORD cbq = TcCodeSize(q, raw.size() - i);
                if (cbq == 0)
                    return out;
                i += cbq;
                if (q[0] == kCodeBracket && cbq >= 4 && q[1] == 1 && WdsGetU16(q + 2) == wStep)
                    break;
            }
            continue;
        }
        const WORD w = TcWordOf(p, cb);
        if (p[0] == kCodeBracket || w == kCodeWordToolsState || (p[0] >= kCodeVarFirst && EngIsSkipCodeBase(w) != 0))
            continue;
        out.insert(out.end(), p, p + cb);
    }
    return out;
}

// A break code in its stored form: a row or cell start with the items given (tag order), the ids
// given; the single byte when it carries neither.
std::vector<BYTE> TcBreakCode(UINT iBreak, const std::vector<FMTCODEITEM>& items, bool fIds, const std::vector<WORD>& ids)
{
    std::vector<FMTCODEITEM> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const FMTCODEITEM& a, const FMTCODEITEM& b) { return a.bTag < b.bTag; });
    std::vector<BYTE> tail;
    for (const FMTCODEITEM& it : sorted)
        tail.insert(tail.end(), it.bytes.begin(), it.bytes.end());
    if (tail.empty() && ids.empty())
        return {BYTE(0xD0 - iBreak)};
    return FmtBreakGroupMake(iBreak, nullptr, 0, tail.data(), UINT(tail.size()), fIds || !ids.empty(), ids.data(),
                             UINT(ids.size()));
}

std::vector<FMTCODEITEM> TcWithout(const std::vector<FMTCODEITEM>& items, std::initializer_list<BYTE> tags)
{
    std::vector<FMTCODEITEM> out;
    for (const FMTCODEITEM& it : items) {
        if (std::find(tags.begin(), tags.end(), it.bTag) == tags.end())
            out.push_back(it);
    }
    return out;
}

// The cells of one row of the block as the writer gathers them.
struct TCSOURCECELL {
    WORD wColumn;
    BYTE bColSpan, bRowSpan;
    bool fCovered;
    FMTCODEATTRS attrs;
    DWORD dwContent, dwEnd;
};

// The whole clip the writer builds, with the offsets its packet scan covers.
struct TCWRITE {
    std::vector<BYTE> stream;
    PFXAREA* pArea = nullptr;
};

// The definition code at the table's position, with the clip's counts in its first four data words
// and the table packet (and, unless the whole table is copied, the name) slot cleared.
bool TcClipDefinition(WORD cColumns, WORD cRows, WORD wFirstColumn, WORD wFirstRow, bool fWhole, PFXAREA* pArea,
                      std::vector<BYTE>* pOut, DWORD* pdwAfter)
{
    if (g_fmt.lTablePos < 0)
        return false;
    const DWORD dwDef = DWORD(g_fmt.lTablePos);
    const std::vector<BYTE> head = TcReadText(dwDef, dwDef + 4);
    if (head.size() < 4 || head[0] != 0xD4 || head[1] != 0x2A)
        return false;
    const std::vector<BYTE> code = TcReadText(dwDef, dwDef + WdsGetU16(head.data() + 2));
    VARCODEVIEW v{};
    if (!EngVarCodeParse(code.data(), code.size(), &v) || v.cbData < 2 * kTcSettingsWords)
        return false;
    std::vector<WORD> ids;
    for (UINT i = 0; i < v.nIds; ++i) {
        WORD id = WdsGetU16(v.pIds + 2 * i);
        if (i == 0 || (i == kTcNameSlot && !fWhole))
            id = 0;
        if (id != 0)
            (void)copyPrefixPacket(g_eng.pfx.pArea, id, pArea, 0);
        ids.push_back(id);
    }
    std::vector<BYTE> data(v.pData, v.pData + v.cbData);
    const WORD awWords[kTcSettingsWords] = {cColumns, cRows, wFirstColumn, wFirstRow};
    for (UINT i = 0; i < kTcSettingsWords; ++i) {
        data[2 * i] = BYTE(awWords[i]);
        data[2 * i + 1] = BYTE(awWords[i] >> 8);
    }
    VARCODEDEF def{v.bGroup, v.bSubgroup, v.bFlags};
    def.pIds = ids.empty() ? nullptr : ids.data();
    def.nIds = UINT(ids.size());
    def.pData = data.data();
    def.cbData = UINT(data.size());
    *pOut = EngVarCodeMake(def);
    *pdwAfter = dwDef + DWORD(code.size());
    return !pOut->empty();
}

// Bytes read to size a kept code: a variable-length code's size word, or a whole fixed-length code.
constexpr DWORD kTcKeptPeek = 16;

// The column codes after the definition (from dwFrom) up to and with 0x2BD4: the codes of columns
// first to last, then the list's end. The column codes an earlier change replaced stand among
// them, kept hidden for undo between 0xF1 brackets, with the marks such a change leaves: they are
// passed, as the formatter passes them (a table whose columns were ever written again, as every
// table made by the Create dialog, copied nothing). False when the list is damaged.
bool TcClipColumns(DWORD dwFrom, WORD wFirst, WORD wLast, PFXAREA* pArea, std::vector<BYTE>* pOut)
{
    DWORD dw = dwFrom;
    int iKept = 0;   // the kept runs open at dw
    for (WORD iColumn = 0;;) {
        const std::vector<BYTE> bracket = TcReadText(dw, dw + kEngBracketSize);
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (bracket.size() == kEngBracketSize && EngBracketAt(bracket.data(), &bKind, &wSerial)) {
            if (bKind == kEngBrOpen)
                ++iKept;
            else if (bKind == kEngBrClose && iKept > 0)
                --iKept;
            dw += kEngBracketSize;
            continue;
        }
        if (iKept > 0) {
            // A kept code or character, passed whole by its size.
            const std::vector<BYTE> kept = TcReadText(dw, dw + kTcKeptPeek);
            if (kept.empty())
                return false;
            const bool fVar = kept[0] >= kCodeVarFirst && kept[0] <= kCodeVarLast && kept.size() >= 4;
            const DWORD cbKept = fVar ? WdsGetU16(kept.data() + 2) : TcCodeSize(kept.data(), kept.size());
            if (cbKept == 0)
                return false;
            dw += cbKept;
            continue;
        }
        const std::vector<BYTE> head = TcReadText(dw, dw + 4);
        if (head.size() < 4 || head[0] != 0xD4)
            return false;
        const std::vector<BYTE> code = TcReadText(dw, dw + WdsGetU16(head.data() + 2));
        if (code.size() < 4 || TcCodeSize(code.data(), code.size()) != code.size())
            return false;
        const WORD w = TcWordOf(code.data(), DWORD(code.size()));
        if (w == kTblColumnsEndCode) {
            pOut->insert(pOut->end(), code.begin(), code.end());
            return true;
        }
        if (w != kTblColumnCode)
            return false;
        if (iColumn >= wFirst && iColumn <= wLast) {
            (void)EdtScanRangePackets(pArea, dw, dw + DWORD(code.size()));
            pOut->insert(pOut->end(), code.begin(), code.end());
        }
        dw += DWORD(code.size());
        ++iColumn;
    }
}

// The attributes of the start code before the cursor of the cell that starts at (row, column).
bool TcCellAt(WORD wRow, WORD wColumn, FMTCODEATTRS* pAttrs)
{
    return TblGotoCellStartAt(wRow, wColumn) && FmtReadCodeAttrs(pAttrs);
}

// Gathers the cells of the block's rows, each with its start code's attributes and content range.
std::vector<std::vector<TCSOURCECELL>> TcGatherRows(const std::vector<TBLGRIDCELL>& grid, WORD r0, WORD c0, WORD r1,
                                                   WORD c1)
{
    std::vector<std::vector<TCSOURCECELL>> rows;
    for (WORD r = r0; r <= r1; ++r) {
        std::vector<TCSOURCECELL> row;
        for (const TBLGRIDCELL& g : grid) {
            if (g.wRow != r || g.wColumn > c1 || g.wColumn + std::max<BYTE>(g.bColSpan, 1) - 1 < c0)
                continue;
            TCSOURCECELL c{g.wColumn, g.bColSpan, g.bRowSpan, g.fCovered, {}, 0, 0};
            if (!TcCellAt(r, g.wColumn, &c.attrs))
                continue;
            c.dwContent = EngTextCursorOffset();
            if (!TblAdvanceToCellEnd())
                continue;
            c.dwEnd = EngTextCursorOffset();
            row.push_back(std::move(c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The owner row of a position covered from above: the nearest row up whose cell at the column is
// no covered position.
WORD TcOwnerRow(const std::vector<TBLGRIDCELL>& grid, WORD wRow, WORD wColumn)
{
    for (WORD r = wRow; r > 0; --r) {
        for (const TBLGRIDCELL& g : grid) {
            if (g.wRow == r - 1 && g.wColumn == wColumn && !g.fCovered)
                return WORD(r - 1);
        }
    }
    return 0;
}

// The items of the row start of row wRow that a row's first clip cell takes (0x80, 0x82, 0x83).
std::vector<FMTCODEITEM> TcRowItems(WORD wRow)
{
    FMTCODEATTRS a{};
    std::vector<FMTCODEITEM> out;
    if (!TcCellAt(wRow, 0, &a))
        return out;
    for (const FMTCODEITEM& it : a.items) {
        if (std::find(std::begin(kTcRowItems), std::end(kTcRowItems), it.bTag) != std::end(kTcRowItems))
            out.push_back(it);
    }
    return out;
}

// The modified flag and the table bit of the packet scan, held while a clip is written.
struct TCHOLD {
    BYTE bModified;
    TCHOLD() : bModified(g_eng.doc.bModified)
    {
        g_eng.doc.bTableState |= kTcTableBit;
    }
    ~TCHOLD()
    {
        g_eng.doc.bModified = bModified;
        g_eng.doc.bTableState &= BYTE(~kTcTableBit);
    }
    TCHOLD(const TCHOLD&) = delete;
    TCHOLD& operator=(const TCHOLD&) = delete;
};

// The selected cells (or the current cell) with the table's size: whole columns reach the last
// row the table's cells give (the layout does not keep a row count).
BOOL TcSelectedRange(TBLCELLRANGE* pRange)
{
    const BOOL fSelection = TblGetSelectedCellRange(pRange);
    WORD wLastRow = 0;
    for (const TBLGRIDCELL& g : TblScanGrid())
        wLastRow = std::max(wLastRow, g.wRow);
    pRange->cRows = wLastRow + 1;
    if (fSelection && (g_eng.doc.wSelection & kEngSelWholeColumns) != 0) {
        pRange->iFirstRow = 0;
        pRange->iLastRow = wLastRow;
    }
    return fSelection;
}

void TcQueueFileError()
{
    (void)EngQueueNoticeCode(WORD(commonerr != 0 ? commonerr : kEngNoticeNoMemory));
}

// Writes the prefix and the stream into one destination file (null: a new current clip of the
// program's clipboard). 0, or 1 when a write failed.
int TcWriteTo(WFILE* pFile, bool fHeader, PFXAREA* pArea, const std::vector<BYTE>& stream)
{
    if (VwClipWritePrefix(pFile, pArea, fHeader ? 1 : 0) != 0)
        return 1;
    const int n = pFile != nullptr ? VwFileWrite(pFile, stream.data(), DWORD(stream.size()))
                                   : VwClipWrite(stream.data(), DWORD(stream.size()));
    if (n != 0)
        return 1;
    if (pFile == nullptr)
        return VwClipFinish() != 0 ? 1 : 0;
    return updateFileHeader(pFile, wfsize(pFile)) != 0 ? 1 : 0;
}

}  // namespace

BYTE TblClipKindFromSelection()
{
    const WORD w = g_eng.doc.wSelection;
    if (w & kEngSelWholeColumns)
        return kTblClipColumns;
    if (w & kEngSelWholeRows)
        return kTblClipRows;
    TBLCELLRANGE r{};
    (void)TcSelectedRange(&r);
    if (r.iFirstRow == 0 && r.iLastRow >= r.cRows - 1)
        return kTblClipColumns;
    if (r.iFirstCol == 0 && r.iLastCol >= r.cCols - 1)
        return kTblClipRows;
    return kTblClipBlock;
}

int TblClipWrite(WORD wFirstRow, WORD wFirstColumn, WORD wLastRow, WORD wLastColumn, BYTE bDestination, BYTE bKind)
{
    if (!TblInTable())
        return 1;
    const TCHOLD hold;
    g_tblClip.bLastKind = bKind;
    const BYTE hBack = EngMarkSave();
    const std::vector<TBLGRIDCELL> grid = TblScanGrid();
    WORD wTableLastRow = 0;
    for (const TBLGRIDCELL& g : grid)
        wTableLastRow = std::max(wTableLastRow, g.wRow);
    const WORD wTableLastColumn = WORD(std::max<int>(g_fmt.cTableColumns, 1) - 1);
    if (bKind == kTblClipRows) {
        wFirstColumn = 0;
        wLastColumn = wTableLastColumn;
    } else if (bKind == kTblClipColumns) {
        wFirstRow = 0;
        wLastRow = wTableLastRow;
    }
    wLastRow = std::min(wLastRow, wTableLastRow);
    wLastColumn = std::min(wLastColumn, wTableLastColumn);
    if (grid.empty() || wFirstRow > wLastRow || wFirstColumn > wLastColumn) {
        EngMarkReturn(hBack);
        return 1;
    }
    const bool fWhole = wFirstRow == 0 && wFirstColumn == 0 && wLastRow == wTableLastRow && wLastColumn == wTableLastColumn;
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        EngMarkReturn(hBack);
        return 1;
    }
    for (BYTE b : kTcFixedTypes)
        EdtClipCopyPacketsOfType(pArea, b, 1);
    for (BYTE b : kTcFontTypes)
        EdtClipCopyPacketsOfType(pArea, b, 0);

    // The head: the pair, the definition, the copied columns.
    std::vector<BYTE> stream(std::begin(kTcPairOpen), std::end(kTcPairOpen));
    stream.insert(stream.end(), std::begin(kTcPairClose), std::end(kTcPairClose));
    std::vector<BYTE> definition;
    DWORD dwColumns = 0;
    const WORD cColumns = WORD(wLastColumn - wFirstColumn + 1), cRows = WORD(wLastRow - wFirstRow + 1);
    bool fMade = TcClipDefinition(cColumns, cRows, wFirstColumn, wFirstRow, fWhole, pArea, &definition, &dwColumns);
    if (fMade) {
        stream.insert(stream.end(), definition.begin(), definition.end());
        fMade = TcClipColumns(dwColumns, wFirstColumn, wLastColumn, pArea, &stream);
    }
    // The rows.
    const std::vector<std::vector<TCSOURCECELL>> rows = TcGatherRows(grid, wFirstRow, wFirstColumn, wLastRow, wLastColumn);
    for (size_t i = 0; fMade && i < rows.size(); ++i) {
        const WORD wRow = WORD(wFirstRow + i);
        const std::vector<FMTCODEITEM> rowItems = TcRowItems(wRow);
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const TCSOURCECELL& c = rows[i][j];
            const bool fFirst = j == 0;
            const bool fSourceRow = (EngBreakFlags(c.attrs.iBreak) & kTcRowFlag) != 0;
            std::vector<FMTCODEITEM> items = TcWithout(c.attrs.items, {kTcSpanItem});
            if (fFirst && !fSourceRow)
                items.insert(items.end(), rowItems.begin(), rowItems.end());
            if (!fFirst && fSourceRow)
                items = TcWithout(items, {0x80, 0x82, 0x83});
            // Spans cut to the block; a position joined from above the block stands alone.
            BYTE bCol = std::max<BYTE>(c.bColSpan, 1), bRow = std::max<BYTE>(c.bRowSpan, 1);
            const bool fCovered = c.fCovered && TcOwnerRow(grid, wRow, c.wColumn) >= wFirstRow;
            if (!fCovered) {
                const int iFrom = std::max<int>(c.wColumn, wFirstColumn);
                const int iTo = std::min<int>(c.wColumn + bCol - 1, wLastColumn);
                bCol = BYTE(iTo - iFrom + 1);
                bRow = BYTE(std::min<int>(bRow, wLastRow - wRow + 1));
                if (bCol != 1 || bRow != 1)
                    items.push_back({kTcSpanItem, {kTcSpanItem, bCol, bRow, kTcSpanItem}});
            } else if (const FMTCODEITEM* p = FmtFindCodeAttr(c.attrs, kTcSpanItem); p != nullptr) {
                items.push_back(*p);
            }
            const UINT iBreak = fFirst ? (fSourceRow ? c.attrs.iBreak : kTcRowStartIndex) : kTcCellStartIndex;
            const std::vector<BYTE> code = TcBreakCode(iBreak, items, c.attrs.fIds, c.attrs.ids);
            for (WORD id : c.attrs.ids) {
                if (id != 0)
                    (void)copyPrefixPacket(g_eng.pfx.pArea, id, pArea, 0);
            }
            stream.insert(stream.end(), code.begin(), code.end());
            (void)EdtScanRangePackets(pArea, c.dwContent, c.dwEnd);
            const std::vector<BYTE> content = TcCellContent(TcReadText(c.dwContent, c.dwEnd));
            stream.insert(stream.end(), content.begin(), content.end());
        }
        if (rows[i].empty()) {
            // A row with no cell in the block's columns is one empty cell.
            stream.push_back(BYTE(0xD0 - kTcRowStartIndex));
        }
    }
    stream.push_back(kTblTableEnd);
    EngMarkReturn(hBack);
    if (!fMade) {
        freePrefixArea(pArea);
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    }
    int nFailed = 0;
    if (bDestination == kTblClipToClipboard || bDestination == kTblClipToBoth) {
        nFailed |= TcWriteTo(nullptr, false, pArea, stream);
        if (nFailed == 0)
            g_edtClip.bKind = kClipKindCells;
    }
    if (nFailed == 0 && (bDestination == kTblClipToBoth || bDestination == kTblClipToFile)) {
        if (g_tblClip.pWorkFile != nullptr) {
            // A drag's temporary file has no header yet; a save's file was created with one.
            nFailed |= TcWriteTo(g_tblClip.pWorkFile, g_tblClip.bMode == kTblClipModeDrag, pArea, stream);
        } else {
            if (g_tblClip.pTableClip != nullptr)
                (void)wclose(g_tblClip.pTableClip);
            g_tblClip.pTableClip = createQMCFile(nullptr, kTcFilePrefix, kTcFileKind, kTcFileMajor, kTcFileMinor);
            nFailed |= g_tblClip.pTableClip == nullptr ? 1 : TcWriteTo(g_tblClip.pTableClip, false, pArea, stream);
        }
    }
    freePrefixArea(pArea);
    if (nFailed != 0) {
        TcQueueFileError();
        return 1;
    }
    return 0;
}

bool TblClipParse(const std::vector<BYTE>& s, TBLCLIPTABLE* pTable)
{
    TBLCLIPTABLE t;
    size_t i = 0;
    const auto next = [&](DWORD* pcb) -> const BYTE* {
        if (i >= s.size())
            return nullptr;
        *pcb = TcCodeSize(s.data() + i, s.size() - i);
        if (*pcb == 0)
            return nullptr;
        const BYTE* p = s.data() + i;
        i += *pcb;
        return p;
    };
    DWORD cb = 0;
    const BYTE* p = nullptr;
    // Up to the definition.
    for (;;) {
        p = next(&cb);
        if (p == nullptr)
            return false;
        if (TcWordOf(p, cb) == kTblDefinitionCode)
            break;
    }
    VARCODEVIEW v{};
    if (!EngVarCodeParse(p, cb, &v) || v.cbData < 2 * kTcSettingsWords)
        return false;
    t.definition.assign(p, p + cb);
    t.cColumns = WdsGetU16(v.pData);
    t.cRows = WdsGetU16(v.pData + 2);
    t.wFirstColumn = WdsGetU16(v.pData + 4);
    t.wFirstRow = WdsGetU16(v.pData + 6);
    for (;;) {
        p = next(&cb);
        if (p == nullptr)
            return false;
        const WORD w = TcWordOf(p, cb);
        if (w == kTblColumnsEndCode)
            break;
        if (w == kTblColumnCode)
            t.columns.emplace_back(p, p + cb);
    }
    // The cells: each break code that starts a cell opens one; the table end closes the last.
    TBLCLIPCELL* pCell = nullptr;
    for (;;) {
        p = next(&cb);
        if (p == nullptr)
            return false;
        const WORD w = TcWordOf(p, cb);
        const BYTE bFlags = TcBreakFlagsOf(w);
        if (bFlags & kTcEndFlag)
            break;
        if (bFlags & (kTcRowFlag | kTcCellFlag)) {
            FMTCODEATTRS a{};
            if (!FmtParseCodeAttrs(p, cb, &a))
                return false;
            TBLCLIPCELL c;
            c.fRowStart = (bFlags & kTcRowFlag) != 0;
            c.breakCode.assign(p, p + cb);
            if (const FMTCODEITEM* pSpan = FmtFindCodeAttr(a, kTcSpanItem); pSpan != nullptr && pSpan->bytes.size() >= 4) {
                c.bColSpan = pSpan->bytes[1];
                c.bRowSpan = std::max<BYTE>(pSpan->bytes[2], 1);
            }
            if (c.fRowStart || t.rows.empty())
                t.rows.emplace_back();
            t.rows.back().push_back(std::move(c));
            pCell = &t.rows.back().back();
            continue;
        }
        if (pCell == nullptr)
            return false;
        pCell->content.insert(pCell->content.end(), p, p + cb);
    }
    t.trailing.assign(s.begin() + std::ptrdiff_t(i), s.end());
    *pTable = std::move(t);
    return true;
}

namespace {

// The clip columns of a clip row's cells: each cell moves on by the span of the one before.
std::vector<WORD> TcClipColumnsOf(const std::vector<TBLCLIPCELL>& row)
{
    std::vector<WORD> columns;
    WORD c = 0;
    for (const TBLCLIPCELL& cell : row) {
        columns.push_back(c);
        c = WORD(c + ((cell.bColSpan & kTcCoveredFlag) ? 1 : std::max<BYTE>(cell.bColSpan, 1)));
    }
    return columns;
}

// Whether a cell of the current table in rows r0..r1 and columns c0..c1 is locked.
bool TcBlockLocked(const std::vector<TBLGRIDCELL>& grid, WORD r0, WORD c0, WORD r1, WORD c1)
{
    for (const TBLGRIDCELL& g : grid) {
        if (g.fCovered || g.wRow < r0 || g.wRow > r1 || g.wColumn < c0 || g.wColumn > c1)
            continue;
        TBLCELL cell{};
        if (TblGotoCellStartAt(g.wRow, g.wColumn) && TblReadCellRecord(&cell) && (cell.flags & kTcLockedFlag) != 0)
            return true;
    }
    return false;
}

// Lays the clip's rows over the table from (r0, c0): each clip cell's content replaces the
// content of the target cell that starts at its place. The codes left out (cells past the table,
// places no target cell starts at) give their packets' uses back.
void TcLayOver(const TBLCLIPTABLE& clip, WORD r0, WORD c0)
{
    const WORD wLastColumn = WORD(std::max<int>(g_fmt.cTableColumns, 1) - 1);
    for (size_t i = 0; i < clip.rows.size(); ++i) {
        const std::vector<WORD> columns = TcClipColumnsOf(clip.rows[i]);
        for (size_t j = 0; j < clip.rows[i].size(); ++j) {
            const TBLCLIPCELL& cell = clip.rows[i][j];
            TcReleaseIds(cell.breakCode);
            const WORD wRow = WORD(r0 + i), wColumn = WORD(c0 + columns[j]);
            if (wColumn > wLastColumn || !TblGotoCellStartAt(wRow, wColumn)) {
                TcReleaseIds(cell.content);
                continue;
            }
            TblClearCellContents();
            if (!cell.content.empty())
                (void)EngInsertRawBytes(cell.content.data(), DWORD(cell.content.size()));
            // The cell's record follows its new text: what it held before (a formula among it)
            // would otherwise be written back over the pasted text.
            if (const WORD wTable = TblCurrentTableNumber(); wTable != 0 && TblGotoCellStartAt(wRow, wColumn))
                TblCommitCellText(wTable, wRow, wColumn);
        }
    }
}

// The joins of the clip's cells made again over the cells they were laid on: each clip cell that
// spans more than one column or row joins the target rectangle from its place (cut at the table's
// last column and row), the other cells of the rectangle emptied first so that only the clip
// cell's content stays. A rectangle that would cut a joined cell of the target (notice 0x5064
// queued) or that the table's skew forbids stays as it is.
void TcJoinAsClip(const TBLCLIPTABLE& clip, WORD r0, WORD c0)
{
    const WORD wLastColumn = WORD(std::max<int>(g_fmt.cTableColumns, 1) - 1);
    std::vector<TBLRECT> joins;
    for (size_t i = 0; i < clip.rows.size(); ++i) {
        const std::vector<WORD> columns = TcClipColumnsOf(clip.rows[i]);
        for (size_t j = 0; j < clip.rows[i].size(); ++j) {
            const TBLCLIPCELL& cell = clip.rows[i][j];
            if ((cell.bColSpan & kTcCoveredFlag) != 0 || (cell.bColSpan <= 1 && cell.bRowSpan <= 1))
                continue;
            const WORD wRow = WORD(r0 + i), wColumn = WORD(c0 + columns[j]);
            if (wColumn > wLastColumn)
                continue;
            const WORD wRight = WORD(std::min<int>(wColumn + std::max<BYTE>(cell.bColSpan, 1) - 1, wLastColumn));
            joins.push_back({wRow, wColumn, WORD(wRow + std::max<BYTE>(cell.bRowSpan, 1) - 1), wRight});
        }
    }
    for (TBLRECT r : joins) {
        const std::vector<TBLGRIDCELL> grid = TblScanGrid();
        WORD wLastRow = 0;
        for (const TBLGRIDCELL& g : grid)
            wLastRow = std::max(wLastRow, g.wRow);
        r.wLastRow = std::min(r.wLastRow, wLastRow);
        if ((r.wLastRow == r.wFirstRow && r.wLastColumn == r.wFirstColumn) || TblSkewForbids(r, true) ||
            TblJoinCutsBlock(r) != 0)
            continue;
        for (const TBLGRIDCELL& g : grid) {
            if (g.fCovered || g.wRow < r.wFirstRow || g.wRow > r.wLastRow || g.wColumn < r.wFirstColumn ||
                g.wColumn > r.wLastColumn || (g.wRow == r.wFirstRow && g.wColumn == r.wFirstColumn))
                continue;
            if (TblGotoCellStartAt(g.wRow, g.wColumn))
                TblClearCellContents();
        }
        TblJoinCells(r);
    }
}

// The clip as a new table at the insertion point: its codes from the definition on, the definition
// with a table packet of its own and the settings of a new table.
void TcInsertAsTable(const TBLCLIPTABLE& clip)
{
    VARCODEVIEW v{};
    if (!EngVarCodeParse(clip.definition.data(), clip.definition.size(), &v))
        return;
    TBLDEFRECORD rec{};
    for (UINT k = 0; k < v.nIds && k < kTblDefSlots; ++k)
        rec.slots[k] = WdsGetU16(v.pIds + 2 * k);
    rec.settings[7] = 100;   // the default line colour's shade, as a new table has it
    if (v.cbData >= kTblDefSettings + 2) {
        const WORD cbBlock = WdsGetU16(v.pData + kTblDefSettings);
        if (kTblDefSettings + 2u + cbBlock + kTblDefTrailer <= v.cbData) {
            rec.formatBlock.assign(v.pData + kTblDefSettings + 2, v.pData + kTblDefSettings + 2 + cbBlock);
            std::copy(v.pData + kTblDefSettings + 2 + cbBlock, v.pData + kTblDefSettings + 2 + cbBlock + kTblDefTrailer,
                      rec.trailer.begin());
        }
    }
    const WORD wTable = WORD(newPrefix(g_eng.pfx.pArea, kTcTablePacketType, 0, 2));
    if (wTable != 0)
        (void)TblAddTableKey(g_eng.doc.bDocNumber, wTable, 1);
    rec.slots[0] = wTable;
    // A clip of part of a table names no table name: the new table gets its automatic one.
    if (wTable != 0 && rec.slots[kTcNameSlot] == 0) {
        WORD wNames = 0;
        (void)TblDefineOwnName(kTblRefTable, nullptr, wTable, &wNames);
        rec.slots[kTcNameSlot] = wNames;
    }
    // The rest of the table goes in first: the definition is then written in front of it.
    std::vector<BYTE> rest;
    for (const std::vector<BYTE>& c : clip.columns)
        rest.insert(rest.end(), c.begin(), c.end());
    const std::vector<BYTE> end = EngVarCodeMake(VARCODEDEF{0xD4, 0x2B, 0x03});
    rest.insert(rest.end(), end.begin(), end.end());
    for (const std::vector<TBLCLIPCELL>& row : clip.rows) {
        for (const TBLCLIPCELL& cell : row) {
            rest.insert(rest.end(), cell.breakCode.begin(), cell.breakCode.end());
            rest.insert(rest.end(), cell.content.begin(), cell.content.end());
        }
    }
    rest.push_back(kTblTableEnd);
    rest.insert(rest.end(), clip.trailing.begin(), clip.trailing.end());
    const DWORD cbBefore = EngTextLength();
    (void)EngInsertRawBytes(rest.data(), DWORD(rest.size()));
    TblWriteTableCode(rec);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    // Into the new table's first cell with the formatter.
    const DWORD dwEnd = EngTextCursorOffset() + (EngTextLength() - cbBefore);
    while (EngTextCursorOffset() < dwEnd && !(TblInTable() && TblCurrentRow() != kTblNoCell)) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            break;
    }
}

}  // namespace

int TblClipInsert(WFILE* pFile, BYTE bKind, BYTE bExpected)
{
    if (bKind == kTblClipCell)
        bKind = kTblClipBlock;
    if (bExpected == kTblClipCell)
        bExpected = kTblClipBlock;
    if (bKind != kTblClipBlock && bKind != bExpected) {
        (void)EngQueueNoticeCode(kTblNoticeClipKind);
        return 0;
    }
    if (pFile == nullptr || wfsize(pFile) <= 0)
        return 1;
    std::vector<BYTE> stream;
    std::vector<WORD> adopted;
    TBLCLIPTABLE clip;
    // A clip the reader refuses (a size or offset past its end, a code cut short, a packet it lacks)
    // is damaged unless the file layer failed for a reason of its own.
    commonerr = 0;
    if (!EdtClipAdopt(pFile, g_eng.pfx.pArea, &stream, &adopted)) {
        (void)EngQueueNoticeCode(WORD(commonerr != 0 ? commonerr : kWioErrDamaged));
        return 1;
    }
    if (!TblClipParse(stream, &clip) || clip.rows.empty()) {
        TcReleaseIds(stream);
        return 2;
    }
    EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
    EngAfterEditUpdate();
    if (!TblInTable()) {
        TcInsertAsTable(clip);
        FmtMarkDocumentChanged();
        EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
        return 0;
    }
    TblCommitEditedCell();
    const TBLNOTEHOLD noteHold;
    const WORD r0 = TblCurrentRow(), cHere = TblCurrentColumn();
    WORD c0 = cHere;
    const WORD cClipRows = WORD(clip.rows.size());
    const WORD cClipColumns = std::max<WORD>(clip.cColumns, 1);
    bool fPaste = true;
    if (bKind == kTblClipBlock) {
        const WORD wLastColumn = WORD(std::max<int>(g_fmt.cTableColumns, 1) - 1);
        const bool fLocksOn = (g_fmtTbl.tableFlags & kTblOptLocksOff) == 0;
        if (fLocksOn && TcBlockLocked(TblScanGrid(), r0, c0, WORD(r0 + cClipRows - 1),
                                      std::min<WORD>(WORD(c0 + cClipColumns - 1), wLastColumn))) {
            (void)EngQueueNoticeCode(kTblNoticeClipLocked);
            fPaste = false;
        }
    } else if (bKind == kTblClipRows) {
        (void)TblInsertRows(r0, r0, FALSE, cClipRows, FALSE);
        c0 = 0;
    } else if (bKind == kTblClipColumns) {
        // The new columns take the clip's column definitions (their saved form: the definition's
        // bytes with the given width as the stored one).
        std::vector<TBLCOLUMN> saved;
        for (const std::vector<BYTE>& code : clip.columns) {
            VARCODEVIEW v{};
            if (!EngVarCodeParse(code.data(), code.size(), &v) || v.cbData < kTblColumnDefSize)
                continue;
            std::array<BYTE, kTblColumnSavedSize> ab{};
            std::copy(v.pData, v.pData + kTblColumnDefSize, ab.begin());
            ab[kTblColumnDefSize] = v.pData[1];
            ab[kTblColumnDefSize + 1] = v.pData[2];
            TBLCOLUMN column{};
            TblColumnRead(ab.data(), &column);
            saved.push_back(column);
        }
        const bool fSaved = saved.size() == cClipColumns;
        if (TblInsertColumns(c0, c0, cClipColumns, 0, fSaved ? saved.data() : nullptr, FALSE) != 0)
            fPaste = false;
    }
    (void)TblGotoCell(r0, cHere);
    if (fPaste) {
        TcReleaseIds(clip.definition);
        for (const std::vector<BYTE>& c : clip.columns)
            TcReleaseIds(c);
        TcLayOver(clip, r0, bKind == kTblClipColumns ? cHere : c0);
        TcJoinAsClip(clip, r0, bKind == kTblClipColumns ? cHere : c0);
        FmtMarkDocumentChanged();
    } else {
        TcReleaseIds(stream);
    }
    (void)TblGotoCell(r0, cHere);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int TblClipPaste(WFILE* pFile)
{
    // A clip of cells that holds no table (the text of a cell selection) goes in as text.
    const int n = TblClipInsert(pFile, g_tblClip.bLastKind, g_tblClip.bLastKind);
    return n == 2 ? EdtInsertFile(pFile, 0, kClipFilterAll, 0) : n;
}

namespace {

// Off a locked cell (while the locks apply) to the next cell that may be edited.
void TcStepPastLocked()
{
    if (TblInTable() && TblIsCellSkipped())
        (void)TblNextEditableCell();
}

// TableCopy's work: the selection (or the current cell) written as a clip of the kind.
int TcCopy(CQMToken* pToken, BYTE bKind, BYTE bDestination)
{
    if (!TblInTable() || TblCurrentRow() == kTblNoCell)
        return 1;
    TblCommitEditedCell();
    (void)TblAnchorCurrentCell();
    TBLCELLRANGE r{};
    const BOOL fSelection = TcSelectedRange(&r);
    const int n = TblClipWrite(WORD(r.iFirstRow), WORD(r.iFirstCol), WORD(r.iLastRow), WORD(r.iLastCol), bDestination, bKind);
    (void)TblGotoCell(WORD(r.iFirstRow), WORD(r.iFirstCol));
    if (fSelection && g_eng.doc.wSelection != 0 && pToken != nullptr) {
        CmdEndCommand(pToken);
        TcStepPastLocked();
    }
    return n;
}

BYTE TcKindParam(CQMToken* pToken, BYTE bDefault)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return bDefault;
    const LONG l = pToken->ParamValue(0);
    return l >= kTblClipBlock && l <= kTblClipCell ? BYTE(l) : bDefault;
}

// The source of a move deleted: the block's contents, the rows or the columns; a block that was
// the whole table deletes the table. The deletion's other notices stay queued.
void TcDeleteSource(BYTE bKind, bool fWholeBlock)
{
    const DWORD cBefore = g_eng.noticeList.cRecords;
    if (bKind == kTblClipRows) {
        CQMToken t(kTcRowDeleteNumber);
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, 1);
        (void)TblDeleteRowsCommand(&t);
    } else if (bKind == kTblClipColumns) {
        CQMToken t(kCmdTableDeleteColumn);
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, 1);
        (void)TableDeleteColumn(&t);
    } else {
        CQMToken t(kCmdTableMove);
        (void)TableDeleteBlock(&t);
    }
    std::vector<WORD> kept;
    // A block deletion clears the cells and reports nothing: the block being the whole table says
    // it.
    bool fWholeTable = fWholeBlock && bKind != kTblClipRows && bKind != kTblClipColumns;
    while (g_eng.noticeList.cRecords > cBefore) {
        WORD w = 0;
        if (EngPopNotice(&w, nullptr, 0, FALSE) == 0)
            break;
        if (w == 0 || w == kTcNoticeAllRows || w == kTcNoticeAllColumns)
            fWholeTable = true;
        else
            kept.push_back(w);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        (void)EngQueueNoticeCode(*it);
    if (fWholeTable) {
        CQMToken t(kCmdTableDeleteTable);
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, kTblDeleteAll);
        (void)TableDeleteTable(&t);
    }
}

// The source of a move of the block r deleted (TcDeleteSource; a block that is the whole table
// deletes the table), the insertion point back at its first cell while the table stands.
void TcDeleteMovedBlock(BYTE bKind, const TBLCELLRANGE& r)
{
    const bool fWhole = r.iFirstRow == 0 && r.iFirstCol == 0 && r.iLastRow >= r.cRows - 1 && r.iLastCol >= r.cCols - 1;
    TcDeleteSource(bKind, fWhole);
    if (TblInTable())
        (void)TblGotoCell(WORD(r.iFirstRow), WORD(r.iFirstCol));
}

void TcRecalcAfterPaste()
{
    constexpr BYTE kAutoCalc = 0x02;
    if ((g_bTblFormulaFlags & kAutoCalc) != 0 && TblInTable())
        TblRecalculateTable();
}

}  // namespace

int TableCopy(CQMToken* pToken)
{
    const BYTE bKind = TcKindParam(pToken, kTblClipBlock);
    const BYTE bDestination = g_tblClip.pWorkFile != nullptr ? kTblClipToFile : kTblClipToClipboard;
    if (TcCopy(pToken, bKind, bDestination) == 0 && g_tblClip.pWorkFile == nullptr)
        g_tblClip.fMoveMode = true;
    return 0;
}

int TableMove(CQMToken* pToken)
{
    if (!TblInTable() || TblCurrentRow() == kTblNoCell)
        return 0;
    const BYTE bKind = TcKindParam(pToken, kTblClipBlock);
    TblCommitEditedCell();
    (void)TblAnchorCurrentCell();
    TBLCELLRANGE r{};
    (void)TcSelectedRange(&r);
    // The source goes only once the clip is written whole: a clip that failed keeps the cells.
    if (TblClipWrite(WORD(r.iFirstRow), WORD(r.iFirstCol), WORD(r.iLastRow), WORD(r.iLastCol), kTblClipToBoth, bKind) != 0)
        return 0;
    g_tblClip.fMoveMode = true;
    TcDeleteMovedBlock(bKind, r);
    if (g_eng.doc.wSelection != 0 && pToken != nullptr)
        CmdEndCommand(pToken);
    return 0;
}

int TableRetrieve(CQMToken* pToken)
{
    g_tblClip.fMoveMode = false;
    BYTE bKind = g_tblClip.bLastKind;
    if (pToken != nullptr && pToken->m_wNumber == kCmdTableRetrieve)
        bKind = TcKindParam(pToken, bKind);
    WFILE* pClip = ObjGetPasteClipFile();
    (void)TblClipInsert(pClip, bKind, g_tblClip.bLastKind);
    TcRecalcAfterPaste();
    return 0;
}

int TableMoveModeCancel(CQMToken* /*pToken*/)
{
    g_tblClip.fMoveMode = false;
    return 0;
}

int TableUndelete(CQMToken* /*pToken*/)
{
    if (g_tblClip.pTableClip == nullptr)
        return 0;
    (void)TblClipInsert(g_tblClip.pTableClip, g_tblClip.bLastKind, g_tblClip.bLastKind);
    TcRecalcAfterPaste();
    return 0;
}

int TableCellCopy(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable() || TblCurrentRow() == kTblNoCell)
        return 0;
    const LONG lType = pToken->HasParam(0) ? pToken->ParamValue(0) : kTcCopyDown;
    LONG lCount = pToken->m_cParams >= 2 && pToken->HasParam(1) ? pToken->ParamValue(1) : 0;
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    const BYTE hStart = EngMarkSave();
    if (TblClipWrite(wRow, wColumn, wRow, wColumn, kTblClipToClipboard, kTblClipCell) != 0) {
        EngMarkReturn(hStart);
        return 0;
    }
    if (lType != kTcCopyCellOnly) {
        const std::vector<TBLGRIDCELL> grid = TblScanGrid();
        WORD wLastRow = 0;
        for (const TBLGRIDCELL& g : grid)
            wLastRow = std::max(wLastRow, g.wRow);
        WORD r = wRow, c = wColumn;
        while (lCount > 0) {
            if (lType == kTcCopyRight)
                ++c;
            else
                ++r;
            if (c >= g_fmt.cTableColumns || r > wLastRow)
                break;
            // A position a join covers, or where no cell starts, is passed without counting.
            const bool fStarts = std::any_of(grid.begin(), grid.end(), [&](const TBLGRIDCELL& g) {
                return g.wRow == r && g.wColumn == c && !g.fCovered;
            });
            if (!fStarts)
                continue;
            (void)TblGotoCell(r, c);
            (void)TblClipInsert(ObjGetPasteClipFile(), g_tblClip.bLastKind, g_tblClip.bLastKind);
            --lCount;
        }
    }
    EngMarkReturn(hStart);
    if (TblInTable())
        (void)TblGotoCell(wRow, wColumn);
    TcStepPastLocked();
    TcRecalcAfterPaste();
    return 0;
}

namespace {

// The start of a drag's table side: in a table cell, the edited cell committed, the selection
// anchored and its block and kind taken. False outside a table.
bool TcDragBegin(TBLCELLRANGE* pRange, BYTE* pbKind)
{
    if (!TblInTable() || TblCurrentRow() == kTblNoCell)
        return false;
    TblCommitEditedCell();
    (void)TblAnchorCurrentCell();
    (void)TcSelectedRange(pRange);
    *pbKind = TblClipKindFromSelection();
    return true;
}

// The selected block written as a clip of the kind to the program's clipboard, as TableCopy
// writes it: the pastes then expect that kind.
int TcWriteSelectionClip(const TBLCELLRANGE& r, BYTE bKind)
{
    return TblClipWrite(WORD(r.iFirstRow), WORD(r.iFirstCol), WORD(r.iLastRow), WORD(r.iLastCol), kTblClipToClipboard, bKind);
}

// The drag's clip is written (or none was asked): the drag kind is kept, a move's source deleted.
void TcDragEnd(BYTE bKind, const TBLCELLRANGE& r, bool fDelete)
{
    g_tblClip.bDragKind = bKind;
    if (fDelete)
        TcDeleteMovedBlock(bKind, r);
}

}  // namespace

int TblDragCopyOrMove(WFILE* pFile, bool fMove)
{
    TBLCELLRANGE r{};
    BYTE bKind = 0;
    if (pFile == nullptr || !TcDragBegin(&r, &bKind))
        return 1;
    const BYTE bLast = g_tblClip.bLastKind;
    g_tblClip.pWorkFile = pFile;
    g_tblClip.bMode = kTblClipModeDrag;
    const int n = TblClipWrite(WORD(r.iFirstRow), WORD(r.iFirstCol), WORD(r.iLastRow), WORD(r.iLastCol), kTblClipToFile, bKind);
    g_tblClip.pWorkFile = nullptr;
    g_tblClip.bMode = 0;
    g_tblClip.bLastKind = bLast;
    if (n != 0)
        return 1;
    TcDragEnd(bKind, r, fMove);
    return 0;
}

int TblDragOut(bool fWrite, bool fDelete)
{
    TBLCELLRANGE r{};
    BYTE bKind = 0;
    if (!TcDragBegin(&r, &bKind))
        return 1;
    if (fWrite && TcWriteSelectionClip(r, bKind) != 0)
        return 1;
    TcDragEnd(bKind, r, fDelete);
    return 0;
}

int TblClipCopySelection()
{
    TBLCELLRANGE r{};
    BYTE bKind = 0;
    if (!TcDragBegin(&r, &bKind))
        return 1;
    return TcWriteSelectionClip(r, bKind);
}

int TblDragPaste(WFILE* pFile)
{
    const int n = TblClipInsert(pFile, g_tblClip.bDragKind, g_tblClip.bDragKind);
    TcRecalcAfterPaste();
    return n;
}

int TblClipSaveSelection(const QMFNAME* pName)
{
    if (pName == nullptr || !TblInTable())
        return 1;
    WFILE* pFile = createQMCFile(pName, kTcFilePrefix, kTcSaveKind, kTcFileMajor, kTcSaveMinor);
    if (pFile == nullptr) {
        TcQueueFileError();
        return 1;
    }
    g_tblClip.pWorkFile = pFile;
    g_tblClip.bMode = kTblClipModeSave;
    const BYTE bLast = g_tblClip.bLastKind;
    const int n = TcCopy(nullptr, TblClipKindFromSelection(), kTblClipToFile);
    g_tblClip.bLastKind = bLast;
    g_tblClip.pWorkFile = nullptr;
    g_tblClip.bMode = 0;
    (void)FilCloseUpdatedFile(pFile);
    return n;
}
