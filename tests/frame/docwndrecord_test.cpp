// docwndrecord_test.cpp: a document window's record: what it is made with, whose binding it
// takes, and that releasing it frees only what it owns.
#include "frame/docwndrecord.h"

#include "files/createdfiles.h"
#include "files/websettings.h"

#include "docwnd/facingpages.h"
#include "engine/engstate.h"
#include "frame/activedocstage.h"
#include "frame/attachedframe.h"
#include "frame/panelayout.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/partseams.h"
#include "display/viewstate.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Windows to make records for, a parent document with a window of its own, and the engine's
// current document put back afterwards.
class DocWndRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_eng.doc;
        m_hSavedCurrent = g_eng.hDocCurrent;
        m_pSavedCur = g_eng.pDocCur;
        // Windows of the MDI client that count as document frames, so the walks over the frames
        // find their records.
        ASSERT_TRUE(m_main.Ok());
        for (int i = 0; i < 2; ++i) {
            m_ahWnd[i] = CreateWindowExA(WS_EX_MDICHILD, "STATIC", "", WS_CHILD, 0, 0, 10, 10,
                                         m_main.Main()->m_hWndMDIClient, nullptr, nullptr, nullptr);
            m_frames[i] = std::make_unique<CAttachedDocFrame>(m_ahWnd[i], nullptr);
        }
        m_parentView.hDoc = &m_parentDoc;
        ASSERT_TRUE(FrmCreateDocWndInfo(m_ahWnd[0], nullptr));
        m_pParentInfo = FrmGetDocWndInfo(m_ahWnd[0]);
        ASSERT_NE(m_pParentInfo, nullptr);
        m_pParentInfo->view = &m_parentView;
    }
    void TearDown() override
    {
        // The parent's view is the test's: the record must not free it.
        if (m_pParentInfo != nullptr)
            m_pParentInfo->view = nullptr;
        for (int i = 0; i < 2; ++i) {
            FrmReleaseDocWndInfo(m_ahWnd[i]);
            m_frames[i].reset();
            DestroyWindow(m_ahWnd[i]);
        }
        g_eng.doc = m_saved;
        g_eng.hDocCurrent = m_hSavedCurrent;
        g_eng.pDocCur = m_pSavedCur;
    }
    // Makes the current document a sub-document whose parent is the parent document.
    void EditSubDocument(DOCSTATE* pParent, BYTE bFlags)
    {
        g_eng.hDocCurrent = &m_subDoc;
        g_eng.pDocCur = &g_eng.doc;
        g_eng.doc.hParent = pParent;
        g_eng.doc.bDocFlags = bFlags;
    }
    CActiveDocStage m_main{nullptr};
    HWND m_ahWnd[2] = {};
    std::unique_ptr<CAttachedDocFrame> m_frames[2];
    DOCSTATE m_parentDoc{};
    DOCSTATE m_subDoc{};
    VIEWSTATE m_parentView{};
    DOCWNDINFO* m_pParentInfo = nullptr;
    DOCSTATE m_saved{};
    DOCSTATE* m_hSavedCurrent = nullptr;
    DOCSTATE* m_pSavedCur = nullptr;
};

TEST_F(DocWndRecordTest, AWindowOnASubDocumentBorrowsItsParentWindowsBinding)
{
    struct ROW {
        const char* name;
        bool fSubDoc;          // the current document is a sub-document of the parent
        BYTE bFlags;
        bool fBorrows;
    } rows[] = {
        {"a document alone", false, 0, false},
        {"a footnote being edited", true, 0, true},
        {"a sub-document shown on its own", true, kEngDocFlagStandAlone, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.fSubDoc)
            EditSubDocument(&m_parentDoc, row.bFlags);
        else
            EditSubDocument(nullptr, 0);
        ASSERT_TRUE(FrmCreateDocWndInfo(m_ahWnd[1], nullptr));
        DOCWNDINFO* p = FrmGetDocWndInfo(m_ahWnd[1]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->frameWnd, m_ahWnd[1]);
        if (row.fBorrows) {
            EXPECT_FALSE(p->ownsBinding);
            EXPECT_EQ(p->binding, m_pParentInfo->binding);
            EXPECT_EQ(p->hostFrame, m_ahWnd[0]) << "the parent's frame hosts it";
        } else {
            EXPECT_TRUE(p->ownsBinding);
            EXPECT_NE(p->binding, m_pParentInfo->binding);
            EXPECT_EQ(p->hostFrame, m_ahWnd[1]);
        }
        // Releasing the borrower leaves the parent's binding whole.
        FrmReleaseDocWndInfo(m_ahWnd[1]);
        EXPECT_EQ(FrmGetDocWndInfo(m_ahWnd[1]), nullptr);
        ASSERT_NE(m_pParentInfo->binding, nullptr);
        m_pParentInfo->binding->slot = 7;
        EXPECT_EQ(m_pParentInfo->binding->slot, 7u);
    }
}

TEST_F(DocWndRecordTest, ReleasingTheCurrentWindowsRecordLeavesNoCurrentWindow)
{
    FrmSetCurDocWndInfo(m_pParentInfo);
    EXPECT_EQ(FrmCurDocWnd(), m_ahWnd[0]);
    m_pParentInfo->view = nullptr;
    FrmReleaseDocWndInfo(m_ahWnd[0]);
    m_pParentInfo = nullptr;
    EXPECT_EQ(FrmCurDocWndInfo(), nullptr);
    EXPECT_EQ(FrmGetDocWndInfo(m_ahWnd[0]), nullptr);
    EXPECT_EQ(FrmDocWndInfoOfEngineDoc(&m_parentDoc), nullptr);
    FrmReleaseDocWndInfo(m_ahWnd[0]);   // a second release finds nothing to free
}

TEST_F(DocWndRecordTest, ReleasingARecordFreesItsInternetSettingsAndTheViewsTemporaryFiles)
{
    // A view in the browser left its page, a temporary file of the run, with the window.
    const std::string strPage = (std::filesystem::temp_directory_path() / "qm-docwnd-view.htm").string();
    {
        std::FILE* f = std::fopen(strPage.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<html>", f);
        std::fclose(f);
    }
    auto* pSettings = new CWebDocSettings;
    pSettings->createdFiles = new CreatedFileList(nullptr);
    auto* pPage = new CreatedHTMLFile(pSettings->createdFiles, strPage.c_str());
    (void)pSettings->createdFiles->Add(pPage);
    pPage->created = TRUE;
    pSettings->createdFiles->MarkTemporary(pPage);
    m_pParentInfo->internetSettings = pSettings;
    m_pParentInfo->view = nullptr;
    FrmReleaseDocWndInfo(m_ahWnd[0]);
    m_pParentInfo = nullptr;
    EXPECT_FALSE(std::filesystem::exists(strPage)) << "the view's temporary page goes with the window";
    std::filesystem::remove(strPage);
}

// A window in no frame finds the record of the modeless host dialog that embeds a document, and
// nothing without that dialog; the record's sub-records start as made.
TEST_F(DocWndRecordTest, AWindowInNoFrameFindsTheHostDialogsRecordOrNothing)
{
    EXPECT_EQ(m_pParentInfo->sound->wState, kDocWndSoundStopped);
    EXPECT_EQ(m_pParentInfo->flags->printHighlight, 1);
    EXPECT_TRUE(m_pParentInfo->ownsMacro && m_pParentInfo->ownsFeatureBars && m_pParentInfo->ownsSound &&
                m_pParentInfo->ownsFlags);
    EXPECT_EQ(m_pParentInfo->documentKind, kDocKindOrdinary);

    const HWND hLoose = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FrmGetDocWndInfo(hLoose), nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "DocWndRecordHostDlg";
    RegisterClassA(&wc);
    const HWND hHost = CreateWindowExA(0, "DocWndRecordHostDlg", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hHost, nullptr);
    DOCWNDINFO hostInfo{};
    SetWindowLongPtrA(hHost, DWLP_USER, reinterpret_cast<LONG_PTR>(&hostInfo));
    g_hFrmDocHostDlg = hHost;
    EXPECT_EQ(FrmGetDocWndInfo(hLoose), &hostInfo);
    DestroyWindow(hHost);
    EXPECT_EQ(FrmGetDocWndInfo(hLoose), nullptr) << "the dialog is gone";
    g_hFrmDocHostDlg = nullptr;
    DestroyWindow(hLoose);
}

// The walk over every window's record visits the document frames' records and then the host
// dialog's, each once; a record handed to a window that is no frame is never among them, and a
// released one is gone at once.
TEST_F(DocWndRecordTest, TheWalkOverEveryRecordVisitsTheFramesThenTheHostDialog)
{
    ASSERT_TRUE(FrmCreateDocWndInfo(m_ahWnd[1], nullptr));
    DOCWNDINFO* pSecond = FrmGetDocWndInfo(m_ahWnd[1]);
    ASSERT_NE(pSecond, nullptr);
    const auto sorted = [](std::vector<DOCWNDINFO*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(FrmDocWndRecords()), sorted({m_pParentInfo, pSecond}));

    const HWND hLoose = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DOCWNDINFO loose{};
    loose.frameWnd = hLoose;
    FrmSetDocWndInfo(hLoose, &loose);
    EXPECT_EQ(FrmGetDocWndInfo(hLoose), nullptr) << "a window in no frame keeps no record";
    EXPECT_EQ(sorted(FrmDocWndRecords()), sorted({m_pParentInfo, pSecond}));

    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "DocWndRecordHostDlg";
    RegisterClassA(&wc);
    const HWND hHost = CreateWindowExA(0, "DocWndRecordHostDlg", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hHost, nullptr);
    DOCWNDINFO hostInfo{};
    SetWindowLongPtrA(hHost, DWLP_USER, reinterpret_cast<LONG_PTR>(&hostInfo));
    g_hFrmDocHostDlg = hHost;
    std::vector<DOCWNDINFO*> records = FrmDocWndRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records.back(), &hostInfo) << "the host dialog's record comes after the frames'";
    // A host showing a frame's record lists it once.
    SetWindowLongPtrA(hHost, DWLP_USER, reinterpret_cast<LONG_PTR>(pSecond));
    EXPECT_EQ(sorted(FrmDocWndRecords()), sorted({m_pParentInfo, pSecond}));
    g_hFrmDocHostDlg = nullptr;
    DestroyWindow(hHost);

    FrmReleaseDocWndInfo(m_ahWnd[1]);
    EXPECT_EQ(FrmDocWndRecords(), std::vector<DOCWNDINFO*>{m_pParentInfo}) << "the released record is gone";
    DestroyWindow(hLoose);
}

// The two-page view's active page gives the pane's origin, except for a view of kind 20.
TEST_F(DocWndRecordTest, ThePaneOriginIsTheActivePagesTopExceptForKind20)
{
    FACINGSTATE facing{};
    facing.lLeftTop = 1200;
    facing.lRightTop = 2400;
    m_pParentInfo->facingPages = &facing;
    FrmSetCurDocWndInfo(m_pParentInfo);
    VIEWSTATE view{};
    view.lTopPos = 600;
    struct Row {
        const char* name;
        WORD wKind;
        LONG iActive;
        LONG lOrigin;
    } rows[] = {
        {"left page active", 0, kVwFacingLeft, 1200},
        {"right page active", 0, kVwFacingRight, 2400},
        {"no page active", 0, kVwFacingNone, 600},
        {"a view of kind 20", 20, kVwFacingRight, 600},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        view.wKind = r.wKind;
        facing.iActive = r.iActive;
        EXPECT_EQ(FrmGetPaneLayout(&view), r.lOrigin);
    }
    m_pParentInfo->facingPages = nullptr;
    EXPECT_EQ(FrmGetPaneLayout(&view), 600) << "one pane: the view's own origin";
    FrmSetCurDocWndInfo(nullptr);
}

// The current window is special only while its document's shared record holds a container
// with a part edited here.
TEST(DocWndSpecial, OnlyAWindowEditingAContainersPartIsSpecial)
{
    DOCWNDINFO* pSaved = FrmCurDocWndInfo();
    DOCWNDINFO info{};
    DOCWNDLINKS links{};
    OBJCONTAINER container{};
    OBJPART part{};
    struct ROW {
        const char* name;
        bool fCurrent;
        bool fBinding;
        bool fContainer;
        bool fPart;
        BOOL fSpecial;
    };
    const ROW rows[] = {
        {"no current window", false, true, true, true, FALSE},
        {"a record without a shared record", true, false, true, true, FALSE},
        {"no container", true, true, false, true, FALSE},
        {"a container with no part edited", true, true, true, false, FALSE},
        {"a part edited for a container", true, true, true, true, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        container.pPart = row.fPart ? &part : nullptr;
        links.inPlaceContainer = row.fContainer ? &container : nullptr;
        info.binding = row.fBinding ? &links : nullptr;
        FrmSetCurDocWndInfo(row.fCurrent ? &info : nullptr);
        EXPECT_EQ(FrmDocWndIsSpecial(), row.fSpecial);
    }
    FrmSetCurDocWndInfo(pSaved);
}

TEST(DocWndOpen, WithoutAnApplicationNoFrameIsOpenedAndTheViewStaysTheCallers)
{
    VIEWSTATE view{};
    EXPECT_EQ(FrmOpenDocumentFrame(&view), nullptr);
    EXPECT_EQ(FrmNextFrameParams(), nullptr);
    EXPECT_EQ(FrmCurDocWndInfo(), nullptr);
}

}  // namespace
