// caretcontext_test.cpp: the caret moved by the program's own commands into each kind of text:
// the move asks for the context check, and the check (the idle job) stores the editing context
// in the window's context record, tells the assistant the context's name and switches the
// context bar to the context's bar.
#include "typedlistfixture.h"

#include "bars/bartable.h"
#include "cmdnumbers.h"
#include "core/appstate.h"
#include "core/bartabletest.h"
#include "core/ctxchange.h"
#include "core/idleseams.h"
#include "docwnd/contextmenu.h"
#include "engine/ctxseams.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "frame/assistant/vantelmgr.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "graphics/boxend.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "support/fakeguide.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace caretcontext_e2e {

// The header family's commands (unnamed in the command table), with 1: make the text.
constexpr WORD kCmdHeaderA = 0x00CF;
constexpr WORD kCmdFooterA = 0x00D1;
constexpr WORD kCmdWatermarkA = 0x00D3;
constexpr WORD kCmdEndnoteCreate = 0x00D6;
constexpr LONG kCreate = 1;
// The context bar's record before any context was shown.
constexpr WORD kNoBar = 0xFFFF;

// A typed document with the assistant's panel up (the fake component), a personal template to
// hold the context bars and start-up over, so that the context check switches the bars and
// tells the panel.
class CaretContext : public TypedListTest {
protected:
    void SetUp() override
    {
        TypedListTest::SetUp();
        m_fWasStarting = g_fAppStartupUnfinished;
        g_fAppStartupUnfinished = FALSE;
        g_appContext = APPCONTEXTSTATE{kAppBarKindNone, 0, 0, 0, nullptr, 0, FALSE, FALSE};
        FakeGuideReset();
        FakeGuidePublish();
        m_pManager = std::make_unique<CVantelManager>();
        ASSERT_TRUE(m_pManager->ready);
        BarTestDropBarTable();
        m_pArea = newPrefixArea();
        m_wStore = WdsDataStoreOpenPFA(m_pArea, nullptr, kWdsModeRead | kWdsModeWrite);
        ASSERT_NE(m_wStore, 0);
        m_savedSlot = EngDocSlotTable()[kEngSlotDefault];
        EngDocSlotTable()[kEngSlotDefault].wDataStore = m_wStore;
        m_links.slot = 3;
        m_info.binding = &m_links;
        FrmSetCurDocWndInfo(&m_info);
        ASSERT_EQ(Typed("Body text.|"), 0);
    }
    void TearDown() override
    {
        m_pManager.reset();
        FakeGuideUnpublish();
        FrmSetCurDocWndInfo(nullptr);
        BarTestDropBarTable();
        EngDocSlotTable()[kEngSlotDefault] = m_savedSlot;
        if (m_wStore != 0)
            (void)WdsDataStoreClose(m_wStore);
        if (m_pArea != nullptr)
            freePrefixArea(m_pArea);
        g_eng.doc.bDocMode &= BYTE(~kEngDocModeWeb);
        g_appContext = APPCONTEXTSTATE{kAppBarKindNone, 0, 0, 0, nullptr, 0, FALSE, FALSE};
        g_appIdleRequests.fContextChanged = FALSE;
        g_fAppStartupUnfinished = m_fWasStarting;
        TypedListTest::TearDown();
    }
    // The idle job, as the idle loop runs it when a command asked for it.
    static void IdleContextCheck()
    {
        if (g_appIdleRequests.fContextChanged)
            AppContextChanged();
    }
    static WORD StoredContext() { return WORD(FrmCurDocWndInfo()->binding->featureContext & 0xFFFF); }
    static WORD BarContext()
    {
        const BARINFO& bar = BarTable().aBars[kBarPropertySlot];
        return bar.fCreated != 0 ? bar.wContext : kNoBar;
    }
    // The names told to the panel since the last call.
    static std::vector<std::string> Told()
    {
        std::vector<std::string> v = FakeGuideCalls({"Notify"});
        g_fakeGuide.calls.clear();
        return v;
    }
    BarComScope m_com;
    PFXAREA* m_pArea = nullptr;
    WORD m_wStore = 0;
    DOCSLOT m_savedSlot{};
    std::unique_ptr<CVantelManager> m_pManager;
    DOCWNDINFO m_info{};       // the document window's record and its slot binding
    DOCWNDLINKS m_links{};
    BOOL m_fWasStarting = FALSE;
};

struct CaretPlace {
    const char* name;
    std::function<void()> go;     // the commands that take the caret there
    WORD wContext;                // the context stored and told
    const char* pszTold;          // the name the panel hears (nullptr: nothing told)
    WORD wBar;                    // the context bar shown afterwards
};

int Send(WORD wCommand, LONG l) { return TestSendCommandNumber(wCommand, {l}); }
void Out() { ASSERT_EQ(TestSendCommand("SubstructureExit"), 0); }

TEST_F(CaretContext, EachKindOfTextGetsItsContextItsNameAndItsBar)
{
    const CaretPlace places[] = {
        {"a footnote", [] { ASSERT_EQ(TestSendCommand("FootnoteCreate"), 0); }, 6, "Footnote", 6},
        {"back in the main text", [] { Out(); }, 0, "Main", 0},
        {"an endnote: the notes' bar", [] { ASSERT_EQ(TestSendCommandNumber(kCmdEndnoteCreate), 0); }, 7, "Endnote", 6},
        {"a header", [] { Out(); ASSERT_EQ(Send(kCmdHeaderA, kCreate), 0); }, 4, "Header", 4},
        {"a footer: the headers' bar", [] { Out(); ASSERT_EQ(Send(kCmdFooterA, kCreate), 0); }, 5, "Footer", 4},
        {"a watermark", [] { Out(); ASSERT_EQ(Send(kCmdWatermarkA, kCreate), 0); }, 9, "Watermark", 9},
        {"a comment", [] { Out(); ASSERT_EQ(TestSendCommand("CommentCreate"), 0); }, 10, "Comment", 10},
        {"a table cell", [] {
             Out();
             ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
             ASSERT_EQ(TestSendCommand("TableCreate", {2, 1}), 0);
         }, 2, "Table", 2},
        {"out of the table", [] { ASSERT_EQ(TestSendCommand("PosDocBottom"), 0); }, 0, "Main", 0},
        {"a text box's text: its bar, no name told",
         [] { ASSERT_EQ(TestSendCommand("TextBoxCreate"), 0); }, 46, nullptr, 46},
        {"the box's text left: the box stays edited, with the box's context and bar",
         [] { Out(); }, 3, "Box", 3},
        {"the box ended by BoxEnd: the main text's context and bar", [] {
             ASSERT_EQ(Send(kCmdBoxEnd, 1), 0);
         }, 0, "Main", 0},
        {"a floating cell: the table's context, told as a floating cell", [] {
             ASSERT_EQ(TestTypeText("Total: "), 0);
             ASSERT_EQ(TestSendCommand("FloatingCellCreate"), 0);
             ASSERT_EQ(TestSendCommand("FloatingCellEdit"), 0);
             ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0) << "the caret is in the floating cell";
         }, 2, "FloatingCell", 2},
        {"an equation's content: the equation editor, which has no bar of its own", [] {
             ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
             ASSERT_EQ(TestSendCommandNumber(kCmdEquationCreate), 0);
         }, 1, "EquationEditor", 2},
        {"the equation closed", [] { VwCloseSubdocFromMenu(); }, 0, "Main", 0},
    };
    for (const CaretPlace& p : places) {
        SCOPED_TRACE(p.name);
        g_fakeGuide.calls.clear();
        p.go();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(g_appIdleRequests.fContextChanged) << "the move asks for the context check";
        IdleContextCheck();
        EXPECT_EQ(StoredContext(), p.wContext);
        EXPECT_EQ(g_appContext.wBarKind, p.wContext);
        const std::vector<std::string> told = Told();
        if (p.pszTold == nullptr) {
            EXPECT_TRUE(told.empty());
        } else {
            ASSERT_FALSE(told.empty());
            EXPECT_EQ(told.back(), std::string("Notify(0,QMFeature,") + p.pszTold + ")");
        }
        EXPECT_EQ(BarContext(), p.wBar);
    }
}

// A list typed with its marker and Tab is an outline: its paragraph has the outline's context
// and bar; the paragraph before it has the main text's again.
TEST_F(CaretContext, AnOutlineParagraphHasTheOutlineContext)
{
    ASSERT_EQ(Typed("1."), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("First item"), 0);
    ASSERT_NE(g_eng.wCurOutline, 0) << "the marker and Tab started an outline";
    g_appIdleRequests.fContextChanged = TRUE;   // as the typing's redraw asks for it
    IdleContextCheck();
    EXPECT_EQ(StoredContext(), 8);
    EXPECT_EQ(BarContext(), 8);
    std::vector<std::string> told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "Notify(0,QMFeature,Outline)");
    EXPECT_EQ(g_engCtxSeams.bContextFlags & 0x01, 0x01) << "the context flag of a list paragraph";

    ASSERT_EQ(Command("PosDocTop"), 0);
    EXPECT_TRUE(g_appIdleRequests.fContextChanged) << "the move asks for the context check";
    IdleContextCheck();
    EXPECT_EQ(StoredContext(), 0);
    EXPECT_EQ(BarContext(), 0);
    told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "Notify(0,QMFeature,Main)");
    EXPECT_EQ(g_engCtxSeams.bContextFlags & 0x01, 0);
}

// Selecting text gives the selected-text context and shows the selection's own bar, named for
// it; ending the selection brings the text bar back.
TEST_F(CaretContext, SelectedTextShowsTheSelectionBar)
{
    const auto shownName = [] {
        std::string s;
        for (const WCHAR16* p = BarTable().aBars[kBarPropertySlot].szName; *p != 0; ++p)
            s.push_back(char(*p));
        return s;
    };
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    IdleContextCheck();
    ASSERT_EQ(BarContext(), 0);
    EXPECT_EQ(shownName(), "Property Bar: Text");
    (void)Told();

    ASSERT_EQ(TestSendCommand("SelectWordNext"), 0);
    EXPECT_TRUE(g_appIdleRequests.fContextChanged) << "the selection asks for the context check";
    IdleContextCheck();
    EXPECT_EQ(StoredContext(), 12);
    EXPECT_EQ(BarContext(), 12);
    EXPECT_EQ(shownName(), "Property Bar: Selection");
    const WORD wPersonal = EngDocSlotTable()[kEngSlotDefault].wDataStore;
    EXPECT_EQ(BarTable().aBars[kBarPropertySlot].wResource,
              WdsGetID(wPersonal, kQmidBarResourceType, BarTable().aBars[kBarPropertySlot].szName, -1))
        << "the bar shown is the template's copy of the selection bar";
    std::vector<std::string> told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "Notify(0,QMFeature,SelectedText)");

    ASSERT_EQ(TestSendCommand("SelectOff"), 0);
    g_appIdleRequests.fContextChanged = TRUE;
    IdleContextCheck();
    EXPECT_EQ(StoredContext(), 0);
    EXPECT_EQ(BarContext(), 0);
    EXPECT_EQ(shownName(), "Property Bar: Text");
}

// A web document's own text has the web context and bar; the assistant hears it as the main
// text. A comment in it keeps the comment's context.
TEST_F(CaretContext, AWebDocumentHasItsOwnContext)
{
    g_eng.doc.bDocMode |= kEngDocModeWeb;
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    EXPECT_TRUE(g_appIdleRequests.fContextChanged);
    IdleContextCheck();
    EXPECT_EQ(StoredContext(), 19);
    EXPECT_EQ(BarContext(), 19);
    const std::vector<std::string> told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "Notify(0,QMFeature,Main)");
    ASSERT_EQ(TestSendCommand("CommentCreate"), 0);
    IdleContextCheck();
    EXPECT_EQ(StoredContext(), 10);
    EXPECT_EQ(BarContext(), 10);
}

}  // namespace caretcontext_e2e
