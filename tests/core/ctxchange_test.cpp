// ctxchange_test.cpp: what a change of editing context tells the bars and the assistant, as the
// sequence of calls it makes.
#include "core/bartabletest.h"
#include "core/seamnames.h"
#include "core/startdoc.h"

#include "codes/seams.h"
#include "core/ctxchange.h"
#include "core/dispatch.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/cmdseams.h"
#include "frame/uaseams.h"
#include "graphics/seams.h"
#include "sgml/seams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<WORD> g_ctxSent;
int RecordCtx(CQMToken* pToken)
{
    g_ctxSent.push_back(pToken->m_wNumber);
    return 0;
}

// A current document window with a slot, the engine's document block current, no manager.
class ContextChangeTest : public ::testing::Test {
protected:
    CStartDocWnd m_docWnd;
    DOCWNDLINKS m_links{};
    CUAManager m_manager;
    void SetUp() override
    {
        m_docWnd.Attach();
        m_links.slot = 3;
        m_docWnd.m_info.binding = &m_links;
        m_docWnd.m_info.assistantDoc = 7;
        g_eng.pDocCur = &g_eng.doc;
        g_eng.doc.bDocMode = 0;
        g_eng.doc.bTableState = 0;
        g_appContext = APPCONTEXTSTATE{};
        g_engCursorState = CURSORSTATE{};
        g_fmtContextSeams = FMTCONTEXTSEAMS{};
        g_ctxSent.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        FrmSetAssistantManager(nullptr);
        BarTestDropBarTable();
        g_eng.pDocCur = nullptr;
        g_eng.pEditedBox = nullptr;
        g_stySeams = STYSEAMS{};
        g_sgcSeams = SGCSEAMS{};
        g_gfxSeams = GFXSEAMS{};
        g_appContext = APPCONTEXTSTATE{};
        g_engCursorState = CURSORSTATE{};
        m_docWnd.Detach();
    }
    // The calls of one run, the status notifications left out.
    static std::vector<std::string> Run()
    {
        EngSeamCallsClear();
        AppContextChanged();
        std::vector<std::string> names;
        for (const std::string& s : SeamNames())
            if (s != "EngStatusNotifyA" && s != "EngStatusNotifyB")
                names.push_back(s);
        return names;
    }
    static LONG LastValue(const char* pszName) { return EngSeamLastValue(pszName); }
};

TEST_F(ContextChangeTest, TheStylesEditorKeepsItsOwnContextBar)
{
    g_stySeams.hStylesEditor = m_docWnd.m_hWnd;
    g_appIdleRequests.fContextChanged = TRUE;
    EXPECT_TRUE(Run().empty());
    EXPECT_FALSE(g_appIdleRequests.fContextChanged);
}

TEST_F(ContextChangeTest, TheBarsFollowANewKindOrSlotAndAnSgmlDocumentIsEntered)
{
    CTokTestHandler sgml(kCmdSgmlEnter, RecordCtx);
    g_fmtContextSeams.wKind = 4;
    EXPECT_EQ(Run(), std::vector<std::string>{"DlgSwitchBarsToContext"});
    EXPECT_EQ(LastValue("DlgSwitchBarsToContext"), 4);
    EXPECT_EQ(m_links.featureContext & 0xFFFF, 4u) << "the window's context record holds the kind";
    EXPECT_EQ(Run(), std::vector<std::string>{}) << "the same kind and slot";
    m_links.slot = 5;
    EXPECT_EQ(Run(), std::vector<std::string>{"DlgSwitchBarsToContext"});
    // An SGML document without its editing: the SGML command, every time until editing begins.
    g_sgcSeams.fSgmlDocument = TRUE;
    Run();
    EXPECT_EQ(g_ctxSent, std::vector<WORD>{kCmdSgmlEnter});
    g_sgcSeams.fEditingActive = TRUE;
    Run();
    EXPECT_EQ(g_ctxSent.size(), 1u);
    // Without the window's slot nothing happens.
    m_docWnd.m_info.binding = nullptr;
    g_fmtContextSeams.wKind = 9;
    EXPECT_EQ(Run(), std::vector<std::string>{});
}

// With the assistant manager: notice 5 for a new context number, the document's class and the
// kind, reported as 0 for kind 19 and as 51 for a table cell's text in a floating cell.
TEST_F(ContextChangeTest, TheAssistantHearsTheClassAndTheKind)
{
    FrmSetAssistantManager(&m_manager);
    struct ROW {
        const char* name;
        WORD wKind;
        BYTE bDocMode;
        BYTE bTable;
        LONG lClass;   // the class told, -1: none
        LONG lKind;    // the kind told, -1: none
    } rows[] = {
        {"a web document", 7, kEngDocModeWeb, 0, kAppDocClassWeb, 7},
        {"no class packet", 7, 0, 0, kAppDocClassOther, -1},
        {"kind 19 is 0", kAppKindNone, 0, 0, -1, 0},
        {"a floating cell", kAppKindTableText, 0, kEngTableFloatingCell, -1, kAppKindFloatingCell},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_fmtContextSeams.wKind = row.wKind;
        g_eng.doc.bDocMode = row.bDocMode;
        g_eng.doc.bTableState = row.bTable;
        const std::vector<std::string> names = Run();
        std::vector<LONG> told;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == "CUAManager::SetContextKind")
                told.push_back(c.lValue);
        std::vector<LONG> expected;
        if (row.lClass >= 0)
            expected.push_back(row.lClass);
        if (row.lKind >= 0)
            expected.push_back(row.lKind);
        EXPECT_EQ(told, expected);
    }
    m_docWnd.m_info.assistantDoc = 8;
    Run();
    EXPECT_EQ(LastValue("CUAManager::Notice"), 5) << "a new context number";
    Run();
    EXPECT_EQ(LastValue("CUAManager::Notice"), -1) << "the same context number";
}

// The style at the cursor: reported in a new window; in the same window only when it changes,
// and as kind 0 when the style goes; the box kinds carry the edited box's kind byte, in mode 3
// while a graphic is edited.
TEST_F(ContextChangeTest, TheStyleAtTheCursorIsReportedWhenItChanges)
{
    FrmSetAssistantManager(&m_manager);
    g_fmtContextSeams.wKind = 4;
    g_engCursorState.wStyleId = 12;
    Run();
    EXPECT_EQ(LastValue("StyTreeFindNode"), 12);
    EXPECT_EQ(LastValue("CUAManager::NotifyContext"), (2 << 24) | 1) << "mode 2, the node's kind 1";
    Run();
    EXPECT_EQ(LastValue("CUAManager::NotifyContext"), -1) << "same window, same style";
    EXPECT_EQ(LastValue("CUAManager::Notice"), -1) << "the context number was stored";
    g_engCursorState.wStyleId = 0;
    Run();
    EXPECT_EQ(LastValue("CUAManager::NotifyContext"), 2 << 24) << "the style went: kind 0";

    // A box kind: its detail is the edited box's kind byte; no box, no report.
    g_appContext.hWndReported = nullptr;
    g_fmtContextSeams.wKind = 0xDF;
    Run();
    EXPECT_EQ(LastValue("CUAManager::NotifyContext"), -1) << "no box is edited";
    ENGEDITEDBOX box{3, 0};
    g_eng.pEditedBox = &box;
    g_gfxSeams.nEditMode = 1;
    g_appContext.hWndReported = nullptr;
    Run();
    EXPECT_EQ(LastValue("CUAManager::NotifyContext"), (3 << 24) | (3 << 16) | 0xDF);
}

}   // namespace
