// formulabar_test.cpp: the table formula bar's window built from the program's own template 290
// over a document window: the toggle shows and closes it, the controls show what the controller
// keeps, typing in the edit reaches the controller, an operator typed after a pointed reference
// keeps the reference, Escape reloads the edit and the close button closes the bar.
#include "featbarfixture.h"

#include "frame/featbar/formulabar.h"
#include "support/namedcommands.h"
#include "tables/barstate.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/formulabar.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string FbtText(HWND hWnd)
{
    char sz[400] = "";
    (void)GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

class FormulaBarWindow : public FeatBarTest {
protected:
    void SetUp() override
    {
        FeatBarTest::SetUp();
        ASSERT_TRUE(UseProgramTemplates());
        m_savedHooks = g_tblBarHooks;
        g_tblBarHooks.pfnShowFormulaBar = FrmShowFormulaBar;
        g_tblFormulaBar = TBLFORMULABAR{};
        g_bTblTools = 0;
    }
    void TearDown() override
    {
        g_tblBarHooks = m_savedHooks;
        g_tblFormulaBar = TBLFORMULABAR{};
        g_bTblTools = 0;
        FeatBarTest::TearDown();
    }
    // The program's texts and dialog templates in place of the test bars'.
    static bool UseProgramTemplates()
    {
        auto read = [](const char* pszPath) {
            std::ifstream in(pszPath, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        std::string strErrors;
        RESMODULE language{kWresModuleLanguage, {}};
        std::vector<RESDIALOG> dialogs;
        if (!ResParseSource(read(QM_SOURCE_DIR "/res/en/strings.txt"), "strings.txt", language.texts, strErrors) ||
            !ResCompileDialogs(read(QM_SOURCE_DIR "/res/en/dialogs.txt"), "dialogs.txt", dialogs, strErrors)) {
            ADD_FAILURE() << strErrors;
            return false;
        }
        std::vector<RESTEXT> texts = ResDialogTexts(dialogs);
        std::sort(texts.begin(), texts.end(), [](const RESTEXT& a, const RESTEXT& b) { return a.nNumber < b.nNumber; });
        return WresTestUseModules({language, RESMODULE{kResDialogModule, texts}}, "formulabar-test.qrs");
    }
    HWND Control(int nId) const { return GetDlgItem(Area(), nId); }
    TBLBARHOOKS m_savedHooks{};
};

// The menu's Formula Toolbar item sends the command by its number: the command's row runs the
// toggle (a placeholder there showed nothing).
TEST_F(FormulaBarWindow, TheCommandByNumberTogglesTheBar)
{
    ASSERT_EQ(TestSendCommand("TableFormulaCBar", {}), 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), kFrmBarFormula) << "shown";
    ASSERT_EQ(TestSendCommand("TableFormulaCBar", {}), 0);
    EXPECT_NE(FrmCurrentFeatureBarId(), kFrmBarFormula) << "closed again";
}

TEST_F(FormulaBarWindow, TheToggleShowsTheBarWithItsControlsAndClosesIt)
{
    ASSERT_EQ(TableFormulaCBar(nullptr), 0);
    ASSERT_EQ(FrmCurrentFeatureBarId(), kFrmBarFormula);
    for (const int nId : {int(kFbCtlCellName), int(kFbCtlEdit), int(kFbCtlPointIndicator), int(kFbCtlCalcIndicator),
                          int(kFbCtlSum), int(kFbCtlUndo), int(kFbCtlAccept), int(kFbCtlIndicators),
                          int(kFbCtlDataFill), int(kFbCtlCopyFormula), int(kFbCtlCalculate), kFrmBarCloseButton}) {
        SCOPED_TRACE(nId);
        EXPECT_NE(Control(nId), nullptr);
    }
    EXPECT_FALSE(IsWindowVisible(Control(kFbCtlPointIndicator))) << "point mode is off";
    EXPECT_FALSE(IsWindowEnabled(Control(kFbCtlDataFill))) << "no cells selected";
    EXPECT_FALSE(IsWindowEnabled(Control(kFbCtlCopyFormula))) << "not in a table";

    // What the controller keeps shows in the controls.
    g_tblFormulaBar.strCellName = u"Table A.B2";
    g_tblFormulaBar.strEdit = u"=A1*2";
    g_tblFormulaBar.iSelStart = 1;
    g_tblFormulaBar.iSelEnd = 3;
    g_tblFormulaBar.fPointIndicator = true;
    g_tblFormulaBar.fCopyFormula = true;
    FrmShowFormulaBar(0);
    EXPECT_EQ(FbtText(Control(kFbCtlCellName)), "Table A.B2");
    EXPECT_EQ(FbtText(Control(kFbCtlEdit)), "=A1*2");
    DWORD dwStart = 0, dwEnd = 0;
    SendMessageA(Control(kFbCtlEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 1u);
    EXPECT_EQ(dwEnd, 3u);
    EXPECT_TRUE(IsWindowVisible(Control(kFbCtlPointIndicator)));
    EXPECT_TRUE(IsWindowEnabled(Control(kFbCtlCopyFormula)));
    EXPECT_EQ(g_tblFormulaBar.wState & kFbTextChanged, 0) << "the bar's own writing is no change";
    // Mode 1 keeps the edit's text.
    g_tblFormulaBar.strEdit = u"other";
    FrmShowFormulaBar(1);
    EXPECT_EQ(FbtText(Control(kFbCtlEdit)), "=A1*2");

    ASSERT_EQ(TableFormulaCBar(nullptr), 0);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
    EXPECT_EQ(FrmFindFeatureBar(kFrmBarFormula), nullptr);

    // Shown again, then the document window goes while pointing: point mode goes with it and
    // nothing is remembered.
    ASSERT_EQ(TableFormulaCBar(nullptr), 0);
    g_bTblTools = 0x01;
    g_tblFormulaBar.wState |= kFbEditRemembered;
    FrmFreeFeatureBars(Area());
    EXPECT_EQ(g_bTblTools, 0);
    EXPECT_EQ(g_tblFormulaBar.wState & kFbEditRemembered, 0);
    EXPECT_EQ(g_tblFormulaBar.hEditMark, 255);
}

TEST_F(FormulaBarWindow, TheEditsTextAndKeysReachTheController)
{
    ASSERT_EQ(TableFormulaCBar(nullptr), 0);
    const HWND hEdit = Control(kFbCtlEdit);
    ASSERT_NE(hEdit, nullptr);

    // Typing: the text and the changed state.
    SendMessageA(hEdit, EM_SETSEL, 0, 0);
    SendMessageA(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("+B1"));
    EXPECT_EQ(std::string(g_tblFormulaBar.strEdit.begin(), g_tblFormulaBar.strEdit.end()), "+B1");
    EXPECT_NE(g_tblFormulaBar.wState & kFbTextChanged, 0);

    // A reference just pointed at is selected: the operator goes behind it, a letter over it.
    for (const bool fPointed : {true, false}) {
        SCOPED_TRACE(fPointed);
        SetWindowTextA(hEdit, "+B1");
        SendMessageA(hEdit, EM_SETSEL, 1, 3);
        if (fPointed)
            g_tblFormulaBar.wState |= kFbOperatorEndsPoint;
        else
            g_tblFormulaBar.wState &= WORD(~kFbOperatorEndsPoint);
        SendMessageA(hEdit, WM_CHAR, '*', 1);
        EXPECT_EQ(FbtText(hEdit), fPointed ? "+B1*" : "+*");
        EXPECT_EQ(g_tblFormulaBar.wState & kFbOperatorEndsPoint, 0);
    }

    // Escape takes the cell's content back (outside tables: nothing).
    SendMessageA(hEdit, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(FbtText(hEdit), "");
    EXPECT_TRUE(g_tblFormulaBar.strEdit.empty());

    // The close button closes the bar and ends point mode.
    g_bTblTools = 0x01;
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(kFrmBarCloseButton, BN_CLICKED), reinterpret_cast<LPARAM>(Control(kFrmBarCloseButton)));
    EXPECT_EQ(FrmFindFeatureBar(kFrmBarFormula), nullptr);
    EXPECT_EQ(g_bTblTools, 0);
}

}  // namespace
