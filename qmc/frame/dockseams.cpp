// dockseams.cpp: stand-in for the main frame's docking-pane list.
#include "frame/dockseams.h"

#include "engine/seamlog.h"
#include "platform/win/winuser.h"

FRMDOCKLIST* FrmMainDockingList()
{
    static FRMDOCKLIST s_list{};
    return &s_list;
}

int DftList::s_cLive = 0;
BOOL g_fFrmDftCreateFails = FALSE;
BOOL g_fFrmDftTakes = FALSE;

DftList::DftList()
{
    ++s_cLive;
}

DftList::~DftList()
{
    --s_cLive;
}

// SEAM: see dockseams.h.
BOOL DftList::Create(HWND hOwner)
{
    EngSeamRecord("DftList::Create");
    if (g_fFrmDftCreateFails)
        return FALSE;
    m_hOwner = hOwner;
    return TRUE;
}

// SEAM: see dockseams.h.
BOOL DftList::PreTranslateMessage(MSG* pMsg)
{
    EngSeamRecord("DftList::PreTranslateMessage", static_cast<LONG>(pMsg->message));
    return g_fFrmDftTakes;
}

// SEAM: the frame work will show or hide each docked tool pane; the stand-in records the state.
void FRMDOCKLIST::ApplyState(int nState)
{
    EngSeamRecord("DftList::ApplyState", nState);
}

// SEAM: see dockseams.h.
void FrmDftListOperation(HWND /*hWndDoc*/, int nOperation)
{
    EngSeamRecord("FrmDftListOperation", nOperation);
}

// SEAM: see dockseams.h.
void FrmDftListApplyState(HWND /*hWndDoc*/, int nState)
{
    EngSeamRecord("FrmDftListApplyState", nState);
}
