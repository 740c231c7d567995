// keyseams.cpp: stand-ins for the bar mnemonics the keyboard asks.
#include "frame/keyseams.h"

#include "engine/seamlog.h"

FRMKEYSEAMS g_frmKeySeams{};

// SEAM: see keyseams.h.
BOOL FrmReviewBarMnemonic(UINT uChar)
{
    EngSeamRecord("FrmReviewBarMnemonic", static_cast<LONG>(uChar));
    return uChar == g_frmKeySeams.uReviewTakes ? TRUE : FALSE;
}
// SEAM: see keyseams.h.
