// uaseams.cpp: the stand-in of the assistant manager.
#include "frame/uaseams.h"

#include "engine/seamlog.h"

namespace {
CUAManager* s_pManager;
}

// SEAM: the manager will forward the notice to the assistant's server; the stand-in records it.
void CUAManager::Notice(int nNotice)
{
    EngSeamRecord("CUAManager::Notice", nNotice);
}

// SEAM: the manager will tell the server to drop its item of the document; the stand-in records
// the item.
void CUAManager::ReleaseItem(DWORD dwItem)
{
    EngSeamRecord("CUAManager::ReleaseItem", static_cast<LONG>(dwItem));
}

// SEAM: the manager will tell the server the kind; the stand-in records it.
void CUAManager::SetContextKind(int nNewKind)
{
    EngSeamRecord("CUAManager::SetContextKind", nNewKind);
}

// SEAM: the manager will show the assistant's topic for the context; the stand-in records the
// kind, the mode and the detail as (mode << 24) | (detail << 16 & 0xFF0000) | kind.
void CUAManager::NotifyContext(int nMode, int nNewKind, int nDetail, const char* /*pszText*/)
{
    EngSeamRecord("CUAManager::NotifyContext",
                  static_cast<LONG>((static_cast<DWORD>(nMode) << 24) | ((static_cast<DWORD>(nDetail) & 0xFF) << 16)
                                    | (static_cast<DWORD>(nNewKind) & 0xFFFF)));
}

// SEAM: the manager will hand the slot's change to the assistant's server; the stand-in records
// it as (slot << 16) | kind.
void CUAManager::SetPendingPosition(int nSlot, int nKind)
{
    EngSeamRecord("CUAManager::SetPendingPosition",
                  static_cast<LONG>((static_cast<DWORD>(nSlot) << 16) | (static_cast<DWORD>(nKind) & 0xFFFF)));
}

// SEAM: the manager will have the assistant's server store its state in the document's packet
// 93; the stand-in records the call.
void CUAManager::SaveState()
{
    EngSeamRecord("CUAManager::SaveState");
}

CUAManager* FrmAssistantManager()
{
    return s_pManager;
}

void FrmSetAssistantManager(CUAManager* pManager)
{
    s_pManager = pManager;
}
