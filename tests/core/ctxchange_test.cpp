// ctxchange_test.cpp: what a change of editing context tells the bars and the assistant, as the
// sequence of calls it makes.
#include "core/bartabletest.h"
#include "support/gfxeditmode.h"
#include "core/seamnames.h"
#include "core/startdoc.h"

#include "codes/seams.h"
#include "core/appstate.h"
#include "core/ctxchange.h"
#include "core/dispatch.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/cmdseams.h"
#include "frame/assistant/vantelmgr.h"
#include "graphics/seams.h"
#include "sgml/seams.h"
#include "support/fakeguide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sub-document kinds of the text the cursor is in (DOCSTATE::wContextKind).
constexpr WORD kSubDocEndnote = 2;
constexpr WORD kSubDocHeaderA = 3;
constexpr WORD kSubDocFooterA = 5;
constexpr WORD kSubDocWatermarkA = 7;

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
    std::unique_ptr<CVantelManager> m_pManager;
    BOOL m_fWasStarting = FALSE;
    // A manager whose component is the fake, its start-up calls forgotten.
    void MakeManager()
    {
        FakeGuideReset();
        FakeGuidePublish();
        m_pManager = std::make_unique<CVantelManager>();
        ASSERT_TRUE(m_pManager->ready);
        g_fakeGuide.calls.clear();
    }
    void SetUp() override
    {
        // The bars switch as in a process still starting: the test has no menu resources, and
        // once start-up has ended a menu that cannot be loaded is reported in a message box
        // (a test run before in the same process may have ended it).
        m_fWasStarting = g_fAppStartupUnfinished;
        g_fAppStartupUnfinished = TRUE;
        m_docWnd.Attach();
        m_links.slot = 3;
        m_docWnd.m_info.binding = &m_links;
        m_docWnd.m_info.assistantDoc = 7;
        g_eng.pDocCur = &g_eng.doc;
        g_eng.doc.bDocMode = 0;
        g_eng.doc.bTableState = 0;
        g_appContext = APPCONTEXTSTATE{};
        g_engCursorState = CURSORSTATE{};
        g_eng.doc.wContextKind = 0;
        g_ctxSent.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        if (m_pManager) {
            m_pManager.reset();
            FakeGuideUnpublish();
        }
        BarTestDropBarTable();
        g_eng.pDocCur = nullptr;
        g_eng.pEditedBox = nullptr;
        g_eng.doc.wContextKind = 0;
        g_eng.doc.bTableState = 0;
        g_eng.doc.bDocMode = 0;
        g_stySeams = STYSEAMS{};
        g_sgcSeams = SGCSEAMS{};
        g_gfxSeams = GFXSEAMS{};
        TestSetGraphicEditMode(0);
        g_appContext = APPCONTEXTSTATE{};
        g_engCursorState = CURSORSTATE{};
        m_docWnd.Detach();
        g_fAppStartupUnfinished = m_fWasStarting;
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
    // Whether a run switched the bars: the switch restores the toolbars of a table that has not
    // been restored, so the table is marked unrestored before the run.
    static bool RunSwitchesBars()
    {
        BarTable().fRestored = 0;
        Run();
        return BarTable().fRestored != 0;
    }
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
    g_eng.doc.wContextKind = kSubDocHeaderA;
    EXPECT_TRUE(RunSwitchesBars());
    EXPECT_EQ(g_appContext.wBarKind, 4) << "the kind the bars were switched to";
    EXPECT_EQ(m_links.featureContext & 0xFFFF, 4u) << "the window's context record holds the kind";
    EXPECT_FALSE(RunSwitchesBars()) << "the same kind and slot";
    m_links.slot = 5;
    EXPECT_TRUE(RunSwitchesBars()) << "another document slot";
    g_eng.doc.wContextKind = kSubDocWatermarkA;
    EXPECT_TRUE(RunSwitchesBars()) << "another kind";
    EXPECT_EQ(g_appContext.wBarKind, 9);
    // An SGML document without its editing: the SGML command, every time until editing begins.
    g_sgcSeams.fSgmlDocument = TRUE;
    Run();
    EXPECT_EQ(g_ctxSent, std::vector<WORD>{kCmdSgmlEnter});
    g_sgcSeams.fEditingActive = TRUE;
    Run();
    EXPECT_EQ(g_ctxSent.size(), 1u);
    // Without the window's slot nothing happens.
    m_docWnd.m_info.binding = nullptr;
    g_eng.doc.wContextKind = kSubDocFooterA;
    EXPECT_FALSE(RunSwitchesBars());
    EXPECT_EQ(Run(), std::vector<std::string>{});
}

// With the assistant manager: the panel document selected for a new context number, the
// document's class and the kind told by name, kind 19 told as 0 ("Main") and a table cell's text
// in a floating cell as 51 ("FloatingCell").
TEST_F(ContextChangeTest, TheAssistantHearsTheClassAndTheKind)
{
    MakeManager();
    struct ROW {
        const char* name;
        WORD wSubDoc;
        BYTE bDocMode;
        BYTE bTable;
        std::vector<std::string> told;
    } rows[] = {
        {"a table cell", 0, 0, kEngTableIn, {"Notify(0,QMFeature,QMDocument)", "Notify(0,QMFeature,Table)"}},
        {"an endnote of a web document", kSubDocEndnote, kEngDocModeWeb, 0,
         {"Notify(0,QMFeature,InternetPublisher)", "Notify(0,QMFeature,Endnote)"}},
        {"a web document's main text is kind 19, told as 0", 0, kEngDocModeWeb, 0, {"Notify(0,QMFeature,Main)"}},
        {"no class packet", kSubDocEndnote, 0, 0, {"Notify(0,QMFeature,QMDocument)", "Notify(0,QMFeature,Endnote)"}},
        {"a floating cell", 0, 0, kEngTableFloatingCell, {"Notify(0,QMFeature,FloatingCell)"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.wContextKind = row.wSubDoc;
        g_eng.doc.bDocMode = row.bDocMode;
        g_eng.doc.bTableState = row.bTable;
        g_fakeGuide.calls.clear();
        Run();
        EXPECT_EQ(FakeGuideCalls({"Notify"}), row.told);
    }
    m_docWnd.m_info.assistantDoc = 8;
    g_fakeGuide.calls.clear();
    Run();
    EXPECT_EQ(FakeGuideCalls({"SelectDocument", "OpenDocument"}), std::vector<std::string>{"SelectDocument(8)"})
        << "a new context number";
    g_fakeGuide.calls.clear();
    Run();
    EXPECT_TRUE(FakeGuideCalls({"SelectDocument", "OpenDocument"}).empty()) << "the same context number";
}

// The style at the cursor: looked up in a new window; a box kind carries the edited box's kind
// byte and, while a graphic is edited, is told as an editing notice; no box, no report.
TEST_F(ContextChangeTest, TheStyleAtTheCursorIsReportedWhenItChanges)
{
    MakeManager();
    m_pManager->docFresh = FALSE;
    g_eng.doc.wContextKind = kSubDocHeaderA;
    g_engCursorState.wStyleId = 12;
    Run();
    EXPECT_EQ(LastValue("StyTreeFindNode"), 12);
    EXPECT_TRUE(FakeGuideCalls({"PutPositionText"}).empty()) << "the node's kind 1 is no element code";

    // A box style: its node's kind is a box kind.
    g_engCursorState.wStyleId = 13;
    g_stySeams.nNodeKind = 0xDF;
    g_appContext.hWndReported = nullptr;
    g_fakeGuide.calls.clear();
    Run();
    EXPECT_TRUE(FakeGuideCalls({"PutPositionText"}).empty()) << "no box is edited";
    ENGEDITEDBOX box{3, 0};
    g_eng.pEditedBox = &box;
    TestSetGraphicEditMode(1);
    g_appContext.hWndReported = nullptr;
    Run();
    EXPECT_EQ(FakeGuideCalls({"PutPositionText"}), std::vector<std::string>{"PutPositionText2()"});
}

}   // namespace
