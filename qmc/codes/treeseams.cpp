// treeseams.cpp: stand-ins of the style tree object (see treeseams.h).
#include "codes/treeseams.h"

#include "engine/seamlog.h"

#include <new>

STYTREESEAMS g_styTreeSeams{};

// SEAM: see treeseams.h.
BOOL StyTreeInUse()
{
    return g_styTreeSeams.fInUse;
}

// SEAM: see treeseams.h.
BYTE StyTreeState()
{
    return g_styTreeSeams.bState;
}

// SEAM: see treeseams.h.
STYLETREE* StyTreeCreate()
{
    EngSeamRecord("StyTreeCreate");
    return new (std::nothrow) STYLETREE{};
}

// SEAM: see treeseams.h.
STYLETREE* StyTreeRead(DWORD dwId)
{
    EngSeamRecord("StyTreeRead", LONG(dwId));
    if (g_styTreeSeams.fReadFails)
        return nullptr;
    auto* p = new (std::nothrow) STYLETREE{};
    if (p != nullptr)
        p->dwReadFrom = dwId;
    return p;
}

// SEAM: see treeseams.h.
void StyTreeSetMember(STYLETREE* pTree, DWORD dwValue)
{
    EngSeamRecord("StyTreeSetMember", LONG(dwValue));
    pTree->dwMember = dwValue;
}

// SEAM: see treeseams.h.
int StyTreeWrite(STYLETREE* /*pTree*/, PFXAREA* /*pArea*/, DWORD dwId)
{
    EngSeamRecord("StyTreeWrite", LONG(dwId));
    return g_styTreeSeams.nWriteResult;
}

// SEAM: see treeseams.h.
void StyTreeFree(STYLETREE* pTree)
{
    if (pTree == nullptr)
        return;
    EngSeamRecord("StyTreeFree");
    delete pTree;
}

// SEAM: the styles subsystem adds the imported node to the tree; recorded until it lands.
void StyTreeNoteNode(STYLETREE* pTree, DWORD dwId)
{
    (void)pTree;
    EngSeamRecord("StyTreeNoteNode", LONG(dwId));
}

// SEAM: the styles subsystem merges the retrieved tree into the document's; recorded until it
// lands.
void StyMergeStyleTree(DWORD dwId)
{
    EngSeamRecord("StyMergeStyleTree", LONG(dwId));
}

// SEAM: see treeseams.h.
void StyTreePacketCountChanged(DWORD dwId, BOOL fRemove)
{
    EngSeamRecord("StyTreePacketCountChanged", fRemove ? -static_cast<LONG>(dwId) : static_cast<LONG>(dwId));
}
