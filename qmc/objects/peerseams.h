// peerseams.h: stand-in for the automation peer's event notices.
#pragma once

#include "objects/peerevents.h"
#include "platform/win/wintypes.h"

// SEAM: tells the automation peer of an event; records its number. The peer will pass it to the
// document's event sink.
void ObjPeerNotifyEvent(LONG nEvent);
