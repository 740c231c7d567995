// wclp.h: the clipboard formats of the maker's shared-services library. The program asks the
// library for each format's number and never registers these names itself.
#pragma once

#include "platform/win/wintypes.h"

// The registered format of a complete native document of the current version (a 32-bit
// length, then the file); registered on first use, 0 when it cannot be.
UINT WclpCf_qm10doc();
