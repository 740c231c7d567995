// subdocstate_test.cpp: the area's shown state and height as the frame lays them out, and the
// sub-document state that the bars leave and enter again.
#include "featbarfixture.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/featbar/subdocstate.h"

namespace {

RECT InFrame(HWND h, HWND hFrame)
{
    RECT rc{};
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, hFrame, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

TEST_F(FeatBarTest, TheAreaIsLaidOutAgainOnlyWhenItsShownStateChanges)
{
    ASSERT_EQ(Show(902, RecordingBarProc<1>, 0), 1);
    RECT rcClient{};
    GetClientRect(m_hFrame, &rcClient);
    const RECT rcLaid = InFrame(Area(), m_hFrame);
    EXPECT_EQ(rcLaid.right - rcLaid.left, rcClient.right) << "the layout gave it the frame's width";
    EXPECT_EQ(rcLaid.bottom - rcLaid.top, GetWindowWord(Area(), kFrmAreaWordHeight));
    MoveWindow(Area(), 5, 5, 50, 10, FALSE);
    FrmShowBarArea(Area(), TRUE);
    EXPECT_EQ(InFrame(Area(), m_hFrame).right, 55) << "already shown: no new layout";
    FrmShowBarArea(Area(), FALSE);
    EXPECT_FALSE(IsWindowVisible(Area()));
    FrmShowBarArea(Area(), TRUE);
    EXPECT_EQ(InFrame(Area(), m_hFrame).right, rcClient.right) << "shown again: laid out";

    // A height is applied at once only while the area is shown.
    FrmSetBarHeight(Area(), 40);
    EXPECT_EQ(InFrame(Area(), m_hFrame).bottom - InFrame(Area(), m_hFrame).top, 40);
    FrmShowBarArea(Area(), FALSE);
    FrmSetBarHeight(Area(), 30);
    EXPECT_EQ(GetWindowWord(Area(), kFrmAreaWordHeight), 30);
    EXPECT_EQ(InFrame(Area(), m_hFrame).bottom - InFrame(Area(), m_hFrame).top, 40);
}

TEST_F(FeatBarTest, CloseSubstructureEditorLeavesARecordedStateOnly)
{
    m_info.subdocKind = 0;
    EXPECT_EQ(CloseSubstructureEditor(nullptr), -96);
    m_info.subdocKind = 3;   // a header
    EXPECT_EQ(CloseSubstructureEditor(nullptr), 0);
    EXPECT_EQ(m_info.subdocKind, 0) << "the window's state was left";
    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(CloseSubstructureEditor(nullptr), -96);
}

TEST_F(FeatBarTest, AWindowsRecordedStateIsEnteredAgainWhenItDiffersFromTheEngines)
{
    // The window's document, current, has no sub-document open: a state entered again finds
    // none and is cleared; a state not entered stays recorded.
    static DOCSTATE s_doc{};
    static VIEWSTATE s_view{};
    s_view.hDoc = &s_doc;
    VIEWSTATE* const pSavedView = m_info.view;
    DOCSTATE* const hSavedDoc = g_eng.hDocCurrent;
    m_info.view = &s_view;
    g_eng.hDocCurrent = &s_doc;
    struct ROW {
        const char* name;
        WORD wRecorded;
        WORD wEngine;
        WORD wAfter;
    } rows[] = {
        {"nothing recorded", 0, 4, 0},
        {"the engine is there already", 4, 4, 4},
        {"the engine is elsewhere", 4, 0, 0},
        {"another kind", 4, 3, 0},
    };
    const WORD wSavedKind = g_eng.doc.wContextKind;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_info.subdocKind = r.wRecorded;
        g_eng.doc.wContextKind = r.wEngine;
        FrmSyncSubdocState(m_hFrame);
        EXPECT_EQ(m_info.subdocKind, r.wAfter);
    }
    // Another document current: the window's state is not touched for it.
    static DOCSTATE s_other{};
    g_eng.hDocCurrent = &s_other;
    m_info.subdocKind = 4;
    g_eng.doc.wContextKind = 0;
    FrmSyncSubdocState(m_hFrame);
    EXPECT_EQ(m_info.subdocKind, 4) << "not the window's document";
    g_eng.hDocCurrent = hSavedDoc;
    m_info.view = pSavedView;
    // While a bar shows and both have a state, the refresh is held around it and released.
    ASSERT_EQ(Show(902, RecordingBarProc<1>, 0), 1);
    m_info.subdocKind = 4;
    g_eng.doc.wContextKind = 3;
    const WORD cHold = g_eng.cRefreshHold;
    FrmSyncSubdocState(m_hFrame);
    EXPECT_EQ(g_eng.cRefreshHold, cHold);
    g_eng.doc.wContextKind = wSavedKind;
    m_info.subdocKind = 0;
}

}  // namespace
