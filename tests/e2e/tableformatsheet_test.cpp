// tableformatsheet_test.cpp: Table > Format as the user runs it: the sheet opens on the table at
// the insertion point with its cell, column and row settings shown; what is changed on each page
// reaches the table's codes (the cell's justification, alignment and lock, the column's width,
// the row's height kind) and the skew page skews the table; Cancel changes nothing, and the sheet
// opened again shows what was set.
#include "e2etest.h"
#include "menutest.h"

#include "cmdnumbers.h"
#include "dialogs/23/tblfmtsheet.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "format/markgoto.h"
#include "platform/afx/propsheet.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"
#include "tables/fmtcmds.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "tables/ui/fmtgather.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kDocumentMenu = 24;
// A new document's top margin, in document units.
constexpr LONG kPageMargin = 1200;

HWND SheetPage(HWND hSheet, int iPage)
{
    (void)SendMessageA(hSheet, PSM_SETCURSEL, WPARAM(iPage), 0);
    return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::string ComboText(HWND hPage, int nId)
{
    const HWND h = GetDlgItem(hPage, nId);
    const LRESULT i = SendMessageA(h, CB_GETCURSEL, 0, 0);
    char sz[64] = "";
    if (i >= 0)
        (void)SendMessageA(h, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
    return sz;
}

std::string FieldText(HWND hPage, int nId)
{
    char sz[64] = "";
    GetDlgItemTextA(hPage, nId, sz, sizeof sz);
    return sz;
}

void Click(HWND hPage, int nId)
{
    SendMessageA(GetDlgItem(hPage, nId), BM_CLICK, 0, 0);
}

// What the sheet showed when it opened.
struct SHOWN {
    std::string strJust, strVAlign, strWidth, strHeight;
    UINT uLock = 0, uFixed = 0;
};

class TableFormatSheetEndToEnd : public EndToEnd {
protected:
    void TearDown() override
    {
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        EndToEnd::TearDown();
    }
    void CreateTable()
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(TypedTable3x2(), 0);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
        m_hTable = EngMarkHere();
    }
    // Back to cell (row, column) of the table, as the insertion point stood there.
    void Cell(WORD wRow, WORD wColumn)
    {
        EngMarkGoto(m_hTable);
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
    }
    // The item bTag of the start code of cell (row, column), empty without one.
    std::vector<BYTE> Item(WORD wRow, WORD wColumn, BYTE bTag)
    {
        const BYTE hHere = EngMarkHere();
        Cell(wRow, wColumn);
        FmtGotoCellStart();
        std::vector<BYTE> item;
        FMTCODEATTRS a{};
        if (FmtReadCodeAttrs(&a))
            if (const FMTCODEITEM* p = FmtFindCodeAttr(a, bTag); p != nullptr)
                item = p->bytes;
        EngMarkReturn(hHere);
        return item;
    }
    // Runs the sheet from its command with the step given; the captions of what opened.
    std::vector<std::string> RunSheet(DlgTestScript::Step step, LONG lRequest = -1)
    {
        DlgTestScript script;
        script.Set({std::move(step)});
        SetActiveWindow(script.Owner());
        if (lRequest < 0)
            EXPECT_EQ(Command("TableFormatDlg"), 0);
        else
            EXPECT_EQ(Command("TableFormatDlg", {lRequest}), 0);
        return script.Captions();
    }
    SHOWN Shown(HWND hSheet)
    {
        SHOWN s;
        const HWND c = SheetPage(hSheet, kTfsPageCell);
        s.strJust = ComboText(c, kTfcIdJust);
        s.strVAlign = ComboText(c, kTfcIdVAlign);
        s.uLock = IsDlgButtonChecked(c, kTfcIdLock);
        s.strWidth = FieldText(SheetPage(hSheet, kTfsPageColumn), kTfkIdWidth);
        const HWND r = SheetPage(hSheet, kTfsPageRow);
        s.uFixed = IsDlgButtonChecked(r, kTfrIdFixed);
        s.strHeight = FieldText(r, kTfrIdHeight);
        (void)SheetPage(hSheet, kTfsPageCell);
        return s;
    }
    BYTE m_hTable = 0;
};

}  // namespace

TEST_F(TableFormatSheetEndToEnd, TheTableMenuOffersTheSheet)
{
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kDocumentMenu));
    ASSERT_NE(hMenu, nullptr);
    EXPECT_TRUE(E2EMenuHolds(hMenu, kCmdTableFormatDlg));
    DestroyMenu(hMenu);
}

// The sheet shows the first cell as it is; the changes made on the cell, column and row pages
// reach the table's codes, and the sheet opened again shows them.
TEST_F(TableFormatSheetEndToEnd, EachPagesChangeReachesTheTable)
{
    CreateTable();
    const WORD wWidthBefore = g_fmtTbl.columnDefs[0].width;
    SHOWN before;
    std::vector<std::string> captions = RunSheet([&](HWND h) {
        before = Shown(h);
        const HWND c = SheetPage(h, kTfsPageCell);
        DlgTestComboChoose(c, kTfcIdJust, kIdsTfcJustFirst + 1);       // right
        DlgTestComboChoose(c, kTfcIdVAlign, kIdsTfcVAlignFirst + 2);   // centre
        Click(c, kTfcIdLock);
        const HWND k = SheetPage(h, kTfsPageColumn);
        DlgTestScript::SetText(k, kTfkIdWidth, "1800");
        const HWND r = SheetPage(h, kTfsPageRow);
        Click(r, kTfrIdFixed);
        DlgTestScript::SetText(r, kTfrIdHeight, "720");
        DlgTestScript::Press(h, IDOK);
    });
    ASSERT_EQ(captions, std::vector<std::string>{"Table Format"});
    EXPECT_EQ(before.strJust, "Left");
    EXPECT_EQ(before.strVAlign, "Top");
    EXPECT_EQ(before.uLock, UINT(BST_UNCHECKED));
    EXPECT_EQ(before.strWidth, std::to_string(wWidthBefore));
    EXPECT_EQ(before.uFixed, UINT(BST_UNCHECKED));

    // The cell's format item: its own justification, locked; right (3), centred (2).
    const std::vector<BYTE> format = Item(0, 0, 0x84);
    ASSERT_GE(format.size(), 4u);
    EXPECT_EQ(format[1] & (kTblCellOwnJust | kTblCellLocked), kTblCellOwnJust | kTblCellLocked);
    EXPECT_EQ(format[2], 3);
    EXPECT_EQ(format[3], 2) << "centred vertically";
    EXPECT_TRUE(Item(0, 1, 0x84).empty()) << "the next cell is left alone";
    // The column's width and the row's fixed height.
    Cell(0, 0);
    EXPECT_EQ(g_fmtTbl.columnDefs[0].width, 1800);
    TBLROWFMT row;
    ASSERT_TRUE(TblReadRowFormat(0, &row));
    EXPECT_EQ(row.bFlags & kTblRowFixedHeight, kTblRowFixedHeight);
    EXPECT_EQ(row.wHeight, 720);
    ASSERT_TRUE(TblReadRowFormat(1, &row));
    EXPECT_EQ(row.bFlags & kTblRowFixedHeight, 0) << "the second row keeps its automatic height";

    // Opened again, the sheet shows what was set.
    Cell(0, 0);
    SHOWN after;
    captions = RunSheet([&](HWND h) {
        after = Shown(h);
        DlgTestScript::Press(h, IDCANCEL);
    });
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(after.strJust, "Right");
    EXPECT_EQ(after.strVAlign, "Center");
    EXPECT_EQ(after.uLock, UINT(BST_CHECKED));
    EXPECT_EQ(after.strWidth, "1800");
    EXPECT_EQ(after.uFixed, UINT(BST_CHECKED));
    EXPECT_EQ(after.strHeight, "720");
}

TEST_F(TableFormatSheetEndToEnd, CancelChangesNothing)
{
    CreateTable();
    FormatDocument();
    const std::vector<BYTE> formatBefore = Item(0, 0, 0x84);
    const DWORD cbBefore = EngTextLength();
    Cell(0, 0);
    (void)RunSheet([&](HWND h) { DlgTestScript::Press(h, IDCANCEL); });
    FormatDocument();
    ASSERT_EQ(EngTextLength(), cbBefore) << "opening the sheet changes nothing";
    Cell(0, 0);
    const WORD wWidth = g_fmtTbl.columnDefs[0].width;
    (void)RunSheet([&](HWND h) {
        const HWND c = SheetPage(h, kTfsPageCell);
        DlgTestComboChoose(c, kTfcIdJust, kIdsTfcJustFirst + 2);
        Click(c, kTfcIdDiagBoth);
        DlgTestScript::SetText(SheetPage(h, kTfsPageColumn), kTfkIdWidth, "1500");
        Click(SheetPage(h, kTfsPageRow), kTfrIdSingle);
        DlgTestScript::Press(h, IDCANCEL);
    });
    FormatDocument();
    EXPECT_EQ(EngTextLength(), cbBefore);
    EXPECT_EQ(Item(0, 0, 0x84), formatBefore);
    Cell(0, 0);
    EXPECT_EQ(g_fmtTbl.columnDefs[0].width, wWidth);
    TBLROWFMT row;
    ASSERT_TRUE(TblReadRowFormat(0, &row));
    EXPECT_EQ(row.bFlags & kTblRowSingleLine, 0);
}

// The property bar's More skews opens the skew page; the chosen skew slants the table's top row.
TEST_F(TableFormatSheetEndToEnd, TheSkewPageSkewsTheTable)
{
    CreateTable();
    ASSERT_EQ(TblGetSkewSettings().nRowAngle, 0);
    int nShown = -1;
    const std::vector<std::string> captions = RunSheet(
        [&](HWND h) {
            const HWND p = reinterpret_cast<HWND>(SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0));
            const HWND hList = GetDlgItem(p, kTfsIdList);
            nShown = int(SendMessageA(hList, LB_GETCOUNT, 0, 0));
            (void)SendMessageA(hList, LB_SETCURSEL, 2, 0);   // the top row slanted by 45 degrees
            (void)SendMessageA(p, WM_COMMAND, MAKEWPARAM(kTfsIdList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
            DlgTestScript::Press(h, IDOK);
        },
        kTfsRequestSkew);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(nShown, 10);
    Cell(0, 0);
    const TBLSKEWSETTINGS s = TblGetSkewSettings();
    EXPECT_EQ(s.nRowAngle, 45);
    EXPECT_EQ(s.fRowText, 1);
    EXPECT_EQ(s.nColumnAngle, 0);
    TBLROWFMT row;
    ASSERT_TRUE(TblReadRowFormat(0, &row));
    EXPECT_EQ(row.bFlags & kTblRowFixedHeight, kTblRowFixedHeight) << "a skewed row has a fixed height";
}

// A one-row table at the end of the text: the column page's change still reaches the table after
// the cell page's batch rewrote the cell.
TEST_F(TableFormatSheetEndToEnd, TheLaterPagesWorkOnTheSameTable)
{
    ASSERT_EQ(Typed("Sales|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
    ASSERT_EQ(Typed("abc"), 0);
    ASSERT_TRUE(TblInTable());
    m_hTable = EngMarkHere();
    // A column's edge drawn on the page: ink in a thin upright strip lFromLeft from the text's
    // left edge, over the first inch of the body (the table's one row; "Sales" ends well before).
    auto edgeInk = [&](LONG lFromLeft) {
        m_pic->Draw(kVwViewPage);
        const VIEWSTATE& v = m_pic->View();
        const LONG x = v.draw.pageX + v.draw.pageLeft + lFromLeft;
        const LONG y = v.draw.pageY + v.draw.pageTop + kPageMargin;
        return m_pic->Ink(x - kUnitsPerPixel, y, x + kUnitsPerPixel, y + kPageMargin);
    };
    FormatDocument();
    Cell(0, 0);
    const LONG lOldEdge = g_fmtTbl.columnDefs[0].width;
    // An edge runs down the whole row; elsewhere only the row's top and bottom lines cross the
    // strip.
    ASSERT_GT(edgeInk(lOldEdge), 3 * edgeInk(1200)) << "the first column's edge before";
    (void)RunSheet([&](HWND h) {
        DlgTestComboChoose(SheetPage(h, kTfsPageCell), kTfcIdJust, kIdsTfcJustFirst + 1);
        DlgTestScript::SetText(SheetPage(h, kTfsPageColumn), kTfkIdWidth, "1200");
        DlgTestScript::Press(h, IDOK);
    });
    EXPECT_TRUE(TblInTable()) << "the insertion point stays in the table";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    Cell(0, 0);
    EXPECT_EQ(g_fmtTbl.columnDefs[0].width, 1200);
    const std::vector<BYTE> format = Item(0, 0, 0x84);
    ASSERT_GE(format.size(), 3u);
    EXPECT_EQ(format[2], 3) << "right";
    // The page shows the narrower column at once: its edge moved, every row laid out again.
    EXPECT_GT(edgeInk(1200), 3 * edgeInk(lOldEdge));
    m_pic->Save("tableformatsheet-narrower");
}
