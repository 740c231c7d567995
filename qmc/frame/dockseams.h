// dockseams.h: the main frame's docking-pane list, until the frame work lands.
#pragma once

// The private message with which EngGetDftList asks a window for its docking-pane list.
inline constexpr unsigned kFrmMsgDockingList = 0x812;

#include "platform/win/wintypes.h"

// SEAM: the frame work keeps the docking panes of the main window in this list object; until it
// lands it is an empty marker object that lives for the run.
struct FRMDOCKLIST {
    int cPanes;
    BOOL fFocusInTool;         // one of the list's tool panes holds the focus
    // SEAM: shows (2) or hides the list's tool panes; the stand-in records the state.
    void ApplyState(int nState);
};
FRMDOCKLIST* FrmMainDockingList();

// The private message with which a window is given its docking list to keep (lParam).
inline constexpr unsigned kFrmMsgDockingListStore = 0x813;

#include "platform/win/wintypes.h"

struct MSG;

// SEAM: the side-panel (docking) list object of a window. The frame work will make its panes
// and steer them; until then it records its creation. Tests count the live objects and can make
// the creation fail.
class DftList {
public:
    DftList();
    ~DftList();
    DftList(const DftList&) = delete;
    DftList& operator=(const DftList&) = delete;
    // Makes the list for the owner window; FALSE when it cannot (g_fFrmDftCreateFails).
    BOOL Create(HWND hOwner);
    // SEAM: the list's look at a message before it is dispatched; TRUE when one of its panes took
    // it. The stand-in records the message and answers g_fFrmDftTakes.
    BOOL PreTranslateMessage(MSG* pMsg);
    HWND m_hOwner = nullptr;
    static int s_cLive;        // lists alive
};
extern BOOL g_fFrmDftCreateFails;
extern BOOL g_fFrmDftTakes;

// SEAM: runs operation nOperation of the side-panel list of document window hWndDoc (6: refresh
// after the selection changed); the stand-in records the operation.
void FrmDftListOperation(HWND hWndDoc, int nOperation);
// SEAM: applies state nState to the side-panel list of document window hWndDoc (0: the list
// leaves the substructure's panes); the stand-in records the state.
void FrmDftListApplyState(HWND hWndDoc, int nState);
// Gives the keyboard back to the current document window's pane (FrmRestoreDocFocus of
// frame/docframe.h with that pane and no extra window); nothing without a current window.
void FrmRestoreDocFocus();
