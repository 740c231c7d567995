// usertheta.cpp: stand-ins for the menu library's user commands. SEAM: the menu library will
// look the resource up in the document's menu resources and run its user function; the
// stand-ins record the calls and answer what the test set.
#include "platform/maker/qmid/usertheta.h"

#include "platform/seamhook.h"

QMIDTHETASEAMS g_qmidThetaSeams{kQmidNoUserCommand, FALSE};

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

QMIDASSOCSEAMS g_qmidAssocSeams;

// SEAM: the menu library will look the event up in the document's association table; the
// stand-in records the event and answers the test's item.
BOOL QmidAssociationQuery(int nKind, const QMIDDOCREF* /*pDoc*/, WORD wEvent, QMIDASSOCIATION* pOut, int /*nFields*/)
{
    EngSeamRecord("QmidAssociationQuery", wEvent);
    const auto it = g_qmidAssocSeams.byEvent.find(QmidAssocSeamKey(nKind, wEvent));
    *pOut = it != g_qmidAssocSeams.byEvent.end()
                ? it->second
                : QMIDASSOCIATION{g_qmidAssocSeams.wItem, 0, g_qmidAssocSeams.dwNameItem};
    return TRUE;
}

std::set<WORD> g_qmidUserItemSeams;

// SEAM: see usertheta.h.
BOOL QmidUserItemRegistered(WORD wCommand)
{
    return g_qmidUserItemSeams.count(wCommand) != 0 ? TRUE : FALSE;
}
