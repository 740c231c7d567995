// tabledlgtest.h: the fixture of the table dialogs' tests: the program's texts and dialog
// templates in use, and a table of named cells made afresh for each case with the insertion point
// in a chosen cell. Tests hook the commands they record in m_hooks.
#pragma once

#include "support/dlgsupport.h"
#include "tables/tabletest.h"

#include "core/dispatch.h"
#include "engine/engstate.h"
#include "platform/afx/propsheet.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class TableDialogTest : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(DlgTestUseResources(strDialogs));
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        m_hooks.clear();
        PlatMsgBoxReset();
        TableTextTest::TearDown();
        WresReset();
    }
    // A grid of cRows x cColumns cells holding their names ("a0", "b0", ...).
    static BYTES Grid(int cRows, int cColumns)
    {
        BYTES b;
        for (int r = 0; r < cRows; ++r) {
            for (int c = 0; c < cColumns; ++c) {
                b.push_back(c == 0 ? 0xC5 : 0xC6);
                b.push_back(BYTE('a' + c));
                b.push_back(BYTE('0' + r));
            }
        }
        return b;
    }
    // "ab", a hard return, a table of cRows x cColumns, "z"; the insertion point in (iRow, iColumn).
    void Table(int cRows, int cColumns, WORD iRow = 0, WORD iColumn = 0)
    {
        // Each table of a test's cases starts from a fresh fixture.
        if (m_fMade) {
            TearDown();
            SetUp();
        }
        m_fMade = true;
        Begin({Ch("ab"), B(0xCC), Head(cColumns), Grid(cRows, cColumns), B(0xBF), Ch("z")});
        FormatTo(4);
        g_eng.doc.wSelection = 0;
        ASSERT_EQ(TblGotoCell(iRow, iColumn), 0);
        ASSERT_TRUE(TblInTable());
    }
    // Runs a dialog's launcher (launch) with the script's steps on the dialogs it opens: the
    // captions of those dialogs; m_pRunScript is the script while it runs, m_cRunSteps how many
    // steps ran.
    std::vector<std::string> RunScript(std::vector<DlgTestScript::Step> steps, const std::function<void()>& launch)
    {
        DlgTestScript script;
        script.Set(std::move(steps));
        m_pRunScript = &script;
        SetActiveWindow(script.Owner());
        launch();
        m_cRunSteps = script.StepsRun();
        m_pRunScript = nullptr;
        return script.Captions();
    }
    // The page a property sheet shows; page i shown first.
    static HWND SheetPage(HWND hSheet)
    {
        return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    static HWND ShowSheetPage(HWND hSheet, int i)
    {
        (void)SendMessageA(hSheet, PSM_SETCURSEL, WPARAM(i), 0);
        return SheetPage(hSheet);
    }
    static void Click(HWND hDlg, int nId) { SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0); }
    static std::string ItemText(HWND hDlg, int nId)
    {
        char sz[128] = "";
        GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
        return sz;
    }
    static void ExpectHeadings(HWND hDlg, const std::vector<int>& ids) { DlgTestExpectSeparatorHeadings(hDlg, ids); }
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
    bool m_fMade = false;
    DlgTestScript* m_pRunScript = nullptr;
    size_t m_cRunSteps = 0;
};
