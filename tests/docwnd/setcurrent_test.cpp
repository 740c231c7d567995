// Making a document current from the window layer: the record already current, the switch,
// fonts that cannot be selected, and the activation of a window's document.
#include "engine/doctest.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "docwnd/docservices.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "frame/hostdlgstage.h"
#include "frame/docwndinfo.h"
#include "engine/notices.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

namespace {

std::vector<LONG> g_activateParams;
int g_nActivateAnswer = 0;

int RecordActivate(CQMToken* pToken)
{
    g_activateParams.push_back(pToken->Param(0).GetValue());
    return g_nActivateAnswer;
}

class SetCurrentTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        RecVopReset();
        m_a = Create();
        m_b = Create();
        ASSERT_NE(m_a, nullptr);
        ASSERT_NE(m_b, nullptr);
        // The windows' views record what they are told.
        ASSERT_NE(EngSelectDocument(m_a), nullptr);
        ASSERT_NE(g_dsp.pView, nullptr);
        m_pViewA = g_dsp.pView;
        m_pViewA->ops = RecVopTable();
        m_pViewA->hDoc = m_a;
        ASSERT_NE(EngSelectDocument(m_b), nullptr);
        ASSERT_NE(g_dsp.pView, nullptr);
        m_pViewB = g_dsp.pView;
        m_pViewB->ops = RecVopTable();
        ClearNotices();
        RecVopReset();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        FrmWndExtraReset();
        m_pViewA->ops = (&VwViewOpsTemplate());
        m_pViewB->ops = (&VwViewOpsTemplate());
        RecVopReset();
        DocTest::TearDown();
    }
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        for (WORD wCode = 0; EngPopNotice(&wCode, nullptr, 0, FALSE) != 0;)
            v.push_back(wCode);
        return v;
    }
    static void ClearNotices() { (void)Notices(); }

    DOCSTATE* m_a = nullptr;
    DOCSTATE* m_b = nullptr;
    VIEWSTATE* m_pViewA = nullptr;
    VIEWSTATE* m_pViewB = nullptr;
};

TEST_F(SetCurrentTest, TheCurrentRecordStaysAndAnotherIsSwitchedTo)
{
    EXPECT_EQ(VwSetCurrentDocument(m_b), m_b);
    EXPECT_TRUE(RecVopLog().empty()) << "the record already current: nothing told";
    EXPECT_EQ(g_eng.hDocCurrent, m_b);

    EXPECT_EQ(VwSetCurrentDocument(m_a), m_a);
    EXPECT_EQ(g_eng.hDocCurrent, m_a);
    EXPECT_EQ(RecVopLog(), (std::vector<std::string>{"ActivateFrame(view)"}));
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(VwSetCurrentDocument(nullptr), nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, m_a);
}

// Leaving the previous document ends a sub-document edited over it in the current window, and
// only then.
TEST_F(SetCurrentTest, ASubdocumentEditedOverThePreviousDocumentIsLeft)
{
    struct ROW {
        const char* name;
        WORD wSubdocKind;      // the window's recorded sub-document kind
        bool bViewShowsPrevious;
        bool bWindowShowsView;   // the current window's view is the engine's view
        bool bLeaves;
    };
    static constexpr ROW kRows[] = {
        {"a header edited over the previous document", 3, true, true, true},
        {"no sub-document recorded", 0, true, true, false},
        {"the view shows another document", 3, false, true, false},
        // A new document made current with its own view before its window is activated.
        {"another window's header, the view a new document's", 3, true, false, false},
    };
    VIEWSTATE otherView{};
    otherView.hDoc = m_a;
    DOCSTATE* const hSavedViewDoc = m_pViewB->hDoc;
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(EngSelectDocument(m_b), nullptr);
        ASSERT_EQ(g_dsp.pView, m_pViewB);
        m_pViewB->hDoc = row.bViewShowsPrevious ? m_b : m_a;
        DOCWNDINFO info{};
        info.frameWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x4322));
        info.view = row.bWindowShowsView ? m_pViewB : &otherView;
        info.subdocKind = row.wSubdocKind;
        const CHostDlgStage hostDlg(&info);
        FrmSetCurDocWndInfo(&info);
        EngSeamCallsClear();
        EXPECT_EQ(VwSetCurrentDocument(m_a), m_a);
        EXPECT_EQ(g_eng.hDocCurrent, m_a);
        // Leaving the window's state clears the kind it records.
        EXPECT_EQ(info.subdocKind, row.bLeaves ? 0 : row.wSubdocKind);
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
    }
    m_pViewB->hDoc = hSavedViewDoc;
}

TEST_F(SetCurrentTest, FontsThatCannotBeSelectedQueueTheNotice)
{
    // A document without its font record cannot have its fonts selected.
    auto* pSavedFonts = m_a->fontRecord;
    m_a->fontRecord = nullptr;
    EXPECT_EQ(VwSetCurrentDocument(m_a), m_a);
    EXPECT_EQ(g_eng.hDocCurrent, m_a);
    EXPECT_EQ(Notices(), (std::vector<WORD>{0x5000}));
    EngSelectDocument(m_b);
    m_a->fontRecord = pSavedFonts;
}

TEST_F(SetCurrentTest, AWindowsDocumentIsActivatedDirectlyOrByCommand)
{
    DOCWNDLINKS links{};
    links.slot = 6;
    DOCWNDINFO info{};
    info.frameWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x4321));
    info.view = m_pViewA;
    info.binding = &links;
    EXPECT_EQ(VwActivateDocumentByIndex(info.frameWnd, 0), 0) << "no frame record";
    EXPECT_EQ(VwWindowDocument(info.frameWnd), nullptr);
    const CHostDlgStage hostDlg(&info);
    EXPECT_EQ(VwWindowDocument(info.frameWnd), m_a);

    EXPECT_EQ(VwActivateDocumentByIndex(info.frameWnd, 0), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_a);

    CTokTestHandler handler(0x0271, RecordActivate);
    g_activateParams.clear();
    g_nActivateAnswer = 0;
    // The command's state check wants an open document under that number.
    const ENGDOCNUMBER savedNumber = g_eng.aDocNumbers[6];
    g_eng.aDocNumbers[6] = ENGDOCNUMBER{m_a, m_pViewA, 1};
    EXPECT_EQ(VwActivateDocumentByIndex(info.frameWnd, 1), 1);
    g_eng.aDocNumbers[6] = savedNumber;
    EXPECT_EQ(g_activateParams, (std::vector<LONG>{7})) << "the slot + 1";

    info.view = nullptr;
    EXPECT_EQ(VwActivateDocumentByIndex(info.frameWnd, 1), 0) << "no view";
}

}  // namespace
