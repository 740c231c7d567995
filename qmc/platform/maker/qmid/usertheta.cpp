// usertheta.cpp: stand-ins for the menu library's user commands. SEAM: the menu library will
// look the resource up in the document's menu resources and run its user function; the
// stand-ins record the calls and answer what the test set.
#include "platform/maker/qmid/usertheta.h"

#include "platform/seamhook.h"

QMIDTHETASEAMS g_qmidThetaSeams{kQmidNoUserCommand, FALSE, 0, FALSE, 0};

WORD QmidUserThetaGetID(DWORD /*dwSlot*/, WORD wResId)
{
    EngSeamRecord("QmidUserThetaGetID", wResId);
    return g_qmidThetaSeams.wThetaId;
}

BOOL QmidUserThetaInvoke(DWORD /*dwSlot*/, WORD wThetaId)
{
    EngSeamRecord("QmidUserThetaInvoke", wThetaId);
    return g_qmidThetaSeams.fInvokeSucceeds;
}

std::set<WORD> g_qmidUserItemSeams;

// SEAM: see usertheta.h.
BOOL QmidUserItemRegistered(WORD wCommand)
{
    return g_qmidUserItemSeams.count(wCommand) != 0 ? TRUE : FALSE;
}

// SEAM: see usertheta.h.
WORD QmidUserItemInvoke(WORD /*wResFile*/, WORD wItem)
{
    EngSeamRecord("QmidUserItemInvoke", wItem);
    return g_qmidThetaSeams.wItemCommand;
}

// SEAM: see usertheta.h.
QMIDTHETAITEM* QmidThetaRetrieve(UINT /*uModule*/, int /*nReserved*/, WORD /*wItem*/, WORD /*wResFile*/)
{
    if (!g_qmidThetaSeams.fItemFound)
        return nullptr;
    auto* pItem = new QMIDTHETAITEM{};
    pItem->wKind = g_qmidThetaSeams.wItemKind;
    return pItem;
}

void QmidThetaDestroy(QMIDTHETAITEM* pItem)
{
    delete pItem;
}
