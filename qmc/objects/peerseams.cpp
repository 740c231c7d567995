// peerseams.cpp: stand-in for the automation peer's event notices.
#include "objects/peerseams.h"

#include "engine/seamlog.h"

void ObjPeerNotifyEvent(LONG nEvent)
{
    EngSeamRecord("ObjPeerNotifyEvent", nEvent);
}
