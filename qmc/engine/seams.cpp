// seams.cpp: stand-ins for engine routines whose own work is not built yet.
#include "engine/seams.h"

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

BOOL g_fEngSeamSubclassHookTakes = FALSE;

LRESULT EngSubclassHookProc(HWND /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return g_fEngSeamSubclassHookTakes ? 1 : 0;
}
