// peerseams.h: stand-in for the automation peer's event notices.
#pragma once

#include "platform/win/wintypes.h"

// Automation events the typing corrections fire.
inline constexpr LONG kObjEventOrdinalFixed = 202;
inline constexpr LONG kObjEventCapsLockFixed = 203;

// SEAM: tells the automation peer of an event; records its number. The peer will pass it to the
// document's event sink.
void ObjPeerNotifyEvent(LONG nEvent);
