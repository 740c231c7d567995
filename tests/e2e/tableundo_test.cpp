// tableundo_test.cpp: Undo right after a table change takes back exactly that change: the cells
// keep their typed text, the table keeps its columns and their widths, and the page is drawn as
// it was before the change; Redo gives the change again. The format changes are the ones the
// table's format and Lines/Fill sheets send: a column width, a row height, a cell's line or fill,
// a cell's attributes, each followed by TableFormat; a cell or row change keeps the old code
// hidden for undo beside the new one, and the table keeps its two rows of three cells all the
// same. The structure commands (rows and columns inserted or deleted, cells joined or split)
// give back the table's cells, rows and columns, and the typing before them stays.
#include "e2etest.h"
#include "tables/tblstruct.h"

#include "dialogs/23/tblfmtsheet.h"
#include "dialogs/23/tbllinefill.h"
#include "dialogs/23/tbllinepages.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/codeattrs.h"
#include "platform/afx/propsheet.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the user sees of the table: the document's letters, the cells of each drawn row with
// their places and widths, the columns' widths in the table's definition, and the page's pixels.
struct TABLELOOK {
    std::string strLetters;
    std::vector<std::vector<std::pair<LONG, LONG>>> rows;
    std::vector<WORD> widths;
    std::vector<uint32_t> pixels;
    // The first cell's packet ids (its lines and fill) and its format item, as its code in force
    // holds them.
    std::vector<WORD> cellIds;
    std::vector<BYTE> cellFormat;
    // Each position of the table with its spans and its cell's text, and the column count (read
    // for the structure commands).
    std::vector<std::string> cells;
    int cColumns = 0;
};

struct STEP {
    const char* pszCommand;
    std::vector<LONG> params;
};

struct UNDOCASE {
    const char* pszName;
    std::vector<STEP> steps;
};

class TableUndoEndToEnd : public EndToEnd {
protected:
    void CreateTable()
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(TypedTable3x2(), 0);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    static int Send(const STEP& s)
    {
        CQMToken t(TestCommandNumber(s.pszCommand));
        if (!s.params.empty()) {
            (void)t.SetParamCount(int(s.params.size()));
            for (size_t i = 0; i < s.params.size(); ++i)
                (void)t.SetParamInteger(int(i), s.params[i]);
        }
        return t.Send();
    }
    // Whether Look reads the table's positions and column count (the structure commands' cases).
    bool m_fGrid = false;
    static std::string TextOf(WORD wRow, WORD wColumn)
    {
        std::string s;
        if (TblGotoCell(wRow, wColumn) == 0 && TblCurrentRow() == wRow && TblCurrentColumn() == wColumn) {
            for (const char16_t c : TblReadCellText(200))
                s += c < 0x80 ? char(c) : '?';
        }
        return s;
    }
    // Lays the document out and draws it; the insertion point comes back.
    TABLELOOK Look()
    {
        const BYTE hHere = EngMarkSave();
        FormatDocument();
        m_pic->Draw(kVwViewDraft);
        TABLELOOK look;
        look.strLetters = E2EPagePicture::Text();
        look.pixels = m_pic->Pixels();
        // The table's two rows (the list keeps records of rows laid out before beyond them).
        for (DWORD r = 0; r < 2 && r < g_eng.doc.aLists[kDspListRows].cRecords; ++r) {
            const DSPROW row = E2ERecord<DSPROW>(kDspListRows, r);
            std::vector<std::pair<LONG, LONG>> cells;
            for (DWORD c = 0; c < row.cellCount; ++c) {
                const DSPCELL cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + c);
                cells.emplace_back(cell.left, cell.width);
            }
            look.rows.push_back(cells);
        }
        EngMarkReturn(hHere);
        const BYTE hBack = EngMarkHere();
        if (TblInTable() || TblGotoCell(0, 0) == 0) {
            (void)TblGotoCell(0, 0);
            for (int i = 0; i < 3; ++i)
                look.widths.push_back(g_fmtTbl.columnDefs[size_t(i)].width);
            FMTCODEATTRS attrs{};
            if (FmtReadCodeAttrs(&attrs)) {
                look.cellIds = attrs.ids;
                if (const FMTCODEITEM* p = FmtFindCodeAttr(attrs, 0x84); p != nullptr)
                    look.cellFormat = p->bytes;
            }
            look.cColumns = m_fGrid ? int(g_fmt.cTableColumns) : 0;
            for (const TBLGRIDCELL& c : m_fGrid ? TblScanGrid() : std::vector<TBLGRIDCELL>{}) {
                std::string str = std::to_string(c.wRow) + "," + std::to_string(c.wColumn) + " " +
                                  std::to_string(c.bColSpan & 0x7F) + "x" + std::to_string(c.bRowSpan);
                str += c.fCovered ? " covered" : " " + TextOf(c.wRow, c.wColumn);
                look.cells.push_back(str);
            }
        }
        EngMarkReturn(hBack);
        return look;
    }
    // The sheet's page iPage, made current.
    static HWND SheetPage(HWND hSheet, int iPage)
    {
        (void)SendMessageA(hSheet, PSM_SETCURSEL, WPARAM(iPage), 0);
        return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    // Table > Format, its pages set by fill, then OK; the table as the sheet left it.
    TABLELOOK FormatSheetOk(const std::function<void(HWND)>& fill)
    {
        DlgTestScript script;
        script.Set({[&](HWND h) {
            fill(h);
            DlgTestScript::Press(h, IDOK);
        }});
        SetActiveWindow(script.Owner());
        EXPECT_EQ(Command("TableFormatDlg"), 0);
        EXPECT_EQ(script.Captions().size(), 1u) << "the sheet opened once";
        return Look();
    }
    // Undo (or Redo) with the page drawn before it: the command's own display update leaves the
    // picture a repaint would draw, and the table looks as want.
    void Replayed(const char* pszCommand, const TABLELOOK& want, WORD wView = kVwViewDraft)
    {
        m_pic->Draw(wView);
        ASSERT_EQ(Command(pszCommand), 0);
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(wView), 0u) << pszCommand << "'s update against a repaint";
        ExpectSame(Look(), want, pszCommand);
    }
    // Undo gives the table as it was before the change, Redo as the change left it; the window's
    // update after each is what a repaint of the view shows.
    void UndoThenRedo(const TABLELOOK& before, const TABLELOOK& changed, WORD wView = kVwViewDraft)
    {
        Replayed("Undo", before, wView);
        Replayed("Redo", changed, wView);
    }
    static void ExpectSame(const TABLELOOK& a, const TABLELOOK& b, const char* pszWhen)
    {
        EXPECT_EQ(a.strLetters, b.strLetters) << pszWhen << ": the cells' text";
        EXPECT_EQ(a.rows, b.rows) << pszWhen << ": the drawn rows' cells";
        EXPECT_EQ(a.widths, b.widths) << pszWhen << ": the columns' widths";
        EXPECT_EQ(a.cellIds, b.cellIds) << pszWhen << ": the first cell's lines and fill";
        EXPECT_EQ(a.cellFormat, b.cellFormat) << pszWhen << ": the first cell's format";
        EXPECT_EQ(a.cells, b.cells) << pszWhen << ": the table's cells";
        EXPECT_EQ(a.cColumns, b.cColumns) << pszWhen << ": the column count";
        size_t cDiffer = 0;
        for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
            cDiffer += a.pixels[i] != b.pixels[i] ? 1 : 0;
        EXPECT_EQ(cDiffer, 0u) << pszWhen << ": pixels unlike the picture expected";
    }
};

const UNDOCASE kTableUndoCases[] = {
    {"a column width", {{"TableColumnWidth", {1800}}, {"TableFormat", {}}}},
    {"every column's width", {{"TableFormatWidths", {2000}}, {"TableFormat", {}}}},
    {"a column's margins", {{"TableColumnMarginLeft", {300}}, {"TableColumnMarginRight", {200}}, {"TableFormat", {}}}},
    {"a row's height", {{"TableRowHeight", {1, 900}}, {"TableFormat", {}}}},
    {"a cell's top line 4", {{"TableCellLine", {1, 4}}, {"TableFormat", {}}}},
    {"a cell's top line 6", {{"TableCellLine", {1, 6}}, {"TableFormat", {}}}},
    {"a cell's fill", {{"TableCellFillStyle", {1}}, {"TableFormat", {}}}},
    {"a cell's attributes", {{"TableCellAttributeOn", {12}}, {"TableCellJustification", {2}}, {"TableFormat", {}}}},
};

// In either view the window's update after Undo and Redo is what a repaint shows (in page view
// it drew the table's first row alone).
TEST_F(TableUndoEndToEnd, UndoTakesBackExactlyTheTableChangeAndRedoGivesItAgain)
{
    const struct {
        const char* pszName;
        WORD wView;
    } views[] = {{"draft view", kVwViewDraft}, {"page view", kVwViewPage}};
    for (const auto& v : views) {
        for (const UNDOCASE& c : kTableUndoCases) {
            SCOPED_TRACE(v.pszName);
            SCOPED_TRACE(c.pszName);
            CreateTable();
            const TABLELOOK before = Look();
            ASSERT_EQ(before.strLetters, "Figures:\na1b1c1\na2b2c2");
            ASSERT_EQ(before.rows.size(), 2u);
            ASSERT_EQ(before.rows[0].size(), 3u);
            ASSERT_EQ(before.rows[1].size(), 3u);
            for (const STEP& s : c.steps)
                ASSERT_EQ(Send(s), 0) << s.pszCommand;
            const TABLELOOK changed = Look();
            EXPECT_EQ(changed.strLetters, before.strLetters) << "the change keeps the text";
            EXPECT_TRUE(changed.pixels != before.pixels || changed.cellIds != before.cellIds) << "the change shows";

            UndoThenRedo(before, changed, v.wView);
            TearDown();
            SetUp();
        }
    }
}

// The Lines/Fill sheet: on its table page a thick border and a double default line, on its cell
// page a thick top line and a half fill for the current cell, each chosen there come as one
// change; Undo gives the table its old lines and fills with its three columns and its text, Redo
// the new ones.
TEST_F(TableUndoEndToEnd, UndoAfterTheLinesSheetKeepsTheTable)
{
    struct CHOICE {
        int nCombo;
        LONG lStyle;
    };
    const struct SHEETCASE {
        const char* pszName;
        WPARAM iPage;
        std::vector<CHOICE> choices;
    } cases[] = {
        {"the table page", 1, {{kTltIdBorder, 5}, {kTltIdDefaultLine, 1}}},
        {"the cell page", 0, {{kTlcIdTop, 4}, {kTlcIdFill, 4}}},
    };
    for (const SHEETCASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        CreateTable();
        const TABLELOOK before = Look();
        bool fChosen = true;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            const HWND hPage = SheetPage(h, int(c.iPage));
            for (const CHOICE& k : c.choices) {
                const HWND hCombo = GetDlgItem(hPage, k.nCombo);
                const int i = DlgTlfEntryOfStyle(hCombo, k.lStyle, 0);
                fChosen = fChosen && i >= 0;
                (void)SendMessageA(hCombo, CB_SETCURSEL, WPARAM(i), 0);
                (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(k.nCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
            }
            DlgTestScript::Press(h, IDOK);
        }});
        SetActiveWindow(script.Owner());
        ASSERT_EQ(Command("TableLineFillDlg"), 0);
        ASSERT_EQ(script.Captions().size(), 1u);
        ASSERT_TRUE(fChosen);
        const TABLELOOK changed = Look();
        EXPECT_EQ(changed.strLetters, before.strLetters);
        EXPECT_NE(changed.pixels, before.pixels) << "the new lines show";

        UndoThenRedo(before, changed);
        TearDown();
        SetUp();
    }
}

// Table > Format with the insertion point moved into the table by the keys: a column width given
// on the column page, OK, then Undo: the typed text stays and the columns come back.
TEST_F(TableUndoEndToEnd, UndoAfterTheFormatSheetsColumnWidthKeepsTheText)
{
    ASSERT_EQ(Typed("Figures:|"), 0);
    ASSERT_EQ(TypedTable3x2(), 0);
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("PosCharPrevious"), 0);
    ASSERT_TRUE(TblInTable());
    const TABLELOOK before = Look();
    const TABLELOOK changed = FormatSheetOk([](HWND h) {
        DlgTestScript::SetText(SheetPage(h, kTfsPageColumn), kTfkIdWidth, "1400");
    });
    EXPECT_EQ(changed.strLetters, before.strLetters);
    EXPECT_NE(changed.widths, before.widths) << "the width was given";

    Replayed("Undo", before);
}

// Table > Format on a cell: right-justified on the cell page and a fixed row height on the row
// page, OK, then Undo: the typed text stays and the cell and row are as before, the table with
// its two rows of three cells; Redo gives both changes again.
TEST_F(TableUndoEndToEnd, UndoAfterTheFormatSheetsCellAndRowPagesKeepsTheText)
{
    CreateTable();
    const TABLELOOK before = Look();
    const TABLELOOK changed = FormatSheetOk([](HWND h) {
        DlgTestComboChoose(SheetPage(h, kTfsPageCell), kTfcIdJust, kIdsTfcJustFirst + 1);   // right
        const HWND hRow = SheetPage(h, kTfsPageRow);
        (void)SendMessageA(GetDlgItem(hRow, kTfrIdFixed), BM_CLICK, 0, 0);
        DlgTestScript::SetText(hRow, kTfrIdHeight, "900");
    });
    EXPECT_EQ(changed.strLetters, before.strLetters);
    EXPECT_NE(changed.cellFormat, before.cellFormat) << "the cell's justification was given";
    EXPECT_NE(changed.pixels, before.pixels) << "the row's height shows";

    UndoThenRedo(before, changed);
}

struct STRUCTCASE {
    const char* pszName;
    WORD wRow, wColumn;           // the cell the command runs in
    WORD wLastRow, wLastColumn;   // with a selection to here, when not the same cell
    STEP step;
};

const STRUCTCASE kStructCases[] = {
    {"a row inserted before the second", 1, 2, 1, 2, {"TableInsertRow", {1, 0}}},
    {"two rows inserted after the last", 1, 2, 1, 2, {"TableInsertRow", {2, 1}}},
    {"a row inserted before the first", 0, 1, 0, 1, {"TableInsertRow", {1, 0}}},
    {"a column inserted before the last", 1, 2, 1, 2, {"TableInsertColumn", {1, 0}}},
    {"a column inserted after the first", 0, 0, 0, 0, {"TableInsertColumn", {1, 1}}},
    {"the second row deleted", 1, 2, 1, 2, {"TableDeleteRow", {}}},
    {"the first row deleted", 0, 0, 0, 0, {"TableDeleteRow", {}}},
    {"the last column deleted", 1, 2, 1, 2, {"TableDeleteColumn", {1}}},
    {"the first column deleted", 0, 0, 0, 0, {"TableDeleteColumn", {1}}},
    {"two cells of a row joined", 0, 0, 0, 1, {"TableCellsJoin", {}}},
    {"a cell split into two columns", 1, 1, 1, 1, {"TableSplitColumn", {2}}},
    {"a cell split into two rows", 0, 2, 0, 2, {"TableSplitRow", {2}}},
    {"a block of cells cleared", 0, 1, 1, 2, {"TableDeleteBlock", {}}},
    {"one cell cleared", 1, 0, 1, 0, {"TableDeleteBlock", {}}},
    {"a size of two rows and two columns", 1, 2, 1, 2, {"TableSize", {2, 2}}},
    {"a size of three rows", 1, 2, 1, 2, {"TableSize", {3, 3}}},
};

// Each structure command right after the typing of the last cell (its own undo step); Undo gives
// the table back as it was with the typing kept, Redo the command's table again, and after a
// second Undo of the command the next Undo takes the typing.
TEST_F(TableUndoEndToEnd, UndoAfterAStructureCommandGivesTheTableBackAndKeepsTheTyping)
{
    for (const STRUCTCASE& c : kStructCases) {
        SCOPED_TRACE(c.pszName);
        m_fGrid = true;
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(TypedTable3x2(), 0);
        const TABLELOOK before = Look();
        ASSERT_EQ(before.strLetters, "Figures:\na1b1c1\na2b2c2");
        ASSERT_EQ(before.cells.size(), 6u);
        ASSERT_EQ(before.cColumns, 3);
        ASSERT_EQ(TblGotoCell(c.wLastRow, c.wLastColumn), 0);
        if (c.wLastRow != c.wRow || c.wLastColumn != c.wColumn) {
            g_fmt.iAnchorRow = c.wRow;
            g_fmt.iAnchorColumn = c.wColumn;
            g_eng.doc.wSelection = kEngSelCellKind & 0x0100;
        }
        ASSERT_EQ(Send(c.step), 0) << c.step.pszCommand;
        const TABLELOOK changed = Look();
        EXPECT_NE(changed.cells, before.cells) << "the command changed the table";

        Replayed("Undo", before);
        EXPECT_NE(TblCurrentColumn(), kTblNoCell) << "Undo leaves the insertion point in a cell";
        Replayed("Redo", changed);
        EXPECT_NE(TblCurrentColumn(), kTblNoCell) << "Redo leaves the insertion point in a cell";
        Replayed("Undo", before);
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(Look().strLetters, "Figures:\na1b1c1\na2b2") << "the next Undo takes the typing";
        TearDown();
        SetUp();
    }
}

}  // namespace
