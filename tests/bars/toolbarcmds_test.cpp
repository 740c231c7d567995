// toolbarcmds_test.cpp: the toolbar commands: showing and toggling toolbars, choosing one,
// location, style and rows, and the bar editor's launcher.
#include "fakebar.h"

#include "bars/toolbarcmds.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/25/barsheetseams.h"
#include "engine/docslots.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const WCHAR16 kMine[] = {'M', 'i', 'n', 'e', 0};
const WCHAR16 kOther[] = {'O', 't', 'h', 'e', 'r', 0};

class ToolbarCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeamRecorderInstall();
        BarTable() = BARTABLE{};
        g_pBarRemembered = nullptr;
        g_dlgBarSheetSeams = DLGBARSHEETSEAMS{1, 0, FALSE, -1};
    }
    void TearDown() override
    {
        BarTable() = BARTABLE{};
        g_pBarRemembered = nullptr;
    }
    // A toolbar of the personal template named pwszName in slot iSlot.
    static void Name(FakeSlot& s, const WCHAR16* pwszName)
    {
        for (int i = 0; pwszName[i] != 0; ++i)
            s.pBar->szName[i] = pwszName[i];
        s.pBar->wStore = EngDocSlotTable()[0].wDataStore;
    }
    // A command with a value, a name and 1 (the personal template); cParams cells of those.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, LONG lValue, const WCHAR16* pwszName, UINT cParams = 3,
                   DWORD dwOrigin = kTokOriginProgram)
    {
        CQMToken tok(wNumber);
        tok.SetInternal(dwOrigin);
        (void)tok.SetParamCount(cParams);
        (void)tok.SetParamInteger(0, lValue);
        (void)tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(pwszName));
        (void)tok.SetParamInteger(2, 1);
        return pfn(&tok);
    }
};

TEST_F(ToolbarCmdTest, SetLocationTakesTheFiveSidesAndNamesItsBar)
{
    FakeSlot s(2, true);
    Name(s, kMine);
    s.bar.dwStyle = 0x8403;
    struct Row {
        const char* name;
        LONG lLocation;
        const WCHAR16* pwszName;
        UINT cParams;
        int nResult;
        DWORD dwStyle;
    } rows[] = {
        {"300 is no side", 300, kMine, 3, kTokFailed, 0x8403},
        {"two parameters", 512, kMine, 2, kTokBadParam, 0x8403},
        {"no bar of that name", 512, kOther, 3, kTokFailed, 0x8403},
        {"left", 512, kMine, 3, 0, 0x8203},
        {"palette", 256, kMine, 3, 0, 0x8103},
        {"top", 1024, kMine, 3, 0, 0x8403},
        {"right", 2048, kMine, 3, 0, 0x8803},
        {"bottom", 4096, kMine, 3, 0, 0x9003},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        s.pBar->fMarkedForSave = 0;
        EXPECT_EQ(Run(ButtonBarSetLocation, kCmdButtonBarSetLocation, r.lLocation, r.pwszName, r.cParams), r.nResult);
        EXPECT_EQ(s.bar.dwStyle, r.dwStyle);
        EXPECT_EQ(s.pBar->fMarkedForSave, r.nResult == 0 ? 1u : 0u);
    }
}

TEST_F(ToolbarCmdTest, StyleAndRowsNeedTheirBarAndTheFontIsNeverSet)
{
    FakeSlot s(1, true);
    Name(s, kMine);
    s.bar.dwStyle = 0x0401;
    EXPECT_EQ(Run(ButtonBarSetStyle, kCmdButtonBarSetStyle, 3, kMine), 0);
    EXPECT_EQ(s.bar.dwStyle, 0x0403u);
    EXPECT_EQ(s.pBar->wStyle, 3);
    EXPECT_EQ(Run(ButtonBarSetStyle, kCmdButtonBarSetStyle, 2, kMine, 2), kTokBadParam);
    EXPECT_EQ(Run(ButtonBarSetStyle, kCmdButtonBarSetStyle, 2, kOther), kTokFailed);
    // Rows match a bar that is not created.
    s.pBar->fCreated = 0;
    s.pBar->wLocation = kBarLocTop;
    EXPECT_EQ(Run(ButtonBarSetRows, kCmdButtonBarSetRows, 2, kMine), 0);
    EXPECT_EQ(s.pBar->cRows, 2);
    EXPECT_EQ(s.bar.cRecalc, 1) << "only the style's";
    EXPECT_EQ(Run(ButtonBarSetRows, kCmdButtonBarSetRows, 2, kOther), kTokFailed);
    EXPECT_EQ(Run(ButtonBarSetRows, kCmdButtonBarSetRows, 2, kMine, 1), kTokBadParam);
    EXPECT_EQ(Run(ButtonBarSetFont, kCmdButtonBarSetFont, 2, kMine), kTokFailed);
}

std::vector<WORD> g_tbSent;
std::vector<int> g_tbAnswers;
int RecordAndAnswer(CQMToken* pToken)
{
    g_tbSent.push_back(pToken->m_wNumber);
    if (g_tbAnswers.empty())
        return 0;
    const int n = g_tbAnswers.front();
    g_tbAnswers.erase(g_tbAnswers.begin());
    return n;
}

TEST_F(ToolbarCmdTest, ShowTogglesEveryOpenToolbarOrShowsTheNamedOne)
{
    FakeSlot a(0, true);
    FakeSlot b(3, true);
    Name(a, kMine);
    Name(b, kOther);
    a.pBar->fShown = 1;
    b.pBar->fShown = 0;
    CQMToken none(kCmdButtonBarShow);
    EXPECT_EQ(ButtonBarShow(&none), 0);
    EXPECT_EQ(a.pBar->fShown, 0u);
    EXPECT_EQ(b.pBar->fShown, 1u);

    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kMine), 0);
    EXPECT_EQ(a.pBar->fShown, 1u);
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kMine, 2), kTokBadParam);
    // A bar that is not open: showing it fails, hiding it is done already.
    const WCHAR16 kNone[] = {'N', 'o', 0};
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kNone), kTokFailed);
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 0, kNone), 0);

    // From a macro, State on becomes ButtonBarSelect; State off releases the bar.
    CTokTestHandler select(kCmdButtonBarSelect, RecordAndAnswer);
    g_tbSent.clear();
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kNone, 3, kTokOriginReplayed), 0);
    EXPECT_EQ(g_tbSent, std::vector<WORD>{kCmdButtonBarSelect});
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 0, kMine, 3, kTokOriginReplayed), 0);
    EXPECT_EQ(a.pBar->fReleased, 1u);
}

TEST_F(ToolbarCmdTest, TheToggleAnswersTheFirstFailureNotAnOrOfThem)
{
    FakeSlot a(0, true);
    FakeSlot b(1, true);
    FakeSlot c(2, true);
    Name(a, kMine);
    Name(b, kOther);
    Name(c, kMine);
    c.pBar->fReleased = 1;   // not open: not sent
    CTokTestHandler show(kCmdButtonBarShow, RecordAndAnswer);
    g_tbSent.clear();
    g_tbAnswers = {-97, kTokFailed};
    CQMToken tok(kCmdButtonBarShowToggle);
    EXPECT_EQ(ButtonBarShowToggle(&tok), -97);
    EXPECT_EQ(g_tbSent.size(), 2u);
    g_tbAnswers.clear();
    EXPECT_EQ(ButtonBarShowToggle(&tok), 0);
}

TEST_F(ToolbarCmdTest, SelectNeedsANameAndTheEditorABar)
{
    CQMToken none(kCmdButtonBarSelect);
    EXPECT_EQ(ButtonBarSelect(&none), kTokFailed);
    CQMToken number(kCmdButtonBarSelect);
    (void)number.SetParamCount(1);
    (void)number.SetParamInteger(0, 4);
    EXPECT_EQ(ButtonBarSelect(&number), kTokFailed);

    CQMToken edit(kCmdButtonBarEditDlg);
    EXPECT_EQ(BarEditDlg(&edit), kTokFailed) << "no remembered bar";
    FakeSlot s(4, true);
    g_pBarRemembered = s.pBar;
    EXPECT_EQ(BarEditDlg(&edit), 0);
    EXPECT_EQ(s.pBar->wSuspended, 1);
    // PowerBarEditDlg from a macro edits the property bar, in its own mode.
    FakeSlot prop(kBarPropertySlot, true);
    CQMToken power(kCmdPowerBarEditDlg);
    power.SetInternal(kTokOriginReplayed);
    EngSeamCallsClear();
    EXPECT_EQ(BarEditDlg(&power), 0);
    EXPECT_EQ(prop.pBar->wSuspended, 1);
    EXPECT_EQ(EngSeamLastValue("DlgRunBarEditor"), 260);
}

}  // namespace
