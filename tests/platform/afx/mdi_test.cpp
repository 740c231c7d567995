// mdi_test.cpp: the framework's MDI frame and its document frames: LoadFrame's menu from the
// resource, children made by a multiple-document template, the order in which they are
// activated, the maximised state passing on, the shared menu in the frame's bar, the Window
// menu's list, commands routed to the active child first, and the keyboard's Ctrl+F6.
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/mdi.h"
#include "platform/afx/view.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/resmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr UINT kIdMain = 901;                    // the main frame's title and menu
constexpr UINT kIdNote = 902;                    // the template's texts and shared menu
constexpr UINT kIdCmdShared = 3001;              // handled by the view and by the frame
constexpr UINT kIdCmdFrame = 3002;               // handled by the frame only

constexpr char kMenus[] = R"(
MENU 901
    POPUP "&File"
        MENUITEM "&New" 57600
    END
    POPUP "&Window"
        MENUITEM "&Cascade" 0xE132
    END
END
MENU 902
    POPUP "&File"
        MENUITEM "&Close" 57602
    END
    POPUP "&Edit"
        MENUITEM "&Shared" 3001
    END
    POPUP "&Window"
        MENUITEM "&Cascade" 0xE132
        MENUITEM "Tile &Across" 0xE133 GRAYED
    END
END
)";

std::vector<std::string> g_log;

class CNoteDoc : public CDocument {
    DECLARE_DYNCREATE(CNoteDoc)
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

class CNoteView : public CView {
    DECLARE_DYNCREATE(CNoteView)
public:
    void OnDraw(CDC*) override {}
    void OnShared() { g_log.push_back(std::string("view ") + static_cast<LPCTSTR>(GetDocument()->GetTitle())); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNoteView, CView)
BEGIN_MESSAGE_MAP(CNoteView, CView)
    ON_COMMAND(kIdCmdShared, OnShared)
END_MESSAGE_MAP()

class CNoteFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CNoteFrame)
};
IMPLEMENT_DYNCREATE(CNoteFrame, CMDIChildWnd)

class CMainTestFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainTestFrame)
public:
    void OnShared() { g_log.push_back("frame shared"); }
    void OnFrameOnly() { g_log.push_back("frame only"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMainTestFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CMainTestFrame, CMDIFrameWnd)
    ON_COMMAND(kIdCmdShared, OnShared)
    ON_COMMAND(kIdCmdFrame, OnFrameOnly)
END_MESSAGE_MAP()

class CNoteApp : public CWinApp {
public:
    void NewNote() { OnFileNew(); }
};

void Pump()
{
    MSG msg{};
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string MenuText(HMENU hMenu, int iPos)
{
    char sz[64] = {};
    GetMenuStringA(hMenu, static_cast<UINT>(iPos), sz, sizeof sz, MF_BYPOSITION);
    return sz;
}

std::string Title(const CWnd* pWnd)
{
    if (pWnd == nullptr)
        return "-";
    CString str;
    pWnd->GetWindowText(str);
    return static_cast<LPCTSTR>(str);
}

// An application with the main MDI frame loaded from resource 901 and a template for notes;
// the resource file holds the two menus and the texts that name them.
class MdiFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<RESMENU> menus;
        std::string strErrors;
        ASSERT_TRUE(ResParseMenuSource(kMenus, "test", menus, strErrors)) << strErrors;
        const std::vector<uint8_t> image = ResWriteImage({
            RESMODULE{0, {{kIdMain, "Notes"}, {kIdNote, "\nNote"}}},
            RESMODULE{kResModuleMenus, ResMenusAsTexts(menus)},
        });
        const std::string strPath = PathJoin(TestHome(), "mdi.qrs");
        std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                       static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(WresUseFile(strPath.c_str()));

        m_pTemplate = new CMultiDocTemplate(kIdNote, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame),
                                            RUNTIME_CLASS(CNoteView));
        m_app.AddDocTemplate(m_pTemplate);
        m_pFrame = new CMainTestFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(kIdMain, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        m_app.m_pMainWnd = m_pFrame;
        g_log.clear();
    }

    void TearDown() override
    {
        if (m_app.m_pMainWnd != nullptr)
            m_pFrame->SendMessage(WM_CLOSE);
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        WresReset();
    }

    // Makes n notes; answers their frames in the order made.
    std::vector<CMDIChildWnd*> NewNotes(int n)
    {
        std::vector<CMDIChildWnd*> v;
        for (int i = 0; i < n; ++i) {
            m_app.NewNote();
            v.push_back(m_pFrame->MDIGetActive());
        }
        return v;
    }

    CNoteApp m_app;
    CMultiDocTemplate* m_pTemplate = nullptr;
    CMainTestFrame* m_pFrame = nullptr;
};

TEST_F(MdiFrameTest, LoadFrameAttachesTheMenuOfItsNumberAndMakesTheClient)
{
    const HMENU hBar = ::GetMenu(m_pFrame->m_hWnd);
    ASSERT_NE(hBar, nullptr);
    EXPECT_EQ(hBar, m_pFrame->m_hMenuDefault);
    ASSERT_EQ(GetMenuItemCount(hBar), 2);
    EXPECT_EQ(MenuText(hBar, 0), "&File");
    EXPECT_EQ(MenuText(hBar, 1), "&Window");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(hBar, 0), 0), 57600u);
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hBar), GetSubMenu(hBar, 1));
    EXPECT_EQ(Title(m_pFrame), "Notes");
    // The client fills the client area.
    ASSERT_NE(m_pFrame->m_hWndMDIClient, nullptr);
    RECT rcFrame{};
    RECT rcClient{};
    m_pFrame->GetClientRect(&rcFrame);
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rcClient);
    ::MapWindowPoints(nullptr, m_pFrame->m_hWnd, reinterpret_cast<POINT*>(&rcClient), 2);
    EXPECT_TRUE(EqualRect(&rcFrame, &rcClient));
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), m_pFrame);
}

TEST_F(MdiFrameTest, ChildrenActivateInTheClientsOrderAndShowTheSharedMenu)
{
    const std::vector<CMDIChildWnd*> notes = NewNotes(3);
    ASSERT_TRUE(notes[0] && notes[1] && notes[2]);
    EXPECT_EQ(Title(notes[0]), "Note1");             // the document's title
    EXPECT_EQ(m_pFrame->MDIGetActive(), notes[2]);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), notes[2]);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), notes[2]->GetActiveDocument());
    // While a note is active the frame shows the template's menu, listing the notes.
    const HMENU hShared = m_pTemplate->m_hMenuShared;
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hShared);
    const HMENU hWindow = GetSubMenu(hShared, 2);
    ASSERT_EQ(GetMenuItemCount(hWindow), 6);
    EXPECT_EQ(MenuText(hWindow, 3), "&1 Note1");
    EXPECT_EQ(MenuText(hWindow, 5), "&3 Note3");
    EXPECT_EQ(GetMenuItemID(hWindow, 3), AFX_IDM_FIRST_MDICHILD);

    struct STEP { const char* name; bool bPrev; int iExpected; };
    const STEP steps[] = {
        {"next: the one below", false, 1},
        {"next again", false, 0},
        {"previous: back", true, 1},
    };
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.bPrev)
            m_pFrame->MDIPrev();
        else
            m_pFrame->MDINext();
        EXPECT_EQ(m_pFrame->MDIGetActive(), notes[static_cast<size_t>(s.iExpected)]);
    }

    // Picking the first note from the Window menu activates it.
    ASSERT_TRUE(PlatMenuBarSelect(m_pFrame->m_hWnd, AFX_IDM_FIRST_MDICHILD));
    Pump();
    EXPECT_EQ(m_pFrame->MDIGetActive(), notes[0]);

    // Closing the active note activates the next in Z order; the last one gives the frame its
    // own menu back.
    notes[0]->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pFrame->MDIGetActive(), notes[1]);
    notes[1]->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pFrame->MDIGetActive(), notes[2]);
    notes[2]->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pFrame->m_hMenuDefault);
    EXPECT_EQ(m_pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(MdiFrameTest, AMaximisedNoteStaysMaximisedAcrossActivation)
{
    const std::vector<CMDIChildWnd*> notes = NewNotes(2);
    notes[1]->MDIMaximize();
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), notes[1]);
    EXPECT_TRUE(bMaximized);
    m_pFrame->MDIActivate(notes[0]);
    EXPECT_TRUE(notes[0]->IsZoomed());
    EXPECT_FALSE(notes[1]->IsZoomed());
    EXPECT_EQ(Title(m_pFrame), "Notes - [Note1]");
    // A note made now comes up maximised in the same place.
    const CMDIChildWnd* pThird = NewNotes(1)[0];
    EXPECT_TRUE(pThird->IsZoomed());
    EXPECT_FALSE(notes[0]->IsZoomed());
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pThird);
    EXPECT_TRUE(bMaximized);
    m_pFrame->MDIRestore(const_cast<CMDIChildWnd*>(pThird));
    EXPECT_FALSE(pThird->IsZoomed());
    EXPECT_EQ(Title(m_pFrame), "Notes");
}

TEST_F(MdiFrameTest, CommandsReachTheActiveNoteBeforeTheFrame)
{
    const std::vector<CMDIChildWnd*> notes = NewNotes(2);
    struct ROW { const char* name; int iActive; UINT nID; std::vector<std::string> log; };
    const ROW rows[] = {
        {"the active note's view takes a command it handles", 1, kIdCmdShared, {"view Note2"}},
        {"after switching, the other note's view takes it", 0, kIdCmdShared, {"view Note1"}},
        {"a command only the frame handles reaches the frame", 0, kIdCmdFrame, {"frame only"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_pFrame->MDIActivate(notes[static_cast<size_t>(r.iActive)]);
        g_log.clear();
        m_pFrame->SendMessage(WM_COMMAND, r.nID, 0);
        EXPECT_EQ(g_log, r.log);
    }
    // With no note open the frame's own handler runs.
    notes[0]->SendMessage(WM_CLOSE);
    notes[1]->SendMessage(WM_CLOSE);
    g_log.clear();
    m_pFrame->SendMessage(WM_COMMAND, kIdCmdShared, 0);
    EXPECT_EQ(g_log, std::vector<std::string>{"frame shared"});
}

TEST_F(MdiFrameTest, CtrlF6StepsThroughTheNotesBeforeAnythingElseSeesIt)
{
    const std::vector<CMDIChildWnd*> notes = NewNotes(2);
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG msg{notes[1]->m_hWnd, WM_KEYDOWN, VK_F6, 0, 0, {0, 0}};
    EXPECT_TRUE(m_app.PreTranslateMessage(&msg));
    EXPECT_EQ(m_pFrame->MDIGetActive(), notes[0]);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_FALSE(m_app.PreTranslateMessage(&msg));
}

}  // namespace
