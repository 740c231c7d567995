// doctempl_test.cpp: the application's document template makes new documents with their
// frames and views, opens files once, and refuses files it cannot read without leaving a
// document behind.
#include "platform/afx/archive.h"
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/file.h"
#include "platform/afx/frame.h"
#include "platform/afx/view.h"
#include "platform/afx/winapp.h"
#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A document whose whole content is one string, so a file's round trip can be checked by comparing
// m_strNote. The template is given only its runtime class and creates it from that, which is why
// it needs DECLARE_DYNCREATE.
class CNoteDoc : public CDocument {
    DECLARE_DYNCREATE(CNoteDoc)
public:
    CString m_strNote;
    // One routine serves both directions, with IsStoring choosing. What it reads has to match the
    // single CString that the open test writes by hand.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strNote;
        else
            ar >> m_strNote;
    }
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

class CNoteView : public CView {
    DECLARE_DYNCREATE(CNoteView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CNoteView, CView)

class CNoteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CNoteFrame)
};
IMPLEMENT_DYNCREATE(CNoteFrame, CFrameWnd)

class CNoteApp : public CWinApp {
public:
    DECLARE_MESSAGE_MAP()
};

// Routes ID_FILE_NEW to the base class's OnFileNew. Without this entry OnCmdMsg would find no
// handler in this map, and the tests' New commands rely on it.
BEGIN_MESSAGE_MAP(CNoteApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
END_MESSAGE_MAP()

constexpr UINT kIdNoteResource = 7;              // no resource text: the defaults apply

// Counts by walking the positions, as GetNextDoc moves pos on and leaves it null after the last
// document. The limit of 100 ends the walk even if the positions never run out.
int CountDocs(const CDocTemplate& t)
{
    int n = 0;
    for (POSITION pos = t.GetFirstDocPosition(); pos != nullptr && n < 100; t.GetNextDoc(pos))
        ++n;
    return n;
}

TEST(CDocTemplate, NewDocumentsGetFramesViewsAndNumberedTitles)
{
    CNoteApp app;
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(kIdNoteResource, RUNTIME_CLASS(CNoteDoc),
                                                         RUNTIME_CLASS(CNoteFrame), RUNTIME_CLASS(CNoteView));
    app.AddDocTemplate(pTemplate);
    ASSERT_TRUE(app.OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr));
    ASSERT_TRUE(app.OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(CountDocs(*pTemplate), 2);
    // GetNextDoc returns the document at pos and advances it, so two calls give the two documents
    // in the order they were made, as the numbered titles confirm.
    POSITION pos = pTemplate->GetFirstDocPosition();
    CDocument* pFirst = pTemplate->GetNextDoc(pos);
    CDocument* pSecond = pTemplate->GetNextDoc(pos);
    EXPECT_STREQ(pFirst->GetTitle(), "Untitled1");
    EXPECT_STREQ(pSecond->GetTitle(), "Untitled2");
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CNoteDoc)));
    POSITION posView = pFirst->GetFirstViewPosition();
    CView* pView = pFirst->GetNextView(posView);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CNoteView)));
    CFrameWnd* pFrame = pView->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_TRUE(pFrame->IsWindowVisible());

    // Closing the frame closes its document, which leaves the template.
    pFrame->SendMessage(WM_CLOSE);
    // Two documents less the closed one leaves 1. The pointers to the first document, its view and
    // its frame are not used after the close.
    EXPECT_EQ(CountDocs(*pTemplate), 1);
}

TEST(CDocTemplate, OpensAFileOnceAndRefusesWhatItCannotRead)
{
    PlatMsgBoxReset();
    const std::string strPath = PathJoin(TestHome(), "note.qmd");
    {
        // The inner block matters: at its end the archive is destroyed before the file, being
        // declared after it, so buffered data is written out and the file closed before the
        // application opens it.
        CFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("remember");
    }
    CNoteApp app;
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(kIdNoteResource, RUNTIME_CLASS(CNoteDoc),
                                                         RUNTIME_CLASS(CNoteFrame), RUNTIME_CLASS(CNoteView));
    app.AddDocTemplate(pTemplate);
    CNoteDoc* pDoc = static_cast<CNoteDoc*>(app.OpenDocumentFile(strPath.c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->m_strNote, "remember");
    EXPECT_STREQ(pDoc->GetTitle(), "note.qmd");
    EXPECT_EQ(app.OpenDocumentFile(strPath.c_str()), pDoc);          // the open one, not a copy
    EXPECT_EQ(CountDocs(*pTemplate), 1);

    EXPECT_EQ(app.OpenDocumentFile(PathJoin(TestHome(), "absent.qmd").c_str()), nullptr);
    // Still 1: the failed open added no document, and the one already open stays.
    EXPECT_EQ(CountDocs(*pTemplate), 1);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);                                // the one report of the missing file
    EXPECT_NE(PlatMsgBoxRecords(1)[0].strText.find("absent.qmd"), std::string::npos);
    PlatMsgBoxReset();
}

} // namespace
