// tabletyped_test.cpp: a table made as a user makes one in the started program (Insert > Table,
// OK in the Create Table dialog) and text typed into its cells, Tab between them: the dialog's
// table format rewrites the definition code ahead of the cell's line, its old form kept hidden
// for undo, and every laid-out line must still start where its text does.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/pretranslate.h"
#include "core/senders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/23/tblcreatedlg.h"
#include "dialogs/23/tblcutcopydlg.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "engine/brackets.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/caret.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "platform/filetest.h"
#include "platform/path.h"
#include "tables/calc/fmltext.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr BYTE kBracketLead = 0xF1;   // an undo bracket: lead byte, kind, two bytes, lead byte
constexpr BYTE kVarCodeFirst = 0xD0;  // codes with their size in bytes 2 and 3
constexpr BYTE kVarCodeLast = 0xEF;



// The offsets at which the text's codes begin, read from the start: a variable code by the size
// it carries, a bracket by its five bytes, every other byte alone; and the text's end.
std::vector<DWORD> CodeStarts(const std::vector<BYTE>& raw)
{
    std::vector<DWORD> v;
    for (size_t i = 0; i < raw.size();) {
        v.push_back(DWORD(i));
        const BYTE b = raw[i];
        if (b == kBracketLead)
            i += kEngBracketSize;
        else if (b >= kVarCodeFirst && b <= kVarCodeLast && i + 3 < raw.size())
            i += std::max<size_t>(1, raw[i + 2] | (raw[i + 3] << 8));
        else
            ++i;
    }
    v.push_back(DWORD(raw.size()));
    return v;
}

// The printable characters of [dwFrom, dwTo), codes and brackets stepped over whole.
std::string Printable(const std::vector<BYTE>& raw, DWORD dwFrom, DWORD dwTo)
{
    std::string s;
    for (size_t i = dwFrom; i < dwTo && i < raw.size();) {
        const BYTE b = raw[i];
        if (b == kBracketLead) {
            i += kEngBracketSize;
        } else if (b >= kVarCodeFirst && b <= kVarCodeLast && i + 3 < raw.size()) {
            i += std::max<size_t>(1, raw[i + 2] | (raw[i + 3] << 8));
        } else {
            if (b >= 0x20 && b < 0x7F)
                s += char(b);
            ++i;
        }
    }
    return s;
}

std::vector<DSPLINE> LaidOutLines()
{
    std::vector<DSPLINE> v;
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    for (DWORD i = 0; i < pLines->cRecords; ++i) {
        DSPLINE l{};
        if (DAMcopy(pLines, i, &l) != 0 && (l.kindFlags != 0 || l.heightNormal != 0))
            v.push_back(l);
    }
    return v;
}

class TableTypedTest : public CStartedAppTest {
protected:

    static void Type(const char* psz) { ASSERT_TRUE(StartedAppType(psz)) << "a document window takes the typing"; }
    // The Tab key pressed in the pane, through the accelerator step as the message loop sends it.
    static void PressTab()
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        MSG m{pInfo->paneWnd, WM_KEYDOWN, VK_TAB, 1, 0, {}};
        if (!AppPreTranslateKeys(&m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        StartedAppDrain();
    }
    // Insert > Table as the menu sends it, with OK pressed on the dialog's opening values
    // (3 columns, 1 row) or on the size given.
    static void InsertTable(const char* pszColumns = nullptr, const char* pszRows = nullptr)
    {
        DlgTestScript script;
        script.Set({[=](HWND h) {
            if (pszColumns != nullptr)
                DlgTestScript::SetText(h, kTcdIdColumns, pszColumns);
            if (pszRows != nullptr)
                DlgTestScript::SetText(h, kTcdIdRows, pszRows);
            DlgTestScript::Press(h, IDOK);
        }});
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableCreateNewDlg, 0);
        StartedAppDrain();
        EXPECT_EQ(script.StepsRun(), 1u) << "the dialog ran";
    }
    // Every laid-out line inside the text starts where a code does, and the printable text of
    // each cell's lines, cell by cell.
    static std::vector<std::string> CellTexts()
    {
        const std::vector<BYTE> raw = StartedAppRawText();
        const std::vector<DWORD> starts = CodeStarts(raw);
        const std::vector<DSPLINE> lines = LaidOutLines();
        std::vector<std::string> cells;
        for (size_t i = 0; i < lines.size() && lines[i].textStart < raw.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            // A line that started inside a code would draw the code's bytes as text.
            EXPECT_TRUE(std::binary_search(starts.begin(), starts.end(), lines[i].textStart))
                << "line starts at offset " << lines[i].textStart << ", inside a code";
            if ((lines[i].kindFlags & kDlCellFirst) != 0) {
                const DWORD dwTo = i + 1 < lines.size() ? lines[i + 1].textStart : DWORD(raw.size());
                cells.push_back(Printable(raw, lines[i].textStart, dwTo));
            }
        }
        return cells;
    }
};

TEST_F(TableTypedTest, TextTypedAfterInsertTableIsTheFirstCellsText)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    StartedAppDrain();
    InsertTable();
    Type("abc");
    StartedAppDrain();
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"abc", "", ""}));
}

// A table of two rows: Tab moves on cell by cell, the last cell of the first row to the first of
// the second, and each text stays in the cell it was typed into.
TEST_F(TableTypedTest, TabMovesOnCellByCellAndEachCellKeepsItsText)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    StartedAppDrain();
    InsertTable("2", "2");
    const char* const texts[] = {"ab", "cd", "ef", "gh"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        if (i != 0)
            PressTab();
        Type(texts[i]);
        StartedAppDrain();
    }
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"ab", "cd", "ef", "gh"}));
}


// The dialog's own keys stay in the dialog while it runs: Tab moves from Columns to Rows and the
// digit typed there is the field's, so OK makes a table of that size (the document's keyboard
// took Tab and the editing keys while the dialog ran).
TEST_F(TableTypedTest, TabInTheCreateDialogMovesToTheNextFieldAndItsTypingStaysThere)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    StartedAppDrain();
    DlgTestScript script;
    int nFirst = 0;
    int nNext = 0;
    script.Set({[&](HWND /*hDlg*/) {
                    const HWND hFirst = GetFocus();
                    nFirst = GetDlgCtrlID(hFirst);
                    PostMessageA(hFirst, WM_KEYDOWN, VK_TAB, 1);
                    PostMessageA(hFirst, WM_KEYUP, VK_TAB, 1);
                },
                [&](HWND hDlg) {
                    const HWND hNext = GetFocus();
                    nNext = GetDlgCtrlID(hNext);
                    PostMessageA(hNext, WM_CHAR, '4', 1);
                    PostMessageA(hDlg, WM_NULL, 0, 0);
                },
                [&](HWND hDlg) { DlgTestScript::Press(hDlg, IDOK); }});
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableCreateNewDlg, 0);
    StartedAppDrain();
    ASSERT_EQ(script.StepsRun(), 3u) << "the dialog ran";
    EXPECT_EQ(nFirst, kTcdIdColumns) << "the dialog opens on Columns";
    EXPECT_EQ(nNext, kTcdIdRows) << "Tab moved on to Rows";
    EXPECT_EQ(CellTexts().size(), 3u * 4u) << "three columns and the four rows typed";
}

}  // namespace

namespace {

// The pane's pixels, row by row, the caret hidden.
std::vector<COLORREF> PanePixels(HWND hPane)
{
    RECT rc{};
    GetClientRect(hPane, &rc);
    std::vector<COLORREF> v;
    HideCaret(hPane);
    HDC hdc = GetDC(hPane);
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            v.push_back(GetPixel(hdc, x, y));
    ReleaseDC(hPane, hdc);
    ShowCaret(hPane);
    return v;
}

// The current document's pane shown, focused and drawn; null without a document window.
HWND ShownPane()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return nullptr;
    const HWND hPane = pInfo->paneWnd;
    ShowWindow(GetAncestor(hPane, GA_ROOT), SW_SHOW);
    ShowWindow(pInfo->frameWnd, SW_SHOW);
    ShowWindow(hPane, SW_SHOW);
    SetFocus(hPane);
    UpdateWindow(hPane);
    StartedAppDrain();
    return hPane;
}

// How many of the pane's pixels, as the pending update leaves them, differ from a whole repaint's
// (*pWhole, when given, gets the whole repaint's pixels).
size_t PixelsUnlikeWholeRepaint(HWND hPane, std::vector<COLORREF>* pWhole = nullptr)
{
    UpdateWindow(hPane);
    const std::vector<COLORREF> updated = PanePixels(hPane);
    InvalidateRect(hPane, nullptr, TRUE);
    UpdateWindow(hPane);
    const std::vector<COLORREF> whole = PanePixels(hPane);
    size_t cDiffer = updated.size() != whole.size() ? std::max(updated.size(), whole.size()) : 0;
    for (size_t k = 0; k < std::min(updated.size(), whole.size()); ++k)
        cDiffer += whole[k] != updated[k] ? 1 : 0;
    if (pWhole != nullptr)
        *pWhole = whole;
    return cDiffer;
}

// The pane as the update after an edit left it is the pane a whole repaint gives: a table of
// five columns and two rows just made, and again after a character typed into its first cell.
// The update drew no row below the first (the page's lines were taken as they ended when the
// drawing began, though the formatter laid out more of the page while it drew), and after the
// typing it framed only three cells of the second row (the rows' lines made even were noted for
// the redraw without the state before them, so the row was drawn with the first row's cells).
TEST_F(TableTypedTest, TheUpdatesDrawEveryRowAsAWholeRepaintDoes)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    StartedAppDrain();
    const HWND hPane = ShownPane();
    ASSERT_NE(hPane, nullptr);
    const auto expectAsWholeRepaint = [hPane](const char* pszAfter) {
        SCOPED_TRACE(pszAfter);
        EXPECT_EQ(PixelsUnlikeWholeRepaint(hPane), 0u);
    };
    // Each row's record counts its five cells, though the formatter went back to the first cell
    // over them (stepping back took a cell off the row's count each time, and left the rows
    // behind the insertion point with none: the display finds a row's cells by that count).
    const auto expectFiveCellsARow = [](const char* pszAfter) {
        SCOPED_TRACE(pszAfter);
        for (DWORD i = 0; i < 2; ++i) {
            DSPROW row{};
            ASSERT_TRUE(DAMcopy(&g_eng.doc.aLists[kDspListRows], i, &row));
            EXPECT_EQ(row.firstCell, 5 * i) << "row " << i;
            EXPECT_EQ(row.cellCount, 5) << "row " << i;
        }
    };
    InsertTable("5", "2");
    expectAsWholeRepaint("the table made");
    expectFiveCellsARow("the table made");
    Type("a");
    StartedAppDrain();
    expectAsWholeRepaint("a character typed");
    expectFiveCellsARow("a character typed");
    PressTab();
    PressTab();
    PressTab();
    PressTab();
    PressTab();
    Type("b");
    StartedAppDrain();
    expectAsWholeRepaint("a character typed in the second row");
    expectFiveCellsARow("a character typed in the second row");
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"a", "", "", "", "", "b", "", "", "", ""}));
}

}  // namespace

namespace {
// Copy over a selected cell opens the table's move/copy dialog (Copy itself does not run), and
// Cancel there leaves the document as it was.
TEST_F(TableTypedTest, CopyOverASelectedCellOpensTheMoveCopyDialog)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    StartedAppDrain();
    InsertTable("2", "2");
    Type("ab");
    StartedAppDrain();
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdSelectCell, 0);
    StartedAppDrain();
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0) << "a cell is selected";
    const std::vector<BYTE> before = StartedAppRawText();
    std::string strCaption;
    bool fSelectionFirst = false;
    DlgTestScript script;
    script.Set({[&](HWND h) {
        char sz[64] = {};
        GetWindowTextA(h, sz, sizeof sz);
        strCaption = sz;
        fSelectionFirst = IsDlgButtonChecked(h, kTccIdSelection) == BST_CHECKED;
        DlgTestScript::Press(h, IDCANCEL);
    }});
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdEditCopy, 0);
    StartedAppDrain();
    EXPECT_EQ(script.StepsRun(), 1u) << "the dialog ran";
    EXPECT_EQ(strCaption, "Move/Copy");
    EXPECT_TRUE(fSelectionFirst) << "the selection is the first choice";
    EXPECT_EQ(StartedAppRawText(), before);
    CQMToken off(kCmdTableSelectOff);
    (void)off.Send();
    StartedAppDrain();
}

}  // namespace

namespace {

// The texts of the current table's cells, row by row, as the table reads them; the insertion
// point comes back to where it was.
std::vector<std::string> TtTableCells(WORD cRows, WORD cColumns)
{
    std::vector<std::string> v;
    const BYTE hHere = EngMarkHere();
    for (WORD wRow = 0; wRow < cRows; ++wRow) {
        for (WORD wColumn = 0; wColumn < cColumns; ++wColumn) {
            std::string s = "<no cell>";
            if (TblGotoCell(wRow, wColumn) == 0 && TblCurrentRow() == wRow && TblCurrentColumn() == wColumn) {
                const std::u16string text = TblReadCellText(100);
                s.assign(text.begin(), text.end());
            }
            v.push_back(s);
        }
    }
    EngMarkReturn(hHere);
    return v;
}

// The popup of the menu (at any depth) that holds the command, or null.
HMENU TtPopupHolding(HMENU hMenu, UINT uCommand)
{
    for (int i = 0; hMenu != nullptr && i < GetMenuItemCount(hMenu); ++i) {
        if (GetMenuItemID(hMenu, i) == uCommand)
            return hMenu;
        if (const HMENU hFound = TtPopupHolding(GetSubMenu(hMenu, i), uCommand); hFound != nullptr)
            return hFound;
    }
    return nullptr;
}

// The command chosen as from the main window's menu: the menu opened (its items' states asked),
// then the choice; a command that no menu of the main window holds (the property bar's Table
// menu's rows) is only chosen.
void TtChooseFromMenu(UINT uCommand)
{
    if (const HMENU hPopup = TtPopupHolding(GetMenu(g_hWndMain), uCommand); hPopup != nullptr) {
        SendMessageA(g_hWndMain, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(g_hWndMain)), 0);
        SendMessageA(g_hWndMain, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    }
    SendMessageA(g_hWndMain, WM_COMMAND, uCommand, 0);
    StartedAppDrain();
}

// A table command chosen from a menu (WM_COMMAND to the main frame, nothing else run after it):
// the update that follows shows its result as a whole repaint does, and the page then shows the
// result. Each row is a table of two columns and three rows with the numbers 3, 4, 5 and 6 in its
// first two rows, the insertion point in the first cell of its last row, and B3 holding "=B1*2"
// (8) before automatic calculation is turned off and B1 becomes 14.
TEST_F(TableTypedTest, ATableCommandFromAMenuShowsItsResultAtOnce)
{
    const struct {
        const char* name;
        WORD wCommand;
        bool fInFormulaCell;              // run in B3, else in A3
        std::vector<std::string> cells;   // the cells' texts after the command
    } rows[] = {
        {"QuickSum", kCmdTableQuickSum, false, {"3", "14", "5", "6", "8", "8"}},
        {"Calculate", kCmdTableCalculate, false, {"3", "14", "5", "6", "", "28"}},
        {"Calculate in the formula's cell", kCmdTableCalculate, true, {"3", "14", "5", "6", "", "28"}},
        // The cell's context menu calculates every table.
        {"Calculate from the cell's menu", kCmdTableCalculateAll, false, {"3", "14", "5", "6", "", "28"}},
        // A row inserted recalculates the table.
        {"Append Row", kCmdTableAppendRow, false, {"3", "14", "5", "6", "", "28", "", ""}},
        {"Append Row in the formula's cell", kCmdTableAppendRow, true, {"3", "14", "5", "6", "", "28", "", ""}},
        {"Insert Row", kCmdTableInsertOneRow, false, {"3", "14", "5", "6", "", "", "", "28"}},
    };
    struct CALCFLAGS {
        ~CALCFLAGS() { g_bTblFormulaFlags = kTblCalcAutomatic; }
    } keep;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CStartedApp app("");
        ASSERT_TRUE(app.Started());
        StartedAppDrain();
        const HWND hPane = ShownPane();
        ASSERT_NE(hPane, nullptr);
        g_bTblFormulaFlags = kTblCalcAutomatic;
        InsertTable("2", "3");
        for (const char* psz : {"3", "4", "5", "6", ""}) {
            Type(psz);
            StartedAppDrain();
            PressTab();
        }
        Type("=B1*2");
        StartedAppDrain();
        // Back into B1 (the formula's cell left, so it shows 8), "1" typed in front of its 4.
        for (int i = 0; i < 4; ++i) {
            SendMessageA(g_hWndMain, WM_COMMAND, kCmdShiftTabKey, 0);
            StartedAppDrain();
        }
        g_bTblFormulaFlags = 0;
        Type("1");
        StartedAppDrain();
        // Into A3, the cell under the first column's numbers.
        PressTab();
        PressTab();
        PressTab();
        if (r.fInFormulaCell)
            PressTab();
        ASSERT_EQ(TtTableCells(3, 2), (std::vector<std::string>{"3", "14", "5", "6", "", "8"}));
        UpdateWindow(hPane);
        const std::vector<COLORREF> before = PanePixels(hPane);

        TtChooseFromMenu(r.wCommand);
        std::vector<COLORREF> whole;
        EXPECT_EQ(PixelsUnlikeWholeRepaint(hPane, &whole), 0u) << "the update shows what a whole repaint shows";
        EXPECT_NE(whole, before) << "the page changed";
        EXPECT_EQ(TtTableCells(WORD(r.cells.size() / 2), 2), r.cells);
    }
}

// A formula typed into a cell is kept with the document: saved under a name and opened again, in
// the same program (File Open) and from the command line, the table shows the result, the cell
// still holds its formula (the formula bar's text) and the formula calculates again when a number
// it uses changes. A cell whose formula was emptied brings none back.
TEST_F(TableTypedTest, AFormulaSavedAndOpenedAgainKeepsItsFormulaAndCalculates)
{
    struct CALCFLAGS {
        ~CALCFLAGS() { g_bTblFormulaFlags = kTblCalcAutomatic; }
    } keep;
    const std::string strPath = PathJoin(TestFolder(), "formula.qmd");
    const auto leaveCell = [] {
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdShiftTabKey, 0);
        StartedAppDrain();
    };
    {
        CStartedApp app("");
        ASSERT_TRUE(app.Started());
        StartedAppDrain();
        g_bTblFormulaFlags = kTblCalcAutomatic;
        InsertTable("4", "1");
        for (const char* psz : {"2", "3", "=A1+B1"}) {
            Type(psz);
            StartedAppDrain();
            PressTab();
        }
        // D1: a formula, then emptied.
        Type("=A1*9");
        StartedAppDrain();
        leaveCell();
        PressTab();
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdDeleteToEndOfLine, 0);
        StartedAppDrain();
        leaveCell();
        ASSERT_EQ(TtTableCells(1, 4), (std::vector<std::string>{"2", "3", "5", ""}));
        StartedAppSaveAs(strPath);
    }
    for (bool fCommandLine : {false, true}) {
        SCOPED_TRACE(fCommandLine ? "opened from the command line" : "opened with File Open");
        CStartedApp app(fCommandLine ? strPath : std::string());
        ASSERT_TRUE(app.Started());
        StartedAppDrain();
        g_bTblFormulaFlags = kTblCalcAutomatic;
        if (!fCommandLine) {
            ASSERT_EQ(StartedAppOpen(strPath), 0);
            StartedAppDrain();
        }
        (void)EngGotoTop();
        ASSERT_NE(TblFindNextTable(FALSE), 0) << "the opened document holds the table";
        EXPECT_EQ(TtTableCells(1, 4), (std::vector<std::string>{"2", "3", "5", ""}));
        const auto formulaAt = [](WORD wColumn) {
            const BYTE hHere = EngMarkHere();
            WCHAR16 wz[100] = {};
            if (TblGotoCell(0, wColumn) == 0)
                CalcFormulaText(wz, 100);
            EngMarkReturn(hHere);
            std::string s;
            for (const WCHAR16* p = wz; *p != 0; ++p)
                s += char(*p);
            return s;
        };
        EXPECT_EQ(formulaAt(2), "A1+B1") << "the formula bar shows the cell's formula";
        EXPECT_EQ(formulaAt(3), "") << "the emptied cell's formula stays gone";
        // "1" typed in front of A1's 2, and the cell left: the formula calculates again.
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        Type("1");
        StartedAppDrain();
        PressTab();
        EXPECT_EQ(TtTableCells(1, 4), (std::vector<std::string>{"12", "3", "15", ""}));
    }
}

}  // namespace
