// tblnumfmt_test.cpp: the number-type sheet run headless over a real table: the page it opens on
// for the selection, what it shows of the cells' number types (a cell's own, its column's, cells
// that differ), and the number-type commands its OK sends for each family, with only what differs
// from the chosen type's defaults; the options dialog's currency brings its digits; Cancel sends
// nothing.
#include "dialogs/23/tblnumfmt.h"

#include "tabledlgtest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/langtables.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/floatcell.h"
#include "tables/langtables.h"
#include "tables/fmtcmds.h"
#include "tables/numtype.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_tnSent;

// The recorded commands: each family's nine settings, in command order, and the two others.
constexpr const char* kTnSettings[] = {"Format", "Digits", "Date", "Round", "Commas",
                                       "Negative", "Symbol", "Align", "Currency"};
struct TNFAMILY {
    WORD wFirst;
    const char* pszName;
};
constexpr TNFAMILY kTnFamilies[] = {
    {kCmdTableCellNumberFormat, "Cell"},
    {kCmdTableColumnNumberFormat, "Column"},
    {kCmdTableNumberFormat, "Table"},
    {kCmdFloatingCellNumberFormat, "Floating"},
};

std::string TnName(WORD wNumber)
{
    if (wNumber == kCmdTableFormat)
        return "TableFormat";
    if (wNumber == kCmdTableCellUseColumnNumberType)
        return "UseColumn";
    for (const TNFAMILY& f : kTnFamilies)
        if (wNumber >= f.wFirst && wNumber < f.wFirst + 9)
            return std::string(f.pszName) + " " + kTnSettings[wNumber - f.wFirst];
    return "?";
}

int TnRecord(CQMToken* p)
{
    std::string s = TnName(p->m_wNumber);
    for (DWORD i = 0; i < p->m_cParams; ++i)
        s += p->HasParam(i) ? " " + std::to_string(p->ParamValue(i)) : std::string(" -");
    g_tnSent.push_back(s);
    return 0;
}

bool TnEnabled(HWND hDlg, int nId)
{
    return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE;
}

// The type radio checked on the page (29 to 39), 0 when none.
int TnCheckedType(HWND hPage)
{
    for (int nId = kTnfIdTypeFirst; nId <= kTnfIdMixed; ++nId)
        if (IsDlgButtonChecked(hPage, nId) == BST_CHECKED)
            return nId;
    return 0;
}

// Which page a page window is, by its heading.
int TnPageKind(HWND hPage)
{
    for (int i = 0; i < 3; ++i)
        if (GetDlgItem(hPage, 8003 + i) != nullptr)
            return i;
    return -1;
}

int TnSendTo(int (*pfn)(CQMToken*), WORD wNumber, LONG lValue)
{
    CQMToken t(wNumber);
    (void)t.SetParamCount(1);
    (void)t.SetParamInteger(0, lValue);
    return pfn(&t);
}

// The program's texts and dialogs, as the fixture has them, with the binary resources, which hold
// the number-format table that start-up loads.
bool TnUseResources()
{
    constexpr uint16_t kRcdataModule = 0x10A;
    const auto read = [](const char* pszPath) {
        std::ifstream in(pszPath, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string strErrors;
    RESMODULE language{kWresModuleLanguage, {}}, rcdata{kRcdataModule, {}};
    std::vector<RESDIALOG> dialogs;
    if (!ResParseSource(read(QM_SOURCE_DIR "/res/en/strings.txt"), "strings.txt", language.texts, strErrors) ||
        !ResParseSource(read(QM_SOURCE_DIR "/res/en/rcdata.txt"), "rcdata.txt", rcdata.texts, strErrors) ||
        !ResCompileDialogs(read(QM_SOURCE_DIR "/res/en/dialogs.txt"), "dialogs.txt", dialogs, strErrors)) {
        ADD_FAILURE() << strErrors;
        return false;
    }
    return WresTestUseModules({language, rcdata, RESMODULE{kResDialogModule, ResDialogTexts(dialogs)}},
                              "numfmt-test.qrs");
}

class TableNumberTypeSheet : public TableDialogTest {
protected:
    void SetUp() override
    {
        TableDialogTest::SetUp();
        ASSERT_TRUE(TnUseResources());
        ASSERT_TRUE(AppLoadLanguageTables());
        g_tnSent.clear();
        g_tblNumFmtState = TBLNUMFMTSTATE{};
    }
    void TearDown() override
    {
        AppFreeLanguageTables();
        TableDialogTest::TearDown();
    }
    // A table whose cell (0, 0) has its own number type nType.
    void TableWithCellType(int cRows, int cColumns, LONG nType)
    {
        Table(cRows, cColumns);
        ASSERT_EQ(TnSendTo(TableCellNumberFormat, kCmdTableCellNumberFormat, nType), 0);
        ASSERT_TRUE(TblCommitCellFormat());
        ASSERT_EQ(TblGotoCell(0, 0), 0);
    }
    // From here on the sheet's commands are recorded, not run.
    void Record()
    {
        for (const TNFAMILY& f : kTnFamilies)
            for (WORD i = 0; i < 9; ++i)
                m_hooks.push_back(std::make_unique<CTokTestHandler>(WORD(f.wFirst + i), CMDENTRY{TnRecord, 0, 0, nullptr, 0}));
        for (WORD w : {kCmdTableFormat, kCmdTableCellUseColumnNumberType})
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{TnRecord, 0, 0, nullptr, 0}));
        g_tnSent.clear();
    }
    // On the sheet hSheet's page hPage: type iType chosen and its options dialog opened (the
    // click posted, so the step ends and the script's next step runs on that dialog).
    void OpenOptions(HWND hSheet, HWND hPage, int iType)
    {
        m_pRunScript->Watch(hSheet);
        m_pRunScript->Watch(hPage);
        Click(hPage, kTnfIdTypeFirst + iType);
        PostMessageA(hPage, WM_COMMAND, MAKEWPARAM(kTnfIdOptions, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hPage, kTnfIdOptions)));
    }
    // Runs the sheet as its command does; the captions of the dialogs the steps ran on.
    std::vector<std::string> Run(std::vector<DlgTestScript::Step> steps)
    {
        return RunScript(std::move(steps), [] {
            CQMToken tok(kCmdTableNumberTypeDlg);
            EXPECT_EQ(TableNumberTypeDlg(&tok), 0);
        });
    }
};

}  // namespace

TEST_F(TableNumberTypeSheet, TheSelectionChoosesThePageTheSheetOpensOn)
{
    const struct {
        const char* name;
        bool fSelect;
        int iAnchorRow, iAnchorColumn;
        WORD wRow, wColumn;
        int nPage;
    } rows[] = {
        {"no selection", false, 0, 0, 1, 1, 0},
        {"a block inside", true, 0, 0, 1, 1, 0},
        {"whole columns", true, 0, 1, 2, 2, 1},
        {"every cell", true, 0, 0, 2, 2, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(3, 3, r.wRow, r.wColumn);
        if (r.fSelect)
            SelectCells(r.iAnchorRow, r.iAnchorColumn, r.wRow, r.wColumn);
        Record();
        int nPage = -1;
        const std::vector<std::string> captions = Run({[&](HWND h) {
            nPage = TnPageKind(SheetPage(h));
            DlgTestScript::Press(h, IDCANCEL);
        }});
        EXPECT_EQ(captions, std::vector<std::string>{"Number Type"});
        EXPECT_EQ(nPage, r.nPage);
        EXPECT_TRUE(g_tnSent.empty()) << "Cancel sends nothing";
    }
}

// Each page sends its family's commands: the chosen type, then only the settings that differ from
// that type's defaults, closed by TableFormat.
TEST_F(TableNumberTypeSheet, OKSendsTheTypeAndOnlyWhatDiffersFromItsDefaults)
{
    const struct {
        const char* name;
        int nPage;
        DlgTestScript::Step step;
        std::vector<std::string> sent;
    } rows[] = {
        {"currency with its defaults", 0, [](HWND p) { Click(p, kTnfIdTypeFirst + 4); },
         {"Cell Format 4", "TableFormat"}},
        {"fixed with other digits", 0,
         [](HWND p) {
             Click(p, kTnfIdTypeFirst + 2);
             DlgTestScript::SetText(p, kTnfIdDigits, "4");
         },
         {"Cell Format 2", "Cell Digits 4", "TableFormat"}},
        {"the type already shown, clicked again", 0, [](HWND p) { Click(p, kTnfIdTypeFirst); }, {}},
        {"percent for the columns", 1, [](HWND p) { Click(p, kTnfIdTypeFirst + 3); },
         {"Column Format 3", "TableFormat"}},
        {"text only for the table", 2, [](HWND p) { Click(p, kTnfIdTypeFirst + 9); },
         {"Table Format 9", "TableFormat"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        Record();
        Run({[&](HWND h) {
            r.step(ShowSheetPage(h, r.nPage));
            DlgTestScript::Press(h, IDOK);
        }});
        EXPECT_EQ(g_tnSent, r.sent);
    }
}

TEST_F(TableNumberTypeSheet, ThePageShowsTheTypeItsDigitsAndWhatTheTypeAllows)
{
    TableWithCellType(2, 2, 5);   // accounting
    std::string strDigits, strPreview, strTextPreview;
    int nType = 0;
    bool fDigits = false, fOptions = true, fMixed = true;
    UINT uUseColumn = 0;
    Run({[&](HWND h) {
        const HWND p = SheetPage(h);
        nType = TnCheckedType(p);
        strDigits = ItemText(p, kTnfIdDigits);
        strPreview = ItemText(p, kTnfIdPreview);
        uUseColumn = IsDlgButtonChecked(p, kTnfIdUseColumn);
        fMixed = TnEnabled(p, kTnfIdMixed);
        Click(p, kTnfIdTypeFirst + 9);   // text only
        fDigits = TnEnabled(p, kTnfIdDigits);
        fOptions = TnEnabled(p, kTnfIdOptions);
        strTextPreview = ItemText(p, kTnfIdPreview);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    EXPECT_EQ(nType, kTnfIdTypeFirst + 5);
    EXPECT_EQ(strDigits, "2");
    EXPECT_EQ(uUseColumn, UINT(BST_UNCHECKED)) << "the cell has its own type";
    EXPECT_FALSE(fMixed);
    // The aligned symbol's mark shows as ten spaces before the number in parentheses.
    EXPECT_EQ(strPreview, "$          (1,234.00)");
    EXPECT_FALSE(fDigits) << "text only has no digits";
    EXPECT_FALSE(fOptions) << "nor options";
    EXPECT_EQ(strTextPreview, "-1234");
}

TEST_F(TableNumberTypeSheet, CellsOfDifferentTypesShowTheDisabledMixedEntryAndSendNothingUnchanged)
{
    TableWithCellType(2, 2, 4);
    SelectCells(0, 0, 0, 1);
    Record();
    int nType = 0;
    bool fMixedEnabled = false, fDigits = true, fOptions = true, fDefault = true;
    UINT uUseColumn = 0;
    Run({[&](HWND h) {
        const HWND p = SheetPage(h);
        nType = TnCheckedType(p);
        fMixedEnabled = TnEnabled(p, kTnfIdMixed);
        fDigits = TnEnabled(p, kTnfIdDigits);
        fOptions = TnEnabled(p, kTnfIdOptions);
        fDefault = TnEnabled(p, kTnfIdDefault);
        uUseColumn = IsDlgButtonChecked(p, kTnfIdUseColumn);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(nType, kTnfIdMixed);
    EXPECT_TRUE(fMixedEnabled);
    EXPECT_FALSE(fDigits);
    EXPECT_FALSE(fOptions);
    EXPECT_FALSE(fDefault);
    EXPECT_EQ(uUseColumn, UINT(BST_INDETERMINATE)) << "one cell has its own type, the other follows its column";
    EXPECT_TRUE(g_tnSent.empty());
}

TEST_F(TableNumberTypeSheet, FollowingTheColumnAgainSendsOnlyTheFollowing)
{
    TableWithCellType(2, 2, 4);
    Record();
    int nType = 0;
    Run({[&](HWND h) {
        const HWND p = SheetPage(h);
        Click(p, kTnfIdUseColumn);
        nType = TnCheckedType(p);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(nType, kTnfIdTypeFirst) << "the column's type, general";
    EXPECT_EQ(g_tnSent, (std::vector<std::string>{"UseColumn 1", "TableFormat"}));
}

// The options dialog works on the page's type: a currency chosen there brings its own digits, so
// only the currency goes out; Cancel there leaves the page's type as it was.
TEST_F(TableNumberTypeSheet, TheOptionsDialogsCurrencyBringsItsDigits)
{
    constexpr UINT kYen = 4;   // no decimal digits
    const struct {
        const char* name;
        int nPress;
        std::vector<std::string> sent;
        std::string strDigits;
    } rows[] = {
        {"OK", IDOK, {"Cell Format 4", "Cell Currency 4", "TableFormat"}, "0"},
        {"Cancel", IDCANCEL, {"Cell Format 4", "TableFormat"}, "2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        Record();
        std::string strDigits, strCaption;
        bool fListBefore = true, fListAfter = false;
        Run({[&](HWND h) {
                 const HWND p = SheetPage(h);
                 OpenOptions(h, p, 4);
             },
             [&](HWND h) {
                 char sz[64] = "";
                 GetWindowTextA(h, sz, sizeof sz);
                 strCaption = sz;
                 // The symbol is on for a currency type; off, the currency cannot be chosen.
                 Click(h, kTnnIdSymbol);
                 fListBefore = TnEnabled(h, kTnnIdCurrency);
                 Click(h, kTnnIdSymbol);
                 fListAfter = TnEnabled(h, kTnnIdCurrency);
                 DlgTestComboChoose(h, kTnnIdCurrency, kYen);
                 DlgTestScript::Press(h, r.nPress);
             },
             [&](HWND h) {
                 strDigits = ItemText(SheetPage(h), kTnfIdDigits);
                 DlgTestScript::Press(h, IDOK);
             }});
        EXPECT_EQ(m_cRunSteps, 3u);
        EXPECT_EQ(strCaption, "Number Options");
        EXPECT_FALSE(fListBefore);
        EXPECT_TRUE(fListAfter);
        EXPECT_EQ(strDigits, r.strDigits);
        EXPECT_EQ(g_tnSent, r.sent);
    }
}

TEST_F(TableNumberTypeSheet, TheDefaultButtonAsksAndKeepsTheTypeForNewTables)
{
    const struct {
        const char* name;
        int nAnswer;
    } rows[] = {
        {"no", IDNO},
        {"yes", IDYES},
    };
    constexpr WORD kBefore = 0x0100;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        Record();
        g_appTableSettings.wNumberType = kBefore;
        PlatMsgBoxReset();
        PlatMsgBoxQueueAnswer(r.nAnswer);
        Run({[&](HWND h) {
            const HWND p = SheetPage(h);
            Click(p, kTnfIdTypeFirst + 4);
            Click(p, kTnfIdDefault);
            DlgTestScript::Press(h, IDCANCEL);
        }});
        EXPECT_EQ(PlatMsgBoxRecords(10).size(), 1u);
        EXPECT_EQ(g_appTableSettings.wNumberType, r.nAnswer == IDYES ? TblNumberTypeDefaults(4).wType : kBefore);
        EXPECT_TRUE(g_tnSent.empty()) << "the default is no change of the cells";
    }
    g_appTableSettings.wNumberType = 0;
}

// The options of a number chosen in the sheet reach the cell: run without recording, the cell's
// own type is the one the sheet showed.
TEST_F(TableNumberTypeSheet, WhatTheSheetSendsBecomesTheCellsType)
{
    Table(2, 2);
    Run({[&](HWND h) {
        const HWND p = SheetPage(h);
        Click(p, kTnfIdTypeFirst + 2);   // fixed
        DlgTestScript::SetText(p, kTnfIdDigits, "3");
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    WORD wType = 0;
    BYTE bExtra = 0;
    BOOL fOwn = FALSE;
    ASSERT_TRUE(TblCurrentCellNumberType(&wType, &bExtra, nullptr, &fOwn));
    EXPECT_TRUE(fOwn);
    EXPECT_EQ(TblNumberFormatType(wType), 2);
    EXPECT_EQ(wType & kTblNtDigitsMask, 3);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_TRUE(TblCurrentCellNumberType(&wType, &bExtra, nullptr, &fOwn));
    EXPECT_FALSE(fOwn) << "the other cells keep following their column";

    // Following the column again: the cell has no type of its own any more.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    Run({[&](HWND h) {
        Click(SheetPage(h), kTnfIdUseColumn);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_TRUE(TblCurrentCellNumberType(&wType, &bExtra, nullptr, &fOwn));
    EXPECT_FALSE(fOwn);
    EXPECT_EQ(TblNumberFormatType(wType), 0) << "the column's general type";
}

TEST_F(TableNumberTypeSheet, ASecondRequestWhileTheSheetRunsDoesNothing)
{
    Table(2, 2);
    g_tblNumFmtState.fRunning = TRUE;
    DlgTestScript script;
    script.Set({});
    CQMToken tok(kCmdTableNumberTypeDlg);
    EXPECT_EQ(TableNumberTypeDlg(&tok), 0);
    EXPECT_EQ(script.Captions().size(), 0u);
    g_tblNumFmtState.fRunning = FALSE;
}

// In a floating cell the sheet is its one page: it sends the floating-cell commands, whose writer
// keeps the type in the cell's begin code, and shows that type when it opens again.
TEST_F(TableNumberTypeSheet, InAFloatingCellTheOnePageSendsTheFloatingCellsCommands)
{
    PFXAREA* pArea = newPrefixArea();
    g_eng.pfx.pArea = pArea;
    Begin({Ch("ab"), Ch("cd")});
    FormatTo(2);
    ASSERT_EQ(FloatingCellCreate(nullptr), 0);
    FormatTo(EngTextCursorOffset() + 1);   // over the begin code, into the cell
    ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    {
        Record();
        int nKind = -1;
        BOOL fSecondPage = TRUE;
        bool fUseColumnShown = true;
        Run({[&](HWND h) {
            const HWND p = SheetPage(h);
            nKind = TnPageKind(p);
            fUseColumnShown = IsWindowVisible(GetDlgItem(p, kTnfIdUseColumn)) != FALSE;
            fSecondPage = BOOL(SendMessageA(h, PSM_SETCURSEL, 1, 0));
            Click(SheetPage(h), kTnfIdTypeFirst + 3);
            DlgTestScript::Press(h, IDOK);
        }});
        EXPECT_EQ(nKind, 0);
        EXPECT_FALSE(fSecondPage) << "no column or table page";
        EXPECT_FALSE(fUseColumnShown) << "a floating cell has no column to follow";
        EXPECT_EQ(g_tnSent, (std::vector<std::string>{"Floating Format 3", "TableFormat"}));
        m_hooks.clear();
    }
    // Run for real: the cell keeps the type, and the sheet shows it next time.
    Run({[&](HWND h) {
        const HWND p = SheetPage(h);
        Click(p, kTnfIdTypeFirst + 2);   // fixed
        DlgTestScript::SetText(p, kTnfIdDigits, "4");
        DlgTestScript::Press(h, IDOK);
    }});
    // Into the cell again from the top, as the formatter meets its begin code.
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    while ((g_eng.doc.bTableState & kEngTableFloatingCell) == 0 && !EngTextCursorAtEnd())
        (void)FmtCodeAdvance();
    WORD wType = 0;
    BYTE bExtra = 0;
    ASSERT_TRUE(TblFloatingCellNumberType(&wType, &bExtra));
    EXPECT_EQ(TblNumberFormatType(wType), 2);
    EXPECT_EQ(wType & kTblNtDigitsMask, 4);
    int nType = 0;
    std::string strDigits;
    Run({[&](HWND h) {
        const HWND p = SheetPage(h);
        nType = TnCheckedType(p);
        strDigits = ItemText(p, kTnfIdDigits);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    EXPECT_EQ(nType, kTnfIdTypeFirst + 2);
    EXPECT_EQ(strDigits, "4");
    g_eng.pfx.pArea = nullptr;
    freePrefixArea(pArea);
}

// A date type's options are its date format: the dialog lists the default, then formats 13 to
// 17, then 1 to 12, only those the language has, each as today's date; the format chosen is sent
// after the type.
TEST_F(TableNumberTypeSheet, TheDateDialogListsTheFormatsInItsOrderAndSendsTheOneChosen)
{
    ASSERT_NE(g_pTblDateRows, nullptr);
    for (int n = 1; n < kTblDateRows; ++n)
        g_pTblDateRows[n][0] = 0;
    const auto setRow = [](int n, const char16_t* pwz) {
        std::copy(pwz, pwz + std::char_traits<char16_t>::length(pwz) + 1, g_pTblDateRows[n]);
    };
    setRow(2, u"yyyy");
    setRow(14, u"MM/yyyy");
    setRow(1, u"d.M.yyyy");
    EXPECT_EQ(DlgNumberDateFormats(), (std::vector<int>{0, 14, 1, 2}));
    Table(2, 2);
    Record();
    std::vector<UINT> listed;
    std::string strChoice, strPreview;
    Run({[&](HWND h) {
             const HWND p = SheetPage(h);
             OpenOptions(h, p, 8);
         },
         [&](HWND h) {
             const HWND hList = GetDlgItem(h, kTndIdFormat);
             for (int i = 0, c = int(SendMessageA(hList, CB_GETCOUNT, 0, 0)); i < c; ++i)
                 listed.push_back(UINT(SendMessageA(hList, CB_GETITEMDATA, WPARAM(i), 0)));
             DlgTestComboChoose(h, kTndIdFormat, 2);
             strPreview = ItemText(h, kTndIdPreview);
             char sz[64] = "";
             (void)SendMessageA(hList, CB_GETLBTEXT, WPARAM(SendMessageA(hList, CB_GETCURSEL, 0, 0)),
                                reinterpret_cast<LPARAM>(sz));
             strChoice = sz;
             DlgTestScript::Press(h, IDOK);
         },
         [&](HWND h) { DlgTestScript::Press(h, IDOK); }});
    EXPECT_EQ(m_cRunSteps, 3u);
    EXPECT_EQ(listed, (std::vector<UINT>{0, 14, 1, 2}));
    EXPECT_EQ(strChoice.size(), 4u) << "today's year: " << strChoice;
    EXPECT_EQ(strPreview, strChoice);
    EXPECT_EQ(g_tnSent, (std::vector<std::string>{"Cell Format 8", "Cell Date 2", "TableFormat"}));
}

TEST_F(TableNumberTypeSheet, ThePagesAndTheOptionsDialogHaveSeparatorHeadings)
{
    Table(2, 2);
    Record();
    Run({[&](HWND h) {
             ExpectHeadings(ShowSheetPage(h, 0), {8003});
             ExpectHeadings(ShowSheetPage(h, 1), {8004});
             const HWND p = ShowSheetPage(h, 2);
             ExpectHeadings(p, {8005});
             OpenOptions(h, p, 4);
         },
         [&](HWND h) {
             ExpectHeadings(h, {8000, 8002});
             DlgTestScript::Press(h, IDCANCEL);
         },
         [&](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
    EXPECT_EQ(m_cRunSteps, 3u);
}
