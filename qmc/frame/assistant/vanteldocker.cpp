// vanteldocker.cpp: the assistant panel's docker: its caption, its rectangle told to the
// component, its close and its widest width.
#include "frame/assistant/vanteldocker.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/token.h"
#include "frame/assistant/vantelmgr.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"

#include <cstring>

VantelDocker::VantelDocker(HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* ptPos, DftPlacement* pPlacement)
    : DftVertDocker(kVantelDockerFlags, hInstance, hOwner, nSide, ptPos, pPlacement)
{
}

VantelDocker::~VantelDocker()
{
    // The saved docked width is never narrower than the component's own width.
    const CVantelManager* pManager = FrmAssistantManager();
    // With no manager there is no width to compare with, and the saved rectangle stays as it is.
    if (pManager == nullptr || placement == nullptr)
        return;
    const LONG cxPanel = pManager->panelRect.right - pManager->panelRect.left;
    RECT rcDock = placement->GetDockRect();
    if (rcDock.right - rcDock.left >= cxPanel)
        return;
    // The edge at the frame's side stays put and the inner edge moves. Docked right at 500 to 600
    // with a panel 150 wide, left becomes 450; on another side, right would become 650.
    if (placement->GetSide() == kDftSideRight)
        rcDock.left = rcDock.right - cxPanel;
    else
        rcDock.right = rcDock.left + cxPanel;
    placement->SetDockRect(rcDock);
}

char* VantelDocker::GetTitle()
{
    LPSTR pszText = WresLoadString(0, kVantelTitleString);
    if (pszText == nullptr)
        return nullptr;
    const size_t cb = std::strlen(pszText) + 1;
    // The title is copied to the application's heap because FreeTitle releases it there; the
    // resource string goes back through its own call.
    auto* psz = static_cast<char*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, cb));
    if (psz != nullptr)
        std::memcpy(psz, pszText, cb);
    WresFreeString(pszText);
    return psz;
}

void VantelDocker::FreeTitle(char* pszTitle)
{
    if (pszTitle != nullptr)
        HeapFree(AppHeap(), 0, pszTitle);
}

void VantelDocker::StoreRect(const RECT& rc)
{
    if (CVantelManager* pManager = FrmAssistantManager(); pManager != nullptr && pManager->component.pServer != nullptr) {
        RECT rcInner = rc;
        // The component gets the rectangle inside the border, while the base class stores the
        // outer one. The size answered in rcWanted is not used.
        AdjustBorder(&rcInner, -1, FALSE);
        RECT rcWanted{};
        pManager->component.pServer->SetPosition(rcInner.left, rcInner.top, rcInner.right, rcInner.bottom, &rcWanted);
    }
    DftVertDocker::StoreRect(rc);
}

int VantelDocker::OnClose(int /*nWhy*/)
{
    // Sent without a state, the command closes an open panel by deleting the manager, which
    // deletes this docker. Nothing after the send may touch a member.
    CQMToken tok(kCmdOmniguide);
    (void)tok.Send();
    return 1;
}

int VantelDocker::GetMaxWidth()
{
    const CVantelManager* pManager = FrmAssistantManager();
    if (pManager == nullptr)
        return -1;
    // A panel 205 wide gives 200; without a manager the answer is -1.
    return pManager->panelRect.right - pManager->panelRect.left - 5;
}
