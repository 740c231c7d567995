// bartable.cpp: what the bar table's records need beside their layout.
#include "bars/bartable.h"

UINT BarDockAreaMessage(WORD wLocation)
{
    switch (wLocation) {
    case kBarLocLeft: return kBarMsgDockLeft;
    case kBarLocTop: return kBarMsgDockTop;
    case kBarLocRight: return kBarMsgDockRight;
    case kBarLocBottom: return kBarMsgDockBottom;
    default: return 0;
    }
}
