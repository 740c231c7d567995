// collectseams.h: the format-collection context (a style or quick format being collected),
// whose attribute record the attribute commands change instead of the text, until the styles
// work lands.
#pragma once

#include "platform/win/wintypes.h"

// The attribute record of a format being collected: the on and changed masks of attributes
// 0 to 15, then the same two masks for the attributes from 16 up (bit n - 16).
struct STYCOLLECTCONTEXT {
    WORD wAttrOn;
    WORD wAttrChanged;
    WORD wAttrOnHigh;
    WORD wAttrChangedHigh;
    BYTE bShade;               // the text shading (percent) and the flags: 0x20 the shading was set
    BYTE bFlags;
};

// SEAM: the context while a format is being collected; null otherwise. The styles work will
// keep it while a style or quick format is collected; today it is null unless a test sets it.
extern STYCOLLECTCONTEXT* g_pStyCollectContext;
