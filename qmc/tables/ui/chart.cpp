// chart.cpp: the link record and the data block of a chart made from a table.
#include "tables/ui/chart.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "objects/chartseams.h"
#include "tables/calc/numio.h"
#include "tables/fmtcmds.h"
#include "tables/stylecapture.h"
#include "tables/tablemodel.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/formulabar.h"
#include "tables/ui/xcmds.h"

#include <algorithm>
#include <cstring>
#include <string>

// Builds a chart from a table in three steps: the cells of the range are read into TBLCHARTCELL
// records, these are packed into a byte block, and a link record naming the table and range is
// made beside it. The command at the end runs the steps in that order and hands both byte strings
// to the chart object. The installed feature hook is asked first, and an empty hook makes the
// command fail before anything is read.
TBLCHARTHOOKS g_tblChartHooks{};

namespace {

constexpr WORD kTcTextType = 0x4000;
constexpr WORD kTcNumberType = 0x2000;
constexpr WORD kTcDateType = 0x2040;
// The block's two words after its size, and the record terminator.
constexpr WORD kTcBlockWord1 = 6;
constexpr WORD kTcTerminatorWord = 0xFFFF;
// The longest text of a cell taken into the block.
constexpr size_t kTcCellTextMax = 255;

// Words go out low byte first, whatever the machine's own order: 0x2040 becomes 0x40, 0x20.
void TcPutWord(std::vector<BYTE>* p, WORD w)
{
    p->push_back(BYTE(w));
    p->push_back(BYTE(w >> 8));
}

// A cell's text as a number: the whole text, spaces around it left out, read as digits.
bool TcReadsAsNumber(const std::u16string& text, double* pd)
{
    size_t iFirst = 0, iEnd = text.size();
    while (iFirst < iEnd && text[iFirst] == u' ')
        ++iFirst;
    while (iEnd > iFirst && text[iEnd - 1] == u' ')
        --iEnd;
    // An empty text or one of spaces alone is no number.
    if (iFirst == iEnd)
        return false;
    std::string ascii;
    for (size_t i = iFirst; i < iEnd; ++i) {
        // Checked before the cast to char, which would keep only the low byte: U+0131 would turn
        // into 0x31, the digit 1.
        if (text[i] > 0x7F)
            return false;
        ascii.push_back(char(text[i]));
    }
    double d = 0.0;
    const UINT cUsed = CalcAsciiToDouble(ascii.c_str(), UINT(ascii.size()), &d);
    // A number must use up the whole trimmed text, so one with other words after it stays a text.
    // The caller's value is written only on success.
    if (cUsed != ascii.size())
        return false;
    *pd = d;
    return true;
}

}  // namespace

WORD TblChartTypeWord(const TBLCHARTCELL& cell)
{
    if (cell.fText)
        return kTcTextType;
    const WORD nt = cell.wNumType;
    const BYTE bHigh = BYTE(nt >> 8);
    const BYTE bLow = BYTE(nt);
    // The low nibble of the low byte is added to the base only when the high byte's nibble is not
    // 8. For example 0xC302 starts as 0x2002, gains 0x10 and 0x20 for its two top bits, then
    // 0x0400 for the nibble 3, and ends as 0x2432.
    WORD w = (bHigh & 0x0F) == 8 ? kTcDateType : WORD(kTcNumberType + (bLow & 0x0F));
    if ((bHigh & 0xC0) != 0)
        w = WORD(w + 0x10);
    if ((bHigh & 0x40) != 0)
        w = WORD(w + 0x20);
    if ((bHigh & 0x20) != 0)
        w |= 0x0100;
    if ((bLow & 0x10) != 0)
        w |= 0x0200;
    if ((bLow & 0x40) != 0)
        w |= 0x0800;
    if ((bHigh & 0x0F) == 3)
        w |= 0x0400;
    return w;
}

std::vector<BYTE> TblChartRecords(const std::vector<TBLCHARTCELL>& cells)
{
    std::vector<BYTE> out;
    // TblChartTypeWord gives at least 0x2000, so with 0 here the first cell that has a value
    // writes its type word.
    WORD wPrevType = 0;
    const TBLCHARTCELL* pPrev = nullptr;
    for (const TBLCHARTCELL& c : cells) {
        // A value that could not be read keeps the type of the record before it.
        const bool fValue = c.fNumber || c.fText;
        const WORD wType = fValue ? TblChartTypeWord(c) : wPrevType;
        BYTE bFlags = c.fNumber ? kTblChartNumber : c.fText ? kTblChartText : BYTE(0);
        // Only the next column of the same row follows. Of the cells (0,0), (0,1) and (1,0) the
        // second leaves its position out, while the first and third write row and column.
        const bool fFollows = pPrev != nullptr && pPrev->wRow == c.wRow && c.wColumn == pPrev->wColumn + 1;
        if (fFollows)
            bFlags |= kTblChartFollows;
        if (wType == wPrevType)
            bFlags |= kTblChartSameType;
        out.push_back(bFlags);
        if (!fFollows) {
            TcPutWord(&out, c.wRow);
            TcPutWord(&out, c.wColumn);
        }
        if (wType != wPrevType)
            TcPutWord(&out, wType);
        if (c.fNumber) {
            BYTE ab[8];
            std::memcpy(ab, &c.dValue, sizeof ab);
            out.insert(out.end(), ab, ab + sizeof ab);
        } else if (c.fText) {
            // The count before the text is 16 bits wide, so a longer text is cut to what the count
            // can tell.
            const size_t cch = std::min(c.text.size(), size_t(0xFFFF));
            TcPutWord(&out, WORD(cch));
            for (size_t i = 0; i < cch; ++i)
                TcPutWord(&out, WORD(c.text[i]));
        }
        wPrevType = wType;
        pPrev = &c;
    }
    // The terminator has the layout of a record with no flags whose row and column are both
    // 0xFFFF, five bytes in all.
    out.push_back(0);
    TcPutWord(&out, kTcTerminatorWord);
    TcPutWord(&out, kTcTerminatorWord);
    return out;
}

std::vector<BYTE> TblChartDataBlock(const std::vector<TBLCHARTCELL>& cells)
{
    const std::vector<BYTE> records = TblChartRecords(cells);
    // The size field does not count its own four bytes. With no cells the records are the 5
    // terminator bytes, so the size is 9 and the block 13 bytes long.
    const DWORD dwSize = DWORD(2 * sizeof(WORD) + records.size());
    std::vector<BYTE> block;
    block.reserve(4 + dwSize);
    TcPutWord(&block, WORD(dwSize));
    TcPutWord(&block, WORD(dwSize >> 16));
    TcPutWord(&block, kTcBlockWord1);
    TcPutWord(&block, 0);
    block.insert(block.end(), records.begin(), records.end());
    return block;
}

std::vector<BYTE> TblChartLink(int iFirstRow, int iFirstColumn, int iLastRow, int iLastColumn, bool fWholeTable,
                               const std::u16string& strTable)
{
    std::vector<BYTE> link;
    TcPutWord(&link, WORD(iFirstRow + 1));
    TcPutWord(&link, WORD(iFirstColumn + 1));
    // Rows 0 to 2 and columns 1 to 3 give the words 1, 2, 3, 4; for a whole table the last two are
    // 0xFFFF and the passed last row and column are ignored.
    TcPutWord(&link, fWholeTable ? kTblChartWholeTable : WORD(iLastRow + 1));
    TcPutWord(&link, fWholeTable ? kTblChartWholeTable : WORD(iLastColumn + 1));
    for (char16_t ch : strTable)
        TcPutWord(&link, WORD(ch));
    TcPutWord(&link, 0);
    return link;
}

std::vector<TBLCHARTCELL> TblChartReadCells(int iFirstRow, int iFirstColumn, int iLastRow, int iLastColumn)
{
    std::vector<TBLCHARTCELL> cells;
    if (!TblInTable())
        return cells;
    // Kept before the walk, since TblGotoCell moves the insertion point.
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    const std::vector<TBLGRIDCELL> grid = TblScanGrid();
    for (const TBLGRIDCELL& g : grid) {
        if (g.fCovered || g.wRow < iFirstRow || g.wRow > iLastRow || g.wColumn < iFirstColumn || g.wColumn > iLastColumn)
            continue;
        // The position reached is compared as well as the result, so that no other cell's text is
        // taken for this one's.
        if (TblGotoCell(g.wRow, g.wColumn) != 0 || TblCurrentRow() != g.wRow || TblCurrentColumn() != g.wColumn)
            continue;
        TBLCHARTCELL c;
        c.wRow = WORD(g.wRow - iFirstRow);
        c.wColumn = WORD(g.wColumn - iFirstColumn);
        c.text = TblReadCellText(kTcCellTextMax);
        // An empty cell leaves a gap, and the cell after it then carries its own row and column in
        // the records.
        if (c.text.empty())
            continue;
        TBLCELL record{};
        if (TblReadCellRecord(&record))
            c.wNumType = record.numType;
        // The first row and column are the chart's labels.
        const bool fLabel = c.wRow == 0 || c.wColumn == 0;
        if (!fLabel && TcReadsAsNumber(c.text, &c.dValue)) {
            c.fNumber = true;
            c.text.clear();
        } else {
            c.fText = true;
        }
        cells.push_back(c);
    }
    (void)TblGotoCell(wRow, wColumn);
    return cells;
}

int GraphicCreateChart(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return kTokFailed;
    if (g_tblChartHooks.pfnFeatureState == nullptr ||
        g_tblChartHooks.pfnFeatureState(kTblChartFeature) != kTblChartFeaturePresent)
        return kTokFailed;
    TblFormulaPointModeEnd();
    TBLCELLRANGE r{};
    const bool fSelection = TblGetSelectedCellRange(&r) != FALSE;
    const int iLastRow = TblTableLastRow();
    // The column count is taken from the range record even without a selection, so
    // TblGetSelectedCellRange has to fill cCols in both cases.
    const int iLastColumn = std::max(r.cCols - 1, 0);
    bool fWhole = true;
    int iFirstRow = 0, iFirstColumn = 0, iToRow = iLastRow, iToColumn = iLastColumn;
    if (fSelection) {
        // A selection that covers every cell counts as the whole table, and its link then holds no
        // fixed last row or column.
        fWhole = r.iFirstRow == 0 && r.iFirstCol == 0 && r.iLastRow >= iLastRow && r.iLastCol >= iLastColumn;
        iFirstRow = r.iFirstRow;
        iFirstColumn = r.iFirstCol;
        iToRow = r.iLastRow;
        iToColumn = r.iLastCol;
        // The range is already copied, so switching the selection off cannot change what is read
        // below.
        CQMToken off(kCmdTableSelectOff);
        (void)off.Send();
    }
    const std::vector<BYTE> data = TblChartDataBlock(TblChartReadCells(iFirstRow, iFirstColumn, iToRow, iToColumn));
    const std::u16string strName = TblCurrentTableName();
    const std::vector<BYTE> link = TblChartLink(iFirstRow, iFirstColumn, iToRow, iToColumn, fWhole, strName);
    return ObjCreateChartFromTable(link, data) == 0 ? 0 : kTokFailed;
}
