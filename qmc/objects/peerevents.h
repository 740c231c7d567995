// peerevents.h: the numbers of the automation events the typing corrections fire.
#pragma once

#include "platform/win/wintypes.h"

// Automation events the typing corrections fire.
inline constexpr LONG kObjEventOrdinalFixed = 202;
inline constexpr LONG kObjEventCapsLockFixed = 203;
