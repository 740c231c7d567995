// peerlock.h: the lock of the COM peers, until the object layer lands.
#pragma once

#include "platform/win/critsec.h"

// SEAM: the peers' record holds the critical section that serialises their calls.
struct OBJPEERLOCK {
    CRITICAL_SECTION cs;
};
