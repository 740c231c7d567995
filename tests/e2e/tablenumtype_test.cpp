// tablenumtype_test.cpp: Table > Number Type as the user runs it: the Table menu offers the sheet
// and the property bar's number-format button is available in a table; a number type picked in
// the sheet changes what the cell shows on the page (a currency, then the options dialog's
// currency with its own digits), and Cancel leaves the cell as it was.
#include "e2etest.h"
#include "menutest.h"

#include "cmdnumbers.h"
#include "core/langtables.h"
#include "dialogs/23/tblnumfmt.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "core/availability.h"
#include "platform/afx/propsheet.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"
#include "tables/calc/calcrec.h"
#include "tables/editedcell.h"
#include "tables/numtype.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/tblstyles.h"

#include <memory>
#include <string>

namespace {

constexpr UINT kNtDocumentMenu = 24;

class TableNumberTypeEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        g_bTblFormulaFlags = kTblCalcAutomatic;
        // The number types and currencies, as start-up loads them.
        ASSERT_TRUE(AppLoadLanguageTables());
        g_tblNumFmtState = TBLNUMFMTSTATE{};
    }
    void TearDown() override
    {
        TblDropEditedCell();
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        AppFreeLanguageTables();
        EndToEnd::TearDown();
    }
    // A table of two columns and rows after a line of text, with a number typed into its first
    // cell; the insertion point back in that cell.
    void TableWithNumber(const char* pszNumber)
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
        ASSERT_TRUE(TblInTable());
        m_hTable = EngMarkHere();
        ASSERT_EQ(Typed(pszNumber), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Command("ShiftTabKey"), 0);
    }
    std::u16string FirstCellText()
    {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        std::u16string text = u"<no cell>";
        if (TblInTable() && TblGotoCell(0, 0) == 0 && TblInTable())
            text = TblReadCellText(100);
        EngMarkReturn(hHere);
        return text;
    }
    // What the page shows, drawn as the screen draws it; the insertion point back in the first
    // cell then (formatting the whole document leaves the formatter at its end).
    std::string DrawnText()
    {
        FormatDocument();
        E2EPagePicture pic;
        pic.Draw(kVwViewPage);
        std::string text = E2EPagePicture::Text();
        EngMarkGoto(m_hTable);
        EXPECT_EQ(TblGotoCell(0, 0), 0);
        return text;
    }
    // Runs the sheet from its command with the steps given.
    std::vector<std::string> RunSheet(std::vector<DlgTestScript::Step> steps)
    {
        DlgTestScript script;
        script.Set(std::move(steps));
        m_pScript = &script;
        SetActiveWindow(script.Owner());
        EXPECT_EQ(Command("TableNumberTypeDlg"), 0);
        m_pScript = nullptr;
        return script.Captions();
    }
    static HWND Page(HWND hSheet) { return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
    static void Click(HWND hDlg, int nId) { SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0); }
    BYTE m_hTable = 0;
    DlgTestScript* m_pScript = nullptr;
};

}  // namespace

TEST_F(TableNumberTypeEndToEnd, TheTableMenuOffersTheSheetAndTheBarsButtonIsAvailableInATable)
{
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kNtDocumentMenu));
    ASSERT_NE(hMenu, nullptr);
    EXPECT_TRUE(E2EMenuHolds(hMenu, kCmdTableNumberTypeDlg));
    DestroyMenu(hMenu);
    const auto available = []() {
        CQMToken tok(kCmdTableNumberTypeDlg);
        return TokCheckAvailable(&tok) != 0;
    };
    EXPECT_FALSE(available()) << "outside a table";
    TableWithNumber("1");
    EXPECT_TRUE(available()) << "the number-format button's command, in a table";
}

TEST_F(TableNumberTypeEndToEnd, ATypePickedInTheSheetIsWhatTheCellShows)
{
    TableWithNumber("1234.5");
    ASSERT_EQ(FirstCellText(), u"1234.5");
    // Currency with its defaults.
    const std::vector<std::string> captions = RunSheet({[&](HWND h) {
        Click(Page(h), kTnfIdTypeFirst + 4);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(captions, std::vector<std::string>{"Number Type"});
    EXPECT_EQ(FirstCellText(), u"$1,234.50");
    EXPECT_TRUE(TblInTable()) << "the insertion point stays in the cell";
    EXPECT_EQ(TblCurrentRow(), 0);
    std::string text = DrawnText();
    EXPECT_NE(text.find("$1,234.50"), std::string::npos) << text;

    // Cancel leaves the cell as it is, whatever was picked.
    RunSheet({[&](HWND h) {
        Click(Page(h), kTnfIdTypeFirst + 7);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    EXPECT_EQ(FirstCellText(), u"$1,234.50");

    // The options dialog's currency: the yen, which has no decimal digits.
    constexpr UINT kYen = 4;
    RunSheet({[&](HWND h) {
                  const HWND p = Page(h);
                  m_pScript->Watch(h);
                  m_pScript->Watch(p);
                  PostMessageA(p, WM_COMMAND, MAKEWPARAM(kTnfIdOptions, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(p, kTnfIdOptions)));
              },
              [&](HWND h) {
                  DlgTestComboChoose(h, kTnnIdCurrency, kYen);
                  DlgTestScript::Press(h, IDOK);
              },
              [&](HWND h) { DlgTestScript::Press(h, IDOK); }});
    // The yen's symbol (a character of the document's own set), then the number without digits.
    const std::u16string yen = FirstCellText();
    ASSERT_EQ(yen.size(), 6u);
    EXPECT_EQ(yen.substr(1), u"1,235");
    text = DrawnText();
    EXPECT_NE(text.find("1,235"), std::string::npos) << text;
    EXPECT_EQ(text.find("$1,234.50"), std::string::npos) << text;
}

// A table style's reset and a style whose cells take a number type: the cell shows its value in
// the table's type once its own type went, then in the type the style gives it.
TEST_F(TableNumberTypeEndToEnd, AStyleResetsTheCellsOwnTypeAndGivesItsOwnToTheirValues)
{
    TableWithNumber("1234.5");
    RunSheet({[&](HWND h) {
        Click(Page(h), kTnfIdTypeFirst + 4);   // currency
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(FirstCellText(), u"$1,234.50");
    WORD wCurrency = 0;
    BYTE bExtra = 0;
    ASSERT_TRUE(TblCurrentCellNumberType(&wCurrency, &bExtra));
    // A style applied with its reset takes the cell back to the table's defaults: its value
    // shows in the table's type again, on the page too.
    ASSERT_EQ(Command("TableApplyStyle", {127, 1}), 0);   // no style, ResetAttributes
    ASSERT_EQ(FirstCellText(), u"1234.5");
    std::string text = DrawnText();
    EXPECT_EQ(text.find("$1,234.50"), std::string::npos) << text;
    EXPECT_NE(text.find("1234.5"), std::string::npos) << text;
    // A style of the document whose cells take the currency, made from the table and given the
    // type while its edit is open.
    const std::u16string name = u"Money";
    CQMToken create(TestCommandNumber("TableStyleCreate"));
    ASSERT_NE(create.SetParamCount(1), 0u);
    ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str())), 0);
    ASSERT_EQ(create.Send(), 0);
    TBLSTYLEEDIT* pEdit = g_tblStyleEdits.pCurrent;
    ASSERT_TRUE(pEdit != nullptr && pEdit->pStyle != nullptr);
    pEdit->pStyle->bodyAttrs = {0x06, 0, 0, wCurrency, bExtra, 0};
    pEdit->pStyle->flagsB |= kTblStyleBBodyAttrs;
    ASSERT_EQ(Command("TableStyleEnd", {1}), 0);
    CQMToken apply(TestCommandNumber("TableApplyStyle"));
    ASSERT_NE(apply.SetParamCount(1), 0u);
    ASSERT_NE(apply.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str())), 0);
    ASSERT_EQ(apply.Send(), 0);
    EXPECT_EQ(FirstCellText(), u"$1,234.50");
    text = DrawnText();
    EXPECT_NE(text.find("$1,234.50"), std::string::npos) << text;
}
