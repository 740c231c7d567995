// tabletest.h: the table tests' fixture: a text formatted from its top, with table codes built the
// way a new table is written, and readers of the table state the formatter keeps.
#pragma once

#include "../format/breaks/linetest.h"

#include "core/exec.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/tokenparam.h"
#include "engine/pagefill.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linereset.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "tables/tblnav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TableTextTest : public LineTest {
protected:
    // A 17-byte column definition as a new table writes it: width, margins 100, justification 0x20.
    static BYTES ColumnDef(WORD wWidth)
    {
        return {0, BYTE(wWidth), BYTE(wWidth >> 8), 100, 0, 100, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0};
    }
    // A definition with no packet list: 8 settings bytes, an empty format block, the 13-byte
    // trailer.
    static BYTES Definition()
    {
        BYTES d(8 + 2 + 13, 0);
        d[7] = 100;
        return W(0x2AD4, 3, d);
    }
    // The table's codes up to its first row: the definition, cColumns column codes of width w and
    // the end of the column list.
    static BYTES Head(int cColumns, WORD wWidth = 2000)
    {
        BYTES b = Definition();
        for (int i = 0; i < cColumns; ++i) {
            const BYTES c = W(0x2CD4, 0, ColumnDef(wWidth));
            b.insert(b.end(), c.begin(), c.end());
        }
        const BYTES e = W(0x2BD4, 3);
        b.insert(b.end(), e.begin(), e.end());
        return b;
    }
    // The cells of a grid of cRows by cColumns, each a cell or row start and its text: the column's
    // letter from cFirst on and the row's number ("a0", "b0", ... "a1", ...).
    static BYTES GridCells(int cRows, int cColumns, char cFirst = 'a')
    {
        BYTES b;
        for (int r = 0; r < cRows; ++r) {
            for (int c = 0; c < cColumns; ++c) {
                b.push_back(c == 0 ? 0xC5 : 0xC6);
                const BYTES t = Ch(std::string(1, char(cFirst + c)) + std::to_string(r));
                b.insert(b.end(), t.begin(), t.end());
            }
        }
        return b;
    }
    // The formatter set up at the top of a text lying whole in the reformat range, the cursor at 0.
    void Begin(std::initializer_list<BYTES> parts)
    {
        Make(parts, 0);
        // Nothing of a table a previous text left open.
        g_eng.doc.bTableState = 0;
        FmtTableStateReset();
        g_fmt.lTablePos = kFmtTablePosUnset;
        g_fmt.iCellRow = g_fmt.iCellColumn = -1;
        g_fmt.cTableColumns = 0;
        EngPageSetup(Page(), nullptr, 0, 0);
        g_fmt.vPos = Page()->bodyOffset;
        FmtResetPageDefaults(0, kFmtBreakPage);
        g_fmt.pageState = kFmtPsPageBegun;
        Page()->bodyBottom = WORD(Page()->bodyOffset + 12000);
        g_fmt.minHeight = 240;
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    }
    // "ab", a hard return, a table of cRows by cColumns cells holding "a", "b", ... across each
    // row, and "z" after it; formatted into the table, the insertion point in its first cell.
    void BeginSmallTable(int cRows, int cColumns)
    {
        BYTES body;
        for (int r = 0; r < cRows; ++r)
            for (int c = 0; c < cColumns; ++c) {
                body.push_back(c == 0 ? 0xC5 : 0xC6);
                body.push_back(BYTE('a' + c));
            }
        Begin({Ch("ab"), B(0xCC), Head(cColumns), body, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // Formats forward until the cursor reaches dwTo (or the end).
    static void FormatTo(DWORD dwTo)
    {
        while (EngTextCursorOffset() < dwTo) {
            if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
                break;
        }
    }
    // A cell selection from (iAnchorRow, iAnchorColumn) to the cell (wRow, wColumn), where the
    // insertion point goes.
    static void SelectCells(int iAnchorRow, int iAnchorColumn, WORD wRow, WORD wColumn)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        g_fmt.iAnchorRow = iAnchorRow;
        g_fmt.iAnchorColumn = iAnchorColumn;
        g_eng.doc.wSelection = 0x0100;
    }
    // The value of a query's one-cell answer, run through the query executor; -1 without one.
    static LONG QueryValue(WORD wQuery)
    {
        int n = 0;
        TOKENPARAM* p = TokRunEnvQuery(wQuery, nullptr, 0, &n);
        EXPECT_EQ(n, 1) << std::hex << wQuery;
        const LONG l = p != nullptr && n > 0 ? p[0].GetValue() : -1;
        (void)EngParamArrayFree(p);
        return l;
    }
    // The two characters after the cursor, as a string ("" at the end).
    std::string Next2() const
    {
        std::string s;
        const BYTES t = Text();
        for (DWORD i = EngTextCursorOffset(); i < t.size() && s.size() < 2; ++i)
            s += char(t[i]);
        return s;
    }
};
