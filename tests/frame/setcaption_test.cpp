// setcaption_test.cpp: the caption walk: the current document window takes the caption of the
// first frame whose view shows its document (or the document its sub-document belongs to),
// passing frames of other documents, frames without a view and frames without a caption.
#include "frame/setcaption.h"

#include "frame/docframestage.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SetCaption : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stage.Ok());
        m_hWasCurrent = g_eng.hDocCurrent;
        m_hWasParent = g_eng.doc.hParent;
        m_other.hDoc = &m_otherDoc;
        m_main.hDoc = &m_mainDoc;
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = m_hWasCurrent;
        g_eng.doc.hParent = m_hWasParent;
        FrmSetCurDocWndInfo(nullptr);
        for (DOCWNDINFO& info : m_infos)
            m_stage.Remove(info.frameWnd);
        FrmWndExtraReset();
    }
    // A document frame with the caption, whose record's view is pView (null: none); frames are
    // walked in the order they are made.
    DOCWNDINFO* Frame(const char* pszCaption, VIEWSTATE* pView)
    {
        DOCWNDINFO& info = m_infos[m_cFrames];
        info.view = pView;
        EXPECT_NE(m_stage.Add(&info, pszCaption), nullptr);
        ++m_cFrames;
        return &info;
    }
    static std::string Caption(const DOCWNDINFO* pInfo)
    {
        char sz[64] = "";
        GetWindowTextA(pInfo->frameWnd, sz, int(sizeof sz));
        return sz;
    }

    CDocFrameStage m_stage;
    DOCSTATE m_mainDoc{};
    DOCSTATE m_otherDoc{};
    DOCSTATE m_subDoc{};
    VIEWSTATE m_main{};
    VIEWSTATE m_other{};
    DOCWNDINFO m_infos[6]{};
    int m_cFrames = 0;
    DOCSTATE* m_hWasCurrent = nullptr;
    DOCSTATE* m_hWasParent = nullptr;
};

TEST_F(SetCaption, TheCurrentWindowTakesTheCaptionOfAFrameOfItsDocument)
{
    // The walk takes the client's order, the newest frame first: it meets the current window
    // (no caption), the other document's frame, the unviewed one, then the two of the document.
    Frame("Report.qm:2", &m_main);
    Frame("Report.qm", &m_main);
    Frame("Unviewed.qm", nullptr);
    Frame("Other.qm", &m_other);
    DOCWNDINFO* pCurrent = Frame("", &m_main);
    FrmSetCurDocWndInfo(pCurrent);
    g_eng.hDocCurrent = &m_mainDoc;
    g_eng.doc.hParent = nullptr;
    CSetCaptionEnumerator walk;
    walk.SetCaptions();
    EXPECT_EQ(Caption(pCurrent), "Report.qm") << "the first captioned frame of the document";
    EXPECT_EQ(walk.m_fIncludeInPlace, 1) << "frames active in place are walked too";
}

TEST_F(SetCaption, ASubdocumentsWindowTakesTheCaptionOfItsDocumentsFrame)
{
    Frame("Report.qm", &m_main);
    DOCWNDINFO* pCurrent = Frame("", &m_other);
    FrmSetCurDocWndInfo(pCurrent);
    // The box text being edited belongs to the main document.
    g_eng.hDocCurrent = &m_subDoc;
    g_eng.doc.hParent = &m_mainDoc;
    CSetCaptionEnumerator walk;
    walk.SetCaptions();
    EXPECT_EQ(Caption(pCurrent), "Report.qm");
}

TEST_F(SetCaption, NothingChangesWithoutACurrentDocumentOrAFrameOfIt)
{
    Frame("Other.qm", &m_other);
    DOCWNDINFO* pCurrent = Frame("", &m_main);
    FrmSetCurDocWndInfo(pCurrent);
    g_eng.hDocCurrent = nullptr;
    CSetCaptionEnumerator none;
    none.SetCaptions();
    EXPECT_EQ(Caption(pCurrent), "");

    g_eng.hDocCurrent = &m_mainDoc;
    g_eng.doc.hParent = nullptr;
    CSetCaptionEnumerator walk;
    walk.SetCaptions();
    EXPECT_EQ(Caption(pCurrent), "") << "only a frame of another document has a caption";
}

}  // namespace
