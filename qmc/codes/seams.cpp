// seams.cpp: stand-ins for the styles editor's state whose own work is not built yet.
// SEAM: the answers come from g_stySeams; the full styles editor sets them as it opens and
// closes its window and its codes session.
#include "codes/seams.h"

#include "engine/seamlog.h"

STYSEAMS g_stySeams{};

BOOL StyCodesSessionOpen() { return g_stySeams.fCodesSession; }
HWND StyEditorWindow() { return g_stySeams.hStylesEditor; }

// SEAM: the styles work will look the style up in its tree; without the tree every style counts
// as a paragraph style (kind 1) and the stand-in records the lookup.
int StyTreeFindNode(WORD wStyleId, LPSTR pszText, int cb)
{
    EngSeamRecord("StyTreeFindNode", wStyleId);
    if (pszText != nullptr && cb > 0)
        pszText[0] = '\0';
    return 1;
}
