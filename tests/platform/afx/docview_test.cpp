// docview_test.cpp: a frame with a view of a document: commands go view, document, frame,
// application; the document reads and writes itself through Serialize; closing the frame
// asks to save and takes the view and the document with it.
#include "platform/afx/archive.h"
#include "platform/afx/doc.h"
#include "platform/afx/frame.h"
#include "platform/afx/view.h"
#include "platform/afx/winapp.h"
#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds a real frame, view and document in SetUp and checks how they cooperate mostly through a
// shared trace. Handlers, update hooks and destructors append short strings to g_log, and tests
// compare the whole vector, so the order of calls and the absence of a call both count. Tests that
// measure an action clear the log just before it. The save and load tests look instead at the
// document's fields and at the message boxes recorded by the PlatMsgBox functions. Frame and
// document are made with new and go away when the frame's window closes, not through a delete in
// the fixture.
std::vector<std::string> g_log;

constexpr UINT kIdView = 1001;
constexpr UINT kIdDoc = 1002;
constexpr UINT kIdFrame = 1003;
constexpr UINT kIdApp = 1004;
constexpr UINT kIdBoth = 1005;                   // the view's and the document's
// No message map here lists this number, so sending it has to leave the log empty.
constexpr UINT kIdNone = 1006;

class CTestDoc : public CDocument {
public:
    CString m_strText;
    LONG m_nValue = 0;
    ~CTestDoc() override { g_log.push_back("doc deleted"); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // Text first, then number. The loading branch below must extract in the same order and
            // with the same types, because the archive stores bare values without field names.
            ar << m_strText << m_nValue;
            return;
        }
        ar >> m_strText >> m_nValue;
    }
    // Returns the reused document object to its blank state. The save test depends on this for the
    // empty text after OnNewDocument, and the unreadable-file test for losing the text "before".
    void DeleteContents() override
    {
        m_strText.Empty();
        m_nValue = 0;
    }
    void OnDocCommand() { g_log.push_back("doc"); }
    void OnBoth() { g_log.push_back("doc both"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(kIdDoc, OnDocCommand)
    ON_COMMAND(kIdBoth, OnBoth)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    ~CTestView() override { g_log.push_back("view deleted"); }
    void OnDraw(CDC*) override {}
    // The base version is not called. In MFC it would go on to OnUpdate, which would add an
    // "update 0" entry to the log that the first test compares exactly.
    void OnInitialUpdate() override { g_log.push_back("initial update"); }
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { g_log.push_back("update " + std::to_string(lHint)); }
    void OnViewCommand() { g_log.push_back("view"); }
    void OnBoth() { g_log.push_back("view both"); }
    DECLARE_MESSAGE_MAP()
};

// Lets the frame create the view from its runtime class; the fixture only names the class and
// never constructs a view itself.
IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(kIdView, OnViewCommand)
    ON_COMMAND(kIdBoth, OnBoth)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
public:
    ~CTestFrame() override { g_log.push_back("frame deleted"); }
    void OnFrameCommand() { g_log.push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(kIdFrame, OnFrameCommand)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    void OnAppCommand() { g_log.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(kIdApp, OnAppCommand)
END_MESSAGE_MAP()

// An application with one frame showing one document.
class CDocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before anything is built, so the "initial update" entry made during SetUp is
        // still there for the first test to check.
        g_log.clear();
        PlatMsgBoxReset();
        m_pDoc = new CTestDoc;
        // The closing test searches the save prompt for this title.
        m_pDoc->SetTitle("Untitled");
        // Carries the view class and the document into Create, which makes the view and ties it to
        // that document.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        context.m_pCurrentDoc = m_pDoc;
        m_pFrame = new CTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
        // Kept apart from the frame object, which is deleted when its window is closed. The handle
        // can still be tested afterwards, while m_pFrame would be dangling.
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->InitialUpdateFrame(m_pDoc, /*bMakeVisible=*/FALSE);
        m_pView = static_cast<CTestView*>(m_pFrame->GetActiveView());
    }
    void TearDown() override
    {
        // The closing test has already destroyed the window, so only the saved handle is consulted
        // here.
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        PlatMsgBoxReset();
        // Destroying the frame runs destructors that write to the log, hence the second clearing.
        g_log.clear();
    }

    CTestApp m_app;
    CTestDoc* m_pDoc = nullptr;
    CTestFrame* m_pFrame = nullptr;
    CTestView* m_pView = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(CDocViewTest, FrameMakesTheViewAndTheViewKnowsItsDocument)
{
    ASSERT_NE(m_pView, nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"initial update"}));
    EXPECT_EQ(m_pView->GetDocument(), m_pDoc);
    EXPECT_EQ(m_pView->GetParentFrame(), m_pFrame);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), m_pDoc);
    // GetNextView returns the view at pos and advances pos, so a null pos after one call shows
    // that the document has exactly one view.
    POSITION pos = m_pDoc->GetFirstViewPosition();
    EXPECT_EQ(m_pDoc->GetNextView(pos), m_pView);
    EXPECT_EQ(pos, nullptr);
    CRect rectView;
    m_pView->GetClientRect(&rectView);
    CRect rectFrame;
    m_pFrame->GetClientRect(&rectFrame);
    EXPECT_EQ(rectView.Size(), rectFrame.Size());          // the view fills the frame
}

TEST_F(CDocViewTest, CommandsGoViewDocumentFrameApplication)
{
    struct ROW { const char* name; UINT nID; std::vector<std::string> log; };
    // The kIdBoth row expects "view both" alone: the first handler found ends the routing, and the
    // document's handler for the same number does not run.
    const ROW rows[] = {
        {"view", kIdView, {"view"}},
        {"document", kIdDoc, {"doc"}},
        {"frame", kIdFrame, {"frame"}},
        {"application", kIdApp, {"app"}},
        {"view before document", kIdBoth, {"view both"}},
        {"nobody", kIdNone, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_log.clear();
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(r.nID, 0), 0);
        EXPECT_EQ(g_log, r.log);
    }
}

TEST_F(CDocViewTest, UpdateAllViewsSkipsTheSender)
{
    g_log.clear();
    // With no sender the view is told, giving "update 3". The second call names the only view as
    // the sender, so "update 4" must not appear.
    m_pDoc->UpdateAllViews(nullptr, 3);
    m_pDoc->UpdateAllViews(m_pView, 4);
    EXPECT_EQ(g_log, (std::vector<std::string>{"update 3"}));
}

TEST_F(CDocViewTest, ClosingAModifiedDocumentAsksFirst)
{
    m_pDoc->SetModifiedFlag();
    // The answer has to be queued before WM_CLOSE, because the prompt is raised and answered
    // inside that SendMessage call.
    PlatMsgBoxQueueAnswer(IDCANCEL);
    g_log.clear();
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(m_hFrame));                       // cancelled: everything stays
    EXPECT_TRUE(g_log.empty());
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_NE(PlatMsgBoxRecords(1)[0].strText.find("Untitled"), std::string::npos);

    PlatMsgBoxQueueAnswer(IDNO);
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(m_hFrame));
    // The document goes last, after the view that refers to it. From here on m_pView, m_pFrame and
    // m_pDoc all dangle.
    EXPECT_EQ(g_log, (std::vector<std::string>{"view deleted", "frame deleted", "doc deleted"}));
}

TEST_F(CDocViewTest, SavesAndReadsBackThroughSerialize)
{
    const std::string strPath = PathJoin(TestHome(), "docview.qmd");
    m_pDoc->m_strText = "contents";
    m_pDoc->m_nValue = 42;
    m_pDoc->SetModifiedFlag();
    ASSERT_TRUE(m_pDoc->OnSaveDocument(strPath.c_str()));
    EXPECT_FALSE(m_pDoc->IsModified());

    // Empties the document first, so that the values checked after opening can only have come from
    // the file.
    ASSERT_TRUE(m_pDoc->OnNewDocument());
    EXPECT_STREQ(m_pDoc->m_strText, "");
    ASSERT_TRUE(m_pDoc->OnOpenDocument(strPath.c_str()));
    EXPECT_STREQ(m_pDoc->m_strText, "contents");
    EXPECT_EQ(m_pDoc->m_nValue, 42);
    EXPECT_FALSE(m_pDoc->IsModified());
    m_pDoc->SetPathName(strPath.c_str());
    EXPECT_STREQ(m_pDoc->GetTitle(), "docview.qmd");
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

TEST_F(CDocViewTest, UnreadableFilesAreReportedAndLeaveTheDocumentEmpty)
{
    const std::string strShort = PathJoin(TestHome(), "short.qmd");
    // The literal is in two pieces because a, b and c are hex digits and would otherwise be read
    // as part of the \x08 escape.
    std::ofstream(strShort, std::ios::binary) << std::string("\x08" "abc", 4);     // says 8 bytes, holds 3
    struct ROW { const char* name; std::string path; };
    const ROW rows[] = {
        {"missing file", PathJoin(TestHome(), "missing.qmd")},
        {"file cut short", strShort},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PlatMsgBoxReset();
        // Refilled for each row, so text surviving a failed open would show up.
        m_pDoc->m_strText = "before";
        EXPECT_FALSE(m_pDoc->OnOpenDocument(r.path.c_str()));
        EXPECT_EQ(PlatMsgBoxCount(), 1u);
        EXPECT_NE(PlatMsgBoxRecords(1)[0].strText.find(r.path), std::string::npos) << PlatMsgBoxRecords(1)[0].strText;
    }
    EXPECT_STREQ(m_pDoc->m_strText, "");
}

} // namespace
