// seams.cpp: stand-ins for engine routines whose own work is not built yet.
#include "engine/seams.h"

#include "engine/brackets.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

ENGSEAMS g_engSeams{};

BOOL EngHasPacketOfType(BYTE bType)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    return pArea != nullptr && getPrefix(pArea, bType, 1) != 0 ? TRUE : FALSE;
}

// SEAM: records the call; the text store will ready the new document's text for the template's
// contents.
void EngTextTemplateStart()
{
    EngSeamRecord("EngTextTemplateStart");
}

// SEAM: see seams.h.
int EngPairingAccepts(WORD wCode)
{
    EngSeamRecord("EngPairingAccepts", wCode);
    return g_engSeams.iPairingRefuses != 0 ? 0 : 1;
}

// SEAM: see seams.h.
void EngRedoCode(WORD wCode)
{
    EngSeamRecord("EngRedoCode", wCode);
}

// SEAM: see seams.h.
int EngPrepareTyping()
{
    if (g_eng.cNestCounter != 0)
        return 1;
    EngSeamRecord("EngPrepareTyping");
    // Typed text goes after the closing bracket of a run kept for undo: text typed before it
    // would stand inside the hidden run and be hidden with it.
    BYTE bKind = 0;
    WORD wSerial = 0;
    while (g_eng.pText != nullptr && EngBracketAfter(&bKind, &wSerial) && bKind == kEngBrClose)
        EngPassBracket();
    return 0;
}

BOOL g_fEngSeamSubclassHookTakes = FALSE;

LRESULT EngSubclassHookProc(HWND /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return g_fEngSeamSubclassHookTakes ? 1 : 0;
}
